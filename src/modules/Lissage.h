#pragma once
// Shared numeric helpers of the DSP modules: one-pole smoothing coefficients, denormal flushing and the
// guards that keep non-finite values and out-of-range floats away from states and integer conversions.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <emmintrin.h>

// Denormal thresholds used by every module unless its own class says otherwise.
inline constexpr double kSeuilDenormalFloat = 1e-37;
inline constexpr double kSeuilDenormalDouble = 1e-38;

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
