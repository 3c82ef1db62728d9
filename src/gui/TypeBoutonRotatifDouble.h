// Descriptor record of the dual rotary knob: an outer ring and an inner knob, each a filmstrip; the view
// size is the outer strip's width and one outer frame's height.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeBoutonRotatifDouble
{
public:
    CTypeBoutonRotatifDouble(VSTGUI::CBitmap* bitmapExterieur, VSTGUI::CBitmap* bitmapInterieur,
                             int nbrFramesExterieur, int nbrFramesInterieur, bool transparent,
                             int demiLargeurExterieur, int demiHauteurExterieur, int rayonInterieur,
                             int centreX, int centreY, int valeurAuxiliaire, int inverse, float facteurFin)
        : bitmapExterieur(bitmapExterieur), bitmapInterieur(bitmapInterieur),
          largeurExterieur(MesuresBitmap::Largeur(bitmapExterieur)),
          hauteurFrameExterieur(MesuresBitmap::HauteurFrame(bitmapExterieur, nbrFramesExterieur)),
          nbrFramesExterieur(MesuresBitmap::Frames(nbrFramesExterieur)),
          hauteurFrameInterieur(MesuresBitmap::HauteurFrame(bitmapInterieur, nbrFramesInterieur)),
          nbrFramesInterieur(MesuresBitmap::Frames(nbrFramesInterieur)), transparent(transparent),
          valeurAuxiliaire(valeurAuxiliaire), inverse(inverse),
          demiLargeurExterieur(MesuresBitmap::MoitieParDefaut(demiLargeurExterieur, largeurExterieur)),
          demiHauteurExterieur(MesuresBitmap::MoitieParDefaut(demiHauteurExterieur, hauteurFrameExterieur)),
          rayonInterieur(rayonInterieur), centreX(centreX), centreY(centreY), facteurFin(facteurFin)
    {
    }

    VSTGUI::CBitmap* bitmapExterieur;
    VSTGUI::CBitmap* bitmapInterieur;
    int largeurExterieur;
    int hauteurFrameExterieur;
    int nbrFramesExterieur;
    int hauteurFrameInterieur;
    int nbrFramesInterieur;
    bool transparent;
    int valeurAuxiliaire;
    int inverse;
    int demiLargeurExterieur;
    int demiHauteurExterieur;
    int rayonInterieur;
    int centreX; // negative: the widget takes half the outer width
    int centreY; // negative: the widget takes half the outer frame height
    float facteurFin;
};
