#include "sources/Chaos.h"

#include "commun/MesuresAudio.h"
#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;

// A chaos oscillator held, forced on and active.
struct ChaosTenu
{
    CChaos chaos;
    stEchangeAudio* sortie = nullptr;
    explicit ChaosTenu(int type, float frequence = 261.0f)
    {
        chaos.Init(kFs, kN);
        sortie = chaos.GetStructureEchangeSortie(0);
        chaos.SetTypeAlgo(type);
        chaos.SetFrequence(frequence);
        chaos.ForceOnOf(1);
        chaos.Actif(1);
    }
    ~ChaosTenu() { chaos.Fin(); }
    std::vector<float> Trames(int n)
    {
        std::vector<float> out;
        for (int f = 0; f < n; ++f)
        {
            chaos.Traitement();
            out.insert(out.end(), sortie->donnees, sortie->donnees + kN);
        }
        return out;
    }
};

} // namespace

TEST(Chaos, StateAfterInit)
{
    CChaos chaos;
    chaos.Init(kFs, kN);
    EXPECT_EQ(chaos.GetType(), CChaos::kType2Masses);
    EXPECT_DOUBLE_EQ(chaos.GetPs(), 2150.0);
    EXPECT_DOUBLE_EQ(chaos.GetKc(), 1.0);
    EXPECT_DOUBLE_EQ(chaos.GetGain(), 1.0);
    EXPECT_EQ(chaos.GetNbrEchTraitement(), 44);
    double x, y, z;
    chaos.GetEtat(&x, &y, &z);
    const double n = static_cast<double>(CChaos::sCptInstance.Valeur());
    EXPECT_DOUBLE_EQ(x, 0.1 + 0.0001 * n);
    EXPECT_DOUBLE_EQ(y, 0.2 + 0.0001 * n);
    EXPECT_DOUBLE_EQ(z, 10.3 + 0.0001 * n);
    chaos.Fin();
}

TEST(Chaos, TablesAndSubStepCounts)
{
    const float* t = CChaos::sTableAdaptFreqRaideur;
    EXPECT_FLOAT_EQ(CChaos::ParamVersTable(0.0f, t, 100), 1.3325f);
    EXPECT_FLOAT_EQ(CChaos::ParamVersTable(1.0f, t, 100), 1.0216f);
    EXPECT_NEAR(CChaos::ParamVersTable(0.5f, t, 100), 1.024f, 1e-6f);
    EXPECT_FLOAT_EQ(CChaos::ParamVersTable(std::numeric_limits<float>::quiet_NaN(), t, 100), 1.3325f);

    struct Cas
    {
        double h;
        int n;
    };
    for (const Cas& c : {Cas{0.0005, 1}, Cas{0.01, 2}, Cas{0.02, 4}, Cas{0.05, 8}, Cas{0.1, 12}, Cas{0.2, 24},
                         Cas{0.24, 48}, Cas{0.41, 48}})
        EXPECT_EQ(CChaos::NombreSousPas(c.h), c.n) << c.h;
}

TEST(Chaos, FrequencyIsClampedAndScalesTheSpeed)
{
    struct Cas
    {
        int type;
        float f0;
        float f;
        double vitesse;
    };
    const Cas cas[] = {{CChaos::kTypeLorenz, 0.0f, 0.001f, 0.002 / 261.0},
                       {CChaos::kTypeLorenz, 5000.0f, 3000.0f, 6000.0 / 261.0},
                       {CChaos::kTypeLorenz, 261.0f, 261.0f, 2.0},
                       {CChaos::kType2Masses, 261.0f, 261.0f, 1.0},
                       {CChaos::kTypeRossler, 130.5f, 130.5f, 1.0}};
    for (const Cas& c : cas)
    {
        ChaosTenu t(c.type, c.f0);
        t.Trames(200);
        EXPECT_NEAR(t.chaos.GetFrequenceCourante(), c.f, c.f * 1e-4f) << c.f0;
        EXPECT_NEAR(t.chaos.GetVitesse(), c.vitesse, c.vitesse * 1e-4) << c.f0;
    }
}

TEST(Chaos, PitchModulationDoublesAtTwelveSemitones)
{
    ChaosTenu t(CChaos::kTypeLorenz, 100.0f);
    CSourceFactice mod;
    mod.Controle(1.0f);
    t.chaos.ConnectionEntree(CChaos::kEntreePitch, mod.Echange(), 5, 0, 0);
    t.chaos.AmountConnectionEntree(5, CChaos::kEntreePitch, 0, 12.0f);
    t.Trames(300);
    EXPECT_NEAR(t.chaos.GetFrequenceCourante(), 100.0 * std::pow(1.0594631f, 12.0), 0.01);
    EXPECT_EQ(t.chaos.ConnectionEntree(0, mod.Echange(), 6, 0, 0), 0);
    EXPECT_EQ(t.chaos.ConnectionEntree(3, mod.Echange(), 6, 0, 0), 0);
}

