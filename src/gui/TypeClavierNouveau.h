// Descriptor record of the on-screen keyboard: the background (its size is the widget's), thirteen key
// shapes (0 to 11 the notes from C, 12 the closing C, of which only the bitmap and frame count are read),
// the keys' origins and the key range.
//
// The constructor takes the shapes' values in the catalogue's order, one group per shape (bitmap, frame
// count, zone height, zone width, zone x offset, advance, image x offset, image y offset, left notch
// width and height, right notch width and height), as an array of groups rather than 156 arguments;
// each value goes to the field of its name.
#pragma once

#include "gui/MesuresBitmap.h"

#include <array>

class CTypeClavierNouveau
{
public:
    static constexpr int kNbrFormes = 13;

    struct Forme
    {
        VSTGUI::CBitmap* bitmap;
        int nbrFrames;
        int hauteurZone;
        int largeurZone;
        int decalageZoneX;
        int avance;
        int decalageImageX;
        int decalageImageY;
        int largeurEncocheGauche;
        int hauteurEncocheGauche;
        int largeurEncocheDroite;
        int hauteurEncocheDroite;
    };

    CTypeClavierNouveau(VSTGUI::CBitmap* fond, const std::array<Forme, kNbrFormes>& formes, int xOrigine,
                        int yOrigine, int premiereOctave, int derniereOctave, int premiereNote,
                        int derniereNote, bool drapeau)
        : fond(fond), xOrigine(xOrigine), yOrigine(yOrigine), largeur(MesuresBitmap::Largeur(fond)),
          hauteur(MesuresBitmap::Hauteur(fond)), premiereOctave(premiereOctave),
          derniereOctave(derniereOctave), premiereNote(premiereNote), derniereNote(derniereNote),
          drapeau(drapeau)
    {
        for (int i = 0; i < kNbrFormes; ++i)
        {
            const Forme& f = formes[i];
            nbrFrames[i] = MesuresBitmap::Frames(f.nbrFrames);
            bitmaps[i] = f.bitmap;
            avances[i] = f.avance;
            largeursZone[i] = f.largeurZone;
            hauteursZone[i] = f.hauteurZone;
            decalagesZoneX[i] = f.decalageZoneX;
            decalagesImageX[i] = f.decalageImageX;
            decalagesImageY[i] = f.decalageImageY;
            largeursEncocheGauche[i] = f.largeurEncocheGauche;
            hauteursEncocheGauche[i] = f.hauteurEncocheGauche;
            largeursEncocheDroite[i] = f.largeurEncocheDroite;
            hauteursEncocheDroite[i] = f.hauteurEncocheDroite;
        }
    }

    // Keys from the first octave's first note to the last octave's last note.
    int NbrTouches() const
    {
        return (derniereOctave - premiereOctave) * 12 - premiereNote + derniereNote + 1;
    }

    VSTGUI::CBitmap* fond;
    int nbrFrames[kNbrFormes] = {};
    VSTGUI::CBitmap* bitmaps[kNbrFormes] = {};
    int avances[kNbrFormes] = {};
    int largeursZone[kNbrFormes] = {};
    int hauteursZone[kNbrFormes] = {};
    int decalagesZoneX[kNbrFormes] = {};
    int decalagesImageX[kNbrFormes] = {};
    int decalagesImageY[kNbrFormes] = {};
    int largeursEncocheGauche[kNbrFormes] = {};
    int hauteursEncocheGauche[kNbrFormes] = {};
    int largeursEncocheDroite[kNbrFormes] = {};
    int hauteursEncocheDroite[kNbrFormes] = {};
    int xOrigine;
    int yOrigine;
    int largeur;
    int hauteur;
    int premiereOctave;
    int derniereOctave;
    int premiereNote;
    int derniereNote;
    bool drapeau;
};
