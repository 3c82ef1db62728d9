// The plug-in object: what the host reaches through the VST 2.4 ABI. It owns the engine, the two preset
// libraries, the state zone that is the chunk, the dirty flags, the MIDI controller map and the editor.
//
// Threads: the host's audio thread (processReplacing, processEvents), the host's other threads
// (dispatcher, parameters, chunks, editor) and the idle timer. Everything but the audio thread is
// serialised by mVerrou; the audio thread never takes it. Flags shared with the audio thread are atomics.
#pragma once

#include "editor/TeskVdFonctions.h"
#include "engine/AlgoTeskVd.h"
#include "platform/TimerIdle.h"
#include "platform/vst/AudioEffectX.h"
#include "plugin/ConvertisseursParametres.h"
#include "plugin/EvenementMidi.h"
#include "plugin/JetonExclusif.h"
#include "plugin/TableMidi.h"
#include "presets/ClassePresetCallback.h"
#include "state/Chunk.h"
#include "state/IndexParametres.h"
#include "state/ZoneChunk.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

class CGestionPreset;
class TeskVdEdit;
struct stContexteProgrammation;

// The record written by a vendor-specific information request ("Ni"): the property's size in bytes and
// whether the host may write it. 16 bytes: the size at offset 0, the flag as one byte at offset 8.
struct stInfoProprieteNks
{
    std::uint64_t taille;
    bool reglable;
};
static_assert(sizeof(stInfoProprieteNks) == 16);
static_assert(offsetof(stInfoProprieteNks, reglable) == 8);

class CTeskVd : public AudioEffectX, public CTeskVdFonctions, public CClassePresetCallback
{
public:
    static constexpr int kNbrParametresHote = 29;
    static constexpr int kNbrParametres = 497;
    static constexpr int kTailleZoneChunk = 98368;
    static constexpr int kTailleFileEvenements = 128;
    static constexpr int kNbrMidifiables = 238;
    static constexpr int kTailleTexteCommun = 2048;
    static constexpr int kTailleChemin = 200;
    static constexpr int kTailleCheminSequenceur = 206;

    explicit CTeskVd(audioMasterCallback audioMaster);
    ~CTeskVd() override;

