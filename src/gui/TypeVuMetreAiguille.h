// Descriptor record of the needle meter: background (its size is the view size), the needle filmstrip,
// its frame count and the calibration case (0 to 4).
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeVuMetreAiguille
{
public:
    CTypeVuMetreAiguille(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* aiguille, int nbrFrames, int calibration)
        : fond(fond), aiguille(aiguille), nbrFrames(MesuresBitmap::Frames(nbrFrames)),
          calibration(calibration)
    {
    }

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* aiguille;
    int nbrFrames;
    int calibration;
};
