// The plug-in's editor. The plug-in creates it once, without a window; the host opens and closes the
// window any number of times. Each opening builds, over one frame the size of background bitmap 40000,
// the plug-in proxy, the widget catalogue, the detached dialogs, the player panel and the detached value
// pop-up; each closing tears all of it down. The editor always works at GUI size mode 2 (factor 5/7).
//
// Rules of this editor:
// - Every entry (idle, keys, the plug-in's pushes, valueChanged, menus and dialogs) returns at once while
//   the open flag is 0 or the proxy is null.
// - Only the thread that opened the window touches the views. A push from any other thread (the
//   plug-in's timer loading a preset on a program change, host automation, learn) only leaves a mark: the
//   last value per tag, the last look per tag, the last light per key, or the rebuild flag of the preset
//   menus; the next idle applies them.
// - close first ends an open menu, text edit or value pop-up without reporting a value, then lets the
//   frame go (with every attached view) before the catalogue and the proxy, releases the detached
//   dialogs and the pop-up, and nulls every pointer.
// - Edit brackets reach the host only for the host-visible parameters (tags below 29); the editor-local
//   tags (the keyboard 414, the menus 400 up) never reach it.
//
// The operations the plug-in calls are virtual, so a test editor can record them.
#pragma once

#include "gui/AEffGUIEditor.h"
#include "gui/FileMisesAJour.h"
#include "presets/ViewPresetCallback.h"

#include "gui/MBox.h"

#include <atomic>
#include <functional>
#include <vector>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/icontrollistener.h>
#include <vstgui/lib/events.h>

namespace VSTGUI
{
class CBitmap;
class CView;
class CViewContainer;
} // namespace VSTGUI

class CAffichageCourbe;
class CBoutonLineaire;
class CChoix;
class CComposant2D;
class CEditTexte;
class CKick;
class CPopUp;
class CViewContainerDrag;
class CViewPreset;
namespace PanneauxBrowser
{
struct stWidget;
}
namespace PanneauxSequenceur
{
struct stWidget;
}
class CTeskVdInterface;
class CTeskVdInterfaceGUI;

class TeskVdEdit : public AEffGUIEditor, public VSTGUI::IControlListener, public CViewPresetCallback
{
public:
    static constexpr int kTypeGui = 2;
    static constexpr int kOffsetY = -11;
    static constexpr int kTailleNom = 256;
    static constexpr int kTailleNomFichier = 260;
    static constexpr int kTailleChamp = 64;
    static constexpr int kNbrChamps = 7;
    static constexpr int kTailleSequenceArp = 33;

    // --- lifecycle (TeskVdEdit.cpp)
    TeskVdEdit(AudioEffect* effet, int tailleGui);
    ~TeskVdEdit() override;
    bool open(void* ptr) override;
    void close() override;
    void SetCocoaMode(int actif) { mModeCocoa = actif != 0 ? 1 : 0; }
    int RetourneModeCocoa() const { return mModeCocoa; }
    void draw(ERect*) override {}
    VstInt32 mouse(VstInt32, VstInt32) override { return 1; }
    bool onWheel(float) override { return false; }
    // Edit brackets: the host hears of the host-visible parameters only.
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;
    void controlBeginEdit(VSTGUI::CControl* controle) override;
    void controlEndEdit(VSTGUI::CControl* controle) override;
    virtual void setDurty();
    virtual int MustUpdateComposants();
    virtual int IsFenetreOuverte();
    int EstOuvert() const { return mOuvert.load(); }
    int TX(int v) const;
    int TY(int v) const { return TX(v); }
    int gestionFullReduced(int id) const;
    int RetourneModeBouton() const { return getKnobMode(); }

    // Builds the foundation's test panel (the background and plain controls) on a frame: kept for the
    // headless drawing tool and its benchmark, which have no plug-in.
    static void ConstructionPanneauTest(VSTGUI::CFrame* frame, VSTGUI::IControlListener* ecouteur,
                                        AudioEffect* effet);

