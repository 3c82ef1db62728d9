// The band-limited loop curve: for slow inputs it is the plain curve, each sample is the curve's mean
// over the segment from the previous argument (whichever side of the knee either lies), and what a fast
// input raises above Nyquist folds back far weaker than through the plain curve.
#include "filters/Saturateur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The mean of f over [p, x] by Simpson's rule in double.
template <typename F> double MoyenneSimpson(F f, double x, double p)
{
    if (x == p) return f(x);
    constexpr int kPas = 4000;
    const double h = (x - p) / kPas;
    double somme = f(p) + f(x);
    for (int i = 1; i < kPas; ++i)
        somme += (i % 2 == 1 ? 4.0 : 2.0) * f(p + i * h);
    return somme * h / 3.0 / (x - p);
}

// z plus the mean of the curve's non-linear part DouxSvf(t) - t over [p, z] (the curve holds that to the
// knee).
double MoyenneNumerique(double z, double p)
{
    auto reste = [](double t) { return CSaturateur::DouxSvf(t) - t; };
    return z == p ? CSaturateur::DouxSvf(z) : z + MoyenneSimpson(reste, z, p);
}

// The amplitude of bin k of a Hann-windowed frame.
double AmplitudeBin(const std::vector<float>& x, int k)
{
    const int n = static_cast<int>(x.size());
    double re = 0.0, im = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * i / n);
        re += w * x[i] * std::cos(2.0 * kPi * k * i / n);
        im -= w * x[i] * std::sin(2.0 * kPi * k * i / n);
    }
    return 2.0 * std::hypot(re, im) / (0.5 * n);
}

struct stPaire
{
    float z, p;
};

class SaturateurMoyenne : public ::testing::TestWithParam<stPaire>
{
};
} // namespace

TEST_P(SaturateurMoyenne, EachSampleTakesTheMeanOfTheNonLinearPartOverTheSegment)
{
    const stPaire c = GetParam();
    const double g = CSaturateur::kGenouSvf;
    EXPECT_NEAR(CSaturateur::DouxBorne(c.z, c.p), std::clamp(MoyenneNumerique(c.z, c.p), -g, g), 2e-6)
        << "from " << c.p << " to " << c.z;
}

// Under the knee, across it, beyond it on either side, from one bound to the other, and arguments so
// close that the difference of the antiderivative would lose its bits.
INSTANTIATE_TEST_SUITE_P(Paires, SaturateurMoyenne,
                         ::testing::Values(stPaire{0.3f, -0.2f}, stPaire{1.2f, 1.4f}, stPaire{-0.9f, 0.9f},
                                           stPaire{1.0f, 2.5f}, stPaire{-3.0f, -0.5f}, stPaire{2.0f, 4.0f},
                                           stPaire{-5.0f, -1.5f}, stPaire{-6.0f, 6.0f}, stPaire{1.05f, 1.07f},
                                           stPaire{2.0f, 2.0000002f}, stPaire{-1.5f, -1.5000001f},
                                           stPaire{0.7f, 0.7000001f}, stPaire{1.0f, 1.0f},
                                           stPaire{3.0f, 3.0f}));

struct stRampe
{
    float debut, fin;
    int pas; // samples over the ramp
    double tolerance;
};

class SaturateurLent : public ::testing::TestWithParam<stRampe>
{
};

TEST_P(SaturateurLent, SlowInputsFollowThePlainCurve)
{
    const stRampe c = GetParam();
    float precedent = c.debut;
    double pire = 0.0;
    for (int i = 0; i <= c.pas; ++i)
    {
        const float z = c.debut + (c.fin - c.debut) * static_cast<float>(i) / static_cast<float>(c.pas);
        pire = std::max(pire, static_cast<double>(
                                  std::fabs(CSaturateur::DouxBorne(z, precedent) - CSaturateur::DouxSvf(z))));
        precedent = z;
    }
    EXPECT_LE(pire, c.tolerance) << c.debut << " to " << c.fin;
}

// The curve's non-linear part has a slope of at most 1 in size, so a step h lags it by at most h / 2.
INSTANTIATE_TEST_SUITE_P(Rampes, SaturateurLent,
                         ::testing::Values(stRampe{-1.0f, 1.0f, 2000, 5.1e-4},
                                           stRampe{-3.0f, 3.0f, 6000, 5.1e-4},
                                           stRampe{4.0f, -4.0f, 800000, 1e-5},
                                           stRampe{0.0f, 0.01f, 100, 1e-7}));

TEST(SaturateurBorne, SilenceGivesZeroTheBoundIsTheLaddersAndANanPassesThrough)
{
    EXPECT_EQ(CSaturateur::DouxBorne(0.0f, 0.0f), 0.0f);
    // The state-variable filter's curve holds at the ladder's bound, so a self-oscillation keeps its level.
    EXPECT_NEAR(CSaturateur::DouxSvf(4.0), CSaturateur::Doux(4.0), 1e-7);
    EXPECT_NEAR(CSaturateur::DouxSvf(CSaturateur::kGenouSvf), CSaturateur::kBorne, 1e-7);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(CSaturateur::DouxBorne(nan, 0.5f)));
    EXPECT_TRUE(std::isnan(CSaturateur::DouxBorne(nan, 3.0f)));
}

struct stRepli
{
    double amplitude;
    int bin, harmonique; // the sine's bin of 4096, the harmonic that folds back
    double baisseMin;    // dB the band-limited curve takes off that fold at least
};

