// Descriptor record of the text button: two looks' backgrounds; the first gives the view size.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeBoutonText
{
public:
    CTypeBoutonText(VSTGUI::CBitmap* bitmap, VSTGUI::CBitmap* bitmap1, float facteurFin, int blancAZero)
        : bitmap(bitmap), bitmap1(bitmap1), largeur(MesuresBitmap::Largeur(bitmap)),
          hauteur(MesuresBitmap::Hauteur(bitmap)), facteurFin(facteurFin), blancAZero(blancAZero),
          copieLargeur(largeur), copieHauteur(hauteur)
    {
    }

    VSTGUI::CBitmap* bitmap;
    VSTGUI::CBitmap* bitmap1;
    int largeur;
    int hauteur;
    float facteurFin;
    int blancAZero;
    int copieLargeur; // the text button's second spare integer
    int copieHauteur; // its first spare integer
};
