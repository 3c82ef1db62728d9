#include "gui/Kick.h"

#include "gui/BinsWidget.h"
#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/VisibiliteWidget.h"

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr float kMoitie = 0.5f;
}

CKick::CKick(const CRect& taille, IControlListener* ecouteur, int tag, int nbrFrames, int hauteurFrame,
             int ordreInverse, CBitmap* bitmap0, CBitmap* bitmap1, CBitmap* bitmap2, CBitmap* bitmap3,
             const CPoint& offset, int rapporteIndex, CInterfaceEffetVst* interface,
             CViewContainer* conteneur, const CRect& tailleFrame, int survol)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, hauteurFrame, bitmap0, offset),
      ordreInverse(ordreInverse), rapporteIndex(rapporteIndex),
      survol(survol), bitmaps{bitmap0, bitmap1, bitmap2, bitmap3}, nbrFrames(AuMoinsUn(nbrFrames)),
      rectangleDessin(taille)
{
    const float v = interface->getParameter(tag);
    value = v == v ? v : kRelache;
    const int look = interface->GetTypeComposantGraphique(tag);
    if (look >= 0 && look < kLooks && bitmaps[look]) setBackground(bitmaps[look]);
    zoneFrame = tailleFrame;
    zoneFrame.offset(offset.x, offset.y);
    repeintAffichage = true;
    setDirty(false);
}

void CKick::draw(CDrawContext* contexte)
{
    value = Borne(value, kRelache, kPresse);
    int frame = EntierBorne(static_cast<double>(value) * nbrFrames, 0, nbrFrames - 1);
    if (ordreInverse) frame = Borne(1 - frame, 0, nbrFrames - 1);
    if (value > kMoitie) value = kPresse;
    BinsWidget::Dessine(contexte, getDrawBackground(), rectangleDessin, frame, getHeightOfOneImage());
    setDirty(false);
}

CMouseEventResult CKick::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    const CButtonState boutons = Boutons(etat);
    const int bouton = boutons.getButtonState();
    if (bouton != kGauche && bouton != kDroite) return kMouseEventNotHandled;
    interface->IndiqueBoutons(boutons(), getTag());
    value = kPresse;
    rapporte = 1;
    valueChanged();
    invalid();
    beginEdit();
    return onMouseMoved(ou, boutons);
}

CMouseEventResult CKick::onMouseMoved(CPoint&, const CButtonState& boutons)
{
    if (boutons.getButtonState() == 0) return kMouseEventNotHandled;
    value = kPresse;
    if (!rapporte)
    {
        rapporte = 1;
        valueChanged();
    }
    if (isDirty()) invalid();
    return kMouseEventHandled;
}

CMouseEventResult CKick::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing()) Relache();
    return kMouseEventHandled;
}

CMouseEventResult CKick::onMouseCancel()
{
    if (isEditing()) Relache();
    return kMouseEventHandled;
}

void CKick::Relache()
{
    value = kRelache;
    rapporte = 0;
    valueChanged();
    invalid();
    interface->IndiqueBoutons(0, getTag());
    endEdit();
}

CMouseEventResult CKick::onMouseEntered(CPoint& ou, const CButtonState& boutons)
{
    VisibiliteWidget::Survol(this, survol, bitmaps[0], bitmaps[1], true);
    return CView::onMouseEntered(ou, boutons);
}

CMouseEventResult CKick::onMouseExited(CPoint& ou, const CButtonState& boutons)
{
    VisibiliteWidget::Survol(this, survol, bitmaps[0], bitmaps[1], false);
    return CView::onMouseExited(ou, boutons);
}

void CKick::MiseAJourComposant(int, float valeur)
{
    if (valeur != valeur) valeur = kRelache;
    if (valeur == value) return;
    value = valeur;
    setDirty(true);
    invalid();
}

void CKick::ChangementTypeComposant(int, long type)
{
    if (type >= 0 && type < kLooks && bitmaps[type]) setBackground(bitmaps[type]);
    setDirty(true);
    invalid(); // a look change shows at once
}

int CKick::GetIndexVST(int x, int y)
{
    return rapporteIndex ? CWidgetVst::GetIndexVST(x, y) : -1;
}
