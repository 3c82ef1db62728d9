// The synthesis engine: 16 voices and the global modules (keyboards, noise, global LFOs, sequencer,
// effects, room placer), rendered in frames of 44 samples, wired by numbered sources and destinations.
//
// Threads. The audio thread renders (Replace) and hands notes in (TraitementNoteMidi). Every setter and
// routing change made from another thread while blocks render goes through one ordered command queue
// that the audio thread applies at the next frame boundary; while no block renders, the caller applies
// it at once. A setter called on the audio thread inside a block (MIDI controllers) applies at once.
#pragma once

#include "effects/Chorus.h"
#include "effects/Delai.h"
#include "effects/Phaser.h"
#include "effects/Reverbe.h"
#include "effects/Stereo.h"
#include "engine/ActionConnection.h"
#include "engine/CommandesMoteur.h"
#include "engine/GestionClaviers.h"
#include "engine/Note.h"
#include "engine/Relaxe.h"
#include "engine/SeqPolyphonique.h"
#include "filters/Filtrage12dB.h"
#include "modules/LfoMono.h"
#include "modules/SequenceLogistique.h"
#include "modules/TablesStatiques.h"
#include "sources/BloqueurDc.h"
#include "sources/Noise.h"
#include "voice/Sem.h"

#include <atomic>
#include <cstdint>
#include <thread>

class CAlgoTeskVd
{
public:
    static constexpr int kNbrSem = 16;
    static constexpr uint32_t kMasqueVoix = (1u << kNbrSem) - 1; // one bit a voice
    static constexpr int kLongueurTrame = 44;
    static constexpr int kTailleRing = 256;
    static constexpr int kNbrSources = 161;
    static constexpr int kNbrDestinations = 323;
    static constexpr int kNotesEnregistrees = 1024;

    struct stNoteRecue
    {
        int note;
        int on;
        int velocite;
        long long position; // samples rendered before the note arrived
    };

    CAlgoTeskVd();
    ~CAlgoTeskVd() = default;
    CAlgoTeskVd(const CAlgoTeskVd&) = delete;
    CAlgoTeskVd& operator=(const CAlgoTeskVd&) = delete;

    // --- life cycle and frames (AlgoTeskVd.cpp)
    int Init(float frequenceEchantillonnage);
    void ChgtFreq(float frequenceEchantillonnage);
    // Every voice, envelope, LFO, filter, oscillator, sequencer and arpeggiator position, noise and drift
    // sequence and effect tail back at rest, as Init leaves them: a program load starts from here, so a
    // program sounds the same whatever was played before it. The caller then reprograms every setting.
    // Holds the engine as ChgtFreq does (blocks rendered meanwhile are silent) and frees and allocates.
    void Reinitialise();
    void Fin();
    // Renders min(n, 44) samples; returns the number written.
    int Replace(float* inL, float* inR, float* outL, float* outR, int n, int nbIn, int nbOut);
    void Traitement(float* inL, float* inR, float* outL, float* outR, int n);
    void Synthese(float* outL, float* outR);
    void TraitementNoteMidi(int note, int on, int velocite);
    void Restart();
    void DemandeRestart() { mDemandeRestart.store(1, std::memory_order_release); }
    void DemandeRestartReverb() { mDemandeRestartReverb.store(1, std::memory_order_release); }
    int RetourneLongueurTrame() const { return mLongueurTrame; }
    // The constant delay, in samples, from a note's event to the centre of its onset (a band-limited
    // step): the frame after the one the note is given in, the oscillators' corrections (their table
    // family's delay at this rate) and the voice filter's (the same on its every path).
    int RetourneRetard() const;
    // Samples of the last synthesized frame that Replace has not handed out yet: the next frame is
    // synthesized (and reads the notes and controls given so far) once they are out.
    int EchantillonsEnAttente() const { return mFifoDisponible; }
    float GetDelay() const { return static_cast<float>(mLongueurTrame) / mFe; }
    float RetourneFrequence() const { return mFe; }
    void SetByPass(int valeur);
    void SetGainOut(float gain, float, float);
    int IsSEMAffected(int voix);
    int IsSeqRecorded(int piste);
    void InitialisationCoefficients();
    void IdleFonction() {}
    static void FlushDenormalFloat(float* x)
    {
        if (*x > -1e-37f && *x < 1e-37f) *x = 0.0f;
    }
    void SetPanSynthese(float pan) { mPan = pan; }
    void KeybHold(int on);
    void Mixage(float* out, float* in, int n);

