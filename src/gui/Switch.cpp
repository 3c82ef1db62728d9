#include "gui/Switch.h"

#include "gui/BinsWidget.h"
#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/VisibiliteWidget.h"

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr int kDeuxFrames = 2;
constexpr float kMoitie = 0.5f;
constexpr float kDefaut = 0.0f;
} // namespace

CSwitch::CSwitch(const CRect& taille, IControlListener* ecouteur, int tag, int nbrFrames, int hauteurFrame,
                 int ordreInverse, CBitmap* bitmap0, CBitmap* bitmap1, CBitmap* bitmap2, CBitmap* bitmap3,
                 const CPoint& offset, CInterfaceEffetVst* interface, CViewContainer*,
                 const CRect& tailleFrame, int survol)
    : CWidgetVst(interface, nullptr, taille, ecouteur, tag, AuMoinsUn(nbrFrames), hauteurFrame,
                 AuMoinsUn(nbrFrames), bitmap0, offset),
      ordreInverse(ordreInverse), bitmaps{bitmap0, bitmap1, bitmap2, bitmap3}, survol(survol),
      rectangleDessin(taille)
{
    zoneFrame = tailleFrame;
    const float v = interface->getParameter(tag);
    value = v == v ? v : 0.0f; // held to the bins when drawn
    const int look = interface->GetTypeComposantGraphique(tag);
    if (look >= 0 && look < kLooks && bitmaps[look]) setBackground(bitmaps[look]);
    zoneFrame.offset(offset.x, offset.y);
    setDirty(false);
}

int CSwitch::Frames() const
{
    return AuMoinsUn(getNumSubPixmaps());
}

void CSwitch::draw(CDrawContext* contexte)
{
    const int n = Frames();
    value = BinsWidget::EntreCentres(value, n);
    BinsWidget::Dessine(contexte, getDrawBackground(), rectangleDessin,
                        BinsWidget::Frame(value, n, ordreInverse != 0), getHeightOfOneImage());
    setDirty(false);
}

CMouseEventResult CSwitch::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    const CButtonState boutons = Boutons(etat);
    const int n = Frames();
    centreHaut = BinsWidget::CentreHaut(n);
    centreBas = BinsWidget::CentreBas(n);
    value = BinsWidget::EntreCentres(value, n);
    if (n == kDeuxFrames)
    {
        if (boutons.getButtonState())
        {
            value += 1.0f / static_cast<float>(n);
            if (value > centreHaut) value = centreBas;
        }
        if (boutons() & kGauche) beginEdit(); // the press's value belongs to the gesture
        valueChanged();
    }
    else
    {
        interface->IndiqueBoutons(boutons(), getTag());
        valeurPresse = value;
    }
    invalid();
    if (!(boutons() & kGauche)) return kMouseEventNotHandled;
    if (!isEditing()) beginEdit();
    if ((boutons() & kModificateurs) == kCommande)
    {
        if (value != kDefaut)
        {
            value = kDefaut;
            valueChanged();
        }
        invalid();
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    return onMouseMoved(ou, boutons);
}

CMouseEventResult CSwitch::onMouseMoved(CPoint&, const CButtonState& boutons)
{
    const int n = Frames();
    if (boutons.getButtonState() && n != kDeuxFrames)
    {
        value = BinsWidget::CentreBas(n) + 1.0f / static_cast<float>(n);
        if (isDirty())
        {
            valueChanged();
            invalid();
        }
    }
    return kMouseEventHandled;
}

CMouseEventResult CSwitch::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing()) Relache();
    return kMouseEventHandled;
}

CMouseEventResult CSwitch::onMouseCancel()
{
    if (isEditing()) Relache();
    return kMouseEventHandled;
}

void CSwitch::Relache()
{
    if (Frames() != kDeuxFrames)
    {
        value = valeurPresse < kMoitie ? centreHaut : centreBas;
        valueChanged();
        if (bitmaps[1]) setBackground(value < kMoitie ? bitmaps[0] : bitmaps[1]);
        interface->IndiqueBoutons(0, getTag()); // the plug-in sees every release as no button
        invalid();
    }
    endEdit();
}

CMouseEventResult CSwitch::onMouseEntered(CPoint&, const CButtonState&)
{
    VisibiliteWidget::Survol(this, survol, bitmaps[0], bitmaps[1], true);
    return kMouseEventHandled;
}

CMouseEventResult CSwitch::onMouseExited(CPoint&, const CButtonState&)
{
    VisibiliteWidget::Survol(this, survol, bitmaps[0], bitmaps[1], false);
    return kMouseEventHandled;
}

void CSwitch::MiseAJourComposant(int, float valeur)
{
    const float v = BinsWidget::EntreCentres(valeur, Frames());
    if (v == value) return; // hosts repeat unchanged values: nothing to redraw
    value = v;
    setDirty(true);
    invalid();
}

void CSwitch::ChangementTypeComposant(int, long type)
{
    if (type >= 0 && type < kLooks && bitmaps[type]) setBackground(bitmaps[type]);
    setDirty(true);
    invalid(); // a look change shows at once
}
