#pragma once
// CSem: one voice of the instrument. It owns every module of a voice by value, passes the engine's life
// cycle on to the modules it runs, runs them for one frame in a fixed order, follows envelope 1 to decide
// whether the voice is active, computes the oscillator frequencies from range, coarse and fine with the
// tuning factors and a small per-voice drift, and forwards every other setting to one module chosen by
// an instance index (counted from 0).
//
// The voice also holds one of each further library module (FM oscillator, ring modulator, chaos
// oscillator, sample player, chaos modulation, rhythmic LFO, voltage processor, sample and hold and three
// filters). They are constructed and destroyed with the voice and reached by its forwarding and patch
// operations, but never initialised, processed or restarted.
//
// Patch: the voice resolves its numbered sources 0..143 and destinations 0..287 to one member module and
// one output or input of it (SemPatch.cpp); the connection lists live in the modules.

#include "filters/FiltreDynamique.h"
#include "filters/FiltreDynamique12db.h"
#include "filters/FiltreFormant.h"
#include "filters/FiltreStatique.h"
#include "modules/Chaox.h"
#include "modules/CompteurInstances.h"
#include "modules/EchangeAudio.h"
#include "modules/Enveloppe.h"
#include "modules/Lfo.h"
#include "modules/RythmLfo.h"
#include "modules/SampleAndHold.h"
#include "modules/TablesStatiques.h"
#include "modules/Vca1.h"
#include "modules/Vca2.h"
#include "modules/Vca3.h"
#include "modules/Vca4.h"
#include "modules/Vca6.h"
#include "modules/VoltageProcessor.h"
#include "sources/Chaos.h"
#include "sources/Lecteur.h"
#include "sources/OscFM.h"
#include "sources/Oscillateur.h"
#include "sources/RingMod.h"

#include <atomic>

class CSem
{
public:
    // Instances the life-cycle and frame loops visit.
    static constexpr int kNbrOscillateurs = 2;
    static constexpr int kNbrEnveloppes = 2;
    static constexpr int kNbrLfo = 2;
    static constexpr int kNbrVca1 = 3;
    static constexpr int kNbrVca4 = 2;
    static constexpr int kNbrVca6 = 2;
    static constexpr float kFrequenceBase = 261.62f;
    // Highest source and destination numbers a voice resolves.
    static constexpr int kSourceMax = 143;
    static constexpr int kDestinationMax = 287;

    CSem() { sCptInstance.Incremente(); }
    ~CSem() { sCptInstance.Decremente(); }
    CSem(const CSem&) = delete;
    CSem& operator=(const CSem&) = delete;

    // Life cycle (Sem.cpp). Init takes the voice fraction and does not use it.
    int Init(float frequenceEch, float fractionVoix, stTable* sinus, stTable* atan, stTable* pow96,
             stTable* pow48);
    void ChgtFreq(float frequenceEch);
    void Fin();
    int GetNbrEchTraitement() const { return osc[0].GetNbrEchTraitement(); }

    // Frame (Sem.cpp).
    int TraitementEnveloppes();
    void Traitement();
    void TraitementSansLFO();
    void TraitementLFO(int i);
    // The frame of several voices in phases: TraitementSources of every voice (its LFOs and oscillators),
    // then the filters FiltreATraiter gives (the voice's filter when it runs this frame, else null) all
    // together (CFiltreDynamique::TraitementGroupe), then TraitementVca of every voice. Since a voice's
    // modules read only its own modules and modules computed before the voices, this gives what
    // Traitement of each voice in turn gives.
    void TraitementSources();
    CFiltreDynamique* FiltreATraiter();
    void TraitementVca();

    // Activity (Sem.cpp).
    void ActivationSEM(int on);
    void ActivitePermanente(int on);
    void InitActivitePermanente(int on);
    void Restart();
    void StopEnveloppes();
    void ForceReleaseEnveloppesOff();
    void ReleaseOn(int v);

    // Pitch and tuning (Sem.cpp).
    void OscillateurRange(int i, int range);
    void OscillateurCoarseTune(int i, float coarse);
    void OscillateurFineTune(int i, float fine);
    float CalculFreqOsc(int range, float fine, float coarse) const;
    void ProgrammeOscillateurFreq(int i);
    void TuneGeneral(float facteur);
    void TuneLayer(float facteur);
    void VariationReglageSEM(float amount);
    void DetuneVoie(float amount);
    float GetOscillateurFreq(int i) const;
    void SampleReaderRange(int i, int range);
    void SampleReaderCoarseTune(int i, float coarse);
    void SampleReaderFineTune(int i, float fine);
    void ProgrammeOscillateurSampleFreq(int i);
    void OscChaosRange(int i, int range);
    void OscChaosCoarseTune(int i, float coarse);
    void OscChaosFineTune(int i, float fine);
    void ProgrammeOscillateurChaosFreq(int i);
    void OscFMRange(int, int) {}
    void OscFMFineTune(int, float) {}
    void OscFMCoarseTune(int, float, int) {}
    void ProgrammeOscillateurFMFreq(int) {}

