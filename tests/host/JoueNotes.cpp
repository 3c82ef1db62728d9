// Through the ABI on the test patch: held notes at their pitch, release, polyphony, the play mode's rule
// beyond the polyphony, and the same notes at other rates and block sizes.
#include "JoueFixture.h"

#include <algorithm>

namespace
{
class JoueNotes : public JoueFixture
{
};
} // namespace

TEST_F(JoueNotes, HeldNotesPlayAtTheirPitchAndStopAfterRelease)
{
    Demarre();
    Param(42, 0.2f); // a short release of envelope 1
    const struct
    {
        int note;
        double frequence;
    } cas[] = {{69, 440.0}, {60, 261.62}};
    for (const auto& c : cas)
    {
        Note(c.note, 100);
        const stSon tenu = Rend(Ech(1.0));
        EXPECT_TRUE(ToutFini(tenu));
        EXPECT_GT(Rms(tenu.g, Ech(0.5)), 0.02) << c.note;
        EXPECT_NEAR(Cents(Hauteur(tenu.g, mFrequence, Ech(0.5), 4096), c.frequence), 0.0, 5.0) << c.note;
        Note(c.note, 0);
        const stSon relache = Rend(Ech(1.0));
        EXPECT_TRUE(ToutFini(relache));
        EXPECT_LT(Rms(relache.g, Ech(0.7)), 1e-4) << c.note;
    }
}

TEST_F(JoueNotes, SixteenVoicesSoundASixteenNoteChord)
{
    auto niveauAccord = [&](int polyphonie)
    {
        Demarre(44100.0f, 512, polyphonie);
        for (int k = 0; k < 16; ++k)
            Note(48 + 3 * k, 100);
        const stSon s = Rend(Ech(1.0));
        EXPECT_TRUE(ToutFini(s));
        return Rms(s.g, Ech(0.5));
    };
    const double seize = niveauAccord(16);
    TearDown();
    SetUp();
    const double huit = niveauAccord(8);
    // Uncorrelated voices add in power: 16 voices stand about 3 dB above 8.
    EXPECT_GT(seize / huit, 1.2);
}

TEST_F(JoueNotes, BeyondThePolyphonyTheNewestNoteSounds)
{
    Demarre(44100.0f, 512, 1);
    Note(57, 100);
    Rend(Ech(0.3));
    Note(69, 100);
    const stSon s = Rend(Ech(0.8));
    EXPECT_NEAR(Cents(Hauteur(s.g, mFrequence, Ech(0.4), 4096), 440.0), 0.0, 5.0);
}

TEST_F(JoueNotes, RatesAndBlockSizesGiveTheSameNotes)
{
    const struct
    {
        float frequence;
        int bloc;
    } cas[] = {{44100.0f, 512}, {48000.0f, 512}, {96000.0f, 512}, {44100.0f, 1},
               {44100.0f, 44},  {44100.0f, 100}, {44100.0f, 4096}};
    double reference = 0.0;
    for (const auto& c : cas)
    {
        TearDown();
        SetUp();
        Demarre(c.frequence, c.bloc);
        Param(33, 0.0f); // oscillator 2 silent: no beating between the two oscillators
        Note(69, 100);
        const stSon s = Rend(Ech(0.6));
        ASSERT_TRUE(ToutFini(s));
        EXPECT_NEAR(Cents(Hauteur(s.g, mFrequence, Ech(0.4), static_cast<size_t>(Ech(0.09))), 440.0), 0.0,
                    5.0)
            << c.frequence << "/" << c.bloc;
        const double niveau = Rms(s.g, Ech(0.3));
        if (reference == 0.0) reference = niveau;
        EXPECT_NEAR(niveau / reference, 1.0, 0.25) << c.frequence << "/" << c.bloc;
    }
}
