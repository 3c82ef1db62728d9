#include "gui/Composant2D.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/cgraphicspath.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
const CColor kColorRoom = MakeCColor(255, 255, 255, 50);
const CColor kColorRoom1 = MakeCColor(255, 255, 255, 30);
const CColor kColorRayOr = MakeCColor(255, 255, 255, 255);

// The right-button and Shift bits that the lock mode watches.
constexpr int kModificateursVerrou = kDroite | kMaj;
// Fine mode maps the pointer over four times the travel.
constexpr int kDiviseurFin = 4;
// The extended mouseable area reaches two pad sizes beyond the left and top, three beyond the origin.
constexpr int kExtensionAvant = 2, kExtensionApres = 3;
// A recorded sample lies more than 0.03 (squared: 0.0009) from the previous one.
constexpr float kEcartEchantillon2 = 0.0009f;
// Grabbing by a trajectory point: the pointer within 10 px of it.
constexpr int kPriseTrajectoire = 10;
// Pushing trajectory points: those closer than 0.03 to the pointer go out to 0.1.
constexpr float kRayonPousse = 0.03f, kDistancePousse = 0.1f;
constexpr float kCentre = 0.5f;
// Arrow keys.
constexpr unsigned char kGaucheTouche = 11, kHautTouche = 12, kDroiteTouche = 13, kBasTouche = 14;
// Modifier bytes that make c and v copy and paste.
constexpr unsigned char kModCommande = 4, kModControl = 8;
// The selection labels' column at the pad's upper left.
constexpr int kLabelX0 = 35, kLabelX1 = 55, kLabelY0 = 10, kLabelY1 = 30;
// The ray's bar along the bottom.
constexpr int kMargeRayon = 2;

bool BoutonSeul(const CButtonState& b, int bouton)
{
    return (b() & kBoutons) == bouton;
}
} // namespace

CComposant2D::CComposant2D(const CRect& taille, IControlListener* ecouteur, int tag,
                           CInterfaceEffetVst* interface, CBitmap* fond, CBitmap* second, int capacite)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, fond), L(static_cast<int>(taille.left)),
      T(static_cast<int>(taille.top)), fond(fond), second(second),
      W(std::max(MesuresBitmap::Largeur(fond), 1)), H(MesuresBitmap::Hauteur(fond)),
      capacite(std::max(capacite, 1)), elements(static_cast<size_t>(std::max(capacite, 1))),
      selection(elements.size(), -1), zoneNormale(taille), cadre(taille)
{
    anglePiece = std::tan(static_cast<float>(H) / static_cast<float>(W));
    demiDiagonale = std::sqrt(static_cast<float>(W) * W + static_cast<float>(H) * H) / 2;
    demiAngle = anglePiece * 0.5f;
    zoneEtendue = CRect(std::max(taille.left - kExtensionAvant * W, 0.0),
                        std::max(taille.top - kExtensionAvant * H, 0.0), taille.left + kExtensionApres * W,
                        taille.top + kExtensionApres * H);
    setDirty(false);
}

void CComposant2D::AddElement(CBitmap* image1, CBitmap* image2, int xParametre, int yParametre,
                              int frameParametre, int frames, int framesInverses, int largeurTouche,
                              int hauteurTouche, int cliquable, int mode)
{
    Element& e = elements[static_cast<size_t>(nbrElements)];
    e = Element{};
    e.image1 = image1;
    e.image2 = image2;
    e.xParametre = xParametre;
    e.yParametre = yParametre;
    e.frameParametre = frameParametre;
    e.frames = MesuresBitmap::Frames(frames);
    e.framesInverses = framesInverses;
    e.largeurTouche = largeurTouche;
    e.hauteurTouche = hauteurTouche;
    e.cliquable = cliquable;
    e.mode = mode;
    e.actif = 1;
    e.hauteurFrame = MesuresBitmap::HauteurFrame(image1, e.frames);
    const int demiLargeur = MesuresBitmap::Largeur(image1) / 2, demiHauteur = e.hauteurFrame / 2;
    plusGrandeDemiLargeur = std::max(plusGrandeDemiLargeur, demiLargeur);
    plusGrandeDemiHauteur = std::max(plusGrandeDemiHauteur, demiHauteur);
    e.touche = CRect(W / 2 - demiLargeur, H / 2 - demiHauteur, W / 2 + demiLargeur, H / 2 + demiHauteur);
    e.image = e.touche;
    if (dimensionne)
    {
        e.listeX.assign(static_cast<size_t>(tailleTrajectoire), 0.0f);
        e.listeY.assign(static_cast<size_t>(tailleTrajectoire), 0.0f);
    }
    selection[static_cast<size_t>(nbrElements)] = -1;
    if (++nbrElements >= capacite) nbrElements = capacite - 1;
}

