#pragma once
// The phaser's sweep points (stPointsPhaser, PhaserCibles.h) for one SIMD target, written once over xsimd
// batches and built in one translation unit per target (PhaserSse2.cpp, PhaserAvx2.cpp, with
// -ffp-contract=off): two doubles a vector with SSE2, four with AVX2, each lane one point of one channel;
// and a run's inputs and mix (CPhaser::TraitementStereo), four samples of both channels a pass.
#include "effects/PhaserCibles.h"

#include <xsimd/xsimd.hpp>

#include <cmath>
#include <type_traits>

namespace phaser
{
// Of internal linkage in each target's translation unit, so that the AVX2 build never stands in for the
// baseline's at link time.
namespace
{
// 2^(x / 8) as its Taylor series to the 13th power (the coefficients of x^k: (ln2 / 8)^k / k!), for x in
// [-5, 0] (x ln2 / 8 down to -0.434: the remainder below 1e-16), raised to the 8th power by three
// squarings: within a few tens of units in the last place of 2^x, without the integer conversions and the
// division of a general exponential.
inline constexpr double kTaylorHuitieme[] = {
    1.0,
    0.08664339756999316,
    0.0037535391712359483,
    0.00010840646223597964,
    2.3481760516671086e-06,
    4.0690790241786014e-08,
    5.875980527260439e-10,
    7.2730702419566334e-12,
    7.877043956604186e-14,
    7.583265013426316e-16,
    6.570398454369158e-18,
    5.17528768613796e-20,
    3.7367042377428437e-22,
    2.4904673144017805e-24,
};

template <class A> xsimd::batch<double, A> Exp2SurCinqOctaves(xsimd::batch<double, A> x)
{
    // Estrin's scheme, so that the frame's first segment waits on a chain of about six products and
    // sums rather than fourteen.
    using tDoubles = xsimd::batch<double, A>;
    const double* c = kTaylorHuitieme;
    static_assert(sizeof kTaylorHuitieme / sizeof kTaylorHuitieme[0] == 14);
    const tDoubles x2 = x * x;
    const tDoubles x4 = x2 * x2;
    tDoubles q[7];
    for (int j = 0; j < 7; ++j)
        q[j] = tDoubles(c[2 * j]) + tDoubles(c[2 * j + 1]) * x;
    const tDoubles r0 = q[0] + q[1] * x2, r1 = q[2] + q[3] * x2, r2 = q[4] + q[5] * x2;
    tDoubles e = (r0 + r1 * x4) + (r2 + q[6] * x4) * (x4 * x4);
    e = e * e;
    e = e * e;
    return e * e;
}

template <class A> void Points(const stPointsPhaser& bloc)
{
    using tDoubles = xsimd::batch<double, A>;
    const stPointsPhaser c = bloc; // a copy that the writes cannot alias
    const tDoubles un(1.0), demi(0.5), octaves(static_cast<double>(c.octaves));
    const tDoubles sweepSurFe(static_cast<double>(c.sweep) / static_cast<double>(c.frequenceEch));
    for (int i = 0; i < c.nbr; i += static_cast<int>(tDoubles::size))
    {
        const tDoubles lfo = demi * (un + tDoubles::load_unaligned(c.sinus + i));
        const tDoubles x = octaves * (un - lfo);
        x.store_unaligned(c.exposants + i);
        (sweepSurFe * Exp2SurCinqOctaves(x)).store_unaligned(c.rapports + i);
    }
}

// Four floats v into four doubles at d.
inline void QuatreDoubles(xsimd::sse2, double* d, __m128 v)
{
    _mm_storeu_pd(d, _mm_cvtps_pd(v));
    _mm_storeu_pd(d + 2, _mm_cvtps_pd(_mm_movehl_ps(v, v)));
}

// w y + s x of four doubles, rounded to floats.
inline __m128 QuatreMelanges(xsimd::sse2, const double* y, const double* x, double w, double s)
{
    const __m128d m = _mm_set1_pd(w), c = _mm_set1_pd(s);
    auto paire = [&](int k) {
        return _mm_cvtpd_ps(
            _mm_add_pd(_mm_mul_pd(m, _mm_loadu_pd(y + k)), _mm_mul_pd(c, _mm_loadu_pd(x + k))));
    };
    return _mm_movelh_ps(paire(0), paire(2));
}

#if XSIMD_WITH_AVX2
inline void QuatreDoubles(xsimd::avx2, double* d, __m128 v)
{
    _mm256_storeu_pd(d, _mm256_cvtps_pd(v));
}

inline __m128 QuatreMelanges(xsimd::avx2, const double* y, const double* x, double w, double s)
{
    return _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(w), _mm256_loadu_pd(y)),
                                         _mm256_mul_pd(_mm256_set1_pd(s), _mm256_loadu_pd(x))));
}
#endif

template <class A> void Entrelace(const float* l, const float* r, double* lr, int n)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)), infini = _mm_set1_ps(INFINITY);
    auto fini = [&](__m128 x) { return _mm_and_ps(x, _mm_cmplt_ps(_mm_and_ps(x, absolu), infini)); };
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 a = fini(_mm_loadu_ps(l + i)), b = fini(_mm_loadu_ps(r + i));
        QuatreDoubles(A{}, lr + 2 * i, _mm_unpacklo_ps(a, b)); // L0 R0 L1 R1
        QuatreDoubles(A{}, lr + 2 * i + 4, _mm_unpackhi_ps(a, b));
    }
    for (; i < n; ++i)
    {
        lr[2 * i] = std::isfinite(l[i]) ? l[i] : 0.0f;
        lr[2 * i + 1] = std::isfinite(r[i]) ? r[i] : 0.0f;
    }
}

template <class A>
void Melange(const double* y, const double* x, double wet, double dry, float* l, float* r, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 o0 = QuatreMelanges(A{}, y + 2 * i, x + 2 * i, wet, dry); // L0 R0 L1 R1
        const __m128 o1 = QuatreMelanges(A{}, y + 2 * i + 4, x + 2 * i + 4, wet, dry);
        _mm_storeu_ps(l + i, _mm_shuffle_ps(o0, o1, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(r + i, _mm_shuffle_ps(o0, o1, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    for (; i < n; ++i)
    {
        l[i] = static_cast<float>(wet * y[2 * i] + dry * x[2 * i]);
        r[i] = static_cast<float>(wet * y[2 * i + 1] + dry * x[2 * i + 1]);
    }
}

template <class A> stNoyauxPhaser Noyaux(const char* nom)
{
    static_assert(xsimd::batch<double, A>::size <= kVecteurPhaser);
    stNoyauxPhaser k;
    k.nom = nom;
    k.points = &Points<A>;
    k.entrelace = &Entrelace<A>;
    k.melange = &Melange<A>;
    return k;
}
} // namespace
} // namespace phaser