    // --- idle and value pop-up (TeskVdEditIdle.cpp)
    void idle() override;
    void SetPositionPopUp(int index, int nomActif, int fixe);
    static int IsIndexPopup(int index);
    static int IsMouseInContainer(VSTGUI::CPoint point, int* gauche, int* haut,
                                  VSTGUI::CViewContainer* conteneur);

    // --- player panel, options menu and keys (TeskVdEditPlayer.cpp)
    void OpenPlayer();
    void ConstructionMenuOption();
    void CheckMenuOption();
    bool onKeyDown(VstInt32 caractere, VstInt32 touche, float modificateurs) override;

    // --- updates from the plug-in (TeskVdEditMisesAJour.cpp)
    virtual void MiseAjourComposantGraphique(int tag, float valeur);
    virtual void ChangementTypeComposant(int tag, int type);
    virtual void AddRemoveComposant(int tag, int affiche);
    virtual void MiseAJourClavier(int tag, int note, int etat);
    virtual int GetIndexVST(int x, int y);
    // The hover test of the value pop-up (TeskVdEditIdle.cpp): the hit test among the controls on screen,
    // attached to the open frame and shown, their containers too; -1 while a menu lies over them.
    int IndexSurvole(int x, int y);
    virtual int GetViewIndexVST(VSTGUI::CView* vue, int x, int y);
    void MiseAJourModule(float valeur);
    void SelectionAffichage(float) {}
    // Display hooks of panels this configuration does not build: they take their arguments and return.
    virtual void MiseAJourCourbeSequencer(int, float*, int) {}
    virtual void MiseAJourTriggSequencer(int, float*, int) {}
    virtual void LectureCourbeSequencer(int, int, float*, int) {}
    virtual void LectureTriggSequencer(int, int, float*, int) {}
    virtual void MiseAJourTempsStep(float, int) {}
    virtual void MiseAJourTimeSlotSequencer(int) {}
    virtual void SelectCourbe(int, int) {}
    virtual void SelectVelocite(int) {}
    virtual void SelectZoomOctave(int, float) {}
    virtual void SelectEditSequencer(int) {}
    virtual void MiseAjourComposant2D(int, int) {}
    virtual void MiseAjourPoint2D(int, int, int, int) {}
    virtual void MiseAjourTrajectoire2D(int, int, float*, float*, int) {}
    virtual void MiseAjourPositionInit2D(int, int, float, float) {}
    virtual void MiseAjourActiveTrajectoire2D(int, int) {}
    virtual void MiseAjourAfficheRoom(int, float, float) {}

    // --- dispatch (TeskVdEditDispatch.cpp)
    void valueChanged(VSTGUI::CControl* controle) override;
    void SelectionMenuGroupe(int tag, int position);
    // Each answers true when the tag has an action of its own (the rest go to setParameterAutomated).
    bool ActionMenuPreset(int tag, int entree);
    bool ActionMenuOption(int tag, int entree);
    bool ActionDialogue(int tag, float valeur);
    bool ActionMidi(int tag, int entree, VSTGUI::CControl* controle);
    // The dispatch of the browser's, the information panel's and the pattern menu's controls
    // (TeskVdEditDispatchBrowser.cpp).
    bool ActionPanneauxNonOuverts(int tag, VSTGUI::CControl* controle);

