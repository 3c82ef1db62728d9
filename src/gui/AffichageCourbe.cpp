#include "gui/AffichageCourbe.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using MesuresBitmap::Hauteur;
using MesuresBitmap::Largeur;
using namespace EvenementsWidget;

const CColor CAffichageCourbe::kCouleurs[kNbrCouleurs] = {
    CColor(251, 0, 23, 255),    CColor(228, 143, 65, 255),  CColor(255, 0, 255, 255),
    CColor(194, 195, 114, 255), CColor(179, 196, 223, 255), CColor(71, 190, 202, 255),
    CColor(71, 190, 202, 255),  CColor(71, 190, 202, 255)};
const CColor CAffichageCourbe::kCouleursGrisees[kNbrCouleurs] = {
    CColor(251, 0, 23, 100),    CColor(228, 143, 65, 100),  CColor(255, 0, 255, 100),
    CColor(194, 195, 114, 100), CColor(179, 196, 223, 100), CColor(71, 190, 202, 100),
    CColor(71, 190, 202, 100),  CColor(71, 190, 202, 100)};
const CColor CAffichageCourbe::kCouleur1bis(255, 254, 212, 255);
const CColor CAffichageCourbe::kCouleur1bisgrisee(255, 254, 212, 100);
const CColor CAffichageCourbe::kCouleurNoirFonce(13, 13, 13, 255);
const CColor CAffichageCourbe::kCouleurNoirMoyen(30, 30, 30, 255);
const CColor CAffichageCourbe::kCouleurNoirClair(55, 55, 55, 255);
const CColor CAffichageCourbe::kCouleurLight(255, 255, 255, 255);

namespace
{
constexpr float kOpaque = 1.0f;
// The margin sets after construction, for zoom modes 1, 2 and 4.
constexpr CAffichageCourbe::Marges kMargesDefaut[CAffichageCourbe::kNbrImages] = {
    {6, 3, 5, 2}, {7, 9, 8, 4}, {7, 9, 8, 8}};
constexpr int kZoom1 = 1, kZoom2 = 2, kZoom4 = 4;
// SelectZoomOctave's choices.
constexpr int kOctaveZoom2 = 2;
constexpr int kOctaveZoom4 = 1;

// Grid: darkest every 8 slots, dark every 4, a second line right every 16, a third left every 32.
constexpr int kGrilleFonce = 8;
constexpr int kGrilleMoyen = 4;
constexpr int kGrilleDouble = 16;
constexpr int kGrilleTriple = 32;
// The marker's two rows above the bottom of image 0, and its start inside the slot.
constexpr int kMarqueurRangees[] = {2, 1};
constexpr float kDebutMarqueur = 1.5f;
// Zoom mode 1's horizontal lines: a half, then the quarters.
constexpr double kMoitie = 0.5, kQuart = 0.25, kTroisQuarts = 0.75;

// Triggers: above 0.4 a step; strictly between 0.4 and 0.6 a step tied to the next.
constexpr double kSeuilPas = 0.4;
constexpr double kSeuilLie = 0.6;
constexpr float kPasPlein = 1.0f;
constexpr float kPasLie = 0.5f;
constexpr float kValeurPartenaire = 0.5f;
// Bars: 2 pixel rows, 4 with an inset above 3.
constexpr int kRangeesBarre = 2;
constexpr int kRangeesBarreEpaisse = 4;
constexpr int kRetraitEpais = 3;
// Values set by the mouse: steps of 1/96 unless Alt was held at the press.
constexpr float kQuantification = 96.0f;

// A pixel offset from a sum in floating point, truncated toward 0 as a cast would; values from outside
// (a slot, a gate, a curve value, a zoom position) may be huge or NaN, which are held far outside any
// view (NaN at the low end) instead of overflowing the conversion.
constexpr int kLimitePixel = 1 << 24;
int Pixel(double x)
{
    return EntierBorne(x, -kLimitePixel, kLimitePixel);
}

// x(k): the k-th slot boundary from the area's left.
int Bord(long long k, float largeurSlot)
{
    return Pixel(0.5f + static_cast<float>(k) * largeurSlot);
}

void Ligne(CDrawContext* c, const CColor& couleur, double x1, double y1, double x2, double y2)
{
    c->setFrameColor(couleur);
    c->drawLine(CPoint(x1, y1), CPoint(x2, y2));
}

} // namespace

