// The late field's kernels built for each SIMD target give the block's outputs, write the lines, carry the
// low-pass states and find the last audible sample as a plain per-sample reference does, bit for bit, on
// every block length (whole vectors, groups of four, a partial group), across the lines' wrap, with values to
// flush, values at the silence level and NaN; the kernels the blocks go through are the best target this CPU
// runs, or the baseline under MORVEX_SIMD=sse2.
#include "effects/DiffusionCibles.h"
#include "modules/Numerique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kLignes = stMelangeDiffusion::kNbrLignes;
constexpr int kPas = 68;
constexpr int kMasque = 127;

struct stBloc
{
    std::vector<float> lectures = std::vector<float>(kLignes * kPas);
    float etats[kLignes] = {};
    float coef = 0.3f, retenue = 0.7f;
    float gains[kLignes] = {};
    std::vector<float> entrees = std::vector<float>(kPas);
    int position = 0;
    int len = 0;
};

struct stResultat
{
    std::vector<float> lignes = std::vector<float>(kLignes * (kMasque + 1), -3.0f);
    std::vector<float> etats;
    std::vector<float> l = std::vector<float>(kPas, -5.0f), r = std::vector<float>(kPas, -5.0f);
    int dernierFort = -1;
};

stResultat Applique(const stNoyauxDiffusion& k, const stBloc& b)
{
    stResultat r;
    r.etats.assign(b.etats, b.etats + kLignes);
    stMelangeDiffusion c;
    for (int k = 0; k < kLignes; ++k)
        c.lectures[k] = b.lectures.data() + k * kPas;
    c.l = r.l.data();
    c.r = r.r.data();
    c.etatsPasseBas = r.etats.data();
    c.coef = b.coef;
    c.retenue = b.retenue;
    c.gains = b.gains;
    c.entrees = b.entrees.data();
    c.lignes = r.lignes.data();
    c.masque = kMasque;
    c.position = b.position;
    c.len = b.len;
    r.dernierFort = k.melange(c);
    return r;
}

// Sample by sample: the outputs, the low-passes, gains, the Hadamard butterflies (sums and differences of the
// lines four apart, then of neighbours within each half), the input and the flush, in the kernels' order of
// operations.
stResultat Reference(const stBloc& b)
{
    stResultat r;
    r.etats.assign(b.etats, b.etats + kLignes);
    auto lu = [&](int k, int i) { return b.lectures[static_cast<std::size_t>(k * kPas + i)]; };
    for (int i = 0; i < b.len; ++i)
    {
        const auto s = static_cast<std::size_t>(i);
        r.l[s] = (lu(0, i) + lu(4, i)) - (lu(2, i) + lu(6, i));
        r.r[s] = (lu(1, i) + lu(5, i)) - (lu(3, i) + lu(7, i));
        float v[kLignes], u[kLignes];
        for (int k = 0; k < kLignes; ++k)
        {
            const std::size_t e = static_cast<std::size_t>(k);
            r.etats[e] = b.retenue * r.etats[e] + b.coef * lu(k, i);
            v[k] = b.gains[k] * r.etats[e];
        }
        for (int k = 0; k < 4; ++k)
        {
            u[k] = v[k] + v[k + 4];
            u[k + 4] = v[k] - v[k + 4];
        }
        for (int g = 0; g < kLignes; g += 4)
        {
            const float w0 = u[g] + u[g + 1], w1 = u[g] - u[g + 1];
            const float w2 = u[g + 2] + u[g + 3], w3 = u[g + 2] - u[g + 3];
            v[g] = (w0 + w2) * kNorme;
            v[g + 1] = (w1 + w3) * kNorme;
            v[g + 2] = (w0 - w2) * kNorme;
            v[g + 3] = (w1 - w3) * kNorme;
        }
        const float x = b.entrees[static_cast<std::size_t>(i)];
        for (int k = 0; k < kLignes; ++k)
        {
            float w = v[k] + ((k & 1) == 0 ? x : -x);
            if (!(std::fabs(w) < kSeuilSilence)) r.dernierFort = i;
            if (std::fabs(w) < kSeuilEtatEffet) w = 0.0f;
            r.lignes[static_cast<std::size_t>(k * (kMasque + 1) + ((b.position + i) & kMasque))] = w;
        }
    }
    return r;
}

bool MemesBits(const std::vector<float>& x, const std::vector<float>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

class SimdDispatchDiffusion : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchDiffusion, LinesAndLastAudibleSampleAsSampleBySample)
{
    const stNoyauxDiffusion* k = NoyauxDiffusionCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(36);
    std::uniform_real_distribution<float> niveau(-1.0f, 1.0f);
    stBloc b;
    for (float& g : b.gains)
        g = 0.5f + 0.49f * niveau(alea);
    struct stCas
    {
        int len, position;
        float echelle; // of the inputs: 1 loud, 1e-12 around the silence level, 1e-17 flushed
    };
    const stCas cas[] = {{1, 0, 1.0f},     {3, 126, 1.0f},  {4, 5, 1.0f},      {7, 122, 1.0f},
                         {8, 0, 1.0f},     {12, 120, 1.0f}, {15, 3, 1.0f},     {16, 125, 1.0f},
                         {44, 100, 1.0f},  {61, 90, 1.0f},  {64, 64, 1.0f},    {64, 127, 1.0f},
                         {37, 110, 1e-9f}, {64, 7, 1e-12f}, {21, 120, 1e-17f}, {64, 0, 1e-17f}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE("len " + std::to_string(c.len) + ", position " + std::to_string(c.position) +
                     ", scale " + std::to_string(c.echelle));
        for (float& v : b.lectures)
            v = c.echelle * niveau(alea);
        for (float& e : b.etats)
            e = c.echelle * niveau(alea);
        for (float& x : b.entrees)
            x = c.echelle * niveau(alea);
        b.len = c.len;
        b.position = c.position;
        const stResultat attendu = Reference(b), obtenu = Applique(*k, b);
        EXPECT_TRUE(MemesBits(obtenu.lignes, attendu.lignes));
        EXPECT_TRUE(MemesBits(obtenu.etats, attendu.etats));
        EXPECT_TRUE(MemesBits(obtenu.l, attendu.l)) << "outputs past len left as they were";
        EXPECT_TRUE(MemesBits(obtenu.r, attendu.r));
        EXPECT_EQ(obtenu.dernierFort, attendu.dernierFort);
    }
    // A NaN counts as audible: read at sample 9, it stays in its line's low-pass up to the block's end.
    b.len = 19;
    b.position = 120;
    for (float& v : b.lectures)
        v = 1e-17f * niveau(alea);
    for (float& e : b.etats)
        e = 0.0f;
    b.lectures[2 * kPas + 9] = std::numeric_limits<float>::quiet_NaN();
    const stResultat obtenu = Applique(*k, b);
    EXPECT_EQ(obtenu.dernierFort, 18);
    EXPECT_EQ(obtenu.lignes[(120 + 8) & kMasque], 0.0f);
    EXPECT_TRUE(std::isnan(obtenu.lignes[(120 + 9) & kMasque]));
    EXPECT_TRUE(std::isnan(obtenu.etats[2]));
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchDiffusion, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchDiffusionChoix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxDiffusionChoisis().nom, NoyauxBloqueurDcChoisis().nom);
}
} // namespace
