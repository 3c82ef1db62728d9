// The gesture of the continuous controls (knob, text button): a drag of 200 px of dx - dy for the whole
// range (times the fine factor when fine: the right button, or Shift in shortcut scheme 0 and Command in
// the others), rebased when the buttons change so the value never jumps; the default shortcuts at the press
// (scheme 0: Command without the Control key recalls on a plain click and reports it, stores when fine,
// recall first; other schemes: exactly Shift+Command stores, exactly Option recalls unreported, store
// first) and at the release; the button state handed to the plug-in at each step; and the wheel step.
// Values stay in [0, 1] (NaN from the plug-in gives 0).
#pragma once

#include <cstdint>
#include <vstgui/lib/cbuttonstate.h>
#include <vstgui/lib/cpoint.h>

namespace VSTGUI
{
class CControl;
}
class CInterfaceEffetVst;

class CGesteContinu
{
public:
    // Each call acts on the control given, so a copied control copies its gesture as it stands.
    CGesteContinu(CInterfaceEffetVst* interface, float facteurFin);

    void Presse(VSTGUI::CControl& controle, const VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons);
    // inverse: moving up or right lowers the value.
    void Glisse(VSTGUI::CControl& controle, const VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons,
                bool inverse);
    // The release's default shortcuts (skipped when `raccourcis` is false), then the end of the gesture.
    void Relache(VSTGUI::CControl& controle, const VSTGUI::CButtonState& boutons, bool raccourcis);
    void Termine(VSTGUI::CControl& controle); // a cancel: the gesture ends as at a release, without shortcuts
    // One wheel axis: the step read from the plug-in, divided by the fine factor with the fine modifier.
    void Molette(VSTGUI::CControl& controle, float distance, const VSTGUI::CButtonState& boutons);
    bool Presse() const { return presse != 0; }
    // fine: the right button alone, or the scheme's fine modifier; plain click: the left button alone, not
    // fine (then kGauche, else 0).
    static void DecodeFin(const VSTGUI::CButtonState& boutons, int typeRaccourcis, int& fin, int& clicSimple);

private:
    float LongueurGlisse() const;
    static void Valeur(VSTGUI::CControl& controle, float v);

    CInterfaceEffetVst* interface;
    float facteurFin;
    int presse = 0;
    int typeRaccourcis = 0;
    int fin = 0;
    int clicSimple = 0;
    int modifDefaut = 0;
    VSTGUI::CPoint pointDepart;
    float longueurGlisse = 0;
    float valeurParPixel = 0;
    VSTGUI::CButtonState boutonsReference;
    float valeurDepart = 0;
    int64_t distanceGlisse = 0;
    VSTGUI::CPoint dernierPoint;
};