void CComposant2D::AddImage3(int i, CBitmap* image)
{
    if (i >= 0 && i <= nbrElements) elements[static_cast<size_t>(i)].image3 = image;
}

template <typename Change> void CComposant2D::PourPaire(int xParametre, int yParametre, Change&& change)
{
    for (int i = 0; i < nbrElements; ++i)
        if (elements[i].xParametre == xParametre && elements[i].yParametre == yParametre) change(elements[i]);
    setDirty(true);
}

void CComposant2D::ActifElement(int xParametre, int yParametre, int actif)
{
    PourPaire(xParametre, yParametre, [&](Element& e) { e.actif = actif; });
}

void CComposant2D::AlphaElement(int xParametre, int yParametre, unsigned char alpha)
{
    PourPaire(xParametre, yParametre, [&](Element& e) { e.alpha = alpha; });
}

void CComposant2D::SetDrawRay(int xParametre, int yParametre, int rayon)
{
    PourPaire(xParametre, yParametre, [&](Element& e) { e.rayon = rayon; });
}

void CComposant2D::ChangementImageSource(int i, int source)
{
    if (!Valide(i) || elements[i].imageSource == source) return;
    elements[i].imageSource = source;
    setDirty(true);
    invalid();
}

void CComposant2D::SetDrawNumber(int dessine, int premier)
{
    dessineNumeros = dessine;
    premierNumerote = premier;
}

void CComposant2D::SetDrawCircle(float fraction)
{
    rayonCercle = static_cast<int>(EntierBorne(static_cast<double>(fraction) * W, 0, INT32_MAX));
}

int CComposant2D::IsElementSelected(int i) const
{
    for (int s = 0; s < nbrSelectionnes; ++s)
        if (selection[static_cast<size_t>(s)] == i) return s;
    return -1;
}

int CComposant2D::IsElementClicked(int i) const
{
    if (!Valide(i)) return -1;
    const CRect& r = elements[i].touche;
    return r.left <= point.x && point.x < r.right && r.top < point.y && point.y <= r.bottom ? i : -1;
}

int CComposant2D::IsOtherElementClicked(int i, int dernier) const
{
    for (int k = std::max(i, dernier) + 1; k < nbrElements; ++k)
        if (elements[k].actif && IsElementClicked(k) != -1) return k;
    return -1;
}

void CComposant2D::SelectElementSquare(CRect zone)
{
    nbrSelectionnes = 0;
    for (int k = std::max(premierNumerote, 0); k < nbrElements; ++k)
    {
        if (!elements[k].actif) continue;
        const CRect& r = elements[k].touche;
        const double cx = (r.left + r.right) / 2 + L, cy = (r.top + r.bottom) / 2 + T;
        if (zone.left <= cx && cx < zone.right && zone.top < cy && cy <= zone.bottom)
            selection[static_cast<size_t>(nbrSelectionnes++)] = k;
    }
}

CComposant2D::Course CComposant2D::CourseElement(const Element& e, int largeurImage) const
{
    Course c{};
    c.demiLargeur = largeurImage / 2;
    c.demiHauteur = e.hauteurFrame / 2;
    c.hauteurUtile = H - 2 * c.demiHauteur;
    if (e.mode == kModeGauche || e.mode == kModeDroite)
    {
        c.largeurUtile = W / 2 - 2 * c.demiLargeur;
        c.decalageX = e.mode == kModeDroite ? W / 2 : 0;
    }
    else
    {
        c.largeurUtile = W - 2 * c.demiLargeur;
        c.decalageX = c.demiLargeur;
        c.decalageY = c.demiHauteur;
    }
    return c;
}

