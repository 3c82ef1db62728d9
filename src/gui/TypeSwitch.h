// Descriptor record of the two-state switch, and through the same layout of the kick button (CTypeKick):
// up to four looks' filmstrips; the first gives the width and one frame's height. Argument 6 is accepted
// and not kept (no widget reads it).
#pragma once

#include "gui/MesuresBitmap.h"

// One layout, two record kinds: the tag keeps the switch's and the kick's catalogues apart.
template <typename Genre> class CTypeDeuxEtats
{
public:
    CTypeDeuxEtats(VSTGUI::CBitmap* bitmap, VSTGUI::CBitmap* bitmap1, int nbrFrames, int ordreInverse,
                   int survol, VSTGUI::CBitmap* /*inutilise*/, VSTGUI::CBitmap* bitmap2,
                   VSTGUI::CBitmap* bitmap3)
        : bitmap(bitmap), bitmap1(bitmap1), bitmap2(bitmap2), bitmap3(bitmap3),
          largeur(MesuresBitmap::Largeur(bitmap)),
          hauteurFrame(MesuresBitmap::HauteurFrame(bitmap, nbrFrames)),
          nbrFrames(MesuresBitmap::Frames(nbrFrames)), survol(survol), ordreInverse(ordreInverse)
    {
    }

    VSTGUI::CBitmap* bitmap;
    VSTGUI::CBitmap* bitmap1; // also the hover look
    VSTGUI::CBitmap* bitmap2;
    VSTGUI::CBitmap* bitmap3;
    int largeur;
    int hauteurFrame;
    int nbrFrames;
    int survol;
    int ordreInverse;
};

using CTypeSwitch = CTypeDeuxEtats<struct GenreSwitch>;
