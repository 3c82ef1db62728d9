// The value bubble the editor shows by the mouse: a parameter's name, " : ", its value text and unit
// (or a given text), on the narrowest of four backgrounds (widest first) that holds (length + 4) x 5
// pixels, the text centred in white above the bubble's bottom 10 pixels. A text wider, as the font lays
// it out, than the background widens the bubble (the background's ends kept, its middle repeated), so no
// text is ever cut. It never takes the mouse and is
// never the control under it. The composed text holds at most 259 characters; a null text from the
// plug-in counts as empty.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vstgui/lib/cview.h>

class CInterfaceEffetVst;

class CPopUp : public CWidgetVst<CCopieDetachee<VSTGUI::CView>>
{
public:
    static constexpr int kTailleTexte = 260;

    CPopUp(const VSTGUI::CRect& taille, VSTGUI::CBitmap* fond1, VSTGUI::CBitmap* fond2,
           VSTGUI::CBitmap* fond3, VSTGUI::CBitmap* fond4, const VSTGUI::CPoint& offset,
           CInterfaceEffetVst* interface, VSTGUI::CViewContainer* conteneur);
    CPopUp(const CPopUp&) = default;

    VSTGUI::CBaseObject* newCopy() const override { return new CPopUp(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;

    void SetIndexParametre(int index, int avecNom, const char* texte);
    void SelectTaille();
    void SetPosition(int x, int y);
    const char* Texte() const { return texte; }

    void MiseAJourComposant(int, float) override { setDirty(true); }

private:
    void Ajoute(const char* morceau);
    void Redimensionne();
    void DessineFond(VSTGUI::CDrawContext* contexte);

    VSTGUI::CBitmap* fonds[4];
    int indexParametre = 0;
    int positionX = 10, positionY = 10;
    char texte[kTailleTexte] = " ";
    VSTGUI::CBitmap* fondCourant;
};
