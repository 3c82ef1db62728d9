// Two concentric rotary elements on one spot, each bound to its own parameter: an inner knob (a press
// closer to the centre than the inner radius) and an outer ring (up to the outer radius, half the smaller
// outer extent). Both are dragged diagonally (inner: 200 px for the range, ring: 150 px, its direction set
// by the side pressed, the plug-in's dual-knob mode and the reversed flag; the right button multiplies by
// the fine factor); a plain click on the ring (moved at most one pixel) sets it to the clicked angle (bottom
// 0, left 0.25, top 0.5, right 0.75, mirrored when reversed). Left + Command or Control key recalls the
// pressed element's default, right + Command or Control key stores it (at the press and at every drag
// step). The wheel moves the element under the pointer (the inner one's step divided by the fine factor
// with Shift). Every change goes straight to the plug-in; the listener hears only begin and end.
//
// Values from the plug-in are held to [0, 1] (NaN gives 0); frame counts below 1 and a fine factor not
// above 0 count as 1; an element whose frame height or width is not positive is not drawn. A press
// beyond the outer radius falls through to the views behind (the hit test is the circle). A cancelled
// press closes its gesture without the click.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <cstdint>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CBoutonRotatifDouble : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    CBoutonRotatifDouble(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tagExterieur,
                         int tagInterieur, int nbrFramesExterieur, int nbrFramesInterieur,
                         int hauteurFrameExterieur, int hauteurFrameInterieur,
                         VSTGUI::CBitmap* bitmapExterieur, VSTGUI::CBitmap* bitmapInterieur, int centreX,
                         int centreY, int rayonInterieur, int demiHauteurExterieur, int demiLargeurExterieur,
                         int valeurAuxiliaire, int inverse, const VSTGUI::CPoint& offset,
                         CInterfaceEffetVst* interface, VSTGUI::CViewContainer* conteneur, float facteurFin,
                         const VSTGUI::CRect& tailleFrame);
    CBoutonRotatifDouble(const CBoutonRotatifDouble&) = default;

    // 0: the ring under the knob, 1: over it, otherwise not drawn.
    void ForceDrawExtAfter(int ordre) { ordreExterieur = ordre; }
    void SetBackGround(VSTGUI::CBitmap* bitmap);
    static bool isRightOrShiftButton(const VSTGUI::CButtonState& etat);

    VSTGUI::CView* newCopy() const override { return new CBoutonRotatifDouble(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& ou, const VSTGUI::CMouseWheelAxis& axe, const float& distance,
                 const VSTGUI::CButtonState& boutons) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& evenement) override;
    bool hitTest(const VSTGUI::CPoint& ou, const VSTGUI::Event& evenement) override;
    // The element under the last pointer position seen, -1 outside both.
    int32_t getTag() const override;

    void MiseAJourComposant(int tag, float valeur) override;
    int GetIndexVST(int x, int y) override;

    float ValeurInterieure() const { return valeurInterieure; }
    float ValeurExterieure() const { return valeurExterieure; }
    int ValeurAuxiliaire() const { return valeurAuxiliaire; }

private:
    int Index(const VSTGUI::CPoint& ou) const;
    int Distance(const VSTGUI::CPoint& ou) const;
    float& ValeurActive() { return tagActif == tagInterieur ? valeurInterieure : valeurExterieure; }
    void FinGeste();

    float facteurFin;
    int modeDualKnob;
    int ordreExterieur = 0;
    int tagInterieur, tagExterieur;
    int nbrFramesExterieur, nbrFramesInterieur;
    int hauteurFrameExterieur, hauteurFrameInterieur;
    int hauteurFond = 0;
    int largeurExterieur, largeurInterieur;
    int largeurFond = 0;
    int origineX, origineY;
    int centreX, centreY;
    int rayonInterieur;
    int rayonExterieur;
    int valeurAuxiliaire; // kept with the widget, no behaviour
    int inverse;
    VSTGUI::CBitmap* bitmapExterieur;
    VSTGUI::CBitmap* bitmapFond = nullptr;
    VSTGUI::CBitmap* bitmapInterieur;
    float valeurInterieure, valeurExterieure;
    int defautRappele = 0;
    VSTGUI::CRect zoneExterieure, zoneInterieure;
    VSTGUI::CButtonState boutonsPresse;
    VSTGUI::CPoint origineGlisse;
    float courseGlisse = 0;
    float coefGlisse = 0;
    VSTGUI::CButtonState boutonsGlisse;
    int64_t deltaGlisse = 0;
    VSTGUI::CPoint dernierPoint;
    VSTGUI::CPoint pointSurvol;
    float valeurEntree = 0;
    float facteurFinAnneau = 1;
    float courseAnneau = 0;
    double dxPresse = 0, dyPresse = 0;
    int distancePresse = 0;
    float anglePresse = 0;
    int bouge = 0;
    int tagActif = 0;
    int presse = 0;
};
