#include "modules/LfoMono.h"

#include "modules/LfoMesure.h"
#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr int kF = 44;

class LfoMonoTest : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(44100.0f); }
    void TearDown() override { lfo.Fin(); }

    void Prepare(float frequence)
    {
        frequenceEch = frequence;
        lfo.Init(frequence, tables.GetPtrTable(kTableSinus), kF, 0, 1);
        lfo.LfoWidth(0.5f);
        lfo.LfoOutLevel(1.0f);
    }
    std::vector<float> Serie(int sortie, int voie, int trames)
    {
        return SerieTrames(lfo, lfo.GetStructureEchangeSortie(sortie, voie), trames);
    }
    double FrequenceTrames() const { return frequenceEch / kF; }

    CTablesStatiques tables;
    CLfoMono lfo;
    float frequenceEch = 44100.0f;
};

} // namespace

TEST(LfoMonoSequence, FirstInstancesOfAProcess)
{
    CLfoMono::sValeurAleat.Reinit();
    CLfoMono a;
    CLfoMono b;
    EXPECT_DOUBLE_EQ(a.ValeurAleat(), 0.6393600082397461);
    EXPECT_DOUBLE_EQ(b.ValeurAleat(), 0.9213928491356996);
    a.LfoFrequence(1.0f, 1.0f);
    EXPECT_NEAR(a.FrequenceLibre(), 0.5 * (1.0 - 0.1 * 0.6393600082397461), 1e-7);
}

TEST_F(LfoMonoTest, SyncedRates)
{
    struct Cas
    {
        float note;
        float tempo;
        float attendu;
    };
    for (const Cas& c :
         {Cas{-4.0f, 120.0f, 0.5f}, Cas{2.0f, 120.0f, 4.0f}, Cas{0.0f, 120.0f, 2.0f}, Cas{2.0f, 0.0f, 4.0f}})
    {
        lfo.LfoFrequenceSynchro(1, 120.0f);
        lfo.LfoFrequenceSynchro(1, c.tempo);
        lfo.LfoFrequence(3.0f, c.note);
        lfo.GetStructureEchangeSortie(CLfoMono::kSortieSomme, 0);
        lfo.Traitement();
        EXPECT_FLOAT_EQ(lfo.Frequence(), c.attendu) << c.note << " " << c.tempo;
    }
}

TEST_F(LfoMonoTest, MeasuredPeriodsOfTheWaves)
{
    for (float frequence : {44100.0f, 96000.0f})
    {
        lfo.Fin();
        Prepare(frequence);
        lfo.LfoFrequenceSynchro(1, 120.0f);
        lfo.LfoFrequence(1.0f, 2.0f); // 4 Hz
        lfo.LfoWave(1, 1, 1, 0, 1, 0);
        lfo.ChangeVersion(1, 1);
        const int trames = static_cast<int>(2 * FrequenceTrames());
        stEchangeAudio* tri = lfo.GetStructureEchangeSortie(CLfoMono::kSortieTriangle, 3);
        stEchangeAudio* sin = lfo.GetStructureEchangeSortie(CLfoMono::kSortieSinus, 3);
        stEchangeAudio* rampe = lfo.GetStructureEchangeSortie(CLfoMono::kSortieRampe, 3);
        std::vector<float> t, s, r;
        for (int k = 0; k < trames; ++k)
        {
            lfo.Traitement();
            t.push_back(tri->donnees[kF - 1]);
            s.push_back(sin->donnees[0]);
            r.push_back(-rampe->donnees[0]); // a falling saw: measure its rising copy
        }
        EXPECT_NEAR(FrequenceMesuree(t, FrequenceTrames()), 4.0, 0.03) << frequence;
        EXPECT_NEAR(FrequenceMesuree(s, FrequenceTrames()), 4.0, 0.03) << frequence;
        EXPECT_NEAR(FrequenceMesuree(r, FrequenceTrames()), 8.0, 0.06) << frequence;
        EXPECT_NEAR(Max(t), 1.0f, 0.03f);
        EXPECT_NEAR(Min(t), -1.0f, 0.03f);
    }
}

