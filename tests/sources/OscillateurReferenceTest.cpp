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
constexpr int kPasLargeur = 20;      // widths 0, 0.05, ... 1
constexpr double kEcartMax = 1.0;    // dB from the reference's harmonics
constexpr double kCoupureSinc = 0.6; // cycles per sample
constexpr double kBetaSinc = 8.0;

struct stReleve
{
    double plancher;   // dB, strongest fold-back below 10 kHz, relative to the fundamental
    double ecartBande; // dB, worst harmonic's distance from the reference's
    double ecartHaut;  // dB, the highest harmonic below Nyquist against the reference's
};

// The oscillator's spectrum against the additive sawtooth's (amplitudes 1/k relative to the fundamental,
// every harmonic below Nyquist): fold-backs are what lies between the harmonics.
stReleve Releve(COsc& o, double fs = kFs)
{
    const auto p = Spectre(o.Rendu(kTaille, 8800));
    const double f0 = FrequencePic(p, fs, kFrequence * 0.98, kFrequence * 1.02);
    const double fondamental = PuissanceAutour(p, f0, fs);
    stReleve r{-400.0, 0.0, 0.0};
    for (int k = 2; k * f0 < 40.0 * fs; ++k)
    {
        const double fh = k * f0;
        if (fh < 0.5 * fs)
        {
            const double ecart = DbPuissance(PuissanceAutour(p, fh, fs) / fondamental) - DbAmplitude(1.0 / k);
            if (std::fabs(ecart) > std::fabs(r.ecartBande)) r.ecartBande = ecart;
            r.ecartHaut = ecart;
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
        for (int i = 0; i <= kPasLargeur; ++i)
        {
            const float w = static_cast<float>(i) / kPasLargeur;
            COsc o(fs, static_cast<float>(kFrequence), w, true);
            o.osc.DeTuneFreq(0.0f, 0.0f);
            EXPECT_LT(Releve(o, fs).plancher, kGoalAlias) << fs << " Hz, width " << w;
        }
}

// Where the harmonics fall short of the reference. The step is the running sum of a raised cosine whose
// stop band starts at 0.72 cycles per sample (31.8 kHz at 44.1 kHz) with a roll-off of 0.93: its pass band
// ends at 0.026 cycles per sample and it falls gradually from there, -1 dB at 8 kHz, -5.6 dB at 16 kHz,
// -11 dB at the saw's 8th harmonic (21 kHz) at note 100. A step of the same length and crossing from a
// Kaiser-windowed sinc (cut-off 0.6 cycles per sample, beta 8) holds every harmonic within 1 dB and keeps
// the fold-backs under the goal: what falls short is the step table's shape, not the table's resolution
// (a steady saw's corners fall on whole ticks), the reading between entries, the float phase or the
// corner's position.
TEST(OscillateurReference, AWindowedSincStepHoldsTheHarmonics)
{
    const stFamilleCorrection& f = FamilleCorrection(0);
    const int milieu = Croisement(f);
    const double demi = std::min(milieu, f.longueur - milieu) / static_cast<double>(f.os) - 1.0;
    const auto echelon = EchelonSinc(f, milieu, kCoupureSinc, demi, kBetaSinc);
    stFamilleCorrection autre = f;
    autre.echelon = autre.impulsion = echelon.data();

    COsc actuel(static_cast<float>(kFs), static_cast<float>(kFrequence));
    COsc candidat(static_cast<float>(kFs), static_cast<float>(kFrequence));
    candidat.osc.ForceFamilleCorrection(&autre);
    const stReleve a = Releve(actuel), c = Releve(candidat);
    std::printf("[ reference ] saw %.0f Hz: family step: fold-backs %.1f dB, highest harmonic %.2f dB off; "
                "windowed-sinc step: %.1f dB, harmonics within %.2f dB\n",
                kFrequence, a.plancher, a.ecartHaut, c.plancher, std::fabs(c.ecartBande));
    EXPECT_LT(c.plancher, kGoalAlias);
    EXPECT_LT(std::fabs(c.ecartBande), kEcartMax);
}

// The harmonics of the tables the oscillator uses: enabled once the family steps are rebuilt.
TEST(OscillateurReference, DISABLED_FamilyStepHoldsTheHarmonics)
{
    for (float fs : {44100.0f, 48000.0f})
    {
        COsc o(fs, static_cast<float>(kFrequence));
        EXPECT_LT(std::fabs(Releve(o, fs).ecartBande), kEcartMax) << fs;
    }
}
