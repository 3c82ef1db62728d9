// The step-sequencer display: rows of steps across the width, each row divided into beats and each beat
// into a number of steps of its own. A step has a set state, a highlight, division marks and a parameter
// index; a click on a step sends its toggled state as that parameter's value (1 or 0), and only a press
// whose button part is exactly the left button also toggles what is shown. The display zooms horizontally
// (factor at least 1, position 0 the left end, 1 the right end; mapped x clamped to the width) and plots a
// scope trace of point images. The listener hears nothing.
//
// The step of slot s in row r is entry s x rows + r of the per-step arrays (beat b of row r likewise for the
// steps per beat). Out-of-range indices are ignored by the setters and the hit test; the layout stops at
// the step capacity, a beat with fewer than 1 step holds none, and a display with no rows or a width or
// height of 0 lays nothing out. Counts below 0 count as 0, and a grid of more than kStepsMax steps as
// none.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/TraceurPoints.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CAffichageStepSeq : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kStepsMax = 1 << 16;
    static constexpr int kDivisionsMax = 64; // marks drawn in one step at most

    CAffichageStepSeq(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                      CInterfaceEffetVst* interface, VSTGUI::CBitmap* fond, int nbrLignes, int capacite,
                      int troisieme);
    CAffichageStepSeq(const CAffichageStepSeq&) = default;

    void SetNbrBeat(int beats);
    void SetNbrStepBeat(int steps, int beat, int ligne);
    void SetTagStep(int tag, int step, int ligne);
    void SetDivisionStep(int divisions, int step, int ligne);
    void SetActifStep(int etat, int step, int ligne);
    void SetHighlightStep(int step, int ligne, int etat);
    void ReDrawAll();
    int GetPositionStep(int axe, int ligne, int step) const;
    void MajPositionCourante(int, int, int) { setDirty(true); }
    void setZoom(float zoom, float position);
    int TraiteZoomInH(int x) const;
    int TraiteZoomOutH(int x) const;
    void setTypeColorSeq(int);
    // The scope's state: point image, samples (values and intensities, newest first) and write position.
    void SetScope(VSTGUI::CBitmap* point, const std::vector<float>& valeurs,
                  const std::vector<float>& intensites, int position);
    void AfficheScope(VSTGUI::CDrawContext* contexte);
    void DrawMoveTo(int x, int y) { traceur.DrawMoveTo(x, y); }
    void DrawLineTo(int x, int y, float intensite, VSTGUI::CDrawContext* contexte)
    {
        traceur.DrawLineTo(x, y, intensite, contexte);
    }
    void TestMouseStep(int step, int ligne, const VSTGUI::CPoint& ou);
    static bool isLeftButton(const VSTGUI::CButtonState& etat);
    int EtatStep(int step, int ligne) const; // the set state, 0 outside the grid
    VSTGUI::CRect ZoneStep(int step, int ligne) const;

    VSTGUI::CView* newCopy() const override { return new CAffichageStepSeq(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent&) override {}
    void onKeyboardEvent(VSTGUI::KeyboardEvent&) override {}

    void MiseAJourComposant(int tag, float valeur) override;

private:
    // One walk over the rows, beats and steps: appel(index, x, y, band width, row band).
    template <typename Appel> void Parcourt(Appel&& appel);
    int Index(int step, int ligne) const; // -1 outside the grid
    int IndexBeat(int beat, int ligne) const;

    int largeur, hauteur;
    int origineX, origineY;
    VSTGUI::CBitmap* fond;
    int margeStep = 5;
    int margeLigne = 5;
    float remplissageLigne = 0.8f;
    float remplissageStep = 0.8f;
    int nbrLignes;
    int capacite;
    int nbrBeats = 4;
    std::vector<int> tags, positionsX, positionsY, divisions, stepsParBeat, actifs, surbrillances;
    std::vector<VSTGUI::CRect> zones;
    float zoomOffset = 0;
    float zoomFacteur = 1;
    int misAJour = 0;
    VSTGUI::CColor couleurMesure, couleurBeat;
    VSTGUI::CColor fonds[4], tours[4]; // neither, highlighted, set, set and highlighted
    CTraceurPoints traceur;
    int position = 0;
    std::vector<float> valeurs, intensites;
    VSTGUI::CButtonState boutonsPresse;
};
