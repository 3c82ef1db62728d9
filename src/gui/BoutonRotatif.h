// The rotary knob: a filmstrip (frame floor(v (n - 1)), or floor((1 - v) (n - 1)) inverted) turned by a
// diagonal drag (200 px of dx - dy for the full range, times the fine factor with the right button or
// Shift) or by the wheel (+- the plug-in's wheel step, divided by the fine factor with Shift). Command+click
// recalls the parameter's default and reports it; Command with fine stores the value as default at the
// press and at the release; Command with the Control key does neither (the plug-in starts MIDI learn from
// the button state it is handed at each press and drag step). Its sensitive area is a circle of the
// smaller half extent around the zone centre or, in wheel mode, the zone rectangle; a press outside falls
// through to the views behind. Keys are declined. Grey mode swallows the mouse and covers the zone.
//
// Values from the plug-in are held to [0, 1] (NaN gives 0). A frame count below 1 and a fine factor not
// above 0 count as 1. A cancelled drag closes its gesture as a release would.
#pragma once

#include "gui/GesteContinu.h"
#include "gui/KnobCopiable.h"
#include "gui/WidgetVst.h"

#include <cstdint>
#include <vstgui/lib/ccolor.h>

class CInterfaceEffetVst;

class CBoutonRotatif : public CWidgetVst<CKnobCopiable>
{
public:
    CBoutonRotatif(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag, int nbrFrames,
                   int hauteurFrame, VSTGUI::CBitmap* bitmap0, VSTGUI::CBitmap* bitmap1,
                   const VSTGUI::CPoint& offset, CInterfaceEffetVst* interface,
                   VSTGUI::CViewContainer* conteneur, int demiHauteur, int demiLargeur, int centreX,
                   int centreY, float facteurFin, const VSTGUI::CRect& tailleFrame, int inverseBitmap);
    CBoutonRotatif(const CBoutonRotatif&) = default;

    VSTGUI::CView* newCopy() const override { return new CBoutonRotatif(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& ou, const VSTGUI::CMouseWheelAxis& axe, const float& distance,
                 const VSTGUI::CButtonState& boutons) override;
    int32_t onKeyDown(VstKeyCode&) override { return -1; }
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& evenement) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& evenement) override;
    bool hitTest(const VSTGUI::CPoint& ou, const VSTGUI::Event& evenement) override;

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;
    virtual void setImageSeparee(int, VSTGUI::CBitmap*) {}

    void setModeRoue(int mode) { modeRoue = mode; }
    void setModeGris(int mode) { modeGris = mode; }
    void setInversion(int inverseBitmap, int inverse);
    void setNewPosition(int x, int y);

private:
    bool DansZone(const VSTGUI::CPoint& ou) const;

    VSTGUI::CBitmap* bitmap0;
    VSTGUI::CBitmap* bitmap1;
    int centreX = 0, centreY = 0;
    int positionX, positionY;
    VSTGUI::CColor couleurGris;
    int modeGris = 0;
    int modeRoue = 0;
    VSTGUI::CRect zone;
    int rayon;
    int inversion = 0;
    CGesteContinu geste;
};
