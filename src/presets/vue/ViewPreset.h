// The preset browser: one control that shows the library of one preset kind (programs 1, sequencer
// patterns 24) as six tag columns (bank, type, author, feeling, style, project), each headed by "All",
// and a column of preset names. The user selects values and presets, loads one (double-click, Return),
// marks favourites, filters, and through a right-click menu deletes, renames or exports.
//
// The view keeps its own copy of what it draws (value texts, flags, the preset table) and rebuilds it
// from the library on request; it reaches the library only through the GUI proxy, and asks its owner for
// a bank file name through CViewPresetCallback. Seven styles (0..6) choose geometry, palette and headers;
// the editor builds style 2. Coordinates are the view's own, origin at its top-left corner.
//
// Safety: the right-click menu captures the preset number and the old text when it opens, and the
// confirmed delete and the committed rename act on those; rename texts are cut to 63 bytes and
// sanitised; an export path of 512 bytes or more is refused and the bank name taken from the file name is
// cut to 63 bytes and sanitised. Only the GUI thread draws and rebuilds, so a rebuild never waits.
#pragma once

#include "gui/ReceptionMiseAJourComposant.h"

#include <array>
#include <vector>
#include <vstgui/lib/ccolor.h>
#include <vstgui/lib/controls/ccontrol.h>

namespace VSTGUI
{
class CTextEdit;
class CFontDesc;
} // namespace VSTGUI

class CInterfaceEffetVst;
class CViewPresetCallback;

class CViewPreset : public VSTGUI::CControl, public CReceptionMiseAJourComposant
{
public:
    static constexpr int kNbrColonnes = 7;
    static constexpr int kNbrColonnesTag = 6;
    static constexpr int kColonnePresets = 6;
    static constexpr int kTailleTexte = 128;
    static constexpr int kTailleChemin = 512;
    static constexpr int kNbrStyles = 7;
    static constexpr int kNbrCouleurs = 17;
    static constexpr int kNbrSlots = 9;
    // Field codes of the library.
    static constexpr int kChampBanque = 0;
    static constexpr int kChampAuteur = 1;
    static constexpr int kChampProjet = 2;
    static constexpr int kChampFeeling = 4;
    static constexpr int kChampGenre = 5;
    static constexpr int kChampType = 6;
    static constexpr int kChampNom = 9;
    static constexpr int kChampFavori = 10;
    static constexpr int kFiltreUsine = 11;
    static constexpr int kFiltreFavoris = 12;
    static constexpr int kFiltreNonAimes = 13;
    // Element bitmap slots.
    static constexpr int kSlotFlecheHaut = 0;
    static constexpr int kSlotFlecheBas = 1;
    static constexpr int kSlotUsine = 2;
    static constexpr int kSlotJeu = 4;
    static constexpr int kSlotNonAime = 6;
    static constexpr int kSlotFavori = 7;
    static constexpr int kSlotBoutonUsine = 8;

    enum Couleur
    {
        kFondDisable,
        kTexteDisable,
        kFondUnselect,
        kTexteUnselect,
        kTexteCourantDisable,
        kTexteCourantSelect,
        kFondSelect,
        kTexteSelect,
        kContourSelect,
        kFondMenu,
        kTexteMenu,
        kFondInfo,
        kTexteInfo,
        kFondCourantSelect,
        kFondCourant,
        kContour,
        kTexteEntete,
    };

    struct stGeometrie
    {
        int x0, y0, largeurColonne, ecart, largeurPreset, hauteurLigne, lignes, largeurBarre;
    };
    static const stGeometrie kGeometries[kNbrStyles];
    // Field code of each display column, left to right.
    static const int sTableIndirection[kNbrColonnes];

    CViewPreset(CViewPresetCallback* callback, VSTGUI::CRect& taille, VSTGUI::IControlListener* ecouteur,
                int tag, CInterfaceEffetVst* interface, VSTGUI::CBitmap* fond, int style);
    // A fresh view with its own tables and its own rename field.
    CViewPreset(const CViewPreset& autre);
    CViewPreset& operator=(const CViewPreset&) = delete;
    ~CViewPreset() override;

    // --- set-up (ViewPreset.cpp)
    void setFont(VSTGUI::CFontDesc* police) { this->police = police; }
    void SetPositionEdit(int x, int y);
    void SetImage(int slot, int frames, VSTGUI::CBitmap* bitmap);
    void SetInterface(CInterfaceEffetVst* interface) { this->interface = interface; }
    void SetColorElement();
    VSTGUI::CColor Couleur(int role) const { return couleurs[static_cast<std::size_t>(role)]; }

