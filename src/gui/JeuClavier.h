// The mouse gesture of the on-screen keyboards: a press or a glide onto a key sends NoteOnOff(note, 60)
// after the note-off of the key it leaves; a glide into a gap or off the keyboard keeps the note; the
// release sends the note-off. Each move tests the point of the event before it, so a glide reaches a new
// key one event late. Every move with a button down reports the button state with IndiqueBoutons (Ctrl+Alt
// standing for the learn chord). The press opens the control's edit bracket and the release closes it;
// a cancel, or a second press before the release, ends the note as a release would.
//
// Two rules differ between the keyboards: whether the notes carry the whole button state or the mouse
// buttons only, and whether the release reports the buttons as none. The keyboard answers ToucheA(local
// point) and NoteAfficheToNoteMidi(key); points are taken relative to the widget's origin.
#pragma once

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"

#include <vstgui/lib/controls/ccontrol.h>

class CJeuClavier
{
public:
    static constexpr int kVelociteAppui = 60;

    struct Regles
    {
        bool notesAvecModificateurs;
        bool relacheIndiqueBoutons;
    };

    CJeuClavier(CInterfaceEffetVst* interface, const VSTGUI::CPoint& origine, Regles regles)
        : interface(interface), origine(origine), regles(regles), pointPrecedent(-1, -1)
    {
    }

    template <typename Clavier>
    VSTGUI::CMouseEventResult Presse(Clavier& clavier, const VSTGUI::CPoint& ou,
                                     const VSTGUI::CButtonState& b)
    {
        // a press while a note still sounds (a direct call: the frame cancels an unfinished press first):
        // the note ends, and the bracket stays the one already open
        RelacheNote(clavier, BoutonsNote(b));
        pointPrecedent = VSTGUI::CPoint(-1, -1);
        pointCourant = ou - origine;
        etatBoutons = b;
        if (!clavier.isEditing()) clavier.beginEdit();
        clavier.invalid();
        return Glisse(clavier, ou, b);
    }

    template <typename Clavier>
    VSTGUI::CMouseEventResult Glisse(Clavier& clavier, const VSTGUI::CPoint& ou,
                                     const VSTGUI::CButtonState& b)
    {
        if (b.getButtonState() == 0) return VSTGUI::kMouseEventHandled;
        interface->IndiqueBoutons(EvenementsWidget::Boutons(b)(), clavier.getTag());
        if (pointCourant != pointPrecedent)
        {
            const int k = clavier.ToucheA(pointCourant);
            if (k != kSansTouche && k != toucheCourante)
            {
                RelacheNote(clavier, BoutonsNote(b));
                toucheCourante = k;
                interface->NoteOnOff(clavier.NoteAfficheToNoteMidi(k), kVelociteAppui, kCanal,
                                     BoutonsNote(b));
            }
            pointPrecedent = pointCourant;
        }
        pointCourant = ou - origine;
        etatBoutons = b;
        if (clavier.isDirty()) clavier.invalid();
        return VSTGUI::kMouseEventHandled;
    }

    template <typename Clavier>
    VSTGUI::CMouseEventResult Relache(Clavier& clavier, const VSTGUI::CButtonState& b)
    {
        if (regles.relacheIndiqueBoutons) interface->IndiqueBoutons(0, clavier.getTag());
        RelacheNote(clavier, BoutonsNote(b));
        if (clavier.isDirty()) clavier.invalid();
        clavier.endEdit();
        return VSTGUI::kMouseEventHandled;
    }

    template <typename Clavier> VSTGUI::CMouseEventResult Annule(Clavier& clavier)
    {
        if (clavier.isEditing()) Relache(clavier, etatBoutons);
        return VSTGUI::kMouseEventHandled;
    }

private:
    static constexpr int kSansTouche = -1;
    static constexpr int kCanal = -1;

    int BoutonsNote(const VSTGUI::CButtonState& b) const
    {
        return regles.notesAvecModificateurs ? EvenementsWidget::Boutons(b)() : b.getButtonState();
    }
    // The note-off of the key the mouse holds, if any.
    template <typename Clavier> void RelacheNote(Clavier& clavier, int boutons)
    {
        if (toucheCourante == kSansTouche) return;
        interface->NoteOnOff(clavier.NoteAfficheToNoteMidi(toucheCourante), 0, kCanal, boutons);
        toucheCourante = kSansTouche;
    }

    CInterfaceEffetVst* interface;
    VSTGUI::CPoint origine;
    Regles regles;
    int toucheCourante = kSansTouche;
    VSTGUI::CButtonState etatBoutons;
    VSTGUI::CPoint pointPrecedent;
    VSTGUI::CPoint pointCourant;
};
