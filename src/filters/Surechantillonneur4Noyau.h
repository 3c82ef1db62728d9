#pragma once
// The 4x resampler of several voices side by side (CSurechantillonneur4::MonteGroupe and DescendGroupe) for
// one SIMD target, written once over xsimd batches of floats and built in one translation unit per target
// (Surechantillonneur4Sse2.cpp, Surechantillonneur4Avx2.cpp, with -ffp-contract=off: no fused product and
// sum). Each lane is one voice: four with SSE2, eight with AVX2. The voices' histories and frames are laid
// out row by row (row t holds sample t of every voice), and every output row sums its taps in registers in
// the order of the single voice's Symetrique: the centre's product first (or zero for a branch of even
// length), then each pair of equal taps from the outside in, so that every lane gives the voice's own bits.
#include "filters/Surechantillonneur4Cibles.h"

#include <xsimd/xsimd.hpp>

#include <algorithm>
#include <immintrin.h>

#include <type_traits>

namespace surechantillonneur4
{
// Of internal linkage in each target's translation unit, so that the AVX2 unit's copies never stand in for
// the baseline's.
namespace
{
template <class A> using tFloats = xsimd::batch<float, A>;

template <class A> using tRegistre = typename tFloats<A>::register_type;
template <class A> [[gnu::always_inline]] inline tRegistre<A> Lit(const float* r)
{
    return tFloats<A>::load_aligned(r);
}
template <class A> [[gnu::always_inline]] inline void Ecrit(tRegistre<A> x, float* r)
{
    tFloats<A>(x).store_aligned(r);
}

// W rows of W lanes transposed in place: row t of voice l becomes lane l of row t.
template <class A> void Transpose(tRegistre<A> (&r)[tFloats<A>::size]);

template <> [[gnu::always_inline]] inline void Transpose<xsimd::sse2>(tRegistre<xsimd::sse2> (&r)[4])
{
    _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
}

#if XSIMD_WITH_AVX2
template <> [[gnu::always_inline]] inline void Transpose<xsimd::avx2>(tRegistre<xsimd::avx2> (&r)[8])
{
    __m256 t[8], u[8];
    for (int p = 0; p < 4; ++p)
    {
        t[2 * p] = _mm256_unpacklo_ps(r[2 * p], r[2 * p + 1]);
        t[2 * p + 1] = _mm256_unpackhi_ps(r[2 * p], r[2 * p + 1]);
    }
    for (int p = 0; p < 2; ++p)
    {
        u[4 * p] = _mm256_shuffle_ps(t[4 * p], t[4 * p + 2], _MM_SHUFFLE(1, 0, 1, 0));
        u[4 * p + 1] = _mm256_shuffle_ps(t[4 * p], t[4 * p + 2], _MM_SHUFFLE(3, 2, 3, 2));
        u[4 * p + 2] = _mm256_shuffle_ps(t[4 * p + 1], t[4 * p + 3], _MM_SHUFFLE(1, 0, 1, 0));
        u[4 * p + 3] = _mm256_shuffle_ps(t[4 * p + 1], t[4 * p + 3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    for (int p = 0; p < 4; ++p)
    {
        r[p] = _mm256_permute2f128_ps(u[p], u[p + 4], 0x20);
        r[p + 4] = _mm256_permute2f128_ps(u[p], u[p + 4], 0x31);
    }
}
#endif

// Rows 0 .. lignes - 1 of r (W lanes a row) from samples 0 .. lignes - 1 of each voice's array: W rows at a
// time through a transpose, the last ones sample by sample.
template <class A> [[gnu::always_inline]] inline void Entrelace(const float* const* src, int lignes, float* r)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    int t = 0;
    for (; t + W <= lignes; t += W)
    {
        tRegistre<A> v[W];
        for (int l = 0; l < W; ++l)
            v[l] = tFloats<A>::load_unaligned(src[l] + t);
        Transpose<A>(v);
        for (int m = 0; m < W; ++m)
            Ecrit<A>(v[m], r + W * (t + m));
    }
    for (float* ligne = r + W * t; t < lignes; ++t, ligne += W)
        for (int l = 0; l < W; ++l)
            ligne[l] = src[l][t];
}
// Rows 0 .. lignes - 1 of r back into each voice's array.
template <class A>
[[gnu::always_inline]] inline void Desentrelace(const float* r, int lignes, float* const* dst)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    int t = 0;
    for (; t + W <= lignes; t += W)
    {
        tRegistre<A> v[W];
        for (int m = 0; m < W; ++m)
            v[m] = Lit<A>(r + W * (t + m));
        Transpose<A>(v);
        for (int l = 0; l < W; ++l)
            tFloats<A>(v[l]).store_unaligned(dst[l] + t);
    }
    for (const float* ligne = r + W * t; t < lignes; ++t, ligne += W)
        for (int l = 0; l < W; ++l)
            dst[l][t] = ligne[l];
}

// Outputs are computed B at a time, each one's sum in a register of its own: its taps' sums are a chain
// of as many dependent additions, which B chains side by side overlap. On the compiler's vector types, which
// stay in registers where arrays of batches went through memory.
constexpr int kBloc = 4;

// acc[j] plus the folded pairs of a symmetric branch of L taps g (its first L / 2 given) over the rows from
// r + j, j < B.
template <class A, int L, int B>
[[gnu::always_inline]] inline void Plie(tRegistre<A> (&acc)[B], const float* r, const float* g)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    for (int k = 0; k < L / 2; ++k)
    {
        const tRegistre<A> c = tFloats<A>(g[k]);
        for (int j = 0; j < B; ++j)
            acc[j] += c * (Lit<A>(r + W * (j + k)) + Lit<A>(r + W * (j + L - 1 - k)));
    }
}
// The branch's outputs over the rows from r + j, j < B: its centre's product first when L is odd.
template <class A, int L, int B>
[[gnu::always_inline]] inline void Symetrique(tRegistre<A> (&acc)[B], const float* r, const float* g)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    for (int j = 0; j < B; ++j)
    {
        if constexpr (L % 2 == 1)
            acc[j] = tRegistre<A>(tFloats<A>(g[L / 2])) * Lit<A>(r + W * (j + L / 2));
        else
            acc[j] = tFloats<A>(0.0f);
    }
    Plie<A, L, B>(acc, r, g);
}
// f(i, integral_constant<B>) over i = 0 .. n - 1 by blocks of kBloc, then one by one.
template <typename F> [[gnu::always_inline]] inline void ParBlocs(int n, F f)
{
    int i = 0;
    for (; i + kBloc <= n; i += kBloc)
        f(i, std::integral_constant<int, kBloc>{});
    for (; i < n; ++i)
        f(i, std::integral_constant<int, 1>{});
}

template <class A> void Monte(const stPrises& h, const stVoie* v, int n, float* const* x4)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    n = std::min(n, kTrameLanesMax); // as the callers keep it
    alignas(64) float a[W * (kHistEntree + kTrameLanesMax)];
    alignas(64) float b[W * (kHistEntree2 + 2 * kTrameLanesMax)];
    const float* entrees[W];
    float* entrees2[W];
    for (int l = 0; l < W; ++l)
    {
        entrees[l] = v[l].entree;
        entrees2[l] = v[l].entree2;
    }
    Entrelace<A>(entrees, kHistEntree + n, a);
    Entrelace<A>(entrees2, kHistEntree2, b);
    // The large stage: its two branches give the 2x samples of even and odd index.
    ParBlocs(n,
             [&](int i, auto bloc)
             {
                 constexpr int B = decltype(bloc)::value;
                 tRegistre<A> pair[B], impair[B];
                 Symetrique<A, kDemiLarge + 1, B>(pair, a + W * i, h.montePaire);
                 Symetrique<A, kDemiLarge, B>(impair, a + W * (i + 1), h.monteImpaire);
                 for (int j = 0; j < B; ++j)
                 {
                     Ecrit<A>(pair[j], b + W * (kHistEntree2 + 2 * (i + j)));
                     Ecrit<A>(impair[j], b + W * (kHistEntree2 + 2 * (i + j) + 1));
                 }
             });
    // The half-band: its branch gives the 4x samples of even index, its delay the odd ones.
    alignas(64) float sortie[W * 4 * kTrameLanesMax];
    ParBlocs(2 * n,
             [&](int i, auto bloc)
             {
                 constexpr int B = decltype(bloc)::value;
                 tRegistre<A> p[B];
                 Symetrique<A, kBrancheBande, B>(p, b + W * i, h.monteBande);
                 for (int j = 0; j < B; ++j)
                 {
                     Ecrit<A>(p[j], sortie + W * 2 * (i + j));
                     Ecrit<A>(Lit<A>(b + W * (i + j + kDecalageCentre)), sortie + W * (2 * (i + j) + 1));
                 }
             });
    Desentrelace<A>(sortie, 4 * n, x4);
    Desentrelace<A>(b + W * 2 * n, kHistEntree2, entrees2);
}

