// The fold-backs of the whole voice as the host hears them: a high note held through the filter opened
// at full level, rendered through the plug-in's ABI and measured on the spectrum of its output. Every
// harmonic above Nyquist that the oscillator lets through or that a saturator raises folds back to a
// frequency away from the harmonics; below 10 kHz each stays 90 dB under the fundamental, from there to
// Nyquist 70 dB, and with the drive before the filter 70 dB everywhere.
#include "JoueFixture.h"
#include "commun/SpectreFenetre.h"
#include "state/IndexParametres.h"

#include <cstdio>
#include <string>

namespace
{
constexpr int kTailleFft = 65536;
constexpr double kTenue = 0.3; // s: the attack and the filter's glide have passed
constexpr double kGoalDessous = -90.0;
constexpr double kGoalDessus = -70.0;
constexpr double kGoalDriveAvant = -70.0;

enum class EMode
{
    PasseBas,   // low-pass at 18 kHz
    PasseHaut,  // high-pass at 5 Hz
    PasseBande, // band-pass at 12 kHz
};

struct stCasAlias
{
    float fs;
    int note;
    int oscillateur; // 1 or 2, alone
    float largeur;   // its width
    EMode mode;
    float drive;       // 0 or 1
    bool driveAvant;   // the drive before the filter
    const char* saute; // why the case waits, or nullptr
};

// Cutoff knob positions: the knob reads a table whose last two points are 5 kHz at 0.9 and 18 kHz at 1,
// linear in between; 0 is 5 Hz.
constexpr float kCoupurePasseBas = 1.0f;
constexpr float kCoupurePasseHaut = 0.0f;
constexpr float kCoupurePasseBande = 0.9f + 0.1f * (12000.0f - 5000.0f) / (18000.0f - 5000.0f);

std::string Nom(const ::testing::TestParamInfo<stCasAlias>& info)
{
    const stCasAlias& c = info.param;
    const char* mode =
        c.mode == EMode::PasseBas ? "PasseBas" : (c.mode == EMode::PasseHaut ? "PasseHaut" : "PasseBande");
    return std::to_string(static_cast<int>(c.fs)) + "_note" + std::to_string(c.note) + "_osc" +
           std::to_string(c.oscillateur) + "_largeur" + std::to_string(static_cast<int>(c.largeur * 100.0f)) +
           "_" + mode + "_drive" + std::to_string(static_cast<int>(c.drive)) + (c.driveAvant ? "_avant" : "");
}
} // namespace

class AliasVoix : public JoueFixture, public ::testing::WithParamInterface<stCasAlias>
{
protected:
    void Regle(const stCasAlias& c)
    {
        Param(kDETUNE, 0.0f);
        Param(kSTEREO_ON, 0.0f);
        for (int effet : {kDELAY_ON, kCHORUS_ON, kPHASER_ON, kEQ_ON, kREVERB_ON})
            Param(effet, 0.0f);
        const bool un = c.oscillateur == 1;
        Param(kVOLUME1_3_OSCILLATEUR1, un ? 1.0f : 0.0f);
        Param(kVOLUME2_3_OSCILLATEUR1, un ? 1.0f : 0.0f);
        Param(kLEVEL_OSCILLATEUR2, un ? 0.0f : 1.0f);
        Param(un ? kWAVE_OSCILLATEUR1 : kWAVE_OSCILLATEUR2, c.largeur);
        Param(kRESONNANCE_FILTRE, 0.0f);
        Param(kKEYB_AMOUNT_FILTRE, 0.0f);
        Param(kADSR2_AMOUNT_FILTRE, 0.0f);
        Param(kOVERDRIVE_FILTRE, c.drive);
        Param(kPRE_FILTER_DRIVE, c.driveAvant ? 1.0f : 0.0f);
        const float type = c.mode == EMode::PasseBas ? 0.0f : (c.mode == EMode::PasseBande ? 1.0f : 2.0f);
        Param(kTYPE_FILTRE_PARAM, type);
        ASSERT_EQ(LitParam(kTYPE_FILTRE_PARAM), type);
        Param(kFREQUENCE_FILTRE, c.mode == EMode::PasseBas
                                     ? kCoupurePasseBas
                                     : (c.mode == EMode::PasseHaut ? kCoupurePasseHaut : kCoupurePasseBande));
    }
};

TEST_P(AliasVoix, FoldBacksStayUnderTheirGoals)
{
    const stCasAlias& c = GetParam();
    if (c.saute != nullptr) GTEST_SKIP() << c.saute;
    Demarre(c.fs, 512, 1);
    Regle(c);
    Rend(Ech(0.1));
    Note(c.note, 100);
    const stSon s = Rend(Ech(kTenue) + kTailleFft);
    ASSERT_TRUE(ToutFini(s));
    const std::vector<float> tenue(s.g.end() - kTailleFft, s.g.end());
    const auto p = spectre::Spectre(tenue);
    const double attendue = 440.0 * std::pow(2.0, (c.note - 69) / 12.0);
    const double f0 = spectre::FrequencePic(p, c.fs, attendue * 0.97, attendue * 1.03);
    const spectre::stReplis r = spectre::ReplisPires(p, c.fs, f0);
    std::printf("[ alias ] %s: f0 %.1f Hz, below 10 kHz %.1f dB, above %.1f dB\n", Nom({c, 0}).c_str(), f0,
                r.dessous, r.dessus);
    if (c.driveAvant)
    {
        EXPECT_LE(std::max(r.dessous, r.dessus), kGoalDriveAvant);
        return;
    }
    EXPECT_LE(r.dessous, kGoalDessous);
    EXPECT_LE(r.dessus, kGoalDessus);
}

