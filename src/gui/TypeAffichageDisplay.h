// Descriptor record of the curve and spectrum display: background and its size, the picture of one
// spectrum point and a value carried to the display.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeAffichageDisplay
{
public:
    CTypeAffichageDisplay(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* imagePoint, int valeur)
        : fond(fond), imagePoint(imagePoint), largeur(MesuresBitmap::Largeur(fond)),
          hauteur(MesuresBitmap::Hauteur(fond)), valeur(valeur)
    {
    }

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* imagePoint;
    int largeur;
    int hauteur;
    int valeur;
};
