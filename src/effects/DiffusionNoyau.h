#pragma once
// The late field's damping low-passes and mixing pass (CDiffusion, Diffusion.h) for one SIMD target, written
// once over xsimd batches and built in one translation unit per target (DiffusionSse2.cpp, DiffusionAvx2.cpp,
// with -ffp-contract=off: no fused product and sum). Each lane is one sample of one line: four samples a
// vector with SSE2, eight with AVX2 (the low-passes: one sample of the eight lines a vector with AVX2, two
// vectors with SSE2), the same products and sums in the same order in every lane, so that every target gives
// the same bits. A block's last samples that fill no whole vector run four at a time.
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

// The damping low-passes y = retenue y + coef x of the block's reads into c.passeBas, sample by sample.
template <class A> void PasseBas(const stMelangeDiffusion& bloc)
{
    const stMelangeDiffusion c = bloc; // a copy that the writes cannot alias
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
            __m256 r[8];
            for (int k = 0; k < 8; ++k)
                r[k] = _mm256_loadu_ps(c.lectures + k * c.pas + i);
            Transpose8(r);
            for (int u = 0; u < 8; ++u)
            {
                pb = _mm256_add_ps(_mm256_mul_ps(retenue8, pb), _mm256_mul_ps(coef8, r[u]));
                r[u] = pb;
            }
            Transpose8(r);
            for (int k = 0; k < 8; ++k)
                _mm256_storeu_ps(c.passeBas + k * c.pas + i, r[k]);
        }
        pb0 = _mm256_castps256_ps128(pb);
        pb1 = _mm256_extractf128_ps(pb, 1);
    }
#endif
    // Lines 0..3 and 4..7 in two vectors; a partial group holds the last state in its lanes past len.
    for (; i < c.len; i += 4)
    {
        __m128 a[4], b[4];
        for (int k = 0; k < 4; ++k)
        {
            a[k] = _mm_loadu_ps(c.lectures + k * c.pas + i);
            b[k] = _mm_loadu_ps(c.lectures + (k + 4) * c.pas + i);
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
            _mm_storeu_ps(c.passeBas + k * c.pas + i, a[k]);
            _mm_storeu_ps(c.passeBas + (k + 4) * c.pas + i, b[k]);
        }
    }
    _mm_storeu_ps(c.etatsPasseBas, pb0);
    _mm_storeu_ps(c.etatsPasseBas + 4, pb1);
}

// The samples i .. i + width - 1 of the block (those before len): gains, the Hadamard mixing, the input (+x
// on even lines, -x on odd ones), the flush below 1e-15 and the writes. Returns the bits of the samples
// at or above the silence level on some line (a NaN counts as audible).
template <class A>
[[gnu::always_inline]] inline int Groupe(const stMelangeDiffusion& c,
                                         const float (&gains)[stMelangeDiffusion::kNbrLignes], int i)
{
    using tF = tFloats<A>;
    constexpr int kLargeur = static_cast<int>(tF::size);
    constexpr int kLignes = stMelangeDiffusion::kNbrLignes;
    const tF norme(kNorme), seuil(kSeuilEtatEffet), seuilSilence(kSeuilSilence);
    tF v[kLignes];
    for (int k = 0; k < kLignes; ++k)
        v[k] = tF(gains[k]) * tF::load_unaligned(c.passeBas + k * c.pas + i);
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

// The whole block: the low-passes, then the mixing in vectors of the target and groups of four. Returns
// the last sample at or above the silence level, or -1.
template <class A> int Melange(const stMelangeDiffusion& bloc)
{
    // A copy of the block's description, and of its gains: the writes to the lines could otherwise alias
    // them, and each would be read again after every write.
    const stMelangeDiffusion c = bloc;
    PasseBas<A>(c);
    int dernierFort = -1;
    auto note = [&](int i, int bits)
    {
        if (bits != 0) dernierFort = i + 31 - __builtin_clz(static_cast<unsigned>(bits));
    };
    float gains[stMelangeDiffusion::kNbrLignes];
    for (int k = 0; k < stMelangeDiffusion::kNbrLignes; ++k)
        gains[k] = c.gains[k];
    int i = 0;
    for (; i + static_cast<int>(tFloats<A>::size) <= c.len; i += static_cast<int>(tFloats<A>::size))
        note(i, Groupe<A>(c, gains, i));
    for (; i < c.len; i += 4)
        note(i, Groupe<xsimd::sse2>(c, gains, i));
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
