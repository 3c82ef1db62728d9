#include "effects/Reverbe.h"
#include "filters/Mesures.h"
#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace mesures;

namespace
{
constexpr int kTrame = 44;
constexpr float kFe = 44100.0f;

struct Stereo
{
    std::vector<float> l, r;
};

struct Reverbe
{
    explicit Reverbe(float fe = kFe)
    {
        r.Init(fe, kTrame);
        r.SetModeDryWet(1);
        r.SetDryWet(1.0f);
        r.SetTemps(1.0f);
        r.SetLevel(0.5f, 0.0f, 0.25f, 0.75f, 5.0f);
    }
    ~Reverbe() { r.Fin(); }

    // The engine's call: the input in its own buffers, the reverb into two others.
    Stereo Rendu(const std::vector<float>& l, const std::vector<float>& rr)
    {
        Stereo s{std::vector<float>(l.size()), std::vector<float>(l.size())};
        std::vector<float> a = l, b = rr;
        for (std::size_t i = 0; i + kTrame <= l.size(); i += kTrame)
            r.TraitementStereo(nullptr, nullptr, a.data() + i, b.data() + i, s.l.data() + i, s.r.data() + i,
                               kTrame, 0);
        return s;
    }
    CReverbe r;
};

std::vector<float> Impulsion(int n)
{
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    s[0] = 1.0f;
    return s;
}

// Decay time from the backward-integrated energy of an impulse response (the -5 to -25 dB slope).
double T60(const std::vector<float>& s, double fe)
{
    std::vector<double> e(s.size() + 1, 0.0);
    for (std::size_t i = s.size(); i-- > 0;)
        e[i] = e[i + 1] + static_cast<double>(s[i]) * s[i];
    const double total = e[0];
    int i5 = -1, i25 = -1;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double db = 10.0 * std::log10(e[i] / total + 1e-300);
        if (i5 < 0 && db <= -5.0) i5 = static_cast<int>(i);
        if (i25 < 0 && db <= -25.0)
        {
            i25 = static_cast<int>(i);
            break;
        }
    }
    return i5 < 0 || i25 < 0 ? 1e9 : 3.0 * (i25 - i5) / fe;
}
} // namespace

TEST(Reverbe, DecayTimeFollowsTheTimeSettingForEveryType)
{
    for (float type : {1.0f, 2.0f, 3.0f})
    {
        double precedent = 0.0;
        for (float temps : {0.2f, 0.5f, 0.7f})
        {
            Reverbe r;
            r.r.SetLevel(temps, 0.0f, 0.25f, 0.75f, 5.0f);
            r.r.SetTypeDiffusion(type);
            const double attendu = 0.2 * std::pow(100.0, temps);
            const int n = static_cast<int>(kFe * (0.5 + 0.6 * attendu)) / kTrame * kTrame;
            const Stereo s = r.Rendu(Impulsion(n), Impulsion(n));
            const double t = T60(s.l, kFe);
            EXPECT_NEAR(t / attendu, 1.0, 0.3) << "type " << type << " time " << temps;
            EXPECT_GT(t, precedent);
            precedent = t;
        }
    }
}

TEST(Reverbe, PreDelayLeavesASilentGapBeforeTheFirstSound)
{
    for (float ms : {20.0f, 150.0f, 700.0f, 2000.0f})
    {
        Reverbe r;
        r.r.SetTemps(ms);
        r.r.Restart();
        const float attendu = std::fmin(ms, 700.0f);
        EXPECT_FLOAT_EQ(r.r.GetPreDelai(), attendu);
        const int gap = static_cast<int>(attendu * 0.001f * kFe);
        const int n = gap + 8800;
        const Stereo s = r.Rendu(Impulsion(n), Impulsion(n));
        EXPECT_LT(Crete(s.l, 0, gap - 2), 1e-7) << ms;
        EXPECT_GT(Crete(s.l, gap - 2, gap + 441), 0.01) << ms;
    }
}

