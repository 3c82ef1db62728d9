#include "modules/SampleAndHold.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;

// A sample and hold whose signal is the global sample index, so a held value tells its sampling instant.
struct SahIndexe
{
    CSampleAndHold sah;
    CSourceFactice signal;
    stEchangeAudio* sortie = nullptr;
    long trame = 0;
    float precedent = -1.0f;
    SahIndexe()
    {
        sah.Init(kFs, kN);
        sah.ConnectionEntree(CSampleAndHold::kEntreeSignal, signal.Echange(), 1, 0, 0);
        sah.AmountConnectionEntree(1, CSampleAndHold::kEntreeSignal, 0, 1.0f);
        sortie = sah.GetStructureEchangeSortie();
    }
    ~SahIndexe() { sah.Fin(); }
    // Runs frames and returns the sample indices at which the held value changed.
    std::vector<long> Instants(long nbrTrames)
    {
        std::vector<long> instants;
        for (long f = 0; f < nbrTrames; ++f, ++trame)
        {
            signal.Remplir([&](int i) { return static_cast<float>(trame * kN + i); });
            sah.Traitement();
            for (int i = 0; i < kN; ++i)
                if (sortie->donnees[i] != precedent)
                {
                    precedent = sortie->donnees[i];
                    instants.push_back(static_cast<long>(precedent));
                }
        }
        return instants;
    }
};

} // namespace

TEST(SampleAndHold, RateSettingAndItsClamps)
{
    struct Cas
    {
        const char* nom;
        float frequence;
        double sync;
        int synchro;
        float tempo;
        float vitesse;
        float tempoAvant = 0.0f; // a synced setting made first, when not 0
    };
    const Cas cas[] = {
        {"1 Hz", 1.0f, 1.0, 0, 120.0f, 2.0f},
        {"600 Hz clamps to 1000", 600.0f, 1.0, 0, 120.0f, 1000.0f},
        {"0 Hz clamps to 0.0001", 0.0f, 1.0, 0, 120.0f, 0.0001f},
        {"120 bpm, 4 per beat", 1.0f, 4.0, 1, 120.0f, 16.0f},
        {"120 bpm, one per 2 beats", 1.0f, -2.0, 1, 120.0f, 2.0f},
        {"sync value 0 counts as 1", 1.0f, 0.0, 1, 120.0f, 4.0f},
        {"tempo 0 keeps the last tempo", 1.0f, 1.0, 1, 0.0f, 2.0f, 60.0f},
        {"tempo 0 before any tempo keeps 120", 1.0f, 1.0, 1, 0.0f, 4.0f},
        {"NaN frequency", std::numeric_limits<float>::quiet_NaN(), 1.0, 0, 120.0f, 0.0001f},
    };
    for (const Cas& c : cas)
    {
        CSampleAndHold sah;
        sah.Init(kFs, kN);
        if (c.tempoAvant != 0.0f) sah.SetSampleAndHold(1.0f, 1.0, 1, c.tempoAvant, 1.0f);
        sah.SetSampleAndHold(c.frequence, c.sync, c.synchro, c.tempo, 1.0f);
        EXPECT_FLOAT_EQ(sah.GetVitesse(), c.vitesse) << c.nom;
        sah.Fin();
    }
}

TEST(SampleAndHold, SamplingInstantsFallEveryPeriodWithTheRemainderCarried)
{
    // 1 Hz free: the first instant is the 44100th processed sample.
    {
        SahIndexe t;
        t.sah.SetSampleAndHold(1.0f, 1.0, 0, 120.0f, 1.0f);
        const auto instants = t.Instants(2010);
        ASSERT_GE(instants.size(), 3u);
        EXPECT_EQ(instants[1], 44099);
        EXPECT_EQ(instants[2], 2 * 44100 - 1);
    }
    // 120 bpm, 4 per beat: P = 5512.5 samples, instants at ceil(k P) - 1.
    {
        SahIndexe t;
        t.sah.SetSampleAndHold(1.0f, 4.0, 1, 120.0f, 1.0f);
        const auto instants = t.Instants(600);
        ASSERT_GE(instants.size(), 5u);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(instants[static_cast<size_t>(k)], static_cast<long>(std::ceil(k * 5512.5)) - 1) << k;
    }
}

TEST(SampleAndHold, TriggerAboveThresholdSamplesTheFirstSampleOfEveryFrame)
{
    for (float v : {0.5f, 0.4f})
    {
        SahIndexe t;
        CSourceFactice trig;
        trig.Controle(v);
        t.sah.ConnectionEntree(CSampleAndHold::kEntreeTrigger, trig.Echange(), 9, 0, 0);
        t.Instants(300); // the signal's amount glides up from 0 first
        const auto instants = t.Instants(3);
        if (v > 0.4f)
            EXPECT_EQ(instants, (std::vector<long>{300 * kN, 301 * kN, 302 * kN}));
        else
            EXPECT_TRUE(instants.empty()); // the 0.5 Hz rate samples nothing in these frames
    }
}

