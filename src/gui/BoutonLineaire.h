// The linear fader: a handle picture sliding along a groove, vertically (the value grows upward) or
// horizontally, or without a handle picture a box with a bar drawn from one end (or, horizontally, from
// the centre) to the value. The travel runs over `longueurCourse` pixels of handle-centre positions from
// `debutCourse`. A press outside the handle jumps the value to the pointer (always in drawn mode), a drag
// moves it by the pointer's displacement (travel x fine factor pixels for the range with the right button,
// or Shift in shortcut scheme 0 and Command in the others), the wheel steps it, and the default chords are
// the knob's (scheme 0: Command+click recalls and ends the press at once, Command+fine stores at the press
// and after every drag step). In row mode a vertical fader's sideways drag sets the neighbours' parameters
// instead of its own. It keeps CSlider's keys.
//
// Values from the plug-in are held to [0, 1] (NaN gives 0). A travel of 0 or less leaves a press handled
// and unchanged and draws no handle or bar; factors not above 0 count as 1; every beginEdit gets one
// endEdit (a cancel closes the gesture as a release does).
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/controls/cslider.h>

class CInterfaceEffetVst;

class CBoutonLineaire : public CWidgetVst<CCopieDetachee<VSTGUI::CVerticalSlider>>
{
public:
    CBoutonLineaire(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag, int debutCourse,
                    int finCourse, VSTGUI::CBitmap* poignee, VSTGUI::CBitmap* fond,
                    const VSTGUI::CPoint& offset, CInterfaceEffetVst* interface,
                    VSTGUI::CViewContainer* conteneur, float facteurFin, const VSTGUI::CRect& tailleFrame,
                    int horizontal, int centre);
    CBoutonLineaire(const CBoutonLineaire&) = default;

    void setTypeSouris(int mode, int largeurColonne, int indexLigne, int premierIndex, int dernierIndex);
    void setFacteurNormal(float facteur);
    void setForceInit(int force) { forceSaut = force; }
    void setColor(int quelle, const VSTGUI::CColor& couleur);
    void setImageBouton(int quelle, VSTGUI::CBitmap* image);
    void setNewSize(int largeur, int hauteur);
    void setNewPosition(int x, int y);

    VSTGUI::CView* newCopy() const override { return new CBoutonLineaire(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& ou, const VSTGUI::CMouseWheelAxis& axe, const float& distance,
                 const VSTGUI::CButtonState& boutons) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& evenement) override;

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;
    int GetIndexVST(int x, int y) override;

    static constexpr int kModeNormal = 0;
    static constexpr int kModeLigne = 1;

private:
    int PositionCourse(const VSTGUI::CPoint& ou) const;
    float ValeurA(int position) const;
    VSTGUI::CRect RectanglePoignee() const;
    void FinGeste();

    static constexpr int kCouleurs = 4;
    static constexpr int kImages = 3;
    float facteurFin;
    float facteurNormal = 1.0f;
    int forceSaut = 1;
    VSTGUI::CRect zoneOffset;
    int hauteur, largeur;
    int positionX, positionY;
    int offsetX; // the handle's, the bar's and the zones' shift (its y is not used)
    int longueurCourse;
    int debutCourse;
    int horizontal;
    int dessine;
    int largeurPoignee, hauteurPoignee;
    int centre;
    VSTGUI::CColor couleurs[kCouleurs]; // 0 box frame, 1 box fill, 2 bar frame, 3 bar fill
    VSTGUI::CBitmap* images[kImages];
    int typeRaccourcis = 0;
    int modeSouris = kModeNormal;
    int largeurColonne = -1;
    int premierIndex = 0, dernierIndex = 0;
    int indexLigne = 0;
    int fin = 0;
    int clicSimple = 0;
    int modifDefaut = 0;
    int presse = 0;
    float valeurPresse = 0;
    int xPresse = 0;
    int positionPresse = 0;
};
