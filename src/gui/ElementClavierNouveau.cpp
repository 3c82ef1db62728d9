#include "gui/ElementClavierNouveau.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "modules/Numerique.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr int kNotesOctave = 12;
// The black keys of the octave from C: the five sharps.
constexpr int sTableNoire[kNotesOctave] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
// More keys than MIDI has notes would name notes no one plays.
constexpr int kMaxTouches = 128;
constexpr int kToutes = -1;
constexpr int kSansNote = -1;
constexpr float kOpaque = 1.0f;

bool Contient(const CRect& r, const CPoint& p)
{
    return r.left <= p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
} // namespace

CElementClavierNouveau::CElementClavierNouveau(const CRect& taille, IControlListener* ecouteur, int tag,
                                               CInterfaceEffetVst* interface, int premiereOctave,
                                               int derniereOctave, int premiereNote, int derniereNote,
                                               CTypeClavierNouveau* descripteur, CBitmap* fond)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), origineX(static_cast<int>(taille.left)),
      origineY(static_cast<int>(taille.top)), premiereOctave(premiereOctave), derniereOctave(derniereOctave),
      premiereNote(premiereNote), derniereNote(derniereNote),
      jeu(interface, CPoint(origineX, origineY), {false, true})
{
    for (int s = 0; s < kNbrFormes; ++s)
    {
        nbrFrames[s] = AuMoinsUn(descripteur->nbrFrames[s]);
        bitmaps[s] = descripteur->bitmaps[s];
        hauteursFrame[s] = bitmaps[s] ? static_cast<int>(bitmaps[s]->getHeight() / nbrFrames[s]) : 0;
    }
    const long long nombre = (static_cast<long long>(derniereOctave) - premiereOctave) * kNotesOctave -
                             premiereNote + derniereNote + 1;
    nbrTouches = static_cast<int>(Borne<long long>(nombre, 0, kMaxTouches));
    etats.assign(static_cast<std::size_t>(nbrTouches), 0);
    images.resize(static_cast<std::size_t>(nbrTouches));
    zones.resize(static_cast<std::size_t>(nbrTouches));

    const int xDepart = descripteur->xOrigine;
    const int yDepart = descripteur->yOrigine;
    int x = 0;
    for (long long o = premiereOctave; o <= derniereOctave && PremiereTouche(o) < nbrTouches; ++o)
        ParcourtOctave(
            o, kToutes,
            [&](int k, int s)
            {
                const CTypeClavierNouveau& d = *descripteur;
                ZoneClicNouveau& z = zones[static_cast<std::size_t>(k)];
                const int gauche = x + xDepart - d.decalagesZoneX[s];
                z.zone = CRect(gauche, yDepart, gauche + d.largeursZone[s], yDepart + d.hauteursZone[s]);
                z.encoches[0] = CRect(z.zone.left, z.zone.top, z.zone.left + d.largeursEncocheGauche[s],
                                      z.zone.top + d.hauteursEncocheGauche[s]);
                z.encoches[1] = CRect(z.zone.right - d.largeursEncocheDroite[s], z.zone.top, z.zone.right,
                                      z.zone.top + d.hauteursEncocheDroite[s]);
                const int gaucheImage = origineX + x + xDepart - d.decalagesImageX[s];
                const int hautImage = origineY + yDepart - d.decalagesImageY[s];
                const int largeurImage = bitmaps[s] ? static_cast<int>(bitmaps[s]->getWidth()) : 0;
                images[static_cast<std::size_t>(k)] =
                    CRect(gaucheImage, hautImage, gaucheImage + largeurImage, hautImage + hauteursFrame[s]);
                x += d.avances[s];
            });
    setDirty(false);
}

long long CElementClavierNouveau::PremiereTouche(long long octave) const
{
    return (octave - premiereOctave) * kNotesOctave - premiereNote;
}

template <typename Action>
void CElementClavierNouveau::ParcourtOctave(long long octave, int noires, Action&& action) const
{
    for (int n = 0; n < kNotesOctave; ++n)
    {
        if (octave == premiereOctave && n < premiereNote) continue;
        if (octave == derniereOctave && n > derniereNote) continue;
        if (noires != kToutes && sTableNoire[n] != noires) continue;
        const long long k = PremiereTouche(octave) + n;
        if (k >= 0 && k < nbrTouches) action(static_cast<int>(k), n);
    }
}

