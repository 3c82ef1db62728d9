// Through the ABI on the test patch: parameters change the sound measurably, and each effect acts only
// while its switch is on.
#include "JoueFixture.h"

#include <array>

namespace
{
class JoueParametres : public JoueFixture
{
protected:
    // A held A3 for a while, measured after its attack.
    stSon Tenue(double secondes = 0.6)
    {
        Note(57, 100);
        const stSon s = Rend(Ech(secondes));
        Note(57, 0);
        return s;
    }
    // The level that remains from 0.3 s to 0.6 s after a short note's release.
    double Queue()
    {
        Note(57, 100);
        Rend(Ech(0.2));
        Note(57, 0);
        const stSon s = Rend(Ech(0.6));
        const double q = Rms(s.g, Ech(0.3));
        Rend(Ech(3.0)); // let every tail die before the next measure
        return q;
    }
    double Largeur(const stSon& s)
    {
        std::vector<float> diff(s.g.size());
        for (size_t i = 0; i < s.g.size(); ++i)
            diff[i] = s.g[i] - s.d[i];
        return Rms(diff, Ech(0.2)) / std::max(1e-9, Rms(s.g, Ech(0.2)));
    }
};
} // namespace

TEST_F(JoueParametres, FilterCutoffLowersTheSpectralCentroid)
{
    Demarre();
    Param(33, 0.0f);
    Param(34, 0.9f);
    const stSon ouvert = Tenue();
    Rend(Ech(1.0));
    Param(34, 0.35f);
    const stSon ferme = Tenue();
    EXPECT_LT(Centroide(ferme.g, mFrequence, Ech(0.3), 2048),
              0.7 * Centroide(ouvert.g, mFrequence, Ech(0.3), 2048));
}

TEST_F(JoueParametres, OutputLevelScalesTheLevel)
{
    Demarre();
    Param(8, 1.0f);
    const double fort = Rms(Tenue().g, Ech(0.3));
    Rend(Ech(1.0));
    Param(8, 0.3f);
    const double faible = Rms(Tenue().g, Ech(0.3));
    EXPECT_GT(fort, 1.5 * faible);
    EXPECT_GT(faible, 0.0);
}

TEST_F(JoueParametres, DelayAndReverbLeaveATailOnlyWhileOn)
{
    for (int effet : {20, 251})
    {
        TearDown();
        SetUp();
        Demarre();
        Param(42, 0.1f);  // a short release: the dry sound ends quickly
        Param(67, 0.5f);  // delay mix
        Param(163, 0.5f); // reverb mix
        const double sec = Queue();
        Param(effet, 1.0f);
        const double humide = Queue();
        Param(effet, 0.0f);
        const double apres = Queue();
        EXPECT_GT(humide, 10.0 * sec + 1e-4) << effet;
        EXPECT_LT(apres, 0.1 * humide) << effet;
    }
}

TEST_F(JoueParametres, ChorusPhaserAndEqChangeTheSoundOnlyWhileOn)
{
    struct
    {
        int effet;
        std::vector<std::pair<int, float>> reglages;
    } cas[] = {{21, {{70, 1.0f}, {69, 1.0f}}},
               {22, {{153, 1.0f}, {149, 1.0f}}},
               {23, {{256, 1.0f}, {156, 1.0f}, {257, 1.0f}, {159, 1.0f}}}};
    for (const auto& c : cas)
    {
        TearDown();
        SetUp();
        Demarre();
        Param(33, 0.0f);
        for (const auto& r : c.reglages)
            Param(r.first, r.second);
        auto mesure = [&]
        {
            const stSon s = Tenue();
            Rend(Ech(1.0));
            return std::array<double, 3>{Rms(s.g, Ech(0.3)), Centroide(s.g, mFrequence, Ech(0.3), 2048),
                                         Largeur(s)};
        };
        // Relative change of level and centroid, plus the change of stereo width.
        auto ecart = [](const std::array<double, 3>& a, const std::array<double, 3>& b)
        { return std::fabs(a[0] / b[0] - 1.0) + std::fabs(a[1] / b[1] - 1.0) + std::fabs(a[2] - b[2]); };
        const auto sec = mesure();
        Param(c.effet, 1.0f);
        const auto avec = mesure();
        Param(c.effet, 0.0f);
        const auto apres = mesure();
        const double change = ecart(avec, sec);
        const double retour = ecart(apres, sec);
        EXPECT_GT(change, 0.05) << c.effet;
        EXPECT_LT(retour, 0.3 * change) << c.effet;
    }
}
