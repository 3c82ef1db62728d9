// The read-only text line: a fixed prefix followed by the plug-in's value text of its parameter, fetched
// at each draw (the value an update carries only triggers the redraw). Prefix and composed text hold at
// most 255 characters; a null prefix or value text is empty. It answers no hit test and has no looks.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vstgui/lib/controls/cparamdisplay.h>

class CInterfaceEffetVst;

class CAfficheTexte : public CWidgetVst<CCopieDetachee<VSTGUI::CParamDisplay>>
{
public:
    static constexpr int kTailleTexte = 256;

    CAfficheTexte(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                  VSTGUI::CBitmap* fond, long style, CInterfaceEffetVst* interface,
                  VSTGUI::CViewContainer* conteneur, const char* prefixe);
    CAfficheTexte(const CAfficheTexte&) = default;

    VSTGUI::CView* newCopy() const override { return new CAfficheTexte(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    const char* TexteCompose() const { return texteCompose; }

    void MiseAJourComposant(int tag, float valeur) override;

private:
    char texteCompose[kTailleTexte] = {};
    char prefixe[kTailleTexte] = {};
};
