// The all-pass chain's kernels built for each SIMD target write the lines, give the block's outputs and say
// whether a write was audible or aberrant as a plain per-sample reference does, bit for bit: on every block
// length (whole vectors, packets of them, groups of four, a partial group), at every alignment, with delays
// shorter than a vector or than the block, a negative gain, values to flush, values at the silence level,
// huge values and NaN. The chain's blocks, its lines moved back as they fill, give its sample-by-sample
// values; the kernels they go through are the best target this CPU runs, or the baseline under
// MORVEX_SIMD=sse2.
#include "effects/DiffusionSimple.h"
#include "modules/Numerique.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kEtages = stEtagesDiffusion::kNbrEtagesMax;
constexpr int kLongueur = 1024; // of each line

// The same bits, or NaN on both sides (a sum meets a NaN's operands in either order, so its sign may differ).
bool MemesBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

bool MemesBits(const std::vector<float>& x, const std::vector<float>& y)
{
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!MemesBits(x[i], y[i])) return false;
    return true;
}

struct stChaine
{
    std::vector<float> lignes = std::vector<float>(kEtages * kLongueur);
    std::vector<float> x;
    int bits = 0;
};

struct stCas
{
    std::vector<int> retards;
    int n, decalage; // the block's first write, past the longest delay
    float gain;
};

// Where line e's write of the block's first sample goes: a different alignment on every line.
int Ecriture(const stCas& c, int e)
{
    return *std::max_element(c.retards.begin(), c.retards.end()) + c.decalage + 3 * e;
}

stChaine Applique(const stNoyauxDiffusionSimple& k, const stCas& c, const stChaine& depart)
{
    stChaine r = depart;
    stEtagesDiffusion b;
    b.nbr = static_cast<int>(c.retards.size());
    for (int e = 0; e < b.nbr; ++e)
    {
        b.lignes[e] = r.lignes.data() + e * kLongueur;
        b.ecritures[e] = Ecriture(c, e);
        b.retards[e] = c.retards[static_cast<std::size_t>(e)];
    }
    b.retardMin = *std::min_element(c.retards.begin(), c.retards.end());
    b.gain = c.gain;
    b.x = r.x.data();
    b.n = c.n;
    r.bits = k.etages(b);
    return r;
}

// Sample by sample, stage after stage: read, w = x + g r, flush, write, r - g w.
stChaine Reference(const stCas& c, const stChaine& depart)
{
    stChaine r = depart;
    for (int i = 0; i < c.n; ++i)
    {
        float v = r.x[static_cast<std::size_t>(i)];
        for (int e = 0; e < static_cast<int>(c.retards.size()); ++e)
        {
            float* t = r.lignes.data() + e * kLongueur + Ecriture(c, e) + i;
            const float lu = t[-c.retards[static_cast<std::size_t>(e)]];
            float w = v + c.gain * lu;
            const float a = std::fabs(w);
            if (!(a < kSeuilSilence)) r.bits |= kEtagesAudible;
            if (!(a < kSeuilAberrant)) r.bits |= kEtagesAberrant;
            if (a < kSeuilEtatEffet) w = 0.0f;
            *t = w;
            v = lu - c.gain * w;
        }
        r.x[static_cast<std::size_t>(i)] = v;
    }
    return r;
}

