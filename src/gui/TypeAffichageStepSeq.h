// Descriptor record of the step-sequencer display: background and its size, rows, step slots per row and
// a third value carried to the display.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeAffichageStepSeq
{
public:
    CTypeAffichageStepSeq(VSTGUI::CBitmap* fond, int nbrLignes, int capacite, int troisieme)
        : fond(fond), largeur(MesuresBitmap::Largeur(fond)), hauteur(MesuresBitmap::Hauteur(fond)),
          nbrLignes(nbrLignes), capacite(capacite), troisieme(troisieme)
    {
    }

    VSTGUI::CBitmap* fond;
    int largeur;
    int hauteur;
    int nbrLignes;
    int capacite;
    int troisieme;
};
