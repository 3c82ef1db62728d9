#include "modules/Lfo.h"

#include "modules/LfoMesure.h"
#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr int kF = 44;

// One voice LFO with the engine's settings: sine table, plain triangle scaling 0, sine rate flag 1.
class LfoTest : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(44100.0f); }
    void TearDown() override { lfo.Fin(); }

    void Prepare(float frequence)
    {
        frequenceEch = frequence;
        lfo.Init(frequence, tables.GetPtrTable(kTableSinus), kF, 0, 1, 0, 0);
        lfo.LfoWidth(0.5f);
        lfo.LfoOutLevel(1.0f);
    }
    // Holds an output and records element 0 of it for `trames` frames.
    std::vector<float> Serie(int sortie, int trames)
    {
        return SerieTrames(lfo, lfo.GetStructureEchangeSortie(sortie), trames);
    }
    double FrequenceTrames() const { return frequenceEch / kF; }

    CTablesStatiques tables;
    CLfo lfo;
    float frequenceEch = 44100.0f;
};

} // namespace

TEST(LfoSequence, InstancesDrawSuccessiveValuesOfOneOrbit)
{
    CLfo::sValeurAleat.Reinit();
    CLfo a;
    CLfo b;
    EXPECT_DOUBLE_EQ(a.Graine(), 0.6393600082397461);
    EXPECT_DOUBLE_EQ(b.Graine(), 0.9213928491356996);
}

TEST_F(LfoTest, CoefficientsAt44100)
{
    EXPECT_NEAR(lfo.CoefAmplitude(), 0.1172529f, 5e-7f);
    EXPECT_NEAR(lfo.CoefMix(), 0.0028305f, 5e-7f);
    EXPECT_NEAR(lfo.CoefFondu(), 0.6312854f, 5e-7f);
}

TEST_F(LfoTest, FreeAndTempoSyncedRates)
{
    struct Cas
    {
        int synchro;
        float tempo;
        float taux;
        double valeur;
        float attendu;
    };
    for (const Cas& c :
         {Cas{0, 120.0f, 2.0f, 1.0, 1.0f}, Cas{1, 120.0f, 2.0f, 4.0, 8.0f}, Cas{1, 120.0f, 2.0f, -4.0, 0.5f},
          Cas{1, 120.0f, 2.0f, 0.0, 2.0f}, Cas{1, 0.0f, 2.0f, 2.0, 4.0f}})
    {
        CLfo l;
        l.Init(44100.0f, tables.GetPtrTable(kTableSinus), kF, 0, 1, 0, 0);
        l.LfoFrequenceSynchro(c.synchro, c.tempo);
        l.LfoFrequence(c.taux, c.valeur);
        l.GetStructureEchangeSortie(CLfo::kSortieTriangle);
        EXPECT_FLOAT_EQ(l.Frequence(), 0.1f); // nothing changes before the next frame
        l.Traitement();
        EXPECT_FLOAT_EQ(l.Frequence(), c.attendu) << c.synchro << " " << c.tempo << " " << c.valeur;
        l.Fin();
    }
}

TEST_F(LfoTest, MeasuredTrianglePeriodAtTwoRates)
{
    for (float frequence : {44100.0f, 96000.0f})
    {
        lfo.Fin();
        Prepare(frequence);
        lfo.LfoFrequence(8.0f, 1.0); // 4 Hz
        lfo.LfoWave(0, 1, 0, 0, 0, 0);
        lfo.ChangeVersion(1, 1, 0, 0);
        const auto serie = Serie(CLfo::kSortieTriangle, static_cast<int>(3 * FrequenceTrames()));
        EXPECT_NEAR(FrequenceMesuree(serie, FrequenceTrames()), 4.0, 0.02) << frequence;
        EXPECT_NEAR(Max(serie), 1.0f, 0.03f);
        EXPECT_NEAR(Min(serie), -1.0f, 0.03f);
    }
}

TEST_F(LfoTest, RateInputMultipliesBySemitonesAndClamps)
{
    CSourceFactice m;
    lfo.LfoFrequence(2.0f, 1.0);
    lfo.ConnectionEntree(CLfo::kEntreeFrequence, m.Echange(), 3, 0, 0);
    lfo.AmountConnectionEntree(3, CLfo::kEntreeFrequence, 0, 1.0f);
    lfo.GetStructureEchangeSortie(CLfo::kSortieSinus);
    struct Cas
    {
        float somme;
        float attendu;
    };
    // A sum that is not finite counts as 0: the rate keeps its last value.
    for (const Cas& c : {Cas{12.0f, 2.0000011f}, Cas{std::numeric_limits<float>::quiet_NaN(), 2.0000011f},
                         Cas{120.0f, 50.0f}, Cas{-400.0f, 1e-5f}})
    {
        m.Controle(c.somme);
        lfo.Traitement();
        EXPECT_NEAR(lfo.Frequence(), c.attendu, 1e-6f * c.attendu) << c.somme;
    }
}

