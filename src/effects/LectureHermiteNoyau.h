#pragma once
// The modulated Hermite reads of a delay line (LectureHermiteCibles.h) for one SIMD target, written once
// over xsimd batches and built in one translation unit per target (LectureHermiteSse2.cpp,
// LectureHermiteAvx2.cpp, with -ffp-contract=off: no fused product and sum). Each lane is one sample's
// read, four a vector with SSE2, eight with AVX2, each HermiteQuatre's (modules/Numerique.h): the delay's
// truncation and fraction, the four taps and the same products and sums in the same order, so that every
// target gives the same bits. While a group's lanes share one integer delay and their taps do not wrap, the
// taps are consecutive samples of the line, loaded as vectors; while they stay within one of the first
// lane's, each lane picks its taps among six such loads (no gather: a delay sweeping slowly crosses an
// integer inside a group often); otherwise each lane's taps are gathered. A block's last samples that
// fill no whole vector run four at a time.
#include "effects/LectureHermiteCibles.h"

#include <xsimd/xsimd.hpp>

#include <cstdint>

namespace hermite
{
// Of internal linkage in each target's translation unit: the groups of four that LectureHermiteAvx2.cpp
// builds with -mavx2 must never stand in, at link time, for the baseline's.
namespace
{
template <class A> using tFloats = xsimd::batch<float, A>;
template <class A> using tEntiers = xsimd::batch<int32_t, A>;
using tQuatre = xsimd::sse2;

alignas(32) constexpr int32_t kRangs[] = {0, 1, 2, 3, 4, 5, 6, 7};
alignas(32) constexpr float kRangsSuivants[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};

// Lane 0 of e.
inline int Premier(tEntiers<xsimd::sse2> e)
{
    return _mm_cvtsi128_si32(e);
}

// The samples t[i] of the lanes' indices i.
inline tFloats<xsimd::sse2> Cueille(const float* t, tEntiers<xsimd::sse2> i)
{
    alignas(16) int32_t k[4];
    i.store_aligned(k);
    return _mm_setr_ps(t[k[0]], t[k[1]], t[k[2]], t[k[3]]);
}

#if XSIMD_WITH_AVX2
inline int Premier(tEntiers<xsimd::avx2> e)
{
    return _mm_cvtsi128_si32(_mm256_castsi256_si128(e));
}

inline tFloats<xsimd::avx2> Cueille(const float* t, tEntiers<xsimd::avx2> i)
{
    return _mm256_i32gather_ps(t, i, sizeof(float));
}
#endif

// Third-order Hermite interpolation of the taps x[-1] (the newer sample) to x[2] at the fraction f, in
// HermiteSimd's order.
template <class A>
[[gnu::always_inline]] inline tFloats<A> Hermite(tFloats<A> xm1, tFloats<A> x0, tFloats<A> x1, tFloats<A> x2,
                                                 tFloats<A> f)
{
    using tF = tFloats<A>;
    const tF demi(0.5f);
    const tF c1 = demi * (x1 - xm1);
    const tF c2 = ((xm1 - tF(2.5f) * x0) + tF(2.0f) * x1) - demi * x2;
    const tF c3 = demi * (x2 - xm1) + tF(1.5f) * (x0 - x1);
    return ((c3 * f + c2) * f + c1) * f + x0;
}

// The reads of the samples whose write index before their own write is p .. p + width - 1, at the delays d
// (as HermiteQuatre in each lane).
template <class A>
[[gnu::always_inline]] inline tFloats<A> Groupe(const float* t, int masque, int p, tFloats<A> d)
{
    using tF = tFloats<A>;
    using tI = tEntiers<A>;
    constexpr int kLargeur = static_cast<int>(tF::size);
    const tI entier = xsimd::batch_cast<int32_t>(d); // truncated
    const tF f = d - xsimd::batch_cast<float>(entier);
    const int k0 = Premier(entier);
    const int q = (p - k0) & masque; // x0 of the first sample
    // Every lane's integer delay, not only the first and last: at a sway's turning point the middle lanes
    // can cross an integer that the outer ones stay below.
    if (xsimd::all(entier == tI(k0)) && q >= 2 && q + kLargeur <= masque)
        return Hermite<A>(tF::load_unaligned(t + q + 1), tF::load_unaligned(t + q),
                          tF::load_unaligned(t + q - 1), tF::load_unaligned(t + q - 2), f);
    // Lanes whose integer delay is one less or one more than the first lane's read one sample later or
    // earlier in the line: the taps are chosen per lane among consecutive loads.
    const tI ecart = entier - tI(k0);
    const auto court = xsimd::bool_cast(ecart == tI(-1)), long_ = xsimd::bool_cast(ecart == tI(1));
    if (xsimd::all(court | long_ | xsimd::bool_cast(ecart == tI(0))) && q >= 3 && q + kLargeur + 1 <= masque)
    {
        auto tap = [&](int decalage)
        {
            return xsimd::select(court, tF::load_unaligned(t + q + decalage + 1),
                                 xsimd::select(long_, tF::load_unaligned(t + q + decalage - 1),
                                               tF::load_unaligned(t + q + decalage)));
        };
        return Hermite<A>(tap(1), tap(0), tap(-1), tap(-2), f);
    }
    const tI base = (tI(p) + tI::load_aligned(kRangs)) - entier, m(masque);
    auto tap = [&](int decalage) { return Cueille(t, (base + tI(decalage)) & m); };
    return Hermite<A>(tap(1), tap(0), tap(-1), tap(-2), f);
}

template <class A> void Lectures(const float* t, int masque, int p, const float* d, float* y, int n)
{
    constexpr int kLargeur = static_cast<int>(tFloats<A>::size);
    int i = 0;
    if constexpr (kLargeur > 4)
        for (; n - i > 4; i += kLargeur)
            Groupe<A>(t, masque, p + i, tFloats<A>::load_unaligned(d + i)).store_unaligned(y + i);
    for (; i < n; i += 4)
        Groupe<tQuatre>(t, masque, p + i, tFloats<tQuatre>::load_unaligned(d + i)).store_unaligned(y + i);
}

// Voice v's clamped delays at the segment's samples i .. i + width - 1 into d + i: at the sample's rank
// j0 + i + 1 .. in the segment.
template <class A>
[[gnu::always_inline]] inline void Rampe(const stBlocChorus::stSegment& g, int v, int i, float retardMax,
                                         float* d)
{
    using tF = tFloats<A>;
    const tF j = tF(static_cast<float>(g.j0 + i)) + tF::load_aligned(kRangsSuivants);
    xsimd::min(xsimd::max(tF(g.debut[v]) + j * tF(g.pas[v]), tF(2.0f)), tF(retardMax)).store_unaligned(d + i);
}

// The side voice c and half the centre m, normalised.
template <class A> [[gnu::always_inline]] inline tFloats<A> Cote(tFloats<A> c, tFloats<A> m)
{
    using tF = tFloats<A>;
    return (c + tF(stBlocChorus::kGainCentre) * m) * tF(stBlocChorus::kNormeTrois);
}

template <class A> void Chorus(const stBlocChorus& b)
{
    using tF = tFloats<A>;
    constexpr int kLargeur = static_cast<int>(tF::size);
    constexpr int kMax = stBlocChorus::kLongueurMax;
    // Each segment's delays in groups, the next segment's overwriting what a group computes past its end;
    // the block's last delay repeated after it for the reads' last group.
    alignas(32) float d[kMax + kLargeur + 4];
    alignas(32) float sortie[stBlocChorus::kNbrVoix][kMax];
    for (int v = 0; v < b.voix; ++v)
    {
        int debut = 0;
        for (int s = 0; s < b.nbrSegments; ++s)
        {
            const stBlocChorus::stSegment& g = b.segments[s];
            int i = 0;
            if constexpr (kLargeur > 4)
                for (; g.len - i > 4; i += kLargeur)
                    Rampe<A>(g, v, i, b.retardMax, d + debut);
            for (; i < g.len; i += 4)
                Rampe<tQuatre>(g, v, i, b.retardMax, d + debut);
            debut += g.len;
        }
        for (int i = b.len; i < b.len + 4; ++i)
            d[i] = d[b.len - 1];
        Lectures<A>(b.ligne, b.masque, b.position, d, sortie[v], b.len);
    }
    if (b.voix == 2)
    {
        for (int i = 0; i < b.len; ++i)
        {
            b.l[i] = sortie[0][i];
            b.r[i] = sortie[1][i];
        }
        return;
    }
    int i = 0;
    for (; i + kLargeur <= b.len; i += kLargeur)
    {
        const tF centre = tF::load_aligned(sortie[1] + i);
        Cote<A>(tF::load_aligned(sortie[0] + i), centre).store_unaligned(b.l + i);
        Cote<A>(tF::load_aligned(sortie[2] + i), centre).store_unaligned(b.r + i);
    }
    for (; i < b.len; ++i)
    {
        b.l[i] = (sortie[0][i] + stBlocChorus::kGainCentre * sortie[1][i]) * stBlocChorus::kNormeTrois;
        b.r[i] = (sortie[2][i] + stBlocChorus::kGainCentre * sortie[1][i]) * stBlocChorus::kNormeTrois;
    }
}

template <class A> stNoyauxHermite Noyaux(const char* nom)
{
    stNoyauxHermite k;
    k.nom = nom;
    k.lectures = &Lectures<A>;
    k.chorus = &Chorus<A>;
    return k;
}
} // namespace
} // namespace hermite
