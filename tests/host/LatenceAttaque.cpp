// Where a note's onset lands against the delay the plug-in reports: the centre of the onset (the
// oscillator's band-limited step as the voice filter passes it) comes within one frame of the event plus
// initialDelay, at each rate's table family and on both of the filter's paths (a low cutoff keeps the
// ladder at the rate, a high one runs it oversampled). The engine starts a voice at a frame's start, so
// the centre spreads over most of a frame after that point, and the measure (half the attack's top, on a
// tone that starts anywhere in its cycle) moves it by up to a period. A report of the frame alone
// puts the centre 60 to 100 samples late.
#include "JoueFixture.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kLongueurTrame = 44;
constexpr int kNote = 108;          // 4186 Hz: under both cutoffs, a period of 10 to 23 samples
constexpr float kCutoffBas = 0.9f;  // 5 kHz: under 0.12 x every rate
constexpr float kCutoffHaut = 1.0f; // 18 kHz: over 0.12 x every rate

// The onset's centre: the first sample at half the peak of the note's first 2 ms (its attack's top).
int CentreAttaque(const stSon& s, int fenetre)
{
    std::size_t debut = 0;
    while (debut < s.g.size() && std::fabs(s.g[debut]) < 1e-6f)
        ++debut;
    const std::size_t fin = std::min(s.g.size(), debut + static_cast<std::size_t>(fenetre));
    float crete = 0.0f;
    for (std::size_t i = debut; i < fin; ++i)
        crete = std::max(crete, std::fabs(s.g[i]));
    for (std::size_t i = debut; i < fin; ++i)
        if (std::fabs(s.g[i]) >= 0.5f * crete) return static_cast<int>(i);
    return -1;
}

struct CasLatence
{
    float frequence;
    float cutoff;
};
} // namespace

class LatenceAttaque : public JoueFixture, public ::testing::WithParamInterface<CasLatence>
{
};

TEST_P(LatenceAttaque, OnsetCentreLandsWithinAFrameOfTheReportedDelay)
{
    const auto [frequence, cutoff] = GetParam();
    Demarre(frequence, 256, 8);
    Param(kDETUNE, 0.0f);
    Param(kSTEREO_ON, 0.0f);
    Param(kTYPE_FILTRE_PARAM, 0.0f);
    Param(kFREQUENCE_FILTRE, cutoff);
    Param(kRESONNANCE_FILTRE, 0.0f);
    Param(kKEYB_AMOUNT_FILTRE, 0.0f);
    Param(kADSR2_AMOUNT_FILTRE, 0.0f);
    Param(kLEVEL_OSCILLATEUR2, 0.0f); // one oscillator: no beating, a steady level
    Param(kADSR1_ATTAQUE, 0.0f);
    Param(kADSR1_SUSTAIN, 1.0f); // the level holds once the note has started
    Param(kADSR1_RELEASE, 0.0f);
    Rend(Ech(0.1));
    const int retard = mEffet->initialDelay;
    EXPECT_GT(retard, kLongueurTrame);
    for (int delta : {0, 13, 44, 101, 200})
    {
        Note(kNote, 100, delta);
        const int centre = CentreAttaque(Rend(Ech(0.1)), Ech(0.002));
        printf("%g %d %d\n", frequence, retard, static_cast<int>(centre) - delta);
        ASSERT_GE(centre, 0) << "delta " << delta;
        EXPECT_LE(std::abs(centre - delta - retard), kLongueurTrame)
            << "delta " << delta << ", delay " << retard;
        Note(kNote, 0);
        Rend(Ech(0.5));
    }
}

INSTANTIATE_TEST_SUITE_P(
    TauxEtChemins, LatenceAttaque,
    ::testing::Values(CasLatence{44100.0f, kCutoffBas}, CasLatence{44100.0f, kCutoffHaut},
                      CasLatence{48000.0f, kCutoffBas}, CasLatence{48000.0f, kCutoffHaut},
                      CasLatence{96000.0f, kCutoffBas}, CasLatence{96000.0f, kCutoffHaut}));
