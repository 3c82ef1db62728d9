// The plug-in object: what the host reaches through the VST 2.4 ABI. It owns the engine, the two preset
// libraries, the state zone that is the chunk, the dirty flags, the MIDI controller map and the editor.
//
// Threads: the host's audio thread (processReplacing, processEvents), the host's other threads
// (dispatcher, parameters, chunks, editor) and the idle timer. Everything but the audio thread is
// serialised by mVerrou; the audio thread never takes it. Flags shared with the audio thread are atomics.
#pragma once

#include "engine/AlgoTeskVd.h"
#include "platform/TimerIdle.h"
#include "platform/vst/AudioEffectX.h"
#include "plugin/EvenementMidi.h"
#include "plugin/TeskVdFonctions.h"
#include "presets/ClassePresetCallback.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

class CGestionPreset;
class TeskVdEdit;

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
    static constexpr int kIndexActifGeneral = 164;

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
    int TraitEvenement(int note, int velocite, int canal, int pedale, int x);
    int NoteOnOff(int note, int on, int velocite);

    // --- idle timer, instance number and the change file
    void setTimerIdle();
    void removeTimerIdle();
    static void TimerProc(void* utilisateur);
    void IdleFunctionNonGUI();
    int GetFichierModif();
    int GetNumInstance();
    static std::uint32_t getTicks();

    // --- parameters (host side)
    void setParameter(VstInt32 index, float valeur) override;
    float getParameter(VstInt32 index) override;
    void setParameterAutomated(VstInt32 index, float valeur) override;
    void getParameterName(VstInt32 index, char* texte) override;
    void getParameterDisplay(VstInt32 index, char* texte) override;
    bool getParameterProperties(VstInt32 index, VstParameterProperties* proprietes) override;
    void MemorisationParametre(int index, float valeur);
    char* ConvertParamToValue(int index, float valeur);
    char* ParamToUnit(int index);
    void GetParamIdent(int index, char* texte);
    int GetIndexVST(const char* motCle);

    // --- MIDI controllers
    void ProgrammationControler(int controleur, int valeur, int canal);
    void LissageControlMIDI();
    int getNbrMidifiable() const { return kNbrMidifiables; }

    // --- engine programming
    void ReprogrammationSynchrone();
    void ReProgramationParameter(int index);
    void ProgLibrairieParametre(int index);

    // --- state zone, files and preset libraries
    VstInt32 getChunk(void** donnees, bool estPreset) override;
    VstInt32 setChunk(void* donnees, VstInt32 taille, bool estPreset) override;
    void LectureRepertoireInstall();
    void LectureOptions();
    void EcritureOptions();
    int LectureFichierDefaut();
    void LectureFichierMIDI(char* chemin);
    void EcritureFichierMIDI(char* chemin);
    void SetPtrZoneChunk(float selecteur);
    void InitTotalePresetDefault(int tout);
    void PresetDefault();
    int LecturePreset(int numero);
    int ChangeGroupePreset(int sousGroupe, int groupe, int numero);
    int RetourneGroupeCourant(int type, int selecteur);
    void InitImageDisquePresets();
    void InitImageDisqueRecherchePreset();
    static int LectureChaine(FILE* fichier, char* jeton);

    // CClassePresetCallback
    int EcritureParametres(FILE*) override { return 0; }
    int LectureParametre(FILE*) override { return 0; }
    int CreateIdent() override { return 0; }
    void InitLectureInfo() override {}
    void FinLectureInfo(InfoPreset*) override {}
    int LectureParametresInformation(FILE*, InfoPreset*) override { return 0; }
    int EcritureParametresInformationSpecial(FILE*, InfoPreset*) override { return 0; }
    int AnalyseBufferExport(int, char*, int) override { return 0; }
    void DebutExport(int) override {}
    void FinExport(int) override {}
    int ExportOtherTypeGestion(int, FILE*, char*) override { return 0; }
    int ImportOtherTypeGestion(int, int, char*, char*, char*, FILE*) override { return 0; }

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
    void AppliqueRappelsHote();
    void AppliqueFondu(float* gauche, float* droite, int n);
    void DebutFondu();
    void AjouteEvenement(const stEvenementMidi& e);
    void PlaceEvenement(const stEvenementMidi& e);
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
    float* mZoneChunk = nullptr;
    std::atomic<int>* mParametreModifie = nullptr;
    int* mControleMidi = nullptr;
    TeskVdEdit* mEditeurInactif = nullptr;
    CTimerIdle mTimerIdle;

    // --- shared flags
    std::atomic<int> mInitialise{0};
    std::atomic<int> mOccupe{0};
    std::atomic<int> mEnTraitement{0};
    std::atomic<int> mChangementProgramme{0};
    std::atomic<int> mReprogrammationDemandee{0};
    std::atomic<int> mChangementProgrammeDiffere{0};
    std::atomic<int> mParametreModifieGlobal{0};
    std::atomic<int> mNiveauSetParameter{0};
    std::atomic<int> mMidiMapModifiee{0};
    std::atomic<int> mOrigineAppel{0};
    std::atomic<int> mChargementChunk{0};
    std::atomic<int> mDemandeFondu{0};
    std::atomic<int> mRafraichirRoues{0};
    std::atomic<int> mRafraichirClavier{0};
    std::atomic<int> mProgrammationActive{0};
    std::atomic<int> mNumeroProgrammeMidi{0};
    std::atomic<int> mEvenementsPerdus{0};
    std::atomic<std::thread::id> mFilAudio{};

    // --- identity and timer
    int mNumInstance = 0;
    int mCompteurIdle = 0;
    bool mNksProprieteActive = true;
    int mTypePresetEnCours = 1;
    std::atomic<int> mModeSortie{2};
    std::atomic<int> mModeEntree{2};
    int mGroupeMidi = 0;
    int mSousGroupeMidi = 0;

    // --- option copies
    int mTailleGui = 1;
    int mGuiSuitPreset = 1;
    int mNiveauSuitPreset = 1;
    int mFreqEnBpm = 0;
    std::atomic<int> mExpressionAfterTouch{0};
    int mPopUpActif = 1;
    int mPopUpSwitchActif = 1;
    int mNomPopUpActif = 1;

    // --- audio entry (audio thread only, except where noted)
    int mNoteEvenement[kTailleFileEvenements];
    int mVelociteEvenement[kTailleFileEvenements];
    int mDeltaEvenement[kTailleFileEvenements];
    int mCanalEvenement[kTailleFileEvenements];
    int mPedaleEvenement[kTailleFileEvenements];
    int mNbrEvenement = 0;
    int mIndexEvenement = 0;
    CFileEvenements<1024> mReportEvenements;  // events of a full block, carried to the next ones
    CBoiteEvenements<256> mBoiteEvenements;   // events from other threads
    float mFreqEch = 44100.0f;                // written only while no block is in flight
    float mInvFreqEch = 1.0f / 44100.0f;
    int mTailleBloc = 0;
    double mTempo = 120.0;
    int mTransportEnLecture = 0;
    int mEtatSequenceur = 0;
    int mForcerVelocite = 0;
    double mRapportDemiTon = 1.0594630943592953;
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

    // Stand-in parameter store, until the parameter model takes its place.
    std::atomic<float> mValeursParametres[kNbrParametres];

    std::recursive_mutex mVerrou;
    int mProfondeurVerrou = 0; // under mVerrou
};

AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
