#include "gui/AffichageGrid.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"

#include <cmath>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr int kLongueurTraceInitiale = 100;
constexpr int kMesuresInitiales = 1, kBeatsInitiaux = 4, kSubdivisionsInitiales = 2;
constexpr int kDemiPlaceholder = 50; // a new element's placeholder spans 100 px about the middle
constexpr float kSeuilActif = 0.5f;
constexpr double kNiveauNouveau = 0.5;
constexpr float kZoomMax = 1e4f; // keeps the mapping finite
constexpr float kPositionMax = 1e4f;
// The trace's length for 1 to 4 measures.
constexpr int kLongueursTrace[] = {240, 200, 160, 80};
constexpr int kMesuresTabulees = 4;

int Tronque(double v, double bas, double haut)
{
    return static_cast<int>(v != v ? bas : std::clamp(v, bas, haut));
}
int64_t Entier(double v)
{
    return static_cast<int64_t>(v != v ? 0.0 : std::clamp(v, -1e15, 1e15));
}
} // namespace

CAffichageGrid::CAffichageGrid(const CRect& taille, IControlListener* ecouteur, int tag,
                               CInterfaceEffetVst* interface, CBitmap* fond, int nbrMax, int schema)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), largeur(MesuresBitmap::Largeur(fond)),
      hauteur(MesuresBitmap::Hauteur(fond)), gauche(static_cast<int>(taille.left)),
      haut(static_cast<int>(taille.top)), fond(fond), nbrElementsMax(std::clamp(nbrMax, 0, kElementsMax)),
      rectangleVue(taille), mesures(kMesuresInitiales), beats(kBeatsInitiaux),
      subdivisions(kSubdivisionsInitiales), longueurTrace(std::min(kLongueurTraceInitiale, largeur)),
      couleurDessin(kWhiteCColor), couleurDessin2(kWhiteCColor)
{
    courseNiveau = hauteur - 2 * demiHauteurNiveau;
    pasGrille = static_cast<float>(largeur) / static_cast<float>(mesures * beats * subdivisions);
    const auto n = static_cast<std::size_t>(nbrElementsMax);
    for (auto* v : {&boitesIn, &boitesOut, &boitesCorps, &boitesNiveau1, &boitesNiveau2})
        v->assign(n, CRect());
    for (auto* v : {&paramsIn, &paramsOut, &paramsActif, &paramsNiveau1, &paramsNiveau2, &actifs,
                    &paramsSelection, &selections, &niveauxProches})
        v->assign(n, 0);
    niveauxTrace.assign(static_cast<std::size_t>(largeur), 0.0f);
    intensitesTrace.assign(static_cast<std::size_t>(largeur), 0.0f);
    setColorMasque(schema == 0 ? 0 : 1);
    setDirty(false);
}

bool CAffichageGrid::Deux(int i) const
{
    return deuxNiveaux && paramsNiveau2[static_cast<std::size_t>(i)] >= 0;
}

double CAffichageGrid::Valeur(int param) const
{
    return Borne01(interface->getParameter(param));
}

void CAffichageGrid::Envoie(int param, double valeur) const
{
    interface->setParameterAutomated(param, Borne01(static_cast<float>(valeur)));
}

int CAffichageGrid::ElementActif(int i) const
{
    return i >= 0 && i < nbrElements ? actifs[static_cast<std::size_t>(i)] : 0;
}

CRect CAffichageGrid::BoiteIn(int i) const
{
    return i >= 0 && i < nbrElements ? boitesIn[static_cast<std::size_t>(i)] : CRect();
}

CRect CAffichageGrid::BoiteOut(int i) const
{
    return i >= 0 && i < nbrElements ? boitesOut[static_cast<std::size_t>(i)] : CRect();
}

CRect CAffichageGrid::BoiteNiveau(int i, int laquelle) const
{
    if (i < 0 || i >= nbrElements) return CRect();
    return (laquelle == 2 ? boitesNiveau2 : boitesNiveau1)[static_cast<std::size_t>(i)];
}