TEST_F(LfoTest, WidthSetsTheShareOfTheRisingHalf)
{
    struct Cas
    {
        float largeur;
    };
    for (float largeur : {0.5f, 0.25f})
    {
        lfo.Fin();
        Prepare(44100.0f);
        lfo.LfoFrequence(4.0f, 1.0); // 2 Hz
        lfo.LfoWidth(largeur);
        lfo.LfoWave(0, 0, 0, 0, 1, 0);
        const auto carre = Serie(CLfo::kSortieCarreBrut, 3000);
        // The square is -1 during the rising part.
        int bas = 0;
        for (std::size_t k = 1000; k < carre.size(); ++k)
            bas += carre[k] < 0.0f;
        EXPECT_NEAR(static_cast<double>(bas) / 2000.0, largeur, 0.01) << largeur;
    }
    // Width 0.25: the saw falls from 1 to 1/3 during the rising quarter.
    lfo.GetStructureEchangeSortie(CLfo::kSortieRampeBrute);
    lfo.LfoWave(0, 0, 1, 0, 1, 0);
    const auto rampe = Serie(CLfo::kSortieRampeBrute, 3000);
    EXPECT_NEAR(Min(rampe), -1.0f, 0.01f);
    lfo.LfoWidth(3.0f);
    lfo.Traitement();
    EXPECT_FLOAT_EQ(lfo.Largeur(), 0.99f);
}

TEST_F(LfoTest, TriangleScalingZeroRunsFromMinusPointFourToOnePointTwo)
{
    lfo.LfoFrequence(8.0f, 1.0);
    lfo.LfoWave(0, 1, 0, 0, 0, 0);
    const auto serie = Serie(CLfo::kSortieTriangle, 2000);
    EXPECT_NEAR(Min(serie), -0.4f, 0.03f);
    EXPECT_NEAR(Max(serie), 1.2f, 0.03f);
}

TEST_F(LfoTest, GateRestartsTheDelayAndFade)
{
    CSourceFactice gate;
    gate.Controle(0.0f);
    lfo.ConnectionTrigg(CLfo::kEntreeGate, gate.Echange(), 1);
    lfo.LfoDelay(100.0f, 1.0f);
    EXPECT_EQ(lfo.DelaiTrames(), 100);
    lfo.LfoWave(1, 0, 0, 0, 0, 0);
    lfo.GetStructureEchangeSortie(CLfo::kSortieSinus);
    lfo.Traitement();
    gate.Controle(1.0f);
    lfo.Traitement();
    EXPECT_EQ(lfo.Gain(), 0.0f);
    for (int k = 1; k < 100; ++k)
    {
        lfo.Traitement();
        ASSERT_EQ(lfo.Gain(), 0.0f) << k;
    }
    lfo.Traitement();
    EXPECT_NEAR(lfo.Gain(), lfo.CoefFondu(), 1e-6f);
    lfo.Traitement();
    EXPECT_GT(lfo.Gain(), lfo.CoefFondu());
    // Closing the gate freezes the gain; a gate between the thresholds changes nothing.
    gate.Controle(0.2f);
    const float g = (lfo.Traitement(), lfo.Gain());
    EXPECT_GT(g, lfo.CoefFondu());
}

TEST_F(LfoTest, WithoutGateTheGainIsTheLevelAtOnce)
{
    lfo.LfoOutLevel(0.7f);
    lfo.LfoWave(1, 0, 0, 0, 0, 0);
    lfo.GetStructureEchangeSortie(CLfo::kSortieMix);
    lfo.Traitement();
    EXPECT_FLOAT_EQ(lfo.Gain(), 0.7f);
}

TEST_F(LfoTest, AmplitudeInputLaws)
{
    struct Cas
    {
        float v;
        float amount;
        int mode1;
        float cible;
    };
    for (const Cas& c : {Cas{-1.0f, -1.0f, 2, 1.0f}, Cas{1.0f, -1.0f, 2, 0.0f}, Cas{0.0f, 1.0f, 2, 0.5f},
                         Cas{0.6f, 0.5f, 0, 0.3f}})
    {
        CLfo l;
        l.Init(44100.0f, tables.GetPtrTable(kTableSinus), kF, 0, 1, 0, 0);
        CSourceFactice a;
        a.Controle(c.v);
        l.ConnectionEntree(CLfo::kEntreeAmplitude, a.Echange(), 2, c.mode1, 0);
        l.AmountConnectionEntree(2, CLfo::kEntreeAmplitude, 0, c.amount);
        l.GetStructureEchangeSortie(CLfo::kSortieSinus);
        for (int k = 0; k < 300; ++k)
            l.Traitement();
        EXPECT_NEAR(l.Amplitude(), c.cible, 1e-5f) << c.v << " " << c.amount;
        l.Fin();
    }
}

