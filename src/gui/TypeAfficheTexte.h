// Descriptor record of the text display and the text field: background (its size is the view size),
// style, font, colours and the prefix the display shows before the value (at most 255 characters; a
// longer text is cut, a null one is empty).
#pragma once

#include "gui/MesuresBitmap.h"

#include <cstring>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/cfont.h>

class CTypeAfficheTexte
{
public:
    static constexpr int kTaillePrefixe = 256;

    CTypeAfficheTexte(VSTGUI::CBitmap* fond, long style, VSTGUI::CFontDesc* police,
                      const VSTGUI::CColor& couleurPolice, const VSTGUI::CColor& couleurFond,
                      const char* prefixe)
        : fond(fond), largeur(MesuresBitmap::Largeur(fond)), hauteur(MesuresBitmap::Hauteur(fond)),
          style(style), police(police), couleurPolice(couleurPolice), couleurFond(couleurFond)
    {
        if (prefixe)
        {
            const std::size_t n = strnlen(prefixe, kTaillePrefixe - 1);
            std::memcpy(this->prefixe, prefixe, n);
            this->prefixe[n] = 0;
        }
    }

    VSTGUI::CBitmap* fond;
    int largeur;
    int hauteur;
    long style;
    VSTGUI::CFontDesc* police;
    VSTGUI::CColor couleurPolice;
    VSTGUI::CColor couleurFond;
    char prefixe[kTaillePrefixe] = {};
};