    // A block of the audio thread: while it is open, setters from other threads are queued and setters
    // on the audio thread apply at once. DebutBloc returns false when a programming thread is applying
    // a change at that moment: the caller then outputs silence for this block.
    bool DebutBloc();
    void FinBloc();

    // --- routing (Routage.cpp)
    void GestionConnection(EActionConnection action, int source, int destination, float amount, int sousIndex,
                           int, int voix, int mode1, int mode2);
    int ConnectionModule(int destination, int source, int sousIndex, int voix, int voixSource, int, int mode1,
                         int mode2);
    void DeconnectionModule(int destination, int source, int sousIndex, int voix, int voixSource, int);
    void InitAmountStructureEchange(int destination, int source, int sousIndex, float amount, int, int,
                                    int voix, int = 0);
    stEchangeAudio* RechercheStructureEchange(int source, int voix, int = 0);
    void InitStructureEchange(int destination, int id, stEchangeAudio* source, int voix, int, int mode1,
                              int mode2);
    void LibereStructureEchangeEntree(int destination, int id, int voix, int = 0);
    void LibereStructureEchangeSortie(int source, int voix, int = 0);
    stEchangeAudio* GetStructureSortie(int genre, int voix);
    void LibereStructureSortie(int genre, int voix);
    static bool SourceValide(int source);
    static bool DestinationValide(int destination);
    static bool DestinationSon(int destination);
    // The engine as a module of its own: an 8-slot list helper; it has no inputs.
    static int Connection(stEntree entree, stEntree* liste, int* nombre, int);
    int ConnectionEntree(int, stEchangeAudio*, int, int) { return 0; }
    static void InitAmount(float amount, stEntree* liste, int id);
    void AmountConnectionEntree(int, int, int, float, int) {}
    static int Deconnection(stEntree* liste, int* nombre, int id);
    void DeconnectionEntree(int, int, int) {}

    // --- voices, keyboards and play modes (ReglagesVoix.cpp)
    void SetEnveloppeAttaque(int e, float t);
    void SetEnveloppeDecay(int e, float t);
    void SetEnveloppeSustain(int e, float niveau);
    void SetEnveloppeRelease(int e, float t);
    void SetEnveloppeType(int e, int a, int b, int c);
    void SetEnveloppeLevel(int e, float niveau);
    void SetEnveloppeKeyTrack(int on, int e);
    void VariationReglage(float amount);
    void SetDetune(float amount);
    void SetGeneralTune(float facteur);
    void SetOscillateurRange(int o, int range);
    void SetOscillateurCoarseTune(int o, float facteur);
    void SetOscillateurFineTune(int o, float facteur);
    void SetOscillateurWidth(int o, float width);
    void SetOscillateurTest(int o, int valeur);
    void SetSynchroOscillateur2(int on);
    void SetKeybOscillateur2(int on);
    void SetOscillateurLevel(int o, float niveau);
    void SetMonoStereo(int, int) {}
    void SetTypeNoise(int type, int filtre);
    void SetTypeNoiseModule(int on);
    void SetLevelNoise(float niveau);
    void SetFiltreDynamique(int f, int type, float cutoff, float resonance, float env, float clavier,
                            float drive, int drivePre);
    void SetLfoFreq(int l, float frequence, int valeurNote, float tempo, int sync);
    void SetLfoWave(int l, int scie, int carre, int rampe, int triangle, int bruit, int sinus, float width,
                    float delai, float fondu, float niveau, int version);
    void SetLfoDelay(int l, float delai, float fondu);
    void SetTriggLFO1(int) {}
    void SetTriggLFO2(int) {}
    void SetArpeggiator(int on, int poly, int direction, int octaves, int passes, int type);
    void SetArpeggiatorRate(float frequence, double facteur, float tempo, int sync, float swing, float gate);
    void SetArpeggiatorChordSequence(const char* texte);
    void SetArpeggiatorNbrStep(int pas);
    void SetArpeggiatorAutonome(int on);
    void SetGlide(float temps, int portamento, int legato, int glissando, int drone, int clavier);
    void SetPitchBend(float valeur, int canal);
    void SetMolette(float valeur, int canal);
    void SetModExp(float valeur, int canal);
    void SetAfterTouch(float valeur, int note, int canal);
    void SetAfterTouchRange(float plage);
    void SetControllerRange(float a, float b, float c, float d, float e);
    void SetPitchBendRange(float amount);
    void SelectModeJeux(int mode, int clavier, int voixParNote);
    void ProgModeJeux();
    void SetNbrPolyphonie(int nombre);
    void ActivationVoie(int voix, int on);
    // The voices-and-play-mode family as one change: polyphony, play mode, then each voice's activation
    // from its ownership.
    void ProgrammationVoix(int polyphonie, int mode, int clavier, int voixParNote);
    void SetStick(int voix, float x, float y);
    void SetFootSwitch(int actif, int canal);
    int IsNoteActive(int note);
    int IsGUIClavierChanged();
    int IsSEMTrigg(int voix);
    // Voice v taken by a keyboard or its track recorded, as the last frame left it (safe from any thread).
    int IsVoixAffectee(int voix) const;
    int GenereTriggClavier();
    int IsClip();
    void SetTypeModulation(int modele);

