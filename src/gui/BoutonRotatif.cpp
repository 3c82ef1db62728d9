#include "gui/BoutonRotatif.h"

#include "gui/EvenementsWidget.h"
#include "gui/InterfaceEffetVst.h"
#include "gui/VisibiliteWidget.h"

#include <cmath>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using namespace EvenementsWidget;

namespace
{
const CColor kModeGrisCColor = MakeCColor(0, 0, 0, 80);
constexpr int kLookNormal = 0;
constexpr int kLookAlternatif = 1;
} // namespace

CBoutonRotatif::CBoutonRotatif(const CRect& taille, IControlListener* ecouteur, int tag, int nbrFrames,
                               int hauteurFrame, CBitmap* bitmap0, CBitmap* bitmap1, const CPoint& offset,
                               CInterfaceEffetVst* interface, CViewContainer* conteneur, int demiHauteur,
                               int demiLargeur, int centreX, int centreY, float facteurFin,
                               const CRect& tailleFrame, int inverseBitmap)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, AuMoinsUn(nbrFrames), hauteurFrame, bitmap0,
                 offset),
      bitmap0(bitmap0), bitmap1(bitmap1), positionX(static_cast<int>(taille.left)),
      positionY(static_cast<int>(taille.top)), couleurGris(kModeGrisCColor),
      rayon(std::min(demiHauteur, demiLargeur)), geste(interface, facteurFin)
{
    setValue(Borne01(interface->getParameter(tag)));
    interface->RetourneIncrementMolette(); // read again at each wheel turn
    setInverseBitmap(inverseBitmap != 0);
    const auto zoneAutour = [&](const CRect& r)
    {
        const int x = static_cast<int>(r.left) + centreX;
        const int y = static_cast<int>(r.top) + centreY;
        return CRect(x - demiLargeur, y - demiHauteur, x + demiLargeur, y + demiHauteur);
    };
    zone = zoneAutour(taille);
    this->centreX = static_cast<int>((zone.left + zone.right) / 2);
    this->centreY = static_cast<int>((zone.top + zone.bottom) / 2);
    zoneFrame = zoneAutour(tailleFrame);
    ChangementTypeComposant(tag, interface->GetTypeComposantGraphique(tag));
    setDirty(false);
}

void CBoutonRotatif::draw(CDrawContext* contexte)
{
    CBitmap* image = getDrawBackground();
    const int n = AuMoinsUn(getNumSubPixmaps());
    const double h = getHeightOfOneImage();
    if (image && h > 0)
    {
        const float v = Borne01(getValueNormalized());
        const int frame =
            EntierBorne(static_cast<double>(getInverseBitmap() ? 1.0f - v : v) * (n - 1), 0, n - 1);
        image->draw(contexte, getViewSize(), CPoint(0, frame * h));
    }
    if (modeGris)
    {
        contexte->setFillColor(couleurGris);
        contexte->setFrameColor(couleurGris);
        contexte->drawRect(zone, kDrawFilledAndStroked);
    }
    setDirty(false);
}

bool CBoutonRotatif::DansZone(const CPoint& ou) const
{
    if (modeRoue) return zone.pointInside(ou);
    const double dx = ou.x - centreX;
    const double dy = centreY - ou.y;
    return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) <= rayon;
}

bool CBoutonRotatif::hitTest(const CPoint& ou, const Event& evenement)
{
    return CAnimKnob::hitTest(ou, evenement) && (modeGris || DansZone(ou));
}

CMouseEventResult CBoutonRotatif::onMouseDown(CPoint& ou, const CButtonState& etat)
{
    if (modeGris) return kMouseEventHandled;
    if (!DansZone(ou)) return kMouseEventNotHandled;
    geste.Presse(*this, ou, Boutons(etat));
    invalid();
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CBoutonRotatif::onMouseMoved(CPoint& ou, const CButtonState& etat)
{
    if (modeGris || !geste.Presse() || etat.getButtonState() == 0) return kMouseEventHandled;
    geste.Glisse(*this, ou, Boutons(etat), inversion != 0);
    return kMouseEventHandled;
}

CMouseEventResult CBoutonRotatif::onMouseUp(CPoint&, const CButtonState& etat)
{
    if (geste.Presse()) geste.Relache(*this, Boutons(etat), !modeGris);
    return kMouseEventHandled;
}

CMouseEventResult CBoutonRotatif::onMouseCancel()
{
    if (geste.Presse()) geste.Termine(*this);
    return kMouseEventHandled;
}

bool CBoutonRotatif::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                             const CButtonState& boutons)
{
    geste.Molette(*this, distance, boutons);
    return true;
}

void CBoutonRotatif::onMouseWheelEvent(MouseWheelEvent& evenement)
{
    Molette(evenement, [this](const CPoint& ou, const CMouseWheelAxis& axe, float distance,
                              const CButtonState& boutons) { return onWheel(ou, axe, distance, boutons); });
}

void CBoutonRotatif::onKeyboardEvent(KeyboardEvent& evenement)
{
    Touche(evenement, [this](VstKeyCode& code) { return onKeyDown(code); });
}

void CBoutonRotatif::MiseAJourComposant(int, float valeur)
{
    const float v = Borne01(valeur);
    if (v == value) return; // hosts repeat unchanged values: nothing to redraw
    value = v;
    setDirty(true);
    invalid();
}

void CBoutonRotatif::ChangementTypeComposant(int, long type)
{
    if (type == kLookNormal && bitmap0) setBackground(bitmap0);
    if (type == kLookAlternatif && bitmap1) setBackground(bitmap1);
    setDirty(true);
    invalid();
}

void CBoutonRotatif::setInversion(int inverseBitmap, int inverse)
{
    setInverseBitmap(inverseBitmap != 0);
    inversion = inverse;
}

void CBoutonRotatif::setNewPosition(int x, int y)
{
    const int dx = x - positionX;
    const int dy = y - positionY;
    positionX = x;
    positionY = y;
    centreX += dx;
    centreY += dy;
    zone.offset(dx, dy);
    zoneFrame.offset(dx, dy);
    VisibiliteWidget::Deplace(this, dx, dy);
}
