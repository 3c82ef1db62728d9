#include "gui/SwitchXPos.h"

#include "gui/BinsWidget.h"
#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/VisibiliteWidget.h"

#include <cmath>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr int kDeuxPositions = 2;
constexpr float kMoitie = 0.5f;
// A press this close to the current value (in bin widths) is a press on the current position.
constexpr float kSeuilPas = 0.75f;

CRect ZoneAutour(const CRect& r, int demiLargeur, int demiHauteur)
{
    const int cx = static_cast<int>((r.left + r.right) / 2);
    const int cy = static_cast<int>((r.top + r.bottom) / 2);
    return CRect(cx - demiLargeur, cy - demiHauteur, cx + demiLargeur, cy + demiHauteur);
}
} // namespace

CSwitchXPos::CSwitchXPos(const CRect& taille, IControlListener* ecouteur, int tag, int nbrFrames,
                         int hauteurFrame, int ordreInverse, CBitmap* bitmap0, CBitmap* bitmap1,
                         const CPoint& offset, CInterfaceEffetVst* interface, int demiHauteur,
                         int demiLargeur, int selectionDirecte, int horizontal, int discontinu,
                         CViewContainer* conteneur, const CRect& tailleFrame, int survol)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, AuMoinsUn(nbrFrames), hauteurFrame,
                 AuMoinsUn(nbrFrames), bitmap0, offset),
      ordreInverse(ordreInverse), selectionDirecte(selectionDirecte), horizontal(horizontal),
      discontinue(discontinu), bitmaps{bitmap0, bitmap1, nullptr, nullptr, nullptr, nullptr},
      zone(ZoneAutour(taille, demiLargeur, demiHauteur)), rectangleFrame(tailleFrame), survol(survol),
      rectangleDessin(taille)
{
    zoneFrame = ZoneAutour(tailleFrame, demiLargeur, demiHauteur);
    repeintAffichage = true;
    const float v = interface->getParameter(tag);
    value = v == v ? v : 0.0f; // held to the bins when drawn
    setDirty(false);
}

int CSwitchXPos::Frames() const
{
    return AuMoinsUn(getNumSubPixmaps());
}

void CSwitchXPos::draw(CDrawContext* contexte)
{
    const int n = Frames();
    value = BinsWidget::EntreCentres(value, n);
    BinsWidget::Dessine(contexte, getDrawBackground(), rectangleDessin,
                        BinsWidget::Frame(value, n, ordreInverse != 0), getHeightOfOneImage());
    setDirty(false);
}

bool CSwitchXPos::hitTest(const CPoint& ou, const Event& evenement)
{
    return CVerticalSwitch::hitTest(ou, evenement) && zone.pointInside(ou);
}

bool CSwitchXPos::Mesure()
{
    const int n = Frames();
    const int largeur = static_cast<int>(zone.getWidth());
    const int hauteur = static_cast<int>(zone.getHeight());
    pixelsParLigne = 0;
    pasLigne = 1;
    if (!horizontal)
        pixelsParPosition = hauteur / n;
    else if (!modeLigne)
        pixelsParPosition = largeur / n;
    else
    {
        pixelsParPosition = static_cast<int>(static_cast<int64_t>(nombreLignes) * largeur / n);
        pixelsParLigne = hauteur / nombreLignes;
        pasLigne = 1.0f / static_cast<float>(nombreLignes);
        if (pixelsParLigne < 1) return false;
    }
    return pixelsParPosition >= 1;
}

// The value of the position under `ou`; vertically from the top, or (patch mode, not `depuisLeHaut`) from
// the bottom.
float CSwitchXPos::Selection(const CPoint& ou, bool depuisLeHaut) const
{
    const float w = largeurBin;
    if (horizontal)
    {
        const int index = static_cast<int>(ou.x - zone.left) / pixelsParPosition;
        const float decalageLigne =
            modeLigne ? static_cast<float>(static_cast<int>(ou.y - zone.top) / pixelsParLigne) * pasLigne
                      : 0.0f;
        const float base = modePatch && selectionDirecte ? centreHaut - index * w : centreBas + index * w;
        return base + decalageLigne;
    }
    if (modePatch && !depuisLeHaut)
    {
        const int index = static_cast<int>(zone.bottom - ou.y) / pixelsParPosition;
        return selectionDirecte ? centreBas + index * w : centreHaut - index * w;
    }
    const int index = static_cast<int>(ou.y - zone.top) / pixelsParPosition;
    return centreHaut - index * w;
}