TEST(Reverbe, ModesAndTheMixLaw)
{
    const auto e = Bruit(4400, 0.5);
    Reverbe r;
    r.r.SetDryWet(0.0f);
    EXPECT_EQ(Crete(r.Rendu(e, e).l, 0, 4400), 0.0) << "mode 1 with mix 0: nothing";
    r.r.SetModeDryWet(0);
    r.r.Restart();
    EXPECT_EQ(r.Rendu(e, e).l, e) << "mode 0 with mix 0: the input";
    r.r.SetDryWet(0.5f);
    r.r.Restart();
    const Stereo s0 = r.Rendu(e, e);
    r.r.SetModeDryWet(1);
    r.r.Restart();
    const Stereo s1 = r.Rendu(e, e);
    for (int i = 0; i < 4400; i += 97)
        EXPECT_NEAR(s0.l[static_cast<std::size_t>(i)],
                    s1.l[static_cast<std::size_t>(i)] + 0.5f * e[static_cast<std::size_t>(i)], 1e-5);
}

// Without a mix frame the frame's one mix runs four samples at a time; a mix frame of zeros takes the
// per-sample law with the same mix. Both give the same bits in both modes, in place as the engine calls it,
// for frames longer than a block and of lengths that are no multiple of four, with non-finite and
// denormal inputs read as the law reads them.
TEST(Reverbe, TheFramesMixGivesThePerSampleLawsBits)
{
    std::vector<float> e = Bruit(6000, 0.8);
    e[333] = std::nanf("");
    e[1201] = std::numeric_limits<float>::infinity();
    e[2002] = -std::numeric_limits<float>::infinity();
    for (int i = 3000; i < 3010; ++i)
        e[static_cast<std::size_t>(i)] = 1e-41f;
    for (int mode : {0, 1})
        for (int trame : {44, 7, 130})
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", frame " + std::to_string(trame));
            Reverbe a, b;
            for (Reverbe* r : {&a, &b})
            {
                r->r.SetModeDryWet(mode);
                r->r.SetDryWet(0.37f);
            }
            std::vector<float> la = e, ra = e, lb = e, rb = e;
            std::reverse(ra.begin(), ra.end());
            std::reverse(rb.begin(), rb.end());
            std::vector<float> mix(static_cast<std::size_t>(trame), 0.0f);
            for (std::size_t i = 0; i + static_cast<std::size_t>(trame) <= e.size(); i += trame)
            {
                a.r.TraitementStereo(nullptr, nullptr, la.data() + i, ra.data() + i, la.data() + i,
                                     ra.data() + i, trame, 0);
                b.r.TraitementStereo(nullptr, mix.data(), lb.data() + i, rb.data() + i, lb.data() + i,
                                     rb.data() + i, trame, 0);
            }
            for (std::size_t i = 0; i < e.size(); ++i)
            {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(la[i]), std::bit_cast<std::uint32_t>(lb[i])) << i;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(ra[i]), std::bit_cast<std::uint32_t>(rb[i])) << i;
            }
            EXPECT_TRUE(ToutFini(la));
            EXPECT_GT(Rms(la, 4400, 5500), 0.01);
        }
}

TEST(Reverbe, PreDelayAndMixInputs)
{
    Reverbe r;
    CSourceFactice mod;
    mod.Controle(1.0f);
    r.r.SetTemps(50.0f);
    r.r.SetDryWet(0.0f);
    EXPECT_EQ(r.r.ConnectionEntree(1, &mod.echange, 301, 0, 0), 0);
    r.r.AmountConnectionEntree(301, 1, 0, 1.0f);
    EXPECT_EQ(r.r.ConnectionEntree(0, &mod.echange, 302, 0, 0), 0);
    r.r.AmountConnectionEntree(302, 0, 0, 1.0f);
    r.r.Restart();
    const int gap = static_cast<int>(0.1f * kFe);
    const Stereo s = r.Rendu(Impulsion(gap + 4400), Impulsion(gap + 4400));
    EXPECT_LT(Crete(s.l, 0, gap - 2), 1e-7) << "twice the pre-delay";
    EXPECT_GT(Crete(s.l, gap - 2, gap + 441), 0.01) << "the mix input opened the wet signal";
    EXPECT_EQ(r.r.ConnectionEntree(2, &mod.echange, 1, 0, 0), 0);
}

