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

// A neutral section (a shelf at 0 dB) skipped against the same section run: what the skip may change is the
// running section's rounding in its correction shelf (its pole and zero cancel), one float rounding of a
// sample (2^-23 of it, about 1.2e-7), and the states a glide onto 0 dB leaves below 1e-10 as the skip
// begins: kEcartNeutreRelatif of each sample plus kEcartNeutreAbsolu of the signal's peak.
namespace
{
constexpr double kEcartNeutreRelatif = 1.2e-7;
constexpr double kEcartNeutreAbsolu = 1e-9;

// The largest error beyond the tolerance (0 within it) and the peak of the reference.
double Depassement(const std::vector<float>& a, const std::vector<float>& reference)
{
    const double crete = Crete(reference, 0, static_cast<int>(reference.size()));
    double pire = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const double b = reference[i];
        const double ecart = std::fabs(static_cast<double>(a[i]) - b);
        pire = std::fmax(pire, ecart - kEcartNeutreRelatif * std::fabs(b) - kEcartNeutreAbsolu * crete);
    }
    return pire;
}

std::vector<float> Signal(int n, uint32_t graine)
{
    std::vector<float> s = Bruit(n, 0.4, graine);
    const std::vector<float> t = Sinus(97.0 + graine % 50, 44100.0, n, 0.5);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += t[i];
    return s;
}

struct CasNeutre
{
    int type;
    float frequence, q, fe;
};

class Filtrage12dBNeutre : public ::testing::TestWithParam<CasNeutre>
{
};
} // namespace

TEST_P(Filtrage12dBNeutre, AtZeroDbTheSectionGivesItsInputAndIsSkipped)
{
    const CasNeutre c = GetParam();
    Section saute(c.type, c.frequence, 0.0f, c.q, c.fe), joue(c.type, c.frequence, 0.0f, c.q, c.fe);
    joue.f.SetSautNeutre(0);
    const std::vector<float> e = Signal(4410, 7u);
    EXPECT_EQ(Rendu(saute.f, e), e);
    EXPECT_TRUE(saute.f.EstSaute());
    const std::vector<float> sortie = Rendu(joue.f, e);
    EXPECT_FALSE(joue.f.EstSaute());
    EXPECT_LE(Depassement(sortie, e), 0.0);
    // Not neutral a little off 0 dB: it filters, and is not skipped.
    saute.f.SetParamFiltre(c.frequence, 0.01f, c.q);
    Rendu(saute.f, e);
    EXPECT_FALSE(saute.f.EstSaute());
}

INSTANTIATE_TEST_SUITE_P(
    Reglages, Filtrage12dBNeutre,
    ::testing::Values(CasNeutre{CFiltrage12dB::kTypePlateauGrave, 300.0f, 0.707f, 44100.0f},
                      CasNeutre{CFiltrage12dB::kTypePlateauGrave, 12.0f, 40.0f, 96000.0f},
                      CasNeutre{CFiltrage12dB::kTypePlateauAigu, 5000.0f, 2.0f, 44100.0f},
                      CasNeutre{CFiltrage12dB::kTypePlateauAigu, 19000.0f, 0.1f, 48000.0f}));

// The gain moved off 0 dB mid-stream, back onto it and off again, in one band or both, through the stereo
// cascade or the calls one by one: sections that skip while neutral follow sections that never skip
// within the tolerance above, and skip again once the glide onto 0 dB has died away.
namespace
{
struct CasGlisseNeutre
{
    bool bouge[2]; // the bands whose gain moves
    bool stereo;   // FiltrageStereo, or each section's own call
};

class Filtrage12dBGlisseNeutre : public ::testing::TestWithParam<CasGlisseNeutre>
{
};
} // namespace