void CAffichageGrid::AddElement(int in, int out, int actif, int selection, int niveau1, int niveau2)
{
    if (nbrElements >= nbrElementsMax) return; // a full grid takes no more
    const auto e = static_cast<std::size_t>(nbrElements);
    paramsIn[e] = in;
    paramsOut[e] = out;
    paramsActif[e] = actif;
    paramsSelection[e] = selection;
    paramsNiveau1[e] = niveau1;
    paramsNiveau2[e] = niveau2;
    deuxNiveaux = niveau2 == -1 ? 0 : 1;
    const int c = largeur / 2, w = largeurLocator, h = demiHauteurNiveau;
    boitesIn[e] = CRect(c - kDemiPlaceholder, 0, c - kDemiPlaceholder + w, hauteur);
    boitesOut[e] = CRect(c + kDemiPlaceholder - w, 0, c + kDemiPlaceholder, hauteur);
    boitesCorps[e] = CRect(boitesIn[e].left, 0, boitesOut[e].right, hauteur);
    boitesNiveau1[e] = boitesNiveau2[e] = CRect(boitesIn[e].right, c - h, boitesOut[e].left, c + h);
    actifs[e] = 0;
    ++nbrElements;
}

void CAffichageGrid::ActifElement(int index, int etat)
{
    for (int i = 0; i < nbrElements; ++i)
        if (paramsActif[static_cast<std::size_t>(i)] == index)
        {
            actifs[static_cast<std::size_t>(i)] = etat;
            setDirty(true);
        }
}

void CAffichageGrid::ReDrawAll()
{
    survolElement = -1;
    setDirty(true);
}

void CAffichageGrid::SetMesure(int m, int s, int b, int aimant)
{
    mesures = std::max(m, 1);
    beats = std::max(b, 1);
    subdivisions = std::max(s, 1);
    snap = aimant;
    pasGrille = static_cast<float>(largeur / (static_cast<double>(mesures) * subdivisions * beats));
    if (m >= 1 && m <= kMesuresTabulees) longueurTrace = std::min(kLongueursTrace[m - 1], largeur);
    setDirty(true);
}

void CAffichageGrid::setZoom(float facteur, float position)
{
    zoomFacteur = facteur >= 1.0f ? std::min(facteur, kZoomMax) : 1.0f; // NaN counts as 1
    const float p = position == position ? std::clamp(position, -kPositionMax, kPositionMax) : 0.0f;
    zoomOffset = -p * (static_cast<float>(largeur) * zoomFacteur - static_cast<float>(largeur));
    setDirty(true);
}

int CAffichageGrid::TraiteZoomInH(int x) const
{
    return Tronque(static_cast<float>(x) * zoomFacteur + zoomOffset + 0.5f, 0, largeur);
}

int CAffichageGrid::TraiteZoomOutH(int x) const
{
    return Tronque((static_cast<float>(x) - zoomOffset) / zoomFacteur + 0.5f, 0, largeur);
}

bool CAffichageGrid::isRightOrShiftButton(const CButtonState& etat)
{
    return (etat() & kBoutons) == kDroite;
}

int64_t CAffichageGrid::Centre(double valeur) const
{
    return Entier(valeur * courseNiveau + 0.5) + demiHauteurNiveau;
}

void CAffichageGrid::Boites(int i, int64_t xIn, int64_t xOut, int64_t y1, int64_t y2)
{
    const auto e = static_cast<std::size_t>(i);
    const double w = largeurLocator, h = demiHauteurNiveau, H = hauteur;
    boitesIn[e] = CRect(static_cast<double>(xIn), 0, static_cast<double>(xIn) + w, H);
    boitesOut[e] = CRect(static_cast<double>(xOut) - w, 0, static_cast<double>(xOut), H);
    const double a = boitesIn[e].right, b = boitesOut[e].left;
    boitesCorps[e] = CRect(a, 0, b, H);
    const double m1 = static_cast<double>(y1), m2 = static_cast<double>(y2);
    if (Deux(i))
    {
        niveauxProches[e] = std::llabs(y2 - y1) < demiHauteurNiveau ? 1 : 0;
        const double milieu = niveauxProches[e] ? std::trunc((a + b) / 2) : b;
        boitesNiveau1[e] = CRect(a, m1 - h, milieu, m1 + h);
        boitesNiveau2[e] = CRect(niveauxProches[e] ? milieu : a, m2 - h, b, m2 + h);
    }
    else
        boitesNiveau1[e] = CRect(a, m1 - h, b, m1 + h);
}