CAffichageCourbe::CAffichageCourbe(const CRect& taille, IControlListener* ecouteur, int tag,
                                   CInterfaceEffetVst* interface, int capacite, int nbrCourbes, int nbrTrigg,
                                   int decalage1, int decalage2, int decalage4, int legendeX, int legendeY,
                                   int espacementLegende, int longueurLegende, CBitmap* fond)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), origineX(static_cast<int>(taille.left)),
      origineY(static_cast<int>(taille.top)), largeurImage0(Largeur(fond)),
      hauteurImage0(Hauteur(fond)), decalages{decalage1, decalage2, decalage4}, legendeX(legendeX),
      legendeY(legendeY), espacementLegende(espacementLegende), longueurLegende(longueurLegende),
      capacite(std::max(capacite, 0)), nbrCourbes(std::max(nbrCourbes, 0)), nbrTrigg(std::max(nbrTrigg, 0)),
      taille(taille)
{
    images[0] = fond;
    const auto cap = static_cast<std::size_t>(this->capacite);
    courbes.assign(static_cast<std::size_t>(this->nbrCourbes), std::vector<float>(cap, 0.0f));
    trigg.assign(static_cast<std::size_t>(this->nbrTrigg), std::vector<float>(cap, 0.0f));
    couleurs.resize(courbes.size());
    couleursGrisees.resize(courbes.size());
    visibles.assign(courbes.size(), 0);
    if (!visibles.empty()) visibles[0] = 1;
    durees.assign(courbes.size(), 1.0f);
    std::copy(std::begin(kMargesDefaut), std::end(kMargesDefaut), marges);
    SetCouleurGUI(0);
    setDirty(false);
}

void CAffichageCourbe::SetMarge(int jeu, int droite, int haut, int bas, int retrait)
{
    if (jeu >= 0 && jeu < kNbrImages) marges[jeu] = {droite, haut, bas, retrait};
}

void CAffichageCourbe::setImageBouton(int i, CBitmap* bitmap)
{
    if (i >= 0 && i < kNbrImages && bitmap) images[i] = bitmap;
}

void CAffichageCourbe::SetCouleurGUI(int schema)
{
    schemaCouleur = schema;
    for (std::size_t c = 0; c < couleurs.size(); ++c)
    {
        const std::size_t i = std::min<std::size_t>(c, kNbrCouleurs - 1);
        couleurs[c] = kCouleurs[i];
        couleursGrisees[c] = kCouleursGrisees[i];
    }
    if (schema != 0 && !couleurs.empty())
    {
        couleurs[0] = kCouleur1bis;
        couleursGrisees[0] = kCouleur1bisgrisee;
    }
}

void CAffichageCourbe::SelectZoomOctave(int k, float position)
{
    modeZoom = k == kOctaveZoom2 ? kZoom2 : k == kOctaveZoom4 ? kZoom4 : kZoom1;
    positionZoom = modeZoom == kZoom1 ? 0.0f : position;
    setDirty(true);
    invalid();
}

template <typename Valeur>
void CAffichageCourbe::Copie(std::vector<std::vector<float>>& table, int index, Valeur* valeurs, int n)
{
    if (index < 0 || index >= static_cast<int>(table.size()) || (!valeurs && n > 0)) return;
    points = Borne(n, 0, capacite);
    auto ligne = table[static_cast<std::size_t>(index)].begin();
    if constexpr (std::is_const_v<Valeur>)
    {
        std::copy_n(valeurs, points, ligne);
        setDirty(true);
    }
    else
        std::copy_n(ligne, points, valeurs);
}