bool CComposant2D::CalculNewXY(const CPoint& p, int i)
{
    if (!Valide(i)) return false;
    const Element& e = elements[i];
    const Course c = CourseElement(e, MesuresBitmap::Largeur(e.image1));
    largeurUtile = c.largeurUtile;
    hauteurUtile = c.hauteurUtile;
    if (c.largeurUtile <= 0 || c.hauteurUtile <= 0) return false;
    const float diviseur = verrou && fin ? kDiviseurFin : 1;
    travailX = Borne01(static_cast<float>(p.x - c.decalageX) / (diviseur * c.largeurUtile));
    travailY = Borne01(static_cast<float>(p.y - c.decalageY) / (diviseur * c.hauteurUtile));
    return true;
}

void CComposant2D::DrawStringCross(CDrawContext* contexte, const char* texte, const CRect& zone)
{
    contexte->drawString(texte, zone, kCenterText, true);
}

float CComposant2D::Valeur(int parametre) const
{
    const float v = interface->getParameter(parametre);
    return v == v ? v : 0.0f;
}

void CComposant2D::Envoie(int parametre, float valeur)
{
    interface->setParameterAutomated(parametre, valeur);
}

int CComposant2D::NbrPoints(int i) const
{
    return Valide(i) ? elements[i].nbrPoints : 0;
}

// Trajectories --------------------------------------------------------------------------------------------

void CComposant2D::SetTailleTraject(int n)
{
    if (n < 1) return;
    tailleTrajectoire = n;
    dimensionne = 1;
    for (int i = 0; i < nbrElements; ++i)
    {
        elements[i].listeX.assign(static_cast<size_t>(n), 0.0f);
        elements[i].listeY.assign(static_cast<size_t>(n), 0.0f);
        elements[i].nbrPoints = 0;
    }
    pressePapierX.assign(static_cast<size_t>(n), 0.0f);
    pressePapierY.assign(static_cast<size_t>(n), 0.0f);
    nbrPressePapier = 0;
}

void CComposant2D::SetTrajectoire(int i, const float* x, const float* y, int n)
{
    if (!Valide(i) || !x || !y) return;
    Element& e = elements[i];
    n = std::clamp(n, 0, static_cast<int>(e.listeX.size()));
    std::copy_n(x, n, e.listeX.begin());
    std::copy_n(y, n, e.listeY.begin());
    e.nbrPoints = n;
}

void CComposant2D::SetTrajectoireInit(int i, float x, float y)
{
    if (!Valide(i)) return;
    elements[i].origineX = x;
    elements[i].origineY = y;
}

void CComposant2D::DebutEnregistrement(Element& e)
{
    enregistrement = 1;
    e.positionEnregistrement = 0;
    e.origineX = Borne01(Valeur(e.xParametre));
    e.origineY = Borne01(Valeur(e.yParametre));
    e.dernierX = e.dernierY = 0.0f;
}

void CComposant2D::Echantillon(Element& e, float px, float py)
{
    const float lx = e.origineX + e.dernierX, ly = e.origineY + e.dernierY;
    const int n = e.positionEnregistrement;
    if ((px - lx) * (px - lx) + (py - ly) * (py - ly) <= kEcartEchantillon2) return;
    if (n < 0 || n >= static_cast<int>(e.listeX.size())) return;
    e.dernierX = e.listeX[static_cast<size_t>(n)] = px - e.origineX;
    e.dernierY = e.listeY[static_cast<size_t>(n)] = py - e.origineY;
    const int suivant = std::min(n + 1, tailleTrajectoire - 1);
    e.nbrPoints = e.positionEnregistrement = suivant;
}

void CComposant2D::EnvoieTrajectoire(Element& e, int nbr)
{
    if (e.listeX.empty()) return; // no storage yet
    interface->SetMatriceFloat(e.xParametre, e.listeX.data(), nbr);
    interface->SetMatriceFloat(e.yParametre, e.listeY.data(), nbr);
}

void CComposant2D::EffaceTrajectoires()
{
    for (int s = 0; s < precedentsSelectionnes; ++s)
    {
        const int k = selection[static_cast<size_t>(s)];
        if (!Valide(k)) continue;
        Element& e = elements[k];
        pressionDroite = 0;
        std::fill(e.listeX.begin(), e.listeX.end(), 0.0f);
        std::fill(e.listeY.begin(), e.listeY.end(), 0.0f);
        e.nbrPoints = 0;
        EnvoieTrajectoire(e, 0);
    }
}