CMouseEventResult CSwitchXPos::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    if (!zone.pointInside(ou)) return kMouseEventNotHandled;
    if (!Mesure()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    const CButtonState boutons = Boutons(etat);
    const int tag = getTag();
    const int n = Frames();
    interface->IndiqueBoutons(boutons(), tag);
    typeRaccourcis = interface->GetTypeRaccourcis();
    modifDefaut = boutons() & kCommande;
    const bool droite = boutons.getButtonState() == kDroite;
    const int modificateurs = boutons() & kModificateurs;
    fin = droite || (boutons() & (typeRaccourcis == 0 ? kMaj : kCommande)) ? 1 : 0;
    if (typeRaccourcis == 0 && (boutons() & kToucheControl) && modifDefaut) modifDefaut = 0;
    clicSimple = fin == 0 && boutons.getButtonState() == kGauche ? kGauche : 0;
    if (typeRaccourcis == 0 && modifDefaut && clicSimple)
    {
        beginEdit(); // the default value opens the press's gesture: the host sees it inside the bracket
        value = Borne01(interface->GetValeurDefaut(tag));
        valueChanged();
    }
    if (boutonDroitDesactive) fin = 0;
    if (typeRaccourcis == 0 ? (modifDefaut && fin) : modificateurs == (kMaj | kCommande))
        interface->SetValeurDefaut(tag, value);
    if (typeRaccourcis != 0 && modificateurs == kOpt)
    {
        value = Borne01(interface->GetValeurDefaut(tag));
        invalid();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    centreBas = BinsWidget::CentreBas(n);
    centreHaut = BinsWidget::CentreHaut(n);
    largeurBin = 1.0f / static_cast<float>(n);
    value = BinsWidget::EntreCentres(value, n);
    dernierPoint = ou;
    valeurPresse = value;
    value = Borne01(Selection(ou, false));
    if (!selectionDirecte)
    {
        const float d = discontinue ? 0.0f : value - valeurPresse;
        if (std::fabs(d) < kSeuilPas * largeurBin && modePatch == 0)
        {
            int k = static_cast<int>((valeurPresse - centreBas) / largeurBin + kMoitie) + 1;
            if (k >= n) k = 0;
            value = centreBas + k * largeurBin;
        }
    }
    value = Borne01(value);
    if (!isEditing()) beginEdit(); // the press's value belongs to the gesture
    valueChanged();
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult CSwitchXPos::onMouseMoved(CPoint& ou, const CButtonState& boutons)
{
    if (!isEditing() || boutons.getButtonState() == 0 || !selectionDirecte) return kMouseEventHandled;
    if (ou != dernierPoint)
    {
        value = Borne01(Selection(ou, true));
        dernierPoint = ou;
        valueChanged();
        invalid();
    }
    else if (Frames() == kDeuxPositions && fin)
    {
        value = valeurPresse < kMoitie ? centreHaut : centreBas;
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CSwitchXPos::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing()) Relache();
    return kMouseEventHandled;
}

CMouseEventResult CSwitchXPos::onMouseCancel()
{
    if (isEditing()) Relache();
    return kMouseEventHandled;
}

void CSwitchXPos::Relache()
{
    if (Frames() == kDeuxPositions && fin)
    {
        value = valeurPresse;
        valueChanged();
        invalid();
    }
    interface->IndiqueBoutons(0, getTag());
    endEdit();
}

CMouseEventResult CSwitchXPos::onMouseEntered(CPoint& ou, const CButtonState& boutons)
{
    VisibiliteWidget::Survol(this, survol, bitmaps[0], bitmaps[1], true);
    return CView::onMouseEntered(ou, boutons);
}

CMouseEventResult CSwitchXPos::onMouseExited(CPoint& ou, const CButtonState& boutons)
{
    VisibiliteWidget::Survol(this, survol, bitmaps[0], bitmaps[1], false);
    return CView::onMouseExited(ou, boutons);
}

void CSwitchXPos::MiseAJourComposant(int, float valeur)
{
    const float v = BinsWidget::EntreCentres(valeur, Frames());
    if (v == value) return; // hosts repeat unchanged values: nothing to redraw
    value = v;
    setDirty(true);
    invalid();
}

void CSwitchXPos::ChangementTypeComposant(int, long type)
{
    if (type >= 0 && type < kLooks && bitmaps[type])
    {
        setBackground(bitmaps[type]);
        lookCourant = static_cast<int>(type);
    }
    setDirty(true);
    invalid();
}

void CSwitchXPos::SetBitmap0(CBitmap* look0, CBitmap* look1)
{
    bitmaps[0] = look0;
    bitmaps[1] = look1;
    ChangementTypeComposant(getTag(), lookCourant);
}

void CSwitchXPos::SetBitmap(CBitmap* look2, CBitmap* look3, CBitmap* look4, CBitmap* look5)
{
    bitmaps[2] = look2;
    bitmaps[3] = look3;
    bitmaps[4] = look4;
    bitmaps[5] = look5;
    setDirty(true);
    invalid();
}

void CSwitchXPos::SetLineNumber(int nombre)
{
    nombreLignes = AuMoinsUn(nombre);
    modeLigne = nombre > 1 ? 1 : 0;
}

// The view, the draw rectangle and both zones move by the same offset.
void CSwitchXPos::setNewPosition(int x, int y)
{
    const CCoord dx = x - rectangleDessin.left;
    const CCoord dy = y - rectangleDessin.top;
    rectangleDessin.offset(dx, dy);
    zone.offset(dx, dy);
    zoneFrame.offset(dx, dy);
    rectangleFrame.offset(dx, dy);
    VisibiliteWidget::Deplace(this, dx, dy);
}