TEST_P(Filtrage12dBGlisseNeutre, SkippedSectionsFollowSectionsThatNeverSkip)
{
    const CasGlisseNeutre c = GetParam();
    constexpr float kFe = 44100.0f;
    const CasNeutre bandes[2] = {{CFiltrage12dB::kTypePlateauGrave, 300.0f, 1.5f, kFe},
                                 {CFiltrage12dB::kTypePlateauAigu, 5000.0f, 0.707f, kFe}};
    CFiltrage12dB sautant[2][2], temoin[2][2]; // [band][side]
    for (int b = 0; b < 2; ++b)
        for (int s = 0; s < 2; ++s)
            for (CFiltrage12dB* f : {&sautant[b][s], &temoin[b][s]})
            {
                f->Init(kFe, kTrame);
                f->SetTypeFiltre(bandes[b].type);
                f->SetTableOn(1);
                f->SetCorrection(1);
                f->SetActif(1);
                f->SetParamFiltre(bandes[b].frequence, 0.0f, bandes[b].q);
                if (f == &temoin[b][s]) f->SetSautNeutre(0);
            }
    constexpr int kN = 79380; // 1.8 s
    std::vector<float> l = Signal(kN, 1u), r = Signal(kN, 2u);
    std::vector<float> l2 = l, r2 = r;
    // Gains from these samples on (0.2 s, 0.5 s, 1.5 s: the glide onto 0 dB settles in about 0.3 s of
    // calls of 44 samples), and where the skip is checked (before each move).
    const struct
    {
        int debut;
        float gain;
    } etapes[] = {{8820, 6.0f}, {22050, 0.0f}, {66150, -9.0f}};
    auto rend = [&](CFiltrage12dB(&f)[2][2], float* gauche, float* droite, int n)
    {
        if (c.stereo)
        {
            CFiltrage12dB* g[2] = {&f[0][0], &f[1][0]};
            CFiltrage12dB* d[2] = {&f[0][1], &f[1][1]};
            CFiltrage12dB::FiltrageStereo(g, d, 2, gauche, droite, n);
            return;
        }
        for (int b = 0; b < 2; ++b)
        {
            f[b][0].Filtrage12dB(gauche, gauche, n);
            f[b][1].Filtrage12dB(droite, droite, n);
        }
    };
    const int tailles[] = {44, 44, 13, 44, 44, 3, 44, 200};
    std::size_t etape = 0;
    for (int debut = 0, k = 0; debut < kN; ++k)
    {
        if (etape < std::size(etapes) && debut >= etapes[etape].debut)
        {
            for (int b = 0; b < 2; ++b)
            {
                // Skipped up to here, wherever the band is at 0 dB (and its glide has died away).
                const bool neutre = etape != 1 || !c.bouge[b];
                EXPECT_EQ(sautant[b][0].EstSaute(), neutre) << "band " << b << " before step " << etape;
                EXPECT_EQ(sautant[b][1].EstSaute(), neutre) << "band " << b << " before step " << etape;
                if (!c.bouge[b]) continue;
                for (int s = 0; s < 2; ++s)
                    for (CFiltrage12dB* f : {&sautant[b][s], &temoin[b][s]})
                        f->SetParamFiltre(bandes[b].frequence, etapes[etape].gain, bandes[b].q);
            }
            ++etape;
        }
        const int n = std::min(tailles[k % std::size(tailles)], kN - debut);
        rend(sautant, l.data() + debut, r.data() + debut, n);
        rend(temoin, l2.data() + debut, r2.data() + debut, n);
        debut += n;
    }
    EXPECT_LE(Depassement(l, l2), 0.0);
    EXPECT_LE(Depassement(r, r2), 0.0);
    // The moves reached the output: the bands filtered between them.
    EXPECT_GT(Crete(l2, 0, kN), 0.5);
    double ecartEntree = 0.0;
    const std::vector<float> e = Signal(kN, 1u);
    for (int i = 66150; i < kN; ++i)
        ecartEntree = std::fmax(ecartEntree, std::fabs(static_cast<double>(l2[i]) - e[i]));
    EXPECT_GT(ecartEntree, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Bandes, Filtrage12dBGlisseNeutre,
                         ::testing::Values(CasGlisseNeutre{{true, false}, true},
                                           CasGlisseNeutre{{false, true}, true},
                                           CasGlisseNeutre{{true, true}, true},
                                           CasGlisseNeutre{{true, false}, false},
                                           CasGlisseNeutre{{true, true}, false}));
