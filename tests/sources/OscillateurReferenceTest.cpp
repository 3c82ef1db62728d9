// The band-limited sawtooth against its additive reference (harmonics up to 16 kHz at 44.1 kHz, nothing
// above Nyquist): what the corrections leave besides the harmonics, and where it comes from.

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
constexpr double kGoalAliasHaut = -70.0;        // fold-backs from 10 kHz to Nyquist
constexpr double kFinSerie = 16000.0 / 44100.0; // of the rate: the series holds up to there
constexpr int kTaille = 65536;
constexpr int kPasLargeur = 20;   // widths 0, 0.05, ... 1
constexpr double kEcartMax = 1.0; // dB from the reference's harmonics

struct stReleve
{
    double plancher;   // dB, strongest fold-back below 10 kHz, relative to the fundamental
    double haut;       // dB, strongest fold-back from 10 kHz to Nyquist
    double ecartBande; // dB, worst harmonic's distance from the reference's
};

// The oscillator's spectrum against the additive sawtooth's (amplitudes 1/k relative to the fundamental,
// every harmonic below 16 kHz at 44.1 kHz): fold-backs are what lies between the harmonics.
stReleve Releve(COsc& o, double fs = kFs, double frequence = kFrequence)
{
    const auto p = Spectre(o.Rendu(kTaille, 8800));
    const double f0 = FrequencePic(p, fs, frequence * 0.98, frequence * 1.02);
    const double fondamental = PuissanceAutour(p, f0, fs);
    const spectre::stReplis replis = spectre::ReplisPires(p, fs, f0, kLimiteAlias);
    stReleve r{replis.dessous, replis.dessus, 0.0};
    for (int k = 2; k * f0 < 40.0 * fs; ++k)
    {
        const double fh = k * f0;
        if (fh >= kFinSerie * fs) break;
        const double ecart = DbPuissance(PuissanceAutour(p, fh, fs) / fondamental) - DbAmplitude(1.0 / k);
        if (std::fabs(ecart) > std::fabs(r.ecartBande)) r.ecartBande = ecart;
    }
    return r;
}

} // namespace

// The fold-backs of the oscillator alone, drift off as a voice switches it off (depth 0): every width at
// notes 84, 100 and 110, at 44.1 and 48 kHz; below 10 kHz under -90 dB, from there to Nyquist under -70 dB.
// They measured -64 dB (the sawtooth) to -60 dB (width 1) below 10 kHz while the fast part of the drift
// still turned the pitch with the drift off; its jitter filled the spectrum between the harmonics. Above
// 10 kHz they stood at -19 dB while the step passed the harmonics up to 28 kHz (h9 of note 100 folded to
// 20.4 kHz).
TEST(OscillateurReference, FoldBacksStayUnderTheGoalAtEveryWidth)
{
    for (float fs : {44100.0f, 48000.0f})
    {
        stReleve pire{-400.0, -400.0, 0.0};
        for (int note : {84, 100, 110})
            for (int i = 0; i <= kPasLargeur; ++i)
            {
                const float w = static_cast<float>(i) / kPasLargeur;
                const double frequence = 440.0 * std::pow(2.0, (note - 69) / 12.0);
                COsc o(fs, static_cast<float>(frequence), w, true);
                o.osc.DeTuneFreq(0.0f, 0.0f);
                const stReleve r = Releve(o, fs, frequence);
                EXPECT_LT(r.plancher, kGoalAlias) << fs << " Hz, note " << note << ", width " << w;
                EXPECT_LT(r.haut, kGoalAliasHaut) << fs << " Hz, note " << note << ", width " << w;
                pire.plancher = std::max(pire.plancher, r.plancher);
                pire.haut = std::max(pire.haut, r.haut);
            }
        std::printf("[ reference ] every width at %.0f Hz: fold-backs below 10 kHz at most %.1f dB, above "
                    "%.1f dB\n",
                    fs, pire.plancher, pire.haut);
    }
}

// The sawtooth's harmonics against the reference's, up to 16 kHz at 44.1 kHz: a step table that rolls off
// inside the band (a raised cosine from about 1.2 kHz on left the 8th harmonic, 21 kHz at note 100, 11 dB
// low) fails.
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
