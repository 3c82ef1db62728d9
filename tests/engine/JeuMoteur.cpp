#include "MoteurFixture.h"

#include <gtest/gtest.h>

TEST(JeuMoteur, HeldNotePlaysAtItsPitchAndStopsAfterRelease)
{
    CMoteurTest t;
    t.moteur->TraitementNoteMidi(69, 1, 100);
    const stRendu r = t.Rend(44100);
    EXPECT_GT(Rms(r.gauche, 4410), 0.05);
    const double f = Hauteur(r.gauche, 44100.0, 4410, 8192);
    EXPECT_NEAR(1200.0 * std::log2(f / 440.0), 0.0, 5.0) << f;
    t.moteur->TraitementNoteMidi(69, 0, 0);
    const stRendu fin = t.Rend(44100);
    EXPECT_LT(Rms(fin.gauche, 22050), 1e-4);
}