TEST(Chaos, EvolutionAndAdaptation)
{
    // With no evolution input d is p4, unclamped; with one it is clamped to 0..1.
    ChaosTenu t(CChaos::kType2Masses);
    t.chaos.SetParameters(0.5f, 0.0f, 0.0f, 0.0f, 1);
    t.Trames(2);
    EXPECT_FLOAT_EQ(t.chaos.GetAdaptation(), 1.3325f);
    CSourceFactice mod;
    mod.Controle(-1.0f);
    t.chaos.ConnectionEntree(CChaos::kEntreeEvolution, mod.Echange(), 8, 2, 0);
    t.chaos.AmountConnectionEntree(8, CChaos::kEntreeEvolution, 0, -0.5f); // adds 0.5 for a source at -1
    t.Trames(100);
    EXPECT_NEAR(t.chaos.GetEvolution(), 0.5f, 1e-4f);
    EXPECT_NEAR(t.chaos.GetAdaptation(), 1.024f, 1e-3f);
    t.chaos.SetParameters(0.5f, 0.0f, 0.0f, 0.0f, 0);
    t.Trames(1);
    EXPECT_EQ(t.chaos.GetAdaptation(), 1.0f);
}

TEST(Chaos, EveryModelSoundsAndStaysBounded)
{
    for (int type : {CChaos::kType2Masses, CChaos::kTypeLorenz, CChaos::kTypeRossler})
        for (float f : {50.0f, 261.0f, 3000.0f})
        {
            ChaosTenu t(type, f);
            const auto out = t.Trames(600);
            const std::vector<float> fin(out.end() - 200 * kN, out.end());
            for (float v : out)
                ASSERT_TRUE(std::isfinite(v)) << type << " " << f;
            EXPECT_GT(Rms(fin), 1e-4) << type << " " << f;
            for (float v : fin)
                ASSERT_LT(std::fabs(v), 1e4f) << type << " " << f;
        }
}

TEST(Chaos, DivergentStatesRestartFromTheStartValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int type : {CChaos::kTypeLorenz, CChaos::kTypeRossler})
        for (double mauvais : {nan, 1e9, -1e300})
        {
            ChaosTenu t(type);
            t.Trames(1);
            t.chaos.SetEtat(mauvais, mauvais, mauvais);
            const auto out = t.Trames(3);
            for (float v : out)
                ASSERT_TRUE(std::isfinite(v)) << type << " " << mauvais;
            double x, y, z;
            t.chaos.GetEtat(&x, &y, &z);
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
            EXPECT_LT(std::fabs(x), 100.0);
        }
}

TEST(Chaos, HeldButInactiveKeepsItsBufferAndReleaseResets)
{
    CChaos chaos;
    chaos.Init(kFs, kN);
    stEchangeAudio* s = chaos.GetStructureEchangeSortie(0);
    s->donnees[5] = 3.0f;
    chaos.Traitement(); // held, but neither forced on nor active
    EXPECT_EQ(s->donnees[5], 3.0f);

    EXPECT_EQ(chaos.GetStructureEchangeSortie(1), nullptr);
    EXPECT_EQ(chaos.OnOff(), 1);
    chaos.LibereStructureEchangeSortie(1);
    EXPECT_EQ(chaos.OnOff(), 1); // output 0 is still held
    chaos.SetFrequence(500.0f);
    chaos.LibereStructureEchangeSortie(0);
    chaos.LibereStructureEchangeSortie(0);
    EXPECT_EQ(chaos.OnOff(), 0);
    chaos.ForceOnOf(1);
    chaos.Actif(1);
    EXPECT_FLOAT_EQ(chaos.GetFrequenceCourante(), 261.0f); // the reset brought f0 back to 261
    chaos.Fin();
}

TEST(Chaos, NeverInitialisedModuleIsHarmless)
{
    CChaos chaos;
    CSourceFactice src;
    chaos.SetFrequence(100.0f);
    chaos.ConnectionEntree(CChaos::kEntreePitch, src.Echange(), 1, 0, 0);
    chaos.GetStructureEchangeSortie(0);
    chaos.ForceOnOf(1);
    chaos.Actif(1);
    chaos.Traitement();
    chaos.Restart();
    chaos.LibereStructureEchangeSortie(0);
    chaos.Fin();
}

TEST(Chaos, OutputStaysFiniteForExtremeSettings)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int type : {CChaos::kType2Masses, CChaos::kTypeLorenz, CChaos::kTypeRossler})
        for (float x : {nan, inf, -inf, 1e30f, -1e30f, 0.0f})
        {
            ChaosTenu t(type);
            CSourceFactice mod;
            mod.Controle(x);
            t.chaos.ConnectionEntree(CChaos::kEntreePitch, mod.Echange(), 1, 0, 0);
            t.chaos.AmountConnectionEntree(1, CChaos::kEntreePitch, 0, 1.0f);
            t.chaos.ConnectionEntree(CChaos::kEntreeEvolution, mod.Echange(), 2, 0, 0);
            t.chaos.AmountConnectionEntree(2, CChaos::kEntreeEvolution, 0, 1.0f);
            t.chaos.SetParameters(x, x, x, x, 1);
            t.chaos.SetFrequence(x);
            for (float v : t.Trames(60))
                ASSERT_TRUE(std::isfinite(v)) << type << " " << x;
        }
}

TEST(Chaos, RateChangeRecomputesTheModelTimeStep)
{
    ChaosTenu t(CChaos::kType2Masses);
    t.Trames(2);
    EXPECT_NEAR(t.chaos.GetPasTemps(), 1.0 / 44100.0, 1e-12);
    t.chaos.ChgtFreq(48000.0f);
    t.Trames(1);
    EXPECT_NEAR(t.chaos.GetPasTemps(), 1.0 / 48000.0, 1e-12);
}
