#pragma once
// The SIMD kernels' conversions between float and double vectors, which xsimd 8 gives only between types of
// one width: a float vector's lanes widened to two double vectors of half as many lanes each (its lower
// lanes, then its upper ones), and two double vectors rounded to one float vector, each lane rounded once.
// For the SSE2 baseline, and for AVX2 in a unit built for it.
// Always inlined and of internal linkage in each translation unit that includes it: the AVX2 unit's copies of
// the baseline's conversions must never stand in, at link time, for the baseline unit's.
#include <xsimd/xsimd.hpp>

namespace simd
{
namespace
{
using tFloatsSse2 = xsimd::batch<float, xsimd::sse2>;
using tDoublesSse2 = xsimd::batch<double, xsimd::sse2>;

[[gnu::always_inline]] inline void Elargit(tFloatsSse2 x, tDoublesSse2& bas, tDoublesSse2& haut)
{
    const __m128 r = x;
    bas = _mm_cvtps_pd(r);
    haut = _mm_cvtps_pd(_mm_movehl_ps(r, r));
}

[[gnu::always_inline]] inline tFloatsSse2 Arrondit(tDoublesSse2 bas, tDoublesSse2 haut)
{
    return _mm_movelh_ps(_mm_cvtpd_ps(bas), _mm_cvtpd_ps(haut));
}

#if XSIMD_WITH_AVX2
using tFloatsAvx2 = xsimd::batch<float, xsimd::avx2>;
using tDoublesAvx2 = xsimd::batch<double, xsimd::avx2>;

[[gnu::always_inline]] inline void Elargit(tFloatsAvx2 x, tDoublesAvx2& bas, tDoublesAvx2& haut)
{
    const __m256 r = x;
    bas = _mm256_cvtps_pd(_mm256_castps256_ps128(r));
    haut = _mm256_cvtps_pd(_mm256_extractf128_ps(r, 1));
}

[[gnu::always_inline]] inline tFloatsAvx2 Arrondit(tDoublesAvx2 bas, tDoublesAvx2 haut)
{
    return _mm256_set_m128(_mm256_cvtpd_ps(haut), _mm256_cvtpd_ps(bas));
}
#endif
} // namespace
} // namespace simd