    // --- tables (ViewPreset.cpp)
    void InitTablePresetMajCurrent(int type);
    void InitTablePreset(int type);
    void InitListePreset();
    void MiseAJourSelectPreset();
    void MiseAJourCurrentPreset(int type);
    void ChargeNewPreset(int type);
    void UpdateEnableList(int);
    int getNbrItem(int colonne) const;
    void MiseAJourComposant(int tag, float valeur) override;
    // Leaving the view hierarchy takes the rename field off the frame.
    bool removed(VSTGUI::CView* parent) override;
    VSTGUI::CView* newCopy() const override { return new CViewPreset(*this); }

    // --- drawing (ViewPresetDessin.cpp)
    void draw(VSTGUI::CDrawContext* contexte) override;
    void drawColonne(VSTGUI::CDrawContext* contexte, int colonne);
    void drawItem(VSTGUI::CDrawContext* contexte, int index, int ligne, const int* selectionnes,
                  const int* actives, const int* courants, const int* marques, const char* textes, int gauche,
                  int droite, int colonnePresets);
    void DrawStringCross(VSTGUI::CDrawContext* contexte, const char* texte, VSTGUI::CRect rect);

    // --- mouse and keys (ViewPresetSouris.cpp)
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& ou, const VSTGUI::CButtonState& boutons) override;
    bool onWheel(const VSTGUI::CPoint& ou, const VSTGUI::CMouseWheelAxis& axe, const float& distance,
                 const VSTGUI::CButtonState& boutons) override;
    int32_t onKeyDown(VstKeyCode& touche) override;
    void onMouseWheelEvent(VSTGUI::MouseWheelEvent& evenement) override;
    void onKeyboardEvent(VSTGUI::KeyboardEvent& evenement) override;
    int GetColClick(const VSTGUI::CPoint& ou) const;
    int GetLigneClick(const VSTGUI::CPoint& ou, int lignes) const;
    void gestionClickDroit(int ligne, int colonne, int colonnePresets, const int* usine, const char* textes);
    void PressFlecheKb(int direction);
    static bool GetRectClick(const VSTGUI::CRect& rect, const VSTGUI::CPoint& point);

    // --- editor operations (ViewPresetOperations.cpp)
    void SuiviValueChanged();
    void SaveMultiple(char* banque, char* auteur, char* type, char* genre, char* feeling, char* projet, int);
    void SaveEditPreset(char* banque, char* auteur, char* type, char* genre, char* feeling, char* projet,
                        char* nom, int favori);
    void SaveAsEditPreset(char* banque, char* auteur, char* type, char* genre, char* feeling, char* projet,
                          char* nom);
    void MakeFavori(int favori);
    void MakeFavoriMultiple(int favori);
    void ExportSelectedPreset(char* chemin, char* nomFichier);
    char* GetNomPresetEdit(int depuisEdit);
    char* GetNomChamp(int code, int i);
    int GetIndexChamp(int code);
    int IsMultiple(int code);
    int IsPresetSelected() const;
    int GetFactory() const;
    int GetFavori();
    int GetNumPresetCourant(int lequel) const;
    void SetCurrentPresetOnly(int drapeau);

    // --- what the editor and the tests read
    int modifie = 0;
    int plusieursCoches = 0;
    int typeAffiche = 0;
    int TypeAffiche() const { return typeAffiche; }
    int Defilement(int colonne) const { return defilement[static_cast<std::size_t>(colonne)]; }
    int LigneCourante() const { return ligneCourante; }
    int PresetSelectionne() const { return presetSelectionne; }
    int Numero(int index) const;
    const char* NomPreset(int index) const;
    const char* Valeur(int colonne, int index) const;
    int Selectionne(int colonne, int index) const; // colonne 6: the ticked flags
    int Active(int colonne, int index) const;
    int Courant(int colonne, int index) const;
    int Favori(int index) const;
    const char* Entete(int colonne) const { return entetes[static_cast<std::size_t>(colonne)].data(); }
    const char* AncienTexte() const { return ancienTexte; }
    bool MenuOuvert() const { return menuOuvert != 0; }
    bool ConfirmationEfface() const { return confirmationEfface != 0; }
    bool ConfirmationExport() const { return confirmationExport != 0; }
    bool RenommeOuvert() const { return renommeOuvert != 0; }
    bool TablesValides() const { return tablesValides != 0; }
    bool EnDessin() const { return enDessin != 0; }
    int UseFactory(int code) const;
    VSTGUI::CTextEdit* ChampRenomme() const { return champRenomme; }
    VSTGUI::CRect RectangleCurseur() const { return rectCurseur; }
    VSTGUI::CRect RectangleBouton(int code) const;
    VSTGUI::CRect RectangleMenu(int element) const; // 0 Delete, 1 Rename, 2 Export Selected
    VSTGUI::CRect RectangleOui() const { return rectOui; }
    VSTGUI::CRect RectangleNon() const { return rectNon; }
    const stGeometrie& Geometrie() const { return g; }