template <class A>
void Descend(const stPrises& h, const stVoie* v, const float* const* x4, int n, float* const* y)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    n = std::min(n, kTrameLanesMax); // as the callers keep it
    alignas(64) float p[W * (kHistPaires + 2 * kTrameLanesMax)];
    alignas(64) float q[W * (kHistImpaires + 2 * kTrameLanesMax)];
    alignas(64) float dp[W * (kHistDescentePaire + kTrameLanesMax)];
    alignas(64) float di[W * (kHistDescenteImpaire + kTrameLanesMax)];
    float *paires[W], *impaires[W], *descentesPaires[W], *descentesImpaires[W];
    for (int l = 0; l < W; ++l)
    {
        paires[l] = v[l].paires;
        impaires[l] = v[l].impaires;
        descentesPaires[l] = v[l].descentePaire;
        descentesImpaires[l] = v[l].descenteImpaire;
    }
    Entrelace<A>(paires, kHistPaires, p);
    Entrelace<A>(impaires, kHistImpaires, q);
    Entrelace<A>(descentesPaires, kHistDescentePaire, dp);
    Entrelace<A>(descentesImpaires, kHistDescenteImpaire, di);
    {
        alignas(64) float entree[W * 4 * kTrameLanesMax];
        Entrelace<A>(x4, 4 * n, entree);
        for (int j = 0; j < 2 * n; ++j)
        {
            Ecrit<A>(Lit<A>(entree + W * 2 * j), p + W * (kHistPaires + j));
            Ecrit<A>(Lit<A>(entree + W * (2 * j + 1)), q + W * (kHistImpaires + j));
        }
    }
    // 4x to 2x: the half-band's branch over the even samples, its centre over the odd ones.
    const tRegistre<A> demi = tFloats<A>(0.5f);
    ParBlocs(2 * n,
             [&](int i, auto bloc)
             {
                 constexpr int B = decltype(bloc)::value;
                 tRegistre<A> z[B];
                 Symetrique<A, kBrancheBande, B>(z, p + W * i, h.descendBande);
                 for (int j = 0; j < B; ++j)
                 {
                     const int t = i + j;
                     float* d = t % 2 == 0 ? dp + W * (kHistDescentePaire + t / 2)
                                           : di + W * (kHistDescenteImpaire + t / 2);
                     Ecrit<A>(z[j] + demi * Lit<A>(q + W * t), d);
                 }
             });
    // 2x to the rate, keeping the second of each pair.
    alignas(64) float sortie[W * kTrameLanesMax];
    ParBlocs(n,
             [&](int i, auto bloc)
             {
                 constexpr int B = decltype(bloc)::value;
                 tRegistre<A> acc[B];
                 Symetrique<A, kDemiLarge + 1, B>(acc, di + W * i, h.descendPaire);
                 Plie<A, kDemiLarge, B>(acc, dp + W * i, h.descendImpaire);
                 for (int j = 0; j < B; ++j)
                     Ecrit<A>(acc[j], sortie + W * (i + j));
             });
    Desentrelace<A>(sortie, n, y);
    Desentrelace<A>(p + W * 2 * n, kHistPaires, paires);
    Desentrelace<A>(q + W * 2 * n, kHistImpaires, impaires);
    Desentrelace<A>(dp + W * n, kHistDescentePaire, descentesPaires);
    Desentrelace<A>(di + W * n, kHistDescenteImpaire, descentesImpaires);
}

template <class A> stNoyauxSurechantillonneur4 Noyaux(const char* nom)
{
    stNoyauxSurechantillonneur4 k;
    k.nom = nom;
    k.largeur = static_cast<int>(tFloats<A>::size);
    k.minimum = k.largeur == 8 ? 5 : 4;
    k.monte = &Monte<A>;
    k.descend = &Descend<A>;
    return k;
}
} // namespace
} // namespace surechantillonneur4
