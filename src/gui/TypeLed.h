// Descriptor record of the LED: its filmstrips; the first gives the width and one frame's height.
// Arguments 5 and 6 are accepted and not kept (no widget reads them).
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeLed
{
public:
    CTypeLed(VSTGUI::CBitmap* bitmap, VSTGUI::CBitmap* bitmap1, int nbrFrames, int inverse,
             bool /*inutilise*/, VSTGUI::CBitmap* /*inutilise*/)
        : bitmap(bitmap), bitmap1(bitmap1), largeur(MesuresBitmap::Largeur(bitmap)),
          hauteurFrame(MesuresBitmap::HauteurFrame(bitmap, nbrFrames)),
          nbrFrames(MesuresBitmap::Frames(nbrFrames)), inverse(inverse)
    {
    }

    VSTGUI::CBitmap* bitmap;
    VSTGUI::CBitmap* bitmap1;
    int largeur;
    int hauteurFrame;
    int nbrFrames;
    int inverse;
};
