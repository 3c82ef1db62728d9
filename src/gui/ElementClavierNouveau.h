// The playable on-screen keyboard: a range of keys from (first octave, first note) to (last octave, last
// note), MIDI note of key k = first octave x 12 + first note + k (octaves 3 to 8, notes 0 and 0: 61 keys,
// 36 to 96).
//
// - Geometry, once at construction, from the descriptor's thirteen shapes (the twelve notes from C, then
//   the closing C, whose picture alone replaces C's for a last key on C): a running x from 0, each key's
//   click zone at (x + start x - zone x offset, start y) with its two upper notches cut out (left and
//   right), its picture at (origin + x + start x - image x offset, origin y + start y - image y offset);
//   x moves on by the shape's advance. A point hits the first key, in ascending order, whose zone holds
//   it (left <= x < right, top < y < bottom) outside both notches: a white key's notch lets the black key
//   after it win.
// - Pictures: each octave's black keys, then its white keys; a 2-frame strip shows the key's own state, a
//   3-frame strip 0 dark, 1 lit, 2 lit after a lit left neighbour, an 8-frame strip 4 own + 2 second left
//   + 1 first left neighbour (always within the strip). The background is not drawn here.
// - Mouse: a press or a glide onto a key sends NoteOnOff(note, 60) after the note-off of the key it
//   leaves; a glide into a gap or off the keyboard keeps the note; the release sends the note-off. Each
//   move tests the point of the event before it, so a glide reaches a new key one event late. Every move
//   with a button down reports the button state (Ctrl+Alt standing for the learn chord) with
//   IndiqueBoutons, the release reports 0; the notes carry the mouse buttons only. The press opens the
//   control's edit bracket and the release closes it; the value never changes.
// - Keys light only when the plug-in says so (MiseAJourClavier; a note below 0 first darkens them all).
//
// Editor thread only. Reads the descriptor at construction only; owns its key arrays, not the proxy or
// the bitmaps.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/JeuClavier.h"
#include "gui/TypeClavierNouveau.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CElementClavierNouveau : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    // The click zone of one key, in widget pixels, and the two rectangles cut out of it.
    struct ZoneClicNouveau
    {
        static constexpr int kNbrEncoches = 2;
        VSTGUI::CRect zone;
        int nbrEncoches = kNbrEncoches;
        VSTGUI::CRect encoches[kNbrEncoches]; // upper left, upper right
    };

    static constexpr int kVelociteAppui = CJeuClavier::kVelociteAppui;

    CElementClavierNouveau(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                           CInterfaceEffetVst* interface, int premiereOctave, int derniereOctave,
                           int premiereNote, int derniereNote, CTypeClavierNouveau* descripteur,
                           VSTGUI::CBitmap* fond);
    CElementClavierNouveau(const CElementClavierNouveau&) = default;

    VSTGUI::CView* newCopy() const override { return new CElementClavierNouveau(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    // Ends a press as a release would, so no note stays on.
    VSTGUI::CMouseEventResult onMouseCancel() override;

    void MiseAJourComposant(int tag, float valeur) override;
    void MiseAJourClavier(int tag, int note, int etat) override;

    int NbrTouches() const { return nbrTouches; }
    int NoteAfficheToNoteMidi(int touche) const;
    // -1 below 0 or outside the octaves; may lie outside the keys at the ends of the range.
    int NoteMidiToNoteAffiche(int note) const;
    // The key under a widget-local point, -1 for none.
    int ToucheA(const VSTGUI::CPoint& local) const;
    // The frame key k shows now (its picture's shape and the lit states of it and its left neighbours).
    int FrameTouche(int touche) const;
    const ZoneClicNouveau& Zone(int touche) const { return zones[static_cast<std::size_t>(touche)]; }
    const VSTGUI::CRect& RectangleImage(int touche) const { return images[static_cast<std::size_t>(touche)]; }

    // A bitmap into a rectangle from a source offset, opaque.
    static void DessinImage(VSTGUI::CDrawContext* contexte, VSTGUI::CBitmap* bitmap, const VSTGUI::CRect& r,
                            const VSTGUI::CPoint& offset);

private:
    static constexpr int kNbrFormes = CTypeClavierNouveau::kNbrFormes;
    static constexpr int kFormeDoFinal = kNbrFormes - 1;

    bool Allumee(int touche) const;
    int Forme(int touche, int note) const;
    void RechercheImageTouche(VSTGUI::CDrawContext* contexte, int touche, int note);
    // The display index of an octave's C (negative or past the keys at the ends of the range).
    long long PremiereTouche(long long octave) const;
    // Calls action(key, note) for the octave's keys of the range, by note; only its black (1) or white
    // (0) keys, or all (-1).
    template <typename Action> void ParcourtOctave(long long octave, int noires, Action&& action) const;

    std::vector<int> etats;
    std::vector<VSTGUI::CRect> images;
    std::vector<ZoneClicNouveau> zones;
    int origineX;
    int origineY;
    int nbrFrames[kNbrFormes] = {};
    VSTGUI::CBitmap* bitmaps[kNbrFormes] = {};
    int hauteursFrame[kNbrFormes] = {};
    int premiereOctave;
    int derniereOctave;
    int premiereNote;
    int derniereNote;
    int nbrTouches = 0;
    CJeuClavier jeu; // the notes carry the mouse buttons only; the release reports no buttons
};
