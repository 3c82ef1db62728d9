// Descriptor record of the rotary knob: its filmstrips, the view size derived from the first one (width,
// one frame's height) and the sensitive zone (half sizes and centre, -1 meaning half the view).
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeBoutonRotatif
{
public:
    CTypeBoutonRotatif(VSTGUI::CBitmap* bitmap, VSTGUI::CBitmap* bitmap1, int nbrFrames, bool transparent,
                       int demiLargeur, int demiHauteur, int centreX, int centreY, float facteurFin,
                       int inverseBitmap)
        : bitmap(bitmap), bitmap1(bitmap1), largeur(MesuresBitmap::Largeur(bitmap)),
          hauteurFrame(MesuresBitmap::HauteurFrame(bitmap, nbrFrames)),
          nbrFrames(MesuresBitmap::Frames(nbrFrames)), transparent(transparent),
          demiLargeur(MesuresBitmap::MoitieParDefaut(demiLargeur, largeur)),
          demiHauteur(MesuresBitmap::MoitieParDefaut(demiHauteur, hauteurFrame)),
          centreX(MesuresBitmap::MoitieParDefaut(centreX, largeur)),
          centreY(MesuresBitmap::MoitieParDefaut(centreY, hauteurFrame)), facteurFin(facteurFin),
          inverseBitmap(inverseBitmap != 0)
    {
    }

    VSTGUI::CBitmap* bitmap;
    VSTGUI::CBitmap* bitmap1;
    int largeur;
    int hauteurFrame;
    int nbrFrames;
    bool transparent;
    int demiLargeur;
    int demiHauteur;
    int centreX;
    int centreY;
    float facteurFin;
    bool inverseBitmap;
};
