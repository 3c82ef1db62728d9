#include "gui/BoutonRotatifDouble.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/MesuresBitmap.h"
#include "gui/VisibiliteWidget.h"

#include <cmath>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr float kCourseInterieure = 200.0f;
constexpr float kCourseAnneau = 150.0f;
constexpr int kToucheDefaut = kCommande | kToucheControl; // either one, with the left or right button
constexpr int64_t kLimite = int64_t{1} << 40;
constexpr int kBoutonsSeuls = kBoutons; // the button part, without modifiers or the double-click bit
} // namespace

CBoutonRotatifDouble::CBoutonRotatifDouble(
    const CRect& taille, IControlListener* ecouteur, int tagExterieur, int tagInterieur,
    int nbrFramesExterieur, int nbrFramesInterieur, int hauteurFrameExterieur, int hauteurFrameInterieur,
    CBitmap* bitmapExterieur, CBitmap* bitmapInterieur, int centreX, int centreY, int rayonInterieur,
    int demiHauteurExterieur, int demiLargeurExterieur, int valeurAuxiliaire, int inverse, const CPoint&,
    CInterfaceEffetVst* interface, CViewContainer* conteneur, float facteurFin, const CRect& tailleFrame)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tagInterieur, bitmapExterieur),
      facteurFin(FacteurFin(facteurFin)), modeDualKnob(interface->RetourneModeDualKnob()),
      tagInterieur(tagInterieur), tagExterieur(tagExterieur),
      nbrFramesExterieur(AuMoinsUn(nbrFramesExterieur)), nbrFramesInterieur(AuMoinsUn(nbrFramesInterieur)),
      hauteurFrameExterieur(hauteurFrameExterieur), hauteurFrameInterieur(hauteurFrameInterieur),
      largeurExterieur(MesuresBitmap::Largeur(bitmapExterieur)),
      largeurInterieur(MesuresBitmap::Largeur(bitmapInterieur)), origineX(static_cast<int>(taille.left)),
      origineY(static_cast<int>(taille.top)), rayonInterieur(rayonInterieur),
      valeurAuxiliaire(valeurAuxiliaire), inverse(inverse), bitmapExterieur(bitmapExterieur),
      bitmapInterieur(bitmapInterieur)
{
    interface->RetourneIncrementMolette(); // read again at each wheel turn
    this->centreX = origineX + (centreX < 0 ? largeurExterieur / 2 : centreX);
    this->centreY = origineY + (centreY < 0 ? hauteurFrameExterieur / 2 : centreY);
    rayonExterieur = std::min(largeurExterieur, hauteurFrameExterieur) / 2;
    const int hx = static_cast<int>((tailleFrame.left + tailleFrame.right) / 2);
    const int hy = static_cast<int>((tailleFrame.top + tailleFrame.bottom) / 2);
    zoneExterieure = CRect(hx - demiLargeurExterieur, hy - demiHauteurExterieur, hx + demiLargeurExterieur,
                           hy + demiHauteurExterieur);
    zoneInterieure =
        CRect(hx - rayonInterieur, hy - rayonInterieur, hx + rayonInterieur, hy + rayonInterieur);
    valeurExterieure = Borne01(interface->getParameter(tagExterieur));
    valeurInterieure = Borne01(interface->getParameter(tagInterieur));
    setDirty(false);
}

void CBoutonRotatifDouble::SetBackGround(CBitmap* bitmap)
{
    bitmapFond = bitmap;
    hauteurFond = MesuresBitmap::Hauteur(bitmap);
    largeurFond = MesuresBitmap::Largeur(bitmap);
}

bool CBoutonRotatifDouble::isRightOrShiftButton(const CButtonState& etat)
{
    return (etat() & kBoutonsSeuls) == kDroite;
}

int CBoutonRotatifDouble::Distance(const CPoint& ou) const
{
    const double dx = ou.x - centreX, dy = centreY - ou.y;
    return static_cast<int>(EntierBorne(std::sqrt(dx * dx + dy * dy), int64_t{0}, kLimite));
}

bool CBoutonRotatifDouble::hitTest(const CPoint& ou, const Event& evenement)
{
    return CControl::hitTest(ou, evenement) && Distance(ou) <= rayonExterieur;
}

