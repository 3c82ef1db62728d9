#pragma once
// The 4x resampler for one SIMD target, written once over xsimd batches of floats and built in one
// translation unit per target (Surechantillonneur4Sse2.cpp, Surechantillonneur4Avx2.cpp, with
// -ffp-contract=off: no fused product and sum): several voices side by side
// (CSurechantillonneur4::MonteGroupe and DescendGroupe), and one voice along its frame (Monte and Descend).
// Side by side, each lane is one voice: four with SSE2, eight with AVX2. The voices' histories and frames
// are laid out row by row (row t holds sample t of every voice), and every output row sums its taps in
// registers in the order of the single voice's: the centre's product first (or zero for a branch of even
// length), then each pair of equal taps from the outside in, so that every lane gives the voice's own bits.
#include "filters/Surechantillonneur4Cibles.h"

#include <xsimd/xsimd.hpp>

#include <algorithm>
#include <immintrin.h>

#include <type_traits>
#include <utility>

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

// Where tap k of output j lies from r: with the voices in lanes at row j + k (W floats a row, aligned), one
// voice along its frame at sample W j + k (a vector of W outputs, unaligned).
template <class A, bool kTrame>
[[gnu::always_inline]] inline tRegistre<A> LitPrise(const float* r, int j, int k)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    if constexpr (kTrame)
        return tFloats<A>::load_unaligned(r + W * j + k);
    else
        return Lit<A>(r + W * (j + k));
}

// acc[j] plus the folded pairs of a symmetric branch of L taps g (its first L / 2 given) over the outputs
// j < B from r.
template <class A, int L, int B, bool kTrame = false>
[[gnu::always_inline]] inline void Plie(tRegistre<A> (&acc)[B], const float* r, const float* g)
{
    for (int k = 0; k < L / 2; ++k)
    {
        const tRegistre<A> c = tFloats<A>(g[k]);
        for (int j = 0; j < B; ++j)
            acc[j] += c * (LitPrise<A, kTrame>(r, j, k) + LitPrise<A, kTrame>(r, j, L - 1 - k));
    }
}
// The branch's outputs j < B from r: its centre's product first when L is odd, else zero.
template <class A, int L, int B, bool kTrame = false>
[[gnu::always_inline]] inline void Symetrique(tRegistre<A> (&acc)[B], const float* r, const float* g)
{
    for (int j = 0; j < B; ++j)
    {
        if constexpr (L % 2 == 1)
            acc[j] = tRegistre<A>(tFloats<A>(g[L / 2])) * LitPrise<A, kTrame>(r, j, L / 2);
        else
            acc[j] = tFloats<A>(0.0f);
    }
    Plie<A, L, B, kTrame>(acc, r, g);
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

// One voice along its frame (CSurechantillonneur4's Monte and Descend). The SSE2 target runs the frame tap by
// tap (SymetriqueTrame: each tap over every output, the sums in memory, four outputs a vector as the
// compiler vectorises it); the wider targets keep each output's sum in a register, a vector of outputs at a
// time along the frame (eight with AVX2), up to kBlocSeul vectors side by side, their taps in the same order.
// A frame of fewer than a vector's outputs runs tap by tap; otherwise its last block ends at its last
// output, overlapping the block before (its outputs computed again, to the same bits).

// out[i] = (out[i] +) sum over k < L of g[k] s[i + k], i < n, for a symmetric g of which the first
// (L + 1) / 2 taps are given: the centre's product first (or zero, for an even L), then each pair of equal
// taps from the outside in, each tap over the whole frame.
[[gnu::always_inline]] inline void SymetriqueTrame(const float* __restrict s, int n,
                                                   const float* __restrict g, int L, float* __restrict out,
                                                   bool ajoute)
{
    const int moitie = L / 2;
    if (L % 2 == 1)
    {
        const float c = g[moitie];
        const float* m = s + moitie;
        if (ajoute)
            for (int i = 0; i < n; ++i)
                out[i] += c * m[i];
        else
            for (int i = 0; i < n; ++i)
                out[i] = c * m[i];
    }
    else if (!ajoute)
        std::fill_n(out, n, 0.0f);
    for (int k = 0; k < moitie; ++k)
    {
        const float c = g[k];
        const float* a = s + k;
        const float* b = s + (L - 1 - k);
        for (int i = 0; i < n; ++i)
            out[i] += c * (a[i] + b[i]);
    }
}

// f(i, integral_constant<V>) over the outputs 0 .. n - 1 (n >= W) by V vectors of W from i: blocks of B,
// then one block of as many as the rest needs (fewer chains of sums side by side, each as long), ending at
// n - 1 and overlapping the block before.
template <int W, int B, typename F> [[gnu::always_inline]] inline void ParVecteurs(int n, F f)
{
    int i = 0;
    for (; i + B * W <= n; i += B * W)
        f(i, std::integral_constant<int, B>{});
    if (i == n) return;
    int v = (n - i + W - 1) / W;
    if (v * W > n)
    {
        // A frame shorter than B vectors and not a whole number of them: its first vector, then the rest.
        f(0, std::integral_constant<int, 1>{});
        v = n / W;
    }
    const int fin = n - v * W;
    [&]<int... V>(std::integer_sequence<int, V...>)
    {
        ((v == V + 1 ? f(fin, std::integral_constant<int, V + 1>{}) : void()), ...);
    }
    (std::make_integer_sequence<int, B>{});
}
// Outputs a and b of W lanes each, interleaved (a0 b0 a1 b1 ...) into r[0 .. 2 W).
template <class A>
[[gnu::always_inline]] inline void EcritEntrelace(tRegistre<A> a, tRegistre<A> b, float* r);
#if XSIMD_WITH_AVX2
template <>
[[gnu::always_inline]] inline void EcritEntrelace<xsimd::avx2>(tRegistre<xsimd::avx2> a,
                                                               tRegistre<xsimd::avx2> b, float* r)
{
    const __m256 bas = _mm256_unpacklo_ps(a, b), haut = _mm256_unpackhi_ps(a, b);
    _mm256_storeu_ps(r, _mm256_permute2f128_ps(bas, haut, 0x20));
    _mm256_storeu_ps(r + 8, _mm256_permute2f128_ps(bas, haut, 0x31));
}
// Of a then b (2 W samples), those of even index into pair and those of odd index into impair.
[[gnu::always_inline]] inline void Separe(__m256 a, __m256 b, __m256& pair, __m256& impair)
{
    pair = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))), 0xd8));
    impair = _mm256_castpd_ps(
        _mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))), 0xd8));
}
#endif

