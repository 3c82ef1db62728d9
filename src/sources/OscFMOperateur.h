#pragma once
// The per-operator pieces of the FM oscillator that work apart from the synthesis: the operator context
// record, its delay-attack-decay-sustain-release envelope (two cascaded one-pole smoothers driven toward a
// target that overshoots the level at which each stage ends), the key-scaling table with its two-arc curve,
// and the three amount tables with the interpolation that reads them.

#include <cstdint>

// Envelope states (stored values).
inline constexpr int kEnvDelai = 12;
inline constexpr int kEnvAttaque = 13;
inline constexpr int kEnvDecroissance = 14;
inline constexpr int kEnvMaintien = 15;
inline constexpr int kEnvRelachement = 16;
inline constexpr int kEnvRepos = 17;

inline constexpr int kNbrTouches = 108;       // key index = MIDI note - 21
inline constexpr int kNbrValeursEchelle = 36; // values of KeybScaleOperator, three keys each
inline constexpr int kNbrPointsAmount = 11;
inline constexpr int kNbrModulations = 32;

// Amount tables: a 0..1 level to a phase-modulation amount (radians per unit) between operators and of an
// operator on itself; a 0..1 keyboard position to a time factor from 1/16 to 16.
extern const float sTableAmountFM[kNbrPointsAmount];
extern const float sTableAmountSelfFM[kNbrPointsAmount];
extern const float sTableAmountRate[kNbrPointsAmount];

// Indices of the seven per-operator amounts.
inline constexpr int kAmountVelo = 0;
inline constexpr int kAmountWheel = 1;
inline constexpr int kAmountKeyb = 2;
inline constexpr int kAmountExt = 3;
inline constexpr int kAmountEnvLevel = 4;
inline constexpr int kAmountEnvRatio = 5;
inline constexpr int kAmountEnvOffset = 6;
inline constexpr int kNbrAmounts = 7;

// One operator context: an operator (0..7) or an external input (8..11).
struct stContextOp
{
    double phase = 0.0;
    double ratio = 1.0;
    double offset = 0.0;
    double frequenceFixe = 261.62;
    double detune = 0.0;
    int modeFixe = 0;
    double derniereSortie = 0.0;
    int actif = 0;
    float amounts[kNbrAmounts] = {};
    float amountsLisses[kNbrAmounts] = {};
    float niveauSortie0 = 0.0f;
    float niveauSortie1 = 0.0f;
    float modulations[kNbrModulations] = {};
    float modulationsLissees[kNbrModulations] = {};
    float echelleClavier[kNbrTouches] = {};

    // Envelope.
    float coefAttaque = 0.0f, coefDecroissance = 0.0f, coefRelachement = 0.0f;
    int delaiEch = 0;
    float tempsDelai = 0.0f, tempsAttaque = 1.0f, tempsDecroissance = 5.0f, tempsRelachement = 10.0f;
    float maintien = 1.0f;
    double s1 = 0.0;
    double s2 = 0.0;
    int etat = kEnvRepos;
    int compteurDelai = 0;

    int synchroClavier = 0;
    int muet = 0;
    int filtre = 0;
    double rapportCoupure = 1000.0;
    double q = 0.707;
    double fx1 = 0.0, fx2 = 0.0, fy1 = 0.0, fy2 = 0.0;
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;
};

// Per-sample coefficient for a time of t ms at m samples per millisecond.
float CoefEnveloppe(float echParMs, double tMs);

// Envelope settings.
void EnvDelay(stContextOp& c, float echParMs, float ms);
void EnvAttack(stContextOp& c, float echParMs, float ms);
void EnvDecay(stContextOp& c, float echParMs, float ms);
void EnvSustain(stContextOp& c, float level);
void EnvRelease(stContextOp& c, float echParMs, float ms);
// Recomputes the delay in samples and the three coefficients from the stored times (a new rate).
void EnvRecalcule(stContextOp& c, float echParMs);
// Defaults of a reset: delay 0, attack 1, decay 5, release 10 ms, sustain 1, idle.
void EnvReset(stContextOp& c, float echParMs);

// One step of the envelope (g2 is the 2 ms sustain coefficient); returns the output s2.
double TraitementEnveloppeOperateur(stContextOp& c, float g2);
// Key-on with the keyboard value in use; scales decay and release by the keyboard rate factor.
void EnvKeyOn(stContextOp& c, float echParMs, float clavier);
void EnvKeyOff(stContextOp& c);
void EnvStop(stContextOp& c);

// Key-scaling table: n values (held to 0..36), three keys each; off sets every key to 1.0.
void EchelleClavier(stContextOp& c, int n, const float* valeurs, int on);
// The two-arc curve through (-1, L), (B, M) and (1, R) with curvatures c1 and c2.
void CalculDroitesArc(float L, float R, float B, float M, float c1, float c2, float* table);

float ParamVersTable(float x, const float* table, int n);
float TableVersParam(float v, const float* table, int n);
float AmountVersAmountRate(float x);
