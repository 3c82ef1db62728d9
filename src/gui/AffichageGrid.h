// The time grid display: one to four measures across the width, in beats and sub-beats, with up to a fixed
// number of elements on it. An element is a region from an IN locator to an OUT locator with one or two
// level locators between them, an active flag and a selection flag, each a plug-in parameter: the display
// reads them at every update and writes them back with automated changes while the user drags. A click on
// empty grid creates an element one grid step long, a right click on a locator or the body deletes it, a
// Command-click selects it or clears every selection. The view zooms horizontally; a fading trace of a
// level that follows a play position can be shown, and the element under the play position is
// highlighted.
//
// Content x is a position on the unzoomed grid, screen x where it shows after the zoom; boxes are kept in
// content x and local y. Everything is drawn from the view's top-left corner. Bounds: the element count
// never exceeds the capacity (a full grid ignores AddElement), measures, beats and subdivisions count at
// least 1, every value sent lies in [0, 1], a level-2 index of -1 is never read or sent, values from the
// plug-in clamp to [0, 1] (NaN: 0), the trace is at most as long as the grid is wide, and without a
// background or its point image nothing of the grid or the trace is drawn.
#pragma once

#include "gui/CopieDetachee.h"
#include "gui/TraceurPoints.h"
#include "gui/WidgetVst.h"

#include <vector>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/cdrawcontext.h>
#include <vstgui/lib/controls/ccontrol.h>

class CInterfaceEffetVst;

class CAffichageGrid : public CWidgetVst<CCopieDetachee<VSTGUI::CControl>>
{
public:
    static constexpr int kElementsMax = 4096;
    static constexpr int kImagesPoint = 8;
    static constexpr int kCouleurs = 15;
    // What lies under the pointer.
    enum Survol
    {
        kRien = 0,
        kIn = 1,
        kOut = 2,
        kNiveau1 = 3,
        kNiveau2 = 4
    };

    // The colour slots of a scheme.
    enum Slot
    {
        kLocatorVertIn,
        kLocatorVertOut,
        kLocatorVertInSelect,
        kLocatorVertOutSelect,
        kLocatorHorz1,
        kLocatorHorz1Select,
        kLocatorHorz2,
        kLocatorHorz2Select,
        kMesure,
        kBeat,
        kInterBeat,
        kFond,
        kFondActif,
        kFondSelect,
        kFondActifSelect
    };

    // AffichageGrid.cpp: the element model, the parameters and the mouse.
    CAffichageGrid(const VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur, int tag,
                   CInterfaceEffetVst* interface, VSTGUI::CBitmap* fond, int nbrElementsMax, int couleurs);
    CAffichageGrid(const CAffichageGrid&) = default;

    void AddElement(int paramIn, int paramOut, int paramActif, int paramSelection, int paramNiveau1,
                    int paramNiveau2);
    void ActifElement(int index, int etat);
    void ReDrawAll();
    void SetMesure(int mesures, int subdivisions, int beats, int snap);
    void setZoom(float facteur, float position);
    int GetIndiqueCurseur() const { return curseur; }
    int TraiteZoomInH(int x) const;
    int TraiteZoomOutH(int x) const;
    static bool isRightOrShiftButton(const VSTGUI::CButtonState& etat);
    int NombreElements() const { return nbrElements; }
    int ElementActif(int i) const;
    VSTGUI::CRect BoiteIn(int i) const;
    VSTGUI::CRect BoiteOut(int i) const;
    VSTGUI::CRect BoiteNiveau(int i, int laquelle) const;
    int ElementSurvole() const { return survolElement; }
    int TypeSurvol() const { return survolType; }
    float PasGrille() const { return pasGrille; }
    int LongueurTrace() const { return longueurTrace; }

    VSTGUI::CView* newCopy() const override { return new CAffichageGrid(*this); }
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;

    void MiseAJourComposant(int tag, float valeur) override;
    int GetIndexVST(int x, int y) override;