// Whether one voice keeps its outputs' sums in registers (eight to a vector), or runs tap by tap.
template <class A> constexpr bool kVecteurSeul = tFloats<A>::size >= 8;
constexpr int kBlocSeul = 4;

// The large stage going up: 2 m samples at 2x into x2, interleaved from its two branches, of the m samples
// that follow the history at a (kHistEntree samples).
template <class A> void MonteLargeSeul(const stPrises& h, const float* a, int m, float* x2, float* travail)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    if constexpr (kVecteurSeul<A>)
        if (m >= W)
        {
            ParVecteurs<W, kBlocSeul>(m,
                                      [&](int i, auto bloc)
                                      {
                                          constexpr int B = decltype(bloc)::value;
                                          tRegistre<A> pair[B], impair[B];
                                          Symetrique<A, kDemiLarge + 1, B, true>(pair, a + i, h.montePaire);
                                          Symetrique<A, kDemiLarge, B, true>(impair, a + i + 1,
                                                                             h.monteImpaire);
                                          for (int j = 0; j < B; ++j)
                                              EcritEntrelace<A>(pair[j], impair[j], x2 + 2 * (i + W * j));
                                      });
            return;
        }
    float* pair = travail;
    float* impair = pair + m;
    SymetriqueTrame(a, m, h.montePaire, kDemiLarge + 1, pair, false);
    SymetriqueTrame(a + 1, m, h.monteImpaire, kDemiLarge, impair, false);
    for (int i = 0; i < m; ++i)
    {
        x2[2 * i] = pair[i];
        x2[2 * i + 1] = impair[i];
    }
}

// The half-band going up: 2 n2 samples at 4x into x4 of the n2 samples at 2x that follow the history at b
// (kHistEntree2 samples): its branch gives those of even index, its delay those of odd index.
template <class A> void MonteBandeSeul(const stPrises& h, const float* b, int n2, float* x4, float* travail)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    const float* retarde = b + kDecalageCentre;
    if constexpr (kVecteurSeul<A>)
        if (n2 >= W)
        {
            ParVecteurs<W, kBlocSeul>(n2,
                                      [&](int i, auto bloc)
                                      {
                                          constexpr int B = decltype(bloc)::value;
                                          tRegistre<A> p[B];
                                          Symetrique<A, kBrancheBande, B, true>(p, b + i, h.monteBande);
                                          for (int j = 0; j < B; ++j)
                                              EcritEntrelace<A>(
                                                  p[j], tFloats<A>::load_unaligned(retarde + i + W * j),
                                                  x4 + 2 * (i + W * j));
                                      });
            return;
        }
    float* pair = travail;
    SymetriqueTrame(b, n2, h.monteBande, kBrancheBande, pair, false);
    for (int j = 0; j < n2; ++j)
    {
        x4[2 * j] = pair[j];
        x4[2 * j + 1] = retarde[j];
    }
}