    // --- effects and room (ReglagesEffets.cpp)
    void SetEQ(int on);
    void SetFiltre(int bande, float frequence, float resonance, float gain, int on);
    void ByPassEffect(int on);
    void SetTempsDelai(float gauche, float droite, float facteurGauche, float facteurDroite, float tempo,
                       int sync);
    void SetLevelDelai(float gauche, float droite);
    void SetDryWetDelai(float dryWet, int on);
    void SetChorus(float frequence, float profondeur, float amount, float dryWet, int type, int on);
    void SetPhaser(int on, float dryWet, float sweep, float amount, float resonance, float frequence,
                   float dephasage);
    void SetReverbeTemps(float preDelai);
    void SetReverbeLevel(float temps, float amortissement, float, float dryWet, float passeHaut);
    void SetReverbeTypeDiffusion(int type);
    void SetReverbOn(int on);
    void SetSourceStereoSim(float x, float profondeur, int voix);
    void SetMicroStereoSim(float x0, float y0, float x1, float y1, float angle);
    void SetRoomStereoSim(float vitesse, int room);
    void SetByPassStereoSim(int on);
    void SetByPassDiffusion(int on);
    void SetDiffusion(int type, float amortissement, float retour);

    // --- voice positions and modulation evolution (PositionsVoix.cpp): the room positions (still, drift,
    // exchange, trajectory) handed to the room placer, the modulation positions (still, trajectory)
    // behind sources 157/158, and their per-sample smoothing.
    void SetStereoSimVariation(float amount, float vitesse);
    void SetModulVariation(float vitesse);
    void SetStereoSimTypeVariation(int type, int arriere);
    void MajSourceTrajectoirePosition(int voix, int points, float x, float y, const float* tx,
                                      const float* ty);
    void SetModulTypeVariation(int type, int arriere);
    void MajModulTrajectoirePosition(int voix, int points, float x, float y, const float* tx,
                                     const float* ty);
    float GetMemoSourceX(int voix) const
    {
        return VoixPosition(voix) ? static_cast<float>(mPositionSourceX[voix]) : 0.5f;
    }
    float GetMemoSourceY(int voix) const
    {
        return VoixPosition(voix) ? static_cast<float>(mPositionSourceY[voix]) : 0.5f;
    }
    float GetMemoModulX(int voix) const
    {
        return VoixPosition(voix) ? static_cast<float>(mPositionModulX[voix]) : 0.5f;
    }
    float GetMemoModulY(int voix) const
    {
        return VoixPosition(voix) ? static_cast<float>(mPositionModulY[voix]) : 0.5f;
    }
    void GestionSpaceEvolution();
    void GestionModulEvolution();
    void LissageControles();
    // Observation for tests.
    float CourantModul(int source, int voix) const { return mCourantModul[source & 1][voix & 15]; }

