// What every widget needs between VSTGUI 4.14's events and the button-state and key-code calls the widgets
// are written against:
// - the button state as the plug-in reads it: VSTGUI never sets the Control-key bit (128) on this platform,
//   so Ctrl+Alt stands for Command+Control key (32 + 128, Alt dropped), the MIDI-learn chord; on the wheel
//   Super is the Control key;
// - one wheel call per axis that moved, and one key call with a VstKeyCode, the event consumed only when
//   the widget says so;
// - CControl's own "Ctrl+click sets the default" turned off, so that each widget's recall runs;
// - values from outside made safe before they reach a control: NaN gives the lowest, infinities clamp.
#pragma once

#include "modules/Numerique.h"

#include <vstgui/lib/cbuttonstate.h>
#include <vstgui/lib/controls/ccontrol.h>
#include <vstgui/lib/events.h>

namespace EvenementsWidget
{
// The bits the widgets test.
inline constexpr int kGauche = VSTGUI::kLButton;
inline constexpr int kMilieu = VSTGUI::kMButton;
inline constexpr int kDroite = VSTGUI::kRButton;
inline constexpr int kMaj = VSTGUI::kShift;
inline constexpr int kCommande = VSTGUI::kControl;
inline constexpr int kOpt = VSTGUI::kAlt;
inline constexpr int kToucheControl = VSTGUI::kApple;
inline constexpr int kModificateurs = kMaj | kCommande | kOpt | kToucheControl;
inline constexpr int kBoutons =
    VSTGUI::kLButton | VSTGUI::kMButton | VSTGUI::kRButton | VSTGUI::kButton4 | VSTGUI::kButton5;

inline VSTGUI::CButtonState Boutons(const VSTGUI::CButtonState& etat)
{
    int bits = etat();
    if ((bits & kCommande) && (bits & kOpt)) bits = (bits & ~kOpt) | kToucheControl;
    return VSTGUI::CButtonState(bits);
}

inline VSTGUI::CButtonState BoutonsMolette(const VSTGUI::MouseWheelEvent& e)
{
    int bits = VSTGUI::buttonStateFromEventModifiers(e.modifiers)();
    if (e.modifiers.has(VSTGUI::ModifierKey::Super)) bits |= kToucheControl;
    return Boutons(VSTGUI::CButtonState(bits));
}

// Calls appel(where, axis, distance, buttons) once for each axis that moved; the event is consumed when
// one call says it handled it.
template <typename Appel> void Molette(VSTGUI::MouseWheelEvent& e, Appel&& appel)
{
    const VSTGUI::CButtonState boutons = BoutonsMolette(e);
    bool traite = false;
    if (e.deltaX != 0)
        traite |= appel(e.mousePosition, VSTGUI::kMouseWheelAxisX, static_cast<float>(e.deltaX), boutons);
    if (e.deltaY != 0)
        traite |= appel(e.mousePosition, VSTGUI::kMouseWheelAxisY, static_cast<float>(e.deltaY), boutons);
    if (traite) e.consumed = true;
}

// Key-down events go to appel(VstKeyCode&) (1: handled, -1: declined); key-up events are declined.
template <typename Appel> void Touche(VSTGUI::KeyboardEvent& e, Appel&& appel)
{
    if (e.type != VSTGUI::EventType::KeyDown) return;
    VstKeyCode code = VSTGUI::toVstKeyCode(e);
    if (appel(code) == 1) e.consumed = true;
}

inline void CoupeDefautVstgui()
{
    VSTGUI::CControl::CheckDefaultValueEventFunc = [](VSTGUI::CControl*, VSTGUI::MouseDownEvent&)
    { return false; };
}

// A count or factor that divides: below 1 (or NaN) it counts as 1.
inline int AuMoinsUn(int n)
{
    return n < 1 ? 1 : n;
}
inline float FacteurFin(float f)
{
    return f > 0.0f && f <= FLT_MAX ? f : 1.0f;
}
} // namespace EvenementsWidget