    // --- dialogs, menus and panels: the browser and the information panel (TeskVdEditBrowser.cpp), the
    // dialogs (TeskVdEditDialogues.cpp), the MIDI panel (TeskVdEditMidi.cpp), the group menus
    // (TeskVdEditMenusPreset.cpp, TeskVdEditMenusChamps.cpp), files and web pages (TeskVdEditFichiers.cpp)
    // and the typed-number check (TeskVdEditValidation.cpp)
    void ConstructionSaisieInformation();
    void ConstructionPresetView();
    void ConstructionHelp();
    void ConstructionAbout();
    void ConstructionConfirmationDeleteBank();
    void ConstructionMIDI2();
    void OuvreDialogue(int numero);
    void FermeDialogue(int numero);
    void FermetureDialogueOuverts();
    virtual void OpenCloseFenetreMIDI(int ouvre, int emplacement);
    void ConstructionMenuGroupe2();
    void CheckMenuGroupe2();
    void CheckMenuSequencer();
    int OpenDialogBox(char* out, bool ouvre, int, int type) override;
    int CheckNomFichier(char* chemin, char* nom) override;
    int OuvrirWebPage(const char* adresse);
    // The texts that tell how a bank import or export went, from the library's result; shown on the frame
    // (a click closes them) once the call has returned.
    static constexpr const char* kMessageImporte = "The bank was imported.";
    static constexpr const char* kMessageExporte = "The bank was exported.";
    static const char* TexteResultatBanque(bool import, int resultat);
    void SignaleResultatBanque(bool import);
    void ExportTermine() override { SignaleResultatBanque(false); }
    static bool checkNumMIDI(const char* texte, int max);
    // Refreshes after a change of the preset libraries: a rebuild of the preset menus at the next idle.
    virtual void MiseAjourMenuPreset(int complet);
    virtual void MiseAjourMenuPresetSequencer(int reconstruction);
    virtual void MiseAJourInfoPresets();
    virtual void MiseAjourTableViewPreset(int type);
    virtual void UpdateMenuField(int type);
    void OpenViewPreset(int type);

    // --- observation, for tests
    CTeskVdInterface* Interface() const { return mInterface; }
    CTeskVdInterfaceGUI* Fabrique() const { return mFabrique; }
    CPopUp* PopUp() const { return mPopUp; }
    int PopUpAffiche() const { return mPopUpAffiche; }
    int PopUpX() const { return mPopUpX; }
    int PopUpY() const { return mPopUpY; }
    int Drag() const { return mDrag; }
    int ReconstructionMenus() const { return mReconstructionMenus.load(); }
    int DialogueAffiche(int numero) const;
    CChoix* MenuOption() const { return mMenuOption; }
    CChoix* MenuDisplay() const { return mMenuDisplay; }
    CChoix* MenuMisc() const { return mMenuMisc; }

    // The dialogs and panels this configuration builds, by number.
    enum
    {
        kDialogueHelp,
        kDialogueAbout,
        kDialogueDeleteBank,
        kPanneauMidi,
        kDialogueDeleteAllSeq,
        kDialogueDeletePreset,
        kDialogueChoixNouveauPreset,
        kDialogueEditNom,
        kDialogueEditRename,
        kNbrDialogues
    };

protected:
    // The mouse in frame coordinates (a test editor gives its own).
    virtual VSTGUI::CPoint PositionSouris();
    // Marks left by another thread, applied by the next idle.
    void AppliqueMarques();
    bool Actif() const { return mOuvert.load() != 0 && mInterface != nullptr; }
    void DetruitPanneaux();
    void ReglageOption(int index, float valeur);

    int mTailleGui;
    std::atomic<int> mOuvert{0};
    int mModeCocoa = 0;
    int mTypeGUI = kTypeGui;
    int mOffsetY = 0;
    VSTGUI::CBitmap* mFond = nullptr;
    CTeskVdInterface* mInterface = nullptr;
    CTeskVdInterfaceGUI* mFabrique = nullptr;

    // the dialogs: container (owned by the editor while detached) and shown flag
    struct stDialogue
    {
        VSTGUI::CViewContainer* conteneur = nullptr;
        int affiche = 0;
    };
    stDialogue mDialogues[kNbrDialogues];
    int mDialogueOuvert = 0;
    int mPanneauMidiParApprentissage = 0;
    // pending actions of the confirm button
    int mAttenteEffaceGroupe = 0;
    int mAttenteEffaceSousGroupe = 0;

    CChoix* mMenuOption = nullptr;
    CChoix* mMenuDisplay = nullptr;
    CChoix* mMenuMisc = nullptr;
    CChoix* mMenusPreset[6] = {};
    // the group counts of menus 337 and 338 as last built, from which their action entries are placed
    int mNbrGroupesMenu337 = 0;
    int mNbrGroupesMenu338 = 0;
    std::atomic<int> mReconstructionMenus{0};
    int mReconstructionMenusSequenceur = 0;
    int mDemandeUsine = 0;

