// The needle meter: a background and, over it, one frame of a needle filmstrip (frames as tall as the
// background, stacked vertically). The frame is the level's place in a calibration table of one of five
// cases, each with its own search:
//   0  64 frames, dB thresholds from -100 to +6 dB (RechercheCas64Plandor)
//   1  27 frames, plain values 0 to 10 in halves, the lower bound of each interval included
//      (RechercheCas27Tesk3)
//   2  any count, the level times the count (RechercheCas65WozlerReduction)
//   3  65 frames, dB thresholds from -100 to +1 dB (RechercheCas65WozlerInOut)
//   4  13 frames, dB thresholds from -100 to +3 dB (RechercheCas12Ostrel44)
// The interval searches look the level up in blocks of ten thresholds (five for case 4), find the i with
// t[i] < level < t[i + 1] inside the chosen block (0 when none fits) and give the last frame above the
// last threshold.
//
// The tables hold max(frame count, the case's length) entries, zero past the case's; no search reads
// past the last frame's threshold, and the frame drawn is held to the filmstrip (0 to count - 1), so a
// frame count that differs from the case's never reads or draws outside. It takes no mouse input. Editor
// thread only; owns its tables, not the bitmaps.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CVuMetreAiguille : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    enum Calibration
    {
        kCas64Plandor,
        kCas27Tesk3,
        kCas65WozlerReduction,
        kCas65WozlerInOut,
        kCas12Ostrel44,
        kNbrCas
    };

    CVuMetreAiguille(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                     CInterfaceEffetVst* interface, int nbrFrames, int calibration, VSTGUI::CBitmap* fond,
                     VSTGUI::CBitmap* aiguille);
    CVuMetreAiguille(const CVuMetreAiguille&) = default;

    VSTGUI::CView* newCopy() const override { return new CVuMetreAiguille(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    void MiseAJourComposant(int tag, float valeur) override;

    // The searches: the frame of a level, before it is held to the filmstrip.
    int RechercheCas64Plandor(float v) const;
    int RechercheCas27Tesk3(float v) const;
    int RechercheCas65WozlerReduction(float v) const;
    int RechercheCas65WozlerInOut(float v) const;
    int RechercheCas12Ostrel44(float v) const;
    // The frame drawn for the present level: the case's search, held to 0 .. count - 1 (0 outside the
    // five cases).
    int Frame() const;

    float Niveau() const { return niveau; }
    const std::vector<float>& Valeurs() const { return valeurs; }
    const std::vector<float>& Seuils() const { return seuils; }

private:
    // The interval search over blocks that start at 0 and at each of `bornes`: the first bound b with
    // v < t[b] picks the block before it; past them all, the last frame above the last threshold, else
    // the last block. `inclus`: t[i] <= v (and >= for the last frame).
    int RechercheBlocs(float v, const int* bornes, int nbrBornes, int pasBloc, bool inclus) const;
    int RechercheBloc(float v, int debut, int fin, bool inclus) const;

    VSTGUI::CRect taille;
    VSTGUI::CBitmap* fond;
    int hauteurFrame;
    VSTGUI::CBitmap* aiguille;
    int nbrFrames;
    int calibration;
    float niveau = 0.0f;
    std::vector<float> valeurs;
    std::vector<float> seuils;
};
