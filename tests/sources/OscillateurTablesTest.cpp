// The generated correction tables: lengths, ticks per sample, centre and delay per family, and the
// shape figures of the band-limited step and ramp.

#include "sources/OscillateurTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct stCasFamille
{
    int index;
    float fs;
    int famille, os, longueur, centre, retard, d;
    int croisement;     // ticks after the centre where the step crosses 0.5
    double depassement; // maximum of the step
    double creuxRampe;  // minimum of the ramp
};

constexpr stCasFamille kFamilles[] = {
    {0, 44100.0f, 44, 512, 22028, 8192, 5644, 11, 356, 1.01570, -0.00147},
    {1, 48000.0f, 48, 1024, 45056, 16384, 12288, 12, 755, 1.03030, -0.00143},
    {2, 96000.0f, 96, 2048, 81920, 16384, 49152, 24, 2873, 1.01676, -0.00140},
};
} // namespace

TEST(OscillateurTables, FamilyLayoutAndSelectionByRate)
{
    for (const auto& cas : kFamilles)
    {
        const stFamilleCorrection& f = FamilleCorrection(cas.index);
        EXPECT_EQ(f.famille, cas.famille);
        EXPECT_EQ(f.os, cas.os);
        EXPECT_EQ(f.longueur, cas.longueur);
        EXPECT_EQ(f.centre, cas.centre);
        EXPECT_EQ(f.retard, cas.retard);
        EXPECT_EQ(f.retard / f.os, cas.d);
        EXPECT_EQ(f.impulsion, f.echelon);
        EXPECT_EQ(&FamilleCorrectionPourFrequence(cas.fs), &f);
    }
    EXPECT_EQ(FamilleCorrectionPourFrequence(22050.0f).famille, 44);
    EXPECT_EQ(FamilleCorrectionPourFrequence(44100.5f).famille, 48);
    EXPECT_EQ(FamilleCorrectionPourFrequence(48001.0f).famille, 96);
    EXPECT_EQ(FamilleCorrectionPourFrequence(192000.0f).famille, 96);
    EXPECT_EQ(FamilleCorrectionPourFrequence(std::nanf("")).famille, 44);
    EXPECT_EQ(FamilleCorrection(-1).famille, 44);
    EXPECT_EQ(FamilleCorrection(3).famille, 44);
}

// The layout by phase holds the same entries: index q os + r at r x prises + q, the last value past the end.
TEST(OscillateurTables, LayoutByPhaseHoldsTheSameEntries)
{
    for (const auto& cas : kFamilles)
    {
        const stFamilleCorrection& f = FamilleCorrection(cas.index);
        const stTablesParPhase& p = TablesParPhasePourFrequence(cas.fs);
        ASSERT_EQ(p.prises, (f.longueur + f.os - 1) / f.os);
        for (int r = 0; r < f.os; ++r)
            for (int q = 0; q < p.prises; ++q)
            {
                const int i = std::min(q * f.os + r, f.longueur - 1);
                ASSERT_EQ(p.echelon[r * p.prises + q], f.echelon[i]) << cas.famille << " " << r << " " << q;
                ASSERT_EQ(p.rampe[r * p.prises + q], f.rampe[i]) << cas.famille << " " << r << " " << q;
            }
    }
}

TEST(OscillateurTables, StepShape)
{
    for (const auto& cas : kFamilles)
    {
        const stFamilleCorrection& f = FamilleCorrection(cas.index);
        const float* s = f.echelon;
        const int n = f.longueur, c = f.centre;
        for (int i = 0; i < 8; ++i)
            EXPECT_LT(std::fabs(s[i]), 1e-9) << cas.famille << " entry " << i;
        // Pre-ringing: the step stays within 0.05 of zero until half a sample before the corner.
        for (int i = 0; i <= c - f.os / 2; ++i)
            ASSERT_LT(std::fabs(s[i]), 0.05) << cas.famille << " entry " << i;
        const int croisement =
            static_cast<int>(std::find_if(s, s + n, [](float v) { return v >= 0.5f; }) - s) - c;
        EXPECT_NEAR(croisement, cas.croisement, 2) << cas.famille;
        EXPECT_NEAR(*std::max_element(s, s + n), cas.depassement, 0.004) << cas.famille;
        // It settles at exactly 1 and stays there to the last entry.
        EXPECT_EQ(s[n - 1], 1.0f) << cas.famille;
        EXPECT_EQ(s[n - f.os], 1.0f) << cas.famille;
    }
}

TEST(OscillateurTables, RampShape)
{
    for (const auto& cas : kFamilles)
    {
        const stFamilleCorrection& f = FamilleCorrection(cas.index);
        const float* r = f.rampe;
        const int n = f.longueur, c = f.centre, l = n - c;
        EXPECT_EQ(r[0], 0.0f);
        EXPECT_EQ(r[n - 1], 1.0f);
        EXPECT_NEAR(*std::min_element(r, r + n), cas.creuxRampe, 0.0001) << cas.famille;
        // From D - 3 samples after the corner on (the first entry the automaton itself carries), the ramp
        // is the straight line, so the corrected and the naive wave join without a kink.
        for (int i = c + (f.retard / f.os - 3) * f.os; i < n - 1; ++i)
            ASSERT_NEAR(r[i], static_cast<double>(i - c) / l, 1e-6) << cas.famille << " entry " << i;
    }
}

// The rows tabulated for the 44 family, as a check of the overall shape.
TEST(OscillateurTables, Family44FollowsTheTabulatedRows)
{
    struct stLigne
    {
        int d;
        double s, r;
    };
    const stFamilleCorrection& f = FamilleCorrection(0);
    const int l = f.longueur - f.centre;
    const stLigne lignes[] = {
        {-8192, 0.000000, 0.000000},  {-2048, 0.010675, 0.000288}, {-512, -0.021696, -0.000922},
        {-256, -0.045816, -0.001126}, {0, 0.070075, 0.004250},     {256, 0.361059, 0.017406},
        {512, 0.708951, 0.036126},    {768, 0.945675, 0.056035},   {1024, 1.012378, 0.074599},
        {1536, 0.977045, 0.110622},   {2048, 1.015576, 0.148349},  {4096, 1.000820, 0.296072},
        {8192, 1.001688, 0.592136},   {l - 1, 1.001276, 1.000000}};
    for (const auto& ligne : lignes)
    {
        EXPECT_NEAR(f.echelon[f.centre + ligne.d], ligne.s, 0.04) << ligne.d;
        EXPECT_NEAR(f.rampe[f.centre + ligne.d], ligne.r, 0.0005) << ligne.d;
    }
}

TEST(OscillateurTables, GeneratorReproducesTheSharedTablesAndScalesTheStep)
{
    const stFamilleCorrection& f = FamilleCorrection(0);
    std::vector<float> s(static_cast<std::size_t>(f.longueur)), r(s.size());
    GenereTablesCorrection(0, 1.0, s.data(), r.data());
    EXPECT_TRUE(std::equal(s.begin(), s.end(), f.echelon));
    EXPECT_TRUE(std::equal(r.begin(), r.end(), f.rampe));
    GenereTablesCorrection(0, 1.001276, s.data(), nullptr);
    EXPECT_FLOAT_EQ(s.back(), 1.001276f);
}
