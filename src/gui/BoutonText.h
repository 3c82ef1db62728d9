// The text button: a continuous control drawn as its value in percent with one decimal ("100" at full
// scale, otherwise trunc(1000 v) / 10 printed "%.1f", so 0.99999 reads "99.9"), centred in the context's
// font colour. It is changed like the knob (CGesteContinu: the drag, fine mode, the default shortcuts,
// the wheel). Blank-at-zero shows a faint white box for exactly 0; grey mode veils it and swallows the
// mouse, the wheel still acts. It draws no bitmap; its looks only pick the view's background. Values from
// the plug-in are held to [0, 1] (NaN gives 0). It takes no keys.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/GesteContinu.h"
#include "gui/WidgetVst.h"

#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CBoutonText : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kTailleTexte = 16;

    CBoutonText(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                VSTGUI::CBitmap* bitmap0, VSTGUI::CBitmap* bitmap1, CInterfaceEffetVst* interface,
                VSTGUI::CViewContainer* conteneur, int libre1, int libre2, float facteurFin,
                const VSTGUI::CRect& tailleFrame, int blancAZero);
    CBoutonText(const CBoutonText&) = default;

    // The text shown for `valeur`.
    static void Texte(float valeur, char (&texte)[kTailleTexte]);

    void setModeGris(int mode) { modeGris = mode; }
    void setFont(VSTGUI::CFontDesc* police) { this->police = police; }
    void DrawStringCross(VSTGUI::CDrawContext* contexte, const char* texte, const VSTGUI::CRect& rectangle);
    void setNewPosition(int x, int y);
    int Libre1() const { return libre1; }
    int Libre2() const { return libre2; }

    VSTGUI::CView* newCopy() const override { return new CBoutonText(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& ou, const VSTGUI::CMouseWheelAxis& axe, const float& distance,
                 const VSTGUI::CButtonState& boutons) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& evenement) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent&) override {}

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;

private:
    VSTGUI::CBitmap* bitmap0;
    VSTGUI::CBitmap* bitmap1;
    VSTGUI::CFontDesc* police = nullptr;
    VSTGUI::CColor couleurGris;
    int positionX, positionY;
    int blancAZero;
    int modeGris = 0;
    VSTGUI::CRect rectangleTaille;
    int libre1, libre2; // kept with the widget, no behaviour
    CGesteContinu geste;
};