int CElementClavierNouveau::NoteAfficheToNoteMidi(int touche) const
{
    return premiereOctave * kNotesOctave + premiereNote + touche;
}

int CElementClavierNouveau::NoteMidiToNoteAffiche(int note) const
{
    if (note < 0) return kSansNote;
    const int o = note / kNotesOctave;
    if (o < premiereOctave || o > derniereOctave) return kSansNote;
    return (o - premiereOctave) * kNotesOctave + (note - kNotesOctave * o) - premiereNote;
}

int CElementClavierNouveau::ToucheA(const CPoint& local) const
{
    for (int k = 0; k < nbrTouches; ++k)
    {
        const ZoneClicNouveau& z = zones[static_cast<std::size_t>(k)];
        if (Contient(z.zone, local) && !Contient(z.encoches[0], local) && !Contient(z.encoches[1], local))
            return k;
    }
    return kSansNote;
}

bool CElementClavierNouveau::Allumee(int touche) const
{
    return touche >= 0 && touche < nbrTouches && etats[static_cast<std::size_t>(touche)] != 0;
}

int CElementClavierNouveau::Forme(int touche, int note) const
{
    return touche == nbrTouches - 1 && note == 0 ? kFormeDoFinal : note;
}

int CElementClavierNouveau::FrameTouche(int touche) const
{
    const int note = ((NoteAfficheToNoteMidi(touche) % kNotesOctave) + kNotesOctave) % kNotesOctave;
    const int s = Forme(touche, note);
    const int allumee = Allumee(touche), gauche = Allumee(touche - 1), deuxiemeGauche = Allumee(touche - 2);
    int frame;
    if (nbrFrames[s] == 2)
        frame = allumee;
    else if (nbrFrames[s] == 3)
        frame = !allumee ? 0 : gauche ? 2 : 1;
    else
        frame = 4 * allumee + 2 * deuxiemeGauche + gauche;
    return Borne(frame, 0, nbrFrames[s] - 1);
}

void CElementClavierNouveau::RechercheImageTouche(CDrawContext* contexte, int touche, int note)
{
    const int s = Forme(touche, note);
    if (!bitmaps[s] || hauteursFrame[s] <= 0) return;
    DessinImage(contexte, bitmaps[s], images[static_cast<std::size_t>(touche)],
                CPoint(0, FrameTouche(touche) * hauteursFrame[s]));
}

void CElementClavierNouveau::DessinImage(CDrawContext* contexte, CBitmap* bitmap, const CRect& r,
                                         const CPoint& offset)
{
    if (bitmap) bitmap->draw(contexte, r, offset, kOpaque);
}

void CElementClavierNouveau::draw(CDrawContext* contexte)
{
    // octave by octave: its black keys, then its white keys over them
    for (long long o = premiereOctave; o <= derniereOctave && PremiereTouche(o) < nbrTouches; ++o)
        for (int noires : {1, 0})
            ParcourtOctave(o, noires, [&](int k, int n) { RechercheImageTouche(contexte, k, n); });
    setDirty(false);
}

CMouseEventResult CElementClavierNouveau::onMouseDown(CPoint& ou, const CButtonState& boutons)
{
    return jeu.Presse(*this, ou, boutons);
}

CMouseEventResult CElementClavierNouveau::onMouseMoved(CPoint& ou, const CButtonState& boutons)
{
    return jeu.Glisse(*this, ou, boutons);
}

CMouseEventResult CElementClavierNouveau::onMouseUp(CPoint&, const CButtonState& boutons)
{
    return jeu.Relache(*this, boutons);
}

CMouseEventResult CElementClavierNouveau::onMouseCancel()
{
    return jeu.Annule(*this);
}

void CElementClavierNouveau::MiseAJourComposant(int, float)
{
    setDirty(true);
    invalid();
}

void CElementClavierNouveau::MiseAJourClavier(int, int note, int etat)
{
    if (note < 0) etats.assign(etats.size(), 0);
    const int k = NoteMidiToNoteAffiche(note);
    if (k >= 0 && k < nbrTouches) etats[static_cast<std::size_t>(k)] = etat;
    invalid();
    setDirty(true);
}
