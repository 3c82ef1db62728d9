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

// Four samples with the non-finite ones as 0 (ZeroSiNonFini in four lanes).
inline __m128 ZeroSiNonFiniQuatre(__m128 x)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    return _mm_and_ps(x, _mm_cmplt_ps(_mm_and_ps(x, absolu), _mm_set1_ps(INFINITY)));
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
    const int k3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(entier, _MM_SHUFFLE(3, 3, 3, 3)));
    const int q = (p - k0) & masque; // x0 of the first sample
    if (k0 == k3 && q >= 2 && q + 4 <= masque)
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
// d .. d^4, so one block waits on the last through one product and one addition.
struct stUnPoleQuatre
{
    explicit stUnPoleQuatre(float c)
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
    __m128 operator()(__m128 x, __m128& etat) const
    {
        __m128 v = _mm_mul_ps(coef, x);
        v = _mm_add_ps(v, _mm_mul_ps(retenue, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4))));
        v = _mm_add_ps(v, _mm_mul_ps(retenue2, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 8))));
        const __m128 y = _mm_add_ps(v, _mm_mul_ps(puissances, etat));
        etat = _mm_shuffle_ps(y, y, _MM_SHUFFLE(3, 3, 3, 3));
        return y;
    }
    // One sample, the same recurrence.
    float operator()(float x, float& etat) const { return etat = retenueScalaire * etat + coefScalaire * x; }

    __m128 coef, retenue, retenue2, puissances;
    float retenueScalaire, coefScalaire;
};

