// The artwork manifest as the program knows it: for every bitmap id the editor can ask for, the size of
// the picture and the number of frames stacked in it. Generated at build time from
// resources/artwork/manifest.tsv, the same table the artwork generator draws from.
#pragma once

class CManifesteArtwork
{
public:
    struct Entree
    {
        int id;
        int largeur;
        int hauteur;
        int frames;
    };

    // The row of id, or null when the manifest does not list it.
    static const Entree* Cherche(int id);

    static const Entree kEntrees[];
    static const int kNbrEntrees;
};
