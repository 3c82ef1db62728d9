#include "gui/BoutonLineaire.h"

#include "gui/EvenementsWidget.h"
#include "gui/GesteContinu.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/VisibiliteWidget.h"

#include <cmath>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr int32_t kStyleBase = 64;
constexpr int kLooks = 3;
constexpr int64_t kLimite = int64_t{1} << 30;
enum Couleur
{
    kCadreBoite,
    kFondBoite,
    kCadreBarre,
    kFondBarre
};

int Entier(double x)
{
    return static_cast<int>(EntierBorne(x, -kLimite, kLimite));
}
} // namespace

CBoutonLineaire::CBoutonLineaire(const CRect& taille, IControlListener* ecouteur, int tag, int debutCourse,
                                 int finCourse, CBitmap* poignee, CBitmap* fond, const CPoint& offset,
                                 CInterfaceEffetVst* interface, CViewContainer* conteneur, float facteurFin,
                                 const CRect& tailleFrame, int horizontal, int centre)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, debutCourse, finCourse, poignee, fond, offset,
                 kStyleBase),
      facteurFin(FacteurFin(facteurFin)), zoneOffset(taille), hauteur(static_cast<int>(taille.getHeight())),
      largeur(static_cast<int>(taille.getWidth())), positionX(static_cast<int>(taille.left)),
      positionY(static_cast<int>(taille.top)), offsetX(static_cast<int>(offset.x)),
      longueurCourse(finCourse - debutCourse), debutCourse(debutCourse), horizontal(horizontal),
      dessine(poignee ? 0 : 1), centre(centre), images{poignee, nullptr, nullptr}
{
    value = Borne01(interface->getParameter(tag));
    interface->RetourneIncrementMolette(); // read again at each wheel turn
    zoneOffset.offset(offset.x, offset.y);
    zoneFrame = tailleFrame;
    zoneFrame.offset(offset.x, offset.y);
    if (dessine)
    {
        couleurs[kCadreBarre] = kGreyCColor;
        couleurs[kFondBarre] = kGreyCColor;
        couleurs[kFondBoite] = kBlackCColor;
        couleurs[kCadreBoite] = kBlackCColor;
        largeurPoignee = static_cast<int>(zoneOffset.getWidth());
        hauteurPoignee = static_cast<int>(zoneOffset.getHeight());
    }
    else
    {
        for (CColor& c : couleurs)
            c = kWhiteCColor;
        largeurPoignee = static_cast<int>(poignee->getWidth());
        hauteurPoignee = static_cast<int>(poignee->getHeight());
    }
    setDirty(false);
}

void CBoutonLineaire::setTypeSouris(int mode, int largeur, int index, int premier, int dernier)
{
    modeSouris = mode;
    largeurColonne = largeur;
    indexLigne = index;
    premierIndex = premier;
    dernierIndex = dernier;
}

void CBoutonLineaire::setFacteurNormal(float facteur)
{
    facteurNormal = FacteurFin(facteur);
}

void CBoutonLineaire::setColor(int quelle, const CColor& couleur)
{
    if (quelle >= 0 && quelle < kCouleurs) couleurs[quelle] = couleur;
}

void CBoutonLineaire::setImageBouton(int quelle, CBitmap* image)
{
    if (quelle >= 0 && quelle < kImages && image) images[quelle] = image;
}

int CBoutonLineaire::PositionCourse(const CPoint& ou) const
{
    return horizontal ? Entier(ou.x - positionX - offsetX - debutCourse)
                      : Entier(ou.y - positionY - debutCourse);
}

float CBoutonLineaire::ValeurA(int position) const
{
    const float v = static_cast<float>(position) / static_cast<float>(longueurCourse);
    return horizontal ? v : 1.0f - v;
}

CRect CBoutonLineaire::RectanglePoignee() const
{
    const double v = Borne01(value);
    CRect r;
    if (horizontal)
    {
        r.left = positionX + offsetX + Entier(v * longueurCourse) + debutCourse - largeurPoignee / 2;
        r.top = positionY;
    }
    else
    {
        r.left = positionX + offsetX;
        r.top = positionY + Entier((1.0 - v) * longueurCourse) + debutCourse - hauteurPoignee / 2;
    }
    r.right = r.left + largeurPoignee;
    r.bottom = r.top + hauteurPoignee;
    return r;
}