    // --- front-panel modulation slots, the generic matrix and the pad axes (SlotsModulation.cpp). A slot
    // state is 0 (off), 1 (on, amount negated) or 2 (on); the engine remembers what each slot connected so
    // that a switch-off removes exactly that route.
    void SetModulationLFO1(int slot, float amount, int etat, int mode);
    void SetModulationLFO2(int slot, float amount, int etat, int mode);
    void SetModulationNoise(int slot, float amount, int etat, int mode);
    void SetModulationAdsr2(int slot, float amount, int etat, int mode);
    void SetModulationVCO2(int slot, float amount, int etat, int mode);
    void SetModulationAmountLFO1(float amount);
    void SetModulationAmountLFO2(float amount);
    void SetModulationAmountNoise(float amount);
    void SetModulationAmountAdsr2(float amount);
    void SetModulationAmountVCO2(float amount);
    void SetModulationVelocite(int slot, float amount, int etat, int mode, int force);
    void SetModulationAmountVelocite(float amount, int mode);
    void SetModulationSource1(int slot, int entreeSource, int entreeDestination, float amount, int etat);
    void SetModulationSource2(int slot, int entreeSource, int entreeDestination, float amount, int etat);
    void SetModulationAmountSource1(int slot, int entreeSource, int entreeDestination, float amount);
    void SetModulationAmountSource2(int slot, int entreeSource, int entreeDestination, float amount);
    int TransformationIndices(int source, int destination) const;
    void SetConnectionStickV(int affectation, int entreeDestination, float amount);
    void SetConnectionStickH(int affectation, int entreeDestination, float amount);
    static void TransformStickToMenu(float* destination, float* amount, float* modele);
    // Observation for tests.
    int EtatSlotConnecte(int modulateur, int slot) const
    {
        return mEtatSlotConnecte[modulateur % 6][slot & 7];
    }
    int EtatSourceConnecte(int source, int slot) const { return mEtatSourceConnecte[source & 1][slot & 3]; }
    int DestinationStick(int axe, int affectation) const
    {
        return mDestinationStick[(axe & 1) * 2 + (affectation & 1)];
    }
    int VelociteSequenceur(int slot, int voix) const { return mVelociteSequenceur[slot % 7][voix & 15]; }
    struct stRouteJournal
    {
        int action, source, destination, sousIndex, voix, mode1, mode2;
        float amount;
    };
    static constexpr int kTailleJournalRoutes = 256;
    int NbrJournalRoutes() const { return mNbrJournalRoutes; }
    const stRouteJournal& JournalRoute(int i) const { return mJournalRoutes[i % kTailleJournalRoutes]; }
    void EffaceJournalRoutes() { mNbrJournalRoutes = 0; }

    // --- sequencer control (SequenceurMoteur.cpp): the four transport states that move voices between
    // keyboard 0 and the step sequencer, the trigger-play wiring, and the forwarders.
    void ProgrammationSeqPlayRec();
    void AnnulSeqRecPlay();
    void SetSeqVoiceSelect(int f0, int f1, int f2, int f3, int f4, int f5, int f6, int f7);
    void SetSeqRec(int on);
    void SetSeqPlay(int on);
    void SetSeqTriggPlay(int mode);
    int IsSeqTrigg(int piste);
    int IsSeqRunning();
    // Loads or copies out one plane of one track (128 floats). Both see every change queued before them.
    void SetSeqData(int plan, int piste, const float* valeurs);
    void GetSeqData(int plan, int piste, float* valeurs);
    int GetSeqCompteur(int lequel) const { return mSeq.GetCompteur(lequel); }
    // The same as the last frame left it, for the editor (safe from any thread).
    int GetSeqCompteurAffiche(int lequel) const
    {
        return lequel == 0 || lequel == 1 ? mCompteursSeqAffiches[lequel].load(std::memory_order_relaxed) : 0;
    }
    void SetSeqCompteur(int pas);
    void SetSeqClock(float vitesse, int nbrPas, int modePas, int synchro, double ratio, float tempo);
    void SetSeqNbrClock(int n);
    void SetSeqClockOn(int on);
    void SetSeqClockReset();
    void SetSeqReverse(int sens);
    void DecalSeq(int avant);
    void SeqNextStep(int arriere);
    void SeqStepByStep(int on);
    int SeqGetPasSuivant(int lequel) { return mSeq.GetPasSuivant(lequel); }
    void SetSeqCancel(int mode);
    void SetSeqTuned(int on);
    void SetSeqOutLevel(float, float, float) {}
    void StartStop(int, double) {}
    void ManualStartStop(int, double, int) {}
    // Observation for tests.
    const CSeqPolyphonique& Sequenceur() const { return mSeq; }
    int SeqRoutageActif() const { return mSeqRoutageActif; }
    int SeqTriggPlayApplique() const { return mSeqTriggPlay; }

