#include "modules/RythmLfo.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;

// A rhythmic LFO with all five outputs held.
struct LfoTenu
{
    CRythmLfo lfo;
    stEchangeAudio* sorties[5] = {};
    LfoTenu()
    {
        lfo.Init(kFs, kN);
        for (int k = 0; k < 5; ++k)
            sorties[k] = lfo.GetStructureEchangeSortie(CRythmLfo::kSortie78 + k);
    }
    ~LfoTenu() { lfo.Fin(); }
    float Sortie(int output) const { return sorties[output - CRythmLfo::kSortie78]->donnees[0]; }
};

} // namespace

TEST(RythmLfo, UntilTheFirstSettingEveryFrameIsAPeriodEnd)
{
    LfoTenu t;
    t.lfo.Traitement();
    EXPECT_EQ(t.Sortie(CRythmLfo::kSortie78), 1.0f);
    EXPECT_EQ(t.Sortie(CRythmLfo::kSortie1516), 1.0f);
    EXPECT_EQ(t.Sortie(CRythmLfo::kSortie56), 1.0f);
    EXPECT_EQ(t.Sortie(CRythmLfo::kSortieRampe), 0.0f);
    EXPECT_EQ(t.Sortie(CRythmLfo::kSortieCoups), 0.25f);
}

// At 1 Hz the period becomes 44100 samples; each figure starts in the first frame whose position reaches
// its share of the period.
TEST(RythmLfo, FiguresStartAtTheirShareOfThePeriod)
{
    struct Cas
    {
        int sortie;
        double part;
        float hauteur;
    };
    const Cas cas[] = {{CRythmLfo::kSortie56, 5.0 / 6.0, 1.0f},
                       {CRythmLfo::kSortie78, 7.0 / 8.0, 1.0f},
                       {CRythmLfo::kSortie1516, 15.0 / 16.0, 1.0f},
                       {CRythmLfo::kSortieCoups, 31.0 / 32.0, 1.0f}};
    for (const Cas& c : cas)
    {
        LfoTenu t;
        t.lfo.SetFrequence(1.0f, 1.0);
        t.lfo.Traitement(); // the period end at which the figure is laid out
        ASSERT_DOUBLE_EQ(t.lfo.GetLongueurPeriode(), 44100.0);
        const double seuil = c.part * 44100.0;
        double premiere = -1.0;
        for (int f = 0; f < 1100 && premiere < 0.0; ++f)
        {
            t.lfo.Traitement();
            if (t.Sortie(c.sortie) > 0.0f)
            {
                premiere = t.lfo.GetPosition();
                // The hit starts at its height and has fallen by one frame's step already.
                const float attendu =
                    c.sortie == CRythmLfo::kSortieCoups ? 1.0f - 44.0f * 128.0f / 44100.0f : 1.0f;
                EXPECT_NEAR(t.Sortie(c.sortie), attendu, 1e-5f) << c.sortie;
            }
        }
        EXPECT_GE(premiere, seuil) << c.sortie;
        EXPECT_LT(premiere, seuil + kN) << c.sortie;
    }
}

TEST(RythmLfo, RampReachesAboutOneAndEverythingDropsAtThePeriodEnd)
{
    LfoTenu t;
    t.lfo.SetFrequence(1.0f, 1.0);
    t.lfo.Traitement();
    float rampeMax = 0.0f;
    int hits = 0;
    float coupsPrec = 0.0f;
    for (int f = 0; f < 1002; ++f)
    {
        t.lfo.Traitement();
        rampeMax = std::max(rampeMax, t.Sortie(CRythmLfo::kSortieRampe));
        if (t.Sortie(CRythmLfo::kSortieCoups) > coupsPrec + 0.1f) ++hits;
        coupsPrec = t.Sortie(CRythmLfo::kSortieCoups);
    }
    EXPECT_NEAR(rampeMax, 1.0f, 44.0f * 8.0f / 44100.0f + 1e-4f);
    EXPECT_EQ(hits, 4);
    // Frame 1003 crosses the period end: the position wraps and every figure is back at 0.
    t.lfo.Traitement();
    EXPECT_LT(t.lfo.GetPosition(), 1000.0);
    for (int s = CRythmLfo::kSortie78; s <= CRythmLfo::kSortieCoups; ++s)
        EXPECT_EQ(t.Sortie(s), 0.0f) << s;
}

