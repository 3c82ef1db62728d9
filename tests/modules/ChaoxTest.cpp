#include "modules/Chaox.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;

struct ChaoxTenu
{
    CChaox chaox;
    stEchangeAudio* sorties[3] = {};
    ChaoxTenu()
    {
        chaox.Init(kFs, kN);
        for (int k = 0; k < 3; ++k)
            sorties[k] = chaox.GetStructureEchangeSortie(CChaox::kPremiereSortie + k);
    }
    ~ChaoxTenu() { chaox.Fin(); }
    float Sortie(int k) const { return sorties[k]->donnees[0]; }
};

} // namespace

TEST(Chaox, MapStepsFromAKnownState)
{
    struct Cas
    {
        const char* nom;
        int type;
        float reglage;
        double x, y;
        double nx, ny;
    };
    const Cas cas[] = {
        {"logistic r = 4", 0, 1.0f, 0.3, 0.6, 0.84, 0.96},
        {"piecewise-linear, inner part", 1, 1.0f / 3.0f, 0.25, 0.0, 0.375, -0.25},
        {"piecewise-linear, outer part", 1, 1.0f / 3.0f, 0.75, 0.5, 0.5 * 0.75 - 0.5 + 0.5,
         0.75 + 0.25 - 1.0},
        {"Henon a = 1.2", 2, 1.0f, 0.5, 0.2, 1.2 - 0.25 + 0.08, 0.5},
        {"Henon clamps its state first", 2, 1.0f, 3.0, -3.0, 1.2 - 1.7 * 1.7 - 0.4 * 1.7, 1.7},
    };
    for (const Cas& c : cas)
    {
        CChaox chaox;
        chaox.Init(kFs, kN);
        chaox.Type(c.type, c.reglage, 0.1f);
        chaox.SetEtat(c.x, c.y, 0.0);
        chaox.PasCarte();
        double x, y, z;
        chaox.GetEtat(&x, &y, &z);
        EXPECT_NEAR(x, c.nx, 1e-9) << c.nom;
        EXPECT_NEAR(y, c.ny, 1e-9) << c.nom;
        chaox.Fin();
    }
}

TEST(Chaox, LorenzStepsStayBoundedAndADivergentStateRestarts)
{
    CChaox chaox;
    chaox.Init(kFs, kN);
    double x0, y0, z0;
    chaox.GetEtat(&x0, &y0, &z0);
    chaox.Type(3, 1.0f, 0.1f);
    EXPECT_DOUBLE_EQ(chaox.GetParametre(), 50.0);
    for (int k = 0; k < 20000; ++k)
        chaox.PasCarte();
    double x, y, z;
    chaox.GetEtat(&x, &y, &z);
    EXPECT_LT(std::fabs(x), 60.0);
    EXPECT_LT(std::fabs(y), 80.0);
    EXPECT_LT(std::fabs(z), 120.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int type = 0; type <= 3; ++type)
    {
        chaox.Type(type, 0.5f, 0.1f);
        for (double mauvais : {nan, 1e12, -1e300})
        {
            chaox.SetEtat(mauvais, mauvais, mauvais);
            chaox.PasCarte();
            chaox.GetEtat(&x, &y, &z);
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) << type << " " << mauvais;
        }
    }
    chaox.Type(3, 0.5f, 0.1f);
    chaox.SetEtat(1e12, 0.0, 0.0);
    chaox.PasCarte();
    chaox.GetEtat(&x, &y, &z);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(z, z0);
    chaox.Fin();
}

// With the settings of Init (free rate 100) the period is 441 samples: the map steps in the frames where
// the phase first passes it, one step every 10 frames after the 11th.
TEST(Chaox, MapStepsAtItsSamplingInstants)
{
    ChaoxTenu t;
    std::vector<int> pas;
    double xp, yp, zp;
    t.chaox.GetEtat(&xp, &yp, &zp);
    for (int f = 1; f <= 52; ++f)
    {
        t.chaox.Traitement();
        double x, y, z;
        t.chaox.GetEtat(&x, &y, &z);
        if (x != xp) pas.push_back(f);
        xp = x;
    }
    EXPECT_EQ(pas, (std::vector<int>{11, 21, 31, 41, 51}));
}

