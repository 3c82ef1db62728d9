// The compressor level display: for each of up to eight rows a black curve through up to eight threshold
// points, and over it the green crosses of the row's latest level points, kept in a ring of 20 slots whose
// write position all rows share (the newest point and the oldest, at the write position, are not drawn).
// Points are pairs from 0 to 1 plotted across and upward over the picture; the background stays where
// the display was built, the curves and crosses follow the view. It reads and sends no parameter: a
// release only reports IndiqueBoutons(0, tag). It keeps the container it was built in for showing and
// hiding. Row and point indices outside 0..7 are ignored, counts clamp to 0..8, and coordinates to [0, 1]
// (NaN: 0).
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CAffichageNivComp : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kLignesMax = 8;
    static constexpr int kPointsMax = 8;
    static constexpr int kAnneau = 20;

    CAffichageNivComp(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                      CInterfaceEffetVst* interface, int lignes, VSTGUI::CBitmap* bitmap,
                      VSTGUI::CViewContainer* conteneur = nullptr);
    CAffichageNivComp(const CAffichageNivComp&) = default;

    void SetNbThrehold(int ligne, int nombre);
    void SetThreshold(int ligne, int point, float x, float y);
    void SetValueComp(int ligne, float x, float y);
    void ReinitValueComp(int ligne);
    void SetCouleurGUI(int) {}
    void MiseAJourLevelComp(int, float, float) {}
    void setImageBouton(int laquelle, VSTGUI::CBitmap* bitmap);
    int PositionEcriture() const { return position; }

    VSTGUI::CView* newCopy() const override { return new CAffichageNivComp(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;

private:
    static constexpr int kImages = 3;
    VSTGUI::CPoint Place(float x, float y) const;

    VSTGUI::CBitmap* images[kImages];
    int largeur, hauteur;
    int nbrPoints[kLignesMax] = {};
    float seuilX[kLignesMax][kPointsMax] = {}, seuilY[kLignesMax][kPointsMax] = {};
    float niveauX[kLignesMax][kAnneau] = {}, niveauY[kLignesMax][kAnneau] = {};
    int lignes;
    int position = 0;
    int efface = 0;
    VSTGUI::CRect rectangle;
};