void CComposant2D::EnregistrerTrajectoire(const CPoint& ou, int i)
{
    if (!Valide(i) || elements[i].nbrPoints == 0) return;
    const Element& e = elements[i];
    const int largeurCourse = W - 2 * plusGrandeDemiLargeur, hauteurCourse = H - 2 * plusGrandeDemiHauteur;
    for (int j = 0; j < e.nbrPoints; ++j)
    {
        const int px = static_cast<int>(EntierBorne(
            static_cast<double>((e.origineX + e.listeX[j]) * largeurCourse + plusGrandeDemiLargeur),
            INT32_MIN, INT32_MAX));
        const int py = static_cast<int>(EntierBorne(
            static_cast<double>((1 - (e.origineY + e.listeY[j])) * hauteurCourse + plusGrandeDemiHauteur),
            INT32_MIN, INT32_MAX));
        if (px - kPriseTrajectoire <= point.x && point.x < px + kPriseTrajectoire &&
            py - kPriseTrajectoire < point.y && point.y <= py + kPriseTrajectoire)
        {
            point = ou - CPoint(L, T);
            Prise(i);
            return;
        }
    }
}

void CComposant2D::ModifTrajectoire(const CPoint&)
{
    if (!Valide(elementCourant)) return;
    const Element& c = elements[elementCourant];
    const int largeurCourse = W / 2 - 2 * (MesuresBitmap::Largeur(c.image1) / 2);
    const int hauteurCourse = H - 2 * (c.hauteurFrame / 2);
    if (largeurCourse <= 0 || hauteurCourse <= 0) return;
    const float cx = Borne01(static_cast<float>(point.x) / largeurCourse);
    const float cy = 1 - Borne01(static_cast<float>(point.y) / hauteurCourse);
    for (int i = 0; i < nbrElements; ++i)
    {
        Element& e = elements[i];
        for (int j = 0; j < e.nbrPoints; ++j)
        {
            const float dx = e.origineX + e.listeX[j] - cx, dy = e.origineY + e.listeY[j] - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (!(d > 0 && d < kRayonPousse)) continue;
            e.listeX[j] = cx + kDistancePousse * dx / d - e.origineX;
            e.listeY[j] = cy + kDistancePousse * dy / d - e.origineY;
        }
    }
}

int CComposant2D::CopieColle(char caractere)
{
    if (caractere == 'c' || caractere == 'C')
    {
        const Element& e = elements[static_cast<size_t>(selection[0])];
        nbrPressePapier = std::min(
            {e.nbrPoints, static_cast<int>(pressePapierX.size()), static_cast<int>(e.listeX.size())});
        std::copy_n(e.listeX.begin(), nbrPressePapier, pressePapierX.begin());
        std::copy_n(e.listeY.begin(), nbrPressePapier, pressePapierY.begin());
    }
    else if ((caractere == 'v' || caractere == 'V') && nbrPressePapier >= 1)
    {
        for (int s = 0; s < nbrSelectionnes; ++s)
        {
            Element& e = elements[static_cast<size_t>(selection[static_cast<size_t>(s)])];
            if (static_cast<int>(e.listeX.size()) < nbrPressePapier) continue;
            std::copy_n(pressePapierX.begin(), nbrPressePapier, e.listeX.begin());
            std::copy_n(pressePapierY.begin(), nbrPressePapier, e.listeY.begin());
            e.nbrPoints = nbrPressePapier;
            EnvoieTrajectoire(e, e.nbrPoints);
        }
        invalid();
    }
    return -1;
}

// Mouse and keys ------------------------------------------------------------------------------------------

bool CComposant2D::Prise(int i)
{
    Element& e = elements[i];
    const float vx = Valeur(e.xParametre), vy = 1 - Valeur(e.yParametre);
    if (!CalculNewXY(point, i)) return false;
    e.prisX = vx - travailX;
    e.prisY = travailY - vy;
    return true;
}

void CComposant2D::Saisit(int i, const CPoint& ou)
{
    if (pressionDroite && dimensionne) DebutEnregistrement(elements[i]);
    point = ou - CPoint(L, T);
    // In lock mode the fine flag is settled first, so that the grab and the drag steps map alike and the
    // element does not jump when a gesture turns fine or back.
    if (verrou)
    {
        derniersModificateurs = boutonsCourants() & kModificateursVerrou;
        fin = BoutonSeul(boutonsCourants, kDroite) ? 1 : 0;
        setMouseableArea(fin ? zoneEtendue : zoneNormale);
    }
    Prise(i);
}

