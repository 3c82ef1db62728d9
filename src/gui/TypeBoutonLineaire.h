// Descriptor record of the linear slider: the handle (may be null) and the groove, whose size is the view
// size, and the handle's travel along the groove. Travel, along the width when horizontal, else along the
// height, summed in double and truncated: with a handle from start margin + handle / 2 to groove - end
// margin - handle / 2, without one from the start margin to groove - end margin.
#pragma once

#include "gui/MesuresBitmap.h"

class CTypeBoutonLineaire
{
public:
    CTypeBoutonLineaire(VSTGUI::CBitmap* poignee, VSTGUI::CBitmap* fond, int decalageX, int margeFin,
                        int margeDebut, int centre, float facteurFin, int horizontal)
        : poignee(poignee), fond(fond), centre(centre), horizontal(horizontal),
          debutCourse(Course(poignee, fond, margeDebut, margeFin, horizontal, true)),
          finCourse(Course(poignee, fond, margeDebut, margeFin, horizontal, false)), decalageX(decalageX),
          facteurFin(facteurFin)
    {
    }

    VSTGUI::CBitmap* poignee;
    VSTGUI::CBitmap* fond;
    bool transparent = true;
    int centre;
    int horizontal;
    int debutCourse;
    int finCourse;
    int decalageX;
    float facteurFin;

private:
    static int Course(VSTGUI::CBitmap* poignee, VSTGUI::CBitmap* fond, int margeDebut, int margeFin,
                      int horizontal, bool debut)
    {
        auto taille = [horizontal](VSTGUI::CBitmap* b)
        { return b ? (horizontal ? b->getWidth() : b->getHeight()) : 0.0; };
        const double demiPoignee = taille(poignee) / 2.0;
        if (debut) return static_cast<int>(margeDebut + demiPoignee);
        return static_cast<int>(taille(fond) - margeFin - demiPoignee);
    }
};
