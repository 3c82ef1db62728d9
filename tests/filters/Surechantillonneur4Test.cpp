#include "filters/Surechantillonneur4.h"
#include "filters/Mesures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace mesures;

namespace
{
constexpr int F = CSurechantillonneur4::kFacteur;
constexpr int kTrame = 44;

// The signal frame by frame up to four times the rate, and back down when descend.
std::vector<float> AllerRetour(const std::vector<float>& x)
{
    CSurechantillonneur4 s;
    s.Init(kTrame);
    std::vector<float> y(x.size()), x4(F * kTrame);
    for (std::size_t debut = 0; debut + kTrame <= x.size(); debut += kTrame)
    {
        s.Monte(x.data() + debut, kTrame, x4.data());
        s.Descend(x4.data(), kTrame, y.data() + debut);
    }
    s.Fin();
    return y;
}

// A high-rate signal decimated frame by frame.
std::vector<float> Descente(const std::vector<float>& x4)
{
    CSurechantillonneur4 s;
    s.Init(kTrame);
    std::vector<float> y(x4.size() / F);
    for (std::size_t debut = 0; debut + kTrame <= y.size(); debut += kTrame)
        s.Descend(x4.data() + F * debut, kTrame, y.data() + debut);
    s.Fin();
    return y;
}
} // namespace

// Up and down: the passband comes back at its level (the low-pass twice: -0.9 dB each at 0.45 x rate),
// delayed by kRetard samples.
TEST(Surechantillonneur4, UpAndDownKeepThePassbandDelayedByItsLatency)
{
    struct Cas
    {
        double frequence, db, tolerance; // frequency / low rate, round-trip gain
    };
    for (const Cas& c :
         {Cas{0.01, 0.0, 0.005}, Cas{0.2, 0.0, 0.005}, Cas{0.38, 0.0, 0.01}, Cas{0.45, -1.8, 0.1}})
    {
        const int n = 400 * kTrame;
        const auto x = Sinus(c.frequence, 1.0, n, 0.5);
        const auto y = AllerRetour(x);
        EXPECT_NEAR(DbAmplitude(Amplitude(y, c.frequence, 1.0, n / 2, n) / 0.5), c.db, c.tolerance)
            << c.frequence;
        if (c.db == 0.0)
        {
            double ecart = 0.0;
            for (int i = n / 2; i < n; ++i)
                ecart = std::fmax(ecart,
                                  std::fabs(y[static_cast<std::size_t>(i)] -
                                            x[static_cast<std::size_t>(i - CSurechantillonneur4::kRetard)]));
            EXPECT_LT(ecart, 1e-3) << c.frequence;
        }
    }
}

// Down: what lies above 0.65 x the low rate at the high rate is gone, wherever it would fold.
TEST(Surechantillonneur4, DownRemovesWhatWouldFoldBack)
{
    for (double f : {0.65, 0.9, 1.22, 1.5, 1.95})
    {
        const int n = 400 * kTrame;
        const auto x4 = Sinus(f, F, F * n, 1.0);
        const auto y = Descente(x4);
        const double replie = std::fabs(f - std::round(f));
        EXPECT_LT(DbAmplitude(Amplitude(y, replie, 1.0, n / 2, n)), -90.0) << f;
    }
}

// Retient keeps the upward history as Monte would: the next frame's output is the same.
TEST(Surechantillonneur4, RetainedInputGivesTheSameNextFrame)
{
    const auto x = Bruit(3 * kTrame, 0.8);
    for (int longueur : {5, kTrame})
    {
        CSurechantillonneur4 a, b;
        a.Init(kTrame);
        b.Init(kTrame);
        std::vector<float> x4a(F * kTrame), x4b(F * kTrame);
        for (int debut = 0; debut < 2 * kTrame; debut += longueur)
        {
            a.Monte(x.data() + debut, longueur, x4a.data());
            b.Retient(x.data() + debut, longueur, 1.0f);
        }
        a.Monte(x.data() + 2 * kTrame, kTrame, x4a.data());
        b.Monte(x.data() + 2 * kTrame, kTrame, x4b.data());
        EXPECT_EQ(x4a, x4b) << longueur;
        a.Fin();
        b.Fin();
    }
}