    // --- observation for tests
    // One connection of the default patch as Init made it: voice, destination, source, amount (kSansAmount
    // for an input that takes none), and whether the source resolved to an output.
    static constexpr float kSansAmount = -10000.0f;
    struct stLienPatch
    {
        int voix, destination, source;
        float amount;
        bool resolu;
    };
    static constexpr int kMaxLiensPatch = 16 * 23 + 8 * 12;
    int NombreLiensPatch() const { return mNbrLiensPatch; }
    const stLienPatch& LienPatch(int i) const { return mJournalPatch[i]; }
    void SetNiveauTest(float niveau) { mNiveauTest.store(niveau, std::memory_order_relaxed); }
    // Runs each voice's frame in turn instead of in phases over all voices (set between renders).
    void SetOrdreParVoixTest(bool parVoix) { mOrdreParVoix = parVoix; }
    // Tests switch off the passing-by of still voices to compare it with visiting every voice each frame.
    static inline bool sPasseVoixEndormies = true;
    // Tests switch off the synthesis of whole frames in the caller's buffers to compare it with the FIFO's.
    static inline bool sTramesDirectes = true;
    // Voice frames passed by since Init, for tests.
    long long VoixPasseesTest() const { return mVoixPassees; }
    // false keeps the EQ running on silence instead of letting it sleep (set between renders).
    void SetSommeilEqTest(bool permis) { mSommeilEqPermis = permis; }
    bool EqEndormiTest() const { return mEqEndormi; }
    // Test hook: holds the engine as a programming thread does while it applies a change (blocks
    // rendered meanwhile find it taken), and gives it back.
    bool PrendMoteurTest()
    {
        int libre = 0;
        return mJeton.compare_exchange_strong(libre, 2, std::memory_order_acq_rel);
    }
    void RendMoteurTest() { mJeton.store(0, std::memory_order_release); }
    int NombreNotesRecues() const { return mNbrNotes; }
    const stNoteRecue& NoteRecue(int i) const { return mNotes[i]; }
    void EffaceNotesRecues() { mNbrNotes = 0; }
    long long EchantillonsRendus() const { return mEchantillonsRendus; }
    int NombreRestarts() const { return mNbrRestarts; }
    int EtatFootSwitch() const { return mFootSwitch; }
    bool EstInitialise() const { return mInitFait != 0; }
    int NotesPerdues() const { return mNotesPerdues; }
    int TramesNonFinies() const { return mTramesNonFinies; }
    CSem& Sem(int v) { return mSem[v]; }
    CGestionClaviers& Claviers() { return mClaviers; }
    int NbrPolyphonie() const { return mNbrPolyphonie; }
    int ModeJeux() const { return mModeJeux; }
    int NbrVoixParNote() const { return mNbrVoixParNote; }
    int TypeModulation() const { return mTypeModulation; }
    int EffetOn(int k) const;
    int VoieActive(int v) const { return mVoieActive[v]; }
    float PitchBendRange() const { return mPitchBendRange; }
    int KeybOscillateur2() const { return mKeybOscillateur2; }
    int NoiseModule() const { return mNoiseModule; }
    int KeyTrackEnveloppe(int e) const { return mKeyTrackEnveloppe[e & 1]; }
    int NombreUtilisateursSource(int genre) const { return mSourceEngin[genre & 1].nbrUtilisateurs; }

private:
    // Copies what the editor's lights and digits show (each voice's gate at the start of the frame, the
    // voices taken, the notes held, the sequencer's counters) into the atomics above: audio thread, once a
    // frame, so the editor's thread never reads the engine's own state.
    void PublieAffichage();
    // Its part that says which voices are taken or recorded: also published by a programming thread after
    // a change it applied itself while no block rendered.
    void PublieVoixAffectees();
    // Access of a setter: either the caller may run it now (on the audio thread inside a block, or on a
    // programming thread while no block renders), or it was queued for the next frame boundary.
    class CAcces
    {
    public:
        CAcces(CAlgoTeskVd* e, bool poste, bool libere) : moteur(e), estPoste(poste), aLiberer(libere) {}
        CAcces(const CAcces&) = delete;
        CAcces& operator=(const CAcces&) = delete;
        ~CAcces();
        bool Poste() const { return estPoste; }

    private:
        CAlgoTeskVd* moteur;
        bool estPoste;
        bool aLiberer;
    };
    template <auto M, class... A> CAcces Acces(A... a);
    bool AudioRecent() const;
    // Runs f with the engine held as a programming thread holds it while no block renders.
    template <class F> void EnExclusivite(F&& f);
    void ChgtFreqModules(float fe);