    // --- host dispatcher and queries
    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
    bool getEffectName(char* texte) override;
    bool getVendorString(char* texte) override;
    bool getProductString(char* texte) override;
    VstInt32 getVendorVersion() override { return 1; }
    VstInt32 getPlugCategory() override { return kPlugCategSynth; }
    VstInt32 canDo(char* texte) override;
    VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* proprietes) override;
    void getProgramName(char* texte) override;
    bool getProgramNameIndexed(VstInt32 categorie, VstInt32 index, char* texte) override;
    void setProgramName(char*) override {}
    bool setBypass(bool actif) override;
    bool sizeWindow(VstInt32 largeur, VstInt32 hauteur) override;

    virtual float getVu() { return 0.5f; }
    virtual bool copyProgram(VstInt32) { return true; }
    virtual bool isRunningRTAS();
    virtual bool isRunningFL4();
    virtual bool isRunningLogic();

    bool getVendorSpecificPropertyInfo(int propriete, std::uint64_t* taille, bool* reglable);
    bool getVendorSpecificProperty(int propriete, void* ptr);
    bool setVendorSpecificProperty(int propriete, void* ptr, VstIntPtr taille);

    static int checkName(const char* texte, int max);
    static int checkNameBanque(const char* texte, int max);

    // --- audio entry and event queue
    void initProcess();
    void resume() override;
    void setSampleRate(float frequence) override;
    void setBlockSize(VstInt32 taille) override;
    VstInt32 processEvents(VstEvents* evenements) override;
    void processReplacing(float** entrees, float** sorties, VstInt32 nbrEchantillons) override;
    void setProgram(VstInt32 programme) override;
    int TraitEvenement(int note, int velocite, int canal, int pedale, int x) override;
    int NoteOnOff(int note, int on, int velocite);

    // --- idle timer, instance number and the change file
    void setTimerIdle();
    void removeTimerIdle();
    static void TimerProc(void* utilisateur);
    void IdleFunctionNonGUI();
    int GetFichierModif();
    // A change notice that could not be opened: an oversized one is replaced (1: rescan), else 0.
    int NoticeIllisible(const char* chemin);
    int GetNumInstance();
    static std::uint32_t getTicks();

    // --- parameters (host side)
    void setParameter(VstInt32 index, float valeur) override;
    float getParameter(VstInt32 index) override;
    void setParameterAutomated(VstInt32 index, float valeur) override;
    // An edit gesture's begin and end go to the host in order with its values (deferred like them).
    bool beginEdit(VstInt32 index) override;
    bool endEdit(VstInt32 index) override;
    void getParameterName(VstInt32 index, char* texte) override;
    void getParameterDisplay(VstInt32 index, char* texte) override;
    bool getParameterProperties(VstInt32 index, VstParameterProperties* proprietes) override;
    void MemorisationParametre(int index, float valeur);
    char* ConvertParamToValue(int index, float valeur);
    char* ParamToUnit(int index) override;
    void GetParamIdent(int index, char* texte);
    int GetIndexVST(const char* motCle);
    // --- parameter model, texts and the editor-facing interfaces
    void setParameterAutomatedTexte(int index, char* texte) override;
    char* ParamName(int index, int mode) override;
    char* ParamToValue(int index) override;
    int GetNomParametre(ParamProgramme_2_0* programme, char* texte, float* valeur, int index);
    int TestParametreMidifiable(int index) override { return index < kNbrParametresHote ? 1 : 0; }
    float GetEtatLed(int) override { return 0.0f; }
    void SetEtatLed(int, float) override {}
    int GetNbrVoiesEntreeSortie(int sortie) override
    {
        return sortie != 0 ? mModeSortie.load() : mModeEntree.load();
    }
    int GetTypeComposantGraphique(int index) override;
    int GetTypeRaccourcis() override { return mTypeRaccourcis; }
    float RetourneIncrementMolette() override;
    void IndiqueBoutons(int boutons, int index) override;
    void controlBeginEditVST(int) override {}
    void controlEndEditVST(int) override {}
    void SetProgramEnCours(int origine) override { mOrigineAppel.store(origine); }
    int RetourneModeDualKnob() override { return 0; }
    int RetourneIndexEnCours() override { return mIndexEnCours; }
    void SetMatriceFloat(int index, float* points, int nombre) override;
    void GetMatriceFloat(int, float*, int) override {}
    void SetMatriceElement(int, float, int, int, int) override {}
    void IdleFunction() override;
    int RetourneRaffraichissementVumetre();
    void ActionParticuliereGUIParametre(int index, float valeur);
    void MajGUIParametre(int index, float valeur);
    // Pushes every parameter of the program and the options to the editor.
    void ReprogrammationGUI();
    // value converters that read the option copies and the edit gesture
    stContexteConversion ContexteConversion() const;
    float ParamVersTuneOsc(int table, float* valeur, char* texte, int exact, int bassesFrequences,
                           int reecriture);
    float ParamVersClkRate(float* valeur, int exact, char* texte);
    float ParamVersFreqLfo(float* valeur, int exact, char* texte);
    // defaults
    float GetValeurDefaut(int index) override;
    void SetValeurDefaut(int index, float valeur) override;
    void MiseAJourTableValeurDefaut(int sauvegarde) override;
    void EcritureFichierDefaut() override;
    // MIDI-assignable slots
    int GetControlMidi(int emplacement, int x) override;
    void SetControlMidi(int emplacement, int controleur, int x) override;
    void ApprentissageControlMIDI(int emplacement, int x) override;
    void setMIDI_Index(int emplacement) override;
    void ArretApprentissageControlMIDI() override;
    int getIndexMidifiable(int emplacement) override;
    int getIndexMidi(int index) override;
    int ImportMidiCC(char* chemin) override;
    int ExportMidiCC(char* chemin) override;
    // preset libraries, as the editor asks for them
    CGestionPreset* Librairie(int type);
    void setListeChamp(int type, int champ, int index);
    int RetourneIndexListeChamp(int type, int champ, const char* texte);
    int RetourneUseFactory(int type, int code) override;
    void ChangementUsine(int type, int code) override;
    int RetourneTriCourant(int type, int selecteur) override;
    int RetourneUsineCourant(int type) override;
    int RetournePresetCourant(int type) override;
    int RetourneNombreGroupe(int type, int selecteur, int groupe) override;
    int RetourneNombreSousGroupe(int type, int selecteur, int groupe) override;
    int RetourneNombrePreset(int type, int selecteur, int sousGroupe, int groupe) override;
    void RetourneNomPreset(int type, char* cleSousGroupe, char* cleGroupe, char* nom, int sousGroupe,
                           int groupe, int position) override;
    void RetourneNomGroupe(int type, char* cleSousGroupe, char* cleGroupe, int sousGroupe,
                           int groupe) override;
    char* RetourneNomPresetListSelect(int type, int i) override;
    int RetourneNumPresetListSelect(int type, int i) override;
    int* getListChampEnable(int type, int champ, int*, int*, int*, int*, int*, int*) override;
    void EffaceChamp(int type, int champ, int*, int*, int*, int*, int*, int*, char* nom, int n) override;
    void ChangeNomChamp(int type, char* banque, char* auteur, char* typeTag, char* genre, char* feeling,
                        char* projet, char* nom, int favori, int numero) override;
    void RenameChamp(int type, int champ, int*, int*, int*, int*, int*, int*, char* ancien, char* nouveau,
                     int n) override;
    int RetourneIndexChampCourant(int type, int code, int numero) override;
    int RetourneNbrListePresetSelect(int type, int*, int*, int*, int*, int*, int*) override;
    void ExportSelectedItem(int type, char* chemin, char* nomBanque, int code, int*, int*, int*, int*, int*,
                            int*, int* numeros, int nombre) override;
    int DuplicatePreset(int type, int numero) override;
    void PlaySample(int) override {}
    int RetourneNbrListeChamp(int type, int code) override;
    void RetourneNomListeChamp(int type, int code, char* texte, int i) override;
    void NouveauPreset(int type, int garderIdent) override;
    void EffacePreset(int type, int sousGroupe, int groupe, int position) override;
    void EffaceBanque(int selecteur, int index) override;
    void ChangeAllNomGroupe(int selecteur, char* nom) override;
    void ChangeNomPreset(int type, char* nom) override;
    void LecturePresetMaj(int type, int index) override;
    void ChangePreset(int n) override;
    void ImportBanque(char* chemin) override;
    void ExportBanque(char* chemin, char* nom) override;
    void ExportPreset(char* chemin, char* nom) override;
    void ChangeNomBanque(int type, char* texte) override;
    void ChangeNomAuteur(int type, char* texte) override;
    void ChangeNomProjet(int type, char* texte) override;
    void ChangeNomGenre(int type, char* texte) override;
    void ChangeNomType(int type, char* texte) override;
    void ChangeNomFeeling(int type, char* texte) override;
    void ChangeGroupePresetSequencer(int groupe, int sousGroupe, int n) override;
    void ExportSequencer(char* chemin, char* nom) override;
    int ImportSequencer(char* chemin) override;
    int ResultatBanque() override;
    char* GetPtInstall() override { return mDossierUsine; }
    char* GetPathManuel() override { return mCheminManuel; }
    // Saves the selected memory's preset (kind 1) or pattern (kind 24) over its own or as new; always 0.
    int EcriturePreset(int garderIdent, int type);
    // The kind's menus after a library change: presets or patterns.
    void RafraichitType(int type);
    // observation, for tests
    int ResultatEcriture() const { return mResultatEcriture; }
    int ProgrammationsEnregistrees() const { return mProgrammationsEnregistrees.load(); }
    int DernierIndexProgramme() const { return mDernierIndexProgramme.load(); }
    int NiveauSetParameter() const { return mNiveauSetParameter.load(); }
    int ParametreModifie(int index) const
    {
        return index >= 0 && index < kNbrParametres && mParametreModifie ? mParametreModifie[index].load()
                                                                         : 0;
    }
    int ParametreModifieGlobal() const { return mParametreModifieGlobal.load(); }
    int ParametresDifferesPerdus() const { return mParametresDifferesPerdus.load(); }
    int OrigineAppel() const { return mOrigineAppel.load(); }
    const ParamProgramme_2_0* TableValeurDefaut() const { return mTableValeurDefaut; }
    ZoneChunk_2_0* Zone() { return mZone; }
    // The current program memory: A when the selector is below 0.5, else B.
    ParamProgramme_2_0* ProgrammeCourantRecord();

    // --- MIDI controllers
    void ProgrammationControler(int controleur, int valeur, int canal);
    void LissageControlMIDI();
    // The audio entry's clock of the glide: one step per 44 samples rendered, whatever the block size.
    void AvanceLissageControlMIDI(int echantillons);
    void LissageControlMIDI_GUI();
    void LiberationControlMidi(int controleur, int x);
    void DeAllocationControlMIDI();
    int getNbrMidifiable() override { return kNbrMidifiables; }
    static void LectureCarteMidi(FILE* fichier, int (&controles)[CTableMidi::kNbrMidifiables]);
    const CTableMidi& TableMidi() const { return mTableMidi; }
    CJetonExclusif& JetonMidi() { return mJetonMidi; } // for tests: holding it stands for a long change

    // --- engine programming
    void ReprogrammationSynchrone();
    // The LFO types of the current program as the full reprogramming leaves them: a type whose
    // triangle is off reads 1.0.
    void NormaliseTypesLfo();
    void ReProgramationParameter(int index);
    void ProgLibrairieParametre(int index);
    // Engine programming (TeskVdProgrammation.cpp).
    float ValeurProgramme(int index);
    float FlottantRecord(int position);
    void ProgrammationMacro(int knob);
    void ProgrammationFacteurTemps(int index);
    void ProgrammationVoixEtModeJeux();
    // One function per family of several lines, in the order of ProgLibrairieParametre's switch.
    void ProgrammationHorloge(stContexteProgrammation& c);
    void ProgrammationArpege(stContexteProgrammation& c);
    void ProgrammationDelai(stContexteProgrammation& c);
    void ProgrammationFiltreDynamique(stContexteProgrammation& c);
    void ProgrammationEnveloppe2(stContexteProgrammation& c);
    void ProgrammationEnveloppe1(stContexteProgrammation& c);
    void ProgrammationCoarseTune(stContexteProgrammation& c, int index);
    void ProgrammationLfo(stContexteProgrammation& c, int index);
    void ProgrammationFiltresStatiques(stContexteProgrammation& c);
    void ProgrammationLectureSequenceur(stContexteProgrammation& c);
    void ProgrammationSelectionVoixSequenceur(stContexteProgrammation& c);
    void ProgrammationPasAPas(int index);
    void ProgrammationTrajectoires(stContexteProgrammation& c, int index);
    void ProgrammationSequenceAccords();
    void ProgrammationPlansSequenceur();
    void ProgrammationAnnulationSequenceur(int index);
    float mMenuMacro[8] = {};
    float mValeurCibleMacro[8] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    // What the plug-in last programmed, kept to program only changes; written by the thread that sets a
    // parameter and by a load's reprogramming on the timer.
    std::atomic<float> mFacteurTempsAdsr1{1.0f};
    std::atomic<float> mFacteurTempsAdsr2{1.0f};
    int mPasSuivantEnfonce = 0;
    int mPasPrecedentEnfonce = 0;
    std::atomic<float> mTypeModulationProgramme{0.0f};

    // --- modulation routing programming (TeskVdModulation.cpp)
    // Returns true when the index belongs to the modulation routing. The families run one at a time:
    // a caller that finds another thread programming them leaves its request to that thread, which
    // runs it from the record before it lets go (the audio thread never waits).
    bool ProgrammationModulation(int index);
    void ExecuteModulation(uint32_t familles);
    bool UneFois(std::atomic<int>& drapeau);
    void ModulationAmounts();
    void ModulationMatriceAmounts();
    void ModulationSwitches();
    void RangeeNoiseLfo2(bool lfo2, int etatMax);
    void ModulationVelocite();
    void ModulationMatrice();
    void ModulationMatriceOff();
    void ModulationPad(int index);
    void ModulationType();
    void ModulationTousOff();
    std::atomic<int> mReprogrammationEnCours{0}; // the full reprogramming's loop runs
    int mConversionPad = 0;                      // the model change reconnects the pads
    std::atomic<int> mVerrouModulation{0};
    std::atomic<std::thread::id> mProprietaireModulation{};
    std::atomic<uint32_t> mModulationEnAttente{0};
    std::atomic<int> mModulationsProgrammees{0};
    std::atomic<int> mVelociteProgrammee{0};
    std::atomic<int> mMatriceProgrammee{0};
    std::atomic<float> mTypeVeloVcaConnecte{0.0f};
    std::atomic<float> mAmountStick[4] = {-3.0f, -3.0f, -3.0f, -3.0f};
    std::atomic<int> mSourceMatrice[2] = {0, 0};
    std::atomic<int> mDestinationMatrice[4] = {0, 0, 0, 0};

    // --- state zone, files and preset libraries
    VstInt32 getChunk(void** donnees, bool estPreset) override;
    VstInt32 setChunk(void* donnees, VstInt32 taille, bool estPreset) override;
    void LectureRepertoireInstall();
    void LectureOptions() override;
    void EcritureOptions() override;
    int LectureFichierDefaut() override;
    void LectureFichierMIDI(char* chemin);
    int EcritureFichierMIDI(char* chemin); // 1 written, 0 not
    void SetPtrZoneChunk(float selecteur);
    void InitTotalePresetDefault(int tout);
    void PresetDefault();
    // Loading presets into the program memories (TeskVdEtat.cpp): 0 loaded, 1 failed. A failed load
    // leaves the memory it was loading as it was.
    int LecturePreset(int numero);
    int LecturePresetAB(int numero);
    int ChangeGroupePreset(int sousGroupe, int groupe, int numero) override;
    // The load of ChangeGroupePreset without telling the host (a MIDI program change).
    int ChargeGroupePreset(int sousGroupe, int groupe, int numero);
    // A load the plug-in starts itself (its menus, buttons and keys) tells the host each host parameter
    // it changed, once, from the thread that loads (TeskVdEtat.cpp, TeskVdChargementSignale.cpp); a load
    // inside another tells once, with it.
    template <class Chargement> auto ChargementSignale(Chargement&& chargement);
    void LitParametresHote(float (&valeurs)[kNbrParametresHote]);
    void SignaleParametresChanges(const float (&avant)[kNbrParametresHote]);
    int mProfondeurChargementSignale = 0;
    int RetourneGroupeCourant(int type, int selecteur) override;
    void InitImageDisquePresets();
    void InitImageDisqueRecherchePreset() override;
    void ChangementTriGroupe(int type, int niveau, int choix);
    void MajAPartirNom();
    void ProgramSequencer();
    // Editor refreshes after a change of the preset or pattern library.
    void MiseAJourAffichePreset(int complet);
    void MiseAJourAffichePresetSequencer(int complet);
    // The list positions that getParameter answers for 381-386 and 394-399 on the audio thread,
    // refreshed under the lock whenever the libraries or the current tags change.
    void MiseAJourCacheListes();
    static int LectureChaine(FILE* fichier, char* jeton);

    // --- chunk load, preset and pattern bodies, options file (Chunk, CorpsPreset, Options)
    static constexpr int kPremierParametreZone = kSELECTEUR_AB; // selector, options and sort choices
    static constexpr int kDernierParametreZone = kOPTION_TRI_PATTERN_GROUPE;
    // Writers return false when a write failed.
    bool EcritureParametresGen(FILE* fichier, int modeTable);
    void LectureParametreGen(FILE* fichier, int modeTable);
    bool EcritureParametresSequencer(FILE* fichier);
    void LectureParametreSequencer(FILE* fichier);
    bool GestionFileParametre(ParamProgramme_2_0* programme, int genre, int index, const char* motCle,
                              float valeur, FILE* fichier);
    int AffecteParametre(ParamProgramme_2_0* programme, const char* motCle, float valeur);
    // The value after a key, on the key's line, converted like atof / atoi; *valide (when given) is false
    // for an empty field, a text, NaN, an infinity or an overflow, and *out is then left as it was.
    static int LectureFloat(FILE* fichier, float* out, bool* valide = nullptr);
    static int LectureEntier(FILE* fichier, int* out, bool* valide = nullptr);
    void MajNomChunk();
    void RechercheNumeroEnCours();
    int MiseAJourIndexCourant();
    void CompatibilitVoiceXY(ParamProgramme_2_0* programme);
    // The per-memory mark, kept in the zone's reserved bytes so that it travels with the project, that
    // a program's pad routing was looked at: a converted program is never converted again.
    void MarqueConversion(ParamProgramme_2_0* programme, bool convertie);
    bool ConversionFaite(const ParamProgramme_2_0* programme) const;
    // Copies a program record; the floats one by one, since the audio thread may read them meanwhile.
    static void CopieProgramme(ParamProgramme_2_0& destination, const ParamProgramme_2_0& source);
    int StatusDernierChunk() const { return mStatusChunk; } // accepted when 1 or more
    const CChunk& ChargeurChunk() const { return mChargeurChunk; }
    float VersionCopie() const { return mVersionCopie; }

    // CClassePresetCallback
    int EcritureParametres(FILE* fichier) override;
    int LectureParametre(FILE* fichier) override;
    // (TeskVdRappels.cpp) identifiers, the information keys, and the export hooks this instrument
    // leaves empty.
    int CreateIdent() override;
    void InitLectureInfo() override;
    int FinLectureInfo(InfoPreset* info) override;
    int LectureParametresInformation(FILE* fichier, InfoPreset* info) override;
    int EcritureParametresInformationSpecial(FILE* fichier, InfoPreset* info) override;
    int AnalyseBufferExport(int type, char* tampon, int taille) override;
    void DebutExport(int type) override;
    void FinExport(int type) override;
    int ExportOtherTypeGestion(int type, FILE* fichier, char* nom) override;
    int ImportOtherTypeGestion(int type, int numero, char* nom, char* cle, char* valeur,
                               FILE* fichier) override;
    int mInfoAIgnorer = 0;

    // --- observation, for tests and tools
    CAlgoTeskVd& Algo() { return mAlgo; }
    CTimerIdle& TimerIdle() { return mTimerIdle; }
    bool EstInitialise() const { return mInitialise.load() != 0; }
    int NumInstance() const { return mNumInstance; }
    int CompteurIdle() const { return mCompteurIdle; }
    int EvenementsPerdus() const { return mEvenementsPerdus.load(std::memory_order_relaxed); }
    int ReprogrammationDemandee() const { return mReprogrammationDemandee.load(); }
    int ChangementProgramme() const { return mChangementProgramme.load(); }
    double Tempo() const { return mTempo; }
    const char* DossierUtilisateur() const { return mDossierUtilisateur; }
    const char* DossierUsine() const { return mDossierUsine; }
    const char* DossierSequenceurUtilisateur() const { return mDossierSequenceurUtilisateur; }
    const char* DossierSequenceurUsine() const { return mDossierSequenceurUsine; }
    const char* CheminManuel() const { return mCheminManuel; }

