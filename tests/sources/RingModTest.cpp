#include "sources/RingMod.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;

// A ring modulator with one source on each input (amounts 1, snapped by Actif) and its output held.
struct RingTenu
{
    CRingMod ring;
    CSourceFactice a, b;
    stEchangeAudio* sortie = nullptr;
    explicit RingTenu(int surEch, bool connecteB = true)
    {
        ring.Init(kFs, kN, surEch);
        ring.ConnectionEntree(CRingMod::kEntreeA, a.Echange(), 1, 0, 0);
        ring.AmountConnectionEntree(1, CRingMod::kEntreeA, 0, 1.0f);
        if (connecteB)
        {
            ring.ConnectionEntree(CRingMod::kEntreeB, b.Echange(), 2, 0, 0);
            ring.AmountConnectionEntree(2, CRingMod::kEntreeB, 0, 1.0f);
        }
        sortie = ring.GetStructureEchangeSortie();
        ring.Actif(1);
    }
    ~RingTenu() { ring.Fin(); }
    float Dernier() const { return sortie->donnees[kN - 1]; }
};

} // namespace

TEST(RingMod, ConstantFactorsConvergeToTheirProductTimesTheGain)
{
    struct Cas
    {
        float c, d, g;
    };
    const Cas cas[] = {{0.5f, 0.8f, 1.0f}, {-1.0f, 0.25f, 2.0f}, {1.5f, 1.5f, 0.5f}, {3.0f, 3.0f, 1.0f}};
    for (const Cas& k : cas)
    {
        RingTenu poly(0);
        RingTenu sur(1);
        for (RingTenu* t : {&poly, &sur})
        {
            t->a.Constante(k.c);
            t->b.Constante(k.d);
            t->ring.SetGain(k.g);
        }
        for (int f = 0; f < 300; ++f)
        {
            poly.ring.TraitementPoly();
            sur.ring.TraitementSurEchExt(nullptr, nullptr);
        }
        EXPECT_NEAR(poly.Dernier(), k.c * k.d * k.g, 1e-4f) << k.c << " " << k.d;
        // The oversampled path carries the FIR's DC gain and is limited to +-5.
        const double attendu = std::clamp(k.c * k.d * k.g * 1.0207292925164586, -5.0, 5.0);
        EXPECT_NEAR(sur.Dernier(), attendu, 1e-4) << k.c << " " << k.d;
    }
}

TEST(RingMod, PlainPathNeedsBothInputsAndDropsTheGainWhenItStops)
{
    RingTenu t(0, false);
    t.a.Constante(1.0f);
    t.sortie->donnees[3] = 7.0f;
    t.ring.TraitementPoly();
    EXPECT_EQ(t.sortie->donnees[3], 0.0f);
    EXPECT_EQ(t.ring.GetGain(), 0.0f);
    EXPECT_EQ(t.ring.OnOff(), 1); // OnOff reports Actif's flag, not whether the output is held
    t.ring.Actif(0);
    EXPECT_EQ(t.ring.OnOff(), 0);
}

TEST(RingMod, AmountsGlidePerFrame)
{
    RingTenu t(0);
    t.a.Constante(1.0f);
    t.b.Constante(1.0f);
    t.ring.TraitementPoly();
    t.ring.AmountConnectionEntree(1, CRingMod::kEntreeA, 0, 0.5f);
    t.ring.TraitementPoly();
    const float k = t.ring.GetCoefAmount();
    EXPECT_NEAR(t.ring.GetEntree(CRingMod::kEntreeA, 0).amountCourant, 1.0f + k * (0.5f - 1.0f), 1e-6f);
    t.ring.AmountConnectionEntree(2, CRingMod::kEntreeB, 0, 1.00005f);
    t.ring.TraitementPoly();
    EXPECT_EQ(t.ring.GetEntree(CRingMod::kEntreeB, 0).amountCourant, 1.00005f);
}

TEST(RingMod, DcRemoverDecaysAConstantFactor)
{
    RingTenu t(0);
    t.a.Constante(1.0f);
    t.b.Constante(1.0f);
    t.ring.SetRemoveDC(1);
    for (int f = 0; f < 100; ++f)
        t.ring.TraitementPoly();
    const float avant = std::fabs(t.Dernier());
    for (int f = 0; f < 100; ++f)
        t.ring.TraitementPoly();
    const float apres = std::fabs(t.Dernier());
    const double a = std::pow(10.0, -32.0 / kFs);
    // The product of two decayed factors falls with a^2 per sample.
    EXPECT_NEAR(apres / avant, std::pow(a * a, 100.0 * kN), 2e-3);
}

