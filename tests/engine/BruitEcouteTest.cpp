// The noise is rendered only for the voices that are heard: a silent voice's slice keeps its last frame,
// a voice that starts gets fresh noise in its first frame, and a module that runs in silence and reads a
// voice's noise keeps that voice's noise running.
#include "MoteurFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr int kF = 44;
using Tranches = std::array<std::vector<float>, CAlgoTeskVd::kNbrSem>;

class BruitEcoute : public ::testing::Test
{
protected:
    BruitEcoute() : t(44100.0f, 16)
    {
        t.moteur->SetLevelNoise(1.0f);
        for (int v = 0; v < CAlgoTeskVd::kNbrSem; ++v)
            tranche[v] = t.moteur->RechercheStructureEchange(146, v)->donnees;
        t.Rend(4 * kF);
    }

    Tranches Copie() const
    {
        Tranches c;
        for (int v = 0; v < CAlgoTeskVd::kNbrSem; ++v)
            c[v].assign(tranche[v], tranche[v] + kF);
        return c;
    }

    bool Change(const Tranches& avant, int v) const
    {
        for (int i = 0; i < kF; ++i)
            if (tranche[v][i] != avant[v][i]) return true;
        return false;
    }

    int VoixActive()
    {
        for (int v = 0; v < CAlgoTeskVd::kNbrSem; ++v)
            if (t.moteur->Sem(v).actif) return v;
        return -1;
    }

    CMoteurTest t;
    const float* tranche[CAlgoTeskVd::kNbrSem] = {};
};
} // namespace

TEST_F(BruitEcoute, SilentVoicesKeepTheirSliceAndAStartingVoiceHearsFreshNoiseAtOnce)
{
    Tranches avant = Copie();
    t.Rend(3 * kF);
    for (int v = 0; v < CAlgoTeskVd::kNbrSem; ++v)
        EXPECT_FALSE(Change(avant, v)) << "silent voice " << v;

    // The note starts in this frame: its voice is switched on in the envelope pass, after the frame's
    // noise step, and still reads noise of this frame.
    t.moteur->TraitementNoteMidi(60, 1, 100);
    t.Rend(kF);
    const int voix = VoixActive();
    ASSERT_GE(voix, 0);
    EXPECT_TRUE(Change(avant, voix));
    float crete = 0.0f;
    for (int i = 0; i < kF; ++i)
        crete = std::max(crete, std::abs(tranche[voix][i]));
    EXPECT_GT(crete, 0.01f);
    for (int v = 0; v < CAlgoTeskVd::kNbrSem; ++v)
    {
        if (v != voix)
        {
            EXPECT_FALSE(Change(avant, v)) << "silent voice " << v;
        }
    }

    for (int k = 0; k < 3; ++k)
    {
        avant = Copie();
        t.Rend(kF);
        EXPECT_TRUE(Change(avant, voix)) << "frame " << k;
    }

    // Released and silent again: the slice stays as it was.
    t.moteur->TraitementNoteMidi(60, 0, 0);
    t.Rend(44100 / 2);
    ASSERT_EQ(VoixActive(), -1);
    avant = Copie();
    t.Rend(2 * kF);
    EXPECT_FALSE(Change(avant, voix));
}

TEST_F(BruitEcoute, AModuleThatRunsInSilenceKeepsTheNoiseOfItsVoiceRunning)
{
    struct stCas
    {
        int destination; // LFO 1 rate, envelope 1 input, noise colour, another voice's oscillator pitch
        int voixDestination;
    };
    const stCas cas[] = {{234, 5}, {187, 5}, {289, 5}, {0, 6}};
    constexpr int kVoixBruit = 5;
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(c.destination);
        t.moteur->ConnectionModule(c.destination, 146, 1610, c.voixDestination, kVoixBruit, 0, 0, 0);
        t.moteur->InitAmountStructureEchange(c.destination, 146, 1610, 0.1f, 0, 0, c.voixDestination);
        for (int k = 0; k < 3; ++k)
        {
            const Tranches avant = Copie();
            t.Rend(kF);
            EXPECT_TRUE(Change(avant, kVoixBruit));
            EXPECT_FALSE(Change(avant, 4));
        }
        t.moteur->DeconnectionModule(c.destination, 146, 1610, c.voixDestination, kVoixBruit, 0);
        t.Rend(kF);
        const Tranches avant = Copie();
        t.Rend(2 * kF);
        EXPECT_FALSE(Change(avant, kVoixBruit));
    }
}

// A sounding voice whose only heard reader of the noise is the mixer channel at level 0 leaves its noise
// uncomputed; once the level is raised, the noise is rendered from the next frame on, while the channel's
// level glides up from 0; lowered again, it stops once the level has settled at 0.
TEST_F(BruitEcoute, ANoiseLevelOfZeroLeavesASoundingVoicesNoiseUncomputedUntilItRises)
{
    t.moteur->SetLevelNoise(0.0f);
    t.moteur->TraitementNoteMidi(60, 1, 100);
    t.Rend(kF);
    const int voix = VoixActive();
    ASSERT_GE(voix, 0);
    CVca3& mixeur = t.moteur->Sem(voix).Vca3();
    EXPECT_EQ(mixeur.Niveau(2), 0.0f);
    Tranches avant = Copie();
    t.Rend(3 * kF);
    EXPECT_FALSE(Change(avant, voix));

    t.moteur->SetLevelNoise(1.0f);
    for (int k = 0; k < 3; ++k)
    {
        avant = Copie();
        t.Rend(kF);
        EXPECT_TRUE(Change(avant, voix)) << "frame " << k;
        EXPECT_GT(mixeur.Niveau(2), 0.0f);
    }

    t.moteur->SetLevelNoise(0.0f);
    int trames = 0;
    while (mixeur.Niveau(2) != 0.0f && trames < 3000)
    {
        t.Rend(kF);
        ++trames;
    }
    ASSERT_EQ(mixeur.Niveau(2), 0.0f);
    ASSERT_EQ(VoixActive(), voix);
    avant = Copie();
    t.Rend(2 * kF);
    EXPECT_FALSE(Change(avant, voix));
}

// At level 0 a channel whose level is modulated can still be heard (the additive law gives g + m), so the
// noise it reads keeps being rendered; without the modulation it stops again.
TEST_F(BruitEcoute, AModulatedNoiseChannelAtLevelZeroKeepsTheNoiseRendered)
{
    t.moteur->SetLevelNoise(0.0f);
    t.moteur->TraitementNoteMidi(60, 1, 100);
    t.Rend(kF);
    const int voix = VoixActive();
    ASSERT_GE(voix, 0);
    constexpr int kModulationCanal2 = 101, kEnveloppe1 = 60;
    t.moteur->ConnectionModule(kModulationCanal2, kEnveloppe1, 0, voix, voix, 0, 0, 0);
    t.moteur->InitAmountStructureEchange(kModulationCanal2, kEnveloppe1, 0, 0.5f, 0, 0, voix);
    for (int k = 0; k < 3; ++k)
    {
        const Tranches avant = Copie();
        t.Rend(kF);
        EXPECT_TRUE(Change(avant, voix)) << "frame " << k;
    }
    t.moteur->DeconnectionModule(kModulationCanal2, kEnveloppe1, 0, voix, voix, 0);
    t.Rend(kF);
    const Tranches avant = Copie();
    t.Rend(2 * kF);
    EXPECT_FALSE(Change(avant, voix));
}
