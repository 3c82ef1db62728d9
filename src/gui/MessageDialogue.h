// A one-line message laid over the whole editor, centred; a click anywhere closes it. Used where the
// editor has no dialog of its own to say what went wrong.
#pragma once

#include <string>
#include <vstgui/lib/cviewcontainer.h>

class CMessageDialogue : public VSTGUI::CViewContainer
{
public:
    // Adds the message to `frame` (nothing without one); the frame owns it.
    static void Affiche(VSTGUI::CFrame* frame, const char* texte);
    // The message on `frame`, null when none is shown.
    static CMessageDialogue* Courant(VSTGUI::CFrame* frame);
    const char* Texte() const { return texte.c_str(); }

    void onMouseDownEvent(VSTGUI::MouseDownEvent& evenement) override;

private:
    CMessageDialogue(const VSTGUI::CRect& taille, const VSTGUI::CRect& boite, const char* texte);
    std::string texte;
};
