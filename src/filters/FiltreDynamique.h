#pragma once
// CFiltreDynamique: the voice filter.
//
// Type 8, four-pole low-pass: a zero-delay-feedback ladder (topology-preserving transform of four
// one-pole sections, trapezoidal integration, prewarped cutoff). The loop equation is solved linearly
// each sample and the solved loop input passes an arctangent saturator, so the loop stays bounded: past a
// feedback of 4 the ladder self-oscillates at a steady level. The resonance k (0.1..4) drives the
// feedback as 1.1 k, so oscillation starts as k nears its top; the output is given back some of the bass
// the feedback takes away (x (1 + k / 2)).
// Types 10 and 11, 12 dB high-pass and band-pass: a trapezoidal state-variable filter (TPT SVF) whose
// band-pass state passes the same saturator; its damping 2 - 0.52 k crosses 0 near the top resonance.
// With SetQuality != 0 the state-variable filter runs without its saturator and never self-oscillates
// (the low-cost variant). Type 9: no filtering.
// Drive d (stored as 0.1 + 8.9 drive): atan(d x) / atan(d), a saturator that keeps a full-scale input at
// full scale, before or after the filter.
// Cutoff: the stored cutoff x the tune factor x 1.059463094^(cutoff modulation in semitones, held to the
// +-192 semitone span of the power table), clamped to 2 Hz .. 0.45 x sample rate, recomputed every sample
// while modulated or gliding; a modulation that holds over a frame but moved since the last one (a
// control-rate source) is ramped across the frame from its last value, so it never steps the cutoff.
// Cutoff, resonance and drive glide with a 5 ms one-pole.
// High cutoffs: the ladder's saturator makes harmonics of the loop signal, and above about a sixth of the
// rate they pass Nyquist and fold back (an 18 kHz self-oscillation at 44.1 kHz would put its third harmonic
// at 9.9 kHz, -32 dB). From a frame cutoff above 0.12 x rate (back below 0.11) the ladder runs at four times
// the rate between a polyphase interpolator and decimator (CSurechantillonneur4), whose low-pass takes
// the harmonics away before they fold; the drive after the filter, a saturator too, runs there with it,
// and a moving ladder's loop runs there in double precision (its stage gains are four times smaller).
// Below the threshold none of this runs. Crossing the threshold hands over without a click: the path that
// starts takes the other's stage states, runs beside it unheard for 30 ms while its start settles, then a 20
// ms raised-cosine crossfade moves the output over. The oversampled path's output lags by the resampling's
// delay, 23 samples.
//
// Cost: the curves (saturators, power of the semitone, and the tangent, a ratio of two polynomials) are
// short single-precision evaluations, so the per-sample cutoff gains and the drive stages are computed
// by loops that vectorise. A held ladder (fixed cutoff and resonance over the frame) runs on its states in
// observer form, where each state moves by its own pole, the one before it and the loop input, and the
// feedback sum is one state; the serial dependency from one sample to the next is the saturator and two
// products. A moving ladder runs on the stages' states directly. TraitementGroupe runs the filters of several
// voices for one frame: the held low-pass ladders of up to sixteen voices go side by side in the lanes of
// four SIMD vectors, so their serial chains overlap, and so do the moving ladders at the rate; the moving
// oversampled ladders (double precision) go four at a time in two vectors. During a handover each of a
// voice's two moving ladders joins the lanes of its kind. A sample's step is one template for one voice and
// for lanes, so every filter's output is the same bit for bit as its own Traitement would give.
//
// Inputs: 1 audio, 2 cutoff (semitones), 3 resonance (added to k), 4 drive (added to drive, 0..1 scale);
// 16 slots each, at most 15 live. One output.

#include "filters/Surechantillonneur4.h"
#include "modules/CompteurInstances.h"
#include "modules/EntreesNumerotees.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TablesStatiques.h"

#include <cstdint>

// The held ladder's coefficients (FiltreDynamique.cpp tells what they are).
struct stCoefsLadder
{
    float echelle;       // invD / A, the input's scale
    float d, b[4];       // the observer form's pole and input column
    float ks, kappa;     // the next loop input's weights of q3 and u
    float oU;            // the output's weight of u
    float T[10], Ti[10]; // the states into observer form and back (lower triangles by rows)
};

