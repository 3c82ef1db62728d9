// The older on-screen keyboard: a whole keyboard picture as background, an overlay picture on each lit key
// only, and red lines marking the keys outside a playable range. Keys run from (first octave, first note)
// to (last octave, last note), MIDI note of key k = first octave x 12 + first note + k.
//
// - Geometry, once at construction, from nine key kinds (black, D, G, A, C, F, E, B, and the closing C's
//   picture alone): a running x from 0 advanced by each white key's fractional width; a white key's zone
//   at ((int)x + start x, start y), as wide as its width rounded, its picture at (origin + x + start x -
//   image x offset, origin y + start y - image y offset), C's without offsets; a black key does not move
//   x, its zone and picture shifted left by the black zone x offset. The closing C (a last key on C) takes
//   C's geometry and the ninth picture. A point hits the first black key whose zone holds it, else the
//   first key (left <= x < right, top < y < bottom).
// - Drawing: the background, a red line at the bottom - 2 from the first key's picture to the low limit's,
//   two at the bottom - 3 and - 4 from the high limit's picture to the last key's (both of no length at
//   the full range), then each lit key's picture.
// - Mouse: a press or a glide onto a key sends NoteOnOff(note, 60) after the note-off of the key it
//   leaves, one event late as on the player's keyboard; a glide into a gap keeps the note; the release
//   sends the note-off. Every move with a button down reports the button state with IndiqueBoutons; the
//   notes carry the whole button state, modifiers included; the release reports nothing. The press opens
//   the control's edit bracket and the release closes it.
// - Keys light only when the plug-in says so (MiseAJourClavier; a note below 0 first darkens them all; a
//   note above the last octave lights the last key); the update marks the widget dirty without
//   invalidating it. MiseAJourLimiteClavier sets the playable range from two MIDI notes, held to the keys.
//
// Editor thread only. Reads the descriptor at construction only; owns its key arrays, not the proxy or
// the bitmaps.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/JeuClavier.h"
#include "gui/TypeClavier.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/controls/ccontrol.h>

class CElementClavier : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    // The click zone of one key, in widget pixels.
    struct ZoneClic
    {
        VSTGUI::CRect zone;
    };

    static constexpr int kNbrImages = CTypeClavier::kNbrGroupes + 1;

    CElementClavier(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                    CInterfaceEffetVst* interface, int premiereOctave, int derniereOctave, int premiereNote,
                    int derniereNote, CTypeClavier* descripteur, VSTGUI::CBitmap* fond);
    CElementClavier(const CElementClavier&) = default;

    VSTGUI::CView* newCopy() const override { return new CElementClavier(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    // Ends a press as a release would, so no note stays on.
    VSTGUI::CMouseEventResult onMouseCancel() override;

    void MiseAJourComposant(int tag, float valeur) override;
    void MiseAJourClavier(int tag, int note, int etat) override;
    void MiseAJourLimiteClavier(int tag, int noteBasse, int noteHaute) override;

    int NbrTouches() const { return nbrTouches; }
    int NoteAfficheToNoteMidi(int touche) const;
    // -1 below 0 or below the first octave, the last key above the last octave; may lie outside the keys
    // at the ends of the range.
    int NoteMidiToNoteAffiche(int note) const;
    // The key under a widget-local point, -1 for none.
    int ToucheA(const VSTGUI::CPoint& local) const;
    bool Noire(int touche) const { return noires[static_cast<std::size_t>(touche)] != 0; }
    bool Allumee(int touche) const;
    int LimiteBasse() const { return limiteBasse; }
    int LimiteHaute() const { return limiteHaute; }
    const ZoneClic& Zone(int touche) const { return zones[static_cast<std::size_t>(touche)]; }
    const VSTGUI::CRect& RectangleImage(int touche) const { return images[static_cast<std::size_t>(touche)]; }
    // The picture a key shows when lit: its kind's group, the ninth for the closing C.
    int Image(int touche) const { return groupesImage[static_cast<std::size_t>(touche)]; }

private:
    long long PremiereTouche(long long octave) const;
    // Calls action(key, note) for the octave's keys of the range, by note.
    template <typename Action> void ParcourtOctave(long long octave, Action&& action) const;
    int BorneTouche(int touche) const;

    std::vector<int> etats;
    std::vector<int> noires;
    std::vector<int> groupesImage;
    int limiteBasse = 0;
    int limiteHaute = 0;
    std::vector<VSTGUI::CRect> images;
    std::vector<ZoneClic> zones;
    VSTGUI::CRect taille;
    int origineX;
    int origineY;
    VSTGUI::CBitmap* bitmaps[kNbrImages] = {};
    int premiereOctave;
    int derniereOctave;
    int premiereNote;
    int derniereNote;
    int nbrTouches = 0;
    CJeuClavier jeu; // the notes carry the modifiers too; the release reports nothing
};