    struct stTexteAccords
    {
        char texte[32];
    };
    void ChordSequence(stTexteAccords texte);
    // Runs f once every change queued before it has been applied (at once when this thread may apply
    // changes): reads and writes of the sequencer's planes, which are relaxed atomics.
    template <class F> void Synchrone(F&& f);
    void InitSequenceurControle();
    void InitSlotsModulation();
    void Route(EActionConnection action, int source, int destination, float amount, int sousIndex, int,
               int voix, int mode1, int mode2);
    void SlotModulateur(int modulateur, int slot, float amount, int etat, int mode);
    void AmountModulateur(int modulateur, float amount);
    void SlotSource(int source, int slot, int entreeSource, int entreeDestination, float amount, int etat);
    void AmountSource(int source, int slot, int entreeSource, int entreeDestination, float amount);
    void ConnectionStick(int axe, int affectation, int entreeDestination, float amount);
    static bool VoixPosition(int voix) { return voix >= 0 && voix < kNbrSem; }
    void InitPositions();
    double PasAleaSource();
    bool VoixUtilisee(int voix);
    bool VoixDeclenchee(int voix);
    void SourceTrajectoire(int voix, int points, float x, float y);
    void ModulTrajectoire(int voix, int points, float x, float y);
    void SpaceDerive();
    void SpaceEchange();
    void SpaceTrajectoire();
    void CoupeRoutesClavier(int voix);
    void RetablitRoutesClavier(int voix);
    void ConnexionsStart(EActionConnection action);
    void DonneVoixClavier(int voix);
    void FinRoutage(int nbrVoix);
    void ConnecteVoix(int source, int destination, float amount, int voix, bool avecAmount = true);
    void DeconnecteVoix(int source, int destination, int voix);
    void PatchDefaut();
    void EffetsStereo(float* outL, float* outR);
    void EtapeEq(float* outL, float* outR);
    void ReveilEq();
    int VoixSelectionnees(int selecteur, int* liste) const;

    // Modules, constructed in this order.
    CTablesStatiques mTables;
    CGestionClaviers mClaviers;
    CSem mSem[kNbrSem];
    CNoise mNoise[2];
    CSeqPolyphonique mSeq;
    CLfoMono mLfoMono[2];
    CDelai mDelai;
    CChorus mChorus;
    CReverbe mReverbe;
    CPhaser mPhaser;
    CFiltrage12dB mEq[4];
    CStereo mStereo;

    // Rate and frame.
    float mFe = 44100.0f;
    float mFeMs = 44.1f;
    float mInvFe = 1.0f / 44100.0f;
    int mLongueurTrame = kLongueurTrame;
    int mInitFait = 0;
    // The drift sequences the voices share (their tuning spread, their oscillators', their FM
    // oscillators'): this instance's own, started again by Init.
    double mSequenceDeriveVoix = CSequenceLogistique::kDepart;
    double mSequenceDeriveOscillateurs = CSequenceLogistique::kDepart;
    double mSequenceDeriveFM = CSequenceLogistique::kDepart;
    int mByPass = 0;
    std::atomic<int> mDemandeRestart{0};
    std::atomic<int> mDemandeRestartReverb{0};
    float mGainCourant = 1.0f;
    float mGainCible = 1.0f;
    float mTempsGainMs = 70.0f;
    float mCoefGain = 0.0f;
    float mEtatDc[2] = {0.0f, 0.0f};
    stCoefsBloqueurDc mCoefsDc; // the output's DC blocker, its corner about 12 Hz at every rate
    float mPan = 0.5f;
    float mCoefLissage50 = 0.0f;
    float mCoefLissage10 = 0.0f;

    // Note ring (audio thread only).
    struct stEntreeRing
    {
        int note = -1;
        int on = 0;
        int velocite = 0;
    };
    stEntreeRing mNoteRing[kTailleRing];
    int mIndexEcritureRing = 0;
    int mIndexLectureRing = 0;
    int mNotesPerdues = 0;
    std::atomic<int> mClavierGUIModifie{0};
    // Bit v: voice v's gate was open at the start of the last frame. The audio thread writes it once a
    // frame; the editor's lights read it from their own thread, never the gate buffers themselves.
    std::atomic<unsigned> mGatesAffichees{0};
    // The same for the editor's other lights and digits: bit v, voice v is taken by a keyboard or its
    // sequencer track is recorded; bit n of the pair, note n is held; the sequencer's two counters.
    std::atomic<unsigned> mVoixAffecteesAffichees{0};
    std::atomic<std::uint64_t> mNotesAffichees[2] = {};
    std::atomic<int> mCompteursSeqAffiches[2] = {};