void CAffichageGrid::MiseAJourComposant(int, float)
{
    misAJour = 1;
    if (suspendu) return;
    for (int i = 0; i < nbrElements; ++i)
    {
        const auto e = static_cast<std::size_t>(i);
        if (interface->getParameter(paramsActif[e]) > kSeuilActif)
        {
            actifs[e] = 1;
            selections[e] = interface->getParameter(paramsSelection[e]) > kSeuilActif ? 1 : 0;
            const int64_t xIn = Entier(Valeur(paramsIn[e]) * largeur + 0.5);
            const int64_t xOut = Entier(Valeur(paramsOut[e]) * largeur + 0.5);
            const int64_t y1 = Centre(Valeur(paramsNiveau1[e]));
            const int64_t y2 = Deux(i) ? Centre(Valeur(paramsNiveau2[e])) : y1;
            Boites(i, xIn, xOut, y1, y2);
        }
        else
            actifs[e] = 0;
    }
    setDirty(true);
    invalid();
}

CPoint CAffichageGrid::Pointeur(const CPoint& ou) const
{
    const double x = ou.x - gauche;
    return CPoint(TraiteZoomOutH(Tronque(x, INT32_MIN / 2, INT32_MAX / 2)), ou.y - haut);
}

void CAffichageGrid::SurvolNiveaux(int i)
{
    const auto e = static_cast<std::size_t>(i);
    if (!actifs[e]) return;
    const CPoint& p = pointeur;
    const auto sur = [&](const CRect& r, int type, bool droiteIncluse, bool gaucheIncluse)
    {
        const bool x = (gaucheIncluse ? p.x >= r.left : p.x > r.left) &&
                       (droiteIncluse ? p.x <= r.right : p.x < r.right);
        if (x && p.y > r.top && p.y <= r.bottom)
        {
            curseur = type <= kOut ? kCursorHSize : kCursorVSize;
            survolElement = i;
            survolType = type;
        }
    };
    sur(boitesIn[e], kIn, false, true);
    sur(boitesOut[e], kOut, true, false);
    sur(boitesNiveau1[e], kNiveau1, true, true);
    if (Deux(i)) sur(boitesNiveau2[e], kNiveau2, true, true);
}

void CAffichageGrid::SurvolCorps(int i)
{
    const auto e = static_cast<std::size_t>(i);
    if (!actifs[e]) return;
    const CRect& c = boitesCorps[e];
    if (pointeur.x >= boitesIn[e].right && pointeur.x <= boitesOut[e].left && pointeur.y > c.top &&
        pointeur.y <= c.bottom)
    {
        curseur = kCursorHand;
        survolElement = i;
    }
}

bool CAffichageGrid::PresseIn(int i)
{
    const auto e = static_cast<std::size_t>(i);
    const CRect& r = boitesIn[e];
    if (!actifs[e] ||
        !(pointeur.x >= r.left && pointeur.x < r.right && pointeur.y > r.top && pointeur.y <= r.bottom))
        return false;
    glisseIn = 1;
    elementPris = i;
    decalagePrise = static_cast<int>(pointeur.x - r.left);
    Supprime(i);
    return true;
}

bool CAffichageGrid::PresseOut(int i)
{
    const auto e = static_cast<std::size_t>(i);
    const CRect& r = boitesOut[e];
    if (!actifs[e] ||
        !(pointeur.x > r.left && pointeur.x <= r.right && pointeur.y > r.top && pointeur.y <= r.bottom))
        return false;
    glisseOut = 1;
    elementPris = i;
    decalagePrise = static_cast<int>(pointeur.x - r.right);
    Supprime(i);
    return true;
}

bool CAffichageGrid::PresseDedans(int i)
{
    const auto e = static_cast<std::size_t>(i);
    const CRect& c = boitesCorps[e];
    if (!actifs[e] || !(pointeur.x >= boitesIn[e].left && pointeur.x <= boitesOut[e].right &&
                        pointeur.y > c.top && pointeur.y <= c.bottom))
        return false;
    const auto bande = [&](const CRect& r) { return pointeur.y > r.top && pointeur.y <= r.bottom; };
    const auto niveau = [&](int laquelle, const CRect& r)
    {
        glisseNiveau1 = laquelle == 1;
        glisseNiveau2 = laquelle == 2;
        elementPris = i;
        decalagePrise = static_cast<int>(pointeur.y - (r.top + demiHauteurNiveau));
    };
    const CRect &n1 = boitesNiveau1[e], &n2 = boitesNiveau2[e];
    if (Deux(i) && niveauxProches[e])
    {
        if (bande(n1))
        {
            if (pointeur.x > n1.left && pointeur.x <= n1.right)
                niveau(1, n1);
            else
                niveau(2, n2);
        }
    }
    else
    {
        if (bande(n1)) niveau(1, n1);
        if (Deux(i) && bande(n2)) niveau(2, n2);
    }
    if (elementPris == -1)
    {
        elementPris = i;
        glisseCorps = 1;
        decalagePrise = static_cast<int>(pointeur.x - boitesIn[e].left);
        largeurPrise = static_cast<int>(boitesOut[e].right - boitesIn[e].left);
        Supprime(i);
    }
    return true;
}

