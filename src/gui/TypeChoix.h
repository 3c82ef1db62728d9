// Descriptor record of the option menu: font, style and colour, the closed and open looks' backgrounds;
// the closed background (may be null: 0 x 0) gives the view size. Argument 5 is accepted and not kept.
#pragma once

#include "gui/MesuresBitmap.h"

#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/cfont.h>

class CTypeChoix
{
public:
    CTypeChoix(VSTGUI::CFontDesc* police, long entierLibre, long style, VSTGUI::CColor couleurPolice,
               VSTGUI::CColor /*inutilise*/, VSTGUI::CBitmap* fond, VSTGUI::CBitmap* bitmapLibre,
               VSTGUI::CBitmap* bitmapEnfonce)
        : police(police), entierLibre(entierLibre), style(style), couleurPolice(couleurPolice), fond(fond),
          bitmapLibre(bitmapLibre), bitmapEnfonce(bitmapEnfonce), largeur(MesuresBitmap::Largeur(fond)),
          hauteur(MesuresBitmap::Hauteur(fond))
    {
    }

    VSTGUI::CFontDesc* police;
    long entierLibre;
    long style;
    VSTGUI::CColor couleurPolice;
    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* bitmapLibre;
    VSTGUI::CBitmap* bitmapEnfonce;
    int largeur;
    int hauteur;
};
