// The DC blocker's kernels built for each SIMD target give the same bits as the baseline's on every length
// (whole groups of eight, a group of four, the sample-by-sample tail) and state; the kernels the block
// functions go through are the best target this CPU runs, or the baseline under MORVEX_SIMD=sse2.
#include "sources/BloqueurDc.h"
#include "sources/BloqueurDcCibles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
struct stSortie
{
    std::vector<float> blocs, onde, ondeNettoie;
    std::vector<double> nettoye;
    float etatBlocs = 0.0f, etatOnde = 0.0f, etatNettoie = 0.0f;
};

struct stCas
{
    int n;
    float a;
    float etat;
};

stSortie Applique(const stNoyauxBloqueurDc& k, const stCas& cas, const std::vector<double>& onde,
                  const std::vector<float>& entree)
{
    stCoefsBloqueurDc coefs;
    PrepareBloqueurDc(coefs, cas.a);
    stSortie s;
    s.blocs.assign(entree.begin(), entree.begin() + cas.n);
    s.onde.assign(cas.n, -7.0f);
    s.ondeNettoie.assign(cas.n, -7.0f);
    s.nettoye.assign(cas.n + 1, 3.0); // one entry past the run must stay as it was
    s.etatBlocs = s.etatOnde = s.etatNettoie = cas.etat;
    k.blocs(s.blocs.data(), cas.n, coefs, s.etatBlocs);
    k.onde(onde.data(), s.onde.data(), cas.n, coefs, s.etatOnde);
    k.ondeNettoie(onde.data(), s.nettoye.data(), s.ondeNettoie.data(), cas.n, coefs, s.etatNettoie);
    return s;
}

template <typename T> bool MemesBits(const std::vector<T>& x, const std::vector<T>& y)
{
    return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0);
}

class SimdDispatchBloqueurDc : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchBloqueurDc, MemesBitsQueLaBase)
{
    const stNoyauxBloqueurDc* k = NoyauxBloqueurDcCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    const stNoyauxBloqueurDc& base = *NoyauxBloqueurDcCible(eCibleSimd::Sse2);

    std::mt19937 alea(36);
    std::uniform_real_distribution<double> niveau(0.0, 1.0);
    std::vector<double> onde(200);
    std::vector<float> entree(200);
    for (double& x : onde)
        x = niveau(alea);
    for (float& x : entree)
        x = static_cast<float>(2.0 * niveau(alea) - 1.0);
    entree[5] = -0.0f; // a negative zero keeps its sign through both targets' sums
    entree[6] = 0.0f;

    const stCas cas[] = {
        {0, 0.995f, 0.25f},   {1, 0.995f, 0.25f},  {3, 0.995f, -0.5f},  {4, 0.995f, 0.25f},
        {5, 0.9995f, 0.25f},  {7, 0.9995f, 0.0f},  {8, 0.995f, 0.25f},  {9, 0.995f, 0.25f},
        {12, 0.5f, 0.25f},    {15, 0.5f, -0.0f},   {16, 0.9995f, 0.1f}, {44, 0.995f, 0.25f},
        {45, 0.99995f, 0.2f}, {88, 0.995f, 0.25f}, {91, 0.9f, 0.25f},   {199, 0.995f, 0.75f},
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE("n " + std::to_string(c.n) + ", a " + std::to_string(c.a));
        const stSortie attendu = Applique(base, c, onde, entree), obtenu = Applique(*k, c, onde, entree);
        EXPECT_TRUE(MemesBits(obtenu.blocs, attendu.blocs));
        EXPECT_TRUE(MemesBits(obtenu.onde, attendu.onde));
        EXPECT_TRUE(MemesBits(obtenu.ondeNettoie, attendu.ondeNettoie));
        EXPECT_TRUE(MemesBits(obtenu.nettoye, attendu.nettoye));
        EXPECT_EQ(std::bit_cast<uint32_t>(obtenu.etatBlocs), std::bit_cast<uint32_t>(attendu.etatBlocs));
        EXPECT_EQ(std::bit_cast<uint32_t>(obtenu.etatOnde), std::bit_cast<uint32_t>(attendu.etatOnde));
        EXPECT_EQ(std::bit_cast<uint32_t>(obtenu.etatNettoie), std::bit_cast<uint32_t>(attendu.etatNettoie));
        // Both targets filter: against the plain recursion in double, and the cleared run is cleared.
        double e = c.etat;
        for (int i = 0; i < c.n; ++i)
        {
            const double v = static_cast<float>(2.0 * onde[i] - 0.5);
            e = c.a * e + (1.0 - c.a) * v;
            ASSERT_NEAR(obtenu.onde[i], v - e, 1e-5) << "sample " << i;
            ASSERT_EQ(obtenu.nettoye[i], 0.0) << "entry " << i;
        }
        EXPECT_EQ(obtenu.nettoye[c.n], 3.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchBloqueurDc, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchBloqueurDcChoix, LaMeilleureCibleOuLaBaseSousMorvexSimd)
{
    const char* limite = std::getenv("MORVEX_SIMD");
    const bool base = limite != nullptr && std::string(limite) == "sse2";
    const bool avx2 = NoyauxBloqueurDcCible(eCibleSimd::Avx2) != nullptr;
    EXPECT_STREQ(NoyauxBloqueurDcChoisis().nom, !base && avx2 ? "avx2" : "sse2")
        << "MORVEX_SIMD " << (limite != nullptr ? limite : "unset") << ", avx2 "
        << (avx2 ? "run" : "not run");
}
} // namespace
