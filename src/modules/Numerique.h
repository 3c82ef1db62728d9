#pragma once
// The small numerics every folder shares, written once: pi, the semitone ratio, the clamps and their NaN
// rule, the trigger threshold, the thresholds below which states and outputs are flushed, the one-pole
// smoothing coefficients and glide, the guards that keep non-finite values away from states and integer
// conversions, and the four-lane helpers of the effects (silence test, Hermite reads, one-pole low-pass).

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include <emmintrin.h>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDeuxPi = 2.0 * std::numbers::pi;
// pi rounded to single precision, for the modules that compute angles in float; its halves are exact.
inline constexpr float kPiFloat = static_cast<float>(std::numbers::pi);
inline constexpr float kPiSur2Float = kPiFloat / 2.0f;
inline constexpr float kPiSur4Float = kPiFloat / 4.0f;

// The semitone ratio 2^(1/12), in the three roundings the modules were tuned with: the power tables and
// the curves built on them take it to ten digits; the modulation inputs of the LFOs, the oscillators and
// the players take it rounded to single precision; the plug-in's tuning and note texts take the double
// nearest to it.
inline constexpr double kDemiTonTables = 1.059463094;
inline constexpr double kDemiTonFloat = static_cast<double>(1.0594631f);
inline constexpr double kDemiTonExact = 1.0594630943592953;

// A trigger or gate input is high above it.
inline constexpr float kSeuilTrigger = 0.4f;

// Denormal thresholds. A state whose magnitude falls below its threshold is set to 0 so that it never
// enters the denormal range, where the processor slows down by two orders of magnitude.
// The defaults of FlushDenormalFloat and FlushDenormalDouble: just above the smallest normal numbers.
inline constexpr double kSeuilDenormalFloat = 1e-37;
inline constexpr double kSeuilDenormalDouble = 1e-38;
// Output samples of a filter or of the reverb below it are emitted as 0 (about -600 dB).
inline constexpr float kSeuilSortie = 1e-30f;
inline constexpr double kSeuilSortieDouble = 1e-30; // the same for a filter computed in double
// States of the stereo stage and the diffusers below it are flushed (-300 dB).
inline constexpr float kSeuilEtatEffet = 1e-15f;
// A modulation amplitude below it counts as none: the module outputs its rest value without computing.
inline constexpr float kSeuilAmplitude = 1e-20f;
// A decaying state computed in double below it has come to rest (-400 dB): the envelopes stop there, the
// phaser's all-pass states are flushed there.
inline constexpr double kSeuilRepos = 1e-20;
// States of a filter stage in single precision below it are flushed (-600 dB): the reverb's high-pass,
// the ladder's states in observer form.
inline constexpr float kSeuilEtatFiltre = 1e-30f;
// The random waves' logistic maps x = 4 r x (1 - x) are kept inside [kLogistiqueMin, kLogistiqueMax], so
// that they never settle on the fixed points 0 or 1.
inline constexpr double kLogistiqueMin = 1e-16;
inline constexpr double kLogistiqueMax = 0.9999999999999999;

// x held to [bas, haut]. A NaN gives bas, so that a non-finite setting or modulation can never reach a
// state; an x equal to bas is returned as it stands (a -0 stays -0). std::clamp returns a NaN as it
// stands: it is fine where the value cannot be NaN (a logistic state inside (0, 1), integer or constant
// operands) or where the result is checked for finiteness afterwards; a value from a setting, a
// modulation sum, a host or a gesture goes through Borne.
template <typename T> constexpr T Borne(T x, T bas, T haut)
{
    return x >= bas ? (x > haut ? haut : x) : bas;
}

// x held to [0, 1] with Borne's rule: a NaN gives 0, a -0 stays -0.
template <typename T> constexpr T Borne01(T x)
{
    return Borne(x, T(0), T(1));
}

// Samples per millisecond, in single precision as the modules store it.
inline float EchParMs(float frequenceEch)
{
    return 0.001f * frequenceEch;
}