// Measured before the correction tables stopped what lies above Nyquist, the low-pass cases stood at -62
// dB below 10 kHz and -32 to -35 dB above (h17 of note 100 folding to 726 Hz, h10 to 17.7 kHz); the bare
// oscillator meets both goals at every width (OscillateurReference). Before the state-variable filter's
// loop curve and the high-pass's output stage were band-limited, the band-pass at 44.1 kHz stood at -62.5
// dB below 10 kHz, the 48 kHz one at -80.2, the high-pass at 44.1 kHz at -88.6. With the output stage's
// curve at the rate, the band-pass at 44.1 kHz stood at -88.1 / -67.8 dB (its folds partly cancelling the
// loop curve's), the drives at 1 after the filter at -30.9 dB (high-pass) and -25.7 (band-pass); at twice
// the rate at -46.9 / -34.9 and -44.5 / -23.5, and the low-pass's at 4x at -87.0 / -84.3, where the curve
// folds back what it raises from about 154 kHz on. The drive after the filter now runs at 8x on every
// oversampled path: -115.1 / -126.0 (low-pass), -108.1 / -106.5 (high-pass). With the drive before the
// filter at the rate, the high-pass stood at -30.9 dB below 10 kHz and -26.2 above; with that drive at four
// times the rate but sampled, at -65.2 to -71.1 below and -67.8 to -71.0 above (what it raises near four
// times the rate folds into the band); averaged over each segment, -86.0 to -120.4 and -87.0 to -112.1.
// With the state-variable filter's loop curve of a cubic term (the ladder's), the band-pass at 12 kHz at
// 44.1 kHz stood at -81.9 / -72.5 (drive 0) and -79.5 / -69.9 (drive 1 after), with the drive before it
// at -88.6 / -52.1 (44.1 kHz, note 110) and -74.0 / -54.1 (48 kHz, note 84).
INSTANTIATE_TEST_SUITE_P(
    Cas, AliasVoix,
    ::testing::Values(stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseBas, 0.0f, false, nullptr},
                      stCasAlias{48000.0f, 100, 1, 0.25f, EMode::PasseBas, 0.0f, false, nullptr},
                      stCasAlias{44100.0f, 84, 1, 0.0f, EMode::PasseBas, 0.0f, false, nullptr},
                      stCasAlias{44100.0f, 110, 2, 0.75f, EMode::PasseBas, 0.0f, false, nullptr},
                      stCasAlias{48000.0f, 100, 2, 1.0f, EMode::PasseBas, 0.0f, false, nullptr},
                      stCasAlias{48000.0f, 110, 1, 0.5f, EMode::PasseBas, 0.0f, false, nullptr},
                      stCasAlias{48000.0f, 100, 1, 0.25f, EMode::PasseHaut, 0.0f, false, nullptr},
                      stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseBas, 1.0f, false, nullptr},
                      stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseHaut, 0.0f, false, nullptr},
                      stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseBande, 0.0f, false, nullptr},
                      stCasAlias{48000.0f, 110, 2, 0.75f, EMode::PasseBande, 0.0f, false, nullptr},
                      stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseHaut, 1.0f, false, nullptr},
                      stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseBande, 1.0f, false, nullptr},
                      stCasAlias{48000.0f, 110, 2, 0.75f, EMode::PasseHaut, 1.0f, false, nullptr},
                      stCasAlias{48000.0f, 84, 1, 0.0f, EMode::PasseBas, 1.0f, false, nullptr},
                      stCasAlias{44100.0f, 110, 1, 0.5f, EMode::PasseHaut, 1.0f, false, nullptr},
                      stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseHaut, 1.0f, true, nullptr},
                      stCasAlias{44100.0f, 100, 1, 0.25f, EMode::PasseBas, 1.0f, true, nullptr},
                      stCasAlias{44100.0f, 110, 2, 0.75f, EMode::PasseBande, 1.0f, true, nullptr},
                      stCasAlias{44100.0f, 84, 1, 0.0f, EMode::PasseHaut, 1.0f, true, nullptr},
                      stCasAlias{48000.0f, 100, 2, 1.0f, EMode::PasseHaut, 1.0f, true, nullptr},
                      stCasAlias{48000.0f, 110, 1, 0.5f, EMode::PasseBas, 1.0f, true, nullptr},
                      stCasAlias{48000.0f, 84, 2, 0.25f, EMode::PasseBande, 1.0f, true, nullptr}),
    Nom);
