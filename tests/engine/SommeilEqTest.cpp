// The EQ sleeps on silence: once its tail has stayed below -120 dBFS it leaves exact silence and costs
// nothing, and the first sounding frame wakes it. Against the same render with the EQ kept running, a
// note, its tail, the silence and a second note differ by no more than the cut tail, and the output is
// exactly zero while the EQ sleeps.
#include "MoteurFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>

namespace
{
constexpr int kF = 44;
constexpr float kFe = 44100.0f;
constexpr int kTramePremiere = 1300; // the first note starts here, once the settings' glides are over
constexpr int kTrameRelache = 1600;  // and is released here
constexpr int kTrameSeconde = 8000;  // the second note starts here
constexpr int kTrames = 8300;        // frames rendered
constexpr float kEcartMax = 1e-6f;   // -120 dBFS: the cut tail and what it leaves in the states
constexpr int kTramesSilenceFin = 2; // frames before the second note in which the EQ must sleep

struct stBandeEq
{
    int on;
    float frequence, resonance, gain;
};

struct stCasEq
{
    stBandeEq basse, haute; // the low shelf (band A) and the high shelf (band B)
};

void PrintTo(const stCasEq& c, std::ostream* os)
{
    for (const stBandeEq& b : {c.basse, c.haute})
        *os << (b.on ? "on " : "off ") << b.frequence << " Hz Q " << b.resonance << ' ' << b.gain << " dB; ";
}

class SommeilEq : public ::testing::TestWithParam<stCasEq>
{
};

struct stJeu
{
    stRendu rendu;
    int tramesEndormies = 0; // frames after which the EQ slept, between the notes
    bool endormiAvantPremiere = false, endormiAvantSeconde = false;
};

stJeu Joue(const stCasEq& c, bool sommeil)
{
    CMoteurTest t(kFe, 8);
    t.moteur->SetSommeilEqTest(sommeil);
    t.moteur->SetEQ(1);
    t.moteur->SetFiltre(0, c.basse.frequence, c.basse.resonance, c.basse.gain, c.basse.on);
    t.moteur->SetFiltre(1, c.haute.frequence, c.haute.resonance, c.haute.gain, c.haute.on);
    stJeu j;
    j.rendu.gauche.reserve(static_cast<std::size_t>(kTrames * kF));
    j.rendu.droite.reserve(static_cast<std::size_t>(kTrames * kF));
    for (int k = 0; k < kTrames; ++k)
    {
        if (k == kTramePremiere)
        {
            t.moteur->TraitementNoteMidi(48, 1, 100);
            t.moteur->TraitementNoteMidi(55, 1, 100);
        }
        if (k == kTrameRelache)
        {
            t.moteur->TraitementNoteMidi(48, 0, 0);
            t.moteur->TraitementNoteMidi(55, 0, 0);
        }
        if (k == kTrameSeconde) t.moteur->TraitementNoteMidi(60, 1, 100);
        const stRendu p = t.Rend(kF, kF);
        j.rendu.gauche.insert(j.rendu.gauche.end(), p.gauche.begin(), p.gauche.end());
        j.rendu.droite.insert(j.rendu.droite.end(), p.droite.begin(), p.droite.end());
        if (k > kTramePremiere && k < kTrameSeconde && t.moteur->EqEndormiTest()) ++j.tramesEndormies;
        if (k == kTramePremiere - 1) j.endormiAvantPremiere = t.moteur->EqEndormiTest();
        if (k == kTrameSeconde - 1) j.endormiAvantSeconde = t.moteur->EqEndormiTest();
    }
    return j;
}

TEST_P(SommeilEq, TailEndsBelowMinus120dBAndTheNextNoteWakesItAtOnce)
{
    const stCasEq c = GetParam();
    const std::size_t n = static_cast<std::size_t>(kTrames * kF);
    stRendu eveille;
    ASSERT_TRUE(RendDansUnFils([c] { return Joue(c, false).rendu; }, n, &eveille));
    const stJeu j = Joue(c, true);
    ASSERT_EQ(j.rendu.gauche.size(), n);

    // It slept in the silence before each note, for the frames before the second note at least.
    EXPECT_TRUE(j.endormiAvantPremiere);
    EXPECT_TRUE(j.endormiAvantSeconde);
    EXPECT_GE(j.tramesEndormies, kTramesSilenceFin);

    float ecart = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        ecart = std::max({ecart, std::fabs(j.rendu.gauche[i] - eveille.gauche[i]),
                          std::fabs(j.rendu.droite[i] - eveille.droite[i])});
    EXPECT_LE(ecart, kEcartMax);

    // Exactly silent while asleep: the last frames before the second note (the output DC blocker after
    // the EQ has rung out by then).
    const std::size_t debutSeconde = static_cast<std::size_t>(kTrameSeconde * kF);
    for (std::size_t i = debutSeconde - kTramesSilenceFin * kF; i < debutSeconde; ++i)
    {
        ASSERT_EQ(j.rendu.gauche[i], 0.0f) << i;
        ASSERT_EQ(j.rendu.droite[i], 0.0f) << i;
    }
    // Both notes sound through the EQ in both renders, so the comparison covers them.
    EXPECT_GT(Rms(j.rendu.gauche, static_cast<std::size_t>(kTramePremiere * kF),
                  static_cast<std::size_t>(kTrameRelache * kF)),
              1e-2);
    EXPECT_GT(Rms(j.rendu.gauche, debutSeconde, n), 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Reglages, SommeilEq,
                         ::testing::Values(stCasEq{{1, 100.0f, 0.707f, 12.0f}, {0, 6000.0f, 0.707f, 0.0f}},
                                           stCasEq{{0, 100.0f, 0.707f, 0.0f}, {1, 6000.0f, 4.0f, -12.0f}},
                                           stCasEq{{1, 30.0f, 4.0f, 18.0f}, {1, 10000.0f, 2.0f, 6.0f}},
                                           stCasEq{{1, 20.0f, 10.0f, 24.0f}, {1, 3000.0f, 8.0f, 12.0f}}));
} // namespace
