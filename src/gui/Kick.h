// The momentary push button: a press with the left or right button reports 0.75 once and a release
// 0.25, whatever the drag between; the filmstrip shows frame trunc(v n) (0.25: released, 0.75: pressed;
// two frames swap in inverse order). It hands the plug-in the button state, shows up to four looks, can
// swap to look 1 while hovered, and reports its tag to the editor's hit test only when asked to. It takes
// no keys (Return would send 1 and 0). A press with neither button changes nothing; a cancelled press
// ends as a release (0.25, reported); the frame drawn stays within the strip.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <cstdint>
#include <vstgui/lib/controls/cbuttons.h>

class CInterfaceEffetVst;

class CKick : public CWidgetVst<CCopieDetachee<VSTGUI::CKickButton>>
{
public:
    CKick(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag, int nbrFrames,
          int hauteurFrame, int ordreInverse, VSTGUI::CBitmap* bitmap0, VSTGUI::CBitmap* bitmap1,
          VSTGUI::CBitmap* bitmap2, VSTGUI::CBitmap* bitmap3, const VSTGUI::CPoint& offset, int rapporteIndex,
          CInterfaceEffetVst* interface, VSTGUI::CViewContainer* conteneur, const VSTGUI::CRect& tailleFrame,
          int survol);
    CKick(const CKick&) = default;

    static constexpr float kPresse = 0.75f;
    static constexpr float kRelache = 0.25f;

    VSTGUI::CView* newCopy() const override { return new CKick(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& ou,
                                             const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    int32_t onKeyDown(VstKeyCode&) override { return -1; }
    int32_t onKeyUp(VstKeyCode&) override { return -1; }
    void onKeyboardEvent(VSTGUI::KeyboardEvent&) override {}
    void setTransparency(bool) override {}

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;
    int GetIndexVST(int x, int y) override;

private:
    static constexpr int kLooks = 4;
    void Relache();

    int64_t ordreInverse;
    int rapporteIndex;
    int survol;
    VSTGUI::CBitmap* bitmaps[kLooks];
    int nbrFrames;
    VSTGUI::CRect rectangleDessin;
    int rapporte = 0;
};