    // value pop-up
    CPopUp* mPopUp = nullptr;
    VSTGUI::CViewContainer* mParentPopUp = nullptr;
    int mPopUpAffiche = 0;
    int mPopUpFixe = 0;
    int mIndexSurvol = -1;
    int mTicksSurvol = 0;
    int mPopUpX = 0;
    int mPopUpY = 0;
    int mDrag = 0;
    int mSurvolMenuMidi = 0;
    int mOffsetTestX = 0;
    int mOffsetTestY = 0;

    std::atomic<int> mToutRafraichir{0};
    // browser (never opened in this configuration)
    int mBrowserOuvert = 0;
    char mChamps[kNbrChamps][kTailleChamp] = {};
    int mChampEntier = 0;

    char mNom[kTailleNom] = {};
    char mNomFichier[kTailleNomFichier] = {};
    char mSequenceArp[kTailleSequenceArp] = {};

    // The mouse as the frame's events leave it (VSTGUI's own query of the X11 pointer leaks its reply).
    struct CSuiviSouris : VSTGUI::IMouseObserver
    {
        void onMouseEntered(VSTGUI::CView*, VSTGUI::CFrame*) override {}
        // A view is left either for another place of the frame (whose move event came first, so the
        // position already lies outside the view) or for outside the window: then nothing is under the
        // pointer any more, and the value pop-up goes.
        void onMouseExited(VSTGUI::CView* vue, VSTGUI::CFrame*) override
        {
            if (vue && vue->translateToGlobal(vue->getViewSize()).pointInside(position)) position = {-1, -1};
        }
        void onMouseEvent(VSTGUI::MouseEvent& e, VSTGUI::CFrame*) override { position = e.mousePosition; }
        VSTGUI::CPoint position{-1, -1};
    } mSuiviSouris;

    // --- keys of the editor's own window (TeskVdEditClavier.cpp)
public:
    enum eSourceTouche
    {
        kSourceHote,    // effEditKeyDown
        kSourceFenetre, // the frame's X11 window
        kNbrSourcesTouche
    };
    // True when the other source delivered the same key since the last idle: the press then counts once.
    // Otherwise the key is recorded for this source.
    bool ToucheDejaRecue(int source, int touche);

protected:
    // True while a menu is on screen or a text field has the focus: the keys are theirs.
    bool ClavierPris() const;
    // The key handed to the frame's views (focus, menu), the keyboard hook left out.
    bool TransmetAuFrame(VstInt32 caractere, VstInt32 touche, float modificateurs);
    void ToucheFenetre(VSTGUI::KeyboardEvent& evenement);
    struct CCrochetClavier : VSTGUI::IKeyboardHook
    {
        explicit CCrochetClavier(TeskVdEdit& e) : editeur(e) {}
        void onKeyboardEvent(VSTGUI::KeyboardEvent& evenement, VSTGUI::CFrame*) override
        {
            editeur.ToucheFenetre(evenement);
        }
        TeskVdEdit& editeur;
    } mCrochetClavier{*this};
    struct stToucheRecue
    {
        int touche = -1;
        int idle = 0;
    } mTouchesRecues[kNbrSourcesTouche];
    int mIdlesClavier = 0; // idles counted for the keys' pairing
    bool mDansCrochet = false;

    // pushes from other threads
    CFileMisesAJour mMarquesValeurs;
    CFileMisesAJour mMarquesTypes;
    CFileMisesAJour mMarquesClavier; // index: note; value: state, for the keyboard's tag
    std::atomic<int> mMarqueDurty{0};

