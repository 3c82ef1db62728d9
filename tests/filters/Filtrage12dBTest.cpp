#include "filters/Filtrage12dB.h"
#include "filters/Mesures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

using namespace mesures;

namespace
{
constexpr int kTrame = 44;

// Runs a signal through the section in frames, in place as the engine does.
std::vector<float> Rendu(CFiltrage12dB& f, std::vector<float> s)
{
    for (std::size_t debut = 0; debut < s.size(); debut += kTrame)
    {
        const int n = static_cast<int>(std::min<std::size_t>(kTrame, s.size() - debut));
        f.Filtrage12dB(s.data() + debut, s.data() + debut, n);
    }
    return s;
}

double GainMesure(CFiltrage12dB& f, double frequence, double fe)
{
    const int n = static_cast<int>(fe / 2);
    Rendu(f, std::vector<float>(static_cast<std::size_t>(fe / 10), 0.0f)); // let the settings glide home
    const auto s = Rendu(f, Sinus(frequence, fe, n, 0.1));
    return Amplitude(s, frequence, fe, n / 2, n) / 0.1;
}

// A section as the engine sets it up: table-driven, corrected, active.
struct Section
{
    Section(int type, float frequence, float gainDb, float q, float fe = 44100.0f)
    {
        f.Init(fe, kTrame);
        f.SetTypeFiltre(type);
        f.SetTableOn(1);
        f.SetCorrection(1);
        f.SetActif(1);
        f.SetParamFiltre(frequence, gainDb, q);
    }
    CFiltrage12dB f;
};
} // namespace

struct CasPlateau
{
    int type;
    float frequence, gainDb, q;
    double fBas, attenduBas, fHaut, attenduHaut;
};

class Filtrage12dBPlateau : public ::testing::TestWithParam<CasPlateau>
{
};

TEST_P(Filtrage12dBPlateau, ShelfGainsAtTheEndsAndHalfwayAtTheCorner)
{
    const CasPlateau c = GetParam();
    for (float fe : {44100.0f, 96000.0f})
    {
        Section s(c.type, c.frequence, c.gainDb, c.q, fe);
        EXPECT_NEAR(DbAmplitude(GainMesure(s.f, c.fBas, fe)), c.attenduBas, 0.6) << fe;
        EXPECT_NEAR(DbAmplitude(GainMesure(s.f, c.fHaut, fe)), c.attenduHaut, 0.6) << fe;
        EXPECT_NEAR(DbAmplitude(GainMesure(s.f, c.frequence, fe)), c.gainDb / 2.0, 0.6) << fe;
    }
}

INSTANTIATE_TEST_SUITE_P(Bandes, Filtrage12dBPlateau,
                         ::testing::Values(CasPlateau{11, 300.0f, 6.0f, 0.707f, 20.0, 6.0, 10000.0, 0.0},
                                           CasPlateau{11, 1000.0f, -12.0f, 0.707f, 30.0, -12.0, 15000.0, 0.0},
                                           CasPlateau{10, 3000.0f, 6.0f, 0.707f, 100.0, 0.0, 18000.0, 6.0},
                                           CasPlateau{10, 5000.0f, -15.0f, 0.707f, 200.0, 0.0, 19000.0,
                                                      -15.0}));

TEST(Filtrage12dB, ResonanceAddsAnOvershootBumpToTheShelf)
{
    Section plat(11, 500.0f, 6.0f, 0.707f), resonant(11, 500.0f, 6.0f, 2.0f);
    double maxPlat = 0.0, maxResonant = 0.0;
    for (double f = 20.0; f < 5000.0; f *= 1.05)
    {
        maxPlat = std::fmax(maxPlat, plat.f.Reponse(f));
        maxResonant = std::fmax(maxResonant, resonant.f.Reponse(f));
    }
    EXPECT_NEAR(DbAmplitude(maxPlat), 6.0, 0.3);
    EXPECT_GT(DbAmplitude(maxResonant), 7.5);
}

TEST(Filtrage12dB, TableDrivenCoefficientsMatchTheDirectOnes)
{
    for (int type : {1, 2, 3, 4, 6, 10, 11})
        for (float frequence : {37.0f, 440.0f, 2500.0f, 17000.0f})
        {
            CFiltrage12dB direct, table;
            for (CFiltrage12dB* f : {&direct, &table})
            {
                f->Init(48000.0f, kTrame);
                f->SetTypeFiltre(type);
                f->SetActif(1);
                f->SetParamFiltre(frequence, 5.0f, 1.2f);
            }
            table.SetTableOn(1);
            for (double probe : {30.0, 400.0, 3000.0, 15000.0})
                EXPECT_NEAR(DbAmplitude(table.Reponse(probe)), DbAmplitude(direct.Reponse(probe)), 0.05)
                    << "type " << type << " f " << frequence << " at " << probe;
        }
}