void CAffichageCourbe::MiseAJourCourbe(int courbe, const float* valeurs, int n)
{
    Copie(courbes, courbe, valeurs, n);
}

void CAffichageCourbe::MiseAJourTrigg(int rangee, const float* valeurs, int n)
{
    Copie(trigg, rangee, valeurs, n);
}

void CAffichageCourbe::ExtractionCourbe(int courbe, float* sortie, int n)
{
    Copie(courbes, courbe, sortie, n);
}

void CAffichageCourbe::ExtractionTrigg(int rangee, float* sortie, int n)
{
    Copie(trigg, rangee, sortie, n);
}

void CAffichageCourbe::MiseAJourTimeSlotCourant(int slot)
{
    slotCourant = slot;
    setDirty(true);
    invalid();
}

void CAffichageCourbe::SetTemps(int courbe, float duree)
{
    if (!CourbeValide(courbe)) return;
    durees[static_cast<std::size_t>(courbe)] = duree;
    setDirty(true);
}

int CAffichageCourbe::IndexSelection(int n) const
{
    const int i = velociteInterdite ? n : 2 * n + (vueVelocite ? 1 : 0);
    return i >= nbrCourbes ? nbrCourbes - 1 : i;
}

int CAffichageCourbe::Visible(int courbe) const
{
    return CourbeValide(courbe) ? visibles[static_cast<std::size_t>(courbe)] : 0;
}

void CAffichageCourbe::SelectEdit(int n)
{
    courbeEditee = IndexSelection(n);
}

void CAffichageCourbe::SelectCourbe(int n, int visible)
{
    const int i = IndexSelection(n);
    if (CourbeValide(i)) visibles[static_cast<std::size_t>(i)] = visible;
    setDirty(true);
    invalid();
}

void CAffichageCourbe::SelectVelocite(int v)
{
    if (velociteInterdite || v == vueVelocite) return;
    const int de = v ? 0 : 1;
    for (int paire = 0; 2 * paire + 1 < nbrCourbes; ++paire)
    {
        auto& source = visibles[static_cast<std::size_t>(2 * paire + de)];
        visibles[static_cast<std::size_t>(2 * paire + 1 - de)] = source;
        source = 0;
    }
    // no curve edited stays so
    if (courbeEditee >= 0) courbeEditee = Borne(courbeEditee + (v ? 1 : -1), 0, nbrCourbes - 1);
    vueVelocite = v;
}

int CAffichageCourbe::IndexZoom() const
{
    return modeZoom == kZoom2 ? 1 : modeZoom == kZoom4 ? 2 : 0;
}

CAffichageCourbe::Zone CAffichageCourbe::CalculOffset(CDrawContext* contexte)
{
    const int i = IndexZoom();
    const Marges& m = marges[i];
    // a zoom image not given measures as image 0
    CBitmap* image = images[i] ? images[i] : images[0];
    const int hauteurImage = Hauteur(image);
    Zone z{};
    z.largeur = largeurImage0 - decalages[i] - m.droite;
    z.hauteur = hauteurImage - m.haut - m.bas - m.retrait;
    z.largeurSlot = points > 0 ? static_cast<float>(z.largeur) / static_cast<float>(points) : 0.0f;
    z.decalageZoom =
        modeZoom == kZoom1 ? 0.0f : (1.0f - positionZoom) * static_cast<float>(hauteurImage - hauteurImage0);
    z.gauche = origineX + decalages[i];
    z.haut = origineY + m.haut;
    z.retrait = m.retrait;
    if (contexte && image) image->draw(contexte, taille, CPoint(0, Pixel(0.5f + z.decalageZoom)), kOpaque);
    return z;
}

