// Descriptor record of the time grid display: its background and the background's size, the number of
// elements (locator rows) the display allocates and the colour scheme (0 the first set, else the second).
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeAffichageGrid
{
public:
    CTypeAffichageGrid(VSTGUI::CBitmap* fond, int nbrElements, int couleurs)
        : fond(fond), largeur(MesuresBitmap::Largeur(fond)), hauteur(MesuresBitmap::Hauteur(fond)),
          nbrElements(nbrElements), couleurs(couleurs)
    {
    }

    VSTGUI::CBitmap* fond;
    int largeur;
    int hauteur;
    int nbrElements;
    int couleurs;
};
