// Descriptor record of the second switch matrix: background (its size is the view size), the pin picture
// and filmstrip, and the grid's integers. The grid origins (arguments 7 and 8) are stored after the
// picture offsets.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeMatriceSwitchNouvelle
{
public:
    CTypeMatriceSwitchNouvelle(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* image, VSTGUI::CBitmap* bande,
                               int nbrFrames, int nbrLignes, int nbrColonnes, int yGrille, int xGrille,
                               int decalageImageX, int decalageImageY, int largeurCase, int hauteurCase,
                               int libre1, int libre2, bool transparent)
        : fond(fond), image(image), bande(bande), nbrFrames(MesuresBitmap::Frames(nbrFrames)),
          nbrLignes(nbrLignes), nbrColonnes(nbrColonnes), decalageImageX(decalageImageX),
          decalageImageY(decalageImageY), yGrille(yGrille), xGrille(xGrille), largeurCase(largeurCase),
          hauteurCase(hauteurCase), libre1(libre1), libre2(libre2), transparent(transparent)
    {
    }

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* image;
    VSTGUI::CBitmap* bande;
    int nbrFrames;
    int nbrLignes;
    int nbrColonnes;
    int decalageImageX;
    int decalageImageY;
    int yGrille;
    int xGrille;
    int largeurCase;
    int hauteurCase;
    int libre1;
    int libre2;
    bool transparent;
};
