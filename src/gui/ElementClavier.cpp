#include "gui/ElementClavier.h"

#include "gui/EvenementsWidget.h"
#include "gui/MesuresBitmap.h"
#include "modules/Numerique.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using MesuresBitmap::Hauteur;
using MesuresBitmap::Largeur;
using namespace EvenementsWidget;

namespace
{
constexpr int kNotesOctave = 12;
// The key kind of each note of the octave from C: 0 to 6 the white keys C to B, 7 a black key.
constexpr int kNoire = 7;
constexpr int stListeImageTouche[kNotesOctave] = {0,      kNoire, 1,      kNoire, 2,      3,
                                                  kNoire, 4,      kNoire, 5,      kNoire, 6};
// The descriptor group of each kind: black 0, then D, G, A, C, F, E, B; the closing C's picture is the
// ninth.
constexpr int kGroupeNoire = 0;
constexpr int kGroupeDo = 4;
constexpr int kGroupeDoFinal = CTypeClavier::kNbrGroupes;
constexpr int kGroupeDeGenre[kNoire + 1] = {kGroupeDo, 1, 6, 5, 2, 3, 7, kGroupeNoire};
constexpr int kGenreDo = 0;
// More keys than MIDI has notes would name notes no one plays.
constexpr int kMaxTouches = 128;
constexpr int kSansNote = -1;
constexpr float kOpaque = 1.0f;
// The red range lines: one row above the bottom for the low end, two for the high end.
constexpr int kLigneBasse = 2;
constexpr int kLignesHautes[] = {3, 4};

bool Contient(const CRect& r, const CPoint& p)
{
    return r.left <= p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

} // namespace

CElementClavier::CElementClavier(const CRect& taille, IControlListener* ecouteur, int tag,
                                 CInterfaceEffetVst* interface, int premiereOctave, int derniereOctave,
                                 int premiereNote, int derniereNote, CTypeClavier* descripteur, CBitmap* fond)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), taille(taille),
      origineX(static_cast<int>(taille.left)), origineY(static_cast<int>(taille.top)),
      premiereOctave(premiereOctave), derniereOctave(derniereOctave), premiereNote(premiereNote),
      derniereNote(derniereNote), jeu(interface, CPoint(origineX, origineY), {true, false})
{
    for (int g = 0; g < kNbrImages; ++g)
        bitmaps[g] = descripteur->bitmaps[g];
    const long long nombre = (static_cast<long long>(derniereOctave) - premiereOctave) * kNotesOctave -
                             premiereNote + derniereNote + 1;
    nbrTouches = static_cast<int>(Borne<long long>(nombre, 0, kMaxTouches));
    const auto n = static_cast<std::size_t>(nbrTouches);
    etats.assign(n, 0);
    noires.assign(n, 0);
    groupesImage.assign(n, kGroupeDo);
    images.resize(n);
    zones.resize(n);
    limiteHaute = nbrTouches - 1;

    const CTypeClavier& d = *descripteur;
    const int xDepart = d.xOrigine;
    const int yDepart = d.yOrigine;
    float x = 0.0f;
    for (long long o = premiereOctave; o <= derniereOctave && PremiereTouche(o) < nbrTouches; ++o)
        ParcourtOctave(
            o,
            [&](int k, int note)
            {
                const auto i = static_cast<std::size_t>(k);
                const int genre = stListeImageTouche[note];
                const int groupe = kGroupeDeGenre[genre];
                groupesImage[i] = k == nbrTouches - 1 && genre == kGenreDo ? kGroupeDoFinal : groupe;
                CBitmap* bitmap = bitmaps[groupe];
                if (genre == kNoire)
                {
                    noires[i] = 1;
                    const int gauche = static_cast<int>(x) + xDepart - d.decalageZoneXNoire;
                    zones[i].zone =
                        CRect(gauche, yDepart, gauche + static_cast<int>(d.largeurZoneNoire + 0.5f),
                              yDepart + d.hauteurZoneNoire);
                    const double gaucheImage =
                        origineX + x + xDepart - d.decalageImageXNoire - d.decalageZoneXNoire;
                    const double hautImage = origineY + yDepart - d.decalageImageYNoire;
                    images[i] = CRect(gaucheImage, hautImage, gaucheImage + Largeur(bitmap),
                                      hautImage + Hauteur(bitmap));
                    return;
                }
                const CTypeClavier::Blanche& b = d.blanches[groupe - 1];
                const int gauche = static_cast<int>(x) + xDepart;
                zones[i].zone =
                    CRect(gauche, yDepart, gauche + static_cast<int>(b.pas + 0.5f), yDepart + b.hauteurZone);
                // C's picture sits on its zone
                const int decalageX = genre == kGenreDo ? 0 : b.decalageImageX;
                const int decalageY = genre == kGenreDo ? 0 : b.decalageImageY;
                const double gaucheImage = origineX + x + xDepart - decalageX;
                const double hautImage = origineY + yDepart - decalageY;
                images[i] =
                    CRect(gaucheImage, hautImage, gaucheImage + Largeur(bitmap), hautImage + Hauteur(bitmap));
                x += b.pas;
            });
    setDirty(false);
}