CMouseEventResult CBoutonRotatifDouble::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    const CButtonState boutons = Boutons(etat);
    bouge = 0;
    modeDualKnob = interface->RetourneModeDualKnob();
    boutonsPresse = boutons;
    dxPresse = ou.x - centreX;
    dyPresse = centreY - ou.y;
    distancePresse = Distance(ou);
    if (distancePresse > rayonExterieur) return kMouseEventNotHandled;
    double angle = std::atan2(-dxPresse, -dyPresse);
    if (!(angle > 0)) angle = angle < 0 ? angle + 2.0 * kPi : 0.0; // straight down (also -0) gives 0
    anglePresse = static_cast<float>(angle);
    if (distancePresse >= rayonInterieur)
    {
        tagActif = tagExterieur;
        const bool gauche = ou.x < centreX;
        const bool positif = inverse ? (modeDualKnob ? false : gauche) : (modeDualKnob ? true : !gauche);
        courseAnneau = positif ? kCourseAnneau : -kCourseAnneau;
    }
    else
    {
        tagActif = tagInterieur;
        courseAnneau = kCourseInterieure;
    }
    value = ValeurActive();
    valeurEntree = value;
    facteurFinAnneau = facteurFin;
    courseGlisse = courseAnneau;
    setTag(tagActif);
    defautRappele = 0;
    const int seuls = boutons() & kBoutonsSeuls;
    if (seuls == kGauche && (boutons() & kToucheDefaut))
    {
        const float v = Borne01(interface->GetValeurDefaut(tagActif));
        value = valeurEntree = ValeurActive() = v;
        interface->setParameterAutomated(tagActif, v);
        setDirty(true);
        invalid();
        defautRappele = 1;
    }
    if (seuls == kDroite && (boutons() & kToucheDefaut))
    {
        ValeurActive() = value;
        interface->SetValeurDefaut(tagActif, value);
    }
    interface->IndiqueBoutons(boutons(), tagActif);
    coefGlisse = 1.0f / courseGlisse;
    boutonsGlisse = boutons;
    if (seuls == kDroite || seuls == kGauche)
    {
        if (isRightOrShiftButton(boutons))
        {
            bouge = 1;
            courseGlisse = courseAnneau * facteurFinAnneau;
        }
        origineGlisse = ou;
        coefGlisse = 1.0f / courseGlisse;
    }
    dernierPoint = ou; // a drag back to where the last one ended still counts
    if (isDirty()) invalid();
    presse = 1;
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CBoutonRotatifDouble::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    pointSurvol = ou;
    if ((etat() & kBoutonsSeuls) == 0 || !presse) return kMouseEventHandled;
    const CButtonState boutons = Boutons(etat);
    boutonsPresse = boutons;
    interface->IndiqueBoutons(boutons(), tagActif);
    if (ou != dernierPoint)
    {
        dernierPoint = ou;
        deltaGlisse = EntierBorne((origineGlisse.y - ou.y) + (ou.x - origineGlisse.x), -kLimite, kLimite);
        if (deltaGlisse > 1 || deltaGlisse < -1) bouge = 1;
        if (boutons() != boutonsGlisse())
        {
            if ((boutons() & kBoutonsSeuls) == kDroite) courseGlisse = courseAnneau * facteurFinAnneau;
            const float suivant = 1.0f / courseGlisse;
            valeurEntree += static_cast<float>(deltaGlisse) * (coefGlisse - suivant);
            coefGlisse = suivant;
            boutonsGlisse = boutons;
        }
        value = Borne01(valeurEntree + static_cast<float>(deltaGlisse) * coefGlisse);
        bounceValue();
        ValeurActive() = value;
        interface->setParameterAutomated(tagActif, value);
        if (isDirty()) invalid();
    }
    if ((boutonsPresse() & kBoutonsSeuls) == kDroite && (boutonsPresse() & kToucheDefaut))
        interface->SetValeurDefaut(tagActif, value);
    return kMouseEventHandled;
}

CMouseEventResult CBoutonRotatifDouble::onMouseUp(CPoint&, const CButtonState&)
{
    if (!presse) return kMouseEventHandled;
    if (!bouge && !(boutonsPresse() & kCommande) && tagActif == tagExterieur && !defautRappele)
    {
        const float v = static_cast<float>(static_cast<double>(anglePresse) / (2.0 * kPi));
        value = v;
        valeurExterieure = inverse ? 1.0f - v : v;
        interface->setParameterAutomated(tagExterieur, valeurExterieure);
    }
    FinGeste();
    return kMouseEventHandled;
}