CMouseEventResult CBoutonLineaire::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    if (longueurCourse <= 0) return kMouseEventHandled;
    const CButtonState boutons = Boutons(etat);
    const int tag = getTag();
    typeRaccourcis = interface->GetTypeRaccourcis();
    CGesteContinu::DecodeFin(boutons, typeRaccourcis, fin, clicSimple);
    const int modificateurs = boutons() & kModificateurs;
    if (typeRaccourcis == 0)
    {
        modifDefaut = (boutons() & kCommande) && !(boutons() & kToucheControl) ? kCommande : 0;
        if (modifDefaut && clicSimple)
        {
            value = Borne01(interface->GetValeurDefaut(tag));
            valueChanged();
            invalid();
            return kMouseEventHandled; // the recall ends the press: no gesture opens
        }
        if (modifDefaut && fin) interface->SetValeurDefaut(tag, value);
    }
    else
    {
        modifDefaut = 0;
        if (modificateurs == (kMaj | kCommande)) interface->SetValeurDefaut(tag, value);
        if (modificateurs == kOpt) value = Borne01(interface->GetValeurDefaut(tag));
    }
    interface->IndiqueBoutons(boutons(), tag);
    const CRect poignee = RectanglePoignee();
    const bool dedans =
        ou.x >= poignee.left && ou.x < poignee.right && ou.y >= poignee.top && ou.y < poignee.bottom;
    const bool saut = dessine || (forceSaut && !dedans);
    positionPresse = PositionCourse(ou);
    if (saut)
    {
        positionPresse = std::clamp(positionPresse, 0, longueurCourse);
        value = ValeurA(positionPresse);
        if (isDirty() && getListener()) valueChanged();
    }
    if (!horizontal) xPresse = Entier(ou.x - positionX);
    valeurPresse = value;
    presse = 1;
    invalid();
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CBoutonLineaire::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    if (etat.getButtonState() == 0) return kMouseEventNotHandled;
    if (!presse) return kMouseEventHandled;
    const CButtonState boutons = Boutons(etat);
    const int tag = getTag();
    CGesteContinu::DecodeFin(boutons, typeRaccourcis, fin, clicSimple);
    interface->IndiqueBoutons(boutons(), tag);
    const float facteur = fin ? facteurFin : facteurNormal;
    const float course = static_cast<float>(longueurCourse) * facteur;
    const float d = static_cast<float>(PositionCourse(ou) - positionPresse);
    const int colonne = Entier(ou.x - positionX - xPresse);
    const bool voisin = modeSouris == kModeLigne && !horizontal && largeurColonne >= 1 &&
                        std::abs(colonne) >= largeurColonne && fin == 0;
    if (voisin)
    {
        const int k = colonne / largeurColonne;
        if (indexLigne + k >= premierIndex && indexLigne + k <= dernierIndex)
            interface->setParameter(tag + k, Borne01(valeurPresse - d / course));
    }
    else
    {
        value = Borne01(horizontal ? valeurPresse + d / course : valeurPresse - d / course);
        bounceValue();
        if (isDirty() && getListener()) valueChanged();
    }
    if (isDirty()) invalid();
    if (modifDefaut && fin) interface->SetValeurDefaut(tag, value);
    return kMouseEventHandled;
}

CMouseEventResult CBoutonLineaire::onMouseUp(CPoint&, const CButtonState&)
{
    if (presse) FinGeste();
    return kMouseEventHandled;
}

CMouseEventResult CBoutonLineaire::onMouseCancel()
{
    if (presse) FinGeste();
    return kMouseEventHandled;
}

void CBoutonLineaire::FinGeste()
{
    interface->IndiqueBoutons(0, getTag());
    presse = 0;
    if (isDirty()) invalid();
    endEdit();
}

bool CBoutonLineaire::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                              const CButtonState& boutons)
{
    if (boutons.getButtonState()) interface->IndiqueBoutons(boutons(), getTag());
    const float increment = interface->RetourneIncrementMolette();
    value = Borne01(value + distance * increment / ((boutons() & kMaj) ? facteurFin : facteurNormal));
    bounceValue();
    if (isDirty() && getListener())
    {
        beginEdit();
        valueChanged();
        endEdit();
    }
    return true;
}

void CBoutonLineaire::onMouseWheelEvent(MouseWheelEvent& evenement)
{
    Molette(evenement, [this](const CPoint& ou, const CMouseWheelAxis& axe, float distance,
                              const CButtonState& boutons) { return onWheel(ou, axe, distance, boutons); });
}

