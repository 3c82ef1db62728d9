// Descriptor record of the multi-bitmap meter: background (its size is the view size), the segment
// pictures off, normal, warning and top, the channel and segment counts and the transparency.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeVuMetreMulti
{
public:
    CTypeVuMetreMulti(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* eteint, VSTGUI::CBitmap* normal,
                      VSTGUI::CBitmap* alerte, VSTGUI::CBitmap* sommet, int nbrVoies, int nbrSegments,
                      bool transparent)
        : fond(fond), eteint(eteint), normal(normal), alerte(alerte), sommet(sommet), nbrVoies(nbrVoies),
          nbrSegments(nbrSegments), transparent(transparent)
    {
    }

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* eteint;
    VSTGUI::CBitmap* normal;
    VSTGUI::CBitmap* alerte;
    VSTGUI::CBitmap* sommet;
    int nbrVoies;
    int nbrSegments;
    bool transparent;
};
