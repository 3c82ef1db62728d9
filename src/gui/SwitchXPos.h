// The multi-position selector: n positions along a vertical or horizontal strip of its sensitive zone, or
// a horizontal grid of several lines; position k holds the bin centre (k + 0.5) / n and shows frame k.
// Direct selection picks the position under the mouse and follows the drag; stepping mode picks it too,
// but a press on the current position (every press, with discontinue) steps to the next and wraps. A
// fine (right-button) press on two positions is momentary. Command+click recalls the default, Command with
// fine stores it (scheme 0; with the Control key neither), other schemes use Shift+Command and Option.
// Six looks, hover to look 1, no keys; a press outside the zone falls through to the views behind.
//
// Values from the plug-in are held to the bin centres (NaN: the lowest); a zone too small for its
// positions or lines leaves a press handled and unchanged; hidden, it answers no hit test.
#pragma once

#include "gui/SwitchCopiable.h"
#include "gui/WidgetVst.h"

#include <cstdint>

class CInterfaceEffetVst;

class CSwitchXPos : public CWidgetVst<CSwitchCopiable>
{
public:
    CSwitchXPos(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag, int nbrFrames,
                int hauteurFrame, int ordreInverse, VSTGUI::CBitmap* bitmap0, VSTGUI::CBitmap* bitmap1,
                const VSTGUI::CPoint& offset, CInterfaceEffetVst* interface, int demiHauteur, int demiLargeur,
                int selectionDirecte, int horizontal, int discontinu, VSTGUI::CViewContainer* conteneur,
                const VSTGUI::CRect& tailleFrame, int survol);
    CSwitchXPos(const CSwitchXPos&) = default;

    VSTGUI::CView* newCopy() const override { return new CSwitchXPos(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& ou,
                                             const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    int32_t onKeyDown(VstKeyCode&) override { return -1; }
    int32_t onKeyUp(VstKeyCode&) override { return -1; }
    void onKeyboardEvent(VSTGUI::KeyboardEvent&) override {}
    void setTransparency(bool) override {}
    bool hitTest(const VSTGUI::CPoint& ou, const VSTGUI::Event& evenement) override;

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;
    void setMouseActive(int, int actif) override { setMouseEnabled(actif != 0); }

    void SetBitmap0(VSTGUI::CBitmap* look0, VSTGUI::CBitmap* look1);
    void SetBitmap(VSTGUI::CBitmap* look2, VSTGUI::CBitmap* look3, VSTGUI::CBitmap* look4,
                   VSTGUI::CBitmap* look5);
    void ForceDiscontinue(int discontinu) { discontinue = discontinu; }
    void SetPatchWozl(int mode) { modePatch = mode; }
    void SetLineNumber(int nombre);
    void DisableBoutonDroit(int desactive) { boutonDroitDesactive = desactive; }
    void setNewPosition(int x, int y);

private:
    static constexpr int kLooks = 6;
    int Frames() const;
    bool Mesure(); // the pixels per position and per line of the zone; false when one is below 1
    float Selection(const VSTGUI::CPoint& ou, bool depuisLeHaut) const;
    void Relache();

    int fin = 0;
    int64_t ordreInverse;
    int selectionDirecte;
    int horizontal;
    int modePatch = 0;
    int discontinue;
    int modeLigne = 0;
    int nombreLignes = 1;
    VSTGUI::CBitmap* bitmaps[kLooks];
    int lookCourant = 0;
    VSTGUI::CRect zone;
    VSTGUI::CRect rectangleFrame;
    int survol;
    int typeRaccourcis = 0;
    int boutonDroitDesactive = 1;
    VSTGUI::CRect rectangleDessin;
    int clicSimple = 0;
    float centreHaut = 0, centreBas = 0, largeurBin = 0;
    float valeurPresse = 0;
    VSTGUI::CPoint dernierPoint;
    int pixelsParPosition = 0;
    int pixelsParLigne = 0;
    float pasLigne = 1;
    int modifDefaut = 0;
};
