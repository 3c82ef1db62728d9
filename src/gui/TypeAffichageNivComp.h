// Descriptor record of the compressor level display: its picture, the picture's size and the rows.
#pragma once

#include "gui/MesuresBitmap.h"

#include <cstdint>

class CTypeAffichageNivComp
{
public:
    CTypeAffichageNivComp(VSTGUI::CBitmap* bitmap, int lignes)
        : bitmap(bitmap), largeur(MesuresBitmap::Largeur(bitmap)), hauteur(MesuresBitmap::Hauteur(bitmap)),
          lignes(lignes)
    {
    }

    VSTGUI::CBitmap* bitmap;
    int64_t largeur;
    int64_t hauteur;
    int lignes;
};