TEST_F(LfoMonoTest, RateSumKeepsItsLastValueAfterRemoval)
{
    CSourceFactice m;
    m.Controle(12.0f);
    lfo.LfoFrequence(2.0f, 1.0f);
    lfo.ConnectionEntree(CLfoMono::kEntreeFrequence, m.Echange(), 7, 0, 0);
    lfo.AmountConnectionEntree(7, CLfoMono::kEntreeFrequence, 0, 1.0f);
    lfo.GetStructureEchangeSortie(CLfoMono::kSortieSomme, 0);
    lfo.Traitement();
    const float libre = lfo.FrequenceLibre();
    EXPECT_NEAR(lfo.Frequence(), libre * 2.0000011f, 1e-6f);
    lfo.DeconnectionEntree(CLfoMono::kEntreeFrequence, 7);
    lfo.Traitement();
    EXPECT_NEAR(lfo.Frequence(), libre * 2.0000011f, 1e-6f);
    lfo.LfoWidth(0.5f);
    lfo.Traitement();
    EXPECT_FLOAT_EQ(lfo.Frequence(), libre);
}

TEST_F(LfoMonoTest, AmplitudeIsOneUnconnectedAndDecaysWithAZeroSum)
{
    lfo.GetStructureEchangeSortie(CLfoMono::kSortieSomme, 0);
    lfo.Traitement();
    EXPECT_EQ(lfo.Amplitude(), 1.0f);
    CSourceFactice a;
    a.Controle(0.0f);
    lfo.ConnectionEntree(CLfoMono::kEntreeAmplitude, a.Echange(), 1, 0, 0);
    lfo.Traitement();
    EXPECT_LT(lfo.Amplitude(), 1.0f);
    for (int k = 0; k < 2000 && lfo.Amplitude() > 0.0f; ++k)
        lfo.Traitement();
    EXPECT_EQ(lfo.Amplitude(), 0.0f);
}

TEST_F(LfoMonoTest, TriangleLawsAndSawSign)
{
    lfo.LfoFrequence(16.0f, 1.0f);
    lfo.LfoWave(0, 1, 1, 1, 0, 0);
    const auto t0 = Serie(CLfoMono::kSortieTriangle, 0, 1500);
    EXPECT_NEAR(Min(t0), -0.4f, 0.03f);
    EXPECT_NEAR(Max(t0), 1.2f, 0.03f);
    lfo.ChangeVersion(1, 1);
    const auto t1 = Serie(CLfoMono::kSortieTriangle, 1, 1500);
    EXPECT_NEAR(Min(t1), -1.0f, 0.03f);
    EXPECT_NEAR(Max(t1), 1.0f, 0.03f);

    // Saw and reverse saw together: the sign is -1, so the output rises slowly and falls at once.
    const auto r = Serie(CLfoMono::kSortieRampe, 2, 400);
    int montees = 0;
    for (std::size_t k = 1; k < r.size(); ++k)
        montees += r[k] > r[k - 1];
    EXPECT_GT(montees, 300);
}

