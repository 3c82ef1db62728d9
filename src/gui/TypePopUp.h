// Descriptor record of the value pop-up: four backgrounds, the widest first; the first gives the pop-up's
// initial size.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypePopUp
{
public:
    CTypePopUp(VSTGUI::CBitmap* fond1, VSTGUI::CBitmap* fond2, VSTGUI::CBitmap* fond3, VSTGUI::CBitmap* fond4)
        : fond1(fond1), fond2(fond2), fond3(fond3), fond4(fond4)
    {
    }

    VSTGUI::CBitmap* fond1;
    VSTGUI::CBitmap* fond2;
    VSTGUI::CBitmap* fond3;
    VSTGUI::CBitmap* fond4;
};
