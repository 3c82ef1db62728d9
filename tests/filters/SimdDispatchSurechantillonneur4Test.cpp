// The 4x resampler built for each SIMD target, of several voices side by side and of one voice along its
// frame, gives every voice the bits of its own Monte and Descend through the baseline's kernels (one voice
// tap by tap): groups of one to nine and of thirteen voices (full lots, lots whose last lanes copy their
// first voice, voices alone), frames of one to a hundred and one samples (shorter than a vector, one vector,
// and longer with a last vector overlapping the one before), voices that leave the oversampled path for
// frames at the rate (Retient) and come back, or restart it (EffaceSortie), and inputs with a NaN; through
// the kernels as the voice filters call them and with every lot, down to one voice, sent to the lanes. The
// kernels the filters go through are the DC blocker's target.
#include "filters/Surechantillonneur4.h"
#include "filters/Surechantillonneur4Cibles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int F = CSurechantillonneur4::kFacteur;

// What a voice does in a frame: the oversampled path, the path at the rate, or the oversampled path
// restarted with its downward histories cleared.
enum class eChemin
{
    Haut,
    Base,
    Reprise
};

eChemin Chemin(int voix, int trame)
{
    // Voices 0 mod 3 stay oversampled; the others leave for one or two frames and come back at times of
    // their own, and every fourth one restarts once.
    if (voix % 3 == 0) return eChemin::Haut;
    if ((trame + voix) % 5 == 0 || (voix % 3 == 2 && (trame + voix) % 5 == 1)) return eChemin::Base;
    if (voix % 4 == 1 && trame == 3) return eChemin::Reprise;
    return eChemin::Haut;
}

class SimdDispatchSurechantillonneur4 : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchSurechantillonneur4, EveryLaneAsTheSingleVoiceBitForBit)
{
    const stNoyauxSurechantillonneur4* choisis = NoyauxSurechantillonneur4Cible(GetParam());
    if (choisis == nullptr)
        GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    const stNoyauxSurechantillonneur4& base = *NoyauxSurechantillonneur4Cible(eCibleSimd::Sse2);
    stNoyauxSurechantillonneur4 tous = *choisis;
    tous.minimum = 1;
    std::mt19937 alea(36);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (const stNoyauxSurechantillonneur4* k :
         {choisis, static_cast<const stNoyauxSurechantillonneur4*>(&tous)})
        for (int nombre : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13})
            for (int n : {1, 2, 3, 5, 8, 20, 44, 101})
            {
                SCOPED_TRACE(std::string(k == &tous ? "every lot in lanes, " : "") + std::to_string(nombre) +
                             " voices, " + std::to_string(n) + " samples");
                std::vector<CSurechantillonneur4> lanes(static_cast<std::size_t>(nombre)),
                    seuls(static_cast<std::size_t>(nombre));
                for (int v = 0; v < nombre; ++v)
                {
                    lanes[static_cast<std::size_t>(v)].Init(n);
                    seuls[static_cast<std::size_t>(v)].Init(n);
                }
                std::vector<std::vector<float>> x(static_cast<std::size_t>(nombre)), x4 = x, y = x,
                                                                                     x4Seul = x, ySeul = x;
                for (int trame = 0; trame < 8; ++trame)
                {
                    std::vector<CSurechantillonneur4*> groupe;
                    std::vector<const float*> entrees, entrees4;
                    std::vector<float*> sorties4, sorties;
                    std::vector<int> numeros;
                    for (int v = 0; v < nombre; ++v)
                    {
                        const std::size_t i = static_cast<std::size_t>(v);
                        x[i].resize(static_cast<std::size_t>(n));
                        for (float& e : x[i])
                            e = (v % 2 == 0 ? 3.0f : 0.4f) * u(alea);
                        if (trame == 5 && v == nombre - 1)
                            x[i][static_cast<std::size_t>(n / 2)] = std::nanf("");
                        const eChemin c = Chemin(v, trame);
                        if (c == eChemin::Base)
                        {
                            lanes[i].Retient(x[i].data(), n, 0.7f);
                            seuls[i].Retient(x[i].data(), n, 0.7f);
                            continue;
                        }
                        if (c == eChemin::Reprise)
                        {
                            lanes[i].EffaceSortie();
                            seuls[i].EffaceSortie();
                        }
                        x4[i].assign(static_cast<std::size_t>(F * n), 0.0f);
                        y[i].assign(static_cast<std::size_t>(n), 0.0f);
                        x4Seul[i] = x4[i];
                        ySeul[i] = y[i];
                        groupe.push_back(&lanes[i]);
                        entrees.push_back(x[i].data());
                        sorties4.push_back(x4[i].data());
                        entrees4.push_back(x4[i].data());
                        sorties.push_back(y[i].data());
                        numeros.push_back(v);
                    }
                    const int m = static_cast<int>(groupe.size());
                    if (m == 0) continue;
                    CSurechantillonneur4::MonteGroupe(groupe.data(), entrees.data(), n, sorties4.data(), m,
                                                      *k);
                    for (int v : numeros)
                    {
                        const std::size_t i = static_cast<std::size_t>(v);
                        seuls[i].Monte(x[i].data(), n, x4Seul[i].data(), base);
                        for (std::size_t j = 0; j < x4[i].size(); ++j)
                        {
                            ASSERT_EQ(std::bit_cast<uint32_t>(x4[i][j]),
                                      std::bit_cast<uint32_t>(x4Seul[i][j]))
                                << "frame " << trame << " voice " << v << " up, sample " << j;
                            // Something nonlinear between the two, as the ladder is.
                            x4[i][j] = std::tanh(x4[i][j]);
                            x4Seul[i][j] = std::tanh(x4Seul[i][j]);
                        }
                    }
                    CSurechantillonneur4::DescendGroupe(groupe.data(), entrees4.data(), n, sorties.data(), m,
                                                        *k);
                    for (int v : numeros)
                    {
                        const std::size_t i = static_cast<std::size_t>(v);
                        seuls[i].Descend(x4Seul[i].data(), n, ySeul[i].data(), base);
                        for (std::size_t j = 0; j < y[i].size(); ++j)
                            ASSERT_EQ(std::bit_cast<uint32_t>(y[i][j]), std::bit_cast<uint32_t>(ySeul[i][j]))
                                << "frame " << trame << " voice " << v << " down, sample " << j;
                    }
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchSurechantillonneur4, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchSurechantillonneur4Choix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxSurechantillonneur4Choisis().nom, NoyauxBloqueurDcChoisis().nom);
}
} // namespace