TEST(RythmLfo, PeriodFollowsRateSyncAndModulation)
{
    struct Cas
    {
        const char* nom;
        float rate;
        double note;
        int sync;
        float tempo;
        float modulation; // semitones on input 0
        double periode;   // samples
    };
    const Cas cas[] = {
        {"free 2 Hz", 2.0f, 1.0, 0, 120.0f, 0.0f, 22050.0},
        {"sync 120 bpm, 2 per beat", 1.0f, 2.0, 1, 120.0f, 0.0f, 11025.0},
        {"sync 120 bpm, 2 beats", 1.0f, -2.0, 1, 120.0f, 0.0f, 44100.0},
        {"note value 0 counts as 1", 1.0f, 0.0, 1, 120.0f, 0.0f, 22050.0},
        {"tempo 0 keeps 120", 1.0f, 1.0, 1, 0.0f, 0.0f, 22050.0},
        {"+12 semitones doubles", 1.0f, 1.0, 0, 120.0f, 12.0f, 44100.0 / (1.0 * std::pow(1.0594631f, 12.0))},
        {"modulated rate clamps at 50 Hz", 40.0f, 1.0, 0, 120.0f, 24.0f, 882.0},
        {"zero free rate", 0.0f, 1.0, 0, 120.0f, 0.0f, 44100.0 / 1e-5f},
    };
    for (const Cas& c : cas)
    {
        LfoTenu t;
        CSourceFactice mod;
        mod.Controle(1.0f);
        if (c.modulation != 0.0f)
        {
            t.lfo.ConnectionEntree(CRythmLfo::kEntreeFrequence, mod.Echange(), 7, 0, 0);
            t.lfo.AmountConnectionEntree(7, CRythmLfo::kEntreeFrequence, 0, c.modulation);
        }
        t.lfo.SetFrequenceSynchro(1, 120.0f);
        t.lfo.SetFrequenceSynchro(c.sync, c.tempo);
        t.lfo.SetFrequence(c.rate, c.note);
        t.lfo.Traitement();
        EXPECT_NEAR(t.lfo.GetLongueurPeriode(), c.periode, c.periode * 1e-6) << c.nom;
    }
}

TEST(RythmLfo, RemovingARateConnectionBringsTheBaseRateBack)
{
    LfoTenu t;
    CSourceFactice mod;
    mod.Controle(1.0f);
    t.lfo.SetFrequence(1.0f, 1.0);
    t.lfo.ConnectionEntree(CRythmLfo::kEntreeFrequence, mod.Echange(), 7, 0, 0);
    t.lfo.AmountConnectionEntree(7, CRythmLfo::kEntreeFrequence, 0, 12.0f);
    t.lfo.Traitement();
    EXPECT_NEAR(t.lfo.GetLongueurPeriode(), 22050.0, 5.0);
    t.lfo.DeconnectionEntree(CRythmLfo::kEntreeFrequence, 7);
    for (int f = 0; f < 520; ++f)
        t.lfo.Traitement();
    EXPECT_DOUBLE_EQ(t.lfo.GetLongueurPeriode(), 44100.0);
}

TEST(RythmLfo, HeldResetTriggerHoldsTheCountAtThePhase)
{
    struct Cas
    {
        float p;
        float phase;
    };
    for (const Cas& c :
         {Cas{0.5f, 0.48f}, Cas{1.0f, 0.96f}, Cas{0.0f, 0.0f}, Cas{7.0f, 1.0f}, Cas{-3.0f, 0.0f}})
    {
        LfoTenu t;
        t.lfo.SetPhase(c.p);
        EXPECT_FLOAT_EQ(t.lfo.GetPhase(), c.phase) << c.p;
    }
    LfoTenu t;
    CSourceFactice trig;
    trig.Controle(0.5f);
    t.lfo.SetFrequence(1.0f, 1.0);
    t.lfo.SetPhase(1.0f);
    t.lfo.Traitement();
    t.lfo.ConnectionTrigg(CRythmLfo::kTriggReset, trig.Echange());
    for (int f = 0; f < 3; ++f)
    {
        t.lfo.Traitement();
        EXPECT_NEAR(t.lfo.GetPosition(), 44100.0 * 0.96f + 44.0, 1e-6);
        EXPECT_EQ(t.Sortie(CRythmLfo::kSortie56), 1.0f);
        EXPECT_EQ(t.Sortie(CRythmLfo::kSortie78), 1.0f);
        EXPECT_EQ(t.Sortie(CRythmLfo::kSortie1516), 1.0f);
    }
}

