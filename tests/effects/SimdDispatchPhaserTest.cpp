// The phaser's kernels. The sweep points: each SIMD target's kernel forms the exponents of the libm form bit
// for bit and the frequencies within 128 units in their last place, so that every frequency away from the
// middle between two floats reads the float the libm form reads; CPhaser's coefficients, which form the
// others again through std::exp2, are those of the libm form bit for bit, over the sweep, the amount, the
// spread and both rates. A run's inputs and mix: each target's kernels give the bits of the sample by sample
// form. The kernels the phaser goes through are the DC blocker's target.
#include "effects/Phaser.h"
#include "effects/PhaserCibles.h"
#include "filters/Tangente.h"
#include "modules/TablesStatiques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The former scalar form of a sweep point's frequency f / fe, through std::exp2.
double RapportLibm(double sinus, float sweep, float amount, float fe)
{
    const double lfo = 0.5 * (1.0 + sinus);
    return sweep * std::exp2(-amount * CPhaser::kOctaves * (1.0 - lfo)) / fe;
}

// The former scalar form of a sweep point's coefficient G = g / (1 + g) at the LFO phase p.
double CoefficientLibm(const stTable& sinus, double p, float sweep, float amount, float fe)
{
    const double g =
        TanPi(static_cast<float>(RapportLibm(LectureTablePeriodique(sinus, p), sweep, amount, fe)));
    return g / (1.0 + g);
}

bool MemesBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// f(fe, sweep, amount) for both rates and a spread of sweeps and amounts.
template <typename F> void ChaqueReglage(F f)
{
    for (float fe : {44100.0f, 96000.0f})
        for (float sweep : {20.0f, 440.0f, 2500.0f, 9000.0f, 24000.0f})
            for (float amount : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f})
            {
                SCOPED_TRACE("fe " + std::to_string(fe) + ", sweep " + std::to_string(sweep) + ", amount " +
                             std::to_string(amount));
                f(fe, sweep, amount);
            }
}

class SimdDispatchPhaser : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchPhaser, FrequenciesReadTheFloatsOfTheLibmForm)
{
    const stNoyauxPhaser* k = NoyauxPhaserCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    constexpr int kNbr = 4001; // sines over [-1, 1], a whole number of vectors of no target
    std::vector<double> sinus(kNbr + kVecteurPhaser, 0.0), exposants(sinus.size()), rapports(sinus.size());
    for (int i = 0; i < kNbr; ++i)
        sinus[static_cast<std::size_t>(i)] = std::sin(1.5707963267948966 * (2.0 * i / (kNbr - 1) - 1.0));
    int pres = 0, total = 0;
    ChaqueReglage(
        [&](float fe, float sweep, float amount)
        {
            stPointsPhaser c;
            c.sinus = sinus.data();
            c.exposants = exposants.data();
            c.rapports = rapports.data();
            c.nbr = kNbr;
            c.octaves = -amount * CPhaser::kOctaves;
            c.sweep = sweep;
            c.frequenceEch = fe;
            k->points(c);
            for (int i = 0; i < kNbr; ++i)
            {
                const auto u = static_cast<std::size_t>(i);
                const double lfo = 0.5 * (1.0 + sinus[u]);
                ASSERT_TRUE(MemesBits(exposants[u], -amount * CPhaser::kOctaves * (1.0 - lfo))) << i;
                const double attendu = RapportLibm(sinus[u], sweep, amount, fe);
                // 128 units in the last place (the kernels reach about 35), far inside the margin of
                // PresDuMilieuFlottant.
                ASSERT_LE(std::fabs(rapports[u] - attendu), 128.0 * 0x1p-52 * attendu) << i;
                ++total;
                if (PresDuMilieuFlottant(rapports[u]))
                    ++pres;
                else
                    ASSERT_EQ(static_cast<float>(rapports[u]), static_cast<float>(attendu)) << i;
            }
        });
    EXPECT_LT(pres, total / 1000) << "points formed again through std::exp2";
}

