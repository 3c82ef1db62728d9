// The voice filter's moving oversampled ladders built for each SIMD target run every voice of their lanes as
// the single voice's ladder (LadderVariable in double, four steps a coefficient) does, bit for bit: outputs
// and states, in every count of vectors, over frames of one to a hundred and one samples at the rate, with
// inputs that saturate the loop, states near self-oscillation and a NaN; the kernels the voice filters go
// through are the DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
#include "filters/FiltreDynamiqueCibles.h"
#include "filters/FiltreDynamiqueInterne.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using filtreDynamique::kFacteurHaut;

// One voice's oversampled frame: its input (already scaled), its coefficients at the rate and its states.
struct stVoix
{
    std::vector<float> x, gains, ks, comp;
    double etats[4];
};

stVoix Tire(std::mt19937& alea, int n, int v)
{
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    stVoix r;
    // Voices 0 mod 3 drive the loop into its curve's flat part, voices 1 mod 3 stay in its polynomial.
    const float ampleur = v % 3 == 0 ? 4.0f : 0.3f;
    for (int i = 0; i < kFacteurHaut * n; ++i)
        r.x.push_back(ampleur * u(alea));
    for (int j = 0; j < n; ++j)
    {
        const float G = 0.02f + 0.2f * (0.5f + 0.5f * u(alea));
        const float reso = 2.0f + 1.95f * u(alea); // up to self-oscillation
        r.gains.push_back(G);
        r.ks.push_back(filtreDynamique::kFacteurBoucle * reso / (2.0f * (1.0f + G * G * G * G)));
        r.comp.push_back(1.0f + 0.5f * reso);
    }
    for (double& e : r.etats)
        e = 0.5 * u(alea);
    return r;
}

class SimdDispatchFiltreDynamique : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchFiltreDynamique, EveryLaneAsTheSingleVoiceBitForBit)
{
    const stNoyauxFiltreDynamique* k = NoyauxFiltreDynamiqueCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(36);
    for (int vecteurs = 1; vecteurs <= stNoyauxFiltreDynamique::kVecteursMax; ++vecteurs)
        for (int n : {1, 2, 3, 4, 5, 44, 101})
        {
            SCOPED_TRACE(std::to_string(vecteurs) + " vectors, " + std::to_string(n) + " samples");
            const int lanes = vecteurs * k->largeur;
            std::vector<stVoix> voix, attendu;
            for (int v = 0; v < lanes; ++v)
                voix.push_back(Tire(alea, n, v));
            if (n == 44)
                voix[static_cast<std::size_t>(lanes - 1)].x[37] = std::numeric_limits<float>::quiet_NaN();
            attendu = voix;
            std::vector<float*> x;
            std::vector<const float*> gains, ks, comp;
            std::vector<double*> s;
            for (stVoix& v : voix)
            {
                x.push_back(v.x.data());
                gains.push_back(v.gains.data());
                ks.push_back(v.ks.data());
                comp.push_back(v.comp.data());
                s.push_back(v.etats);
            }
            k->ladders[vecteurs - 1](x.data(), gains.data(), ks.data(), comp.data(), kFacteurHaut * n,
                                     s.data());
            for (int v = 0; v < lanes; ++v)
            {
                stVoix& a = attendu[static_cast<std::size_t>(v)];
                filtreDynamique::LadderVariable<double, kFacteurHaut>(
                    a.x.data(), kFacteurHaut * n, a.gains.data(), a.ks.data(), a.comp.data(), a.etats);
                const stVoix& o = voix[static_cast<std::size_t>(v)];
                for (std::size_t i = 0; i < a.x.size(); ++i)
                    ASSERT_EQ(std::bit_cast<uint32_t>(o.x[i]), std::bit_cast<uint32_t>(a.x[i]))
                        << "voice " << v << " step " << i;
                for (int j = 0; j < 4; ++j)
                    ASSERT_EQ(std::bit_cast<uint64_t>(o.etats[j]), std::bit_cast<uint64_t>(a.etats[j]))
                        << "voice " << v << " state " << j;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchFiltreDynamique, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchFiltreDynamiqueChoix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxFiltreDynamiqueChoisis().nom, NoyauxBloqueurDcChoisis().nom);
}
} // namespace
