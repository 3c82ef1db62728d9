// Mends, once for every widget, what VSTGUI's X11 back-end gets wrong: in motion events it reports the
// right button as the middle one and the middle one as the right one (presses and releases are right).
// Registered as a mouse observer of frames opened in an X11 window, it sees each motion event before any
// view does and exchanges the two buttons back.
#pragma once

#include <vstgui/lib/cframe.h>
#include <vstgui/lib/events.h>

class CCorrectionBoutonsX11 : public VSTGUI::IMouseObserver
{
public:
    void onMouseEntered(VSTGUI::CView*, VSTGUI::CFrame*) override {}
    void onMouseExited(VSTGUI::CView*, VSTGUI::CFrame*) override {}
    void onMouseEvent(VSTGUI::MouseEvent& evenement, VSTGUI::CFrame* frame) override;

    // The button state with the middle and right buttons exchanged.
    static VSTGUI::MouseEventButtonState EchangeMilieuDroite(const VSTGUI::MouseEventButtonState& etat);
};
