// The two-dimensional position pad: elements (pictures bound to an x and a y parameter, 0 to 1, y upward)
// drawn where the plug-in's values put them and dragged over the pad. A plain click picks the lowest
// element under the pointer, repeated clicks cycle through a stack of overlapping ones; a press on empty
// space draws a selection rectangle whose elements then move together wherever the next press falls, take
// the arrow keys and copy and paste trajectories. Command+left click sends every enabled element back to
// the centre (not with the Control key: that chord is the plug-in's MIDI learn). In lock mode a right-button
// drag runs at a quarter speed over an area of two pad sizes beyond each side, and the gesture survives
// releases until a press that is not right alone.
//
// Each element may carry a trajectory: points relative to an origin, recorded while a right-button drag
// runs (a sample whenever the pointer is more than 0.03 from the previous one), sent as two float lists
// under the element's x and y parameters at the release, cleared by a double click on the last selection.
//
// Every change goes to the proxy (setParameterAutomated, SetMatriceFloat); the listener hears only the
// begin and end of a gesture, each begin matched by one end. Element positions are read at every draw.
//
// Safety: a capacity below 1 counts as 1 slot (holding no element); out-of-range element indices are
// ignored; an element whose travel span is not above 0 takes no press and is not drawn; NaN parameter
// values count as 0; elements added after SetTailleTraject get lists too; SetTrajectoire takes at most the
// list size; a trajectory size below 1 is ignored.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/controls/ccontrol.h>
#include <vstgui/lib/vstkeycode.h>

class CInterfaceEffetVst;

class CComposant2D : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    // Element modes: where the element's centre travels.
    static constexpr int kModePad = 0;
    static constexpr int kModeGauche = 1;
    static constexpr int kModeDroite = 2;
    static constexpr int kSansFrame = -1;

    CComposant2D(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                 CInterfaceEffetVst* interface, VSTGUI::CBitmap* fond, VSTGUI::CBitmap* second, int capacite);

    void AddElement(VSTGUI::CBitmap* image1, VSTGUI::CBitmap* image2, int xParametre, int yParametre,
                    int frameParametre, int frames, int framesInverses, int largeurTouche, int hauteurTouche,
                    int actif, int mode);
    void AddImage3(int i, VSTGUI::CBitmap* image);
    void ActifElement(int xParametre, int yParametre, int actif);
    void AlphaElement(int xParametre, int yParametre, unsigned char alpha);
    void SetDrawRay(int xParametre, int yParametre, int rayon);
    void ChangementImageSource(int i, int source);
    void SetDrawNumber(int dessine, int premier);
    void SetLockMouse(int bloque) { verrou = bloque; }
    void SetDrawCircle(float fraction);
    void SetDrawRoom(float taille) { piece = taille; }
    int IsElementSelected(int i) const;
    int IsElementClicked(int i) const;
    int IsOtherElementClicked(int i, int dernier) const;
    void SelectElementSquare(VSTGUI::CRect zone);
    // false when the element's travel span is not above 0 (nothing mapped).
    bool CalculNewXY(const VSTGUI::CPoint& point, int i);
    void DrawStringCross(VSTGUI::CDrawContext* contexte, const char* texte, const VSTGUI::CRect& zone);

    // Trajectories.
    void SetTailleTraject(int n);
    void SetTrajectOn(int actif) { trajectoiresActives = actif; }
    void SetDrawTrajectOn(int actif) { dessineTrajectoires = actif; }
    void SetTrajectoire(int i, const float* x, const float* y, int n);
    void SetTrajectoireInit(int i, float x, float y);
    void EnregistrerTrajectoire(const VSTGUI::CPoint& ou, int i);
    void ModifTrajectoire(const VSTGUI::CPoint& point);

    // Read back by the owner and the tests.
    int NbrElements() const { return nbrElements; }
    int NbrSelectionnes() const { return nbrSelectionnes; }
    int NbrPoints(int i) const;
    const std::vector<float>& ListeX(int i) const { return elements[static_cast<size_t>(i)].listeX; }
    const std::vector<float>& ListeY(int i) const { return elements[static_cast<size_t>(i)].listeY; }
    VSTGUI::CRect RectangleTouche(int i) const { return elements[static_cast<size_t>(i)].touche; }
    VSTGUI::CBitmap* GetSecondBitmap() const { return second; } // kept for the owner, never drawn

    VSTGUI::CView* newCopy() const override { return new CComposant2D(*this); }
    void draw(VSTGUI::CDrawContext* contexte) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& evenement) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent&) override {}
    int32_t onKeyDown(VstKeyCode& touche) override;

    void MiseAJourComposant(int tag, float valeur) override;