TEST(Chaox, RateFollowsSyncAndModulation)
{
    struct Cas
    {
        const char* nom;
        int sync;
        float tempo;
        double note;
        float modulation;
        float attendu;
    };
    const Cas cas[] = {
        {"free 100", 0, 120.0f, 1.0, 0.0f, 100.0f},
        {"sync 120, note 2", 1, 120.0f, 2.0, 0.0f, 4.0f},
        {"sync 120, note -2", 1, 120.0f, -2.0, 0.0f, 1.0f},
        {"sync, note 0 counts as 1", 1, 120.0f, 0.0, 0.0f, 2.0f},
        {"sync, tempo 0 keeps 120", 1, 0.0f, 1.0, 0.0f, 2.0f},
        {"+12 semitones", 1, 120.0f, 2.0, 12.0f,
         static_cast<float>(4.0 * std::pow(1.0594631433486938, 12.0))},
        {"modulated rate limited to 1000", 0, 120.0f, 1.0, 60.0f, 1000.0f},
    };
    for (const Cas& c : cas)
    {
        ChaoxTenu t;
        CSourceFactice mod;
        mod.Controle(1.0f);
        if (c.modulation != 0.0f)
        {
            t.chaox.ConnectionEntree(CChaox::kEntreeFrequence, mod.Echange(), 4, 0, 0);
            t.chaox.AmountConnectionEntree(4, CChaox::kEntreeFrequence, 0, c.modulation);
        }
        t.chaox.Frequence(20.0f, c.note); // free rate 20 x 10 x 0.5 = 100, as after Init
        t.chaox.FrequenceSynchro(c.sync, c.tempo);
        t.chaox.Traitement();
        EXPECT_NEAR(t.chaox.GetFrequenceEffective(), c.attendu, c.attendu * 1e-5f) << c.nom;
    }
}

TEST(Chaox, GateDelaysTheFadeInAndOutputsFollowLevelAndAmplitude)
{
    ChaoxTenu t;
    CSourceFactice gate;
    gate.Controle(1.0f);
    t.chaox.Delay(10.0f, 1.0f);
    t.chaox.ConnectionTrigg(CChaox::kTriggGate, gate.Echange());
    for (int f = 1; f <= 10; ++f)
    {
        t.chaox.Traitement();
        EXPECT_EQ(t.chaox.GetNiveau(), 0.0f) << f;
    }
    t.chaox.Traitement();
    EXPECT_GT(t.chaox.GetNiveau(), 0.0f);
    gate.Controle(0.25f);
    for (int f = 0; f < 500; ++f)
        t.chaox.Traitement();
    EXPECT_NEAR(t.chaox.GetNiveau(), 1.0f, 1e-4f); // still open
    // Output 7 carries 0.5 x level x amplitude once the glide has settled.
    EXPECT_NEAR(t.Sortie(2), 0.5f, 1e-4f);

    ChaoxTenu sansGate;
    sansGate.chaox.OutLevel(0.6f);
    sansGate.chaox.Traitement();
    EXPECT_EQ(sansGate.chaox.GetNiveau(), 0.6f);
}

TEST(Chaox, PortsOutOfRangeAndCounts)
{
    CChaox chaox;
    chaox.Init(kFs, kN);
    CSourceFactice src;
    EXPECT_EQ(chaox.ConnectionEntree(3, src.Echange(), 1, 0, 0), -1);
    EXPECT_EQ(chaox.GetStructureEchangeSortie(4), nullptr);
    EXPECT_EQ(chaox.OnOff(), 0);
    chaox.LibereStructureEchangeSortie(4);
    chaox.GetStructureEchangeSortie(5);
    EXPECT_EQ(chaox.OnOff(), 1);
    chaox.LibereStructureEchangeSortie(5);
    EXPECT_EQ(chaox.OnOff(), 0);
    chaox.Fin();
}

TEST(Chaox, NeverInitialisedModuleIsHarmless)
{
    CChaox chaox;
    CSourceFactice src;
    chaox.Type(3, 0.5f, 1.0f);
    chaox.Delay(1.0f, 1.0f);
    chaox.ConnectionEntree(CChaox::kEntreeReglage, src.Echange(), 1, 0, 0);
    chaox.GetStructureEchangeSortie(6);
    chaox.Traitement();
    chaox.LibereStructureEchangeSortie(6);
    chaox.Traitement();
}

TEST(Chaox, OutputsStayFiniteForExtremeSettings)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Cas
    {
        int type;
        float reglage;
        float glissement;
        float rate;
        float modulation;
    };
    const Cas cas[] = {{3, 1e9f, -5.0f, 1e6f, 100.0f},  {3, nan, nan, nan, nan},
                       {2, -1e9f, 0.0f, 0.0f, -100.0f}, {1, inf, inf, inf, inf},
                       {0, 2.0f, 1e-9f, -3.0f, 1e3f},   {7, 0.5f, 1.0f, 1.0f, 1.0f}};
    for (const Cas& c : cas)
    {
        ChaoxTenu t;
        CSourceFactice mod;
        mod.Controle(1.0f);
        for (int in = 0; in < 3; ++in)
        {
            t.chaox.ConnectionEntree(in, mod.Echange(), 10 + in, 2, 0);
            t.chaox.AmountConnectionEntree(10 + in, in, 0, c.modulation);
        }
        t.chaox.Type(c.type, c.reglage, c.glissement);
        t.chaox.Frequence(c.rate, 1.0);
        t.chaox.OutLevel(c.rate);
        for (int f = 0; f < 400; ++f)
        {
            t.chaox.Traitement();
            for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(std::isfinite(t.Sortie(k))) << c.type << " frame " << f;
        }
    }
}
