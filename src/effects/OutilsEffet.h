#pragma once
// Small numeric helpers of the effects.

#include <emmintrin.h>

#include <cmath>

// x held to [bas, haut] (a NaN gives bas).
inline float Borne(float x, float bas, float haut)
{
    return x >= bas ? (x > haut ? haut : x) : bas;
}

// Coefficient k of the one-pole low-pass y += k (x - y) whose corner is at frequence Hz (held below
// 0.45 x the sample rate): k = 1 - exp(-2 pi f / fs), the pole matched to the analogue one.
inline float CoefUnPole(float frequence, float frequenceEch)
{
    const double f = std::fmin(std::fmax(static_cast<double>(frequence), 0.0), 0.45 * frequenceEch);
    return static_cast<float>(1.0 - std::exp(-2.0 * 3.14159265358979323846 * f / frequenceEch));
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

// n steps of the one-pole glide x += coef (cible - x), as sample by sample; once a step rounds to nothing
// the glide has settled and the remaining steps change nothing.
inline void GlisseEchantillons(float& x, float cible, float coef, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const float suivant = x + coef * (cible - x);
        if (suivant == x) return;
        x = suivant;
    }
}