// A right click on a locator or the body deletes the element; the grab stays, so the press creates nothing.
void CAffichageGrid::Supprime(int i)
{
    if (!isRightOrShiftButton(boutons)) return;
    glisseIn = glisseOut = glisseCorps = 0;
    actifs[static_cast<std::size_t>(i)] = 0;
    interface->setParameterAutomated(paramsActif[static_cast<std::size_t>(i)], 0.0f);
    setDirty(true);
}

void CAffichageGrid::Cree(const CButtonState&)
{
    int e = 0;
    while (e < nbrElements && actifs[static_cast<std::size_t>(e)])
        ++e;
    if (e >= nbrElements || largeur <= 0) return;
    const auto k = static_cast<std::size_t>(e);
    suspendu = 1;
    actifs[k] = 1;
    elementPris = e;
    glisseOut = 1;
    int64_t x = Entier(pointeur.x);
    if (snap && pasGrille > 0) x = Entier(static_cast<double>(Entier(x / pasGrille)) * pasGrille + 0.5);
    const int64_t fin = std::min<int64_t>(Entier(static_cast<double>(x) + pasGrille), largeur);
    const int64_t y = Centre(kNiveauNouveau);
    niveauxProches[k] = Deux(e) ? 1 : 0;
    Boites(e, x, fin, y, y);
    decalagePrise = static_cast<int>(Entier(pointeur.x - boitesOut[k].right));
    Envoie(paramsIn[k], boitesIn[k].left / largeur);
    Envoie(paramsOut[k], boitesOut[k].right / largeur);
    Envoie(paramsNiveau1[k], kNiveauNouveau);
    if (Deux(e)) Envoie(paramsNiveau2[k], kNiveauNouveau);
    interface->setParameter(paramsActif[k], 1.0f);
    suspendu = 0;
    interface->setParameter(paramsSelection[k], 1.0f);
    interface->setParameter(paramsSelection[k], 0.0f);
}

CMouseEventResult CAffichageGrid::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    dernierPoint = CPoint(-1, -1);
    pointeur = Pointeur(ou);
    boutons = Boutons(etat);
    interface->IndiqueBoutons(boutons(), getTag());
    elementPris = -1;
    if (boutons() & kBoutons)
    {
        if (survolElement >= 0 && survolElement < nbrElements)
        {
            const int s = survolElement;
            // the IN and OUT tests first; the inside only when neither took the element
            if (!PresseIn(s) && !PresseOut(s)) PresseDedans(s);
            if (elementPris != -1 && (boutons() & kCommande))
            {
                if (interface->getParameter(paramsSelection[static_cast<std::size_t>(s)]) > kSeuilActif)
                    for (int i = 0; i < nbrElements; ++i)
                        interface->setParameter(paramsSelection[static_cast<std::size_t>(i)], 0.0f);
                else
                    interface->setParameter(paramsSelection[static_cast<std::size_t>(s)], 1.0f);
            }
        }
        for (int i = 0; i < nbrElements && elementPris == -1; ++i)
            PresseIn(i);
        for (int i = 0; i < nbrElements && elementPris == -1; ++i)
            PresseOut(i);
        for (int i = 0; i < nbrElements && elementPris == -1; ++i)
            PresseDedans(i);
    }
    if (elementPris == -1) Cree(boutons);
    presse = 1;
    invalid();
    beginEdit();
    return onMouseMoved(ou, etat);
}

int64_t CAffichageGrid::PointProche(int64_t p) const
{
    return Entier(static_cast<double>(Entier(p / pasGrille + 0.5)) * pasGrille + 0.5);
}

