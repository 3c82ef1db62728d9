// A passive view that scrolls up to three tile bitmaps horizontally: its owner sets the tiles and a
// horizontal offset d, and the view draws the tiles shifted left by d from its top-left corner (tile 0
// from its x = d, the next ones behind it; with a view no wider than one tile only tiles 0 and 1). It takes
// no mouse input and reports to no listener; an update only marks it for redrawing. It holds one reference
// on each tile (the new one taken before the old one is released). A tile index outside 0..2 is ignored;
// a NaN offset counts as 0, infinities clamp, and a tile whose place is empty is skipped.
#pragma once

#include "gui/WidgetVst.h"

#include <vstgui/lib/cview.h>

class CInterfaceEffetVst;

class CAnimationHorizontale : public CWidgetVst<VSTGUI::CView>
{
public:
    static constexpr int kTuiles = 3;

    CAnimationHorizontale(const VSTGUI::CRect& taille, int largeurTuile, CInterfaceEffetVst* interface,
                          VSTGUI::CViewContainer* conteneur);
    CAnimationHorizontale(const CAnimationHorizontale&) = delete;
    CAnimationHorizontale& operator=(const CAnimationHorizontale&) = delete;
    ~CAnimationHorizontale() override;
    // It holds references on its tiles: no copy (VSTGUI's default would slice it to a bare view).
    VSTGUI::CBaseObject* newCopy() const override { return nullptr; }

    void SetNewBitmapOffscreen(VSTGUI::CBitmap* bitmap, int index);
    void SetNewOffset(const VSTGUI::CPoint& offset);
    int getWidth() const { return largeur; }
    int getHeight() const { return hauteur; }

    void draw(VSTGUI::CDrawContext* contexte) override;

    void MiseAJourComposant(int tag, float valeur) override;

private:
    int hauteur, largeur;
    VSTGUI::CBitmap* tuiles[kTuiles] = {};
    int largeurTuile;
    VSTGUI::CPoint offset;
};
