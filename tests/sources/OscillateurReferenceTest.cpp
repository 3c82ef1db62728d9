// The band-limited sawtooth against its additive reference (harmonics up to Nyquist, nothing above): what
// the corrections leave besides the harmonics, and where it comes from.

#include "OscillateurBanc.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace banc;

namespace
{
constexpr double kFs = 44100.0;
constexpr double kFrequence = 2637.0; // MIDI note 100
constexpr double kLimiteAlias = 10000.0;
constexpr double kGoalAlias = -90.0;
constexpr int kTaille = 65536;
constexpr int kPasLargeur = 20;   // widths 0, 0.05, ... 1
constexpr double kEcartMax = 1.0; // dB from the reference's harmonics

struct stReleve
{
    double plancher;   // dB, strongest fold-back below 10 kHz, relative to the fundamental
    double ecartBande; // dB, worst harmonic's distance from the reference's
};

// The oscillator's spectrum against the additive sawtooth's (amplitudes 1/k relative to the fundamental,
// every harmonic below Nyquist): fold-backs are what lies between the harmonics.
stReleve Releve(COsc& o, double fs = kFs)
{
    const auto p = Spectre(o.Rendu(kTaille, 8800));
    const double f0 = FrequencePic(p, fs, kFrequence * 0.98, kFrequence * 1.02);
    const double fondamental = PuissanceAutour(p, f0, fs);
    stReleve r{-400.0, 0.0};
    for (int k = 2; k * f0 < 40.0 * fs; ++k)
    {
        const double fh = k * f0;
        if (fh < 0.5 * fs)
        {
            const double ecart = DbPuissance(PuissanceAutour(p, fh, fs) / fondamental) - DbAmplitude(1.0 / k);
            if (std::fabs(ecart) > std::fabs(r.ecartBande)) r.ecartBande = ecart;
            continue;
        }
        const double fa = std::fabs(fh - std::round(fh / fs) * fs);
        if (fa > kLimiteAlias || fa < 30.0 || std::fabs(fa - std::round(fa / f0) * f0) < 30.0) continue;
        r.plancher = std::max(r.plancher, DbPuissance(PuissanceAutour(p, fa, fs) / fondamental));
    }
    return r;
}

} // namespace

// The fold-backs of the oscillator alone, drift off as a voice switches it off (depth 0): every width at
// note 100, at 44.1 and 48 kHz. They measured -64 dB (the sawtooth) to -60 dB (width 1) while the fast part
// of the drift still turned the pitch with the drift off; its jitter filled the spectrum between the
// harmonics. Without it: -115 dB or lower.
TEST(OscillateurReference, FoldBacksStayUnderTheGoalAtEveryWidth)
{
    for (float fs : {44100.0f, 48000.0f})
    {
        double pire = -400.0;
        for (int i = 0; i <= kPasLargeur; ++i)
        {
            const float w = static_cast<float>(i) / kPasLargeur;
            COsc o(fs, static_cast<float>(kFrequence), w, true);
            o.osc.DeTuneFreq(0.0f, 0.0f);
            const double plancher = Releve(o, fs).plancher;
            EXPECT_LT(plancher, kGoalAlias) << fs << " Hz, width " << w;
            pire = std::max(pire, plancher);
        }
        std::printf("[ reference ] every width at %.0f Hz: fold-backs below 10 kHz at most %.1f dB\n", fs,
                    pire);
    }
}

// The sawtooth's harmonics against the reference's, up to Nyquist: a step table that rolls off inside the
// band (a raised cosine from about 1.2 kHz on left the 8th harmonic, 21 kHz at note 100, 11 dB low) fails.
TEST(OscillateurReference, FamilyStepHoldsTheHarmonics)
{
    for (float fs : {44100.0f, 48000.0f})
    {
        COsc o(fs, static_cast<float>(kFrequence));
        const stReleve r = Releve(o, fs);
        std::printf("[ reference ] saw %.0f Hz at %.0f Hz: fold-backs %.1f dB, harmonics within %.2f dB\n",
                    kFrequence, fs, r.plancher, std::fabs(r.ecartBande));
        EXPECT_LT(std::fabs(r.ecartBande), kEcartMax) << fs;
    }
}
