#pragma once
// What the files of CFiltreDynamique share and nothing else uses: the constants more than one of them
// reads, the curves of the cutoff, and the kernels (FiltreDynamiqueNoyaux.cpp defines those declared here
// without a body). The kernels' arithmetic and why it is laid out so are told where they are defined.

#include "filters/FiltreDynamique.h"
#include "filters/Saturateur.h"
#include "filters/SommesEntrees.h"
#include "filters/Tangente.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

namespace filtreDynamique
{
using namespace SommesEntrees;

constexpr float kFrequenceMin = 2.0f;    // Hz, lowest cutoff after modulation
constexpr float kRapportNyquist = 0.45f; // highest cutoff, times the sample rate
constexpr double kTempsLissageMs = 5.0;  // cutoff, resonance and drive glide
constexpr double kTempsAmountMs = 10.0;  // connection amounts glide
constexpr float kResonanceMax = 4.0f;
constexpr float kFacteurBoucle = 1.1f;     // ladder feedback = 1.1 k: oscillates from k ~ 3.64
constexpr float kCompensation = 0.5f;      // ladder output x (1 + 0.5 k)
constexpr float kAmortissementBase = 2.0f; // SVF damping 2 - 0.52 k
constexpr float kAmortissementPente = 0.52f;
constexpr float kAmortissementEconomique = 0.05f; // lowest damping of the low-cost variant
constexpr float kGainPasseBandeMin = 0.5f;
constexpr float kSaturationLadder = 2.0f; // saturator scale of the ladder's loop input
constexpr float kSaturationSvf = 1.5f;    // saturator scale of the SVF's band-pass state
constexpr float kDriveMin = 0.1f;
constexpr float kDriveMax = 9.0f;
constexpr float kDriveEchelle = 8.9f;
constexpr float kSeuilGlissement = 1e-4f;
constexpr float kSeuilHaut = 0.12f; // frame cutoff / fe above which the ladder runs oversampled
constexpr float kSeuilBas = 0.11f;  // ... and below which it goes back to the rate
constexpr double kFonduMs = 20.0;   // the crossfade between the two ladders
constexpr double kChauffeMs = 30.0; // a ladder that starts runs unheard this long first
constexpr int kFacteurHaut = CSurechantillonneur4::kFacteur;
constexpr float kSeuilGlissementResonance = 1e-5f; // a resonance this close to its target takes it
constexpr float kLog2DemiTon = 0.0833333328f;      // log2(1.059463094)

// 1.059463094^s, s in semitones held to +-plage (a NaN counts as -plage): 2^y with y = s log2(base),
// split as 2^n 2^f, n the nearest integer (1.5 x 2^23 added and taken away rounds to it) and f in
// [-0.5, 0.5]; 2^f from a degree-6 polynomial (relative error below 2e-7), 2^n written into the exponent.
constexpr float kArrondiEntier = 12582912.0f; // 1.5 x 2^23
constexpr float kPuissanceDeux[6] = {6.931472028550421e-1f, 2.402264791363012e-1f, 5.550332471162809e-2f,
                                     9.618437357674640e-3f, 1.339887440266574e-3f, 1.535336188319500e-4f};
inline float PuissanceDemiTon(float s, float plage)
{
    if (!(s > -plage))
        s = -plage;
    else if (s > plage)
        s = plage;
    const float y = s * kLog2DemiTon;
    const float n = (y + kArrondiEntier) - kArrondiEntier;
    const float f = y - n;
    constexpr const float(&c)[6] = kPuissanceDeux;
    const float p = 1.0f + f * (c[0] + f * (c[1] + f * (c[2] + f * (c[3] + f * (c[4] + f * c[5])))));
    const uint32_t exposant = static_cast<uint32_t>(static_cast<int32_t>(n) + 127) << 23;
    return p * std::bit_cast<float>(exposant);
}

// One-pole gain G = g / (1 + g) of the prewarped integrator at a normalised cutoff.
inline float GainEtage(float x)
{
    float num, den;
    TanPiFraction(x, &num, &den);
    return num / (num + den);
}

// Integrator gain g = tan(pi x) of the state-variable filter.
inline float GainIntegrateur(float x)
{
    float num, den;
    TanPiFraction(x, &num, &den);
    return num / den;
}

// The held ladder's coefficients of a stage gain and a resonance.
stCoefsLadder CoefsLadder(float gain, float resonance);

// The output stage of one voice's frame, its values in registers: with the drive after the filter
// (courbe), each sample through level atan(d x) / atan(d), four samples at a time, each group whose every
// x lies in the arctangent's first range by the folded polynomial alone (a NaN does not: it takes the
// full arctangent, which gives 0), a last sample or three by the arctangent; with the drive before it,
// times level. Values below kSeuilSortie are emitted as 0, and the outputs are checked for a sample that
// is not finite unless none can be (the curve's gain is finite).
struct stEtageSortie
{
    __m128 seuil, c1, c3, c5, c7, c9, d, gain;
    float dSeul, gainSeul;
    bool courbe, verifie;
};

stEtageSortie EtageSortie(const stCourbeSortie* c, float level);
// The output stage over a frame, through the chosen SIMD target's kernel; true when a sample is not finite.
bool Sortie(float* x, int n, const stEtageSortie& e);
// The same in the baseline's groups of four samples, which every target's kernel gives bit for bit.
bool SortieQuatre(float* x, int n, const stEtageSortie& e);

// The output stage at eight times the rate over a frame x4 at 4x (m samples, in place), for the drive after
// the filter, whose curve folds back at 4x what it raises from about 154 kHz on (at 44.1 kHz; -70 dB through
// the voice for atan(9 x) after a high-pass): each sample and the midpoint between it and the next, formed
// by a half-band (11 taps at 8x, Kaiser, beta 5: flat within 0.0001 dB to the rate's Nyquist, under -54 dB
// from 4x's Nyquist less it), pass the curve, and the same half-band takes them back to 4x. The half-bands
// lag 2 K - 1 = 5 samples at 4x, padded to kRetardEtageHuit so that the delay stays whole at the rate.
// Without a curve (e.courbe false) the frame is delayed and scaled only; with a drive d up to kDriveHuit the
// curve runs at 4x alone, as its folds there are already those at 8x (measured through the voice after the
// high-pass: -115 dB at d = 2.3 either way, -95.8 dB at 4x at d = 4.55), the midpoints being the stage's
// main cost. hist holds the last kHistHuit inputs between frames; travail is scratch of 2 (m + kHistHuit).
// True when a sample is not finite.
constexpr float kDriveHuit = 4.5f;
constexpr int kDemiBandeHuit = 3;                                              // non-zero taps either side
constexpr int kRetardEtageHuit = CFiltreDynamique::kRetardHuit * kFacteurHaut; // 4x samples
constexpr int kHistHuit = kRetardEtageHuit + 2 * kDemiBandeHuit - 1;
constexpr float kBrancheHuit[kDemiBandeHuit] = {   // its odd branch at offsets 1, 3, 5,
    0.583642114f, -0.0883314835f, 0.00468936968f}; // doubled: they sum to 1 / 2
bool SortieHuit(float* x4, int m, const stEtageSortie& e, float* hist, float* travail);

// The held ladder over a frame x (filtered in place) from and into the stages' states s.
void LadderFixe(float* x, int n, const stCoefsLadder& c, float s[4]);
// The lanes of held ladders LadderFixeVoix runs: lane k's frame x[k] (n samples, filtered in place) read as
// entree[k] times poids[k] (its frame itself when entree[k] is x[k]), its coefficients c[k], its states s[k],
// its output stage e[k] (none with e null) and whether an output is not finite, nonFini[k] (with e only).
struct stLanesTenues
{
    float* const* x;
    const float* const* entree;
    const float* poids;
    int n;
    const stCoefsLadder* const* c;
    float* const* s;
    const stEtageSortie* e;
    bool* nonFini;
};
// The same for 4 N voices at once (N = 1, 2, 4), each voice's output stage with it; haut, when given, four
// held oversampled lanes (4 n samples, no output stage) in the same loop.
template <int N> void LadderFixeVoix(const stLanesTenues& a, const stLanesTenues* haut);
// The moving ladder over a frame with coefficients per sample at the rate, its loop in float at the rate
// (F = 1) or in double oversampled (F = kFacteurHaut steps a coefficient).
template <typename T, int F>
void LadderVariable(float* x, int n, const float* gains, const float* ksa, const float* compa, T s[4]);
// The same at the rate for 4 N voices at once (N = 1, 2, 4); oversampled in double, the SIMD targets' kernels
// (FiltreDynamiqueCibles.h).
template <int N>
void LadderVariableVoix(float* const* x, const float* const* gains, const float* const* ks,
                        const float* const* comp, int n, float* const* s);

// The trapezoidal state-variable filter, one sample at a time; coefs(i) gives (g, damping) of sample i.
// With Sature, the band-pass state is kept divided by the saturator's scale A and passes DouxBorne each
// sample, which reads the previous sample's argument (s[2], the filter's third state): the curve runs at
// the rate inside the loop, so what it raises above Nyquist would fold back at full level. The updates
// are written from the previous states directly (2 v - s expanded) to keep the sample-to-sample
// dependency short.
template <bool Sature, typename Coefs>
void EtatVariable(float* x, int n, bool passeBande, Coefs coefs, float s[3])
{
    constexpr float A = Sature ? kSaturationSvf : 1.0f;
    float w = s[0] / A, s1 = s[1], precedent = s[2];
    for (int i = 0; i < n; ++i)
    {
        const auto [g, kk] = coefs(i);
        const float a1 = 1.0f / (1.0f + g * (g + kk));
        const float a2 = g * a1, a3 = g * a2;
        const float e = x[i];
        const float v3 = e - s1;
        const float v1 = A * a1 * w + a2 * v3;
        const float v2 = s1 + A * a2 * w + a3 * v3;
        const float arg = (2.0f * a1 - 1.0f) * w + (2.0f / A) * a2 * v3;
        s1 = (1.0f - 2.0f * a3) * s1 + (2.0f * A * a2 * w + 2.0f * a3 * e);
        w = Sature ? CSaturateur::DouxBorne(arg, precedent) : arg;
        precedent = arg;
        x[i] = passeBande ? v1 * std::max(kk, kGainPasseBandeMin) : e - kk * v1 - v2;
    }
    s[0] = A * w, s[1] = s1, s[2] = precedent;
}

struct stCoefsSvf
{
    float g, kk;
};

inline float AmortissementSvf(float resonance, bool sature)
{
    const float kk = kAmortissementBase - kAmortissementPente * resonance;
    return !sature && kk < kAmortissementEconomique ? kAmortissementEconomique : kk;
}

// atan(d x) / atan(d) over a frame (invNorm = 1 / atan(d)).
void Drive(float* x, int n, float d, float invNorm);
} // namespace filtreDynamique
