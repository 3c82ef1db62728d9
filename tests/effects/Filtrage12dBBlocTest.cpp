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
        x[static_cast<std::size_t>(i)] =
            0.3f * bruit + 0.5f * std::sin(0.01f * static_cast<float>(i)) + (i % 701 == 0 ? 0.9f : 0.0f);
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

// Both channels' sections in cascade side by side (FiltrageStereo) against the calls one section and one
// channel at a time: the same output within float rounding, for one or two bands, left and right set
// apart, frames of any length, and the calls themselves when a section is not corrected.
namespace
{
struct CasStereo
{
    CasBloc bandes[2][2]; // [band][side]
    int nbr;
    float fe;
};

class Filtrage12dBStereo : public ::testing::TestWithParam<CasStereo>
{
};
} // namespace

TEST_P(Filtrage12dBStereo, BothChannelsTogetherGiveTheCallsOneByOne)
{
    const CasStereo c = GetParam();
    CFiltrage12dB ensemble[2][2], seules[2][2];
    for (int b = 0; b < c.nbr; ++b)
        for (int s = 0; s < 2; ++s)
        {
            CasBloc cas = c.bandes[b][s];
            cas.fe = c.fe;
            Prepare(ensemble[b][s], cas);
            Prepare(seules[b][s], cas);
            // A glide under way at the start: the new targets are reached over the frames.
            for (CFiltrage12dB* f : {&ensemble[b][s], &seules[b][s]})
                f->SetParamFiltre(cas.frequence * 1.5f, cas.gainDb * 0.5f, cas.q);
        }
    constexpr int kN = 6000;
    std::vector<float> l = Entree(kN), r = Entree(kN + 77);
    r.erase(r.begin(), r.begin() + 77);
    std::vector<float> l2 = l, r2 = r;
    const int tailles[] = {44, 1, 3, 44, 512, 7, 44, 2};
    for (int debut = 0, k = 0; debut < kN; ++k)
    {
        const int len = std::min(tailles[k % 8], kN - debut);
        CFiltrage12dB* g[2] = {&ensemble[0][0], &ensemble[1][0]};
        CFiltrage12dB* d[2] = {&ensemble[0][1], &ensemble[1][1]};
        CFiltrage12dB::FiltrageStereo(g, d, c.nbr, l.data() + debut, r.data() + debut, len);
        for (int b = 0; b < c.nbr; ++b)
        {
            seules[b][0].Filtrage12dB(l2.data() + debut, l2.data() + debut, len);
            seules[b][1].Filtrage12dB(r2.data() + debut, r2.data() + debut, len);
        }
        debut += len;
    }
    double crete = 0.0, ecart = 0.0;
    for (std::size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_TRUE(std::isfinite(l[i]) && std::isfinite(r[i])) << i;
        crete =
            std::max({crete, std::fabs(static_cast<double>(l2[i])), std::fabs(static_cast<double>(r2[i]))});
        ecart = std::max({ecart, std::fabs(static_cast<double>(l[i]) - l2[i]),
                          std::fabs(static_cast<double>(r[i]) - r2[i])});
    }
    EXPECT_GT(crete, 1e-3);
    EXPECT_LE(ecart, 1e-6 * crete) << "peak " << crete;
}

namespace
{
constexpr CasBloc kGrave{CFiltrage12dB::kTypePlateauGrave, 300.0f, 4.0f, 1.0f, 1, 0.0f};
constexpr CasBloc kAigu{CFiltrage12dB::kTypePlateauAigu, 8000.0f, 4.0f, 1.0f, 1, 0.0f};
constexpr CasBloc kCloche{CFiltrage12dB::kTypeCloche, 900.0f, -12.0f, 6.0f, 1, 0.0f};
constexpr CasBloc kPasseHaut{CFiltrage12dB::kTypePasseHaut, 40.0f, 0.0f, 3.0f, 1, 0.0f};
constexpr CasBloc kGraveProfond{CFiltrage12dB::kTypePlateauGrave, 12.0f, -20.0f, 8.0f, 1, 0.0f};
constexpr CasBloc kSansCorrection{CFiltrage12dB::kTypePlateauAigu, 6000.0f, 9.0f, 2.0f, 0, 0.0f};
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Bandes, Filtrage12dBStereo,
    ::testing::Values(CasStereo{{{kGrave, kGrave}, {kAigu, kAigu}}, 2, 44100.0f},
                      CasStereo{{{kGrave, kGrave}, {kAigu, kAigu}}, 2, 8000.0f},
                      CasStereo{{{kGrave, kCloche}, {kAigu, kPasseHaut}}, 2, 96000.0f},
                      CasStereo{{{kGraveProfond, kGrave}, {kCloche, kAigu}}, 2, 384000.0f},
                      CasStereo{{{kAigu, kGrave}, {kAigu, kAigu}}, 1, 44100.0f},
                      CasStereo{{{kGrave, kSansCorrection}, {kAigu, kAigu}}, 2, 44100.0f}));