void CAffichageCourbe::draw(CDrawContext* contexte)
{
    if (points > 0)
    {
        const Zone z = CalculOffset(contexte);
        contexte->setDrawMode(kAliasing);
        contexte->setLineWidth(1);
        const float s = z.largeurSlot;
        const double T = z.haut, L = z.gauche;
        for (int k = 0; k < points; ++k)
        {
            const double x = L + Bord(k, s);
            const CColor& couleur = k == 0                  ? kCouleurNoirClair
                                    : k % kGrilleFonce == 0 ? kCouleurNoirFonce
                                    : k % kGrilleMoyen == 0 ? kCouleurNoirMoyen
                                                            : kCouleurNoirClair;
            Ligne(contexte, couleur, x, T, x, T + z.hauteur);
            if (k % kGrilleDouble == 0) Ligne(contexte, couleur, x + 1, T, x + 1, T + z.hauteur);
            if (k % kGrilleTriple == 0) Ligne(contexte, couleur, x - 1, T, x - 1, T + z.hauteur);
        }
        const double debut = L + Pixel(kDebutMarqueur + static_cast<float>(slotCourant) * s);
        const double fin = L + Bord(static_cast<long long>(slotCourant) + 1, s);
        for (int rangee : kMarqueurRangees)
        {
            const double y = origineY + hauteurImage0 - rangee;
            Ligne(contexte, kCouleurLight, debut, y, fin, y);
        }
        if (modeZoom == kZoom1)
            for (const auto& [f, couleur] :
                 {std::pair{kMoitie, kCouleurNoirMoyen}, std::pair{kQuart, kCouleurNoirClair},
                  std::pair{kTroisQuarts, kCouleurNoirClair}})
            {
                const double y = T + Pixel(z.hauteur * f - z.decalageZoom + 0.5) + z.retrait;
                Ligne(contexte, couleur, L, y, L + z.largeur, y);
            }
        for (int c = 0; c < nbrCourbes; ++c)
            if (visibles[static_cast<std::size_t>(c)]) DessinCourbe(contexte, z, c);
    }
    setDirty(false);
}

void CAffichageCourbe::DessinCourbe(CDrawContext* contexte, const Zone& z, int c)
{
    const int r = c / 2;
    const int g = velociteInterdite ? c : r;
    const CColor& couleur = couleurs[static_cast<std::size_t>(g)];
    const CColor& grisee = couleursGrisees[static_cast<std::size_t>(g)];
    const float s = z.largeurSlot;
    // a gate below 0 (or NaN) draws no coloured part, never one leftward out of its slot
    const int porte = std::max(0, Pixel(durees[static_cast<std::size_t>(c)] * s));
    const double yLegende = origineY + legendeY + g * espacementLegende;
    for (double y : {yLegende, yLegende + 1})
        Ligne(contexte, couleur, origineX + legendeX, y, origineX + legendeX + longueurLegende, y);
    if (!RangeeValide(r)) return;
    const std::vector<float>& valeurs = courbes[static_cast<std::size_t>(c)];
    const std::vector<float>& pas = trigg[static_cast<std::size_t>(r)];
    const double L = z.gauche;
    const int largeurSlot = static_cast<int>(s);
    const int rangees = z.retrait > kRetraitEpais ? kRangeesBarreEpaisse : kRangeesBarre;
    for (int k = 1; k <= points; ++k)
    {
        const auto i = static_cast<std::size_t>(k - 1);
        const int p = Bord(k - 1, s);
        const int yr = Pixel(z.hauteur * (1.0f - valeurs[i]) - z.decalageZoom + 0.5f) + z.retrait;
        if (yr < 0 || !(static_cast<double>(pas[i]) > kSeuilPas)) continue;
        const double suivant = pas[k == points ? 0 : static_cast<std::size_t>(k)];
        const bool lie = suivant > kSeuilPas && suivant < kSeuilLie;
        const int longueur = lie && s > static_cast<float>(porte) ? largeurSlot : porte;
        for (int rangee = 0; rangee < rangees; ++rangee)
        {
            const double y = z.haut + yr - rangee;
            Ligne(contexte, couleur, L + p + 1, y, L + p + longueur, y);
            Ligne(contexte, grisee, L + p + longueur, y, L + p + largeurSlot, y);
        }
    }
}

