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
constexpr int kLongueur = 400 * kTrame;
constexpr double kBord = CSurechantillonneur4::kBordPassant;

// The signal frame by frame (frames of longueur) up to four times the rate, and back down.
std::vector<float> AllerRetour(const std::vector<float>& x, int longueur = kTrame)
{
    CSurechantillonneur4 s;
    s.Init(kTrame);
    std::vector<float> y(x.size()), x4(F * kTrame);
    for (std::size_t debut = 0; debut + longueur <= x.size(); debut += longueur)
    {
        s.Monte(x.data() + debut, longueur, x4.data());
        s.Descend(x4.data(), longueur, y.data() + debut);
    }
    s.Fin();
    return y;
}

std::vector<float> Montee(const std::vector<float>& x)
{
    CSurechantillonneur4 s;
    s.Init(kTrame);
    std::vector<float> x4(F * x.size());
    for (std::size_t debut = 0; debut + kTrame <= x.size(); debut += kTrame)
        s.Monte(x.data() + debut, kTrame, x4.data() + F * debut);
    s.Fin();
    return x4;
}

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

// The level in dB of the component at frequence over [debut, fin), through a 4-term Blackman-Harris
// window: a tone at 0 dB leaks under -120 dB a few hundred bins away, so an image 90 dB down is seen.
double DbFenetre(const std::vector<float>& s, double frequence, double fe, int debut, int fin)
{
    double re = 0.0, im = 0.0, somme = 0.0;
    const int n = fin - debut;
    for (int i = 0; i < n; ++i)
    {
        const double u = 2.0 * kPi * i / (n - 1);
        const double w =
            0.35875 - 0.48829 * std::cos(u) + 0.14128 * std::cos(2 * u) - 0.01168 * std::cos(3 * u);
        const double p = 2.0 * kPi * frequence * (debut + i) / fe;
        re += w * s[static_cast<std::size_t>(debut + i)] * std::cos(p);
        im += w * s[static_cast<std::size_t>(debut + i)] * std::sin(p);
        somme += w;
    }
    return DbAmplitude(2.0 * std::sqrt(re * re + im * im) / somme);
}
} // namespace

// Up and down: the passband comes back at its level, delayed by exactly kRetard samples; above the
// passband edge it falls away, and a tone at Nyquist is gone.
TEST(Surechantillonneur4, UpAndDownKeepThePassbandDelayedByItsLatency)
{
    struct Cas
    {
        double frequence, dbMin, dbMax; // frequency / low rate, round-trip gain
    };
    for (const Cas& c : {Cas{0.003, -0.002, 0.002}, Cas{0.1, -0.002, 0.002}, Cas{0.25, -0.002, 0.002},
                         Cas{0.33, -0.002, 0.002}, Cas{kBord, -0.002, 0.002}, Cas{0.43, -20.0, -3.0},
                         Cas{0.5, -400.0, -90.0}})
    {
        const auto x = Sinus(c.frequence, 1.0, kLongueur, 1.0);
        const auto y = AllerRetour(x);
        const double db = DbFenetre(y, c.frequence, 1.0, kLongueur / 2, kLongueur);
        EXPECT_GE(db, c.dbMin) << c.frequence;
        EXPECT_LE(db, c.dbMax) << c.frequence;
        if (c.dbMin > -0.01)
        {
            double ecart = 0.0;
            for (int i = kLongueur / 2; i < kLongueur; ++i)
                ecart = std::fmax(ecart,
                                  std::fabs(y[static_cast<std::size_t>(i)] -
                                            x[static_cast<std::size_t>(i - CSurechantillonneur4::kRetard)]));
            EXPECT_LT(ecart, 1e-3) << c.frequence;
        }
    }
}

// Up: the tone keeps its level (up to the passband edge) and every image of it, the top octave's
// included, lies at least 90 dB under it, before anything nonlinear sees it.
TEST(Surechantillonneur4, UpRejectsTheImagesOfTheWholeBand)
{
    for (double f : {0.02, 0.15, 0.25, 0.3, kBord, 0.4, 0.45, 0.49})
    {
        const auto x4 = Montee(Sinus(f, 1.0, kLongueur, 1.0));
        if (f <= kBord)
        {
            EXPECT_NEAR(DbFenetre(x4, f, F, F * kLongueur / 2, F * kLongueur), 0.0, 0.001) << f;
        }
        for (double image : {1.0 - f, 1.0 + f, 2.0 - f})
            EXPECT_LT(DbFenetre(x4, image, F, F * kLongueur / 2, F * kLongueur), -90.0) << f << " " << image;
    }
}

// Down: what lies above the low rate's Nyquist at the high rate is gone, wherever it would fold; a
// harmonic just above Nyquist (the third of a tone just above a sixth of the rate) included.
TEST(Surechantillonneur4, DownRemovesWhatWouldFoldBack)
{
    for (double f : {0.5, 0.51, 0.53, 0.6, 0.75, 0.9, 1.22, 1.5, 1.55, 1.63, 1.8, 1.95})
    {
        const auto y = Descente(Sinus(f, F, F * kLongueur, 1.0));
        const double replie = std::fabs(f - std::round(f));
        EXPECT_LT(DbFenetre(y, replie, 1.0, kLongueur / 2, kLongueur), -90.0) << f;
    }
}

// The output does not depend on how the signal is cut into frames.
TEST(Surechantillonneur4, FrameLengthsDoNotChangeTheOutput)
{
    const auto x = Bruit(kLongueur / 8, 0.8);
    const auto reference = AllerRetour(x);
    for (int longueur : {1, 5, 11, 43})
    {
        auto y = AllerRetour(x, longueur);
        const std::size_t fin = x.size() - x.size() % static_cast<std::size_t>(longueur);
        y.resize(fin);
        EXPECT_EQ(y, std::vector<float>(reference.begin(), reference.begin() + static_cast<long>(fin)))
            << longueur;
    }
}

// Retient keeps the upward history as Monte would: the next frame's output is the same.
TEST(Surechantillonneur4, RetainedInputGivesTheSameNextFrame)
{
    // Frames shorter than the history Retient keeps (which then moves along by a frame) and one longer.
    const auto x = Bruit(3 * kTrame, 0.8);
    for (int longueur : {1, 5, kTrame, 2 * kTrame})
    {
        CSurechantillonneur4 a, b;
        a.Init(2 * kTrame);
        b.Init(2 * kTrame);
        std::vector<float> x4(2 * F * kTrame);
        for (int debut = 0; debut + longueur <= 2 * kTrame; debut += longueur)
        {
            a.Monte(x.data() + debut, longueur, x4.data());
            b.Retient(x.data() + debut, longueur, 1.0f);
        }
        std::vector<float> dernierA(F * kTrame), dernierB(F * kTrame);
        a.Monte(x.data() + 2 * kTrame, kTrame, dernierA.data());
        b.Monte(x.data() + 2 * kTrame, kTrame, dernierB.data());
        EXPECT_EQ(dernierA, dernierB) << longueur;
        a.Fin();
        b.Fin();
    }
}
