#pragma once
// The late field's block after its swaying lines' reads (CDiffusion, Diffusion.h): outputs, damping
// low-passes, mixing and writes in one pass for one SIMD target, written once over xsimd batches and built in
// one translation unit per target (DiffusionSse2.cpp, DiffusionAvx2.cpp, with -ffp-contract=off: no fused
// product and sum). Each lane is one sample of one line: four samples a vector with SSE2, eight with AVX2
// (the low-passes: one sample of the eight lines a vector with AVX2, two vectors with SSE2), the same
// products and sums in the same order in every lane, so that every target gives the same bits. A block's last
// samples that fill no whole vector run four at a time.
#include "effects/DiffusionCibles.h"
#include "modules/Numerique.h"

#include <xsimd/xsimd.hpp>

#include <type_traits>

namespace diffusion
{
// Of internal linkage in each target's translation unit: the groups of four that DiffusionAvx2.cpp builds
// with -mavx2 must never stand in, at link time, for the baseline's.
namespace
{
template <class A> using tFloats = xsimd::batch<float, A>;

// One bit per lane (lane 0 the lowest) of a comparison's result.
template <class A> int Bits(tFloats<A> b);

// All bits set in the lanes where a is not below s (a NaN included), in one comparison.
template <class A> tFloats<A> PasSous(tFloats<A> a, tFloats<A> s);

template <> inline int Bits<xsimd::sse2>(tFloats<xsimd::sse2> b)
{
    return _mm_movemask_ps(b);
}

template <> inline tFloats<xsimd::sse2> PasSous<xsimd::sse2>(tFloats<xsimd::sse2> a, tFloats<xsimd::sse2> s)
{
    return _mm_cmpnlt_ps(a, s);
}

#if XSIMD_WITH_AVX2
template <> inline int Bits<xsimd::avx2>(tFloats<xsimd::avx2> b)
{
    return _mm256_movemask_ps(b);
}

template <> inline tFloats<xsimd::avx2> PasSous<xsimd::avx2>(tFloats<xsimd::avx2> a, tFloats<xsimd::avx2> s)
{
    return _mm256_cmp_ps(a, s, _CMP_NLT_UQ);
}
#endif

#if XSIMD_WITH_AVX2
// r[k] (lane u) becomes r[u] (lane k).
inline void Transpose8(__m256 (&r)[8])
{
    __m256 t[8], s[8];
    for (int k = 0; k < 8; k += 2)
    {
        t[k] = _mm256_unpacklo_ps(r[k], r[k + 1]);
        t[k + 1] = _mm256_unpackhi_ps(r[k], r[k + 1]);
    }
    for (int k = 0; k < 8; k += 4)
    {
        s[k] = _mm256_shuffle_ps(t[k], t[k + 2], _MM_SHUFFLE(1, 0, 1, 0));
        s[k + 1] = _mm256_shuffle_ps(t[k], t[k + 2], _MM_SHUFFLE(3, 2, 3, 2));
        s[k + 2] = _mm256_shuffle_ps(t[k + 1], t[k + 3], _MM_SHUFFLE(1, 0, 1, 0));
        s[k + 3] = _mm256_shuffle_ps(t[k + 1], t[k + 3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    for (int k = 0; k < 4; ++k)
    {
        r[k] = _mm256_permute2f128_ps(s[k], s[k + 4], 0x20);
        r[k + 4] = _mm256_permute2f128_ps(s[k], s[k + 4], 0x31);
    }
}
#endif

// The outputs (y0 + y4) - (y2 + y6) and (y1 + y5) - (y3 + y7) of the reads y of samples i .. i + width - 1
// (those before len).
template <class A>
[[gnu::always_inline]] inline void Sorties(const stMelangeDiffusion& c,
                                           const tFloats<A> (&y)[stMelangeDiffusion::kNbrLignes], int i)
{
    using tF = tFloats<A>;
    constexpr int kLargeur = static_cast<int>(tF::size);
    const tF l = (y[0] + y[4]) - (y[2] + y[6]), r = (y[1] + y[5]) - (y[3] + y[7]);
    if (i + kLargeur <= c.len)
    {
        l.store_unaligned(c.l + i);
        r.store_unaligned(c.r + i);
        return;
    }
    alignas(32) float el[kLargeur], er[kLargeur];
    l.store_aligned(el);
    r.store_aligned(er);
    for (int j = 0; i + j < c.len; ++j)
    {
        c.l[i + j] = el[j];
        c.r[i + j] = er[j];
    }
}

// The samples i .. i + width - 1 of the block (those before len), from their low-passed reads pb: gains, the
// Hadamard mixing, the input (+x on even lines, -x on odd ones), the flush below 1e-15 and the writes.
// Returns the bits of the samples at or above the silence level on some line (a NaN counts as audible).
template <class A>
[[gnu::always_inline]] inline int Groupe(const stMelangeDiffusion& c,
                                         const float (&gains)[stMelangeDiffusion::kNbrLignes],
                                         const tFloats<A> (&pb)[stMelangeDiffusion::kNbrLignes], int i)
{
    using tF = tFloats<A>;
    constexpr int kLargeur = static_cast<int>(tF::size);
    constexpr int kLignes = stMelangeDiffusion::kNbrLignes;
    const tF norme(kNorme), seuil(kSeuilEtatEffet), seuilSilence(kSeuilSilence);
    tF v[kLignes];
    for (int k = 0; k < kLignes; ++k)
        v[k] = tF(gains[k]) * pb[k];
    tF u[kLignes];
    for (int k = 0; k < 4; ++k)
    {
        u[k] = v[k] + v[k + 4];
        u[k + 4] = v[k] - v[k + 4];
    }
    for (int g = 0; g < kLignes; g += 4)
    {
        const tF w0 = u[g] + u[g + 1], w1 = u[g] - u[g + 1];
        const tF w2 = u[g + 2] + u[g + 3], w3 = u[g + 2] - u[g + 3];
        v[g] = (w0 + w2) * norme;
        v[g + 1] = (w1 + w3) * norme;
        v[g + 2] = (w0 - w2) * norme;
        v[g + 3] = (w1 - w3) * norme;
    }
    const tF entree = tF::load_unaligned(c.entrees + i);
    const tF oppose = -entree; // -x, as x times -1
    tF fort(0.0f);
    for (int k = 0; k < kLignes; ++k)
    {
        v[k] = v[k] + ((k & 1) == 0 ? entree : oppose);
        const tF a = xsimd::abs(v[k]);
        fort = fort | PasSous<A>(a, seuilSilence);
        v[k] = v[k] & PasSous<A>(a, seuil); // flushed below 1e-15
    }
    const int taille = c.masque + 1;
    const int q = (c.position + i) & c.masque;
    if (i + kLargeur <= c.len && q + kLargeur - 1 <= c.masque)
        for (int k = 0; k < kLignes; ++k)
            v[k].store_unaligned(c.lignes + k * taille + q);
    else
        for (int k = 0; k < kLignes; ++k)
        {
            alignas(32) float e[kLargeur];
            v[k].store_aligned(e);
            for (int j = 0; j < kLargeur && i + j < c.len; ++j)
                c.lignes[k * taille + ((q + j) & c.masque)] = e[j];
        }
    const int bits = Bits<A>(fort);
    return c.len - i < kLargeur ? bits & ((1 << (c.len - i)) - 1) : bits;
}

// The whole block in one pass, a group of samples at a time: the reads, the outputs, the damping low-passes
// y = retenue y + coef x sample by sample (the group's reads transposed so that one vector holds one sample
// of every line, and back), then the mixing and the writes; eight samples a group with AVX2, then groups of
// four. Returns the last sample at or above the silence level, or -1.
template <class A> int Melange(const stMelangeDiffusion& bloc)
{
    // A copy of the block's description, and of its gains: the writes to the lines could otherwise alias
    // them, and each would be read again after every write.
    const stMelangeDiffusion c = bloc;
    constexpr int kLignes = stMelangeDiffusion::kNbrLignes;
    int dernierFort = -1;
    auto note = [&](int i, int bits)
    {
        if (bits != 0) dernierFort = i + 31 - __builtin_clz(static_cast<unsigned>(bits));
    };
    float gains[kLignes];
    for (int k = 0; k < kLignes; ++k)
        gains[k] = c.gains[k];
    const __m128 coef = _mm_set1_ps(c.coef), retenue = _mm_set1_ps(c.retenue);
    __m128 pb0 = _mm_loadu_ps(c.etatsPasseBas), pb1 = _mm_loadu_ps(c.etatsPasseBas + 4);
    int i = 0;
#if XSIMD_WITH_AVX2
    if constexpr (std::is_same_v<A, xsimd::avx2>)
    {
        const __m256 coef8 = _mm256_set1_ps(c.coef), retenue8 = _mm256_set1_ps(c.retenue);
        __m256 pb = _mm256_set_m128(pb1, pb0);
        for (; i + 8 <= c.len; i += 8)
        {
            tFloats<A> y[kLignes];
            __m256 r[kLignes];
            for (int k = 0; k < kLignes; ++k)
                r[k] = y[k] = tFloats<A>::load_unaligned(c.lectures[k] + i);
            Sorties<A>(c, y, i);
            Transpose8(r);
            for (int u = 0; u < 8; ++u)
            {
                pb = _mm256_add_ps(_mm256_mul_ps(retenue8, pb), _mm256_mul_ps(coef8, r[u]));
                r[u] = pb;
            }
            Transpose8(r);
            for (int k = 0; k < kLignes; ++k)
                y[k] = r[k];
            note(i, Groupe<A>(c, gains, y, i));
        }
        pb0 = _mm256_castps256_ps128(pb);
        pb1 = _mm256_extractf128_ps(pb, 1);
    }
#endif
    // Lines 0..3 and 4..7 in two vectors; a partial group holds the last state in its lanes past len.
    using tQuatre = tFloats<xsimd::sse2>;
    for (; i < c.len; i += 4)
    {
        tQuatre y[kLignes];
        for (int k = 0; k < kLignes; ++k)
            y[k] = tQuatre::load_unaligned(c.lectures[k] + i);
        Sorties<xsimd::sse2>(c, y, i);
        __m128 a[4], b[4];
        for (int k = 0; k < 4; ++k)
        {
            a[k] = y[k];
            b[k] = y[k + 4];
        }
        _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
        _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
        for (int u = 0; u < 4; ++u)
        {
            if (i + u < c.len)
            {
                pb0 = _mm_add_ps(_mm_mul_ps(retenue, pb0), _mm_mul_ps(coef, a[u]));
                pb1 = _mm_add_ps(_mm_mul_ps(retenue, pb1), _mm_mul_ps(coef, b[u]));
            }
            a[u] = pb0;
            b[u] = pb1;
        }
        _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
        _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
        for (int k = 0; k < 4; ++k)
        {
            y[k] = a[k];
            y[k + 4] = b[k];
        }
        note(i, Groupe<xsimd::sse2>(c, gains, y, i));
    }
    _mm_storeu_ps(c.etatsPasseBas, pb0);
    _mm_storeu_ps(c.etatsPasseBas + 4, pb1);
    return dernierFort;
}

template <class A> stNoyauxDiffusion Noyaux(const char* nom)
{
    stNoyauxDiffusion k;
    k.nom = nom;
    k.melange = &Melange<A>;
    return k;
}
} // namespace
} // namespace diffusion
