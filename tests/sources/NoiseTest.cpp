#include "sources/Noise.h"

#include "modules/SourceFactice.h"
#include "sources/OscillateurBanc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace
{

constexpr int kF = 44;

// Averaged Hann-windowed power spectrum of a signal, blocks of 4096.
std::vector<double> Spectre(const std::vector<float>& s)
{
    constexpr std::size_t kN = 4096;
    std::vector<double> p(kN / 2, 0.0);
    for (std::size_t debut = 0; debut + kN <= s.size(); debut += kN)
    {
        std::vector<std::complex<double>> a(kN);
        for (std::size_t i = 0; i < kN; ++i)
            a[i] = s[debut + i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kN));
        banc::Fft(a);
        for (std::size_t k = 0; k < kN / 2; ++k)
            p[k] += std::norm(a[k]);
    }
    return p;
}

// Energy between two frequencies, in dB.
double EnergieBande(const std::vector<double>& p, double fe, double bas, double haut)
{
    const double pas = fe / (2.0 * static_cast<double>(p.size()));
    double e = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k)
        if (k * pas >= bas && k * pas < haut) e += p[k];
    return 10.0 * std::log10(e);
}

class NoiseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CNoise::sNbrInstance.Reinit();
        bruit.Init(44100.0f, kF);
    }
    void TearDown() override { bruit.Fin(); }

    // Renders `trames` frames of one voice's record.
    std::vector<float> Rendu(stEchangeAudio* s, int trames)
    {
        std::vector<float> v;
        for (int k = 0; k < trames; ++k)
        {
            bruit.Traitement();
            v.insert(v.end(), s->donnees, s->donnees + kF);
        }
        return v;
    }

    CNoise bruit;
};

} // namespace

TEST_F(NoiseTest, WhiteLevelAndFlatSpectrum)
{
    bruit.ActiveVoie(0, 1);
    stEchangeAudio* s = bruit.GetStructureEchangeSortie(CNoise::kSortieBlanc, 0);
    EXPECT_EQ(s->polarite, kPolariteBipolaire);
    const auto v = Rendu(s, 5000);
    // u = 2x - 1 of the logistic map has RMS 1/sqrt(2); the weight is 0.25 and the shelf trims the top.
    EXPECT_NEAR(Rms(v), 0.25 / std::sqrt(2.0), 0.03);
    const auto p = Spectre(v);
    // Equal-width bands carry equal energy for white noise.
    const double bas = EnergieBande(p, 44100.0, 200.0, 1200.0);
    const double milieu = EnergieBande(p, 44100.0, 2000.0, 3000.0);
    EXPECT_NEAR(milieu - bas, 0.0, 1.5);
}

TEST_F(NoiseTest, PinkFallsThreeDecibelsPerOctave)
{
    bruit.ActiveVoie(0, 1);
    stEchangeAudio* s = bruit.GetStructureEchangeSortie(CNoise::kSortieRose, 0);
    const auto v = Rendu(s, 5000);
    const auto p = Spectre(v);
    // Octave bands of pink noise carry equal energy.
    const double o1 = EnergieBande(p, 44100.0, 200.0, 400.0);
    const double o2 = EnergieBande(p, 44100.0, 800.0, 1600.0);
    const double o3 = EnergieBande(p, 44100.0, 3200.0, 6400.0);
    EXPECT_NEAR(o2 - o1, 0.0, 1.5);
    EXPECT_NEAR(o3 - o2, 0.0, 1.5);
}

TEST_F(NoiseTest, ActiveVoicesShareOneContinuousStream)
{
    stEchangeAudio* s0 = bruit.GetStructureEchangeSortie(CNoise::kSortieBlanc, 0);
    stEchangeAudio* s1 = bruit.GetStructureEchangeSortie(CNoise::kSortieBlanc, 1);
    bruit.Traitement();
    for (int i = 0; i < kF; ++i)
        ASSERT_EQ(s0->donnees[i], 0.0f); // no voice active: slices unchanged

    // Two active voices: voice 2's frame is the continuation of voice 0's.
    CNoise::sNbrInstance.Reinit();
    CNoise reference;
    reference.Init(44100.0f, kF);
    reference.ActiveVoie(0, 1);
    stEchangeAudio* r = reference.GetStructureEchangeSortie(CNoise::kSortieBlanc, 0);
    std::vector<float> suite;
    for (int k = 0; k < 4; ++k)
    {
        reference.Traitement();
        suite.insert(suite.end(), r->donnees, r->donnees + kF);
    }
    CNoise::sNbrInstance.Reinit();
    CNoise deux;
    deux.Init(44100.0f, kF);
    deux.ActiveVoie(0, 1);
    deux.ActiveVoie(2, 1);
    stEchangeAudio* d0 = deux.GetStructureEchangeSortie(CNoise::kSortieBlanc, 0);
    stEchangeAudio* d2 = deux.GetStructureEchangeSortie(CNoise::kSortieBlanc, 2);
    deux.Traitement();
    for (int i = 0; i < kF; ++i)
    {
        ASSERT_EQ(d0->donnees[i], suite[static_cast<std::size_t>(i)]);
        ASSERT_EQ(d2->donnees[i], suite[static_cast<std::size_t>(kF + i)]);
    }
    EXPECT_EQ(s1->donnees[0], 0.0f);
    reference.Fin();
    deux.Fin();
}

