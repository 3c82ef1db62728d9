// The curve and spectrum display: up to six spectra of bin magnitudes, handed over by their owner, drawn
// over a 20 Hz - 20 kHz axis (logarithmic or linear), each magnitude through a pseudo-decibel table (-60
// to 0 dB or -40 to +20 dB in 5 dB steps). The trace is built on an axis eight times the width: sparse
// bins are joined by a uniform quadratic B-spline, dense ones keep their peak, the left half is smoothed by
// a second-order low-pass (corner 1/32 of the sub-column rate, Q 0.707), and each pixel column is painted
// with the curve's point image, split over two rows for a vertical anti-aliasing. Grid lines mark 100 Hz,
// 500 Hz, 1 kHz, 5 kHz, 10 kHz and up to sixteen further frequencies; a frozen curve fades by 0.9 per draw;
// a pop-up shows a parameter's name, value and unit. It takes no mouse input and sends nothing.
//
// Safety: curve numbers outside 0-5, mark indices outside 0-16 and negative bin counts (or above 2^20) are
// ignored, and a bin count of 0 draws only the grid; zones missing or mis-sized for the bin count are made
// anew; NaN magnitudes count as the table's bottom; a curve without a point image is not drawn; an empty
// axis or plot places every bin outside; the pop-up text is bounded at 127 characters.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <array>
#include <vector>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CAffichageDisplay : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kCourbes = 6;
    static constexpr int kGraduations = 5;
    static constexpr int kAutresGraduations = 17;
    static constexpr int kSurechantillonnage = 8;
    static constexpr int kTailleTexte = 128;
    static constexpr int kTailleTable = 13;
    static const float sTablePseudodB1[kTailleTable];
    static const float sTablePseudodB2[kTailleTable];

    CAffichageDisplay(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                      CInterfaceEffetVst* interface, VSTGUI::CBitmap* fond, VSTGUI::CBitmap* imagePoint,
                      int valeur);

    void setNbrCourbe(int courbes, int bins, float frequenceEch);
    // Copies the bin count floats of `donnees` into the curve (unless frozen); null clears the curve.
    void setPointeurZone(const float* donnees, int courbe);
    void setImagePoint(VSTGUI::CBitmap* image, int table, int courbe);
    void setEchelLog(int log, int courbe);
    void StartRemanence(int actif, int courbe);
    void setMarges(int gauche, int droite, float basse, float haute);
    void setFrequenceBande(float frequence);
    void setNbrOtherGrad(int n);
    void setOtherGrad(int i, float frequence);
    void setSpectreFFT(int fft) { drapeauFFT = fft; }
    void setColor(int) {}
    void SetIndexParametre(int index, int avecNom);
    void SetPopupPosition(int x, int y, int largeur, int hauteur);
    void AddPopup() { popupVisible = 1; }
    void RemovePopup() { popupVisible = 0; }

    float PseudodB(float v) const { return TableVersParam(v, tableCourante, kTailleTable); }
    float PseudoLog(float v) const;
    static float ParamVersTable(float p, const float* table, int n);
    static float TableVersParam(float v, const float* table, int n);

    void setZoom(float zoom, float position);
    int TraiteZoomInH(int x) const;
    int TraiteZoomOutH(int x) const;

    void AfficheSpectreInterp(int decalageY, float niveau, VSTGUI::CDrawContext* contexte);
    void DrawLineVertAntiAlias(int x, float y, VSTGUI::CDrawContext* contexte, float niveau);
    void AffichePointAA(int x, float y, VSTGUI::CDrawContext* contexte, float niveau);
    void AfficheSpectre(int decalageY, VSTGUI::CDrawContext* contexte);
    void DrawLineTo(int x, int y, VSTGUI::CDrawContext* contexte);
    void traiteMouse(VSTGUI::CPoint&, long const&) {}

    // Read back by the owner and the tests.
    int NbrCourbes() const { return nbrCourbes; }
    int NbrBins() const { return nbrBins; }
    float PositionBin(int k) const { return positionsBins[static_cast<size_t>(k)]; }
    int PositionGraduation(int i) const { return graduations[static_cast<size_t>(i)]; }
    int PositionAutreGraduation(int i) const { return autresGraduations[static_cast<size_t>(i)]; }
    int PositionBande() const { return positionBande; }
    float Niveau(int courbe) const { return courbes[static_cast<size_t>(courbe)].niveau; }
    const float* Zone(int courbe) const;
    const char* TextePopup() const { return textePopup; }
    VSTGUI::CRect RectanglePopup() const;
    // What the constructor was given besides the background; the drawing uses neither.
    VSTGUI::CBitmap* GetImagePoint() const { return imagePointDefaut; }
    int GetValeur() const { return valeur; }

    VSTGUI::CView* newCopy() const override { return new CAffichageDisplay(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override
    {
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override
    {
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint&, const VSTGUI::CButtonState&) override
    {
        return VSTGUI::kMouseEventHandled;
    }

    void MiseAJourComposant(int tag, float valeur) override;

private:
    struct Courbe
    {
        std::vector<float> zone;
        int active = 0;
        VSTGUI::CBitmap* imagePoint = nullptr;
        int table = 0;
        int echelleLog = 1;
        VSTGUI::CColor couleur;
        int remanence = 0;
        float niveau = 1;
    };
    static bool CourbeValide(int c) { return c >= 0 && c < kCourbes; }
    // x of a frequency on the plot (not truncated), -1 when the axis or the frequency is empty.
    float Axe(float frequence) const;
    static int Tronque(float x);
    void ZonesAuFormat();
    void CalculPositions();

    int largeur, hauteur;
    int largeurSurechantillonnee;
    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* imagePointDefaut;
    int valeur;
    int popupVisible = 0;
    char textePopup[kTailleTexte] = " ";
    int popupX = 0, popupY = 0, popupLargeur = 10, popupHauteur = 10;
    float frequenceBasse = 20, frequenceHaute = 20000;
    int margeGauche = 10, margeDroite = 10;
    int nbrBins = 0;
    int nbrCourbes = 0;
    std::vector<float> positionsBins;
    std::array<int, kGraduations> graduations{};
    int nbrAutresGraduations = 0;
    std::array<int, kAutresGraduations> autresGraduations{};
    float frequenceBande = 4000;
    int positionBande = 0;
    std::array<Courbe, kCourbes> courbes;
    std::vector<int> binX;
    std::vector<float> binY;
    std::vector<float> colonnes, filtrees;
    VSTGUI::CBitmap* imageCourante = nullptr;
    int largeurImage = 0, hauteurImage = 0;
    float dernierY = 0;
    float b0, b1, b2, a1, a2;
    std::array<float, 3> pentes, origines;
    const float* tableCourante = sTablePseudodB1;
    float decalageZoom = 0, facteurZoom = 1;
    int drapeauFFT = 1;
};
