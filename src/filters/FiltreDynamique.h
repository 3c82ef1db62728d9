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
// the harmonics away before they fold; the drive after the filter, a saturator too, runs there with it (at
// 8x past a drive of 4.5, SortieHuit), and a moving ladder's loop runs there in double precision (its stage
// gains are four times smaller). The drive before the filter is a saturator as well: it runs at four times
// the rate on every path, there with the oversampled ladder, elsewhere in a stage of its own (CDriveAvant).
// Below the threshold none of the ladder's oversampling runs. Crossing the threshold hands over without a
// click: the path that starts takes the other's stage states, runs beside it unheard for 30 ms while its
// start settles, then a 20 ms raised-cosine crossfade moves the output over. The high-pass and band-pass
// run at the rate, and the drive after them runs oversampled through the same resampler, which they leave
// free. The oversampled paths' outputs lag by the resampling's delay and the 8x stage's, kRetard samples;
// every other output (the ladder at the rate, the other types) is delayed by as much, so that the two
// ladders cross over in phase and the filter's delay is one constant whatever its cutoff and type: by the
// delay line, or with the drive before the filter by that drive's stage, whose resampling delay stands in
// for the line but for the 8x stage's kRetardHuit samples, which the line gives its input.
//
// Cost: bench/README.md ("Voice filter: where its time goes") tells how the kernels are laid out for speed
// (the held ladder in observer form, the lanes of TraitementGroupe) and what they cost.
//
// Inputs: 1 audio, 2 cutoff (semitones), 3 resonance (added to k), 4 drive (added to drive, 0..1 scale);
// 16 slots each, at most 15 live. One output.

#include "filters/DriveAvant.h"
#include "filters/Surechantillonneur4.h"
#include "modules/CompteurInstances.h"
#include "modules/EntreesNumerotees.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TablesStatiques.h"

#include <cstdint>

// The held ladder's coefficients (FiltreDynamiqueNoyaux.cpp tells what they are).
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
    // Samples at the rate by which the drive after the oversampled filters, at 8x, lags (SortieHuit).
    static constexpr int kRetardHuit = 2;
    static constexpr int kRetard = CSurechantillonneur4::kRetard + kRetardHuit; // samples, on every path
    static constexpr int kTypePasseBas = 8;
    static constexpr int kTypeAucun = 9;
    static constexpr int kTypePasseHaut = 10;
    static constexpr int kTypePasseBande = 11;

    static constexpr int kEntreeAudio = 1;
    static constexpr int kEntreeCutoff = 2;
    static constexpr int kEntreeResonance = 3;
    static constexpr int kEntreeDrive = 4;

    // FiltreDynamique.cpp: life cycle, connections, switches and setters.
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
    void Restart();

    void SetTune(float facteur);
    void SetFiltre(float cutoffHz, float k, float x, int type, float level, float drive, int drivePre);
    void SetQuality(int q);
    void SetCompatibiliteOldTESK3(int v) { reglages.compatibiliteOldTesk3 = v; }
    void SetCompatibiliteV111(int v) { reglages.compatibiliteV111 = v; }

    // Read-only views for the owner and for tests.
    int GetType() const { return reglages.type; }
    float GetCutoff() const { return reglages.cutoff; }
    float GetResonance() const { return reglages.resonance; }
    float GetLevel() const { return reglages.level; }
    int GetQuality() const { return reglages.qualite; }
    float GetTune() const { return reglages.tune; }
    int IsForceOn() const { return reglages.forceOn; }
    const CProtocole& Protocole() const { return proto; }
    static int64_t NombreInstances() { return sCptInstance.Valeur(); }

    // FiltreDynamiqueTrame.cpp: one filter's frame.
    void Traitement();

    // FiltreDynamiqueGroupe.cpp: one frame of each of the nombre filters (none repeated, all of one frame
    // length for the lanes to be shared; another length runs alone), as each one's Traitement would compute
    // it.
    static void TraitementGroupe(CFiltreDynamique* const* filtres, int nombre);