TEST(RythmLfo, AmplitudeInputAndDelayedLevel)
{
    struct Cas
    {
        int mode1;
        float v;
        float a;
        float attendu;
    };
    const Cas cas[] = {
        {0, 0.5f, 0.8f, 0.4f}, {2, 0.5f, 0.8f, 0.6f}, {2, 0.5f, -0.8f, 0.2f}, {2, -1.0f, -1.0f, 1.0f}};
    for (const Cas& c : cas)
    {
        LfoTenu t;
        CSourceFactice src;
        src.Controle(c.v);
        t.lfo.ConnectionEntree(CRythmLfo::kEntreeAmplitude, src.Echange(), 3, c.mode1, 0);
        t.lfo.AmountConnectionEntree(3, CRythmLfo::kEntreeAmplitude, 0, c.a);
        for (int f = 0; f < 200; ++f)
            t.lfo.Traitement();
        EXPECT_NEAR(t.lfo.GetAmplitude(), c.attendu, 1e-4f) << c.mode1 << " " << c.a;
    }

    // Delay 10 ms = 10 frames: the level restarts at 0 when the gate opens and rises from frame 11.
    LfoTenu t;
    CSourceFactice gate;
    gate.Controle(1.0f);
    t.lfo.SetDelay(10.0f, 5.0f);
    t.lfo.ConnectionTrigg(CRythmLfo::kTriggGate, gate.Echange());
    for (int f = 1; f <= 10; ++f)
    {
        t.lfo.Traitement();
        EXPECT_EQ(t.lfo.GetNiveau(), 0.0f) << f;
    }
    t.lfo.Traitement();
    EXPECT_GT(t.lfo.GetNiveau(), 0.0f);
    gate.Controle(0.25f); // between the thresholds: the gate stays open
    t.lfo.Traitement();
    const float niveau = t.lfo.GetNiveau();
    gate.Controle(0.0f);
    t.lfo.Traitement();
    EXPECT_EQ(t.lfo.GetNiveau(), niveau); // closed: the level holds
}

TEST(RythmLfo, InstancesDrawSuccessiveValuesOfTheClassSequence)
{
    CRythmLfo a;
    CRythmLfo b;
    const double c = static_cast<double>(4.0f * 0.999f);
    EXPECT_DOUBLE_EQ(b.GetValeurAleat(), c * a.GetValeurAleat() * (1.0 - a.GetValeurAleat()));
    EXPECT_GT(a.GetValeurAleat(), 0.0);
    EXPECT_LT(a.GetValeurAleat(), 1.0);
}

TEST(RythmLfo, PortsOutOfRangeAndCountsNeverBelowZero)
{
    CRythmLfo lfo;
    lfo.Init(kFs, kN);
    CSourceFactice src;
    EXPECT_EQ(lfo.ConnectionEntree(2, src.Echange(), 1, 0, 0), -1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lfo.ConnectionEntree(CRythmLfo::kEntreeFrequence, src.Echange(), k, 0, 0), 0);
    EXPECT_EQ(lfo.ConnectionEntree(CRythmLfo::kEntreeFrequence, src.Echange(), 9, 0, 0), 1);
    EXPECT_EQ(lfo.GetStructureEchangeSortie(3), nullptr);
    EXPECT_EQ(lfo.GetStructureEchangeSortie(9), nullptr);
    EXPECT_EQ(lfo.OnOff(), 0);
    stEchangeAudio* s = lfo.GetStructureEchangeSortie(CRythmLfo::kSortieRampe);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cadence, kCadenceControle);
    EXPECT_EQ(s->polarite, kPolariteUnipolaire);
    lfo.LibereStructureEchangeSortie(CRythmLfo::kSortieRampe);
    lfo.LibereStructureEchangeSortie(CRythmLfo::kSortieRampe);
    EXPECT_EQ(lfo.OnOff(), 0);
    s = lfo.GetStructureEchangeSortie(CRythmLfo::kSortieRampe);
    EXPECT_EQ(lfo.OnOff(), 1);
    lfo.LibereStructureEchangeSortie(CRythmLfo::kSortieRampe);
    EXPECT_EQ(lfo.OnOff(), 0);
    lfo.Fin();
}

