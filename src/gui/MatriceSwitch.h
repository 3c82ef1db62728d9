// A patch matrix: rows x columns of pins over a background, each pin a level in [-1, 1] (0: no pin) shown
// by one of four positive or four negative pictures. The whole grid is one matrix parameter, read and
// written whole through the proxy. The first pin under the pointer in a press is taken: a click steps it
// from the working level (an empty pin gives 1, then 0.75, 0.5, 0.25, 0 and 1 again), a double click
// clears it, and a drag over pins sets the taken pin continuously (1/80 of the working range per pixel of
// diagonal movement). The right button changes no pin. One row and one column can be lit; single rows and
// columns can be disabled (no clicks, no light; still drawn). Hit tests use the pointer moved 2 px left and
// 4 px up, top edges excluded and bottom edges included. The listener hears only begin and end.
//
// The arrays follow the shape: any change of rows or columns rebuilds them; a copy owns its own. Counts
// below 0 count as 0 (no pins), and so does a grid of more than kPinsMax pins; out-of-range row, column
// and light indices are ignored.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/GrillePins.h"
#include "gui/WidgetVst.h"

#include <cstdint>
#include <vector>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CMatriceSwitch : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kNiveaux = 4;
    static constexpr int kPinsMax = CGrillePins::kPinsMax;

    CMatriceSwitch(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                   CInterfaceEffetVst* interface, int nbrLignes, int nbrColonnes, int yTouche0, int xTouche0,
                   int yLumiereLigne0, int xLumiereLigne0, int yLumiereColonne0, int xLumiereColonne0,
                   int yDessin0, int xDessin0, int pasColonne, int pasLigne, int hauteurTouche,
                   int largeurTouche, VSTGUI::CBitmap* positif1, VSTGUI::CBitmap* positif2,
                   VSTGUI::CBitmap* positif3, VSTGUI::CBitmap* positif4, VSTGUI::CBitmap* negatif1,
                   VSTGUI::CBitmap* negatif2, VSTGUI::CBitmap* negatif3, VSTGUI::CBitmap* negatif4,
                   VSTGUI::CBitmap* libre, VSTGUI::CBitmap* fond, VSTGUI::CBitmap* lumiereLigne,
                   VSTGUI::CBitmap* lumiereColonne);
    CMatriceSwitch(const CMatriceSwitch&) = default;

    void ModifMatriceSwitch(int origineX, int origineY, int nbrLignes, int nbrColonnes, int yTouche0,
                            int xTouche0, int yLumiereLigne0, int xLumiereLigne0, int yLumiereColonne0,
                            int xLumiereColonne0, int yDessin0, int xDessin0, int pasColonne, int pasLigne,
                            int hauteurTouche, int largeurTouche, VSTGUI::CBitmap* positif1,
                            VSTGUI::CBitmap* positif2, VSTGUI::CBitmap* positif3, VSTGUI::CBitmap* positif4,
                            VSTGUI::CBitmap* negatif1, VSTGUI::CBitmap* negatif2, VSTGUI::CBitmap* negatif3,
                            VSTGUI::CBitmap* negatif4, VSTGUI::CBitmap* libre, VSTGUI::CBitmap* fond,
                            VSTGUI::CBitmap* lumiereLigne, VSTGUI::CBitmap* lumiereColonne);
    int EclaireLigneColonne(int effaceLigne, int effaceColonne, const VSTGUI::CPoint& ou);
    int GetLigneEclairee() const { return ligneEclairee; }
    int GetColonneEclairee() const { return colonneEclairee; }
    void SetLigneColonneEclairee(int ligne, int colonne, int etat);
    void SelectPin(int pin) { pinSelectionne = pin; }
    void DisableLigne(int ligne, int drapeau) { pins.DisableLigne(ligne, drapeau); }
    void DisableColonne(int colonne, int drapeau) { pins.DisableColonne(colonne, drapeau); }
    void TraitementSouris(const VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons);
    static bool isRightOrShiftButton(const VSTGUI::CButtonState& etat)
    {
        return CGrillePins::isRightOrShiftButton(etat);
    }
    float Niveau(int ligne, int colonne) const { return pins.Niveau(ligne, colonne); }

    VSTGUI::CView* newCopy() const override { return new CMatriceSwitch(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent&) override {}
    void onKeyboardEvent(VSTGUI::KeyboardEvent&) override {}

    void MiseAJourComposant(int tag, float valeur) override;

private:
    int origineX, origineY;
    VSTGUI::CBitmap* bitmapFond = nullptr;
    int largeurFond = 0, hauteurFond = 0;
    VSTGUI::CBitmap* positifs[kNiveaux] = {};
    VSTGUI::CBitmap* libre = nullptr;
    VSTGUI::CBitmap* negatifs[kNiveaux] = {};
    VSTGUI::CBitmap* lumiereLigne = nullptr;
    VSTGUI::CBitmap* lumiereColonne = nullptr;
    int colonneEclairee = -1, ligneEclairee = -1;
    int etatLumiere = -1;
    CGrillePins pins;
    std::vector<VSTGUI::CRect> rectanglesPins, rectanglesLignes, rectanglesColonnes;
    VSTGUI::CRect rectangleMatrice;
    int pasLigne = 0, pasColonne = 0;
    int pinSelectionne = 0;
    VSTGUI::CRect rectangleVue;
    VSTGUI::CButtonState boutonsPresse;
    VSTGUI::CButtonState derniersBoutons;
    VSTGUI::CPoint dernierPoint;
    VSTGUI::CPoint pointPointeur;
    VSTGUI::CPoint pointPresse;
    float valeurEntree = 0;
    int64_t deltaGlisse = 0;
    int pris = 0;
    int change = 0;
    int pinPris = -1;
    float courseGlisse;
    float coefGlisse;
    int presse = 0;
};