// The drive after the filter at one drive d and level: level atan(d x) / atan(d) as x P(x^2) for
// |x| <= seuilPetit (atan's first range, its polynomial with d, 1 / atan(d) and the level taken into the
// coefficients; seuilPetit -1 when one of them overflows), else atan(d x) times gain = level / atan(d).
struct stCourbeSortie
{
    float d = -1.0f, level = 0.0f; // the settings these values are of
    float gain, seuilPetit, c1, c3, c5, c7, c9;
    bool borne; // every output is finite (|gain| pi / 2 is), so the output needs no check
};

class CFiltreDynamique
{
public:
    static constexpr int kTypePasseBas = 8;
    static constexpr int kTypeAucun = 9;
    static constexpr int kTypePasseHaut = 10;
    static constexpr int kTypePasseBande = 11;

    static constexpr int kEntreeAudio = 1;
    static constexpr int kEntreeCutoff = 2;
    static constexpr int kEntreeResonance = 3;
    static constexpr int kEntreeDrive = 4;

    CFiltreDynamique();
    ~CFiltreDynamique();
    CFiltreDynamique(const CFiltreDynamique&) = delete;
    CFiltreDynamique& operator=(const CFiltreDynamique&) = delete;

    int Init(float frequenceEch, int nbrEch, stTable* arctangente, stTable* pow96);
    void ChgtFreq(float frequenceEch);
    void Fin();

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount);
    void DeconnectionEntree(int entree, int id);
    stEchangeAudio* GetStructureEchangeSortie();
    void LibereStructureEchangeSortie();

    int OnOff() const;
    void Actif(int on);
    void ForceOnOf(int on);
    void Traitement();
    void Restart();

    // One frame of each of the nombre filters (none repeated, all of one frame length for the lanes to be
    // shared; another length runs alone), as each one's Traitement would compute it.
    static void TraitementGroupe(CFiltreDynamique* const* filtres, int nombre);

    void SetTune(float facteur);
    void SetFiltre(float cutoffHz, float k, float x, int type, float level, float drive, int drivePre);
    void SetQuality(int q);
    void SetCompatibiliteOldTESK3(int v) { compatibiliteOldTesk3 = v; }
    void SetCompatibiliteV111(int v) { compatibiliteV111 = v; }

    // Read-only views for the owner and for tests.
    int GetType() const { return type; }
    float GetCutoff() const { return cutoff; }
    float GetResonance() const { return resonance; }
    float GetLevel() const { return level; }
    int GetQuality() const { return qualite; }
    float GetTune() const { return tune; }
    int IsForceOn() const { return forceOn; }
    const CProtocole& Protocole() const { return proto; }
    static int64_t NombreInstances() { return sCptInstance.Valeur(); }