    // --- dialogs (TeskVdEditDialogues.cpp), text validators (TeskVdEditValidation.cpp), file dialogs and
    // web pages (TeskVdEditFichiers.cpp)
public:
    static constexpr int kNbrAttentesNom = 13;
    static constexpr int kTailleAdresse = 512;
    // The sound-pack page of "More Sounds": with the manual, the only addresses the editor opens.
    static constexpr const char* kPageSons = "https://www.teskwerk.com/morvex-sounds";
    // The five dialogs this configuration builds but never opens.
    void ConstructionConfirmationDeleteAllSeq();
    void ConstructionConfirmationDeletePreset();
    void ConstructionChoixInitNouveauPreset();
    void ConstructionEditNom();
    void ConstructionEditRename();
    // The actions a confirmation dialog performs on 407.
    enum eConfirmation
    {
        kConfirmeEffacePreset,
        kConfirmeEffacePattern,
        kConfirmeEffaceGroupe,
        kConfirmeEffaceSousGroupe,
        kConfirmeEffaceSequences
    };
    // Closes what is open, records the action and opens the confirmation that performs it.
    void DemandeConfirmation(int action);
    // The left edge that centres a dialog `largeurDialogue` wide over a background `largeurFond` wide.
    static int PositionDialogue(int largeurFond, int largeurDialogue);
    VSTGUI::CViewContainer* Dialogue(int numero) const;
    CEditTexte* EditNom() const { return mEditNom; }

    static bool checkName(const char* texte, int max);
    // Writes the normalised sequence (one symbol 0-9, a, b, c per value) into out (max + 1 bytes).
    static bool checkSequenceARP(const char* in, char* out, int max);
    void ModifMenuMultiple(CChoix* menu);
    void ModifMenuInfo(CChoix* menu, int champ, char* texte);
    // "Take the text": a text field's text into the name buffer; false (buffer unchanged) when the
    // control is no text field or the text does not fit.
    bool PrendTexte(VSTGUI::CControl* controle);

