// When a note sounds: the engine synthesizes frames of 44 samples, and a voice that starts from rest
// sounds one frame after the frame in which its note is given; the plug-in reports that frame and the
// constant delays of the oscillators and the filter after it as its initial delay (LatenceAttaque.cpp
// measures the onset's centre against it). A note's first sound comes no sooner than that frame and within
// one frame after its offset plus the reported delay, whatever the block size and wherever the offset
// falls in the block, at every rate.
#include "JoueFixture.h"

namespace
{
constexpr int kLongueurTrame = 44;
// The attack's first samples stay under the threshold: the envelope starts from 0 and the voice filter's
// step response rises from 0 as a power of time.
constexpr int kDebutAttaque = 4;
constexpr float kSeuilAttaque = 1e-6f;

int PremierSon(const stSon& s)
{
    for (std::size_t i = 0; i < s.g.size(); ++i)
        if (std::fabs(s.g[i]) > kSeuilAttaque) return static_cast<int>(i);
    return -1;
}
} // namespace

class JoueLatence : public JoueFixture, public ::testing::WithParamInterface<std::tuple<float, int>>
{
};

TEST_P(JoueLatence, AttaqueDansUneTrameApresSonDecalage)
{
    const auto [frequence, bloc] = GetParam();
    Demarre(frequence, bloc, 8);
    const int retard = mEffet->initialDelay;
    EXPECT_GT(retard, kLongueurTrame);
    // Offsets through a whole block, and past the block's first frames; the silence in between
    // shifts the engine's frames against the blocks by a varying amount.
    for (int delta : {0, 1, 20, 43, 44, 45, 100, bloc / 2 + 7, bloc - 1})
    {
        if (delta >= bloc) continue;
        Param(42, 0.0f); // a short release, so that the note dies in the silence below
        Note(60, 100, delta);
        const int premier = PremierSon(Rend(bloc * (1 + (2 * kLongueurTrame + retard) / bloc + 1)));
        EXPECT_GE(premier - delta, kLongueurTrame) << "delta " << delta;
        EXPECT_LE(premier - delta, retard + kLongueurTrame + kDebutAttaque) << "delta " << delta;
        Note(60, 0);
        Rend(Ech(1.0) + delta * 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocs, JoueLatence,
                         ::testing::Values(std::make_tuple(44100.0f, 512), std::make_tuple(44100.0f, 64),
                                           std::make_tuple(48000.0f, 100), std::make_tuple(96000.0f, 1024),
                                           std::make_tuple(44100.0f, 37)));