CMouseEventResult CComposant2D::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    const CButtonState b = Boutons(etat);
    focusPresse = getFrame() ? getFrame()->getFocusView() : nullptr;
    pointPrecedent = CPoint(-1, -1);
    point = ou - CPoint(L, T);
    boutonsCourants = b;
    pressionDroite = BoutonSeul(b, kDroite) ? 1 : 0;
    enregistrement = 0;
    interface->IndiqueBoutons(b(), getTag());
    // Command+click resets; with the Control key too it is the MIDI-learn chord, which must not move
    // every element back to the centre.
    if ((b() & kCommande) && !(b() & kToucheControl) && BoutonSeul(b, kGauche))
    {
        for (int i = 0; i < nbrElements; ++i)
            if (elements[i].cliquable && elements[i].actif)
            {
                Envoie(elements[i].xParametre, kCentre);
                Envoie(elements[i].yParametre, kCentre);
            }
        setDirty(true);
        elementCourant = -1;
        nbrSelectionnes = 0;
        return kMouseEventHandled;
    }
    if ((b() & kDoubleClick) && precedentsSelectionnes >= 1 && trajectoiresActives)
    {
        EffaceTrajectoires();
        return kMouseEventHandled;
    }
    precedentsSelectionnes = 0;
    if (nbrSelectionnes > 0)
    {
        for (int s = 0; s < nbrSelectionnes; ++s)
            Saisit(selection[static_cast<size_t>(s)], ou);
    }
    else if (b() & kBoutons)
    {
        for (int k = 0; k < nbrElements; ++k)
        {
            if (!elements[k].cliquable || !elements[k].actif || IsElementClicked(k) == -1) continue;
            const int autre = IsOtherElementClicked(k, dernierPris);
            dernierPris = autre != -1 ? autre : k;
            selection[0] = dernierPris;
            nbrSelectionnes = 1;
            Saisit(dernierPris, ou);
            break;
        }
    }
    if (nbrSelectionnes == 0)
    {
        elastique = CRect(ou.x, ou.y, ou.x, ou.y);
        elastiqueActif = 1;
    }
    invalid();
    if (nbrSelectionnes > 0 && !editionOuverte)
    {
        beginEdit();
        editionOuverte = true;
    }
    return onMouseMoved(ou, etat);
}

void CComposant2D::EtapeGlisse(const CPoint& ou, const CButtonState& b)
{
    if (point != pointPrecedent)
    {
        for (int s = 0; s < nbrSelectionnes; ++s)
        {
            const int k = selection[static_cast<size_t>(s)];
            Element& e = elements[k];
            elementCourant = k;
            if (!CalculNewXY(point, k)) continue;
            travailX = Borne01(travailX + e.prisX);
            travailY = Borne01(travailY - e.prisY);
            if (enregistrement)
                Echantillon(e, travailX, 1 - travailY);
            else
            {
                e.origineX = travailX;
                e.origineY = 1 - travailY;
                Envoie(e.xParametre, travailX);
                Envoie(e.yParametre, 1 - travailY);
            }
        }
        if (nbrSelectionnes == 0 && elastiqueActif)
        {
            elastique.right = ou.x;
            elastique.bottom = ou.y;
        }
        setDirty(true);
        pointPrecedent = point;
    }
    point = ou - CPoint(L, T);
    boutonsCourants = b;
    if (!verrou) return;
    const int modificateurs = b() & kModificateursVerrou;
    if (!fin)
        derniersModificateurs = modificateurs;
    else if (modificateurs != derniersModificateurs)
    {
        derniersModificateurs = modificateurs;
        if (BoutonSeul(b, kDroite)) fin = 0;
    }
}

CMouseEventResult CComposant2D::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    const CButtonState b = Boutons(etat);
    if (!fin && !(b() & kBoutons)) return kMouseEventHandled;
    EtapeGlisse(ou, b);
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

void CComposant2D::FinGeste()
{
    if (!editionOuverte) return;
    editionOuverte = false;
    endEdit();
}