    // Voice-wide operations (Sem.cpp).
    void SetQuality(int q);
    void CompatibiliteOldTesk3(int v);
    void SetCompatibiliteV111(int i, int v);
    void SetOscModEch(int) {}
    void FltFactor4(int) {}
    void SetMode(int) {}
    void AdsrPresenceSustain(int, int) {}
    int getErreurPWM() const { return 0; }

    // Oscillators (SemReglages.cpp).
    void OscillateurOn(int i, int on);
    void OscillateurWidth(int i, float w, int a, int b);
    void OscillateurTest(int i, int v);
    void OscillateurSynchro(int i, int on);
    void OscillateurFormeOnde(int i, int a, int b, int c, int d, int e, int f);
    void OscillateurLevel(int i, float niveau, int sortie);
    void SetReTrigOsc(int i, int mode);
    void SetModeOscilateur(int i, int m);
    void SetOscilateurTable(int i, int t);

    // Envelopes (SemReglages.cpp).
    void AdsrTempsAttaque(int i, float t);
    void AdsrTempsDecay(int i, float t);
    void AdsrTempsSlop(int i, float t);
    void AdsrTempsRelease(int i, float t);
    void AdsrTempsOn(int i, float t);
    void AdsrTempsOff(int i, float t);
    void AdsrTempsDelay(int i, float a, double b, float c, int n);
    void AdsrNiveauAttaque(int i, float v);
    void AdsrNiveauSlop(int i, float v);
    void AdsrNiveauSustain(int i, float v);
    void AdsrNiveauDebut(int i, float v);
    void AdsrOutLevel(int i, float v);
    void AdsrOrdre(int i, int a, int b, int c, int d, int e);
    void AdsrLoop(int i, int on);
    void AdsrTypeMulti(int i, int a, int b);
    void AdsrTrig(int i, int on);
    int AdsrGetTrigged(int i);
    int AdsrGetEtat(int i) const;
    void EnveloppeVersion(int i, int v);

    // VCAs (SemReglages.cpp).
    void VCA1Level(int i, float niveau, int n);
    void VCA2Level(int i, float niveau, int n);
    void VCA3Level(int i, float niveau, int n);
    void VCA4Level(int i, float niveau, int n);
    void VCA6Level(int i, float niveau, int n);
    void VCA1Version(int i, int v);
    void VCA2Version(int i, int v);
    void VCA3Version(int i, int v);
    void VCA4Version(int i, int v);
    void VCA6Version(int i, int v);
    void Vca1ReinitLissage(int i);

    // LFOs (SemReglages.cpp).
    void LfoFrequence(int i, float f, double d);
    void LfoFrequenceSynchro(int i, int on, float v);
    void LfoWave(int i, int a, int b, int c, int d, int e, int f);
    void LfoWidth(int i, float width, float niveau);
    void LfoShot(int i, int on);
    void LfoDelay(int i, float a, float b);
    void LfoChangeVersion(int i, int a, int b, int c, int d);

    // Filters (SemReglages.cpp).
    void SetFiltreDynamique(int i, float cutoff, float k, float x, int type, float niveau, float drive,
                            int drivePre);
    void FiltreOn(int i, int on);
    void SetFiltreStatique(int i, float a, float b, float c, int n);
    void SetFiltreDynamique12(int i, float a, float b, float c, int n);
    void SetFiltreFormant(float a, float b);