CMouseEventResult CAffichageCourbe::onMouseDown(CPoint& ou, const CButtonState& boutons)
{
    const Zone z = CalculOffset();
    if (!CourbeValide(courbeEditee) || points <= 0 || z.hauteur <= 0 || !(z.largeurSlot > 0.0f))
        return kMouseEventNotHandled;
    etatBoutons = boutons;
    presse = true;
    interface->IndiqueBoutons(Boutons(boutons)(), getTag());
    // truncated toward 0, as the slot boundaries are
    const int slot =
        EntierBorne((static_cast<int>(ou.x) - z.gauche) / static_cast<double>(z.largeurSlot), -1, points);
    slotEdite = slot >= 0 && slot < points ? slot : -1;
    const int r = courbeEditee / 2;
    partenaire = courbeEditee % 2 ? courbeEditee - 1 : courbeEditee + 1;
    if (slotEdite >= 0 && RangeeValide(r))
    {
        float& pas = trigg[static_cast<std::size_t>(r)][static_cast<std::size_t>(slotEdite)];
        auto partenaireMilieu = [&]
        {
            if (CourbeValide(partenaire))
                courbes[static_cast<std::size_t>(partenaire)][static_cast<std::size_t>(slotEdite)] =
                    kValeurPartenaire;
        };
        if ((boutons.getButtonState() & kBoutons) == kDroite)
        {
            if (pas != 0.0f) pas = 0.0f;
        }
        else if (boutons() & kCommande)
        {
            if (pas == 0.0f) partenaireMilieu();
            pas = kPasLie;
        }
        else if (pas == 0.0f)
        {
            pas = kPasPlein;
            partenaireMilieu();
        }
    }
    invalid();
    // the press sets the value even where the last drag ended
    dernierPoint = CPoint(ou.x - 1, ou.y - 1);
    return onMouseMoved(ou, boutons);
}

CMouseEventResult CAffichageCourbe::onMouseMoved(CPoint& ou, const CButtonState& boutons)
{
    if (!presse || boutons.getButtonState() == 0 || !CourbeValide(courbeEditee)) return kMouseEventHandled;
    if (ou != dernierPoint)
    {
        dernierPoint = ou;
        const Zone z = CalculOffset();
        if (slotEdite >= 0 && slotEdite < points && z.hauteur > 0)
        {
            float v = 1.0f - ((static_cast<int>(ou.y) - z.haut - z.retrait) + z.decalageZoom) /
                                 static_cast<float>(z.hauteur);
            v = Borne(v, 0.0f, 1.0f);
            if (!(etatBoutons() & kOpt)) v = std::trunc(kQuantification * v) / kQuantification;
            courbes[static_cast<std::size_t>(courbeEditee)][static_cast<std::size_t>(slotEdite)] = v;
            valueChanged();
            setDirty(true);
        }
    }
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

CMouseEventResult CAffichageCourbe::onMouseUp(CPoint&, const CButtonState&)
{
    Fin();
    return kMouseEventHandled;
}

CMouseEventResult CAffichageCourbe::onMouseCancel()
{
    if (presse) Fin();
    return kMouseEventHandled;
}

void CAffichageCourbe::Fin()
{
    presse = false;
    interface->IndiqueBoutons(0, getTag());
    if (isDirty()) invalid();
    endEdit();
}

void CAffichageCourbe::MiseAJourComposant(int, float)
{
    setDirty(true);
    invalid();
}

void CAffichageCourbe::ChangementTypeComposant(int, long type)
{
    if (type >= 0 && type < kNbrImages && images[type]) setBackground(images[type]);
    setDirty(true);
}