class SimdDispatchDiffusionSimple : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchDiffusionSimple, LinesOutputsAndLevelsAsSampleBySample)
{
    const stNoyauxDiffusionSimple* k = NoyauxDiffusionSimpleCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(52);
    std::uniform_real_distribution<float> niveau(-1.0f, 1.0f);
    // Whole packets, single vectors, groups of four and partial groups; delays shorter than a vector, than
    // four samples and than the block (whose reads then reach the block's own writes).
    const std::vector<int> reverbe = {210, 158, 561, 411};
    const stCas cas[] = {
        {reverbe, 44, 0, 0.75f},       {reverbe, 64, 5, 0.75f},   {reverbe, 158, 1, -0.6f},
        {reverbe, 1, 2, 0.75f},        {reverbe, 3, 3, 0.3f},     {reverbe, 12, 7, 0.95f},
        {reverbe, 37, 6, 0.0f},        {reverbe, 100, 4, -0.95f}, {{200, 9, 130}, 9, 0, 0.5f},
        {{5, 6, 7, 100}, 33, 1, 0.7f}, {{1, 2, 3}, 20, 2, -0.8f}, {{8, 8, 8, 8, 8, 8}, 64, 3, 0.9f},
        {{300}, 300, 5, 0.75f},        {{4}, 23, 6, 0.5f},        {{9, 40}, 100, 7, -0.3f},
    };
    struct stEchelle
    {
        float valeur; // 1 loud, 1e-10 around the silence level, 1e-17 flushed, 1e31 aberrant
        const char* nom;
    };
    const stEchelle echelles[] = {
        {1.0f, "loud"}, {1e-10f, "silence level"}, {1e-17f, "flushed"}, {1e31f, "huge"}};
    for (const stCas& c : cas)
        for (const stEchelle& e : echelles)
        {
            SCOPED_TRACE("n " + std::to_string(c.n) + ", offset " + std::to_string(c.decalage) + ", gain " +
                         std::to_string(c.gain) + ", " + e.nom);
            stChaine depart;
            for (float& v : depart.lignes)
                v = e.valeur * niveau(alea);
            depart.x.resize(static_cast<std::size_t>(c.n) + 8, -7.0f);
            for (int i = 0; i < c.n; ++i)
                depart.x[static_cast<std::size_t>(i)] = e.valeur * niveau(alea);
            const stChaine attendu = Reference(c, depart), obtenu = Applique(*k, c, depart);
            EXPECT_TRUE(MemesBits(obtenu.lignes, attendu.lignes));
            EXPECT_TRUE(MemesBits(obtenu.x, attendu.x)) << "samples past n left as they were";
            EXPECT_EQ(obtenu.bits, attendu.bits);
        }
    // One NaN in a quiet block is both audible and aberrant, and runs on through the later stages.
    const stCas c = {reverbe, 44, 2, 0.75f};
    stChaine depart;
    depart.x.assign(44, 1e-12f);
    depart.x[21] = std::numeric_limits<float>::quiet_NaN();
    const stChaine obtenu = Applique(*k, c, depart);
    EXPECT_EQ(obtenu.bits, kEtagesAudible | kEtagesAberrant);
    EXPECT_TRUE(std::isnan(obtenu.x[21]));
    EXPECT_FALSE(std::isnan(obtenu.x[20]));
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchDiffusionSimple, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchDiffusionSimpleChoix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxDiffusionSimpleChoisis().nom, NoyauxBloqueurDcChoisis().nom);
}

// The chain's blocks of any length give the sample-by-sample values, at the reverb's rate and at rates where
// the shortest delay is below a vector, and the chain falls silent once its tail has died away.
TEST(DiffusionSimple, BlocksGiveTheSampleBySampleValues)
{
    const float retardsMs[] = {4.77f, 3.59f, 12.73f, 9.31f};
    for (const float fe : {44100.0f, 2000.0f, 1000.0f})
    {
        SCOPED_TRACE(std::to_string(fe) + " Hz");
        CDiffusionSimple bloc, unParUn;
        for (CDiffusionSimple* d : {&bloc, &unParUn})
        {
            d->Init(fe, retardsMs, 4);
            d->SetGain(-0.7f);
        }
        const int n = 120000;
        std::vector<float> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            x[static_cast<std::size_t>(i)] = i < 3000 ? std::sin(0.07f * static_cast<float>(i)) : 0.0f;
        std::vector<float> b = x, u = x;
        const int tailles[] = {44, 1, 3, 64, 7, 200, 4, 13, 158, 700, 31};
        bool eteint = false;
        for (int debut = 0, k = 0; debut < n; ++k)
        {
            const int len = std::min(tailles[k % 11], n - debut);
            bloc.TraitementBloc(b.data() + debut, len);
            for (int i = debut; i < debut + len; ++i)
                u[static_cast<std::size_t>(i)] = unParUn.Traitement(u[static_cast<std::size_t>(i)]);
            for (int i = debut; i < debut + len; ++i)
                ASSERT_TRUE(MemesBits(b[static_cast<std::size_t>(i)], u[static_cast<std::size_t>(i)]))
                    << "sample " << i;
            eteint = eteint || bloc.Eteint();
            bloc.FinTrame();
            unParUn.FinTrame();
            debut += len;
        }
        EXPECT_TRUE(eteint);
        bloc.Fin();
        unParUn.Fin();
    }
}
} // namespace