    // Dormant sound sources (SemReglages.cpp).
    void OscChaosOn(int i, int on);
    void OscChaosParameter(int i, float a, float b, float c, float d, int n);
    void OscChaosType(int i, int t);
    void OscFMOn(int i, int on);
    void OscFMParameter(int i, int v);
    void OscFMEnvAmountOperator(int i, int op, float a, int n);
    void OscFMKeyScaleNumMidi(int i, int n);
    float* GetKeybScaleOperator(int i, int op, int* p);
    void OscFMResOperator(int i, int op, float q);
    void OscFMCutoffRatioOperator(int i, int op, float r, int on);
    void OscFMKeybSyncOperator(int i, int op, int on);
    void OscFMLevelOperator(int i, int op, int dest, float niveau);
    void OscFMMuteOperator(int i, int op, int mute);
    void OscFMRatioOperator(int i, int op, float r);
    void OscFMOffsetOperator(int i, int op, float hz);
    void OscFMFreqFixedOperator(int i, int op, float hz);
    void OscFMDetuneOperator(int i, int op, float dt);
    void OscFMModeFreqFixedOperator(int i, int op, int on);
    void OscFMModVeloOperator(int i, int op, float a);
    void OscFMModWheelOperator(int i, int op, float a);
    void OscFMModKeybOperator(int i, int op, float a);
    void OscFMModExtOperator(int i, int op, float a);
    void OscFMOldKeybScaleOperator(int i, int op, float l, float r, float b, float m, float c1, float c2,
                                   int on);
    void OscFMKeybScaleOperator(int i, int op, int n, const float* valeurs, int on);
    void OscFMDelayOperator(int i, int op, float ms);
    void OscFMAttackOperator(int i, int op, float ms);
    void OscFMDecayOperator(int i, int op, float ms);
    void OscFMSustainOperator(int i, int op, float niveau);
    void OscFMReleaseOperator(int i, int op, float ms);
    void SampleReaderLevel(int i, float v);
    void SampleReaderPosRevers(int i, float p, int n);
    void SampleReaderWave(int i, float* donnees, int a, int b, int c, int d, int e, int f);
    int getSampleReaderState(int i) const;
    float getSampleReaderFreqEch(int i) const;
    void SetGainRingModPoly(int i, float g);
    void SetRingModPolyDC(int i, int on);

    // Dormant modulation modules (SemReglages.cpp).
    void ChaoxFrequenceSynchro(int i, int on, float v);
    void ChaoxType(int i, int type, float a, float b, float niveau);
    void ChaoxFrequence(int i, float f, double d);
    void ChaoxDelay(int i, float a, float b);
    void GetChaox(int i, float* p, float* q);
    void RythmLfoFrequenceSynchro(int i, int on, float v);
    void RythmLfoType(int i, float a, float niveau);
    void RythmLfoFrequence(int i, float phase, float f, double d);
    void RythmLfoDelay(int i, float a, float b);
    void SetVoltageProcessor(int i, float a, float b, float c, int m, int n);
    void SetVoltageProcessorDelay(int i, float d);
    void SetSampleAndHold(int i, float a, double b, int n, float c, float d);

    // Patch (SemPatch.cpp).
    stEchangeAudio* RechercheStructureEchange(int source);
    void InitStructureEchange(int destination, int id, stEchangeAudio* source, int mode1, int mode2);
    void InitAmountStructureEchange(int destination, int source, int sousIndex, float amount, int,
                                    int sixieme);
    void LibereStructureEchangeSortie(int source);
    void LibereStructureEchangeEntree(int destination, int id);
    int ConnectionModule(int destination, int source, int sousIndex, int mode1, int mode2);
    void DeconnectionModule(int destination, int source, int sousIndex);
    // False when what destination d reads cannot change the voice's sound in the coming frame: its module
    // (an oscillator, the filter, a VCA or a mixer) does not run, or the mixer channel it feeds is at level
    // 0 for good. True for every other destination.
    bool LectureEntendue(int destination);

    // Read access for the engine and for tests.
    float FacteurDerive() const { return facteurDerive; }
    CEnveloppe& Enveloppe(int i) { return env[i & 1]; }
    CFiltreDynamique& Filtre() { return filtre; }
    CVca1& Vca1(int i) { return vca1[i]; }
    CVca3& Vca3() { return vca3; }
    COscillateur& Oscillateur(int i) { return osc[i & 1]; }
    CLfo& Lfo(int i) { return lfo[i & 1]; }
    // The drift sequences this voice advances: the voice's own (its tuning spread) and its oscillators';
    // the engine shares one of each among its voices. Without them the voice keeps its own.
    void SetSequencesDerive(double* voix, double* oscillateurs, double* fm);

    static inline CCompteurInstances sCptInstance;

    // Read directly by the engine each frame.
    int actif = 0;
    int traitementActif = 0;
    int activitePermanente = 0;
    int verrouActivitePermanente = 0;
    int nbrEnveloppesActives = 0;
    // Bit i set while lfo[i] has work in a frame (an output held, or its outputs to clear once): kept
    // beside the flags above, which the engine's voice loop reads anyway, so that a voice's unused LFOs
    // cost no load of their own state. Updated where an LFO's output is handed out or given back, and
    // after each LFO frame.
    int lfoAServir = 0;

