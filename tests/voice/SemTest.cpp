// The voice: frequency law, tuning and drift, activity from envelope 1, permanent activity, and the
// patch numbering's resolution of held and unheld numbers.
#include "voice/Sem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
class SemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sem = std::make_unique<CSem>();
        sem->Init(44100.0f, 0.0f, tables.GetPtrTable(kTableSinus), tables.GetPtrTable(kTableAtan),
                  tables.GetPtrTable(kTablePow96), tables.GetPtrTable(kTablePow48));
    }
    void TearDown() override { sem->Fin(); }
    CTablesStatiques tables;
    std::unique_ptr<CSem> sem;
};
} // namespace

TEST_F(SemTest, FrequencyLawOfTheRanges)
{
    const struct
    {
        int range;
        float fine, coarse, hz;
    } cas[] = {{9, 1, 1, 261.62f},  {14, 1, 1, 8371.84f},        {2, 1, 1, 261.62f / 128},
               {15, 1, 1, 261.62f}, {-1, 1, 1, 261.62f},         {0, 2, 3, 6.0f},
               {1, 1, 1, 5.8564f},  {10, 1.01f, 0.5f, 264.2362f}};
    for (const auto& c : cas)
        EXPECT_NEAR(sem->CalculFreqOsc(c.range, c.fine, c.coarse), c.hz, 1e-3f * c.hz) << c.range;
}

TEST_F(SemTest, TuningAndDriftReachTheOscillators)
{
    sem->OscillateurRange(0, 9);
    EXPECT_NEAR(sem->GetOscillateurFreq(0), 130.81f, 0.01f) << "range 9 with the initial coarse 0.5";
    sem->OscillateurCoarseTune(0, 1.0f);
    sem->TuneGeneral(2.0f);
    EXPECT_NEAR(sem->GetOscillateurFreq(0), 523.24f, 0.05f);
    EXPECT_NEAR(sem->Filtre().GetTune(), 2.0f, 1e-6f);
    // The drift sequence is its owner's (an engine shares one among its voices).
    double sequence = 0.3;
    sem->SetSequencesDerive(&sequence, nullptr, nullptr);
    sem->VariationReglageSEM(0.0f);
    EXPECT_EQ(sem->FacteurDerive(), 1.0f);
    EXPECT_NE(sequence, 0.3) << "the owner's map advances even at amount 0";
    sem->VariationReglageSEM(1.0f);
    EXPECT_LT(sem->FacteurDerive(), 1.0f);
    EXPECT_GE(sem->FacteurDerive(), 0.998f);
    EXPECT_NEAR(sem->GetOscillateurFreq(0), 523.24f * sem->FacteurDerive(), 0.05f);
}

TEST_F(SemTest, EnvelopeOneDecidesActivity)
{
    EXPECT_EQ(sem->TraitementEnveloppes(), 0);
    EXPECT_EQ(sem->actif, 0);
    sem->AdsrTrig(0, 1);
    EXPECT_EQ(sem->TraitementEnveloppes(), 1);
    EXPECT_EQ(sem->actif, 1);
    EXPECT_EQ(sem->traitementActif, 1);
    sem->Traitement();
    sem->AdsrTrig(1, 1);
    sem->ForceReleaseEnveloppesOff();
    sem->AdsrTrig(1, 1);
    for (int k = 0; k < 4; ++k)
        sem->TraitementEnveloppes();
    EXPECT_EQ(sem->actif, 0) << "envelope 2 alone does not keep the voice active";
}

TEST_F(SemTest, PermanentActivityAndItsLock)
{
    sem->ActivitePermanente(1);
    EXPECT_EQ(sem->actif, 1);
    sem->TraitementEnveloppes();
    sem->Restart();
    EXPECT_EQ(sem->actif, 1) << "held active across an idle envelope and a restart";
    sem->ActivitePermanente(0);
    EXPECT_EQ(sem->actif, 0);
    sem->InitActivitePermanente(1);
    sem->ActivitePermanente(0);
    EXPECT_EQ(sem->actif, 1) << "the lock ignores later changes";
}

