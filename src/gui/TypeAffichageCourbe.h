// Descriptor record of the multi-curve display: the background and its size, the curves' sizes, the
// plotting area's right margins at zoom 1, 2 and 4 and the legend's place and marks. The curve count is
// stored after the trigger-curve count.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeAffichageCourbe
{
public:
    CTypeAffichageCourbe(VSTGUI::CBitmap* fond, int nbrPoints, int nbrCourbes, int nbrCourbesDeclenchement,
                         int margeZoom1, int margeZoom2, int margeZoom4, int legendeX, int legendeY,
                         int espacementLegende, int longueurLegende)
        : fond(fond), largeur(MesuresBitmap::Largeur(fond)), hauteur(MesuresBitmap::Hauteur(fond)),
          nbrPoints(nbrPoints), nbrCourbesDeclenchement(nbrCourbesDeclenchement), nbrCourbes(nbrCourbes),
          margeZoom1(margeZoom1), margeZoom2(margeZoom2), margeZoom4(margeZoom4), legendeX(legendeX),
          legendeY(legendeY), espacementLegende(espacementLegende), longueurLegende(longueurLegende)
    {
    }

    VSTGUI::CBitmap* fond;
    long largeur;
    long hauteur;
    int nbrPoints;
    int nbrCourbesDeclenchement;
    int nbrCourbes;
    int margeZoom1;
    int margeZoom2;
    int margeZoom4;
    int legendeX;
    int legendeY;
    int espacementLegende;
    int longueurLegende;
};