long long CElementClavier::PremiereTouche(long long octave) const
{
    return (octave - premiereOctave) * kNotesOctave - premiereNote;
}

template <typename Action> void CElementClavier::ParcourtOctave(long long octave, Action&& action) const
{
    for (int n = 0; n < kNotesOctave; ++n)
    {
        if (octave == premiereOctave && n < premiereNote) continue;
        if (octave == derniereOctave && n > derniereNote) continue;
        const long long k = PremiereTouche(octave) + n;
        if (k >= 0 && k < nbrTouches) action(static_cast<int>(k), n);
    }
}

int CElementClavier::NoteAfficheToNoteMidi(int touche) const
{
    return premiereOctave * kNotesOctave + premiereNote + touche;
}

int CElementClavier::NoteMidiToNoteAffiche(int note) const
{
    if (note < 0) return kSansNote;
    const int o = note / kNotesOctave;
    if (o < premiereOctave) return kSansNote;
    if (o > derniereOctave) return nbrTouches - 1;
    return (o - premiereOctave) * kNotesOctave + (note - kNotesOctave * o) - premiereNote;
}

int CElementClavier::ToucheA(const CPoint& local) const
{
    for (bool noiresSeules : {true, false})
        for (int k = 0; k < nbrTouches; ++k)
            if ((!noiresSeules || Noire(k)) && Contient(zones[static_cast<std::size_t>(k)].zone, local))
                return k;
    return kSansNote;
}

bool CElementClavier::Allumee(int touche) const
{
    return touche >= 0 && touche < nbrTouches && etats[static_cast<std::size_t>(touche)] != 0;
}

int CElementClavier::BorneTouche(int touche) const
{
    return Borne(touche, 0, nbrTouches - 1);
}

void CElementClavier::draw(CDrawContext* contexte)
{
    if (CBitmap* image = GetBackground()) image->draw(contexte, taille, CPoint(0, 0), kOpaque);
    if (nbrTouches > 0)
    {
        contexte->setDrawMode(kAliasing);
        contexte->setLineWidth(1);
        contexte->setFrameColor(kRedCColor);
        const double bas = taille.bottom;
        const CRect& premiere = images.front();
        const CRect& derniere = images.back();
        const double yBas = bas - kLigneBasse;
        contexte->drawLine(CPoint(premiere.left, yBas),
                           CPoint(images[static_cast<std::size_t>(limiteBasse)].left, yBas));
        for (int ligne : kLignesHautes)
            contexte->drawLine(CPoint(images[static_cast<std::size_t>(limiteHaute)].right, bas - ligne),
                               CPoint(derniere.right, bas - ligne));
    }
    for (int k = 0; k < nbrTouches; ++k)
        if (Allumee(k))
            if (CBitmap* b = bitmaps[Image(k)])
                b->draw(contexte, images[static_cast<std::size_t>(k)], CPoint(0, 0), kOpaque);
    setDirty(false);
}

CMouseEventResult CElementClavier::onMouseDown(CPoint& ou, const CButtonState& boutons)
{
    return jeu.Presse(*this, ou, boutons);
}

CMouseEventResult CElementClavier::onMouseMoved(CPoint& ou, const CButtonState& boutons)
{
    return jeu.Glisse(*this, ou, boutons);
}

CMouseEventResult CElementClavier::onMouseUp(CPoint&, const CButtonState& boutons)
{
    return jeu.Relache(*this, boutons);
}

CMouseEventResult CElementClavier::onMouseCancel()
{
    return jeu.Annule(*this);
}

void CElementClavier::MiseAJourComposant(int, float)
{
    setDirty(true);
    invalid();
}

void CElementClavier::MiseAJourClavier(int, int note, int etat)
{
    if (note < 0) etats.assign(etats.size(), 0);
    const int k = NoteMidiToNoteAffiche(note);
    if (k >= 0 && k < nbrTouches) etats[static_cast<std::size_t>(k)] = etat;
    setDirty(true);
}

void CElementClavier::MiseAJourLimiteClavier(int, int noteBasse, int noteHaute)
{
    if (nbrTouches == 0) return;
    limiteBasse = BorneTouche(NoteMidiToNoteAffiche(noteBasse));
    limiteHaute = BorneTouche(NoteMidiToNoteAffiche(noteHaute));
    setDirty(true);
}
