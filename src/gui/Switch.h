// The two-state switch on a filmstrip of n frames. With two frames each press toggles between the bin
// centres 0.25 and 0.75 and reports it (any button; only the left one opens an edit gesture, so a right
// press is not taken further); a left press with exactly Command then sets the default 0 and reports it.
// With more frames it shows frame 1 while held and goes to the opposite end state at release. It shows up
// to four looks chosen by the plug-in, can swap to its look-1 bitmap while hovered, and keeps
// CVerticalSwitch's arrow keys. Values from the plug-in are held to the bin centres (NaN: the lowest).
// A cancelled press closes its gesture as a release would.
#pragma once

#include "gui/SwitchCopiable.h"
#include "gui/WidgetVst.h"

#include <cstdint>

class CInterfaceEffetVst;

class CSwitch : public CWidgetVst<CSwitchCopiable>
{
public:
    CSwitch(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag, int nbrFrames,
            int hauteurFrame, int ordreInverse, VSTGUI::CBitmap* bitmap0, VSTGUI::CBitmap* bitmap1,
            VSTGUI::CBitmap* bitmap2, VSTGUI::CBitmap* bitmap3, const VSTGUI::CPoint& offset,
            CInterfaceEffetVst* interface, VSTGUI::CViewContainer* conteneur,
            const VSTGUI::CRect& tailleFrame, int survol);
    CSwitch(const CSwitch&) = default;

    VSTGUI::CView* newCopy() const override { return new CSwitch(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& ou,
                                             const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    void setBackground(VSTGUI::CBitmap* fond) override { CView::setBackground(fond); }
    void setTransparency(bool) override {}

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;

private:
    int Frames() const;
    void Relache();

    static constexpr int kLooks = 4;
    int64_t ordreInverse;
    VSTGUI::CBitmap* bitmaps[kLooks];
    int survol;
    VSTGUI::CRect rectangleDessin;
    float centreHaut = 0, centreBas = 0;
    float valeurPresse = 0;
};
