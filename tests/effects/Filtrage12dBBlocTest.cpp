#include "filters/Filtrage12dB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The section runs four samples at a time in long calls and one by one in calls shorter than four: both
// must give the same output (within float rounding) at every type and setting, with and without the
// correction shelf.
namespace
{
struct CasBloc
{
    int type;
    float frequence, gainDb, q;
    int correction;
    float fe;
};

class Filtrage12dBBloc : public ::testing::TestWithParam<CasBloc>
{
};

void Prepare(CFiltrage12dB& f, const CasBloc& c)
{
    f.Init(c.fe, 512);
    f.SetTypeFiltre(c.type);
    f.SetTableOn(1);
    f.SetCorrection(c.correction);
    f.SetActif(1);
    f.SetParamFiltre(c.frequence, c.gainDb, c.q);
    f.Reponse(1000.0); // settings onto their targets: the coefficients stand from call to call
}

std::vector<float> Entree(int n)
{
    std::vector<float> x(static_cast<std::size_t>(n));
    unsigned graine = 12345u;
    for (int i = 0; i < n; ++i)
    {
        graine = graine * 1664525u + 1013904223u;
        const float bruit = static_cast<float>(graine >> 8) / 16777216.0f - 0.5f;
        x[static_cast<std::size_t>(i)] = 0.3f * bruit + 0.5f * std::sin(0.01f * static_cast<float>(i)) +
                                         (i % 701 == 0 ? 0.9f : 0.0f);
    }
    return x;
}
} // namespace

TEST_P(Filtrage12dBBloc, BlocksOfFourGiveTheSampleBySampleOutput)
{
    const CasBloc c = GetParam();
    CFiltrage12dB bloc, unParUn;
    Prepare(bloc, c);
    Prepare(unParUn, c);
    constexpr int kN = 4000;
    std::vector<float> a = Entree(kN), b = a;
    // Calls of 509 (blocks of four and a tail of one) against calls of 1 to 3 samples.
    for (int debut = 0; debut < kN; debut += 509)
        bloc.Filtrage12dB(a.data() + debut, a.data() + debut, std::min(509, kN - debut));
    for (int debut = 0, k = 0; debut < kN; ++k)
    {
        const int len = std::min(1 + k % 3, kN - debut);
        unParUn.Filtrage12dB(b.data() + debut, b.data() + debut, len);
        debut += len;
    }
    double crete = 0.0, ecart = 0.0;
    for (int i = 0; i < kN; ++i)
    {
        crete = std::max(crete, std::fabs(static_cast<double>(b[static_cast<std::size_t>(i)])));
        ecart = std::max(ecart, std::fabs(static_cast<double>(a[static_cast<std::size_t>(i)]) -
                                          static_cast<double>(b[static_cast<std::size_t>(i)])));
        ASSERT_TRUE(std::isfinite(a[static_cast<std::size_t>(i)])) << i;
    }
    EXPECT_GT(crete, 1e-3);
    EXPECT_LE(ecart, 1e-6 * crete) << "peak " << crete;
}

INSTANTIATE_TEST_SUITE_P(
    Reglages, Filtrage12dBBloc,
    ::testing::Values(CasBloc{CFiltrage12dB::kTypePasseBas, 1000.0f, 0.0f, 0.707f, 0, 44100.0f},
                      CasBloc{CFiltrage12dB::kTypePasseBas, 15000.0f, 0.0f, 8.0f, 1, 44100.0f},
                      CasBloc{CFiltrage12dB::kTypePasseHaut, 60.0f, 0.0f, 2.0f, 1, 44100.0f},
                      CasBloc{CFiltrage12dB::kTypePasseBande, 3000.0f, 0.0f, 40.0f, 0, 96000.0f},
                      CasBloc{CFiltrage12dB::kTypeCoupeBande, 500.0f, 0.0f, 0.5f, 1, 8000.0f},
                      CasBloc{CFiltrage12dB::kTypePasseTout, 2000.0f, 0.0f, 1.0f, 1, 44100.0f},
                      CasBloc{CFiltrage12dB::kTypeCloche, 800.0f, 12.0f, 3.0f, 1, 44100.0f},
                      CasBloc{CFiltrage12dB::kTypeCloche, 12000.0f, -30.0f, 0.3f, 0, 384000.0f},
                      CasBloc{CFiltrage12dB::kTypePlateauGrave, 300.0f, 4.0f, 1.0f, 1, 44100.0f},
                      CasBloc{CFiltrage12dB::kTypePlateauGrave, 10.0f, -20.0f, 10.0f, 0, 384000.0f},
                      CasBloc{CFiltrage12dB::kTypePlateauAigu, 8000.0f, 4.0f, 1.0f, 1, 44100.0f},
                      CasBloc{CFiltrage12dB::kTypePlateauAigu, 3500.0f, 18.0f, 4.0f, 1, 8000.0f}));