CMouseEventResult CComposant2D::onMouseUp(CPoint& ou, const CButtonState& etat)
{
    if (verrou && fin)
    {
        interface->IndiqueBoutons(0, getTag());
        return onMouseMoved(ou, etat);
    }
    if (pressionDroite && trajectoiresActives)
        for (int s = 0; s < nbrSelectionnes; ++s)
        {
            Element& e = elements[static_cast<size_t>(selection[static_cast<size_t>(s)])];
            EnvoieTrajectoire(e, e.nbrPoints);
        }
    CFrame* frame = getFrame();
    if (elastiqueActif)
    {
        SelectElementSquare(elastique);
        setWantsFocus(true);
        // The focus as the press found it: the frame gives a pad that wants the focus the focus after
        // each press. The pad never holds itself.
        if (focusPresse != this) focusSauve = focusPresse;
        if (frame) frame->setFocusView(this);
        elastique.right = ou.x;
        elastique.bottom = ou.y;
        elastiqueActif = 0;
    }
    else
    {
        // the view saved may have left the frame since
        if (focusSauve && frame && focusSauve->isAttached() && focusSauve->getFrame() == frame)
            frame->setFocusView(focusSauve);
        precedentsSelectionnes = nbrSelectionnes;
        nbrSelectionnes = 0;
    }
    interface->IndiqueBoutons(0, getTag());
    focusPresse = nullptr;
    pressionDroite = 0;
    enregistrement = 0;
    if (isDirty()) invalid();
    FinGeste();
    return kMouseEventHandled;
}

// A cancelled gesture ends as a release that selects nothing: the fine mode and the rubber band stop.
CMouseEventResult CComposant2D::onMouseCancel()
{
    elastiqueActif = 0;
    fin = 0;
    setMouseableArea(zoneNormale);
    precedentsSelectionnes = nbrSelectionnes;
    nbrSelectionnes = 0;
    pressionDroite = enregistrement = 0;
    interface->IndiqueBoutons(0, getTag());
    invalid();
    FinGeste();
    return kMouseEventHandled;
}

int32_t CComposant2D::onKeyDown(VstKeyCode& touche)
{
    if (W <= 0 || H <= 0 || nbrSelectionnes < 1 || !trajectoiresActives) return -1;
    float dx = 0, dy = 0;
    switch (touche.virt)
    {
    case kGaucheTouche: dx = -1.0f / W; break;
    case kHautTouche: dy = 1.0f / H; break;
    case kDroiteTouche: dx = 1.0f / W; break;
    case kBasTouche: dy = -1.0f / H; break;
    default:
        if (touche.modifier == kModCommande || touche.modifier == kModControl)
            return CopieColle(static_cast<char>(touche.character));
        return -1;
    }
    beginEdit();
    for (int s = 0; s < nbrSelectionnes; ++s)
    {
        const Element& e = elements[static_cast<size_t>(selection[static_cast<size_t>(s)])];
        const int parametre = dx != 0 ? e.xParametre : e.yParametre;
        Envoie(parametre, Borne01(Valeur(parametre) + dx + dy));
    }
    endEdit();
    invalid();
    return 1;
}

void CComposant2D::onKeyboardEvent(KeyboardEvent& evenement)
{
    Touche(evenement, [this](VstKeyCode& code) { return onKeyDown(code); });
}

void CComposant2D::MiseAJourComposant(int, float)
{
    setDirty(true);
    invalid();
}

// Drawing -------------------------------------------------------------------------------------------------