TEST(Filtrage12dB, CorrectionBringsTheHighShelfCloserToItsAnaloguePrototypeNearNyquist)
{
    // Analogue high shelf at 14 kHz, +12 dB, Q 0.707, evaluated at 0.45 x 44.1 kHz.
    const double A = std::pow(10.0, 12.0 / 40.0);
    const double w = 0.45 * 44100.0 / 14000.0;
    const std::complex<double> s(0.0, w);
    const double q = 0.707;
    const double analogique =
        std::abs(A * (A * s * s + s * (std::sqrt(A) / q) + 1.0) / (s * s + s * (std::sqrt(A) / q) + A));
    CFiltrage12dB sans, avec;
    for (CFiltrage12dB* f : {&sans, &avec})
    {
        f->Init(44100.0f, kTrame);
        f->SetTypeFiltre(10);
        f->SetActif(1);
        f->SetParamFiltre(14000.0f, 12.0f, 0.707f);
    }
    avec.SetCorrection(1);
    const double ecartSans = std::fabs(DbAmplitude(sans.Reponse(0.45 * 44100.0)) - DbAmplitude(analogique));
    const double ecartAvec = std::fabs(DbAmplitude(avec.Reponse(0.45 * 44100.0)) - DbAmplitude(analogique));
    EXPECT_LT(ecartAvec, 0.5 * ecartSans);
    EXPECT_LT(ecartAvec, 1.5);
    // Far below the correction's corner nothing changes.
    EXPECT_NEAR(DbAmplitude(avec.Reponse(1000.0)), DbAmplitude(sans.Reponse(1000.0)), 0.05);
}

TEST(Filtrage12dB, InactiveOrUnknownTypesPassTheSignalUnchanged)
{
    for (int type : {0, 7, 8, 9, 12, -1})
    {
        Section s(type, 1000.0f, 12.0f, 1.0f);
        const auto e = Bruit(441);
        EXPECT_EQ(Rendu(s.f, e), e) << type;
    }
    Section s(11, 1000.0f, 12.0f, 1.0f);
    s.f.SetActif(0);
    std::vector<float> e = Bruit(441), out(441);
    s.f.Filtrage12dB(e.data(), out.data(), 441);
    EXPECT_EQ(out, e);
}

TEST(Filtrage12dB, ReStartClearsTheStatesAndTheCorrectionHistory)
{
    Section s(11, 100.0f, 12.0f, 2.0f);
    Rendu(s.f, Bruit(4410, 1.0));
    s.f.ReStart();
    const auto out = Rendu(s.f, std::vector<float>(441, 0.0f));
    EXPECT_EQ(Crete(out, 0, 441), 0.0);
}

TEST(Filtrage12dB, ExtremeSettingsStayFiniteAndDecayWithoutDenormals)
{
    for (int type : {1, 2, 3, 4, 5, 6, 10, 11})
        for (float frequence : {0.0f, 10.0f, 2000.0f, 30000.0f, 1e9f})
            for (float q : {0.0f, 40.0f})
                for (float gain : {-30.0f, 100.0f})
                {
                    Section s(type, frequence, gain, q, 192000.0f);
                    std::vector<float> e = Bruit(4400, 10.0);
                    e.resize(e.size() + 96000, 0.0f);
                    const auto out = Rendu(s.f, e);
                    ASSERT_TRUE(ToutFini(out)) << type << " " << frequence << " " << q << " " << gain;
                    EXPECT_TRUE(SansDenormal(out));
                    // A 10 Hz resonance rings for seconds; the others have died away half a second on.
                    if (frequence >= 2000.0f)
                    {
                        const int n = static_cast<int>(out.size());
                        EXPECT_LT(Crete(out, n - 100, n), 1e-3) << type << " " << frequence << " " << q;
                    }
                }
}

TEST(Filtrage12dB, ANanIsForgottenAfterTheBlockItArrivedIn)
{
    Section s(10, 3000.0f, 6.0f, 1.0f);
    std::vector<float> e = Sinus(5000.0, 44100.0, 4400, 0.5);
    e[50] = std::nanf("");
    const auto out = Rendu(s.f, e);
    EXPECT_TRUE(ToutFini(out));
    EXPECT_GT(Rms(out, 3000, 4400), 0.1);
}