TEST_F(LfoTest, MixIsSmoothedPerSampleWhileTheGateIsClosed)
{
    lfo.LfoFrequence(2.0f, 1.0);
    lfo.LfoWave(0, 0, 0, 0, 1, 0);
    stEchangeAudio* mix = lfo.GetStructureEchangeSortie(CLfo::kSortieMix);
    EXPECT_EQ(mix->cadence, kCadenceControle);
    EXPECT_EQ(mix->polarite, kPolariteBipolaire);
    lfo.Traitement();
    // The square is +-1 but the mix glides toward it with the 8 ms coefficient.
    EXPECT_LT(std::fabs(mix->donnees[0]), std::fabs(mix->donnees[43]));
    EXPECT_LT(std::fabs(mix->donnees[43]), 0.2f);
}

TEST_F(LfoTest, RandomStepsOncePerCycleAndStaysInRange)
{
    lfo.LfoFrequence(40.0f, 1.0); // 20 Hz: a step every 50 frames
    lfo.LfoWave(0, 0, 0, 0, 0, 1);
    const auto serie = Serie(CLfo::kSortieMix, 2000);
    int sauts = 0;
    for (std::size_t k = 1; k < serie.size(); ++k)
        sauts += std::fabs(serie[k] - serie[k - 1]) > 1e-3f;
    EXPECT_GT(sauts, 20);
    EXPECT_GE(Min(serie), -1.0f);
    EXPECT_LE(Max(serie), 1.0f);
}

TEST_F(LfoTest, FinalClearSparesTheRandomFrames)
{
    stEchangeAudio* s7 = lfo.GetStructureEchangeSortie(CLfo::kSortieAleatTrame);
    stEchangeAudio* s6 = lfo.GetStructureEchangeSortie(CLfo::kSortieSinus);
    lfo.ChangeVersion(0, 1, 1, 0);
    for (int k = 0; k < 50; ++k)
        lfo.Traitement();
    s7->donnees[0] = 0.5f; // a marker the clear must leave alone
    lfo.LibereStructureEchangeSortie(CLfo::kSortieAleatTrame);
    lfo.LibereStructureEchangeSortie(CLfo::kSortieSinus);
    EXPECT_EQ(lfo.OnOff(), 0);
    lfo.Traitement();
    EXPECT_EQ(s7->donnees[0], 0.5f);
    EXPECT_EQ(s6->donnees[0], 0.0f);
}

TEST_F(LfoTest, OutputNumbersAndInputLimits)
{
    EXPECT_EQ(lfo.GetStructureEchangeSortie(4), nullptr);
    EXPECT_EQ(lfo.GetStructureEchangeSortie(16), nullptr);
    EXPECT_EQ(lfo.OnOff(), 0); // invalid numbers count nothing
    CSourceFactice s;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lfo.ConnectionEntree(CLfo::kEntreeLargeur, s.Echange(), k, 0, 0), 0);
    EXPECT_EQ(lfo.ConnectionEntree(CLfo::kEntreeLargeur, s.Echange(), 9, 0, 0), 1);
    EXPECT_EQ(lfo.ConnectionEntree(7, s.Echange(), 9, 0, 0), 0);
}

TEST_F(LfoTest, OneShotStopsAfterTheFirstHalfCycle)
{
    CSourceFactice gate;
    gate.Controle(1.0f);
    lfo.ConnectionTrigg(CLfo::kEntreeGate, gate.Echange(), 1);
    lfo.LfoShot(1);
    lfo.LfoFrequence(20.0f, 1.0);
    lfo.LfoWave(0, 1, 0, 0, 0, 0);
    lfo.GetStructureEchangeSortie(CLfo::kSortieTriangle);
    bool remisAZero = false;
    float gainPrecedent = 0.0f;
    for (int k = 0; k < 300; ++k)
    {
        lfo.Traitement();
        remisAZero = remisAZero || (gainPrecedent > 0.5f && lfo.Gain() == 0.0f);
        gainPrecedent = lfo.Gain();
    }
    EXPECT_TRUE(remisAZero);
}

TEST_F(LfoTest, FastRatesAndExtremeWidthsStayBounded)
{
    // A frame step longer than a part of the cycle: the phase machine wraps instead of drifting away.
    lfo.LfoFrequenceSynchro(1, 300.0f);
    lfo.LfoFrequence(1.0f, 64.0); // 320 Hz, unclamped when synchronised
    lfo.LfoWidth(0.99f);
    lfo.LfoWave(0, 1, 1, 0, 1, 0);
    lfo.ChangeVersion(1, 1, 0, 0);
    stEchangeAudio* rampe = lfo.GetStructureEchangeSortie(CLfo::kSortieRampeBrute);
    const auto tri = Serie(CLfo::kSortieTriangle, 5000);
    EXPECT_GE(Min(tri), -1.0f);
    EXPECT_LE(Max(tri), 1.0f);
    EXPECT_TRUE(std::isfinite(rampe->donnees[0]));
    EXPECT_LE(rampe->donnees[0], 1.0f);
    EXPECT_GE(rampe->donnees[0], 1.0f - 2.0f * 0.99f / 0.01f - 1e-3f);
}