void CComposant2D::draw(CDrawContext* contexte)
{
    if (fond) fond->draw(contexte, cadre);
    if (nbrElements == 0) return;
    const float l = static_cast<float>(L), t = static_cast<float>(T);
    const float w = static_cast<float>(W);
    if (piece > 0)
    {
        const float r = (pieceMin + piece * (pieceMax - pieceMin)) * demiDiagonale;
        const float dx = std::cos(anglePiece) * r, dy = std::sin(anglePiece) * r;
        const float c = dy + dx / std::cos(demiAngle);
        const CPoint lignes[][2] = {
            {{l + dx, t + dy}, {l + dx, t}},          {{l + w - dx, t + dy}, {l + w - dx, t}},
            {{l + dx, t + dy}, {l + w - dx, t + dy}}, {{l + dx, t + dy}, {l, t + c}},
            {{l + w - dx, t + dy}, {l + w, t + c}},
        };
        for (const CColor& couleur : {kColorRoom, kColorRoom1})
        {
            contexte->setFrameColor(couleur);
            for (const auto& ligne : lignes)
                contexte->drawLine(ligne[0], ligne[1]);
        }
    }
    if (elastiqueActif)
    {
        contexte->setFrameColor(kColorRayOr);
        CRect r = elastique;
        contexte->drawRect(r.normalize());
    }
    bool dessine = false;
    Course derniere{};
    for (int i = 0; i < nbrElements; ++i)
    {
        Element& e = elements[i];
        if (!e.actif) continue;
        CBitmap* image = e.image2;
        const int position = IsElementSelected(i);
        if (e.imageSource)
            image = e.image1;
        else if (position >= 0 && e.image3)
            image = e.image3;
        if (!image) continue;
        const Course c = CourseElement(e, MesuresBitmap::Largeur(image));
        if (c.largeurUtile <= 0 || c.hauteurUtile <= 0) continue;
        const float x = Borne01(Valeur(e.xParametre)), y = Borne01(1 - Valeur(e.yParametre));
        if (dimensionne && dessineTrajectoires)
            for (int j = 0; j < e.nbrPoints; ++j)
            {
                const float px = e.origineX + e.listeX[j], py = 1 - (e.origineY + e.listeY[j]);
                contexte->drawPoint(
                    CPoint(px * c.largeurUtile + c.decalageX + l, py * c.hauteurUtile + c.decalageY + t),
                    kWhiteCColor);
            }
        const int demiToucheH = e.hauteurTouche / 2 ? e.hauteurTouche / 2 : c.demiHauteur;
        const int demiToucheL = e.largeurTouche / 2 ? e.largeurTouche / 2 : c.demiLargeur;
        const float cx = x * c.largeurUtile + c.decalageX, cy = y * c.hauteurUtile + c.decalageY;
        const auto rectangle = [&](int demiL, int demiH)
        {
            return CRect(static_cast<int>(cx - demiL), static_cast<int>(cy - demiH),
                         static_cast<int>(cx + demiL), static_cast<int>(cy + demiH));
        };
        e.touche = rectangle(demiToucheL, demiToucheH);
        e.image = rectangle(c.demiLargeur, c.demiHauteur);
        CRect destination = e.image;
        destination.offset(L, T);
        CPoint source(0, 0);
        if (e.frameParametre != kSansFrame)
        {
            float v = Borne01(Valeur(e.frameParametre));
            if (e.framesInverses) v = 1 - v;
            source.y = static_cast<double>(e.hauteurFrame) * static_cast<int>(v * (e.frames - 1));
        }
        image->draw(contexte, destination, source, e.alpha / 255.0f);
        if (dessineNumeros && i >= premierNumerote)
        {
            char texte[16];
            std::snprintf(texte, sizeof texte, "%d", i - premierNumerote + 1);
            CRect zone = destination;
            DrawStringCross(contexte, texte, zone.offset(0, -plusGrandeDemiHauteur));
        }
        if (dessineNumeros && position >= 0)
        {
            char texte[64];
            std::snprintf(texte, sizeof texte, "%d [%.2f %.2f]", i - premierNumerote + 1,
                          static_cast<double>(x), static_cast<double>(y));
            const int decalage = position * 2 * plusGrandeDemiLargeur;
            DrawStringCross(
                contexte, texte,
                CRect(L + kLabelX0, T + kLabelY0 + decalage, L + kLabelX1, T + kLabelY1 + decalage));
        }
        if (e.rayon)
        {
            contexte->setFillColor(kColorRayOr);
            CRect barre(l + x * c.largeurUtile + c.demiLargeur,
                        T + H + kMargeRayon - c.demiHauteur - c.demiHauteur / 2, L + W / 2,
                        T + H - kMargeRayon - c.demiHauteur / 2);
            contexte->drawRect(barre.normalize(), kDrawFilled);
        }
        dessine = true;
        derniere = c;
    }
    if (rayonCercle > 0 && dessine)
    {
        const Course& c = derniere;
        CRect cercle(L + c.largeurUtile / 2 - rayonCercle + c.demiLargeur,
                     T + c.hauteurUtile / 2 + rayonCercle,
                     L + c.largeurUtile / 2 + rayonCercle + c.demiLargeur,
                     T + c.hauteurUtile / 2 - rayonCercle + 2 * c.demiHauteur);
        contexte->setFrameColor(kColorRayOr);
        // as a path: 4.14's cairo drawEllipse scales its unit circle the wrong way and draws a dot
        if (auto chemin = owned(contexte->createGraphicsPath()))
        {
            chemin->addEllipse(cercle.normalize());
            contexte->drawGraphicsPath(chemin, CDrawContext::kPathStroked);
        }
    }
    setDirty(false);
}
