#include "gui/BoutonText.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/VisibiliteWidget.h"

#include <cstdio>
#include <vstgui/lib/cdrawcontext.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
const CColor kModeGrisCColor = MakeCColor(255, 255, 255, 20);
constexpr double kTaillePolice = 9.0;
constexpr int kStylePolice = -1; // the font's own
constexpr float kMillieme = 1000.0f;
constexpr double kDixieme = 0.1;
constexpr int kLookNormal = 0;
constexpr int kLookAlternatif = 1;
} // namespace

CBoutonText::CBoutonText(const CRect& taille, IControlListener* ecouteur, int tag, CBitmap* bitmap0,
                         CBitmap* bitmap1, CInterfaceEffetVst* interface, CViewContainer* conteneur,
                         int libre1, int libre2, float facteurFin, const CRect& tailleFrame, int blancAZero)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, bitmap0), bitmap0(bitmap0), bitmap1(bitmap1),
      couleurGris(kModeGrisCColor), positionX(static_cast<int>(taille.left)),
      positionY(static_cast<int>(taille.top)), blancAZero(blancAZero), rectangleTaille(taille),
      libre1(libre1), libre2(libre2), geste(interface, facteurFin)
{
    zoneFrame = tailleFrame;
    value = Borne01(interface->getParameter(tag));
    const int look = interface->GetTypeComposantGraphique(tag);
    if (look == kLookNormal && bitmap0) setBackground(bitmap0);
    if (look == kLookAlternatif && bitmap1) setBackground(bitmap1);
    setDirty(false);
}

void CBoutonText::Texte(float valeur, char (&texte)[kTailleTexte])
{
    if (valeur == 1.0f)
    {
        std::snprintf(texte, kTailleTexte, "100");
        return;
    }
    const int n = EntierBorne(static_cast<double>(Borne01(valeur) * kMillieme), 0, 1000);
    std::snprintf(texte, kTailleTexte, "%.1f", n * kDixieme);
}

void CBoutonText::DrawStringCross(CDrawContext* contexte, const char* texte, const CRect& rectangle)
{
    contexte->drawString(texte, rectangle, kCenterText, true);
}

void CBoutonText::draw(CDrawContext* contexte)
{
    char texte[kTailleTexte];
    Texte(value, texte);
    if (police) contexte->setFont(police, kTaillePolice, kStylePolice);
    if (blancAZero && value == 0.0f)
    {
        contexte->setFillColor(couleurGris);
        contexte->drawRect(rectangleTaille, kDrawFilled);
    }
    else
        DrawStringCross(contexte, texte, rectangleTaille);
    if (modeGris)
    {
        contexte->setFillColor(couleurGris);
        contexte->setFrameColor(couleurGris);
        contexte->drawRect(rectangleTaille, kDrawFilled);
        contexte->drawRect(rectangleTaille, kDrawStroked);
    }
    setDirty(false);
}

CMouseEventResult CBoutonText::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    if (modeGris) return kMouseEventHandled;
    if (!rectangleTaille.pointInside(ou)) return kMouseEventNotHandled;
    geste.Presse(*this, ou, Boutons(etat));
    invalid();
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CBoutonText::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    if (modeGris || !geste.Presse() || etat.getButtonState() == 0) return kMouseEventHandled;
    geste.Glisse(*this, ou, Boutons(etat), false);
    return kMouseEventHandled;
}

CMouseEventResult CBoutonText::onMouseUp(CPoint&, const CButtonState& etat)
{
    if (geste.Presse()) geste.Relache(*this, Boutons(etat), !modeGris);
    return kMouseEventHandled;
}

CMouseEventResult CBoutonText::onMouseCancel()
{
    if (geste.Presse()) geste.Termine(*this);
    return kMouseEventHandled;
}

bool CBoutonText::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                          const CButtonState& boutons)
{
    geste.Molette(*this, distance, boutons);
    return true;
}

void CBoutonText::onMouseWheelEvent(MouseWheelEvent& evenement)
{
    Molette(evenement, [this](const CPoint& ou, const CMouseWheelAxis& axe, float distance,
                              const CButtonState& boutons) { return onWheel(ou, axe, distance, boutons); });
}

void CBoutonText::MiseAJourComposant(int, float valeur)
{
    value = Borne01(valeur);
    setDirty(true);
    invalid();
}

void CBoutonText::ChangementTypeComposant(int, long type)
{
    if (type == kLookNormal && bitmap0) setBackground(bitmap0);
    if (type == kLookAlternatif && bitmap1) setBackground(bitmap1);
    setDirty(true);
    invalid();
}

void CBoutonText::setNewPosition(int x, int y)
{
    const int dx = x - positionX;
    const int dy = y - positionY;
    positionX = x;
    positionY = y;
    rectangleTaille.offset(dx, dy);
    zoneFrame.offset(dx, dy);
    VisibiliteWidget::Deplace(this, dx, dy);
}