private:
    // What the frame still needs once Prepare has run: nothing, the held ladder (coefsLadder) then the
    // output stage, the moving ladder at the rate (its per-sample coefficients in travail) then the
    // output stage, the moving oversampled ladder (its input and coefficients in travailHaut) then
    // FinHaut and the output stage, the held oversampled ladder (its input in travailHaut, coefsLadderHaut)
    // likewise, both moving ladders of a handover then FinHaut (the crossfade) and the output stage, or the
    // output stage only.
    enum class EEtape
    {
        Rien,
        LadderFixe,
        LadderMobile,
        HautMobile,
        HautFixe,
        Relais,
        Finir
    };
    struct stTrame;
    struct stLots;

    // FiltreDynamique.cpp: switches and restarts.
    void Front(int ancien, int nouveau);
    void Snap();
    void EffaceEtats();
    float CutoffCible() const;

    // FiltreDynamiqueTrame.cpp: the frame's steps (Prepare runs the first four), the output stage, the
    // ladders at the rate alone, and the curves kept while their arguments hold (a settled drive, a
    // modulation that holds).
    EEtape Prepare();
    void EntreesTrame(stTrame& t);
    void GlissesTrame(stTrame& t);
    EEtape PrepareLadder(stTrame& t);
    void EtatVariableTrame(stTrame& t);
    void SommeAudio(const stTrame& t);
    float Frequences(const float* mod, bool module, float facteur, bool glisse, float cible, float* f, int n);
    void Termine();
    void FinTrame(bool nonFini); // the checks of the output (nonFini: a sample is not finite) and states
    const stCourbeSortie* CourbeTrame(); // the frame's output curve, null with the drive before the filter
    void EntreeLadder();
    void LadderSeul();
    void LadderMobileSeul();
    float NormeDrive(float d);
    // The drive before the filter over the frame x at four times the rate (CDriveAvant), then kRetardHuit
    // samples of the delay line, kRetard samples later in all; with the oversampled ladder alone its curve
    // runs there instead (LadderHaut) and x only feeds the stage's histories.
    void DriveAvant(float* x, int n);
    // A switch of the drive before the filter (pre) moves the filter's delay into or out of its stage.
    void BasculeDriveAvant(bool pre);
    float FacteurModulation(float s);
    const stCourbeSortie& CourbeSortie(float d);

    // FiltreDynamiqueHaut.cpp: the oversampled ladder and the handover.
    void Chemin(float frequenceTrame); // which ladders run this frame (frequenceTrame: its top cutoff / fe)
    // True when it left a ladder to run (LadderHautMobileSeul, LadderHautFixeSeul or lanes, then FinHaut):
    // a moving one always, a held one unless a handover runs the ladder at the rate beside it.
    bool LadderHaut(const float* x, int n, bool fixe, const float* f, const float* reso, float frequence,
                    float rl);
    void LadderHautMobileSeul();
    void LadderHautFixeSeul();
    void EchelleHaut();   // a moving oversampled ladder's input times its scale
    void MonteHautSeul(); // the upsampling LadderHaut left to the group, alone
    static void MonteHautGroupe(CFiltreDynamique* const* g, const int* lot, int nombre);
    void EtageHuitHaut(); // the oversampled ladder's drive after the filter
    void DescendHaut();   // EtageHuitHaut and the decimation
    // Where the decimation writes: beside the ladder at the rate (in travailHaut) while that one runs, else
    // straight into the output frame.
    float* SortieDescente();
    void FinHaut(); // DescendHaut, then the frame's output (Fondu)
    static void FinHautGroupe(CFiltreDynamique* const* g, const int* lot, int nombre);
    void Fondu(float* out, int n);
    void RetardeBase(float* out, int n);              // an output at the rate delayed by kRetard
    void Retarde(float* x, int n, int retard);        // x through the delay line of retard samples
    void SortieEtatVariable(const stCourbeSortie& c); // the output stage at 4x, and the delay

    // FiltreDynamiqueGroupe.cpp: the steps of TraitementGroupe.
    static void PrepareGroupe(CFiltreDynamique* const* g, int m, stLots& l);
    static void LaddersFixesGroupe(CFiltreDynamique* const* g, stLots& l);
    static void LaddersMobilesGroupe(CFiltreDynamique* const* g, stLots& l);
    static void LaddersHautGroupe(CFiltreDynamique* const* g, stLots& l);
    template <typename F> static void LotsHaut(const stLots& l, F f);

    static CCompteurInstances sCptInstance;

    CProtocole proto;
    CSortieModule sortie;
    CEntreesNumerotees<4, kEntreeAudio> entrees;
    CTampon modulationCutoff;
    CTampon travail;     // three frames: per-sample gains and loop coefficients of a moving cutoff
    CTampon travailHaut; // 4 x 4 n: oversampled input, gains, ks, comp (at the rate); then n: its output
    CSurechantillonneur4 surechantillonneur;
    CDriveAvant driveAvant; // the drive before the filter on the paths at the rate
    CTampon retardBase;     // kRetard samples of the output at the rate, then the frame
    CTampon etageHuit;      // the 8x output stage's history of inputs, then its scratch
    CTampon poidsFondu;     // the crossfade's weight of each position 0 .. longueurFondu (ChgtFreq)

    // The settings, as the setters and switches store them.
    struct stEtatReglages
    {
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
    };

    // What Init and ChgtFreq derive from the sample rate, the frame length and the power table.
    struct stEtatTaux
    {
        float frequenceEch = 44100.0f;
        float invFe = 1.0f / 44100.0f;
        float frequenceMax = 19845.0f;
        float coefLissage = 0.0f;     // per sample, 5 ms
        float coefAmount = 0.0f;      // per frame, 10 ms
        float plageDemiTons = 192.0f; // cutoff modulation is held to +- this many semitones
        int longueurFondu = 882;      // 20 ms
        int dureeChauffe = 1323;      // 30 ms
    };

    // The glides, and the cutoff modulation carried from one frame to the next.
    struct stEtatLissage
    {
        float cutoffLisse = 1000.0f;
        float resonanceLisse = 0.1f;
        float driveLisse = 0.1f;
        float driveTrame = 0.1f;           // the drive of the frame in progress, from Prepare to Termine
        float modulationPrecedente = 0.0f; // the cutoff modulation at the end of the last frame
        bool modulationPrecedenteConnue =
            false; // it is known (a modulation was connected then, no snap since)
    };

    // The ladder at the rate (or the state-variable filter).
    struct stEtatBase
    {
        stCoefsLadder coefsLadder{}; // of the held normalised cutoff frequenceCoefs, resonance resonanceCoefs
        float frequenceCoefs = -1.0f;
        float resonanceCoefs = -1.0f;
        // The ladder's stages, or the state-variable filter's two integrators and its loop curve's last
        // argument.
        float etat[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const float* entreeDirecte = nullptr; // the held ladder's audio source read straight, or null
        float poidsDirect = 1.0f;             // its amount this frame
    };

    // The oversampled ladder of high cutoffs.
    struct stEtatHaut
    {
        stCoefsLadder coefsLadderHaut{};
        float frequenceCoefsHaut = -1.0f;
        float resonanceCoefsHaut = -1.0f;
        double etatHaut[4] = {0.0, 0.0, 0.0, 0.0}; // its stage states
        CDriveAvant::stPrecedent precedentDrive;   // the drive before the filter's last argument there
    };

    // The handover between the two ladders.
    struct stEtatRelais
    {
        bool ladderBase = true;   // the ladder at the rate runs
        bool ladderHaut = false;  // the oversampled ladder runs
        bool cibleHaut = false;   // the output is to move to (or stay on) the oversampled ladder
        bool departFranc = true;  // states cleared: the next frame takes its path at once
        int positionFondu = 0;    // samples into the crossfade, 0 (rate) .. longueurFondu (oversampled)
        int chauffe = 0;          // samples left before the crossfade moves
        bool sortieFaite = false; // this frame's drive after the filter and level ran with the ladders
        bool retardFait = false;  // this frame's output has its delay (Fondu ran)
        // retardBase holds the state-variable filter's input to its output stage rather than outputs;
        // dejaSortis counts the samples at its head that another path left there with their output stage.
        bool retardBrut = false;
        int dejaSortis = 0;
        bool driveAvant = false; // the last frame ran the drive before the filter (its delay in the stage)
        // In a group's Prepare, an oversampled ladder left to run leaves its upsampling to the group's lanes
        // (monteLanes); monteAttendu: it did, monteEchelle: its input then takes its scale (a moving ladder).
        bool monteLanes = false;
        bool monteAttendu = false;
        bool monteEchelle = false;
    };

    // Values of the curves kept while their arguments hold.
    struct stEtatCourbes
    {
        stCourbeSortie courbeSortie;
        float cleNormeDrive = -1.0f; // the drive of normeDrive
        float normeDrive = 1.0f;     // 1 / atan(cleNormeDrive)
        uint32_t cleModulation = 0;  // the bits of the modulation of facteurModulation
        bool modulationConnue = false;
        float facteurModulation = 1.0f; // 1.059463094^(modulation)
    };

    // The module's state, last.
    stEtatReglages reglages;
    stEtatTaux taux;
    stEtatLissage lissage;
    stEtatBase base;
    stEtatHaut haut;
    stEtatRelais relais;
    stEtatCourbes courbes;
};
