// The offscreen GUI harness of the tests, the benchmarks and the demo: VSTGUI without a display.
//
// Installe() puts a platform factory of our own in front of VSTGUI's Linux one (before the first
// CPlateformeGui::Acquiert): it forwards everything to the Linux factory (cairo bitmaps, pango fonts, PNG
// files) except frames opened on a CConfigHeadless, which get a windowless platform frame, and timers,
// which run on a virtual clock the tests advance (VSTGUI's Linux timers need the X11 run loop).
//
// The windowless frame records the rectangles invalidated, gives VSTGUI's generic text edit and, for
// menus, either the generic (drawn) menu or a scripted presenter that picks an entry at once. Helpers
// paint a frame into an offscreen bitmap, write it as PNG, read pixels, and send mouse, wheel and key
// events through the frame's event entry, as the platform would.
#pragma once

#include <string>
#include <vector>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/events.h>
#include <vstgui/lib/platform/iplatformframe.h>

namespace Harnais
{
void Installe();

// The virtual clock: nothing fires by itself; Avance runs every timer due up to now + ms, in order.
void Avance(uint64_t ms);
uint64_t Maintenant();
std::size_t NbrTimers();

struct CConfigHeadless : VSTGUI::IPlatformFrameConfig
{
};

// Opens the frame on a windowless platform frame and activates it (focus reaches text edits only then).
bool OuvreHeadless(VSTGUI::CFrame* frame);
// The rectangles invalidated since the last call, and the scripted menu pick (-1 cancels; kMenuDessine
// leaves menus to VSTGUI's generic drawn menu).
std::vector<VSTGUI::CRect> RectanglesInvalides(VSTGUI::CFrame* frame, bool vider = true);
constexpr int kMenuDessine = -2;
void ChoixMenu(VSTGUI::CFrame* frame, int entree);

VSTGUI::SharedPointer<VSTGUI::CBitmap> Dessine(VSTGUI::CFrame* frame);
bool EcritPng(VSTGUI::CBitmap* bitmap, const std::string& chemin);
VSTGUI::CColor Pixel(VSTGUI::CBitmap* bitmap, int x, int y);

void Presse(VSTGUI::CFrame* frame, VSTGUI::CPoint point,
            VSTGUI::MouseButton bouton = VSTGUI::MouseButton::Left, VSTGUI::Modifiers modifs = {});
void Deplace(VSTGUI::CFrame* frame, VSTGUI::CPoint point,
             VSTGUI::MouseButton bouton = VSTGUI::MouseButton::Left, VSTGUI::Modifiers modifs = {});
void Relache(VSTGUI::CFrame* frame, VSTGUI::CPoint point,
             VSTGUI::MouseButton bouton = VSTGUI::MouseButton::Left, VSTGUI::Modifiers modifs = {});
// A press at `de`, `pas` moves in a straight line to `a`, and the release there.
void Glisse(VSTGUI::CFrame* frame, VSTGUI::CPoint de, VSTGUI::CPoint a, int pas = 10);
bool Molette(VSTGUI::CFrame* frame, VSTGUI::CPoint point, double deltaY);
bool Touche(VSTGUI::CFrame* frame, VSTGUI::VirtualKey touche, char32_t caractere = 0,
            VSTGUI::Modifiers modifs = {});
} // namespace Harnais
