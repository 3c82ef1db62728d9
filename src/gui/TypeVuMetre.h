// Descriptor record of the bar meter: the background (its size is the view size) and the four segment
// pictures (off, one third, two thirds, full), then the layout integers. The constructor takes them in
// the order segment step, segment count, scale variant, column x, column y, column x and y corrections;
// the record stores the scale variant last.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeVuMetre
{
public:
    CTypeVuMetre(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* segmentEteint, VSTGUI::CBitmap* segmentTiers,
                 VSTGUI::CBitmap* segmentDeuxTiers, VSTGUI::CBitmap* segmentPlein, int pasSegment,
                 int nbrSegments, int variante, int colonneX, int colonneY, int correctionX, int correctionY,
                 bool transparent)
        : fond(fond), segmentEteint(segmentEteint), segmentTiers(segmentTiers),
          segmentDeuxTiers(segmentDeuxTiers), segmentPlein(segmentPlein), pasSegment(pasSegment),
          nbrSegments(nbrSegments), colonneX(colonneX), colonneY(colonneY), correctionX(correctionX),
          correctionY(correctionY), variante(variante), transparent(transparent)
    {
    }

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* segmentEteint;
    VSTGUI::CBitmap* segmentTiers;
    VSTGUI::CBitmap* segmentDeuxTiers;
    VSTGUI::CBitmap* segmentPlein;
    int pasSegment;
    int nbrSegments; // below 1: bar mode
    int colonneX;
    int colonneY;
    int correctionX;
    int correctionY;
    int variante;
    bool transparent;
};
