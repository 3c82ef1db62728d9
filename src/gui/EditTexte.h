// The editable text field: it shows the plug-in's value text of its parameter (empty until the first
// update) and lets the user type a new one; Return or the loss of focus reports it to the listener, which
// reads the text. A press focuses it and is always taken, also while it is already being edited. It
// answers no hit test and has no looks. A null value text shows as empty.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vstgui/lib/controls/ctextedit.h>

class CInterfaceEffetVst;

class CEditTexte : public CWidgetVst<CCopieDetachee<VSTGUI::CTextEdit>>
{
public:
    CEditTexte(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
               VSTGUI::CBitmap* fond, long style, CInterfaceEffetVst* interface,
               VSTGUI::CViewContainer* conteneur);
    CEditTexte(const CEditTexte&) = default;

    VSTGUI::CView* newCopy() const override { return new CEditTexte(*this); }
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;

    void MiseAJourComposant(int tag, float valeur) override;
    void setNewPosition(int x, int y);

private:
    int positionX, positionY;
};