TEST(RingMod, OversamplingSuppressesTheAliasOfTheSumFrequency)
{
    // 15 kHz x 14 kHz: the sum (29 kHz) would alias to 15.1 kHz at the base rate; the difference (1 kHz)
    // must pass.
    RingTenu t(1);
    std::vector<float> y;
    long n = 0;
    for (int f = 0; f < 200; ++f)
    {
        t.a.Remplir([&](int i) { return static_cast<float>(std::sin(2 * kPi * 15000.0 * (n + i) / kFs)); });
        t.b.Remplir([&](int i) { return static_cast<float>(std::sin(2 * kPi * 14000.0 * (n + i) / kFs)); });
        n += kN;
        t.ring.TraitementSurEchExt(nullptr, nullptr);
        if (f >= 40) y.insert(y.end(), t.sortie->donnees, t.sortie->donnees + kN);
    }
    auto amplitude = [&](double hz)
    {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < y.size(); ++i)
        {
            re += y[i] * std::cos(2 * kPi * hz * i / kFs);
            im += y[i] * std::sin(2 * kPi * hz * i / kFs);
        }
        return 2.0 * std::sqrt(re * re + im * im) / y.size();
    };
    const double difference = amplitude(1000.0);
    const double alias = amplitude(44100.0 - 29000.0);
    EXPECT_NEAR(difference, 0.5, 0.1);
    EXPECT_LT(alias, difference * 1e-2); // at least 40 dB down
}

TEST(RingMod, CallerBuffersAddToTheInputsAndCountsNeverGoBelowZero)
{
    RingTenu t(1);
    t.a.Constante(0.25f);
    t.b.Constante(0.0f);
    std::vector<float> premier(kN, 0.25f), second(kN, 1.0f);
    for (int f = 0; f < 300; ++f)
        t.ring.TraitementSurEchExt(premier.data(), second.data());
    EXPECT_NEAR(t.Dernier(), 0.5 * 1.0 * 1.0207292925164586, 1e-4);

    t.ring.GetStructureEchangeSortie();
    t.ring.LibereStructureEchangeSortie();
    EXPECT_EQ(t.ring.GetNbrUtilisateurs(), 1); // still held once
    t.ring.LibereStructureEchangeSortie();
    t.ring.LibereStructureEchangeSortie();
    EXPECT_EQ(t.ring.GetNbrUtilisateurs(), 0);
    t.ring.TraitementSurEchExt(premier.data(), second.data());
    EXPECT_EQ(t.Dernier(), 0.0f); // released: cleared once
}

TEST(RingMod, OversampledCallWithoutRingsFallsBackToThePlainPath)
{
    RingTenu t(0);
    t.a.Constante(0.5f);
    t.b.Constante(0.5f);
    for (int f = 0; f < 300; ++f)
        t.ring.TraitementSurEchExt(nullptr, nullptr);
    EXPECT_NEAR(t.Dernier(), 0.25f, 1e-4f);
    t.ring.Restart();
}

TEST(RingMod, NeverInitialisedModuleIsHarmless)
{
    CRingMod ring;
    CSourceFactice src;
    ring.ConnectionEntree(CRingMod::kEntreeA, src.Echange(), 1, 0, 0);
    ring.GetStructureEchangeSortie();
    ring.Actif(1);
    ring.TraitementPoly();
    ring.TraitementSurEchExt(nullptr, nullptr);
    ring.Restart();
    ring.Fin();
}

TEST(RingMod, OutputStaysFiniteForExtremeSettings)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int surEch : {0, 1})
        for (float x : {nan, 1e30f, -1e30f, std::numeric_limits<float>::infinity()})
        {
            RingTenu t(surEch);
            t.a.Constante(0.5f);
            t.b.Constante(0.5f);
            t.ring.SetGain(x);
            t.ring.AmountConnectionEntree(1, CRingMod::kEntreeA, 0, 2.0f);
            t.ring.SetRemoveDC(1);
            for (int f = 0; f < 50; ++f)
            {
                surEch ? t.ring.TraitementSurEchExt(nullptr, nullptr) : t.ring.TraitementPoly();
                for (int i = 0; i < kN; ++i)
                    ASSERT_TRUE(std::isfinite(t.sortie->donnees[i])) << surEch << " " << x;
            }
        }
}
