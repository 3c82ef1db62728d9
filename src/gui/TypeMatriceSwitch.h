// Descriptor record of the switch matrix: background (its size is the view size), four positive and four
// negative pin pictures, a spare picture, the row and column lights, and the layout's integers. The hit
// origins (arguments 15 and 16) are stored after the drawing origins.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeMatriceSwitch
{
public:
    CTypeMatriceSwitch(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* positif1, VSTGUI::CBitmap* positif2,
                       VSTGUI::CBitmap* positif3, VSTGUI::CBitmap* positif4, VSTGUI::CBitmap* negatif1,
                       VSTGUI::CBitmap* negatif2, VSTGUI::CBitmap* negatif3, VSTGUI::CBitmap* negatif4,
                       VSTGUI::CBitmap* libre, VSTGUI::CBitmap* lumiereLigne, VSTGUI::CBitmap* lumiereColonne,
                       int nbrLignes, int nbrColonnes, int yToucheOrigine, int xToucheOrigine,
                       int yLumiereLigne, int xLumiereLigne, int yLumiereColonne, int xLumiereColonne,
                       int yDessinOrigine, int xDessinOrigine, int pasColonne, int pasLigne,
                       int hauteurTouche, int largeurTouche, bool transparent)
        : fond(fond), positifs{positif1, positif2, positif3, positif4}, negatifs{negatif1, negatif2, negatif3,
                                                                                 negatif4},
          libre(libre), lumiereLigne(lumiereLigne), lumiereColonne(lumiereColonne), nbrLignes(nbrLignes),
          nbrColonnes(nbrColonnes), yLumiereLigne(yLumiereLigne), xLumiereLigne(xLumiereLigne),
          yLumiereColonne(yLumiereColonne), xLumiereColonne(xLumiereColonne), yDessinOrigine(yDessinOrigine),
          xDessinOrigine(xDessinOrigine), yToucheOrigine(yToucheOrigine), xToucheOrigine(xToucheOrigine),
          pasColonne(pasColonne), pasLigne(pasLigne), hauteurTouche(hauteurTouche),
          largeurTouche(largeurTouche), transparent(transparent)
    {
    }

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* positifs[4]; // levels above 0.75, 0.5, 0.25 and 0
    VSTGUI::CBitmap* negatifs[4];
    VSTGUI::CBitmap* libre;
    VSTGUI::CBitmap* lumiereLigne;
    VSTGUI::CBitmap* lumiereColonne;
    int nbrLignes;
    int nbrColonnes;
    int yLumiereLigne;
    int xLumiereLigne;
    int yLumiereColonne;
    int xLumiereColonne;
    int yDessinOrigine;
    int xDessinOrigine;
    int yToucheOrigine;
    int xToucheOrigine;
    int pasColonne;
    int pasLigne;
    int hauteurTouche;
    int largeurTouche;
    bool transparent;
};