TEST(Reverbe, SettingsStoreAndClamp)
{
    Reverbe r;
    r.r.SetTypeDiffusion(1.7f);
    EXPECT_EQ(r.r.GetTypeDiffusion(), 1);
    r.r.SetTypeDiffusion(9.0f);
    EXPECT_EQ(r.r.GetTypeDiffusion(), 3);
    r.r.SetTypeDiffusion(-4.0f);
    EXPECT_EQ(r.r.GetTypeDiffusion(), 1);
    r.r.SetLevel(0.5f, 0.3f, 0.25f, 0.75f, 110.0f);
    EXPECT_FLOAT_EQ(r.r.GetA(), 0.25f);
    EXPECT_FLOAT_EQ(r.r.GetB(), 0.75f);
    EXPECT_FLOAT_EQ(r.r.GetPasseHaut(), 110.0f);
    EXPECT_NEAR(r.r.GetDecroissance(), 2.0f, 1e-4);
    r.r.SetLevel(7.0f, -1.0f, 0.25f, 0.75f, 5.0f);
    EXPECT_NEAR(r.r.GetDecroissance(), 20.0f, 1e-3);
}

TEST(Reverbe, HighPassThinsTheLowEnd)
{
    double niveaux[2];
    int k = 0;
    for (float hp : {5.0f, 110.0f})
    {
        Reverbe r;
        r.r.SetLevel(0.4f, 0.0f, 0.25f, 0.75f, hp);
        const auto e = Sinus(40.0, kFe, 88200, 0.5);
        niveaux[k++] = Amplitude(r.Rendu(e, e).l, 40.0, kFe, 44100, 88200);
    }
    EXPECT_NEAR(niveaux[1] / niveaux[0], 0.34, 0.1) << "a one-pole high-pass at 110 Hz, seen at 40 Hz";
}

TEST(Reverbe, TopTimeStaysBoundedAndEverySettingEndsInExactSilence)
{
    for (float type : {1.0f, 3.0f})
    {
        Reverbe r;
        r.r.SetLevel(1.0f, 0.0f, 1.0f, 0.95f, 0.0f);
        r.r.SetTypeDiffusion(type);
        std::vector<float> e = Bruit(8800, 1.0);
        e[300] = std::nanf("");
        e.resize(5 * 44100, 0.0f);
        const Stereo s = r.Rendu(e, e);
        ASSERT_TRUE(ToutFini(s.l));
        ASSERT_TRUE(ToutFini(s.r));
        EXPECT_LT(Crete(s.l, 0, static_cast<int>(s.l.size())), 10.0);
        EXPECT_LT(Rms(s.l, 4 * 44100, 5 * 44100), Rms(s.l, 22050, 66150)) << "decaying, never growing";
        r.r.Restart();
        const Stereo t = r.Rendu(std::vector<float>(4400, 0.0f), std::vector<float>(4400, 0.0f));
        EXPECT_EQ(Crete(t.l, 0, 4400), 0.0);
    }
    for (float fe : {44100.0f, 384000.0f})
    {
        Reverbe r(fe);
        r.r.SetLevel(0.0f, 1.0f, 0.25f, 0.75f, 110.0f);
        std::vector<float> e = Bruit(4400, 1.0);
        e.resize(static_cast<std::size_t>(3 * fe) / kTrame * kTrame, 0.0f);
        const Stereo s = r.Rendu(e, e);
        EXPECT_TRUE(SansDenormal(s.l));
        EXPECT_TRUE(SansDenormal(s.r));
        EXPECT_EQ(s.l.back(), 0.0f) << fe;
    }
}

// The late field runs a block's reads, outputs, low-passes, mixing and writes in one pass (the still lines
// read in place, a copy where their reads wrap): the same values as sample by sample, for every type, at low
// and high rates, in blocks of 1 to 512 samples and odd lengths, across the lines' wrap, when the type and
// the decay change mid-run, across a sleep (the sways advanced without processing) and a wake, and when a
// NaN at the input clears the network at the frame's end.
struct CasBlocDiffusion
{
    int type;
    float fe;
};

