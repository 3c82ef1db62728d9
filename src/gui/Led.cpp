#include "gui/Led.h"

#include "gui/BinsWidget.h"
#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
constexpr float kEteinte = 0.0f; // what a left press sends
}

CLed::CLed(const CRect& taille, IControlListener* ecouteur, int tag, int nbrFrames, int hauteurFrame,
           int inverse, CBitmap* fond, CBitmap* bitmap1, const CPoint& offset, CInterfaceEffetVst* interface,
           CViewContainer* conteneur)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, AuMoinsUn(nbrFrames), hauteurFrame,
                 AuMoinsUn(nbrFrames), fond, offset),
      rectangleDessin(taille), inverse(inverse), bitmaps{fond, bitmap1, nullptr}
{
    zoneFrame = taille;
    repeintAffichage = true;
    const float v = interface->getParameter(tag);
    value = v == v ? v : 0.0f; // held to the bins when drawn
    zoneFrame.offset(offset.x, offset.y);
    setDirty(false);
}

CLed::CLed(const CLed& autre)
    : CWidgetVst(autre, autre.getViewSize(), autre.getListener(), autre.getTag(), autre.Frames(),
                 autre.getHeightOfOneImage(), autre.Frames(), autre.getBackground(), autre.getOffset()),
      rectangleDessin(autre.rectangleDessin), inverse(autre.inverse),
      modeEtatLed(autre.modeEtatLed), bitmaps{autre.bitmaps[0], autre.bitmaps[1], autre.bitmaps[2]}
{
    value = autre.value;
    setTransparency(false);
    setDirty(false);
}

int CLed::Frames() const
{
    return AuMoinsUn(getNumSubPixmaps());
}

void CLed::draw(CDrawContext* contexte)
{
    if (modeEtatLed) value = interface->getEtatLed(getTag());
    const int n = Frames();
    value = BinsWidget::EntreCentres(value, n);
    BinsWidget::Dessine(contexte, getDrawBackground(), rectangleDessin,
                        BinsWidget::Frame(value, n, inverse != 0), getHeightOfOneImage());
    setDirty(false);
}

CMouseEventResult CLed::onMouseDown(CPoint&, const CButtonState& boutons)
{
    if (!(boutons() & kGauche)) return kMouseEventNotHandled;
    interface->setParameterAutomated(getTag(), kEteinte);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CLed::MiseAJourComposant(int, float valeur)
{
    if (valeur == value) return;
    value = BinsWidget::EntreCentres(valeur, Frames());
    setDirty(true);
    invalid();
}

void CLed::ChangementTypeComposant(int, long type)
{
    if (type >= 0 && type < kLooks && bitmaps[type]) setBackground(bitmaps[type]);
    invalid(); // a look change shows at once
}
