// The drive before the filter's stage: atan(d x) / atan(d) at four times the rate, averaged over each
// oversampled segment. A full-scale tone driven hard keeps what it folds back under the alias goals of the
// voice up to its top note, 110 (the same curve sampled at the rate folds back at -18 to -43 dB; a sine
// at 9.4 kHz at 48 kHz, above the voice's notes, would fold back at -74 dB below 10 kHz and -67 above),
// and a small signal comes out at the curve's slope, its delay the resampler's kRetard samples plus the
// mean's eighth of a sample.
#include "filters/DriveAvant.h"
#include "commun/SpectreFenetre.h"
#include "filters/Mesures.h"
#include "filters/Saturateur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

using mesures::Sinus;

namespace
{
constexpr int kTrame = 44;
constexpr int kTailleFft = 65536;

// The signal through a stage frame by frame (whole frames: the length is a multiple of kTrame).
std::vector<float> Rendu(std::vector<float> x, float d)
{
    CDriveAvant etage;
    etage.Init(kTrame);
    const float invNorm = 1.0f / CSaturateur::Atan(d);
    for (std::size_t debut = 0; debut + kTrame <= x.size(); debut += kTrame)
        etage.Traite(x.data() + debut, kTrame, d, invNorm);
    etage.Fin();
    return x;
}

// The complex amplitude of the tone f over [debut, fin).
std::complex<double> Phaseur(const std::vector<float>& s, double f, double fe, int debut, int fin)
{
    std::complex<double> somme = 0.0;
    for (int i = debut; i < fin; ++i)
        somme +=
            static_cast<double>(s[static_cast<std::size_t>(i)]) * std::polar(1.0, -2.0 * M_PI * f * i / fe);
    return somme * (2.0 / (fin - debut));
}

struct stCasRepli
{
    float fe;
    double f0;
    float d;
};

class DriveAvantRepli : public ::testing::TestWithParam<stCasRepli>
{
};
} // namespace

TEST_P(DriveAvantRepli, AFullScaleToneDrivenHardFoldsBackUnderTheGoals)
{
    const stCasRepli c = GetParam();
    const int n = (kTailleFft / kTrame + 40) * kTrame;
    const auto x = Sinus(c.f0, c.fe, n, 1.0);
    const auto y = Rendu(x, c.d);
    const auto p = spectre::Spectre(std::vector<float>(y.end() - kTailleFft, y.end()));
    const spectre::stReplis r = spectre::ReplisPires(p, c.fe, c.f0);
    // The same curve sampled at the rate, for scale.
    std::vector<float> brut(x.end() - kTailleFft, x.end());
    for (float& v : brut)
        v = CSaturateur::Atan(c.d * v) / CSaturateur::Atan(c.d);
    const spectre::stReplis a = spectre::ReplisPires(spectre::Spectre(brut), c.fe, c.f0);
    std::printf("%.0f Hz at %.0f Hz, d %.1f: below 10 kHz %.1f dB, above %.1f (at the rate %.1f, %.1f)\n",
                c.f0, c.fe, c.d, r.dessous, r.dessus, a.dessous, a.dessus);
    EXPECT_LE(r.dessous, -90.0);
    EXPECT_LE(r.dessus, -80.0);
    EXPECT_GT(std::max(a.dessous, a.dessus), -45.0) << "the case folds back at the rate";
}

INSTANTIATE_TEST_SUITE_P(
    Cas, DriveAvantRepli,
    ::testing::Values(stCasRepli{44100.0f, 2637.0, 9.0f}, stCasRepli{44100.0f, 4699.0, 9.0f},
                      stCasRepli{44100.0f, 7040.0, 3.0f}, stCasRepli{48000.0f, 2637.0, 9.0f},
                      stCasRepli{48000.0f, 4699.0, 9.0f}, stCasRepli{96000.0f, 4699.0, 9.0f}));

