// The second patch matrix: rows x columns of equal cells over a background, each pin a level in [-1, 1]
// (0: no pin), the whole grid one matrix parameter. Set pins show one picture, or with a filmstrip the frame
// of their level. In single-pin mode a click sets an empty pin to 1, clears a set pin without a filmstrip or
// takes it for adjusting with one, a right click clears it; a left drag then moves the taken pin by 1/40
// per pixel of diagonal movement and sends it as one element. In line mode the press takes the start pin,
// the drag a rubber band to the last pin crossed, and the release sets (or clears) every pin of the line
// from left to right (a line drawn leftwards or upwards sets nothing besides its start). Lit rows and
// columns are white outlines. Hit tests use the pointer moved 2 px left and 4 px up, top edges excluded and
// bottom edges included. The wheel and Shift+key report code 1024; a double click is never reported.
//
// The arrays follow the shape and a copy owns its own; out-of-range row, column and light indices are
// ignored; a line is filled only when both its ends were taken in the same press; NaN levels from the
// plug-in read as no pin, others clamp to [-1, 1].
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/GrillePins.h"
#include "gui/WidgetVst.h"

#include <cstdint>
#include <vector>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CMatriceSwitchNouvelle : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kPinsMax = CGrillePins::kPinsMax;
    static constexpr int kModeLigne = 1;

    CMatriceSwitchNouvelle(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                           CInterfaceEffetVst* interface, int nbrLignes, int nbrColonnes, int yGrille,
                           int xGrille, int decalageImageX, int decalageImageY, int largeurCase,
                           int hauteurCase, int libre1, int libre2, VSTGUI::CBitmap* image,
                           VSTGUI::CBitmap* bande, int nbrFrames, VSTGUI::CBitmap* fond);
    CMatriceSwitchNouvelle(const CMatriceSwitchNouvelle&) = default;

    void ModifMatriceSwitch(int origineX, int origineY, int nbrLignes, int nbrColonnes, int yGrille,
                            int xGrille, int decalageImageX, int decalageImageY, int largeurCase,
                            int hauteurCase, int libre1, int libre2, VSTGUI::CBitmap* image,
                            VSTGUI::CBitmap* bande, VSTGUI::CBitmap* fond);
    void ModeSouris(int mode) { modeSouris = mode; }
    void StopEclairage();
    // Lights the row and column of the pin under `ou` (absolute); the outputs (each may be null) get the
    // pin's level and the lit row and column. While a pin is taken the lights stay as they are.
    int EclaireLigneColonne(int effaceLigne, int effaceColonne, const VSTGUI::CPoint& ou, int* ligne,
                            int* colonne, float* valeur);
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

    VSTGUI::CView* newCopy() const override { return new CMatriceSwitchNouvelle(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& ou, const VSTGUI::CMouseWheelAxis& axe, const float& distance,
                 const VSTGUI::CButtonState& boutons) override;
    int32_t onKeyDown(VstKeyCode& touche) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& evenement) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& evenement) override;

    void MiseAJourComposant(int tag, float valeur) override;

private:
    VSTGUI::CPoint Relatif(const VSTGUI::CPoint& ou) const;
    void RemplitLigne();
    void Pose(int ligne, int colonne, float niveau);

    int origineX, origineY;
    VSTGUI::CBitmap* bitmapFond = nullptr;
    int largeurFond = 0, hauteurFond = 0;
    int modeSouris = 0;
    int sansBande;
    int pinPris = -1, colonnePrise = -1, lignePrise = -1;
    VSTGUI::CBitmap* bitmapPin = nullptr;
    VSTGUI::CBitmap* bandePin = nullptr;
    int hauteurPin = 0;
    int nbrFrames;
    int colonneEclairee = -1, ligneEclairee = -1, etatLumiere = -1;
    CGrillePins pins;
    std::vector<VSTGUI::CRect> rectanglesPins, bandesLignes, bandesColonnes;
    VSTGUI::CRect rectangleMatrice;
    int pinSelectionne = 0;
    int pressionDroite = 0;
    VSTGUI::CButtonState boutonsPresse;
    VSTGUI::CButtonState derniersBoutons;
    VSTGUI::CRect rectangleVue;
    VSTGUI::CPoint dernierPoint;
    VSTGUI::CPoint pointPointeur;
    VSTGUI::CPoint pointDebutLigne;
    VSTGUI::CPoint pointCourant;
    int colonneDebut = -1, ligneDebut = -1;
    int colonneFin = -1, ligneFin = -1;
    VSTGUI::CPoint pointPresse;
    float valeurEntree = 0;
    int64_t deltaGlisse = 0;
    int ligneMet = 0; // 1: the line sets its pins, 0: it clears them
    int ligneEnCours = 0;
    int pris = 0;
    int change = 0;
    float courseGlisse;
    float coefGlisse;
    int presse = 0;
};