TEST_F(NoiseTest, LowColourSettlesAndTheOutputDecays)
{
    CSourceFactice c;
    c.Controle(-0.95f);
    bruit.ConnectionEntree(CNoise::kEntreeCouleur, c.Echange(), 1, 0, 0, 0);
    bruit.AmountConnectionEntree(1, CNoise::kEntreeCouleur, 0, 1.0f, 0);
    bruit.ActiveVoie(0, 1);
    stEchangeAudio* s = bruit.GetStructureEchangeSortie(CNoise::kSortieBlanc, 0);
    Rendu(s, 1);
    EXPECT_DOUBLE_EQ(bruit.Couleur(), 0.1);
    const auto v = Rendu(s, 2000);
    const std::vector<float> fin(v.end() - kF, v.end());
    EXPECT_LT(Rms(fin), 1e-4);
}

TEST_F(NoiseTest, LevelInputReadsThePolarityOfItsSource)
{
    struct Cas
    {
        int polarite;
        float valeur;
        float facteur; // 1 + sum with amount 1
    };
    for (const Cas& c : {Cas{kPolariteUnipolaire, 0.5f, 1.0f}, Cas{kPolariteUnipolaire, 1.0f, 2.0f},
                         Cas{kPolariteBipolaire, 0.5f, 1.5f}, Cas{kPolariteNonPrecisee, 0.0f, 0.0f}})
    {
        CNoise::sNbrInstance.Reinit();
        CNoise a, b;
        CNoise::sNbrInstance.Reinit();
        CNoise ref;
        a.Init(44100.0f, kF);
        ref.Init(44100.0f, kF);
        CSourceFactice niveau(kF, c.polarite);
        niveau.Controle(c.valeur);
        a.ConnectionEntree(CNoise::kEntreeNiveau, niveau.Echange(), 5, 3, 0, 0);
        a.AmountConnectionEntree(5, CNoise::kEntreeNiveau, 0, 1.0f, 3);
        a.ActiveVoie(3, 1);
        ref.ActiveVoie(3, 1);
        stEchangeAudio* sa = a.GetStructureEchangeSortie(CNoise::kSortieBlanc, 3);
        stEchangeAudio* sr = ref.GetStructureEchangeSortie(CNoise::kSortieBlanc, 3);
        a.Traitement();
        ref.Traitement();
        for (int i = 0; i < kF; ++i)
            ASSERT_NEAR(sa->donnees[i], sr->donnees[i] * c.facteur, 1e-6f) << c.polarite << " " << c.valeur;
        a.Fin();
        ref.Fin();
    }
}

TEST_F(NoiseTest, TypeSixSwitchesTheSelectedOutputToPink)
{
    bruit.ActiveVoie(0, 1);
    stEchangeAudio* sel = bruit.GetStructureEchangeSortie(CNoise::kSortieSelection, 0);
    stEchangeAudio* blanc = bruit.GetStructureEchangeSortie(CNoise::kSortieBlanc, 0);
    bruit.Traitement();
    EXPECT_EQ(sel->donnees, blanc->donnees);
    bruit.SetType(CNoise::kTypeRose, 0);
    EXPECT_NE(sel->donnees, blanc->donnees);
    bruit.Traitement();
    EXPECT_NE(sel->donnees[10], 0.0f); // pink is computed: a voice has type 6 and output 0 is held
    bruit.SetType(CNoise::kTypeBlanc, 0);
    EXPECT_EQ(sel->donnees, blanc->donnees);
    bruit.SetType(CNoise::kTypeRose, 99); // out of range: nothing
}

TEST_F(NoiseTest, DcCoefficientFollowsTheRate)
{
    EXPECT_NEAR(bruit.CoefDC(), std::pow(10.0, -32.0 / 44100.0), 1e-7);
    bruit.ChgtFreq(96000.0f);
    EXPECT_NEAR(bruit.CoefDC(), std::pow(10.0, -32.0 / 96000.0), 1e-7);
    bruit.ChgtFreq(0.0f);
    EXPECT_NEAR(bruit.CoefDC(), std::pow(10.0, -32.0 / 96000.0), 1e-7);
}

TEST_F(NoiseTest, SeedsFromTheInstanceCountAndCountingOfOutputs)
{
    CNoise::sNbrInstance.Reinit();
    CNoise premier;
    CNoise second;
    EXPECT_DOUBLE_EQ(premier.X0(), static_cast<double>(1.0f / 1000.0f));
    EXPECT_DOUBLE_EQ(second.X0(), static_cast<double>(2.0f / 1000.0f));
    CNoise::sNbrInstance.Reinit(1999);
    CNoise loin;
    EXPECT_DOUBLE_EQ(loin.X0(), static_cast<double>(0.1f));

    EXPECT_EQ(bruit.GetStructureEchangeSortie(3, 0), nullptr);
    EXPECT_EQ(bruit.OnOff(), 1); // still counted
    bruit.LibereStructureEchangeSortie(3, 0);
    EXPECT_EQ(bruit.OnOff(), 0);
    EXPECT_EQ(bruit.GetStructureEchangeSortie(CNoise::kSortieBlanc, 16), nullptr);
    bruit.LibereStructureEchangeSortie(CNoise::kSortieBlanc, 16);
}

TEST_F(NoiseTest, ClearsBothBuffersOnceAfterTheLastRelease)
{
    bruit.ActiveVoie(5, 1);
    stEchangeAudio* s = bruit.GetStructureEchangeSortie(CNoise::kSortieRose, 5);
    bruit.Traitement();
    EXPECT_NE(s->donnees[20], 0.0f);
    bruit.LibereStructureEchangeSortie(CNoise::kSortieRose, 5);
    bruit.Traitement();
    EXPECT_EQ(s->donnees[20], 0.0f);
}
