// Descriptor record of the two-dimensional position pad: its picture (which gives its size), a second
// bitmap the pad keeps and never draws, the number of element slots and a flag no reader uses.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeComposant2D
{
public:
    CTypeComposant2D(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* second, int capacite, bool drapeau)
        : fond(fond), second(second), largeur(MesuresBitmap::Largeur(fond)),
          hauteur(MesuresBitmap::Hauteur(fond)), capacite(capacite), drapeau(drapeau ? 1 : 0)
    {
    }

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* second;
    int largeur;
    int hauteur;
    int capacite;
    int drapeau;
};