// One-pole coefficient k of x += k (target - x) for a time constant of tMs milliseconds applied once per
// sample: 1 - exp(-1 / (m T)). Computed in double, stored as float. A non-positive or NaN m T gives 1 (the
// state jumps to its target) instead of a NaN; an infinite one gives 0 (the state holds).
inline float CoefLissageEchantillon(float echParMs, double tMs)
{
    const double mt = static_cast<double>(echParMs) * tMs;
    if (!(mt > 0.0)) return 1.0f;
    return static_cast<float>(1.0 - std::exp(-1.0 / mt));
}

// The same for a coefficient applied once per frame of nbrEch samples: 1 - exp(-F / (m T)).
inline float CoefLissageTrame(float echParMs, int nbrEch, double tMs)
{
    const double mt = static_cast<double>(echParMs) * tMs;
    if (!(mt > 0.0)) return 1.0f;
    return static_cast<float>(1.0 - std::exp(-static_cast<double>(nbrEch) / mt));
}

// Sets the value to 0 when it lies strictly between -seuil and +seuil. The threshold is taken at float
// precision, so the float nearest to the threshold (1e-37f for the default) itself passes unchanged.
inline void FlushDenormalFloat(float* valeur, double seuil = kSeuilDenormalFloat)
{
    const double x = *valeur;
    const double t = static_cast<float>(seuil);
    if (x > -t && x < t) *valeur = 0.0f;
}

inline void FlushDenormalDouble(double* valeur, double seuil = kSeuilDenormalDouble)
{
    if (*valeur > -seuil && *valeur < seuil) *valeur = 0.0;
}

// The same two flushes on a reference, at their default thresholds.
inline void FlushDenormal(float& valeur)
{
    FlushDenormalFloat(&valeur);
}
inline void FlushDenormal(double& valeur)
{
    FlushDenormalDouble(&valeur);
}

// A modulation sum that is not finite counts as 0.
inline float ZeroSiNonFini(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}
inline double ZeroSiNonFini(double x)
{
    return std::isfinite(x) ? x : 0.0;
}

// Whether every one of the n samples is finite: |x| <= FLT_MAX fails for infinities and NaN, four samples
// at a time.
inline bool TrameFinie(const float* x, int n)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 max = _mm_set1_ps(FLT_MAX);
    __m128 fini = _mm_castsi128_ps(_mm_set1_epi32(-1));
    int i = 0;
    for (; i + 4 <= n; i += 4)
        fini = _mm_and_ps(fini, _mm_cmple_ps(_mm_and_ps(_mm_loadu_ps(x + i), absolu), max));
    bool resultat = _mm_movemask_ps(fini) == 0xf;
    for (; i < n; ++i)
        resultat = resultat && std::isfinite(x[i]);
    return resultat;
}

// x raised to at least minimum; a NaN gives minimum.
inline float AuMoins(float x, float minimum)
{
    return x >= minimum ? x : minimum;
}

// Converts a float to an integer after clamping it to [bas, haut]; NaN gives bas. The fractional part is
// truncated toward zero as a plain cast would.
inline int64_t EntierBorne(double x, int64_t bas, int64_t haut)
{
    if (!(x > static_cast<double>(bas))) return bas;
    if (!(x < static_cast<double>(haut))) return haut;
    return static_cast<int64_t>(x);
}

inline int EntierBorne(double x, int bas, int haut)
{
    return static_cast<int>(EntierBorne(x, static_cast<int64_t>(bas), static_cast<int64_t>(haut)));
}

// Coefficient k of the one-pole low-pass y += k (x - y) whose corner is at frequence Hz (held below
// 0.45 x the sample rate): k = 1 - exp(-2 pi f / fs), the pole matched to the analogue one.
inline float CoefUnPole(float frequence, float frequenceEch)
{
    const double f = std::fmin(std::fmax(static_cast<double>(frequence), 0.0), 0.45 * frequenceEch);
    return static_cast<float>(1.0 - std::exp(-kDeuxPi * f / frequenceEch));
}