TEST(SampleAndHold, RateModulationInSemitones)
{
    for (float s : {12.0f, -12.0f, 0.0f})
    {
        CSampleAndHold sah;
        sah.Init(kFs, kN);
        CSourceFactice mod;
        mod.Controle(1.0f);
        sah.SetSampleAndHold(10.0f, 1.0, 0, 120.0f, 1.0f);
        sah.ConnectionEntree(CSampleAndHold::kEntreeVitesse, mod.Echange(), 2, 0, 0);
        sah.AmountConnectionEntree(2, CSampleAndHold::kEntreeVitesse, 0, s);
        sah.GetStructureEchangeSortie();
        sah.Traitement();
        EXPECT_NEAR(sah.GetVitesseCourante(), 20.0 * std::pow(1.0594631f, s), 1e-3) << s;
        sah.Fin();
    }
}

TEST(SampleAndHold, InternalSourceWandersWithinRangeAndStopsWhenASignalIsConnected)
{
    CSampleAndHold sah;
    sah.Init(kFs, kN);
    sah.SetSampleAndHold(500.0f, 1.0, 0, 120.0f, 1.0f);
    stEchangeAudio* sortie = sah.GetStructureEchangeSortie();
    float mini = 1.0f, maxi = -1.0f;
    for (int f = 0; f < 1000; ++f)
    {
        sah.Traitement();
        for (int i = 0; i < kN; ++i)
        {
            mini = std::min(mini, sortie->donnees[i]);
            maxi = std::max(maxi, sortie->donnees[i]);
        }
    }
    EXPECT_LT(maxi - mini, 2.0f);
    EXPECT_GT(maxi - mini, 0.01f); // it does wander
    CSourceFactice signal;
    signal.Constante(0.25f);
    sah.ConnectionEntree(CSampleAndHold::kEntreeSignal, signal.Echange(), 1, 0, 0);
    sah.AmountConnectionEntree(1, CSampleAndHold::kEntreeSignal, 0, 1.0f);
    for (int f = 0; f < 400; ++f)
        sah.Traitement();
    EXPECT_NEAR(sortie->donnees[kN - 1], 0.25f, 1e-4f);
    sah.Fin();
}

TEST(SampleAndHold, LevelGlidesUpFromZeroWhenTheOutputIsTakenAgain)
{
    CSampleAndHold sah;
    sah.Init(kFs, kN);
    EXPECT_NEAR(sah.GetCoefNiveau(), 0.0949574f, 1e-6f);
    sah.GetStructureEchangeSortie();
    sah.Traitement();
    EXPECT_FLOAT_EQ(sah.GetNiveauCourant(), 1.0f);
    sah.LibereStructureEchangeSortie();
    sah.LibereStructureEchangeSortie(); // one release too many: counts stay at 0
    sah.Traitement();
    EXPECT_EQ(sah.GetNiveauCourant(), 0.0f);
    sah.GetStructureEchangeSortie();
    sah.Traitement();
    EXPECT_NEAR(sah.GetNiveauCourant(), sah.GetCoefNiveau() * 1.0f, 1e-7f);
    sah.LibereStructureEchangeSortie();
    sah.Traitement();
    sah.Fin();
}

TEST(SampleAndHold, RateChangeRecomputesTheNoisePole)
{
    CSampleAndHold sah;
    sah.Init(kFs, kN);
    EXPECT_NEAR(sah.GetCoefBruit(), 0.99168074, 1e-7);
    sah.ChgtFreq(48000.0f);
    EXPECT_DOUBLE_EQ(sah.GetCoefBruit(), static_cast<float>(std::pow(10.0, -160.0 / 48000.0)));
    EXPECT_NEAR(sah.GetCoefNiveau(), 0.0875908f, 1e-6f);
    sah.Fin();
}

TEST(SampleAndHold, NeverInitialisedModuleIsHarmless)
{
    CSampleAndHold sah;
    CSourceFactice src;
    sah.SetSampleAndHold(1.0f, 1.0, 0, 120.0f, 1.0f);
    sah.ConnectionEntree(CSampleAndHold::kEntreeSignal, src.Echange(), 1, 0, 0);
    sah.ConnectionEntree(CSampleAndHold::kEntreeTrigger, src.Echange(), 1, 0, 0);
    sah.GetStructureEchangeSortie();
    sah.Traitement();
    sah.Restart();
    sah.LibereStructureEchangeSortie();
    sah.Traitement();
}

TEST(SampleAndHold, OutputStaysFiniteForExtremeSettings)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {nan, inf, -inf, 1e30f, -1e30f, 0.0f})
    {
        CSampleAndHold sah;
        sah.Init(kFs, kN);
        CSourceFactice mod, trig;
        mod.Controle(1.0f);
        trig.Controle(1.0f);
        sah.SetSampleAndHold(x, x, 1, x, x);
        sah.ConnectionEntree(CSampleAndHold::kEntreeVitesse, mod.Echange(), 2, 0, 0);
        sah.AmountConnectionEntree(2, CSampleAndHold::kEntreeVitesse, 0, x);
        sah.ConnectionEntree(CSampleAndHold::kEntreeTrigger, trig.Echange(), 3, 0, 0);
        stEchangeAudio* sortie = sah.GetStructureEchangeSortie();
        for (int f = 0; f < 200; ++f)
        {
            if (f == 100) sah.DeconnectionEntree(CSampleAndHold::kEntreeTrigger, 3);
            sah.Traitement();
            for (int i = 0; i < kN; ++i)
                ASSERT_TRUE(std::isfinite(sortie->donnees[i])) << x;
        }
        sah.Fin();
    }
}