private:
    // What the frame still needs once Prepare has run: nothing, the held ladder (coefsLadder) then the
    // output stage, the moving ladder at the rate (its per-sample coefficients in travail) then the
    // output stage, the moving oversampled ladder (its input and coefficients in travailHaut) then
    // FinHaut and the output stage, both moving ladders of a handover then FinHaut (the crossfade) and
    // the output stage, or the output stage only.
    enum class EEtape
    {
        Rien,
        LadderFixe,
        LadderMobile,
        HautMobile,
        Relais,
        Finir
    };
    EEtape Prepare();
    void Termine();
    void FinTrame(bool nonFini); // the checks of the output (nonFini: a sample is not finite) and states
    void EntreeLadder();
    void LadderSeul();
    void LadderMobileSeul();
    const stCourbeSortie* CourbeTrame(); // the frame's output curve, null with the drive before the filter
    void Chemin(float frequenceTrame);   // which ladders run this frame (frequenceTrame: its top cutoff / fe)
    // True when it left a moving ladder to run (LadderHautMobileSeul or lanes, then FinHaut).
    bool LadderHaut(const float* x, int n, bool fixe, const float* f, const float* reso, float frequence,
                    float rl);
    void LadderHautMobileSeul();
    void DescendHaut(); // the oversampled ladder's drive after the filter and its decimation
    void FinHaut();     // DescendHaut, then the frame's output (Fondu)
    void Fondu(float* out, int n);

    void Front(int ancien, int nouveau);
    void Snap();
    void EffaceEtats();
    float CutoffCible() const;
    void Frequences(const float* mod, bool module, float facteur, bool glisse, float cible, float* f, int n);

    static CCompteurInstances sCptInstance;

    CProtocole proto;
    CSortieModule sortie;
    CEntreesNumerotees<4, kEntreeAudio> entrees;
    CTampon modulationCutoff;
    CTampon travail;              // three frames: per-sample gains and loop coefficients of a moving cutoff
    float plageDemiTons = 192.0f; // cutoff modulation is held to +- this many semitones
    float modulationPrecedente = 0.0f;       // the cutoff modulation at the end of the last frame
    bool modulationPrecedenteConnue = false; // it is known (a modulation was connected then, no snap since)

    float frequenceEch = 44100.0f;
    float invFe = 1.0f / 44100.0f;
    float frequenceMax = 19845.0f;
    float coefLissage = 0.0f; // per sample, 5 ms
    float coefAmount = 0.0f;  // per frame, 10 ms

    int type = kTypeAucun;
    int qualite = 0;
    int forceOn = 1;
    int drivePre = 0;
    int compatibiliteOldTesk3 = 0;
    int compatibiliteV111 = 0;
    float cutoff = 1000.0f;
    float resonance = 0.1f;
    float level = 1.0f;
    float drive = 0.1f;
    float tune = 1.0f;

    float cutoffLisse = 1000.0f;
    float resonanceLisse = 0.1f;
    float driveLisse = 0.1f;
    float driveTrame = 0.1f;     // the drive of the frame in progress, from Prepare to Termine
    stCoefsLadder coefsLadder{}; // of the held normalised cutoff frequenceCoefs, resonance resonanceCoefs
    float frequenceCoefs = -1.0f;
    float resonanceCoefs = -1.0f;
    float etat[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // ladder stages, or the SVF's two integrators
    const float* entreeDirecte = nullptr;     // the held ladder's audio source read straight, or null

    // The oversampled ladder of high cutoffs and the handover between it and the ladder at the rate.
    CSurechantillonneur4 surechantillonneur;
    CTampon travailHaut; // 4 x 4 n: oversampled input, per-sample gains, ks, comp; then n: its output
    stCoefsLadder coefsLadderHaut{};
    float frequenceCoefsHaut = -1.0f;
    float resonanceCoefsHaut = -1.0f;
    double etatHaut[4] = {0.0, 0.0, 0.0, 0.0}; // its stage states
    bool ladderBase = true;                    // the ladder at the rate runs
    bool ladderHaut = false;                   // the oversampled ladder runs
    bool cibleHaut = false;                    // the output is to move to (or stay on) the oversampled ladder
    bool departFranc = true;                   // states cleared: the next frame takes its path at once
    int positionFondu = 0;    // samples into the crossfade, 0 (rate) .. longueurFondu (oversampled)
    int longueurFondu = 882;  // 20 ms
    int dureeChauffe = 1323;  // 30 ms
    int chauffe = 0;          // samples left before the crossfade moves
    bool sortieFaite = false; // this frame's drive after the filter and level ran with the ladders
    float poidsDirect = 1.0f; // its amount this frame

    // Values of the curves kept while their arguments hold (a settled drive, a modulation that holds).
    float NormeDrive(float d);
    float FacteurModulation(float s);
    const stCourbeSortie& CourbeSortie(float d);
    stCourbeSortie courbeSortie;
    float cleNormeDrive = -1.0f; // the drive of normeDrive
    float normeDrive = 1.0f;     // 1 / atan(cleNormeDrive)
    uint32_t cleModulation = 0;  // the bits of the modulation of facteurModulation
    bool modulationConnue = false;
    float facteurModulation = 1.0f; // 1.059463094^(modulation)
};