    int mDernierTriggEnv1[kNbrSem] = {};
    // Every voice's marks (CSem::marques), and for a voice marked still (CSem::kBitImmobile) the announcing
    // words and masks of its sleeping envelopes, copied when the mark was set: the voice loop passes such a
    // voice by (VoixEndormies) without reaching its record.
    struct stVeilleVoix
    {
        const uint32_t* mots[2 * CSem::kNbrEnveloppes];
        uint32_t masques[2 * CSem::kNbrEnveloppes];
    };
    // The same words gathered: each distinct word once, with the union of the still voices' masks on it
    // and those voices, rebuilt when a voice is marked still or its words change. A word that shows a bit
    // of the union wakes every voice gathered on it (a voice that had nothing to do goes through its
    // frame unchanged).
    struct stMotVeille
    {
        const uint32_t* mot;
        uint32_t masque;
        uint32_t voix;
    };
    uint32_t mMarquesVoix[kNbrSem] = {};
    stVeilleVoix mVeilleVoix[kNbrSem] = {};
    stMotVeille mMotsVeille[kNbrSem * 2 * CSem::kNbrEnveloppes] = {};
    int mNbrMotsVeille = 0;
    bool mMotsVeilleARefaire = false;
    uint32_t VoixEndormies() const;
    void MarqueVoixImmobile(int v);
    void RegroupeMotsVeille();
    float* mSortieVoie[kNbrSem] = {};
    int mNbrSem = kNbrSem;

    // Effect switches.
    int mDelaiOn = 0, mChorusOn = 0, mPhaserOn = 0, mReverbOn = 0;
    int mEqOn = 0, mEqBandeAOn = 0, mEqBandeBOn = 0;
    int mEqBandeAActive = 0, mEqBandeBActive = 0;
    // The EQ asleep: after a stretch of silent input over which its output stayed below the rest level,
    // and no setting changed for long enough for the glides to have settled, its states are cleared and
    // silent frames pass untouched; the first non-silent sample or a setting wakes it.
    bool mEqEndormi = false;
    bool mSommeilEqPermis = true;
    int mEqTramesCalmes = 0; // frames in a row of silent input with every output below the rest level
    int mEqTramesEveil = 0;  // frames left before the EQ may sleep again after a setting changed
    int mByPassEffets = 0;
    int mArpegeAutonome = 0;
    int mSeqTriggPlay = 0;

    // Voices, keyboards and play modes.
    int mKeyTrackEnveloppe[2] = {0, 0};
    int mNoiseModule = 0;
    int mKeybOscillateur2 = 1;
    float mPitchBendRange = 48.0f;
    int mModeJeux = 0;
    int mClavierJeux = -1;
    int mNbrVoixParNote = 1;
    int mNbrPolyphonie = 8;
    int mVoieActive[kNbrSem] = {};

    // Connections that read a voice's noise. Those from a module that also runs while that voice is silent
    // (its envelopes and LFOs, the global modules, another voice) keep the noise rendered in every frame;
    // those from the voice's own sound modules (`son`) have it rendered while the voice sounds and the
    // reader can be heard (LectureEntendue). Full list: every voice's noise is rendered in every frame.
    struct stLectureBruit
    {
        int destination;
        int id;
        int voix;
        int voixBruit;
        bool son;
    };
    static constexpr int kMaxLecturesBruit = 256;
    stLectureBruit mLecturesBruit[kMaxLecturesBruit] = {};
    int mNbrLecturesBruit = 0;
    bool mLecturesBruitSaturees = false;
    int mBruitLuAuRepos[kNbrSem] = {};
    // Per voice, the distinct destinations of its own sound modules that read its noise (from the list
    // above); more than kMaxLecteursSon of them: the noise is rendered whenever the voice sounds.
    static constexpr int kMaxLecteursSon = 8;
    int mLecteursSon[kNbrSem][kMaxLecteursSon] = {};
    int mNbrLecteursSon[kNbrSem] = {};
    void NoteLectureBruit(int destination, int id, const stEchangeAudio* source, int voix);
    void OublieLectureBruit(int destination, int id, int voix);
    void RecompteLecturesBruit();
    bool BruitEntendu(int voix);
    int mPortamentoMemo = 0;
    int mClavierGlideMemo = -1;
    int mClip = 0;
    int mTypeModulation = 1;
    float mCentreModulX[kNbrSem] = {}, mCentreModulY[kNbrSem] = {};
    CRelaxe<float> mPositionModulX[kNbrSem], mPositionModulY[kNbrSem];
    float mCentreSourceX[kNbrSem] = {}, mCentreSourceY[kNbrSem] = {};
    CRelaxe<float> mPositionSourceX[kNbrSem], mPositionSourceY[kNbrSem];