    // The filter text of the file dialog for a file type (1 presets, else sequencer patterns).
    static const char* FiltreDialogue(int type);
    // A chosen path counts when absolute, free of control bytes and shorter than the name buffer.
    static bool CheminDialogueValide(const char* chemin);
    // The manual's file:// address, percent-encoded, into adresse (taille bytes); false when it does not
    // fit or there is no path.
    static bool AdresseManuel(const char* chemin, char* adresse, int taille);
    int OuvreManuel();
    // What runs the file dialogs and opens addresses (tests give recording ones; null: the platform's).
    using OuvreurAdresse = std::function<int(const char*)>;
    void SetOuvreurAdresse(OuvreurAdresse ouvreur) { mOuvreurAdresse = std::move(ouvreur); }
    void SetFabriqueSelecteurs(MBox::Fabrique fabrique) { mFabriqueSelecteurs = std::move(fabrique); }

protected:
    VSTGUI::CViewContainer* ConstructionDialogue(int numero);
    // Once the dialogs are gone: no pending action and no text field survive to the next opening.
    void EffaceAttentes();
    int mAttenteEffacePreset = 0;
    int mAttenteEffacePattern = 0;
    int mAttenteEffaceSequences = 0;
    int mAttenteNouveauPreset = 0;
    int mAttentesNom[kNbrAttentesNom] = {};
    int mAttenteRenommeGroupe = 0;
    int mAttenteRenommeSousGroupe = 0;
    CEditTexte* mEditNom = nullptr; // the name entry's text field
    int mTypeBrowser = 1;           // the library the browser shows: 1 presets, 24 sequencer patterns
    MBox::Fabrique mFabriqueSelecteurs;
    OuvreurAdresse mOuvreurAdresse;
    // --- MIDI settings panel (TeskVdEditMidi.cpp, with ConstructionMIDI2 and OpenCloseFenetreMIDI above)
public:
    // The parameter menu `tag` at (x, y) in the container, with its six category sub-menus.
    void InitChoixMidiCC(int x, int y, int tag, int descripteur, VSTGUI::CViewContainer* conteneur);
    VSTGUI::CViewContainer* PanneauMidi() const { return mDialogues[kPanneauMidi].conteneur; }
    // --- preset menus 337, 338 and 339 (TeskVdEditMenusPreset.cpp)
public:
    static constexpr int kNbrMenusPreset = 3;
    // The action entries of menus 337 and 338, in menu order; the last rebuild stores their positions.
    enum
    {
        kRename337,
        kDelete337,
        kExportBank337,
        kImportBank337,
        kSortBy337,
        kUseFactory337,
        kMoreSounds337,
        kNbrActions337
    };
    enum
    {
        kRename338,
        kDelete338,
        kSortBy338,
        kNbrActions338
    };
    void RemoveAllMenuGroupe2();
    void ConstructionMenuGroupe1();
    void ConstructionMenuPresets();
    void EffacementMenuPresets();
    CChoix* MenuPreset(int tag) const;
    // The action a pick in menu 337 or 338 stands for in the menu on screen, or -1.
    int ActionMenu337(int entree) const;
    int ActionMenu338(int entree) const;
    const std::vector<CChoix*>& SousMenusPreset() const { return mSousMenusPreset; }

protected:
    CChoix* NouveauSousMenu(int tag);
    CChoix* NouveauMenuTri(int tag);
    // The sub-menu `tag` of the presets of sub-group s of group g; the two names are written back.
    CChoix* NouveauSousGroupe(int tag, int s, int g, char* sousGroupe, char* groupe);
    void AjoutPresets(CChoix* menu, int s, int g, int nombre);
    // Appends `sousMenu` under a blank and `nom`, as every group and sub-group entry reads.
    static void AjoutNomme(CChoix* menu, CChoix* sousMenu, const char* nom);
    static constexpr int kTailleTitre = kTailleChamp + 16;
    void LibereSousMenusPreset();
    void ExportFichier(bool banque);
    int mPositions337[kNbrActions337] = {1, 2, 4, 5, 7, 9, 11};
    int mPositions338[kNbrActions338] = {1, 2, 4};
    int mNbrPresetsMenu339 = 0;
    // the sub-menus of the last rebuild, attached to the frame and registered under their tags
    std::vector<CChoix*> mSousMenusPreset;
    // --- the preset browser window, the information panel, their field menus, the pattern menu and the
    // dispatch of their controls (TeskVdEditBrowser.cpp, TeskVdEditMenusChamps.cpp,
    // TeskVdEditDispatchBrowser.cpp). Built at every opening, detached; never shown by this player.
public:
    void MiseAJourBoutonSave(int saveAs, int several, int save, int program);
    // Refills the information panel's six tag menus (a step of every rebuild of the preset menus).
    void RemplissageMenusInformation();
    void ConstructionMenuPresetsSequencer() {}
    void EffacementMenuPresetsSequencer();
    void OuvrePanneauInformation();
    void FermePanneauInformation();
    void FermeBrowser();
    CViewContainerDrag* FenetreBrowser() const { return mFenetreBrowser; }
    CViewPreset* VuePreset() const { return mViewPreset; }
    VSTGUI::CViewContainer* PanneauInformation() const { return mPanneauInfo; }
    int BrowserOuvert() const { return mBrowserOuvert; }
    int PanneauInformationAffiche() const { return mPanneauInfoAffiche; }
    CChoix* MenuBrowser(int i) const { return i >= 0 && i < kNbrMenusChamps ? mMenusBrowser[i] : nullptr; }
    CChoix* MenuInformation(int i) const { return i >= 0 && i < kNbrMenusChamps ? mMenusInfo[i] : nullptr; }
    CEditTexte* NomBrowser() const { return mNomBrowser; }
    CKick* BoutonSave(int i) const { return i >= 0 && i < kNbrSave ? mBoutonsSave[i] : nullptr; }
    int BoutonSaveAffiche(int i) const { return i >= 0 && i < kNbrSave ? mBoutonsSaveAffiches[i] : 0; }
    int MenusChampsRemplis() const { return mMenusChampsRemplis; }
    CChoix* MenuSequenceur() const { return mMenuSequenceur; }
    const char* Champ(int i) const { return i >= 0 && i < kNbrChamps ? mChamps[i] : nullptr; }

protected:
    static constexpr int kNbrMenusChamps = 6;
    static constexpr int kNbrSave = 5;
    int CoinPanneau(const VSTGUI::CBitmap* fond) const;
    void ConstruitWidgets(const PanneauxBrowser::stWidget* widgets, int nombre,
                          VSTGUI::CViewContainer* panneau, int x0, int y0, VSTGUI::CControl** construits);
    void RemplitMenuChamp(CChoix* menu, int type, int code, const char* nouveau, bool browser);
    void DetachePanneauxBrowser();
    void DetruitPanneauxBrowser();
    bool ActionChampBrowser(int tag, VSTGUI::CControl* controle);
    // Opens the name entry, when it was built and is not shown, with one pending flag set (false: left
    // closed, nothing pending).
    bool DemandeNom(int attente);
    // Whether a tag field's new value waits for the name entry's text.
    bool AttenteChampNom() const;
    // The text for the library: taken, checked as a name, sanitised (false: refused).
    bool PrendTexteNom(VSTGUI::CControl* controle);

