// The generated correction tables: lengths, ticks per sample, centre and delay per family, and the
// shape figures of the band-limited step and ramp.

#include "sources/OscillateurTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace
{
struct stCasFamille
{
    int index;
    float fs;
    int famille, os, longueur, centre, retard, d;
    double depassement;  // maximum of the step
    double creuxRampe;   // minimum of the ramp
    double coupeEchelon; // dB, the step's impulse from kDebutCoupe on
    double coupeRampe;   // dB, the ramp's impulse from kDebutCoupe on
    double debutRepli;   // cycles per sample, the first frequency that folds back below 10 kHz
    double repliEchelon; // dB, the step's impulse from there on
    double repliRampe;   // dB, the ramp's impulse from there on
};

constexpr stCasFamille kFamilles[] = {
    {0, 44100.0f, 44, 512, 22028, 8192, 5644, 11, 1.0870, -0.00161, -85.0, -29.5, 34100.0 / 44100.0, -101.0,
     -66.5},
    {1, 48000.0f, 48, 1024, 45056, 16384, 12288, 12, 1.0870, -0.00140, -85.0, -37.0, 38000.0 / 48000.0,
     -102.0, -69.5},
    {2, 96000.0f, 96, 2048, 81920, 16384, 49152, 24, 1.0830, -0.00136, -16.5, -29.5, 86000.0 / 96000.0, -82.0,
     -71.0},
};
constexpr double kPreOscillationMax = 0.1;
constexpr double kFinBande = 0.363;    // cycles per sample: 16 kHz at 44.1 kHz
constexpr double kOndulationMax = 1.0; // dB, pass band up to kFinBande
constexpr double kDebutCoupe = 0.5;    // Nyquist
constexpr double kPasBande = 0.011;    // cycles per sample
constexpr double kFinCoupe = 3.0;
constexpr double kPasCoupe = 0.01;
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

// The layout by phase holds the same entries: index q os + r at r x ecart + q, the last value past the end;
// each row starts on a cache line and spans whole lines (the fewest a correction's reads can touch).
TEST(OscillateurTables, LayoutByPhaseHoldsTheSameEntries)
{
    constexpr int kLigne = stTablesParPhase::kAlignement / static_cast<int>(sizeof(float));
    for (const auto& cas : kFamilles)
    {
        const stFamilleCorrection& f = FamilleCorrection(cas.index);
        const stTablesParPhase& p = TablesParPhasePourFrequence(cas.fs);
        ASSERT_EQ(p.prises, (f.longueur + f.os - 1) / f.os);
        ASSERT_EQ(p.ecart % kLigne, 0) << cas.famille;
        ASSERT_GE(p.ecart, p.prises) << cas.famille;
        ASSERT_LT(p.ecart, p.prises + kLigne) << cas.famille;
        for (const float* t : {p.echelon, p.rampe})
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(t) % stTablesParPhase::kAlignement, 0u) << cas.famille;
        for (int r = 0; r < f.os; ++r)
            for (int q = 0; q < p.ecart; ++q)
            {
                const int i = std::min(q * f.os + r, f.longueur - 1);
                ASSERT_EQ(p.echelon[r * p.ecart + q], f.echelon[i]) << cas.famille << " " << r << " " << q;
                ASSERT_EQ(p.rampe[r * p.ecart + q], f.rampe[i]) << cas.famille << " " << r << " " << q;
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
            EXPECT_LT(std::fabs(s[i]), 1e-8) << cas.famille << " entry " << i;
        // Pre-ringing: a step that passes the band rings as the band-limited sawtooth itself does (about
        // 9 % either side of the jump); it stays within 0.1 of zero until 0.6 sample before it.
        for (int i = 0; i <= c - 3 * f.os / 5; ++i)
            ASSERT_LT(std::fabs(s[i]), kPreOscillationMax) << cas.famille << " entry " << i;
        const int croisement =
            static_cast<int>(std::find_if(s, s + n, [](float v) { return v >= 0.5f; }) - s) - c;
        EXPECT_NEAR(croisement, 0, 2) << cas.famille;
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

// What the corrections do to a shape's spectrum is the response of the impulse that each table sums (the
// step's first differences, the ramp's second): flat within 1 dB up to 16 kHz at 44.1 kHz (the same
// fraction of the rate at 48 and 96 kHz), low from just above Nyquist on, so that the harmonics between
// Nyquist and about 28 kHz do not fold back into the top octave, and lower still from the first frequency
// that folds back below 10 kHz (fs - 10 kHz) on, so that a sawtooth's fold-backs (harmonics at 1/k) and a
// triangle's (1/k^2) stay far under -90 dB there.
TEST(OscillateurTables, ImpulsesPassTheBandAndStopWhatFoldsBack)
{
    for (const auto& cas : kFamilles)
    {
        const stFamilleCorrection& f = FamilleCorrection(cas.index);
        const int n = f.longueur, l = n - f.centre;
        std::vector<double> echelon(static_cast<std::size_t>(n)), rampe(echelon.size());
        // The ramp's impulse lies before the straight line's start; its last entry is pinned to 1.
        const int finRampe = f.centre + (f.retard / f.os - 3) * f.os;
        for (int i = 1; i < n; ++i)
        {
            echelon[static_cast<std::size_t>(i)] = static_cast<double>(f.echelon[i]) - f.echelon[i - 1];
            if (i >= 2 && i < finRampe)
                rampe[static_cast<std::size_t>(i)] =
                    (static_cast<double>(f.rampe[i]) - 2.0 * f.rampe[i - 1] + f.rampe[i - 2]) * l;
        }
        const auto reponse = [&f](const std::vector<double>& h, double nu)
        {
            std::complex<double> somme = 0.0;
            for (std::size_t i = 0; i < h.size(); ++i)
                if (h[i] != 0.0)
                    somme += h[i] * std::polar(1.0, -2.0 * M_PI * nu * static_cast<double>(i) / f.os);
            return 20.0 * std::log10(std::abs(somme) + 1e-300);
        };
        for (double nu = 0.0; nu <= kFinBande; nu += kPasBande)
        {
            EXPECT_NEAR(reponse(echelon, nu), 0.0, kOndulationMax) << cas.famille << " step at " << nu;
            EXPECT_NEAR(reponse(rampe, nu), 0.0, kOndulationMax) << cas.famille << " ramp at " << nu;
        }
        for (double nu = kDebutCoupe; nu <= kFinCoupe; nu += kPasCoupe)
        {
            const bool repli = nu >= cas.debutRepli;
            EXPECT_LT(reponse(echelon, nu), repli ? cas.repliEchelon : cas.coupeEchelon)
                << cas.famille << " step at " << nu;
            EXPECT_LT(reponse(rampe, nu), repli ? cas.repliRampe : cas.coupeRampe)
                << cas.famille << " ramp at " << nu;
        }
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
