// The step-curve display and editor: curves of values 0..1, one per time slot, in pairs that share a
// trigger row (curve c uses row c / 2; a trigger is 0 for no step, 1 for a step, 0.5 for a step tied to the
// next). The even curve of a pair is the normal view, the odd one the velocity view.
//
// - Layout (CalculOffset): zoom mode 1, 2 or 4 chooses image 0, 1 or 2 as background and one of three
//   margin sets (right, top, bottom, bar inset); the drawing area starts at the mode's left offset and the
//   top margin; the taller zoom images scroll by the zoom position (1 their top, 0 their bottom).
// - Drawing (nothing while no slot is in use): the background, a vertical grid line per slot (darkest
//   every 8, dark every 4 but line 0, doubled every 16 and tripled every 32), the current slot's marker
//   under the area, in zoom mode 1 lines at a half and the quarters, then each visible curve's legend and,
//   per set trigger, a bar at the curve's height: the curve's colour for its gate length, its greyed
//   colour for the rest of the slot, the whole slot when the next step is tied.
// - Mouse, on the curve being edited: a press on a slot sets an empty step (1.0; tied with the Control
//   modifier, which also ties a set step) and puts the pair's other curve at 0.5 there, or clears a set
//   step with the right button alone; the press and each move of the drag then set the edited slot's
//   value from the height, quantised to 1/96 unless Alt was held at the press, reporting each to the
//   listener. The button state reaches the plug-in (IndiqueBoutons) at the press and 0 at the release.
//   No edit bracket is opened.
//
// Bad input has defined outcomes: curve, row and margin-set indices outside their ranges are ignored, and
// with no slot in use, a drawing height or slot width of 0 or less, or no curve to edit, a press does
// nothing. Editor thread only; owns its arrays, not the bitmaps.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CAffichageCourbe : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kNbrImages = 3;
    static constexpr int kNbrCouleurs = 8;
    static const VSTGUI::CColor kCouleurs[kNbrCouleurs];
    static const VSTGUI::CColor kCouleursGrisees[kNbrCouleurs];
    static const VSTGUI::CColor kCouleur1bis;
    static const VSTGUI::CColor kCouleur1bisgrisee;
    static const VSTGUI::CColor kCouleurNoirFonce;
    static const VSTGUI::CColor kCouleurNoirMoyen;
    static const VSTGUI::CColor kCouleurNoirClair;
    static const VSTGUI::CColor kCouleurLight;
    // A margin set: right margin, top margin, bottom margin, bar inset.
    struct Marges
    {
        int droite;
        int haut;
        int bas;
        int retrait;
    };

    CAffichageCourbe(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                     CInterfaceEffetVst* interface, int capacite, int nbrCourbes, int nbrTrigg, int decalage1,
                     int decalage2, int decalage4, int legendeX, int legendeY, int espacementLegende,
                     int longueurLegende, VSTGUI::CBitmap* fond);
    CAffichageCourbe(const CAffichageCourbe&) = default;
    // The container AddRemoveComposant adds it to and removes it from.
    void SetConteneur(VSTGUI::CViewContainer* c) { conteneur = c; }

    // Configuration.
    void SetMarge(int jeu, int droite, int haut, int bas, int retrait);
    void setImageBouton(int i, VSTGUI::CBitmap* bitmap);
    void SetCouleurGUI(int schema);
    // k = 2: zoom mode 2, k = 1: zoom mode 4, at the position given; anything else: mode 1 at 0.
    void SelectZoomOctave(int k, float position);

    // Data in and out: `n` values (held to the capacity) become the slots in use.
    void MiseAJourCourbe(int courbe, const float* valeurs, int n);
    void MiseAJourTrigg(int rangee, const float* valeurs, int n);
    void ExtractionCourbe(int courbe, float* sortie, int n);
    void ExtractionTrigg(int rangee, float* sortie, int n);
    void MiseAJourTimeSlotCourant(int slot);
    void SetTemps(int courbe, float duree);

    // Views and selection: n names a pair unless the velocity view is disabled.
    void SelectEdit(int n);
    void SelectCourbe(int n, int visible);
    void SelectVelocite(int v);
    void DisableSelectVelocite(int v) { velociteInterdite = v; }

    VSTGUI::CView* newCopy() const override { return new CAffichageCourbe(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    // Ends a press as a release would: the plug-in hears the buttons up.
    VSTGUI::CMouseEventResult onMouseCancel() override;

    void MiseAJourComposant(int tag, float valeur) override;
    void ChangementTypeComposant(int tag, long type) override;

    // The drawing area of the present zoom mode, as CalculOffset sets it.
    struct Zone
    {
        int gauche;
        int haut;
        int largeur;
        int hauteur;
        float largeurSlot;
        float decalageZoom;
        int retrait;
    };
    Zone CalculOffset(VSTGUI::CDrawContext* contexte = nullptr);

    int Points() const { return points; }
    int CourbeEditee() const { return courbeEditee; }
    int ModeZoom() const { return modeZoom; }
    float PositionZoom() const { return positionZoom; }
    int Visible(int courbe) const;
    int VueVelocite() const { return vueVelocite; }
    const VSTGUI::CColor& Couleur(int courbe) const { return couleurs[static_cast<std::size_t>(courbe)]; }

private:
    int IndexSelection(int n) const;
    bool CourbeValide(int c) const { return c >= 0 && c < nbrCourbes; }
    bool RangeeValide(int r) const { return r >= 0 && r < nbrTrigg; }
    // The mode's image, margin set and left offset (0, 1, 2 for modes 1, 2, 4).
    int IndexZoom() const;
    void DessinCourbe(VSTGUI::CDrawContext* contexte, const Zone& z, int c);
    void Fin();
    // Into row `index` of the table from const values, or out of it into the others: n values held to
    // the capacity, which become the slots in use; an index outside the table does nothing.
    template <typename Valeur>
    void Copie(std::vector<std::vector<float>>& table, int index, Valeur* valeurs, int n);

    int origineX;
    int origineY;
    VSTGUI::CBitmap* images[kNbrImages] = {};
    int largeurImage0;
    int hauteurImage0;
    int decalages[kNbrImages];
    int legendeX;
    int legendeY;
    int espacementLegende;
    int longueurLegende;
    int capacite;
    int points = 0;
    int slotCourant = 0;
    int modeZoom = 1;
    float positionZoom = 0.0f;
    int nbrCourbes;
    int nbrTrigg;
    std::vector<std::vector<float>> courbes;
    std::vector<std::vector<float>> trigg;
    std::vector<VSTGUI::CColor> couleurs;
    std::vector<VSTGUI::CColor> couleursGrisees;
    std::vector<int> visibles;
    std::vector<float> durees;
    int schemaCouleur = 0;
    int courbeEditee = -1;
    int vueVelocite = 0;
    int velociteInterdite = 0;
    Marges marges[kNbrImages];
    VSTGUI::CButtonState etatBoutons;
    VSTGUI::CPoint dernierPoint;
    VSTGUI::CRect taille;
    int slotEdite = -1;
    int partenaire = -1;
    bool presse = false;
};