    CViewContainerDrag* mFenetreBrowser = nullptr;
    CViewPreset* mViewPreset = nullptr;
    VSTGUI::CViewContainer* mPanneauInfo = nullptr;
    int mPanneauInfoAffiche = 0;
    int mMenusChampsRemplis = 0;
    CChoix* mMenusBrowser[kNbrMenusChamps] = {};
    CChoix* mMenusInfo[kNbrMenusChamps] = {};
    CEditTexte* mNomBrowser = nullptr;
    CKick* mBoutonsSave[kNbrSave] = {};
    int mBoutonsSaveAffiches[kNbrSave] = {};
    CChoix* mMenuSequenceur = nullptr; // never built in this player
    // --- the full instrument's LED digit and text, effects, hide, command-sequencer and modulation panels
    // (TeskVdEditPanneauxComplets.cpp, TeskVdEditPanneauModulation.cpp): their constructions, which open
    // never calls, the modulation menus' builders and the dispatch of their controls. Each construction
    // builds its panel closed and detached; close releases whatever was built.
public:
    enum ePanneauComplet
    {
        kPanneauChiffreLed,
        kPanneauTextLed,
        kPanneauEffets,
        kPanneauHide,
        kPanneauCmdSeq,
        kPanneauModulation,
        kNbrPanneauxComplets
    };
    void ConstructionChiffreLed();
    void ConstructionTextLed();
    void ConstructionEffects();
    void ConstructionHide();
    void ConstructionCmdSeq();
    void ConstructionModulation();
    // The two-level source and destination menus `tag` at (x, y) in the container.
    void InitChoixSource(int x, int y, int tag, int descripteur, VSTGUI::CViewContainer* conteneur);
    void InitChoixDestination(int x, int y, int tag, int descripteur, VSTGUI::CViewContainer* conteneur);
    void InitChoixDestinationStick(int, int, int, int, VSTGUI::CViewContainer*) {}
    VSTGUI::CViewContainer* PanneauComplet(int numero) const;
    int PanneauCompletAffiche(int numero) const;

protected:
    // The rows of the modulation menus and of these panels' buttons and text field (false: not theirs).
    bool ActionPanneauxComplets(int tag, VSTGUI::CControl* controle);
    void DetruitPanneauxComplets();
    // Builds panel `numero` from its table, closed and detached; once per opening.
    void ConstruitPanneauComplet(int numero);
    void InitChoixModulation(int x, int y, int tag, int descripteur, VSTGUI::CViewContainer* conteneur,
                             bool source);
    stDialogue mPanneauxComplets[kNbrPanneauxComplets];
    // --- the space, module, arpeggio, curve-sequencer and zoom panels (TeskVdEditPanneauxPads.cpp,
    // TeskVdEditPanneauArpeggio.cpp, TeskVdEditPanneauxSequenceur.cpp, which also dispatches their
    // controls and the name entry's). open builds none of them: their members stay null and their shown
    // flags 0, and every path tests the container for null. Only the chord-sequence text is live.
public:
    void ConstructionSpace();
    void ConstructionModule1();
    void ConstructionArpeggio();
    void ConstructionCourbeSequencer();
    void ConstructionZoomSeq();
    // Copies the chord-sequence text (at most kTailleSequenceArp bytes, terminator included) into out
    // while the editor is open; otherwise out is left as it is.
    void LectureSequenceArpeggio(char* out);
    void OuvreZoomSeq();
    void FermeZoomSeq();
    VSTGUI::CViewContainer* PanneauSpace() const { return mPanneauSpace; }
    VSTGUI::CViewContainer* PanneauModule() const { return mPanneauModule; }
    VSTGUI::CViewContainer* PanneauArpeggio() const { return mPanneauArpeggio; }
    VSTGUI::CViewContainer* PanneauCourbeSequencer() const { return mPanneauCourbe; }
    CViewContainerDrag* PanneauZoomSeq() const { return mPanneauZoom; }
    CComposant2D* PadSpace() const { return mPadSpace; }
    CComposant2D* PadModule() const { return mPadModule; }
    CAffichageCourbe* AffichageCourbe() const { return mAffichageCourbe; }
    CAffichageCourbe* AffichageCourbeZoom() const { return mAffichageCourbeZoom; }
    CBoutonLineaire* FaderZoomOctave() const { return mFaderZoomOctave; }
    int PanneauSpaceAffiche() const { return mPanneauSpaceAffiche; }
    int PanneauModuleAffiche() const { return mPanneauModuleAffiche; }
    int PanneauArpeggioAffiche() const { return mPanneauArpeggioAffiche; }
    int PanneauCourbeAffiche() const { return mPanneauCourbeAffiche; }
    int PanneauZoomAffiche() const { return mPanneauZoomAffiche; }

protected:
    // The widgets of one of these panels, in table order; positions scaled unless `fixe`.
    void ConstruitWidgetsPanneau(const PanneauxSequenceur::stWidget* widgets, int nombre,
                                 VSTGUI::CViewContainer* panneau, bool fixe, VSTGUI::CControl** construits);
    // A panel that follows the GUI size, on bitmap `id`, at its corner.
    VSTGUI::CViewContainer* NouveauPanneau(int id);
    // A pad panel: built into `panneau` (the old one released), its menus filled; answers its pad.
    CComposant2D* ConstruitPanneauPad(VSTGUI::CViewContainer*& panneau, int idFond,
                                      const PanneauxSequenceur::stWidget* widgets, int nombre, int tagPad);
    // Fills a menu of these panels with its fixed entries and sets its current entry.
    void RemplitMenuPanneau(CChoix* menu);
    bool ActionPanneauxSequenceur(int tag, VSTGUI::CControl* controle);
    // The name entry's text (363): a new preset's name, tag values, multiple values, group renames.
    void SaisieNom(VSTGUI::CControl* controle);
    // Releases a panel of these (its widgets out of the registry first) and nulls the member.
    void LiberePanneau(VSTGUI::CViewContainer*& panneau);
    void DetachePanneauxSequenceur();
    void DetruitPanneauxSequenceur();

    VSTGUI::CViewContainer* mPanneauSpace = nullptr;
    VSTGUI::CViewContainer* mPanneauModule = nullptr;
    VSTGUI::CViewContainer* mPanneauArpeggio = nullptr;
    VSTGUI::CViewContainer* mPanneauCourbe = nullptr;
    CViewContainerDrag* mPanneauZoom = nullptr;
    CComposant2D* mPadSpace = nullptr;
    CComposant2D* mPadModule = nullptr;
    CAffichageCourbe* mAffichageCourbe = nullptr;
    CAffichageCourbe* mAffichageCourbeZoom = nullptr;
    CBoutonLineaire* mFaderZoomOctave = nullptr;
    int mPanneauSpaceAffiche = 0;
    int mPanneauModuleAffiche = 0;
    int mPanneauArpeggioAffiche = 0;
    int mPanneauCourbeAffiche = 0;
    int mPanneauZoomAffiche = 0;
};