class DiffusionBloc : public ::testing::TestWithParam<CasBlocDiffusion>
{
};

// The same bits, or NaN on both sides (the sums meet a NaN's operands in other orders, so its sign differs).
bool MemesBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

TEST_P(DiffusionBloc, BlocksGiveTheSampleBySampleValues)
{
    const CasBlocDiffusion c = GetParam();
    CDiffusion bloc, unParUn;
    for (CDiffusion* d : {&bloc, &unParUn})
    {
        d->Init(c.fe);
        d->SetType(c.type);
        d->SetTemps(3.0f);
        d->SetAmortissement(5000.0f);
    }
    const int n = static_cast<int>(0.8f * c.fe);
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        x[static_cast<std::size_t>(i)] =
            i < n / 8 || (i >= n / 2 && i < 5 * n / 8)
                ? std::sin(0.05f * static_cast<float>(i)) * (i % 37 == 0 ? 1.0f : 0.3f)
                : 0.0f;
    std::vector<float> lb(x.size()), rb(x.size()), lu(x.size()), ru(x.size());
    const int tailles[] = {1, 3, 64, 7, 44, 13, 200, 4, 512, 65, 127, 31, 2, 333};
    bool change = false, sommeil = false, nan = false;
    double energie = 0.0;
    for (int debut = 0, k = 0; debut < n; ++k)
    {
        const int len = std::min(tailles[k % 14], n - debut);
        const auto u = static_cast<std::size_t>(debut);
        if (!change && debut >= n / 4)
        {
            // Other line lengths and gains while the lines still ring.
            change = true;
            for (CDiffusion* d : {&bloc, &unParUn})
            {
                d->SetType(c.type % CDiffusion::kTypeMax + 1);
                d->SetTemps(0.7f);
            }
        }
        if (!sommeil && debut >= 3 * n / 8)
        {
            // Asleep: the sways advance without processing, then the network wakes on the next input.
            sommeil = true;
            for (CDiffusion* d : {&bloc, &unParUn})
            {
                d->Effacer();
                d->Saute(len + 1001);
            }
            debut += len;
            continue;
        }
        if (!nan && debut >= 3 * n / 4)
        {
            nan = true;
            x[u + static_cast<std::size_t>(len / 2)] = std::numeric_limits<float>::quiet_NaN();
        }
        bloc.TraitementBloc(x.data() + debut, lb.data() + debut, rb.data() + debut, len);
        for (int i = debut; i < debut + len; ++i)
        {
            const auto v = static_cast<std::size_t>(i);
            unParUn.Traitement(x[v], &lu[v], &ru[v]);
        }
        for (int i = debut; i < debut + len; ++i)
        {
            const auto v = static_cast<std::size_t>(i);
            ASSERT_TRUE(MemesBits(lb[v], lu[v])) << "sample " << i << ": " << lb[v] << " against " << lu[v];
            ASSERT_TRUE(MemesBits(rb[v], ru[v])) << "sample " << i << ": " << rb[v] << " against " << ru[v];
            if (std::isfinite(lu[v])) energie += static_cast<double>(lu[v]) * lu[v];
        }
        ASSERT_EQ(bloc.Eteint(), unParUn.Eteint()) << "after sample " << debut + len;
        bloc.FinTrame();
        unParUn.FinTrame();
        debut += len;
    }
    EXPECT_TRUE(change && sommeil && nan);
    EXPECT_GT(energie, 1.0); // the late field rang
    EXPECT_TRUE(std::isfinite(lb.back())) << "the NaN cleared at the frame's end";
    bloc.Fin();
    unParUn.Fin();
}

INSTANTIATE_TEST_SUITE_P(Types, DiffusionBloc,
                         ::testing::Values(CasBlocDiffusion{1, 44100.0f}, CasBlocDiffusion{2, 44100.0f},
                                           CasBlocDiffusion{3, 44100.0f}, CasBlocDiffusion{3, 8000.0f},
                                           CasBlocDiffusion{1, 384000.0f}, CasBlocDiffusion{3, 2000.0f}));