CMouseEventResult CBoutonRotatifDouble::onMouseCancel()
{
    if (presse) FinGeste();
    return kMouseEventHandled;
}

void CBoutonRotatifDouble::FinGeste()
{
    presse = 0;
    interface->IndiqueBoutons(0, CControl::getTag());
    if (isDirty()) invalid();
    endEdit();
}

bool CBoutonRotatifDouble::onWheel(const CPoint& ou, const CMouseWheelAxis&, const float& distance,
                                   const CButtonState& boutons)
{
    const float increment = interface->RetourneIncrementMolette();
    const bool interieur = Distance(ou) < rayonInterieur;
    const int tag = interieur ? tagInterieur : tagExterieur;
    float& valeurElement = interieur ? valeurInterieure : valeurExterieure;
    const float diviseur = interieur ? facteurFin : 1.0f;
    if (boutons() & kBoutonsSeuls) interface->IndiqueBoutons(boutons(), tag);
    float pas = distance * increment;
    if (boutons() & kMaj) pas /= diviseur;
    value = Borne01(valeurElement + pas);
    bounceValue();
    beginEdit();
    interface->setParameterAutomated(tag, value);
    endEdit();
    valeurElement = value;
    return true;
}

void CBoutonRotatifDouble::onMouseWheelEvent(MouseWheelEvent& evenement)
{
    Molette(evenement, [this](const CPoint& ou, const CMouseWheelAxis& axe, float distance,
                              const CButtonState& boutons) { return onWheel(ou, axe, distance, boutons); });
}

void CBoutonRotatifDouble::draw(CDrawContext* contexte)
{
    if (bitmapFond && hauteurFond > 0 && largeurFond > 0)
        bitmapFond->draw(contexte, CRect(origineX, origineY, origineX + largeurFond, origineY + hauteurFond),
                         CPoint(0, 0));
    const auto anneau = [&]
    {
        if (!bitmapExterieur || hauteurFrameExterieur <= 0 || largeurExterieur <= 0) return;
        int k = nbrFramesExterieur - 1;
        for (int i = 1; i < nbrFramesExterieur; ++i)
            if (static_cast<float>(i) / static_cast<float>(nbrFramesExterieur) > valeurExterieure)
            {
                k = i - 1;
                break;
            }
        bitmapExterieur->draw(
            contexte,
            CRect(origineX, origineY, origineX + largeurExterieur, origineY + hauteurFrameExterieur),
            CPoint(0, static_cast<double>(k) * hauteurFrameExterieur));
    };
    if (ordreExterieur == 0) anneau();
    if (bitmapInterieur && hauteurFrameInterieur > 0 && largeurInterieur > 0)
    {
        const int total = hauteurFrameInterieur * (nbrFramesInterieur - 1);
        const int y =
            EntierBorne(static_cast<double>(valeurInterieure * static_cast<float>(total)), 0, total);
        const int decalage = y / hauteurFrameInterieur * hauteurFrameInterieur;
        const int gauche = centreX - largeurInterieur / 2;
        const int haut = centreY - hauteurFrameInterieur / 2;
        bitmapInterieur->draw(contexte,
                              CRect(gauche, haut, gauche + largeurInterieur, haut + hauteurFrameInterieur),
                              CPoint(0, decalage));
    }
    if (ordreExterieur == 1) anneau();
    setDirty(false);
}

void CBoutonRotatifDouble::MiseAJourComposant(int tag, float valeur)
{
    valeur = Borne01(valeur);
    float& cible = tag == tagInterieur ? valeurInterieure : valeurExterieure;
    if (valeur == cible) return;
    cible = valeur;
    setDirty(true);
    invalid();
}

int CBoutonRotatifDouble::Index(const CPoint& ou) const
{
    if (zoneInterieure.pointInside(ou)) return tagInterieur;
    if (zoneExterieure.pointInside(ou)) return tagExterieur;
    return -1;
}

int CBoutonRotatifDouble::GetIndexVST(int x, int y)
{
    return attache ? Index(CPoint(x, y)) : -1;
}

int32_t CBoutonRotatifDouble::getTag() const
{
    return Index(pointSurvol);
}
