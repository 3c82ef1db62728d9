// The voices' frame runs in phases over all voices (sources, the filters together, the VCAs): the
// engine's output is the same bit for bit as with each voice's frame run in turn, while notes start,
// glide and release at different frames and the voices' filters move between held and gliding cutoffs.
#include "MoteurFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>

namespace
{
constexpr int kF = 44;
constexpr int kTrames = 300;

struct stCasPhases
{
    int type;
    float resonance, drive;
    int drivePre;
    float bruit; // noise level (the noise pieces are written in the envelope pass)
};

void PrintTo(const stCasPhases& c, std::ostream* os)
{
    *os << "type " << c.type << " resonance " << c.resonance << " drive " << c.drive
        << (c.drivePre ? " pre" : " post") << " noise " << c.bruit;
}

class PhasesVoix : public ::testing::TestWithParam<stCasPhases>
{
};

stRendu Joue(const stCasPhases& c, bool parVoix)
{
    CMoteurTest t(44100.0f, 16);
    t.moteur->SetOrdreParVoixTest(parVoix);
    t.moteur->SetFiltreDynamique(0, c.type, 1200.0f, c.resonance, 0.3f, 0.5f, c.drive, c.drivePre);
    t.moteur->SetOscillateurLevel(1, 0.5f);
    t.moteur->SetLevelNoise(c.bruit);
    t.moteur->SetGlide(60.0f, 1, 0, 0, 0, -1);
    stRendu r;
    auto ajoute = [&r](const stRendu& p)
    {
        r.gauche.insert(r.gauche.end(), p.gauche.begin(), p.gauche.end());
        r.droite.insert(r.droite.end(), p.droite.begin(), p.droite.end());
    };
    // Frame by frame: a note starts every few frames, some are released, and once every voice is taken
    // new notes steal voices and glide to their pitch.
    for (int k = 0; k < kTrames; ++k)
    {
        if (k % 7 == 0 && k < 210) t.moteur->TraitementNoteMidi(36 + (k * 5) % 48, 1, 60 + k % 60);
        if (k % 11 == 5) t.moteur->TraitementNoteMidi(36 + ((k - 5) * 5) % 48, 0, 0);
        if (k == 250)
            for (int n = 36; n < 84; ++n)
                t.moteur->TraitementNoteMidi(n, 0, 0);
        ajoute(t.Rend(kF, kF));
    }
    return r;
}
} // namespace

TEST_P(PhasesVoix, PhasedVoiceLoopGivesThePerVoiceOutputBitForBit)
{
    // The oscillators draw their start phases and drift from a sequence shared by the whole process, so
    // the reference comes from a child process started from this one's state.
    stRendu parVoix;
    const stCasPhases c = GetParam();
    ASSERT_TRUE(RendDansUnFils([c] { return Joue(c, true); }, kTrames * kF, &parVoix));
    const stRendu phases = Joue(GetParam(), false);
    ASSERT_EQ(phases.gauche.size(), parVoix.gauche.size());
    for (std::size_t i = 0; i < phases.gauche.size(); ++i)
    {
        ASSERT_EQ(std::bit_cast<uint32_t>(phases.gauche[i]), std::bit_cast<uint32_t>(parVoix.gauche[i])) << i;
        ASSERT_EQ(std::bit_cast<uint32_t>(phases.droite[i]), std::bit_cast<uint32_t>(parVoix.droite[i])) << i;
    }
    EXPECT_GT(Rms(phases.gauche), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Reglages, PhasesVoix,
                         ::testing::Values(stCasPhases{8, 2.5f, 0.4f, 0, 0.0f},
                                           stCasPhases{8, 3.8f, 0.8f, 1, 0.3f},
                                           stCasPhases{11, 2.0f, 0.2f, 0, 0.3f}));