TEST(RythmLfo, NeverInitialisedModuleIsHarmless)
{
    CRythmLfo lfo;
    CSourceFactice src;
    lfo.SetFrequence(3.0f, 2.0);
    lfo.SetDelay(5.0f, 1.0f);
    lfo.ConnectionEntree(CRythmLfo::kEntreeFrequence, src.Echange(), 1, 0, 0);
    lfo.ConnectionTrigg(CRythmLfo::kTriggGate, src.Echange());
    stEchangeAudio* s = lfo.GetStructureEchangeSortie(CRythmLfo::kSortie78);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->donnees, nullptr);
    lfo.Traitement();
    lfo.LibereStructureEchangeSortie(CRythmLfo::kSortie78);
    lfo.Traitement();
    lfo.Fin();
}

TEST(RythmLfo, OutputsStayFiniteForExtremeSettings)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Cas
    {
        float rate;
        double note;
        int sync;
        float tempo;
        float reglage;
        float modulation;
        float delai;
    };
    const Cas cas[] = {
        {nan, 1.0, 0, 120.0f, 0.0f, 0.0f, 0.0f},      {inf, 1.0, 0, 120.0f, 0.0f, 0.0f, inf},
        {1e30f, 64.0, 1, 1e6f, 1e9f, 1e6f, -5.0f},    {0.0f, 0.0, 1, nan, 5.0f, -1e6f, nan},
        {-5.0f, -1e-30, 1, -4.0f, -1e9f, nan, 1e30f}, {1.0f, 1e300, 1, 999.0f, 1.0f, inf, 1.0f}};
    for (const Cas& c : cas)
    {
        LfoTenu t;
        CSourceFactice mod, gate;
        mod.Controle(1.0f);
        gate.Controle(1.0f);
        t.lfo.ConnectionEntree(CRythmLfo::kEntreeFrequence, mod.Echange(), 1, 0, 0);
        t.lfo.AmountConnectionEntree(1, CRythmLfo::kEntreeFrequence, 0, c.modulation);
        t.lfo.ConnectionEntree(CRythmLfo::kEntreeAmplitude, mod.Echange(), 2, 2, 0);
        t.lfo.AmountConnectionEntree(2, CRythmLfo::kEntreeAmplitude, 0, c.modulation);
        t.lfo.ConnectionTrigg(CRythmLfo::kTriggGate, gate.Echange());
        t.lfo.SetFrequenceSynchro(c.sync, c.tempo);
        t.lfo.SetFrequence(c.rate, c.note);
        t.lfo.SetReglage(c.reglage);
        t.lfo.SetDelay(c.delai, c.delai);
        t.lfo.SetOutLevel(c.rate, 0.0f);
        for (int f = 0; f < 300; ++f)
        {
            t.lfo.Traitement();
            for (int s = CRythmLfo::kSortie78; s <= CRythmLfo::kSortieCoups; ++s)
                ASSERT_TRUE(std::isfinite(t.Sortie(s))) << c.rate << " frame " << f;
            ASSERT_TRUE(std::isfinite(t.lfo.GetNiveau()));
            ASSERT_TRUE(std::isfinite(t.lfo.GetAmplitude()));
        }
    }
}

TEST(RythmLfo, RateChangeLaysThePeriodOutAgainAtTheNextPeriodEnd)
{
    LfoTenu t;
    t.lfo.SetFrequence(1.0f, 1.0);
    t.lfo.Traitement();
    ASSERT_DOUBLE_EQ(t.lfo.GetLongueurPeriode(), 44100.0);
    t.lfo.ChgtFreq(48000.0f);
    for (int f = 0; f < 1003; ++f)
        t.lfo.Traitement();
    EXPECT_DOUBLE_EQ(t.lfo.GetLongueurPeriode(), 48000.0);
}
