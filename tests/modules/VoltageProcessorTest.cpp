#include "modules/VoltageProcessor.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;

// A voltage processor fed by a source the test fills frame by frame; Suivre returns the whole output.
struct VpTenu
{
    CVoltageProcessor vp;
    CSourceFactice signal;
    stEchangeAudio* sortie = nullptr;
    VpTenu()
    {
        vp.Init(kFs, kN);
        vp.ConnectionEntree(CVoltageProcessor::kEntreeSignal, signal.Echange(), 1, 0, 0);
        vp.AmountConnectionEntree(1, CVoltageProcessor::kEntreeSignal, 0, 1.0f);
        vp.GetStructureEchangeSortie();
        sortie = vp.GetStructureEchangeSortie();
        vp.LibereStructureEchangeSortie();
        // Connection amounts glide up from 0: let them settle on a silent input first.
        signal.Constante(0.0f);
        for (int f = 0; f < 300; ++f)
            vp.Traitement();
    }
    ~VpTenu() { vp.Fin(); }
    // in(n) gives the input at global sample n.
    template <typename F> std::vector<float> Suivre(int nbrTrames, F in)
    {
        std::vector<float> sortieTotale;
        for (int f = 0; f < nbrTrames; ++f)
        {
            signal.Remplir([&](int i) { return in(f * kN + i); });
            vp.Traitement();
            sortieTotale.insert(sortieTotale.end(), sortie->donnees, sortie->donnees + kN);
        }
        return sortieTotale;
    }
};

} // namespace

TEST(VoltageProcessor, DelayInBlocksIsHeldWithinTheRing)
{
    struct Cas
    {
        float frequence;
        float ms;
        int blocs;
    };
    const Cas cas[] = {{44100.0f, 100.0f, 1102},
                       {44100.0f, 1.0f, 11},
                       {44100.0f, 5000.0f, 47999},
                       {48000.0f, 100.0f, 1200},
                       {44100.0f, -250.0f, 0},
                       {44100.0f, std::numeric_limits<float>::quiet_NaN(), 0},
                       {44100.0f, std::numeric_limits<float>::infinity(), 47999}};
    for (const Cas& c : cas)
    {
        CVoltageProcessor vp;
        vp.Init(44100.0f, kN);
        vp.SetVoltageProcessorDelay(c.ms);
        vp.ChgtFreq(c.frequence); // the delay in ms is kept across a rate change
        EXPECT_EQ(vp.GetRetardBlocs(), c.blocs) << c.ms << " ms at " << c.frequence;
        vp.Fin();
    }
}

TEST(VoltageProcessor, FollowerRisesFromTheBlockThatHoldsTheStepDelayedByWholeBlocks)
{
    for (int blocs : {0, 3, 25})
    {
        VpTenu t;
        t.vp.SetVoltageProcessorDelay(blocs * 4.0f / 44.1f + 0.001f);
        ASSERT_EQ(t.vp.GetRetardBlocs(), blocs);
        EXPECT_NEAR(t.vp.GetCoefAttaque(), 0.0022650f, 1e-7f);
        const int pas = 10; // step enters at sample 10, inside the block that ends at sample 12
        const auto out = t.Suivre(10, [&](int n) { return n >= pas ? 1.0f : 0.0f; });
        const int depart = 12 + 4 * blocs;
        for (int n = 0; n < depart; ++n)
            ASSERT_EQ(out[static_cast<size_t>(n)], 0.0f) << blocs << " " << n;
        const double k = t.vp.GetCoefAttaque();
        for (int m = 0; m < 40; ++m)
            EXPECT_NEAR(out[static_cast<size_t>(depart + m)], 1.0 - std::pow(1.0 - k, m + 1), 1e-5)
                << blocs << " " << m;
    }
}

TEST(VoltageProcessor, NegativeInputIsNotRectified)
{
    VpTenu t;
    t.vp.SetVoltageProcessor(0.0f, 0.0f, 1.0f, 0, 0); // times of 0: the follower jumps
    const auto out = t.Suivre(5, [](int n) { return -1.0f - static_cast<float>(n % 4); });
    // Each block's peak is its value nearest to zero.
    EXPECT_FLOAT_EQ(out[100], -1.0f);
}

TEST(VoltageProcessor, RestartEmptiesTheRing)
{
    VpTenu t;
    t.vp.SetVoltageProcessor(0.0f, 0.0f, 1.0f, 0, 0);
    t.vp.SetVoltageProcessorDelay(40.0f / 44.1f * 4.0f + 0.001f); // 40 blocks
    t.Suivre(20, [](int) { return 1.0f; });
    t.vp.Restart();
    const auto out = t.Suivre(2, [](int) { return 1.0f; });
    EXPECT_EQ(out[80], 0.0f);
}

TEST(VoltageProcessor, LevelGlidesUpFromZeroWhenTheOutputIsTakenAgain)
{
    VpTenu t;
    t.vp.SetVoltageProcessor(0.0f, 0.0f, 0.5f, 0, 0);
    t.Suivre(200, [](int) { return 1.0f; });
    EXPECT_NEAR(t.sortie->donnees[kN - 1], 0.5f, 1e-5f);
    t.vp.LibereStructureEchangeSortie();
    t.vp.LibereStructureEchangeSortie(); // one too many
    t.vp.Traitement();
    EXPECT_EQ(t.sortie->donnees[0], 0.0f);
    t.vp.GetStructureEchangeSortie();
    const auto out = t.Suivre(1, [](int) { return 1.0f; });
    EXPECT_NEAR(out[kN - 1], t.vp.GetCoefNiveau() * 0.5f, 1e-6f);
}

TEST(VoltageProcessor, NeverInitialisedModuleIsHarmless)
{
    CVoltageProcessor vp;
    CSourceFactice src;
    vp.SetVoltageProcessor(1.0f, 1.0f, 1.0f, 0, 0);
    vp.SetVoltageProcessorDelay(10.0f);
    vp.ConnectionEntree(CVoltageProcessor::kEntreeSignal, src.Echange(), 1, 0, 0);
    vp.GetStructureEchangeSortie();
    vp.Traitement();
    vp.Restart();
    vp.Fin();
}

TEST(VoltageProcessor, OutputStaysFiniteForExtremeSettings)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {nan, inf, -inf, -1e30f, 1e30f, 0.0f})
    {
        VpTenu t;
        t.vp.SetVoltageProcessor(x, x, x, 0, 0);
        t.vp.SetVoltageProcessorDelay(x);
        const auto out = t.Suivre(60, [&](int n) { return n % 7 == 0 ? x : 0.3f; });
        for (float v : out)
            ASSERT_TRUE(std::isfinite(v)) << x;
    }
}
