// Descriptor record of the older on-screen keyboard: the background (its size is the widget's), the nine
// key bitmaps (black, D, G, A, C, F, E, B, closing C), the black key's zone and offsets, each white kind's
// pitch, zone height and image offsets, the origins and the key range.
//
// The constructor takes the white kinds' values as an array of groups in the catalogue's order (D, G, A, C,
// F, E, B, closing C; each bitmap, zone height, pitch, image x and y offsets), of which the closing C's
// bitmap only is kept.
#pragma once

#include "gui/MesuresBitmap.h"

#include <array>

class CTypeClavier
{
public:
    static constexpr int kNbrBlanches = 7; // D, G, A, C, F, E, B
    static constexpr int kNbrGroupes = kNbrBlanches + 1;

    struct Groupe
    {
        VSTGUI::CBitmap* bitmap;
        int hauteurZone;
        float pas;
        int decalageImageX;
        int decalageImageY;
    };

    CTypeClavier(VSTGUI::CBitmap* fond, VSTGUI::CBitmap* bitmapNoire, int hauteurZoneNoire,
                 float largeurZoneNoire, int decalageImageXNoire, int decalageImageYNoire,
                 int decalageZoneXNoire, const std::array<Groupe, kNbrGroupes>& groupes, int xOrigine,
                 int yOrigine, int premiereOctave, int derniereOctave, int premiereNote, int derniereNote,
                 bool drapeau)
        : fond(fond), xOrigine(xOrigine), yOrigine(yOrigine), largeurZoneNoire(largeurZoneNoire),
          hauteurZoneNoire(hauteurZoneNoire), decalageImageXNoire(decalageImageXNoire),
          decalageImageYNoire(decalageImageYNoire), decalageZoneXNoire(decalageZoneXNoire),
          largeur(MesuresBitmap::Largeur(fond)), hauteur(MesuresBitmap::Hauteur(fond)),
          premiereOctave(premiereOctave), derniereOctave(derniereOctave), premiereNote(premiereNote),
          derniereNote(derniereNote), drapeau(drapeau)
    {
        bitmaps[0] = bitmapNoire;
        for (int i = 0; i < kNbrGroupes; ++i)
            bitmaps[i + 1] = groupes[i].bitmap;
        for (int i = 0; i < kNbrBlanches; ++i)
            blanches[i] = {groupes[i].pas, groupes[i].hauteurZone, groupes[i].decalageImageX,
                           groupes[i].decalageImageY};
    }

    struct Blanche
    {
        float pas; // key width and advance; zone width = pitch rounded
        int hauteurZone;
        int decalageImageX;
        int decalageImageY;
    };

    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* bitmaps[kNbrGroupes + 1] = {};
    int xOrigine;
    int yOrigine;
    float largeurZoneNoire;
    int hauteurZoneNoire;
    int decalageImageXNoire;
    int decalageImageYNoire;
    int decalageZoneXNoire;
    Blanche blanches[kNbrBlanches] = {};
    int largeur;
    int hauteur;
    int premiereOctave;
    int derniereOctave;
    int premiereNote;
    int derniereNote;
    bool drapeau;
};
