// The bar level meter. The level it shows is an amplitude (1.0 = 0 dB): an update of exactly 0 halves it
// (a fall-back), any other update sets it (NaN counts as 0).
//
// - Segment mode (a count of 1 or more): a column of segment pictures from the bottom up, at (origin +
//   column - correction), `pas` pixels apart. Segment i stands for the span from threshold i - 1 to
//   threshold i of its dB scale (chosen by the count; two scales of 29); it shows off, one third, two
//   thirds or full by the third of that span the level passes, segment 0 full above its threshold, every
//   segment full above the top one. The top segments may use clip pictures (ClipBitmapVuMetre).
// - Bar mode (a count below 1): the background, then a bar whose length is the level's place on an
//   11-point amplitude table (SetDessinTabledB: 0 the table to +6 dB, green, clipping above 0 dB at 0.8; 1
//   the table to 0 dB, pink, clipping only at its end; others: no bar), grown leftward from the right edge
//   when the background is wider than high, else upward from the bottom; past the clip point the rest is
//   drawn in the clip colour.
//
// It takes no mouse input. It adds itself to its container and removes itself from it (AddRemoveComposant)
// without being released. Editor thread only; owns its scales, not the bitmaps.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CVuMetre : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kNbrPointsTable = 11;
    static const float sTableVumetreDessin1[kNbrPointsTable];
    static const float sTableVumetreDessin2[kNbrPointsTable];
    static const VSTGUI::CColor kColorVertVuMetreQv;
    static const VSTGUI::CColor kColorVertVuMetreClipQv;
    static const VSTGUI::CColor kColorRoseVuMetreQv;
    static const VSTGUI::CColor kColorRoseVuMetreClipQv;

    // The segment pictures by kind.
    enum Segment
    {
        kEteint,
        kTiers,
        kDeuxTiers,
        kPlein,
        kNbrSortes
    };

    CVuMetre(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
             CInterfaceEffetVst* interface, VSTGUI::CViewContainer* conteneur, int variante, int nbrSegments,
             int pasSegment, int colonneX, int colonneY, int correctionX, int correctionY,
             VSTGUI::CBitmap* fond, VSTGUI::CBitmap* eteint, VSTGUI::CBitmap* tiers,
             VSTGUI::CBitmap* deuxTiers, VSTGUI::CBitmap* plein);
    CVuMetre(const CVuMetre&) = default;

    // Reconfigures the meter: size from the background, scales rebuilt for the count, level 0.
    void ModifVuMetre(int variante, int nbrSegments, int pasSegment, int colonneX, int colonneY,
                      int correctionX, int correctionY, VSTGUI::CBitmap* fond, VSTGUI::CBitmap* eteint,
                      VSTGUI::CBitmap* tiers, VSTGUI::CBitmap* deuxTiers, VSTGUI::CBitmap* plein);
    void ClipBitmapVuMetre(VSTGUI::CBitmap* eteint, VSTGUI::CBitmap* tiers, VSTGUI::CBitmap* deuxTiers,
                           VSTGUI::CBitmap* plein, int nombre);
    // Direction 1 when a is 0, else 0 (both draw the horizontal bar from the right); returns horizontal.
    int SetHorizontalGauche(int a, int horizontal);
    void SetDessinTabledB(int table) { tableDessin = table; }

    // A place 0..1 to the table's value, by linear interpolation (NaN: the first value).
    static float ParamVersTable(float x, const float* table, int n);
    // A table value to its place 0..1 (NaN: 0).
    static float TableVersParam(float v, const float* table, int n);

    VSTGUI::CView* newCopy() const override { return new CVuMetre(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;

    void MiseAJourComposant(int tag, float valeur) override;

    float Niveau() const { return niveau; }
    int NbrSegments() const { return nbrSegments; }
    const std::vector<float>& EchelleDb() const { return echelleDb; }
    const std::vector<float>& EchelleAmplitude() const { return echelleAmplitude; }
    // The picture segment i shows at the present level.
    Segment SorteSegment(int i) const;
    // Bar mode: the bar's place 0..1 and the clip point of the drawing table.
    float Position() const;
    float Limite() const;
    int Horizontal() const { return horizontal; }

private:
    void DessinSegments(VSTGUI::CDrawContext* contexte);
    void DessinBarre(VSTGUI::CDrawContext* contexte);
    // The bar rectangle up to place p, from p0 (0: the whole bar).
    VSTGUI::CRect Barre(float p, float p0) const;

    VSTGUI::CRect taille;
    VSTGUI::CBitmap* fond = nullptr;
    VSTGUI::CBitmap* segments[kNbrSortes] = {};
    int nbrSegmentsClip = 0;
    VSTGUI::CBitmap* clips[kNbrSortes] = {};
    int colonneY = 0;
    int colonneX = 0;
    int pasSegment = 0;
    int correctionX = 0;
    int correctionY = 0;
    int hauteurSegment = 0;
    int largeurSegment = 0;
    int origineX;
    int origineY;
    int nbrSegments = 0;
    int variante = 0;
    int horizontal = 0;
    int direction = 0;
    int tableDessin = 0;
    float niveau = 0.0f;
    std::vector<float> echelleDb;
    std::vector<float> echelleAmplitude;
    VSTGUI::CColor couleurBarre;
    VSTGUI::CColor couleurClip;
};