void CBoutonLineaire::draw(CDrawContext* contexte)
{
    const CRect vue = getViewSize();
    if (CBitmap* fond = getDrawBackground()) fond->draw(contexte, vue, CPoint(0, 0));
    if (longueurCourse > 0 && dessine)
    {
        contexte->setFillColor(couleurs[kFondBoite]);
        contexte->setFrameColor(couleurs[kCadreBoite]);
        contexte->drawRect(vue, kDrawFilled);
        contexte->drawRect(vue, kDrawStroked);
        const double v = Borne01(value);
        CRect barre(vue);
        if (!horizontal)
        {
            barre.left = positionX + offsetX;
            barre.right = barre.left + largeurPoignee;
            barre.top = positionY + Entier((1.0 - v) * longueurCourse + 0.5) + debutCourse;
        }
        else if (!centre)
        {
            barre.left = positionX + offsetX;
            barre.right = barre.left + Entier(v * longueurCourse + 0.5) + debutCourse;
        }
        else if (v > 0.5)
        {
            barre.left = vue.left + largeurPoignee / 2;
            barre.right = barre.left + Entier((v - 0.5) * longueurCourse) + debutCourse;
        }
        else
        {
            barre.right = vue.right - largeurPoignee / 2;
            barre.left = barre.right - Entier((0.5 - v) * longueurCourse) + debutCourse;
        }
        contexte->setFillColor(couleurs[kFondBarre]);
        contexte->setFrameColor(couleurs[kCadreBarre]);
        contexte->drawRect(barre, kDrawFilled);
        contexte->drawRect(barre, kDrawStroked);
    }
    else if (longueurCourse > 0 && images[0])
        images[0]->draw(contexte, RectanglePoignee(), CPoint(0, 0));
    setDirty(false);
}

void CBoutonLineaire::MiseAJourComposant(int, float valeur)
{
    const float v = Borne01(valeur);
    if (v == value) return; // hosts repeat unchanged values: nothing to redraw
    value = v;
    setDirty(true);
    invalid();
}

void CBoutonLineaire::ChangementTypeComposant(int, long type)
{
    if (type >= 0 && type < kLooks && images[type]) setHandle(images[type]);
    if (CBitmap* poignee = getHandle())
    {
        const double taillePoignee = horizontal ? poignee->getWidth() : poignee->getHeight();
        const double tailleFond = horizontal ? getViewSize().getWidth() : getViewSize().getHeight();
        debutCourse = Entier(taillePoignee / 2);
        longueurCourse = Entier(tailleFond - taillePoignee / 2) - debutCourse;
    }
    setDirty(true);
    invalid(); // a look change shows at once
}

int CBoutonLineaire::GetIndexVST(int x, int y)
{
    return zoneFrame.pointInside(CPoint(x, y)) ? getTag() : -1;
}

void CBoutonLineaire::setNewSize(int nouvelleLargeur, int nouvelleHauteur)
{
    if (!dessine) return;
    const int dl = nouvelleLargeur >= 0 ? nouvelleLargeur - largeur : 0;
    const int dh = nouvelleHauteur >= 0 ? nouvelleHauteur - hauteur : 0;
    if (horizontal && nouvelleLargeur > 0) longueurCourse = nouvelleLargeur;
    if (!horizontal && nouvelleHauteur > 0) longueurCourse = nouvelleHauteur;
    largeur += dl;
    hauteur += dh;
    zoneOffset.right += dl;
    zoneOffset.bottom += dh;
    zoneFrame.right += dl;
    zoneFrame.bottom += dh;
    invalid();
    CRect vue = getViewSize();
    vue.right += dl;
    vue.bottom += dh;
    setViewSize(vue, true);
    setMouseableArea(vue);
    largeurPoignee = static_cast<int>(zoneOffset.getWidth());
    hauteurPoignee = static_cast<int>(zoneOffset.getHeight());
    setDirty(true);
    invalid();
}

void CBoutonLineaire::setNewPosition(int x, int y)
{
    const int dx = x - positionX;
    const int dy = y - positionY;
    positionX = x;
    positionY = y;
    zoneOffset.offset(dx, dy);
    zoneFrame.offset(dx, dy);
    VisibiliteWidget::Deplace(this, dx, dy);
}