    // Voice positions: room side.
    static constexpr int kNbrPointsTrajectoire = 128;
    float mDeplacementSourceX[kNbrSem] = {}, mDeplacementSourceY[kNbrSem] = {};
    int mSensSourceX[kNbrSem] = {}, mSensSourceY[kNbrSem] = {};
    int mTypeVariationSource = 0;
    int mSensTrajectoireSource = 0;
    float mVitesseVariationSource = 0.0f;
    float mAmplitudeVariationSource = 0.0f;
    double mAleaSource = 0.1;
    double mCoefAleaSource = 0.999999999999999;
    float mVitesseDerive = 0.0f;
    CRelaxe<float> mTrajectoireSourceX[kNbrSem][kNbrPointsTrajectoire];
    CRelaxe<float> mTrajectoireSourceY[kNbrSem][kNbrPointsTrajectoire];
    int mNbrPointsSource[kNbrSem] = {};
    float mIndexTrajectoireSource[kNbrSem] = {};
    int mLectureTrajectoireSource[kNbrSem] = {};
    // Modulation side.
    int mTypeVariationModul = 0;
    int mSensTrajectoireModul = 0;
    float mVitesseVariationModul = 0.0f;
    CRelaxe<float> mTrajectoireModulX[kNbrSem][kNbrPointsTrajectoire];
    CRelaxe<float> mTrajectoireModulY[kNbrSem][kNbrPointsTrajectoire];
    int mNbrPointsModul[kNbrSem] = {};
    float mIndexTrajectoireModul[kNbrSem] = {};
    int mLectureTrajectoireModul[kNbrSem] = {};
    // Smoothing of sources 157 (index 0, vertical) and 158 (index 1, horizontal).
    float mCibleModul[2][kNbrSem] = {};
    float mCourantModul[2][kNbrSem] = {};
    int mDestinationStick[4] = {-1, -1, -1, -1}; // vertical 0, 1, horizontal 0, 1

    // Front-panel modulators (LFO 1, LFO 2, noise, envelope 2, oscillator 2, velocity) and the matrix.
    int mEtatSlotDemande[6][8] = {};
    int mEtatSlotConnecte[6][8] = {};
    int mEtatSourceDemande[2][4] = {};
    int mEtatSourceConnecte[2][4] = {};
    int mVelociteSequenceur[7][kNbrSem] = {}; // per velocity slot: the voice's route comes from source 152
    stRouteJournal mJournalRoutes[kTailleJournalRoutes] = {};
    int mNbrJournalRoutes = 0;

    // Sequencer control.
    int mSeqRec = 0;
    int mSeqPlay = 0;
    int mSeqRoutageActif = 0;
    int mSeqVoieDemandee[kNbrSem] = {};
    int mSeqVoieAppliquee[kNbrSem] = {};
    int mSeqTriggPlayDemande = 0;
    int mSeqTriggMemo[CSeqPolyphonique::kNbrPistes] = {};

    // Engine sources 157 (vertical) and 158 (horizontal modulation position), one record per voice.
    struct stSourceEngin
    {
        stEchangeAudio echange[kNbrSem];
        CTampon tampon[kNbrSem];
        int sourceUtilisee = 0;
        int sourceUtiliseePrecedente = 0;
        int nbrUtilisateurs = 0;
    };
    stSourceEngin mSourceEngin[2];

    // Buffers.
    CTampon mFifo[2];
    CTampon mBufferTravail[4];
    int mFifoDisponible = 0;
    int mFifoPosition = 0;

    // Threads.
    CFileCommandes<CAlgoTeskVd, 4096> mFile;
    std::atomic<int> mJeton{0}; // 0 free, 1 held by the audio thread, 2 held by a programming thread
    std::atomic<std::thread::id> mFilAudio{};
    std::atomic<std::thread::id> mFilProgrammation{};
    std::atomic<long long> mDernierBlocNs{-1000000000000LL};
    bool mBlocOuvert = false;
    bool mAffichageAPublier = true; // the display state is published in the next frame

    // Observation.
    stLienPatch mJournalPatch[kMaxLiensPatch] = {};
    int mNbrLiensPatch = 0;
    std::atomic<float> mNiveauTest{0.0f};
    bool mOrdreParVoix = false;
    long long mVoixPassees = 0;
    int mFootSwitch = 0;
    int mNbrRestarts = 0;
    int mTramesNonFinies = 0;
    long long mEchantillonsRendus = 0;
    int mNbrNotes = 0;
    stNoteRecue mNotes[kNotesEnregistrees]{};

    template <class, int> friend class CFileCommandes;
};