TEST_F(SemTest, PatchResolvesHeldNumbersOnly)
{
    for (int s : {0, 5, 6, 11, 42, 43, 44, 50, 56, 57, 58, 59, 60, 67, 107, 116, 138})
    {
        EXPECT_NE(sem->RechercheStructureEchange(s), nullptr) << s;
        sem->LibereStructureEchangeSortie(s);
    }
    for (int s : {12, 35, 39, 45, 47, 51, 68, 76, 106, 117, 125, 136, 139, 143, 200, -1})
        EXPECT_EQ(sem->RechercheStructureEchange(s), nullptr) << s;
    // A connection from an unresolved source, or to a number without a held input, makes nothing and
    // does not crash; a negative removal releases nothing.
    sem->ConnectionModule(98, 12, 0, 0, 0);
    sem->ConnectionModule(50, 0, 0, 0, 0);
    sem->ConnectionModule(275, 0, 0, 0, 0);
    sem->InitAmountStructureEchange(183, 90, 0, 5.0f, 0, 0);
    sem->DeconnectionModule(-1, 0, 0);
    sem->DeconnectionModule(98, -1, 0);
}

// A voice through a script of LFO outputs taken and given back, run twice from the same shared random
// sequence: once passing its unused LFOs by on the voice's flag, once calling both LFOs every frame.
// Every held output and every LFO's state stay the same bit for bit, and once its LFOs hold nothing
// the voice has no LFO left to serve.
namespace
{
struct stTraceLfo
{
    std::vector<float> sorties;
    std::vector<double> etats;
    int aServir = -1;
};

stTraceLfo TraceLfo(bool passe)
{
    CTablesStatiques tables;
    CLfo::sValeurAleat.Reinit();
    CSem voix;
    voix.Init(44100.0f, 0.0f, tables.GetPtrTable(kTableSinus), tables.GetPtrTable(kTableAtan),
              tables.GetPtrTable(kTablePow96), tables.GetPtrTable(kTablePow48));
    voix.LfoFrequence(0, 3.7f, 1.0);
    voix.LfoFrequence(1, 0.9f, 1.0);
    voix.LfoWave(0, 1, 1, 1, 0, 1, 1);
    voix.LfoWave(1, 1, 0, 0, 1, 1, 1);
    // Frame, source (LFO 1's outputs from 107, LFO 2's from 112), taken (1) or given back (0).
    const struct
    {
        int trame, source, prise;
    } script[] = {{3, 107, 1},  {9, 113, 1},  {20, 107, 0}, {21, 107, 1}, {22, 107, 0},  {40, 114, 1},
                  {41, 113, 0}, {60, 108, 1}, {61, 114, 0}, {90, 108, 0}, {120, 116, 1}, {150, 116, 0}};
    stEchangeAudio* tenues[CSem::kSourceMax + 1] = {};
    size_t suivant = 0;
    stTraceLfo trace;
    const bool avant = CSem::sPasseLfoInutiles;
    CSem::sPasseLfoInutiles = passe;
    for (int trame = 0; trame < 200; ++trame)
    {
        for (; suivant < std::size(script) && script[suivant].trame == trame; ++suivant)
        {
            const int s = script[suivant].source;
            if (script[suivant].prise)
                tenues[s] = voix.RechercheStructureEchange(s);
            else
            {
                voix.LibereStructureEchangeSortie(s);
                tenues[s] = nullptr;
            }
        }
        voix.TraitementSources();
        for (const stEchangeAudio* t : tenues)
            if (t) trace.sorties.insert(trace.sorties.end(), t->donnees, t->donnees + 44);
        for (int i = 0; i < CSem::kNbrLfo; ++i)
        {
            const CLfo& l = voix.Lfo(i);
            trace.etats.insert(trace.etats.end(), {l.Frequence(), l.Gain(), l.Amplitude(), l.Graine()});
        }
    }
    CSem::sPasseLfoInutiles = avant;
    trace.aServir = voix.lfoAServir;
    voix.Fin();
    return trace;
}
} // namespace

TEST(SemLfo, UnusedLfosPassedByGiveWhatEveryFrameGives)
{
    const stTraceLfo passe = TraceLfo(true);
    const stTraceLfo chaque = TraceLfo(false);
    ASSERT_EQ(passe.sorties.size(), chaque.sorties.size());
    EXPECT_EQ(std::memcmp(passe.sorties.data(), chaque.sorties.data(), passe.sorties.size() * sizeof(float)),
              0);
    EXPECT_EQ(passe.etats, chaque.etats);
    EXPECT_EQ(passe.aServir, 0) << "nothing held, nothing left to clear";
}
