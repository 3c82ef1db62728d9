#include "gui/EditTexte.h"

#include "gui/InterfaceEffetVst.h"
#include "gui/VisibiliteWidget.h"

#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

CEditTexte::CEditTexte(const CRect& taille, IControlListener* ecouteur, int tag, CBitmap* fond, long style,
                       CInterfaceEffetVst* interface, CViewContainer* conteneur)
    : CWidgetVst(interface, conteneur, taille, ecouteur, tag, nullptr, fond, static_cast<int32_t>(style)),
      positionX(static_cast<int>(taille.left)), positionY(static_cast<int>(taille.top))
{
    repeintAffichage = true;
}

CMouseEventResult CEditTexte::onMouseDown(CPoint& ou, const CButtonState& boutons)
{
    if (CFrame* frame = getFrame()) frame->setFocusView(this);
    CTextEdit::onMouseDown(ou, boutons);
    // VSTGUI declines a press on a field already being edited: it is still ours
    return kMouseEventHandled;
}

void CEditTexte::MiseAJourComposant(int, float)
{
    const char* texte = interface->ParamToValue(getTag());
    setText(texte ? texte : "");
    setDirty(true);
}

void CEditTexte::setNewPosition(int x, int y)
{
    const int dx = x - positionX;
    const int dy = y - positionY;
    positionX = x;
    positionY = y;
    VisibiliteWidget::Deplace(this, dx, dy);
}
