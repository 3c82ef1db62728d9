// Descriptor record of the multi-position switch: one frame per position; the first filmstrip gives the
// width and one frame's height, and the sensitive zone's half sizes (-1: half the view).
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeSwitchXPos
{
public:
    CTypeSwitchXPos(VSTGUI::CBitmap* bitmap, VSTGUI::CBitmap* bitmap1, int nbrFrames, int ordreInverse,
                    int survol, int demiLargeur, int demiHauteur, int selectionDirecte, int horizontal,
                    int discontinu)
        : bitmap(bitmap), bitmap1(bitmap1), largeur(MesuresBitmap::Largeur(bitmap)),
          hauteurFrame(MesuresBitmap::HauteurFrame(bitmap, nbrFrames)),
          nbrFrames(MesuresBitmap::Frames(nbrFrames)), ordreInverse(ordreInverse),
          selectionDirecte(selectionDirecte), discontinu(discontinu), horizontal(horizontal), survol(survol),
          demiLargeur(MesuresBitmap::MoitieParDefaut(demiLargeur, largeur)),
          demiHauteur(MesuresBitmap::MoitieParDefaut(demiHauteur, hauteurFrame))
    {
    }

    VSTGUI::CBitmap* bitmap;
    VSTGUI::CBitmap* bitmap1;
    int largeur;
    int hauteurFrame;
    int nbrFrames;
    int ordreInverse;
    int selectionDirecte;
    int discontinu;
    int horizontal;
    int survol;
    int demiLargeur;
    int demiHauteur;
};