protected:
    // The lock of every non-audio call. Host callbacks asked for while it is held are made once the
    // outermost holder releases it, so that a host calling back in never waits on us.
    class CSection
    {
    public:
        explicit CSection(CTeskVd& plugin);
        ~CSection();
        CSection(const CSection&) = delete;
        CSection& operator=(const CSection&) = delete;

    private:
        CTeskVd& mPlugin;
    };
    friend class CSection;

    bool EstFilAudio() const;
    // Queue a host callback to be made when the lock is released (automate, update display).
    void RappelHoteDiffere(VstInt32 opcode, VstInt32 index, float valeur);
    bool RemplaceDernierAutomate(VstInt32 opcode, VstInt32 index, float valeur);
    void AppliqueRappelsHote();
    void AppliqueFondu(float* gauche, float* droite, int n);
    void DebutFondu();
    void AttenteProgrammeHorsLigne();
    void AjouteEvenement(const stEvenementMidi& e);
    void PlaceEvenement(const stEvenementMidi& e);
    // Gives the engine the next queued event of the block.
    void AppliqueEvenementSuivant();
    void TraiteListeEvenements(VstEvents* evenements, bool direct);
    void TraitementTempsHote();
    void AppliqueBoite();
    bool CheminFichierUtilisateur(const char* nom, char* chemin, std::size_t taille) const;
    float* ZoneFloat() { return mZoneChunk; }
    float* ProgrammeCourant();

    // --- owned objects
    CAlgoTeskVd mAlgo;
    CGestionPreset* mGestionPreset = nullptr;
    CGestionPreset* mGestionPattern = nullptr;
    ZoneChunk_2_0* mZone = nullptr; // the state zone; mZoneChunk is its float view
    float* mZoneChunk = nullptr;
    std::atomic<int>* mParametreModifie = nullptr;
    TeskVdEdit* mEditeurInactif = nullptr;
    CTimerIdle mTimerIdle;

    // --- shared flags
    std::atomic<int> mInitialise{0};
    std::atomic<int> mOccupe{0};
    std::atomic<int> mEnTraitement{0};
    std::atomic<int> mChangementProgramme{0};
    std::atomic<int> mReprogrammationDemandee{0};
    std::atomic<int> mChangementProgrammeDiffere{0}; // MIDI program changes the timer has not loaded yet
    std::atomic<int> mParametreModifieGlobal{0};
    std::atomic<int> mNiveauSetParameter{0};
    std::atomic<int> mMidiMapModifiee{0};
    std::atomic<int> mOrigineAppel{0};
    std::atomic<int> mChargementChunk{0};
    std::atomic<int> mDemandeFondu{0};
    std::atomic<int> mRafraichirRoues{0};
    std::atomic<int> mRafraichirClavier{0};
    std::atomic<int> mRafraichirEditeur{0}; // the editor redraws at its next idle
    std::atomic<int> mProgrammationActive{0};
    std::atomic<int> mNumeroProgrammeMidi{0};
    std::atomic<int> mEvenementsPerdus{0};
    std::atomic<std::thread::id> mFilAudio{};

    // --- identity and timer
    int mNumInstance = 0;
    int mCompteurIdle = 0;
    // editor refresh: idle ticks since the last activity-light and slow refreshes, the track lights shown
    int mCompteurVumetre = 0;
    int mCompteurIdleLent = 0;
    int mSeqTriggAffiche[8] = {};
    bool mNksProprieteActive = true;
    int mTypePresetEnCours = 1;
    int mResultatEcriture = 0; // the last save's library result, for tests
    int mResultatBanque = 0;   // the last bank export's or import's library result
    std::atomic<int> mModeSortie{2};
    std::atomic<int> mModeEntree{2};
    std::atomic<int> mGroupeMidi{0};     // bank select MSB, set on the audio thread
    std::atomic<int> mSousGroupeMidi{0}; // bank select LSB

    // --- option copies (set wherever the option changes, read by the texts and the editor)
    std::atomic<int> mTailleGui{1};
    std::atomic<int> mGuiSuitPreset{1};
    std::atomic<int> mNiveauSuitPreset{1};
    std::atomic<int> mFreqEnBpm{0};
    std::atomic<int> mExpressionAfterTouch{0};
    std::atomic<int> mPopUpActif{1};
    std::atomic<int> mPopUpSwitchActif{1};
    std::atomic<int> mNomPopUpActif{1};

    // --- audio entry (audio thread only, except where noted)
    int mNoteEvenement[kTailleFileEvenements];
    int mVelociteEvenement[kTailleFileEvenements];
    int mDeltaEvenement[kTailleFileEvenements];
    int mCanalEvenement[kTailleFileEvenements];
    int mPedaleEvenement[kTailleFileEvenements];
    int mNbrEvenement = 0;
    int mIndexEvenement = 0;
    CFileEvenements<1024> mReportEvenements; // events of a full block, carried to the next ones
    CBoiteEvenements<256> mBoiteEvenements;  // events from other threads
    float mFreqEch = 44100.0f;               // written only while no block is in flight
    float mInvFreqEch = 1.0f / 44100.0f;
    int mTailleBloc = 0;
    double mTempo = 120.0;
    int mTransportEnLecture = 0;
    std::atomic<int> mEtatSequenceur{0}; // flipped by the audio thread (transport) and by setParameter
    std::atomic<int> mForcerVelocite{0};
    double mRapportDemiTon = kDemiTonExact;
    int mFonduVu = 0;
    int mLongueurFondu = 0;
    int mEtapeFondu = 0; // samples of the current fade stage done
    float mGainFonduSortie = 1.0f;
    float mGainFonduEntree = 1.0f;
    float mPasFondu = 1.0f;

    // --- deferred host callbacks (under mVerrou)
    struct stRappelHote
    {
        VstInt32 opcode;
        VstInt32 index;
        float valeur;
    };
    static constexpr int kNbrRappelsHote = 64;
    stRappelHote mRappelsHote[kNbrRappelsHote]{};
    int mNbrRappelsHote = 0;
    bool mMiseAJourHoteDemandee = false;

    // --- folders (kept in place: the libraries point at them)
    char mDossierUtilisateur[kTailleChemin] = {};
    char mDossierUsine[kTailleChemin] = {};
    char mDossierSequenceurUtilisateur[kTailleCheminSequenceur] = {};
    char mDossierSequenceurUsine[kTailleCheminSequenceur] = {};
    char mCheminManuel[kTailleChemin] = {};

    // --- parameter model (Parametres, Textes, Interfaces, Defaut)
    ParamProgramme_2_0* mTableValeurDefaut = nullptr;
    std::atomic<int> mValeurActive{0};
    std::atomic<int> mModeVuePreset{0};
    std::atomic<int> mPositionEditee{0};
    std::atomic<int> mPositionsInitModifiees{0};
    std::atomic<int> mModulationsInitModifiees{0};
    std::atomic<int> mBoutonEnfonce{0};
    std::atomic<int> mModificateurFin{0};
    std::atomic<int> mModificateurSpecial{0};
    std::atomic<int> mEditionPadPosition{0};
    std::atomic<int> mEditionPadModulation{0};
    std::atomic<int> mVoixPadPosition[16]{};
    std::atomic<int> mVoixPadModulation[16]{};
    std::atomic<int> mIndexEnCours{-1};
    std::atomic<int> mPitchBendTouche{0};
    std::atomic<int> mIndexMidiSelection{-1};

    // --- actions of the editor-only indices (ActionsGUI)
    // True when the index has an action inside the per-parameter push.
    bool ActionGUIParametre(int index, float valeur, TeskVdEdit* e);
    void RelitPisteEditee(bool lesDeux, ParamProgramme_2_0& p, TeskVdEdit* e);
    void ArrangementPad(int pad, float valeur, ParamProgramme_2_0& p, TeskVdEdit* e);
    // `pas` steps of the arrangement generator; its state after them.
    double PasArrangement(int pas);
    static constexpr double kFacteurArrangement = 0.999999999999999;
    int mPisteSeqEditee = 1; // the sequencer track edited, 1 to 8, or 0 for none
    double mEtatArrangement = 0.1;
    int mTypeRaccourcis = 0;
    int mSansUnite = 0;
    // How often, and for which index, the engine was last programmed from a parameter (read by tests).
    std::atomic<int> mProgrammationsEnregistrees{0};
    std::atomic<int> mDernierIndexProgramme{-1};
    // Parameter changes made on the audio thread that touch non-audio state, applied by the timer.
    struct stParametreDiffere
    {
        int index;
        float valeur;
    };
    static constexpr int kNbrParametresDifferes = 64;
    stParametreDiffere mParametresDifferes[kNbrParametresDifferes]{};
    std::atomic<unsigned> mParametresDifferesEcrits{0};
    std::atomic<unsigned> mParametresDifferesLus{0};
    std::atomic<int> mParametresDifferesPerdus{0};
    bool ParametreDiffereSurFilAudio(int index) const;
    void DiffereParametre(int index, float valeur);
    void AppliqueParametresDifferes();
    void ExecuteSetParameter(int index, float valeur, int origine);
    void Memorise(int index, float valeur, int origine);
    void ProgrammationOptions(int index);

    // --- preset loading: the memory as it stood before a load, restored when the load fails
    std::unique_ptr<ParamProgramme_2_0> mSauvegardeMemoire;
    static constexpr int kNbrCacheListes = 12;
    std::atomic<float> mCacheListes[kNbrCacheListes]{};

    // --- chunk load and bodies
    CChunk mChargeurChunk;
    std::unique_ptr<ZoneChunk_2_0> mCopieChunk; // what getChunk hands to the host
    int mStatusChunk = 1;
    float mVersionCopie = 2.0f; // loading version of the last chunk or parameter body

    // --- MIDI controller map (ControleMidi, FichierMidi). The table is taken through mJetonMidi by every
    // thread; what the audio thread cannot do at once waits in the members below, which only it uses.
    void InitControleMidi();
    bool PrendTableMidi();
    void MessageControleur(int controleur, int valeur);
    void PasLissage();
    void TraiteMessagesDifferes();
    CTableMidi mTableMidi;
    CJetonExclusif mJetonMidi;
    struct stMessageControleur
    {
        int controleur;
        int valeur;
    };
    static constexpr int kNbrMessagesDifferes = 64;
    stMessageControleur mMessagesDifferes[kNbrMessagesDifferes]{};
    int mNbrMessagesDifferes = 0;
    int mPasLissageDus = 0;
    int mPhaseLissage = 0;

    std::recursive_mutex mVerrou;
    int mProfondeurVerrou = 0; // under mVerrou
};

AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
