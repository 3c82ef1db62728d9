// Aliasing of the band-limited saw, measured from the spectrum of the output.

#include "OscillateurBanc.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace banc;

namespace
{
constexpr double kFrequenceSaw = 2637.0;
constexpr double kLimiteAlias = 10000.0;

// Level (dB, relative to the fundamental) of the strongest alias component below 10 kHz: every
// harmonic above Nyquist folds to |k f0 - m fs|; those that land away from the true harmonics are
// measured over the window's main lobe.
double PlancherAlias(COsc& o, double fs)
{
    const auto s = o.Rendu(65536, 8800);
    const auto p = Spectre(s);
    const double f0 = FrequencePic(p, fs, kFrequenceSaw * 0.98, kFrequenceSaw * 1.02);
    const double fondamental = PuissanceAutour(p, f0, fs);
    double pire = -400.0;
    for (int k = 2; k * f0 < 40.0 * fs; ++k)
    {
        const double fh = k * f0;
        if (fh < 0.5 * fs) continue;
        const double fa = std::fabs(fh - std::round(fh / fs) * fs);
        if (fa > kLimiteAlias || fa < 30.0) continue;
        const double distanceHarmonique = std::fabs(fa - std::round(fa / f0) * f0);
        if (distanceHarmonique < 30.0) continue;
        pire = std::max(pire, DbPuissance(PuissanceAutour(p, fa, fs) / fondamental));
    }
    return pire;
}

struct stCasAlias
{
    float fs;
    int famille;
    double valeurFinaleHistorique; // where a step that does not settle at 1 would end
};

constexpr stCasAlias kCas[] = {{44100.0f, 0, 1.001276}, {48000.0f, 1, 1.015316}, {96000.0f, 2, 1.011734}};
} // namespace

TEST(OscillateurAlias, SawAliasesStayFarBelowTheFundamental)
{
    for (const auto& cas : kCas)
    {
        COsc o(cas.fs, static_cast<float>(kFrequenceSaw));
        const double plancher = PlancherAlias(o, cas.fs);
        std::printf("[ alias ] saw %.0f Hz at %.0f Hz: worst alias below 10 kHz %.1f dB\n", kFrequenceSaw,
                    cas.fs, plancher);
        RecordProperty("alias_floor_" + std::to_string(static_cast<int>(cas.fs)), std::to_string(plancher));
        EXPECT_LT(plancher, -60.0) << cas.fs;
    }
}

// The step tables settle at exactly 1. A step that settles elsewhere leaves a naive jump of (final - 1) h
// at the end of every correction; this measures what that costs, to show why the tables settle at 1.
TEST(OscillateurAlias, StepSettlingAwayFromOneRaisesTheFloor)
{
    for (const auto& cas : kCas)
    {
        const stFamilleCorrection& f = FamilleCorrection(cas.famille);
        std::vector<float> echelon(static_cast<std::size_t>(f.longueur)), rampe(echelon.size());
        GenereTablesCorrection(cas.famille, cas.valeurFinaleHistorique, echelon.data(), rampe.data());
        stFamilleCorrection autre = f;
        autre.echelon = autre.impulsion = echelon.data();
        autre.rampe = rampe.data();

        COsc exact(cas.fs, static_cast<float>(kFrequenceSaw));
        COsc residuel(cas.fs, static_cast<float>(kFrequenceSaw));
        residuel.osc.ForceFamilleCorrection(&autre);
        const double avec = PlancherAlias(exact, cas.fs);
        const double sans = PlancherAlias(residuel, cas.fs);
        std::printf("[ alias ] at %.0f Hz: step settling at 1: %.1f dB; settling at %.6f: %.1f dB\n", cas.fs,
                    avec, cas.valeurFinaleHistorique, sans);
        EXPECT_LT(avec, sans) << cas.fs;
    }
}