// A run's inputs side by side in double precision (non-finite ones as 0) and its mix rounded once to a float
// into each channel, as a plain per-sample form gives them, bit for bit: runs of whole groups of four and of
// a partial group, with infinities, NaN, zeros of both signs and values a float rounds at its last bit.
TEST_P(SimdDispatchPhaser, RunsAreInterleavedAndMixedAsSampleBySample)
{
    const stNoyauxPhaser* k = NoyauxPhaserCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    constexpr int kMax = 64;
    std::vector<float> l(kMax), r(kMax), sortieL(kMax), sortieR(kMax);
    std::vector<double> lr(2 * kMax), y(2 * kMax);
    const float speciaux[] = {INFINITY, -INFINITY, NAN, -0.0f, 0.0f, 1e-38f};
    for (int i = 0; i < kMax; ++i)
    {
        const auto u = static_cast<std::size_t>(i);
        l[u] = i % 7 == 3 ? speciaux[i % 6] : std::sin(0.37f * i);
        r[u] = i % 5 == 1 ? speciaux[(i + 2) % 6] : 0.8f * std::cos(0.21f * i);
        y[2 * u] = std::sin(0.11 * i) / 3.0;
        y[2 * u + 1] = -std::cos(0.13 * i) / 7.0;
    }
    for (int n : {1, 3, 4, 7, 44, 61, kMax})
        for (float wet : {0.0f, 0.3f, 1.0f})
        {
            SCOPED_TRACE("n " + std::to_string(n) + ", wet " + std::to_string(wet));
            k->entrelace(l.data(), r.data(), lr.data(), n);
            const float dry = 1.0f - wet;
            k->melange(y.data(), lr.data(), wet, dry, sortieL.data(), sortieR.data(), n);
            for (int i = 0; i < n; ++i)
            {
                const auto u = static_cast<std::size_t>(i);
                const double x[2] = {std::isfinite(l[u]) ? l[u] : 0.0f, std::isfinite(r[u]) ? r[u] : 0.0f};
                for (int c = 0; c < 2; ++c)
                {
                    ASSERT_TRUE(MemesBits(lr[2 * u + c], x[c])) << i << " " << c;
                    const float o = static_cast<float>(static_cast<double>(wet) * y[2 * u + c] +
                                                       static_cast<double>(dry) * x[c]);
                    const float obtenu = c == 0 ? sortieL[u] : sortieR[u];
                    ASSERT_EQ(std::memcmp(&obtenu, &o, sizeof o), 0) << i << " " << c;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchPhaser, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchPhaserChoix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxPhaserChoisis().nom, NoyauxBloqueurDcChoisis().nom);
}

// Only the middle of two floats marks a frequency: a float itself, and values a margin away, do not.
TEST(SimdDispatchPhaserChoix, TheMiddleBetweenTwoFloatsAndNoOtherValue)
{
    for (float f : {1e-4f, 0.0371f, 0.25f, 0.4999f})
    {
        const double bas = f, haut = std::nextafter(f, 1.0f);
        const double milieu = 0.5 * (bas + haut);
        EXPECT_TRUE(PresDuMilieuFlottant(milieu)) << f;
        EXPECT_TRUE(PresDuMilieuFlottant(std::nextafter(milieu, 0.0))) << f;
        EXPECT_TRUE(PresDuMilieuFlottant(milieu + 4000.0 * (milieu - std::nextafter(milieu, 0.0)))) << f;
        EXPECT_FALSE(PresDuMilieuFlottant(bas)) << f;
        EXPECT_FALSE(PresDuMilieuFlottant(0.5 * (bas + milieu))) << f;
    }
    EXPECT_TRUE(PresDuMilieuFlottant(0.0));
    EXPECT_TRUE(PresDuMilieuFlottant(std::nan("")));
}

TEST(PhaserCoefficients, SweepPointsGiveTheBitsOfTheLibmForm)
{
    CTablesStatiques tables;
    const stTable& sinus = *tables.GetPtrTable(kTableSinus);
    std::vector<double> p(CPhaser::kPointsMax), g(p.size());
    ChaqueReglage(
        [&](float fe, float sweep, float amount)
        {
            CPhaser phaser;
            phaser.Init(fe, tables.GetPtrTable(kTableSinus), 44, 0);
            phaser.setParametre(sweep, amount, 0.5f, 1.0f, 0.5f);
            // Phases over a turn and a half (a spread adds up to half a turn), in calls of every length.
            int nbr = 1;
            for (double debut = 0.0; debut < 1.5; debut += nbr * 1.3e-4, nbr = nbr % CPhaser::kPointsMax + 1)
            {
                for (int i = 0; i < nbr; ++i)
                    p[static_cast<std::size_t>(i)] = debut + i * 1.3e-4;
                phaser.Coefficients(p.data(), g.data(), nbr);
                for (int i = 0; i < nbr; ++i)
                {
                    const auto u = static_cast<std::size_t>(i);
                    ASSERT_TRUE(MemesBits(g[u], CoefficientLibm(sinus, p[u], sweep, amount, fe)))
                        << "phase " << p[u];
                }
            }
            phaser.Fin();
        });
}
} // namespace