TEST_F(LfoMonoTest, PerVoiceGateDelayAndFade)
{
    CSourceFactice gate;
    gate.Controle(0.0f);
    ASSERT_EQ(lfo.ConnectionTrigg(CLfoMono::kEntreeGate, gate.Echange(), 4), 0);
    lfo.LfoWave(0, 0, 0, 0, 1, 0);
    lfo.LfoDelay(0.0f, 1.0f);
    lfo.GetStructureEchangeSortie(CLfoMono::kSortieSomme, 4);
    lfo.Traitement();
    EXPECT_EQ(lfo.NiveauVoie(4), 1.0f); // a closed gate leaves the level where it was
    EXPECT_EQ(lfo.NiveauVoie(5), 1.0f); // no gate: the output level

    // Delay 0: reset to 0 and the first fade step in the same frame.
    gate.Controle(1.0f);
    lfo.Traitement();
    EXPECT_NEAR(lfo.NiveauVoie(4), lfo.CoefFondu(), 1e-6f);

    // A gate between the thresholds keeps the state; a closed one freezes the level.
    gate.Controle(0.25f);
    lfo.Traitement();
    const float ouvert = lfo.NiveauVoie(4);
    EXPECT_GT(ouvert, lfo.CoefFondu());
    gate.Controle(0.0f);
    lfo.Traitement();
    EXPECT_EQ(lfo.NiveauVoie(4), ouvert);

    // Delay of D frames: the voice's waves stay 0 for D frames.
    lfo.LfoDelay(10.0f * kF / 44.1f, 5.0f);
    const int d = lfo.DelaiTrames();
    EXPECT_EQ(d, 10);
    gate.Controle(1.0f);
    for (int k = 0; k < d; ++k)
    {
        lfo.Traitement();
        ASSERT_EQ(lfo.NiveauVoie(4), 0.0f) << k;
    }
    lfo.Traitement();
    EXPECT_GT(lfo.NiveauVoie(4), 0.0f);
}

TEST_F(LfoMonoTest, HeldOutputComputesItsWaveAndCountsStayNonNegative)
{
    lfo.LfoFrequence(16.0f, 1.0f);
    lfo.LfoWave(0, 0, 0, 0, 0, 0);
    const auto t = Serie(CLfoMono::kSortieTriangle, 0, 200);
    EXPECT_GT(Max(t) - Min(t), 1.0f);
    lfo.LibereStructureEchangeSortie(CLfoMono::kSortieTriangle, 0);
    lfo.LibereStructureEchangeSortie(CLfoMono::kSortieTriangle, 0);
    EXPECT_EQ(lfo.OnOff(), 0);
    EXPECT_EQ(lfo.Protocole().nbrUtilisateurs, 0);
}

TEST_F(LfoMonoTest, SixtyFourSlotInputs)
{
    CSourceFactice s;
    s.Controle(0.0f);
    for (int k = 0; k < 63; ++k)
        ASSERT_EQ(lfo.ConnectionEntree(CLfoMono::kEntreeAmplitude, s.Echange(), k, 0, 0), 0);
    EXPECT_EQ(lfo.ConnectionEntree(CLfoMono::kEntreeAmplitude, s.Echange(), 63, 0, 0), 1);
    EXPECT_EQ(lfo.ConnectionEntree(CLfoMono::kEntreeAmplitude, s.Echange(), 64, 0, 0), 1);
}

TEST_F(LfoMonoTest, ClearsEveryBufferOnceAfterTheLastRelease)
{
    lfo.LfoWave(0, 0, 0, 0, 1, 0);
    stEchangeAudio* s = lfo.GetStructureEchangeSortie(CLfoMono::kSortieSomme, 9);
    lfo.Traitement();
    EXPECT_NE(s->donnees[0], 0.0f);
    EXPECT_EQ(s->cadence, kCadenceControle);
    lfo.LibereStructureEchangeSortie(CLfoMono::kSortieSomme, 9);
    lfo.Traitement();
    for (int i = 0; i < kF; ++i)
        ASSERT_EQ(s->donnees[i], 0.0f);
}

TEST_F(LfoMonoTest, VoiceIndicesAreChecked)
{
    CSourceFactice g;
    EXPECT_EQ(lfo.GetStructureEchangeSortie(CLfoMono::kSortieSomme, 16), nullptr);
    EXPECT_EQ(lfo.GetStructureEchangeSortie(CLfoMono::kSortieSomme, -1), nullptr);
    EXPECT_EQ(lfo.GetStructureEchangeSortie(4, 0), nullptr);
    EXPECT_EQ(lfo.OnOff(), 0);
    EXPECT_EQ(lfo.ConnectionTrigg(CLfoMono::kEntreeGate, g.Echange(), 16), 0);
    lfo.DeconnectionTrigg(CLfoMono::kEntreeGate, -3);
    EXPECT_EQ(lfo.NiveauVoie(99), 0.0f);
}