// Level below which an effect's input and state count as silence (-180 dB of full scale): an effect whose
// input and state all stay below it outputs its dry part alone and skips its work until input returns.
inline constexpr float kSeuilSilence = 1e-9f;

// True when no sample of x[0..n) reaches kSeuilSilence in magnitude. Non-finite samples, which the effects
// read as zero, count as silent.
inline bool Silencieux(const float* x, int n)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 seuil = _mm_set1_ps(kSeuilSilence);
    const __m128 infini = _mm_set1_ps(INFINITY);
    __m128 fort = _mm_setzero_ps();
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 a = _mm_and_ps(_mm_loadu_ps(x + i), absolu);
        fort = _mm_or_ps(fort, _mm_and_ps(_mm_cmpge_ps(a, seuil), _mm_cmplt_ps(a, infini)));
    }
    bool reste = false;
    for (; i < n; ++i)
    {
        const float a = std::fabs(x[i]);
        reste |= a >= kSeuilSilence && a < INFINITY;
    }
    return !reste && _mm_movemask_ps(fort) == 0;
}

// Four samples with the non-finite ones as 0 (ZeroSiNonFini in four lanes).
inline __m128 ZeroSiNonFiniQuatre(__m128 x)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    return _mm_and_ps(x, _mm_cmplt_ps(_mm_and_ps(x, absolu), _mm_set1_ps(INFINITY)));
}

// Third-order Hermite interpolation (as CGestionFifo::LireHermite) in four lanes at once: taps x[-1]
// (the newer sample) to x[2], fraction f.
inline __m128 HermiteSimd(__m128 xm1, __m128 x0, __m128 x1, __m128 x2, __m128 f)
{
    const __m128 demi = _mm_set1_ps(0.5f);
    const __m128 c1 = _mm_mul_ps(demi, _mm_sub_ps(x1, xm1));
    const __m128 c2 = _mm_sub_ps(
        _mm_add_ps(_mm_sub_ps(xm1, _mm_mul_ps(_mm_set1_ps(2.5f), x0)), _mm_mul_ps(_mm_set1_ps(2.0f), x1)),
        _mm_mul_ps(demi, x2));
    const __m128 c3 =
        _mm_add_ps(_mm_mul_ps(demi, _mm_sub_ps(x2, xm1)), _mm_mul_ps(_mm_set1_ps(1.5f), _mm_sub_ps(x0, x1)));
    return _mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(c3, f), c2), f), c1), f), x0);
}

// Hermite reads of a line (a ring of masque + 1 samples) for four consecutive samples whose write index
// before their own write is p .. p + 3, at the delays d (at least 2, clamped by the caller); each lane as
// CGestionFifo::LireHermite. While the integer delay stands over the four, their taps are consecutive.
inline __m128 HermiteQuatre(const float* t, int masque, int p, __m128 d)
{
    const __m128i entier = _mm_cvttps_epi32(d);
    const __m128 f = _mm_sub_ps(d, _mm_cvtepi32_ps(entier));
    const int k0 = _mm_cvtsi128_si32(entier);
    // Every lane's integer delay, not only the first and last: at a sway's turning point the middle
    // lanes can cross an integer that the outer ones stay below.
    constexpr int kQuatreVoiesEgales = 0xffff; // a byte mask with every byte of the comparison set
    const bool unSeul =
        _mm_movemask_epi8(_mm_cmpeq_epi32(entier, _mm_shuffle_epi32(entier, 0))) == kQuatreVoiesEgales;
    const int q = (p - k0) & masque; // x0 of the first sample
    if (unSeul && q >= 2 && q + 4 <= masque)
        return HermiteSimd(_mm_loadu_ps(t + q + 1), _mm_loadu_ps(t + q), _mm_loadu_ps(t + q - 1),
                           _mm_loadu_ps(t + q - 2), f);
    alignas(16) int k[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(k), entier);
    auto tap = [&](int decalage)
    {
        return _mm_setr_ps(t[(p - k[0] + decalage) & masque], t[(p + 1 - k[1] + decalage) & masque],
                           t[(p + 2 - k[2] + decalage) & masque], t[(p + 3 - k[3] + decalage) & masque]);
    };
    return HermiteSimd(tap(1), tap(0), tap(-1), tap(-2), f);
}

