// Sizes the descriptor records derive from their bitmaps, truncated toward zero. A null bitmap, or one
// that did not load (0 x 0), measures 0; a frame count below 1 counts as 1, so no size divides by zero.
#pragma once

#include <vstgui/lib/cbitmap.h>

namespace MesuresBitmap
{
inline int Largeur(VSTGUI::CBitmap* b)
{
    return b ? static_cast<int>(b->getWidth()) : 0;
}
inline int Hauteur(VSTGUI::CBitmap* b)
{
    return b ? static_cast<int>(b->getHeight()) : 0;
}
inline int Frames(int nbr)
{
    return nbr < 1 ? 1 : nbr;
}
// Height of one frame of a vertical strip: the height divided in double, then truncated.
inline int HauteurFrame(VSTGUI::CBitmap* b, int nbrFrames)
{
    return b ? static_cast<int>(b->getHeight() / static_cast<double>(Frames(nbrFrames))) : 0;
}
// A centre or zone argument: -1 selects half the size (integer division), any other value stands.
inline int MoitieParDefaut(int argument, int taille)
{
    return argument == -1 ? taille / 2 : argument;
}
} // namespace MesuresBitmap
