#pragma once
// The all-pass chain's block (CDiffusionSimple, DiffusionSimple.h) for one SIMD target, written once over
// xsimd batches and built in one translation unit per target (DiffusionSimpleSse2.cpp,
// DiffusionSimpleAvx2.cpp, with -ffp-contract=off: no fused product and sum). Each lane is one sample: four
// a vector with SSE2, eight with AVX2, each group of samples going through every stage in turn while it is
// in registers, the same products and sums in the same order in every lane, so that every target gives the
// same bits. A group no longer than the shortest delay reads only what earlier groups wrote, so this is the
// chain sample by sample. The lines are straight (their owner moves them back, DiffusionSimple.h): no index
// wraps within a block.
#include "effects/DiffusionSimpleCibles.h"
#include "modules/Numerique.h"

#include <xsimd/xsimd.hpp>

#include <emmintrin.h>

#include <bit>
#include <cstdint>

namespace diffusion_simple
{
// Of internal linkage in each target's translation unit: what DiffusionSimpleAvx2.cpp builds with -mavx2
// must never stand in, at link time, for the baseline's.
namespace
{
template <class A> using tFloats = xsimd::batch<float, A>;
template <class A> using tMasque = xsimd::batch_bool<float, A>;

// w where the mask is clear, 0 where it is set: one instruction.
inline tFloats<xsimd::sse2> HorsMasque(tMasque<xsimd::sse2> m, tFloats<xsimd::sse2> w)
{
    return _mm_andnot_ps(m, w);
}

#if XSIMD_WITH_AVX2
inline tFloats<xsimd::avx2> HorsMasque(tMasque<xsimd::avx2> m, tFloats<xsimd::avx2> w)
{
    return _mm256_andnot_ps(m, w);
}
#endif

// Whether any magnitude a stage wrote reached the silence level, or the aberrant level (a NaN reaches both):
// with SSE2, where every lane stayed below each, in two comparisons.
template <class A> struct stSous
{
    [[gnu::always_inline]] void Note(tFloats<A> a)
    {
        silence = silence & (a < tFloats<A>(kSeuilSilence));
        aberrant = aberrant & (a < tFloats<A>(kSeuilAberrant));
    }
    bool Audible() const { return !xsimd::all(silence); }
    bool Aberrant() const { return !xsimd::all(aberrant); }

    tMasque<A> silence = tMasque<A>(true), aberrant = tMasque<A>(true);
};

#if XSIMD_WITH_AVX2
// With AVX2, the largest magnitude in one integer maximum: the bits of floats of clear sign, a NaN's
// included, rank as their values, every NaN above every number.
template <> struct stSous<xsimd::avx2>
{
    [[gnu::always_inline]] void Note(tFloats<xsimd::avx2> a)
    {
        plusGrand = _mm256_max_epi32(plusGrand, _mm256_castps_si256(a));
    }
    int Max() const
    {
        alignas(32) int32_t m[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(m), plusGrand);
        int32_t r = m[0];
        for (int32_t v : m)
            r = v > r ? v : r;
        return r;
    }
    bool Audible() const { return Max() >= std::bit_cast<int32_t>(kSeuilSilence); }
    bool Aberrant() const { return Max() >= std::bit_cast<int32_t>(kSeuilAberrant); }

    __m256i plusGrand = _mm256_setzero_si256();
};
#endif

// A stage's write for input v and read r: w = v + g r, flushed to 0 below kSeuilEtatEffet.
template <class A>
[[gnu::always_inline]] inline tFloats<A> Ecriture(tFloats<A> v, tFloats<A> r, tFloats<A> g, stSous<A>& sous)
{
    using tF = tFloats<A>;
    const tF w = v + g * r;
    const tF a = xsimd::abs(w);
    sous.Note(a);
    return HorsMasque(a < tF(kSeuilEtatEffet), w);
}

using tQuatre = tFloats<xsimd::sse2>;

// Lanes p[j] for j below cnt, zeros past it: built in registers (a vector load of values just stored one by
// one would wait for the stores).
[[gnu::always_inline]] inline tQuatre Lanes(const float* p, int cnt)
{
    return _mm_setr_ps(p[0], cnt > 1 ? p[1] : 0.0f, cnt > 2 ? p[2] : 0.0f, cnt > 3 ? p[3] : 0.0f);
}

// The cnt samples from i (cnt below four, or at most the shortest delay) through every stage, four lanes
// wide, lanes past cnt holding zeros.
[[gnu::always_inline]] inline void GroupePartiel(const stEtagesDiffusion& c, int i, int cnt, tQuatre g,
                                                 stSous<xsimd::sse2>& sous)
{
    constexpr int kQuatre = static_cast<int>(tQuatre::size);
    alignas(16) float e[kQuatre];
    tQuatre v = Lanes(c.x + i, cnt);
    for (int k = 0; k < c.nbr; ++k)
    {
        float* t = c.lignes[k] + c.ecritures[k] + i;
        const tQuatre r = Lanes(t - c.retards[k], cnt);
        const tQuatre w = Ecriture<xsimd::sse2>(v, r, g, sous);
        w.store_aligned(e);
        for (int j = 0; j < cnt; ++j)
            t[j] = e[j];
        v = r - g * w;
    }
    v.store_aligned(e);
    for (int j = 0; j < cnt; ++j)
        c.x[i + j] = e[j];
}

// The packets of kPaquet vectors of A from i while they end before n, each stage over the packet's vectors in
// turn (their chains through the stages are independent, so they overlap). Returns where they stopped.
template <class A, int kPaquet>
[[gnu::always_inline]] inline int Groupes(const stEtagesDiffusion& c, int i, float gain, stSous<A>& sous)
{
    using tF = tFloats<A>;
    constexpr int kLargeur = static_cast<int>(tF::size);
    const tF g(gain);
    const int nbr = c.nbr;
    for (; i + kPaquet * kLargeur <= c.n; i += kPaquet * kLargeur)
    {
        tF v[kPaquet];
        for (int u = 0; u < kPaquet; ++u)
            v[u] = tF::load_unaligned(c.x + i + u * kLargeur);
        for (int k = 0; k < nbr; ++k)
        {
            float* t = c.lignes[k] + c.ecritures[k] + i;
            const float* l = t - c.retards[k];
            for (int u = 0; u < kPaquet; ++u)
            {
                const tF r = tF::load_unaligned(l + u * kLargeur);
                const tF w = Ecriture<A>(v[u], r, g, sous);
                w.store_unaligned(t + u * kLargeur);
                v[u] = r - g * w;
            }
        }
        for (int u = 0; u < kPaquet; ++u)
            v[u].store_unaligned(c.x + i + u * kLargeur);
    }
    return i;
}

// The whole block: kPaquet vectors of A at a time, then one, then four samples at a time (the SSE2
// baseline's vectors in every target), as far as the shortest delay allows; the last samples, or every
// group of a chain whose shortest delay is below four, through GroupePartiel.
template <class A> int Etages(const stEtagesDiffusion& c)
{
    // The gain held apart: the writes to the lines, floats, could otherwise change it, and it would be read
    // again after every write.
    const float gain = c.gain;
    constexpr int kLargeur = static_cast<int>(tFloats<A>::size);
    constexpr int kQuatre = static_cast<int>(tQuatre::size);
    constexpr int kPaquet = 4; // vectors whose chains through the stages overlap
    stSous<A> sous;
    stSous<xsimd::sse2> sousQuatre;
    int i = 0;
    if (c.retardMin >= kLargeur)
    {
        i = Groupes<A, kPaquet>(c, i, gain, sous);
        i = Groupes<A, 1>(c, i, gain, sous);
    }
    if (kLargeur > kQuatre && c.retardMin >= kQuatre) i = Groupes<xsimd::sse2, 1>(c, i, gain, sousQuatre);
    const int pas = c.retardMin < kQuatre ? c.retardMin : kQuatre;
    for (; i < c.n; i += pas)
        GroupePartiel(c, i, c.n - i < pas ? c.n - i : pas, tQuatre(gain), sousQuatre);
    const bool audible = sous.Audible() || sousQuatre.Audible();
    const bool aberrant = sous.Aberrant() || sousQuatre.Aberrant();
    return (audible ? kEtagesAudible : 0) | (aberrant ? kEtagesAberrant : 0);
}

template <class A> stNoyauxDiffusionSimple Noyaux(const char* nom)
{
    stNoyauxDiffusionSimple k;
    k.nom = nom;
    k.etages = &Etages<A>;
    return k;
}
} // namespace
} // namespace diffusion_simple