// The one-pole low-pass y = d y + c x (d = 1 - c) four samples at a time: the block's own inputs summed
// through the powers of d across the lanes, then the last output of the previous block carried in by
// d .. d^4, so one block waits on the last through one product and one addition. Always inlined: a kernel
// built for a wider target (with -mavx2) never leaves a copy of its own that the baseline could link to.
struct stUnPoleQuatre
{
    [[gnu::always_inline]] explicit stUnPoleQuatre(float c)
    {
        const float d = 1.0f - c, d2 = d * d;
        coef = _mm_set1_ps(c);
        retenue = _mm_set1_ps(d);
        retenue2 = _mm_set1_ps(d2);
        puissances = _mm_setr_ps(d, d2, d2 * d, d2 * d2);
        retenueScalaire = d;
        coefScalaire = c;
    }
    // Four outputs from four inputs; etat holds the last output in every lane and is updated.
    [[gnu::always_inline]] __m128 operator()(__m128 x, __m128& etat) const
    {
        __m128 v = _mm_mul_ps(coef, x);
        v = _mm_add_ps(v, _mm_mul_ps(retenue, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4))));
        v = _mm_add_ps(v, _mm_mul_ps(retenue2, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 8))));
        const __m128 y = _mm_add_ps(v, _mm_mul_ps(puissances, etat));
        etat = _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 3, 3, 3));
        return y;
    }
    // One sample, the same recurrence.
    [[gnu::always_inline]] float operator()(float x, float& etat) const
    {
        return etat = retenueScalaire * etat + coefScalaire * x;
    }

    __m128 coef, retenue, retenue2, puissances;
    float retenueScalaire, coefScalaire;
};

// One step of the one-pole glide x += coef (cible - x) in single precision, with its snap rule: an x within
// seuil of its target takes the target. Returns whether x changed.
inline bool PasGlisse(float& x, float cible, float coef, float seuil)
{
    if (std::fabs(cible - x) <= seuil)
    {
        const bool change = x != cible;
        x = cible;
        return change;
    }
    x += coef * (cible - x);
    return true;
}

// One step of the one-pole glide x += coef (cible - x), without a snap: the expression every glide of the
// modules computes. The three operands share one type (float or double), so no step rounds differently.
template <class T> inline void PasGlisseLibre(T& x, T cible, T coef)
{
    x += coef * (cible - x);
}

// The one-pole glide the modules share: valeur moves toward cible by coef of the distance at each step.
struct stGlisse
{
    float valeur = 0.0f;
    float cible = 0.0f;
    float coef = 1.0f;
    float seuil = 0.0f; // the snap distance of Pas

    // One step with the snap rule of PasGlisse.
    bool Pas() { return PasGlisse(valeur, cible, coef, seuil); }

    // One step without the snap, then the denormal flush: a value gliding to 0 ends at 0, one gliding to
    // another target approaches it for ever (the rule of the per-frame level glides).
    void PasPuisFlush()
    {
        PasGlisseLibre(valeur, cible, coef);
        FlushDenormalFloat(&valeur);
    }

    // n steps without the snap, as sample by sample: once a step rounds to nothing the glide has settled
    // and the remaining steps change nothing.
    void Pas(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            const float suivant = valeur + coef * (cible - valeur);
            if (suivant == valeur) return;
            valeur = suivant;
        }
    }
};

// n steps of the glide x += coef (cible - x) on a value kept outside an stGlisse.
inline void GlisseEchantillons(float& x, float cible, float coef, int n)
{
    stGlisse g{x, cible, coef, 0.0f};
    g.Pas(n);
    x = g.valeur;
}