    // AffichageGridDessin.cpp: the drawing, the colour schemes and the play trace.
    void draw(VSTGUI::CDrawContext* contexte) override;
    void setColorMasque(int schema);
    void setOnlyRefresh(int modeNiveaux, int traceVisible);
    void setImagePoint(VSTGUI::CBitmap* image, int slot);
    void MajPositionCourante(float position, float niveau);
    void DrawLineOffset(VSTGUI::CPoint de, VSTGUI::CPoint a, VSTGUI::CDrawContext* contexte) const;
    void DrawRectOffset(VSTGUI::CRect r, VSTGUI::CDrawContext* contexte, VSTGUI::CDrawStyle style) const;
    void AfficheScope(VSTGUI::CDrawContext* contexte);
    void DrawMoveTo(int x, int y) { traceur.DrawMoveTo(x, y); }
    void DrawLineTo(int x, int y, float intensite, VSTGUI::CDrawContext* contexte)
    {
        traceur.DrawLineTo(x, y, intensite, contexte);
    }
    int ElementJoue() const { return elementJoue; }
    float NiveauTrace(int j) const;
    float IntensiteTrace(int j) const;
    VSTGUI::CColor Couleur(int slot) const { return couleurs[slot]; }

private:
    bool Deux(int i) const; // the element has a second level
    double Valeur(int param) const;
    void Envoie(int param, double valeur) const;
    // The boxes of element i from its IN left, OUT right and level centres, in pixels.
    void Boites(int i, int64_t xIn, int64_t xOut, int64_t y1, int64_t y2);
    int64_t Centre(double valeur) const;
    VSTGUI::CPoint Pointeur(const VSTGUI::CPoint& ou) const;
    void SurvolNiveaux(int i);
    void SurvolCorps(int i);
    bool PresseIn(int i);
    bool PresseOut(int i);
    bool PresseDedans(int i);
    void Supprime(int i);
    void Cree(const VSTGUI::CButtonState& boutons);
    void traiteMouse(const VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons);
    int64_t PointProche(int64_t p) const;
    void Lignes(VSTGUI::CDrawContext* contexte, double pas, int modulo, const VSTGUI::CColor& couleur) const;
    void DessineElement(int i, VSTGUI::CDrawContext* contexte) const;

    int largeur, hauteur;
    int gauche, haut;
    VSTGUI::CBitmap* fond;
    int courseNiveau;
    int largeurLocator = 6;
    int demiHauteurNiveau = 3;
    int demiLargeurLocator = 3;
    int curseur = 0;
    VSTGUI::CBitmap* imagesPoint[kImagesPoint] = {};
    CTraceurPoints traceur;
    int nbrElementsMax;
    int nbrElements = 0;
    int occupe = 0;
    std::vector<VSTGUI::CRect> boitesIn, boitesOut, boitesCorps, boitesNiveau1, boitesNiveau2;
    std::vector<int> paramsIn, paramsOut, paramsActif, paramsNiveau1, paramsNiveau2, actifs, paramsSelection,
        selections, niveauxProches;
    int survolElement = -1;
    int survolType = kRien;
    VSTGUI::CRect rectangleVue;
    int glisseCorps = 0, glisseIn = 0, glisseNiveau1 = 0, glisseNiveau2 = 0, glisseOut = 0;
    int decalagePrise = 0;
    int largeurPrise = 0;
    float historiqueNiveaux[3] = {};
    int historiquePositions[3] = {};
    int elementJoue = -1;
    int traceEffacee = 0;
    int misAJour = 0;
    int suspendu = 0;
    int mesures = 1;
    int beats = 4;
    int subdivisions = 2;
    int snap = 0;
    float pasGrille;
    int modeNiveaux = 0;
    int traceVisible = 0;
    int deuxNiveaux = 0;
    float zoomOffset = 0, zoomFacteur = 1;
    std::vector<float> niveauxTrace, intensitesTrace;
    int longueurTrace;
    VSTGUI::CColor couleurDessin, couleurDessin2;
    VSTGUI::CColor couleurs[kCouleurs];
    VSTGUI::CButtonState boutons;
    VSTGUI::CPoint dernierPoint;
    VSTGUI::CPoint pointeur;
    int elementPris = -1;
    int presse = 0;
};