// The half-band going down: of the 2 n samples at 4x of even index that follow the history at p
// (kHistPaires) and those of odd index that follow the history at q (kHistImpaires), n samples at 2x of even
// index into dp and n of odd index into di: its branch over the even ones plus its centre, the odd ones
// kHistImpaires samples late.
template <class A>
void DescendBandeSeul(const stPrises& h, const float* p, const float* q, int n, float* dp, float* di,
                      float* travail)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    if constexpr (kVecteurSeul<A>)
        if (n >= W)
        {
            const tRegistre<A> demi = tFloats<A>(0.5f);
            ParVecteurs<W, kBlocSeul / 2>(
                n,
                [&](int i, auto bloc)
                {
                    constexpr int B = decltype(bloc)::value;
                    tRegistre<A> z[2 * B];
                    Symetrique<A, kBrancheBande, 2 * B, true>(z, p + 2 * i, h.descendBande);
                    for (int j = 0; j < B; ++j)
                    {
                        const float* r = q + 2 * (i + W * j);
                        const tRegistre<A> a = z[2 * j] + demi * tRegistre<A>(tFloats<A>::load_unaligned(r));
                        const tRegistre<A> b =
                            z[2 * j + 1] + demi * tRegistre<A>(tFloats<A>::load_unaligned(r + W));
                        tRegistre<A> pair, impair;
                        Separe(a, b, pair, impair);
                        tFloats<A>(pair).store_unaligned(dp + i + W * j);
                        tFloats<A>(impair).store_unaligned(di + i + W * j);
                    }
                });
            return;
        }
    float* z2 = travail;
    SymetriqueTrame(p, 2 * n, h.descendBande, kBrancheBande, z2, false);
    for (int i = 0; i < n; ++i)
    {
        dp[i] = z2[2 * i] + 0.5f * q[2 * i];
        di[i] = z2[2 * i + 1] + 0.5f * q[2 * i + 1];
    }
}

// The large stage going down, keeping the second of each pair: n samples at the rate into y of the 2x
// samples of odd index that follow the history at di (kHistDescenteImpaire) and of even index at dp
// (kHistDescentePaire).
template <class A> void DescendLargeSeul(const stPrises& h, const float* dp, const float* di, int n, float* y)
{
    constexpr int W = static_cast<int>(tFloats<A>::size);
    if constexpr (kVecteurSeul<A>)
        if (n >= W)
        {
            ParVecteurs<W, kBlocSeul>(n,
                                      [&](int i, auto bloc)
                                      {
                                          constexpr int B = decltype(bloc)::value;
                                          tRegistre<A> acc[B];
                                          Symetrique<A, kDemiLarge + 1, B, true>(acc, di + i, h.descendPaire);
                                          Plie<A, kDemiLarge, B, true>(acc, dp + i, h.descendImpaire);
                                          for (int j = 0; j < B; ++j)
                                              tFloats<A>(acc[j]).store_unaligned(y + i + W * j);
                                      });
            return;
        }
    SymetriqueTrame(di, n, h.descendPaire, kDemiLarge + 1, y, false);
    SymetriqueTrame(dp, n, h.descendImpaire, kDemiLarge, y, true);
}

template <class A> stNoyauxSurechantillonneur4 Noyaux(const char* nom)
{
    stNoyauxSurechantillonneur4 k;
    k.nom = nom;
    k.largeur = static_cast<int>(tFloats<A>::size);
    k.minimum = k.largeur == 8 ? 5 : 4;
    k.monte = &Monte<A>;
    k.descend = &Descend<A>;
    k.monteLarge = &MonteLargeSeul<A>;
    k.monteBande = &MonteBandeSeul<A>;
    k.descendBande = &DescendBandeSeul<A>;
    k.descendLarge = &DescendLargeSeul<A>;
    return k;
}
} // namespace
} // namespace surechantillonneur4
