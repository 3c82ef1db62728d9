// The indicator lamp on a vertical filmstrip of n frames. By default it asks the plug-in for the lamp's
// state at every draw (getEtatLed of its tag), so the plug-in lights it without a parameter; in parameter
// mode it shows the value the registry pushes. Either value is held to the bin centres [0.5/n, 1 - 0.5/n]
// (NaN: the lowest) and shows frame trunc(v n), (n - 1) - frame in inverse order. A left press sets its
// parameter to 0 through the proxy (to clear a held lamp); nothing is ever reported to the listener, and
// it takes no other button, no drag, no wheel and no keys. It never becomes transparent.
#pragma once

#include "gui/WidgetVst.h"

#include <cstdint>
#include <vstgui/lib/controls/cswitch.h>

class CInterfaceEffetVst;

class CLed : public CWidgetVst<VSTGUI::CVerticalSwitch>
{
public:
    CLed(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag, int nbrFrames,
         int hauteurFrame, int inverse, VSTGUI::CBitmap* fond, VSTGUI::CBitmap* bitmap1,
         const VSTGUI::CPoint& offset, CInterfaceEffetVst* interface, VSTGUI::CViewContainer* conteneur);
    // Built through the main constructor: 4.14's CSwitchBase copy invalidates the half-made copy.
    CLed(const CLed& autre);

    // 0: parameter mode (the pushed value); otherwise the lamp state is read at each draw.
    void setLedParametre(int mode) { modeEtatLed = mode; }
    void SetBitmap2(VSTGUI::CBitmap* bitmap) { bitmaps[2] = bitmap; }

    VSTGUI::CView* newCopy() const override { return new CLed(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override
    {
        return VSTGUI::kMouseEventNotHandled;
    }
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override
    {
        return VSTGUI::kMouseEventNotHandled;
    }
    VSTGUI::CMouseEventResult onMouseCancel() override { return VSTGUI::kMouseEventNotHandled; }
    void onKeyboardEvent(VSTGUI::KeyboardEvent&) override {}
    void setTransparency(bool) override {}

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;

private:
    int Frames() const;

    static constexpr int kLooks = 3;
    VSTGUI::CRect rectangleDessin;
    int64_t inverse;
    int modeEtatLed = 1;
    VSTGUI::CBitmap* bitmaps[kLooks];
};
