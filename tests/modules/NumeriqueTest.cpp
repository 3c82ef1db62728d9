// The shared clamps' NaN rule, the reference flush, the named roundings of the semitone ratio and pi, and
// the four-lane Hermite reads of a line.
#include "modules/Numerique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
template <typename T> void VerifieBorne01()
{
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T inf = std::numeric_limits<T>::infinity();
    struct Cas
    {
        T entree, attendu;
    };
    for (const Cas& c : {Cas{nan, T(0)}, Cas{-nan, T(0)}, Cas{-inf, T(0)}, Cas{inf, T(1)},
                         Cas{T(-1e-30), T(0)}, Cas{T(0.25), T(0.25)}, Cas{T(1), T(1)}, Cas{T(1.5), T(1)}})
    {
        const T y = Borne01(c.entree);
        EXPECT_EQ(y, c.attendu) << c.entree;
        EXPECT_FALSE(std::signbit(y)) << c.entree;
    }
    // Borne's rule: a -0 is at the lower bound and comes back as it stands.
    EXPECT_TRUE(std::signbit(Borne01(T(-0.0))));
}
} // namespace

TEST(Numerique, Borne01GivesZeroForNaNInBothPrecisions)
{
    VerifieBorne01<float>();
    VerifieBorne01<double>();
}

// The reference flush is the pointer flush at its default threshold, on either side of it.
TEST(Numerique, ReferenceFlushMatchesThePointerFlush)
{
    for (float x : {5e-38f, -5e-38f, 1e-37f, 1e-36f, -2.0f})
    {
        float a = x, b = x;
        FlushDenormal(a);
        FlushDenormalFloat(&b);
        EXPECT_EQ(a, b) << x;
    }
    for (double x : {5e-39, -5e-39, 1e-38, 3.0})
    {
        double a = x, b = x;
        FlushDenormal(a);
        FlushDenormalDouble(&b);
        EXPECT_EQ(a, b) << x;
    }
}

// Each named rounding is what its comment says, so a site that computed it (std::pow(2, 1 / 12), a float
// literal widened) gives the same bits through the name.
TEST(Numerique, SemitoneRatiosAreTheirRoundingsOfTheTwelfthRootOfTwo)
{
    volatile double douzieme = 1.0 / 12.0;
    EXPECT_EQ(kDemiTonExact, std::pow(2.0, douzieme));
    EXPECT_EQ(kDemiTonFloat, static_cast<double>(static_cast<float>(kDemiTonExact)));
    EXPECT_NE(kDemiTonTables, kDemiTonExact);
    EXPECT_NEAR(kDemiTonTables, kDemiTonExact, 5e-10);
    EXPECT_EQ(kPiSur2Float, static_cast<float>(kPi / 2.0));
    EXPECT_EQ(kPiSur4Float, static_cast<float>(kPi / 4.0));
}

// HermiteQuatre against each lane read on its own, on a ramp (where the Hermite read is exactly the
// linear one: sample index minus delay), for delays that stand, rise across an integer, and turn around
// one as a sway's peak or trough does (the outer lanes on one side of it, the middle ones on the other).
TEST(Numerique, HermiteQuatreReadsEveryLaneAtItsOwnDelay)
{
    constexpr int kTaille = 64;
    constexpr int kMasque = kTaille - 1;
    constexpr int kEcriture = 40; // write index before the first lane's own write
    float ligne[kTaille];
    for (int i = 0; i < kTaille; ++i)
        ligne[i] = static_cast<float>(i);
    struct Cas
    {
        const char* nom;
        float d[4];
    };
    const Cas cas[] = {
        {"standing", {6.25f, 6.25f, 6.25f, 6.25f}},
        {"rising across an integer", {5.5f, 5.8f, 6.1f, 6.4f}},
        {"peak over an integer", {5.999f, 6.001f, 6.001f, 5.999f}},
        {"trough under an integer", {7.001f, 6.999f, 6.999f, 7.001f}},
    };
    for (const Cas& c : cas)
    {
        alignas(16) float y[4];
        _mm_store_ps(y, HermiteQuatre(ligne, kMasque, kEcriture, _mm_loadu_ps(c.d)));
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(y[j], static_cast<float>(kEcriture + j) - c.d[j], 1e-4f) << c.nom << ", lane " << j;
    }
}