class SaturateurRepli : public ::testing::TestWithParam<stRepli>
{
protected:
    static constexpr int kN = 4096;
    static std::vector<float> Rend(double amplitude, int bin, bool borne)
    {
        std::vector<float> y(kN);
        float precedent = 0.0f;
        for (int i = -64; i < kN; ++i)
        {
            const float z = static_cast<float>(amplitude * std::sin(2.0 * kPi * bin * i / kN));
            const float v = borne ? CSaturateur::DouxBorne(z, precedent)
                                  : static_cast<float>(CSaturateur::DouxSvf(static_cast<double>(z)));
            precedent = z;
            if (i >= 0) y[i] = v;
        }
        return y;
    }
    static double Db(double rapport) { return 20.0 * std::log10(rapport); }
};

// A sine's harmonic above Nyquist folds back far weaker through the band-limited curve, while the
// fundamental keeps its level within 1.5 dB (the compression, the mean of the non-linear part, lessens a
// little for a high sine) and a low sine's third harmonic (the curve's static shape) its own.
TEST_P(SaturateurRepli, FoldBacksFallWhileTheStaticShapeStays)
{
    const stRepli c = GetParam();
    int repli = c.harmonique * c.bin % kN;
    repli = repli > kN / 2 ? kN - repli : repli;
    const auto plain = Rend(c.amplitude, c.bin, false), borne = Rend(c.amplitude, c.bin, true);
    ASSERT_GT(AmplitudeBin(plain, repli), 1e-4);
    EXPECT_LT(Db(AmplitudeBin(borne, repli) / AmplitudeBin(plain, repli)), -c.baisseMin) << c.bin;
    EXPECT_NEAR(Db(AmplitudeBin(borne, c.bin) / AmplitudeBin(plain, c.bin)), 0.0, 1.5);
    constexpr int kBas = 20;
    const auto lentPlain = Rend(c.amplitude, kBas, false), lentBorne = Rend(c.amplitude, kBas, true);
    EXPECT_NEAR(Db(AmplitudeBin(lentBorne, 3 * kBas) / AmplitudeBin(lentPlain, 3 * kBas)), 0.0, 0.05);
}

// At 44.1 kHz: 7.5 kHz (its fifth harmonic folds to 6.4 kHz), 11.8 kHz (the third to 8.6 kHz), 15 kHz
// (the third to 1.1 kHz, the fifth to 12.8 kHz), under the knee (a sine through it swings from one
// bound to the other within a sample: the knee holds the mean there). The mean over a segment
// weighs a fold by the segment's sinc at the frequency it came from; of a sine this close to Nyquist
// the straight segments are a poor copy, so its third harmonic's fold falls least.
INSTANTIATE_TEST_SUITE_P(Sinus, SaturateurRepli,
                         ::testing::Values(stRepli{0.8, 700, 5, 25.0}, stRepli{0.8, 1100, 3, 18.0},
                                           stRepli{0.8, 1400, 3, 8.0}, stRepli{0.8, 1400, 5, 25.0}));

// The output stage's band-limited curve in the arctangent's first range: the mean over [p, x] of the
// odd polynomial that stands there for atan(d t) - d t, against Simpson's rule on the arctangent.
namespace
{
struct stMoyenneAtan
{
    float x, p, d;
};

class SaturateurMoyenneAtan : public ::testing::TestWithParam<stMoyenneAtan>
{
};
} // namespace

TEST_P(SaturateurMoyenneAtan, ThePolynomialsMeanMatchesTheArctangentsIntegral)
{
    const stMoyenneAtan c = GetParam();
    const double d = c.d;
    ASSERT_LE(std::fabs(d * c.x), CSaturateur::kAtanPetit);
    ASSERT_LE(std::fabs(d * c.p), CSaturateur::kAtanPetit);
    auto reste = [d](double t) { return std::atan(d * t) - d * t; };
    const double attendu = MoyenneSimpson(reste, c.x, c.p);
    const float d2 = c.d * c.d;
    const float c3 = c.d * d2 * CSaturateur::kA3, c5 = c.d * d2 * d2 * CSaturateur::kA5;
    const float c7 = c.d * d2 * d2 * d2 * CSaturateur::kA7, c9 = c.d * d2 * d2 * d2 * d2 * CSaturateur::kA9;
    EXPECT_NEAR(CSaturateur::MoyennePolynomeImpair(c.x, c.p, c3, c5, c7, c9), attendu,
                1e-9 + 1e-5 * std::fabs(attendu))
        << c.x << " " << c.p << " d " << c.d;
}

// Drive 0 (d 0.1) over its whole first range, a jump across zero, a drive of 9 near its range's edge,
// arguments as close as a frame's samples at a low frequency, and equal ones.
INSTANTIATE_TEST_SUITE_P(Segments, SaturateurMoyenneAtan,
                         ::testing::Values(stMoyenneAtan{1.5f, -0.8f, 0.1f}, stMoyenneAtan{3.9f, 4.1f, 0.1f},
                                           stMoyenneAtan{-4.1f, 4.1f, 0.1f},
                                           stMoyenneAtan{0.04f, -0.03f, 9.0f},
                                           stMoyenneAtan{0.044f, 0.02f, 9.0f},
                                           stMoyenneAtan{2.5f, 2.5001f, 0.1f},
                                           stMoyenneAtan{1.0f, 1.0f, 0.1f}));
