// Through the ABI on the test patch: the mono arpeggiator walking up the held keys, one note per step,
// on the host tempo; a random walk plays only held keys.
#include "JoueFixture.h"

#include <cmath>

namespace
{
class JoueArpege : public JoueFixture
{
protected:
    void Arpege(float haut, float bas)
    {
        Param(239, 0.0f);
        Param(147, 0.5f);
        Param(14, 0.0f);
        Param(15, haut);
        Param(16, bas);
        Param(17, 0.0f);
        Param(18, 1.0f);
        Param(12, 0.5f); // "Tempo": one step per beat
        Param(42, 0.05f);
        Param(13, 1.0f);
    }
};

double DemiTons(double f)
{
    return 12.0 * std::log2(f / 440.0) + 69.0;
}
} // namespace

TEST_F(JoueArpege, MonoUpPlaysTheHeldKeysOnePerBeat)
{
    Demarre();
    Arpege(1.0f, 0.0f);
    Note(60, 100);
    Note(64, 100);
    Note(67, 100);
    const stSon s = Rend(Ech(3.0));
    ASSERT_TRUE(ToutFini(s));
    const int attendues[6] = {60, 64, 67, 60, 64, 67};
    for (int k = 0; k < 6; ++k)
    {
        const int debut = Ech(0.5 * k + 0.06);
        const double f = Hauteur(s.g, mFrequence, debut, 4096);
        EXPECT_NEAR(DemiTons(f), attendues[k], 0.3) << k;
        // Each gate ends at about half a step: late in the step the note has died away.
        EXPECT_LT(Rms(s.g, Ech(0.5 * k + 0.42), Ech(0.5 * k + 0.49)), 0.25 * Rms(s.g, debut, debut + 4096))
            << k;
    }
}

TEST_F(JoueArpege, RandomWalkPlaysOnlyHeldKeys)
{
    Demarre();
    Arpege(0.0f, 0.0f);
    Note(60, 100);
    Note(64, 100);
    Note(67, 100);
    const stSon s = Rend(Ech(4.0));
    for (int k = 0; k < 8; ++k)
    {
        const double n = DemiTons(Hauteur(s.g, mFrequence, Ech(0.5 * k + 0.06), 4096));
        const double proche = std::min({std::fabs(n - 60), std::fabs(n - 64), std::fabs(n - 67)});
        EXPECT_LT(proche, 0.3) << k << " " << n;
    }
}
