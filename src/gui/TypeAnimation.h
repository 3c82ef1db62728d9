// Descriptor record of the horizontal animation: its view size and the width of one tile.
#pragma once

class CTypeAnimation
{
public:
    CTypeAnimation(int largeur, int hauteur, int largeurTuile)
        : largeur(largeur), hauteur(hauteur), largeurTuile(largeurTuile)
    {
    }

    int largeur;
    int hauteur;
    int largeurTuile;
};