    // Bit i of the marks set while env[i] is at rest with every trigger source announced
    // (CEnveloppe::MarqueSommeil), beside the words and masks on which they announce, copied after each
    // envelope pass that leaves both marks: while the voice is off (or held on) and every word masked is 0,
    // an envelope pass would change nothing and count no trigger, so the engine leaves it out
    // (EnveloppesEndormies) without reaching the envelopes' own records. The word lives in the engine's table
    // of all voices' marks (SetMotMarques), so that its voice loop reads every voice's marks in one place;
    // bit kBitImmobile there is the engine's (see below).
    static constexpr uint32_t kMarquesEnveloppes = (1u << kNbrEnveloppes) - 1;
    uint32_t* marques = &marquesPropres;
    uint32_t masquesSommeil[2 * kNbrEnveloppes] = {};
    const uint32_t* motsSommeil[2 * kNbrEnveloppes] = {};
    bool EnveloppesEndormies() const
    {
        return (*marques & kMarquesEnveloppes) == kMarquesEnveloppes && sPasseEnveloppesEndormies &&
               CEnveloppe::sAnnonces && (activitePermanente != 0 || actif == 0) &&
               ((*motsSommeil[0] & masquesSommeil[0]) | (*motsSommeil[1] & masquesSommeil[1]) |
                (*motsSommeil[2] & masquesSommeil[2]) | (*motsSommeil[3] & masquesSommeil[3])) == 0;
    }

    // Bit kBitImmobile of the marks: set by the engine after a frame that left the voice off, with its
    // envelopes asleep and no LFO to serve, so that its next frames change nothing while the marks stand
    // and the words stay clear; cleared here by every change of the voice's activity or of its LFOs' use
    // (and by the envelopes' own calls, which clear their bits).
    static constexpr uint32_t kBitImmobile = 1u << kNbrEnveloppes;
    // Points the marks at the engine's word (its value carried over, the engine's bit cleared).
    void SetMotMarques(uint32_t* mot);

    // Tests switch the passing-by off to compare it with calling every LFO each frame, and with calling
    // every envelope pass.
    static inline bool sPasseLfoInutiles = true;
    static inline bool sPasseEnveloppesEndormies = true;

private:
    // Index checks here; the drift, tuning and oscillator helpers of the frame (Sem.cpp).
    static bool Osc(int i) { return i >= 0 && i < kNbrOscillateurs; }
    static bool Env(int i) { return i >= 0 && i < kNbrEnveloppes; }
    static bool LfoOk(int i) { return i >= 0 && i < kNbrLfo; }
    static bool Seul(int i) { return i == 0; }
    void AvanceDerive();
    void ProgrammeTune();
    void TraitementOscillateurs();
    void TraitementLfoUtiles();
    void MajLfoAServir();

    int rangeOscillateur[kNbrOscillateurs] = {3, 3};
    float coarseTuneOscillateur[kNbrOscillateurs] = {0.5f, 0.5f};
    float fineTuneOscillateur[kNbrOscillateurs] = {1.0f, 1.0f};
    float facteurDerive = 1.0f;
    float facteurTuneGeneral = 1.0f;
    float facteurTuneLayer = 1.0f;
    int rangeSampleReader = 9;
    float coarseTuneSampleReader = 1.0f;
    float fineTuneSampleReader = 1.0f;
    int rangeOscChaos = 9;
    float coarseTuneOscChaos = 1.0f;
    float fineTuneOscChaos = 1.0f;

    uint32_t marquesPropres = 0;
    CVca1 vca1[kNbrVca1];
    CVca2 vca2;
    CVca3 vca3;
    CVca4 vca4[kNbrVca4];
    CVca6 vca6[kNbrVca6];
    CEnveloppe env[kNbrEnveloppes];
    COscillateur osc[kNbrOscillateurs];
    CLecteur lecteur;
    CChaos chaos;
    COscFM oscFM;
    CLfo lfo[kNbrLfo];
    CChaox chaox;
    CRythmLfo rythmLfo;
    CVoltageProcessor voltageProcessor;
    CSampleAndHold sampleAndHold;
    CRingMod ringMod;
    CFiltreStatique filtreStatique;
    CFiltreDynamique filtre;
    CFiltreDynamique12db filtre12db;
    CFiltreFormant filtreFormant;

    int nbrEchTrame = 44;
    float frequenceBase = kFrequenceBase;

    // The tuning spread's drift sequence: the engine's, or this voice's own.
    double* sequenceDerive = &sequenceDerivePropre;
    double sequenceDerivePropre = CSequenceLogistique::kDepart;
};
