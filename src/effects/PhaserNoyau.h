#pragma once
// The phaser's sweep points (stPointsPhaser, PhaserCibles.h) for one SIMD target, written once over xsimd
// batches and built in one translation unit per target (PhaserSse2.cpp, PhaserAvx2.cpp, with
// -ffp-contract=off): two doubles a vector with SSE2, four with AVX2, each lane one point of one channel.
#include "effects/PhaserCibles.h"

#include <xsimd/xsimd.hpp>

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

template <class A> stNoyauxPhaser Noyaux(const char* nom)
{
    static_assert(xsimd::batch<double, A>::size <= kVecteurPhaser);
    stNoyauxPhaser k;
    k.nom = nom;
    k.points = &Points<A>;
    return k;
}
} // namespace
} // namespace phaser
