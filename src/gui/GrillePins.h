// The pins of a switch matrix, shared by both matrix models: the shape, one level per pin in [-1, 1]
// (0: no pin, row-major), each pin's hit rectangle and the disabled rows and columns. Every array follows
// the shape: a new shape rebuilds them all. Counts below 0 count as 0, and so does a grid of more than
// kPinsMax pins. Levels read from the plug-in: NaN is no pin, others clamp to [-1, 1]. Hit tests take the
// pointer moved 2 px left and 4 px up from the origin, top edges excluded and bottom edges included.
#pragma once

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"

#include <vector>
#include <vstgui/lib/crect.h>

struct CGrillePins
{
    static constexpr int kPinsMax = 1 << 16;
    static constexpr double kDecalageX = 2, kDecalageY = 4;

    void Forme(int lignes, int colonnes)
    {
        lignes = std::max(lignes, 0);
        colonnes = std::max(colonnes, 0);
        if (static_cast<int64_t>(lignes) * colonnes > kPinsMax) lignes = colonnes = 0;
        nbrLignes = lignes;
        nbrColonnes = colonnes;
        nbrPins = lignes * colonnes;
        zones.assign(static_cast<std::size_t>(nbrPins), VSTGUI::CRect());
        valeurs.assign(static_cast<std::size_t>(nbrPins), 0.0f);
        lignesInactives.assign(static_cast<std::size_t>(lignes), 0);
        colonnesInactives.assign(static_cast<std::size_t>(colonnes), 0);
    }
    void Lit(CInterfaceEffetVst* interface, int tag)
    {
        if (nbrPins > 0) interface->GetMatriceFloat(tag, valeurs.data(), nbrPins);
        for (float& v : valeurs)
            v = v != v ? 0.0f : Borne(v, -1.0f, 1.0f); // NaN: no pin
    }
    void Ecrit(CInterfaceEffetVst* interface, int tag)
    {
        if (nbrPins > 0) interface->SetMatriceFloat(tag, valeurs.data(), nbrPins);
    }
    bool Dedans(int ligne, int colonne) const
    {
        return ligne >= 0 && ligne < nbrLignes && colonne >= 0 && colonne < nbrColonnes;
    }
    float Niveau(int ligne, int colonne) const
    {
        return Dedans(ligne, colonne) ? valeurs[static_cast<std::size_t>(ligne * nbrColonnes + colonne)]
                                      : 0.0f;
    }
    void DisableLigne(int ligne, int drapeau)
    {
        if (ligne >= 0 && ligne < nbrLignes) lignesInactives[static_cast<std::size_t>(ligne)] = drapeau;
    }
    void DisableColonne(int colonne, int drapeau)
    {
        if (colonne >= 0 && colonne < nbrColonnes)
            colonnesInactives[static_cast<std::size_t>(colonne)] = drapeau;
    }
    bool Actif(int k) const
    {
        return !lignesInactives[static_cast<std::size_t>(k / nbrColonnes)] &&
               !colonnesInactives[static_cast<std::size_t>(k % nbrColonnes)];
    }
    static bool Sur(const VSTGUI::CRect& r, const VSTGUI::CPoint& p)
    {
        return p.x >= r.left && p.x < r.right && p.y > r.top && p.y <= r.bottom;
    }
    // The first enabled pin under the relative point, -1 for none.
    int PinSous(const VSTGUI::CPoint& p) const
    {
        for (int k = 0; k < nbrPins; ++k)
            if (Actif(k) && Sur(zones[static_cast<std::size_t>(k)], p)) return k;
        return -1;
    }
    static VSTGUI::CPoint Relatif(const VSTGUI::CPoint& ou, int origineX, int origineY)
    {
        return VSTGUI::CPoint(ou.x - origineX - kDecalageX, ou.y - origineY - kDecalageY);
    }
    static bool isRightOrShiftButton(const VSTGUI::CButtonState& etat)
    {
        return (etat() & EvenementsWidget::kBoutons) == EvenementsWidget::kDroite;
    }

    int nbrLignes = 0, nbrColonnes = 0, nbrPins = 0;
    std::vector<VSTGUI::CRect> zones;
    std::vector<float> valeurs;
    std::vector<int> lignesInactives, colonnesInactives;
};