private:
    using Textes = std::vector<char>; // count entries of kTailleTexte bytes
    struct stColonne
    {
        Textes textes;
        std::vector<int> actives, selectionnes, courants;
    };
    struct stImage
    {
        VSTGUI::CBitmap* bitmap = nullptr;
        int frames = 1;
        int largeur = 0, hauteur = 0;
    };

    static int Lit(const std::vector<int>& v, int i);
    void CreeChampRenomme();
    void DetacheChamp();
    void FermeRenomme();
    void Redessine();
    void PlaceBoutonsFiltres();
    void Scrolle(int colonne, int index, int decalage);
    int MaxDefilement(int colonne) const;
    int GaucheColonne(int colonne) const;
    int DroiteColonne(int colonne) const;
    VSTGUI::CRect Vue(const VSTGUI::CRect& r) const; // view coordinates to the parent's
    VSTGUI::CPoint Point(const VSTGUI::CPoint& ou) const;
    void InvalideTables();
    int* Selection(int champ);
    // The six selection arrays in the library's order: bank, author, type, genre, feeling, project.
    std::array<int*, kNbrColonnesTag> Selections();
    void SupprimeCoches();
    int NombreCoches() const;
    void ClickCellule(const VSTGUI::CPoint& p, const VSTGUI::CPoint& ou, int bouton);
    void ConfirmeOui();
    void ClickMarque(int ligne, int marqueFavori);
    void DessineBoite(VSTGUI::CDrawContext* contexte, const char* ligne1, const char* ligne2);
    void DessineImage(VSTGUI::CDrawContext* contexte, int slot, const VSTGUI::CRect& rect, int frame);
    static const char* Texte(const Textes& t, int i)
    {
        return t.data() + static_cast<std::ptrdiff_t>(i) * kTailleTexte;
    }
    static char* Texte(Textes& t, int i) { return t.data() + static_cast<std::ptrdiff_t>(i) * kTailleTexte; }

    CViewPresetCallback* callback;
    int enDessin = 0;
    int tablesValides = 0;
    CInterfaceEffetVst* interface;
    int compteurFleche = 0;
    VSTGUI::CPoint dernierPoint;
    int style;
    int lignesVisibles = 0;
    int largeurVue, hauteurVue, gaucheVue, hautVue;
    int decalageEditX = 0, decalageEditY = 0;
    std::array<VSTGUI::CColor, kNbrCouleurs> couleurs;
    int confirmationEfface = 0, confirmationExport = 0, menuOuvert = 0, menuPreset = 0, exportSeul = 0;
    VSTGUI::CRect rectDelete, rectRename, rectLigne1, rectLigne2, rectBoite, rectOui, rectNon, rectEdit,
        rectExport, rectCurseur;
    int dernierYGlisse = 0, barreAffichee = 0, glisseCurseur = 0;
    std::array<stImage, kNbrSlots> images{};
    int xFavori[2] = {0, 0}, xNonAime[2] = {0, 0}, xJeu[2] = {0, 0};
    std::vector<int> jeuPresse;
    int indexJeu = -1;
    // Filter buttons in the order favourites only (12), disliked hidden (13), factory shown (11).
    std::array<VSTGUI::CRect, 3> rectFiltres;
    std::array<int, 3> filtres{}, filtresPresses{};
    VSTGUI::CTextEdit* champRenomme = nullptr;
    VSTGUI::IControlListener* ecouteurChamp;
    int renommeOuvert = 0, renommeEnAttente = 0;
    char ancienTexte[kTailleTexte] = {};
    char nouveauTexte[kTailleTexte] = {};
    int colonneAttente = -1, ligneAttente = -1;
    int numeroAttente = -1; // the preset the menu was opened on, -1 for a tag value
    int presetSelectionne = -1;
    int colonneFleche = -1;
    std::array<int, kNbrColonnes> flecheHaut{}, flecheBas{}, defilement{};
    int courantSeul = 0;
    std::array<int, kNbrColonnes> nombre{};
    stGeometrie g{};
    std::array<std::array<char, kTailleTexte>, kNbrColonnes> entetes{};
    std::array<stColonne, kNbrColonnesTag> colonnes;
    char nomNote[kTailleTexte] = {};
    int usineNote = 1;
    Textes noms;
    std::vector<int> numeros, coches, usine, favoris;
    int ligneCourante = 0;
    char cheminExport[kTailleChemin] = {};
    char nomFichierExport[kTailleChemin] = {};
    VSTGUI::CFontDesc* police = nullptr;
};
