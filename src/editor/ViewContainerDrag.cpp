#include "editor/ViewContainerDrag.h"

#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

CViewContainerDrag::CViewContainerDrag(const CRect& taille) : CViewContainer(taille) {}

CMouseEventResult CViewContainerDrag::onMouseDown(CPoint& ou, const CButtonState& boutons)
{
    glisse = 0;
    if (getViewAt(ou, GetViewOptions()) != nullptr) return CViewContainer::onMouseDown(ou, boutons);
    cadre = getFrame();
    largeurCadre = cadre ? static_cast<int>(cadre->getWidth()) : 0;
    hauteurCadre = cadre ? static_cast<int>(cadre->getHeight()) : 0;
    // Nowhere to move in: the press is taken and nothing follows.
    if (largeurCadre <= 0 || hauteurCadre <= 0) return kMouseEventHandled;
    glisse = 1;
    dernierPoint = ou;
    return kMouseEventHandled;
}

CMouseEventResult CViewContainerDrag::onMouseUp(CPoint& ou, const CButtonState& boutons)
{
    glisse = 0;
    return CViewContainer::onMouseUp(ou, boutons);
}

CMouseEventResult CViewContainerDrag::onMouseMoved(CPoint& ou, const CButtonState& boutons)
{
    if (!glisse) return CViewContainer::onMouseMoved(ou, boutons);
    if (boutons.getButtonState() == 0)
    {
        // The button went up outside: the drag ends here.
        if (cadre)
        {
            cadre->setDirty(true);
            cadre->invalid();
        }
        setDirty(true);
        invalid();
        glisse = 0;
        return CViewContainer::onMouseMoved(ou, boutons);
    }
    int dx = static_cast<int>(ou.x - dernierPoint.x);
    int dy = static_cast<int>(ou.y - dernierPoint.y);
    CRect r = getViewSize();
    if (r.left + dx < 0 || r.right + dx > largeurCadre) dx = 0;
    if (r.top + dy < kHautMin || r.bottom + dy > hauteurCadre) dy = 0;
    dernierPoint = ou;
    if (dx != 0 || dy != 0)
    {
        invalid(); // the place it leaves
        r.offset(dx, dy);
        setViewSize(r, true);
        setMouseableArea(r);
    }
    setDirty(true);
    invalid();
    if (cadre) cadre->invalid();
    return kMouseEventHandled;
}