void CAffichageGrid::traiteMouse(const CPoint& ou, const CButtonState& etat)
{
    if (occupe || largeur <= 0) return; // an empty grid takes no drag
    pointeur = Pointeur(ou);
    const int g = elementPris;
    if (pointeur != dernierPoint && g >= 0 && g < nbrElements)
    {
        const auto e = static_cast<std::size_t>(g);
        const double s = pasGrille, w = largeurLocator, W = largeur;
        const bool aimant = snap && s > 0;
        const int64_t p0 = Entier(pointeur.x - decalagePrise);
        if (glisseIn)
        {
            int64_t p = aimant ? PointProche(p0) : p0;
            const double droite = boitesOut[e].right;
            if (aimant)
            {
                const int64_t n =
                    std::max<int64_t>(Entier(static_cast<double>(Entier(droite - p)) / s + 0.5), 1);
                p = Entier(droite - static_cast<double>(Entier(n * s + 0.5)));
            }
            else if (Entier(boitesOut[e].left - p - w) < w)
                p = Entier(boitesOut[e].left - 2 * w);
            Envoie(paramsIn[e], p / W);
        }
        if (glisseOut)
        {
            int64_t p = aimant ? PointProche(p0) : p0;
            const double gaucheIn = boitesIn[e].left;
            if (aimant)
            {
                const int64_t n =
                    std::max<int64_t>(Entier(static_cast<double>(Entier(p - gaucheIn)) / s + 0.5), 1);
                p = Entier(static_cast<double>(Entier(n * s + 0.5)) + gaucheIn);
            }
            else if (Entier(p - boitesIn[e].right - w) < w)
                p = Entier(boitesIn[e].right + 2 * w);
            Envoie(paramsOut[e], p / W);
        }
        if (courseNiveau > 0)
        {
            const double niveau =
                static_cast<double>(Entier(pointeur.y - decalagePrise) - demiHauteurNiveau) / courseNiveau;
            if (glisseNiveau1) Envoie(paramsNiveau1[e], niveau);
            if (glisseNiveau2 && Deux(g)) Envoie(paramsNiveau2[e], niveau);
        }
        if (glisseCorps)
        {
            occupe = 1;
            int64_t longueur = largeurPrise;
            if (aimant) longueur = Entier(std::max<int64_t>(Entier(largeurPrise / s + 0.5), 1) * s + 0.5);
            int64_t p = aimant ? PointProche(p0) : p0;
            p = std::max<int64_t>(p, 0);
            if (p + longueur > largeur) p = largeur - longueur;
            Envoie(paramsIn[e], p / W);
            Envoie(paramsOut[e], (p + longueur) / W);
            occupe = 0;
        }
        setDirty(true);
        dernierPoint = pointeur;
    }
    boutons = Boutons(etat);
}

CMouseEventResult CAffichageGrid::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    if (elementPris == -1)
    {
        curseur = 0;
        const int avant = survolElement;
        survolElement = -1;
        survolType = kRien;
        pointeur = Pointeur(ou);
        if (avant >= 0 && avant < nbrElements)
        {
            SurvolNiveaux(avant);
            SurvolCorps(avant);
        }
        if (survolElement == -1)
        {
            for (int i = 0; i < nbrElements; ++i)
                SurvolNiveaux(i);
            if (curseur == 0)
                for (int i = 0; i < nbrElements; ++i)
                    SurvolCorps(i);
        }
        if (survolElement != -1 || avant != -1) setDirty(true);
    }
    traiteMouse(ou, etat);
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

CMouseEventResult CAffichageGrid::onMouseUp(CPoint&, const CButtonState&)
{
    interface->IndiqueBoutons(0, getTag());
    glisseCorps = glisseIn = glisseNiveau1 = glisseNiveau2 = glisseOut = 0;
    elementPris = -1;
    if (isDirty()) invalid();
    if (presse) endEdit();
    presse = 0;
    return kMouseEventHandled;
}

CMouseEventResult CAffichageGrid::onMouseCancel()
{
    CPoint ou;
    return onMouseUp(ou, CButtonState());
}

int CAffichageGrid::GetIndexVST(int x, int y)
{
    if (!isAttached() || !rectangleVue.pointInside(CPoint(x, y))) return -1;
    const CPoint p(
        TraiteZoomOutH(static_cast<int>(std::clamp<int64_t>(int64_t{x} - gauche, INT32_MIN, INT32_MAX))),
        y - haut);
    for (int i = 0; i < nbrElements; ++i)
    {
        const auto e = static_cast<std::size_t>(i);
        if (!actifs[e]) continue;
        if (boitesNiveau1[e].pointInside(p)) return paramsNiveau1[e];
        if (Deux(i) && boitesNiveau2[e].pointInside(p)) return paramsNiveau2[e];
    }
    return -1;
}