// A small tone (the curve's straight part): its delay kRetard samples plus an eighth, so that the filter
// can leave its own delay line out; its gain the curve's slope d / atan(d) times the mean of two
// oversampled samples, cos(pi f / 4 fe) (-0.04 dB at 5 kHz, -0.36 dB at 16 kHz at 44.1 kHz).
TEST(DriveAvant, ASmallToneComesOutAtTheSlopeOfTheCurveKRetardSamplesLater)
{
    constexpr float fe = 44100.0f, d = 9.0f;
    const double pente = d / std::atan(static_cast<double>(d));
    const int n = 400 * kTrame, debut = n / 2;
    for (double f : {100.0, 1000.0, 5000.0, 16000.0})
    {
        const auto x = Sinus(f, fe, n, 1e-4);
        const auto y = Rendu(x, d);
        // Over whole periods (to a sample), so that the tone's other half leaks nothing into the ratio.
        const double periode = fe / f;
        const int fin = debut + static_cast<int>(std::lround(std::floor((n - debut) / periode) * periode));
        const std::complex<double> rapport = Phaseur(y, f, fe, debut, fin) / Phaseur(x, f, fe, debut, fin);
        const double retard = -std::arg(rapport) / (2.0 * M_PI * f / fe);
        const double attendu = CDriveAvant::kRetard + 0.125;
        // The delay is told modulo the tone's period.
        const double ecart = std::remainder(retard - attendu, periode);
        const double gain = pente * std::cos(M_PI * f / (CDriveAvant::kFacteur * fe));
        EXPECT_NEAR(20.0 * std::log10(std::abs(rapport) / gain), 0.0, 0.01) << f;
        EXPECT_NEAR(ecart, 0.0, 0.01) << f;
    }
}

// The mean over each segment against the antiderivative's divided difference in double (the curve at the
// midpoint for arguments closer than 1e-6), every pair of arguments in turn from a sequence that mixes
// close steps, large ones, steps across 0 farther than 2 / d (1 + d^2 x p < 0) and tiny values: within
// 1e-6 of full scale (relative beyond it), four samples at a time and one at a time (a sample that is not
// finite in a group of four sends that group through the one-at-a-time path; it gives atan(d x) / atan(d), 0
// for a NaN).
TEST(DriveAvant, TheMeanOverEachSegmentMatchesTheAntiderivativeInDouble)
{
    const std::vector<float> suite = {0.0f,  1e-7f,  2e-7f,  0.3f,   0.3000001f, 0.31f, -0.5f, 0.9f,
                                      -0.9f, 1.0f,   1.01f,  2.5f,   -3.0f,      1e-3f, 0.0f,  -1e-4f,
                                      0.02f, -0.02f, 0.04f,  0.8f,   0.79f,      0.0f,  NAN,   0.5f,
                                      0.49f, 0.48f,  -0.05f, 0.051f, INFINITY,   0.2f,  0.21f, 0.22f};
    for (float d : {0.1f, 3.0f, 9.0f})
    {
        const double dd = d, norme = 1.0 / std::atan(dd);
        auto primitive = [dd](double v)
        { return v * std::atan(dd * v) - std::log1p(dd * dd * v * v) / (2.0 * dd); };
        std::vector<float> y = suite;
        CDriveAvant::stPrecedent p;
        CDriveAvant::Courbe(y.data(), static_cast<int>(y.size()), d, static_cast<float>(norme), p);
        double precedent = 0.0;
        for (std::size_t i = 0; i < suite.size(); ++i)
        {
            const double x = suite[i];
            double attendu;
            if (!std::isfinite(x))
            {
                attendu = std::isnan(x) ? 0.0 : std::copysign(M_PI / 2.0, x) * norme;
                precedent = 0.0;
            }
            else
            {
                const double e = x - precedent;
                attendu = (std::fabs(e) > 1e-6 ? (primitive(x) - primitive(precedent)) / e
                                               : std::atan(dd * 0.5 * (x + precedent))) *
                          norme;
                precedent = x;
            }
            EXPECT_NEAR(y[i], attendu, 1e-6 * std::max(1.0, std::fabs(attendu)))
                << "d " << d << ", sample " << i << " (" << suite[i] << ")";
        }
        EXPECT_EQ(p.x, suite.back());
    }
}