private:
    struct Element
    {
        unsigned char alpha = 255;
        VSTGUI::CBitmap* image1 = nullptr;
        VSTGUI::CBitmap* image2 = nullptr;
        VSTGUI::CBitmap* image3 = nullptr;
        int imageSource = 0;
        int cliquable = 0; // may be picked by a click, reset by Command-click
        VSTGUI::CRect touche, image;
        int xParametre = 0, yParametre = 0, frameParametre = kSansFrame;
        int frames = 1, hauteurFrame = 0;
        int hauteurTouche = 0, largeurTouche = 0;
        int framesInverses = 0;
        int actif = 0; // drawn and taking part in clicks
        int mode = kModePad;
        int rayon = 0;
        float prisX = 0, prisY = 0;
        // trajectory
        std::vector<float> listeX, listeY;
        int nbrPoints = 0;
        float origineX = 0, origineY = 0;
        int positionEnregistrement = 0;
        float dernierX = 0, dernierY = 0;
    };
    // The travel of an element's centre for the given image width and frame height.
    struct Course
    {
        int demiLargeur, demiHauteur;
        int largeurUtile, hauteurUtile;
        int decalageX, decalageY;
    };
    Course CourseElement(const Element& e, int largeurImage) const;
    // Applies the change to every element on the two parameters, then marks the pad dirty.
    template <typename Change> void PourPaire(int xParametre, int yParametre, Change&& change);
    float Valeur(int parametre) const;
    void Envoie(int parametre, float valeur);
    void EnvoieTrajectoire(Element& e, int nbr);
    bool Valide(int i) const { return i >= 0 && i < nbrElements; }
    // The grab offsets of element i from its values and the stored point; false when nothing maps.
    bool Prise(int i);
    void Saisit(int i, const VSTGUI::CPoint& ou);
    void DebutEnregistrement(Element& e);
    void Echantillon(Element& e, float px, float py);
    void EtapeGlisse(const VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons);
    void EffaceTrajectoires();
    void FinGeste();
    int CopieColle(char caractere);

    int L, T;
    VSTGUI::CBitmap* fond;
    VSTGUI::CBitmap* second;
    int W, H;
    int plusGrandeDemiLargeur = 0, plusGrandeDemiHauteur = 0;
    int dernierPris = -1;
    int rayonCercle = 0;
    float piece = 0;
    float pieceMin = 0.15f, pieceMax = 0.5f;
    float anglePiece, demiDiagonale, demiAngle;
    int dimensionne = 0, dessineTrajectoires = 0, trajectoiresActives = 0;
    int tailleTrajectoire = -1;
    std::vector<float> pressePapierX, pressePapierY;
    int nbrPressePapier = 0;
    int pressionDroite = 0;
    int enregistrement = 0;
    int dessineNumeros = 0;
    int premierNumerote = 0;
    int capacite;
    int nbrElements = 0;
    std::vector<Element> elements;
    std::vector<int> selection;
    int nbrSelectionnes = 0;
    int precedentsSelectionnes = 0;
    VSTGUI::CRect elastique;
    int elastiqueActif = 0;
    VSTGUI::CRect zoneNormale, zoneEtendue;
    int verrou = 0;
    int fin = 0;
    int derniersModificateurs = 0;
    VSTGUI::SharedPointer<VSTGUI::CView> focusSauve, focusPresse;
    VSTGUI::CRect cadre;
    VSTGUI::CButtonState boutonsCourants;
    VSTGUI::CPoint pointPrecedent;
    VSTGUI::CPoint point;
    int elementCourant = -1;
    float travailX = 0, travailY = 0;
    int hauteurUtile = 0, largeurUtile = 0;
    bool editionOuverte = false;
};
