#include "effects/Stereo.h"
#include "filters/Mesures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using namespace mesures;

namespace
{
constexpr int kTrame = 44;
constexpr float kFe = 44100.0f;

// A room placer set up as the engine does for its default program: both microphones at x 0.5 on the
// front line, angle parameter 0.5 (0 rad), 340 m/s, wall set 0, diffusion bypassed, normalised levels.
struct Piece
{
    explicit Piece(float fe = kFe)
    {
        s.Init(fe, kTrame);
        s.SetByPassDiffusion(1);
        s.SetLeveldB(0.0f, 0.0f, 1);
        s.SetPositionMicro(0.5f, 0.0f, 0.5f, 0.0f, 0.0f);
        s.SetRoom(0, 340.0f, 1, 0.0f, 0);
        for (int v = 0; v < CStereo::kNbrSources; ++v)
            s.SetPositionSource(0.5f, 0.55f, v);
        s.ReStart();
    }
    ~Piece() { s.Fin(); }

    // Renders with the given voices sounding (each voice's signal), the others null.
    void Rendu(const std::vector<std::vector<float>*>& voix, std::vector<float>& l, std::vector<float>* r,
               int* masque = nullptr, int trame = kTrame)
    {
        const std::size_t n = l.size();
        for (std::size_t i = 0; i + static_cast<std::size_t>(trame) <= n;
             i += static_cast<std::size_t>(trame))
        {
            float* entrees[CStereo::kNbrSources] = {};
            for (int v = 0; v < CStereo::kNbrSources; ++v)
                if (v < static_cast<int>(voix.size()) && voix[static_cast<std::size_t>(v)] != nullptr)
                    entrees[v] = voix[static_cast<std::size_t>(v)]->data() + i;
            s.TraitementGlueModif();
            s.Traitement(entrees, l.data() + i, r != nullptr ? r->data() + i : nullptr, travail[0].data(),
                         travail[1].data(), travail[2].data(), travail[3].data(), trame, masque);
        }
    }

    CStereo s;
    std::array<std::vector<float>, 4> travail{
        std::vector<float>(kTrame, 7.0f), std::vector<float>(kTrame, 7.0f), std::vector<float>(kTrame, 7.0f),
        std::vector<float>(kTrame, 7.0f)};
};

std::vector<float> Impulsion(int n)
{
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    s[0] = 1.0f;
    return s;
}
} // namespace

TEST(Stereo, TheDefaultSetUpGivesAStereoImage)
{
    const int n = 22000;
    const auto signal = Sinus(300.0, kFe, n, 0.5);
    double niveaux[3][2];
    const float xs[3] = {0.2f, 0.5f, 0.8f};
    for (int k = 0; k < 3; ++k)
    {
        Piece p;
        p.s.SetPositionSource(xs[k], 0.55f, 0);
        p.s.ReStart();
        std::vector<float> e = signal, l(n), r(n);
        p.Rendu({&e}, l, &r);
        niveaux[k][0] = Rms(l, n / 2, n);
        niveaux[k][1] = Rms(r, n / 2, n);
    }
    EXPECT_GT(DbAmplitude(niveaux[0][0] / niveaux[0][1]), 3.0) << "left of centre is louder on the left";
    EXPECT_GT(DbAmplitude(niveaux[2][1] / niveaux[2][0]), 3.0) << "right of centre is louder on the right";
    EXPECT_NEAR(DbAmplitude(niveaux[1][0] / niveaux[1][1]), 0.0, 0.5) << "the centre is balanced";
    EXPECT_NEAR(DbAmplitude(niveaux[1][0] / Rms(signal, n / 2, n)), 0.0, 3.0) << "normalised near unity";
}

TEST(Stereo, SpacedMicrophonesHearALeftSourceFirstOnTheLeft)
{
    Piece p;
    p.s.SetPositionMicro(0.3f, 0.0f, 0.7f, 0.0f, 0.0f);
    p.s.SetRoom(0, 340.0f, 0, 0.0f, 0);
    p.s.SetPositionSource(0.2f, 0.3f, 0);
    p.s.ReStart();
    const int n = 4400;
    std::vector<float> e = Impulsion(n), l(n), r(n);
    p.Rendu({&e}, l, &r);
    int il = 0, ir = 0;
    for (int i = 0; i < n; ++i)
    {
        if (std::fabs(l[static_cast<std::size_t>(i)]) > std::fabs(l[static_cast<std::size_t>(il)])) il = i;
        if (std::fabs(r[static_cast<std::size_t>(i)]) > std::fabs(r[static_cast<std::size_t>(ir)])) ir = i;
    }
    // Source (-4.2, -2.8), microphones (-2.8, -7) and (2.8, -7).
    const double r0 = std::hypot(-4.2 + 2.8, -2.8 + 7.0), r1 = std::hypot(-4.2 - 2.8, -2.8 + 7.0);
    EXPECT_NEAR(ir - il, (r1 - r0) / 340.0 * kFe, 1.5);
    EXPECT_LE(il, 2) << "the nearer microphone is not delayed";
    EXPECT_GT(Crete(l, 0, n), Crete(r, 0, n));
}

TEST(Stereo, WallsAddImageSourcesLaterAndWeaker)
{
    for (int murs : {0, 1, 2})
    {
        Piece p;
        p.s.SetRoom(murs, 340.0f, 1, 0.0f, 0);
        p.s.ReStart();
        const int n = 8800;
        std::vector<float> e = Impulsion(n), l(n), r(n);
        p.Rendu({&e}, l, &r);
        int taps = 0;
        for (int i = 3; i < n; ++i)
            if (std::fabs(l[static_cast<std::size_t>(i)]) > 1e-3f &&
                std::fabs(l[static_cast<std::size_t>(i)]) > std::fabs(l[static_cast<std::size_t>(i - 1)]) &&
                std::fabs(l[static_cast<std::size_t>(i)]) >= std::fabs(l[static_cast<std::size_t>(i + 1)]))
                ++taps;
        EXPECT_EQ(taps, murs == 1 ? 1 : 3)
            << "distinct later arrivals, wall set " << murs; // side walls arrive together
        EXPECT_LT(Crete(l, 3, n), Crete(l, 0, 3));
    }
    Piece p;
    p.s.SetRoom(2, 340.0f, 0, 0.0f, 0);
    p.s.ReStart();
    std::vector<float> e = Impulsion(4400), l(4400), r(4400);
    p.Rendu({&e}, l, &r);
    EXPECT_LT(Crete(l, 4, 4400), 1e-6) << "order 0: the direct path alone";
}

TEST(Stereo, BypassSumsThePresentInputsIntoBothOutputs)
{
    Piece p;
    p.s.SetByPass(1);
    const int n = 440;
    std::vector<float> a = Bruit(n, 0.5, 1), b = Bruit(n, 0.5, 2), l(n), r(n);
    p.Rendu({&a, nullptr, &b}, l, &r);
    for (int i = 0; i < n; i += 13)
    {
        EXPECT_FLOAT_EQ(l[static_cast<std::size_t>(i)],
                        a[static_cast<std::size_t>(i)] + b[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(r[static_cast<std::size_t>(i)], l[static_cast<std::size_t>(i)]);
    }
    std::vector<float> m(n);
    p.Rendu({&a, nullptr, &b}, m, nullptr);
    EXPECT_EQ(m, l);
}

TEST(Stereo, NullRightOutputMixesBothMicrophonesIntoTheLeft)
{
    const int n = 4400;
    std::vector<float> e = Bruit(n, 0.5);
    Piece stereo, mono;
    for (Piece* p : {&stereo, &mono})
    {
        p->s.SetPositionSource(0.3f, 0.4f, 0);
        p->s.SetRoom(2, 340.0f, 1, 0.0f, 0);
        p->s.ReStart();
    }
    std::vector<float> l(n), r(n), m(n);
    stereo.Rendu({&e}, l, &r);
    mono.Rendu({&e}, m, nullptr);
    for (int i = 0; i < n; i += 7)
        EXPECT_NEAR(m[static_cast<std::size_t>(i)],
                    0.5f * (l[static_cast<std::size_t>(i)] + r[static_cast<std::size_t>(i)]), 1e-6);
}

TEST(Stereo, AMovingSourceGlidesWithoutClicks)
{
    Piece p;
    p.s.SetRoom(2, 340.0f, 1, 0.0f, 0);
    p.s.SetPositionSource(0.05f, 0.2f, 0);
    p.s.ReStart();
    constexpr int kBloc = 501 * kTrame; // about half a second
    const int n = 6 * kBloc;
    std::vector<float> e = Sinus(200.0, kFe, n, 0.5), l(n), r(n);
    // Jump the target across the room every half second.
    for (int bloc = 0; bloc < 6; ++bloc)
    {
        p.s.SetPositionSource(bloc % 2 ? 0.05f : 0.95f, bloc % 2 ? 0.2f : 0.9f, 0);
        std::vector<float> eb(e.begin() + bloc * kBloc, e.begin() + (bloc + 1) * kBloc), lb(kBloc), rb(kBloc);
        p.Rendu({&eb}, lb, &rb);
        std::copy(lb.begin(), lb.end(), l.begin() + bloc * kBloc);
        std::copy(rb.begin(), rb.end(), r.begin() + bloc * kBloc);
    }
    for (const auto* s : {&l, &r})
    {
        double pas = 0.0;
        for (int i = 1; i < n; ++i)
            pas = std::fmax(
                pas, std::fabs((*s)[static_cast<std::size_t>(i)] - (*s)[static_cast<std::size_t>(i - 1)]));
        // A 200 Hz tone moves by at most 2 pi 200 / fs of its peak per sample; allow for the gain glides.
        EXPECT_LT(pas, 2.0 * Crete(*s, 0, n) * 2.0 * kPi * 200.0 / kFe);
    }
    float x, y;
    p.s.GetPositionSource(0, &x, &y);
    EXPECT_NEAR(x, -7.0f + 14.0f * 0.05f, 1e-5);
}

TEST(Stereo, PositionsClampAndKeepClearOfTheMicrophones)
{
    Piece p;
    float x, y;
    p.s.SetPositionSource(2.0f, -1.0f, 4);
    p.s.GetPositionSource(4, &x, &y);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_FLOAT_EQ(y, -7.0f);
    p.s.SetPositionSource(0.5f, 0.0f, 5); // on the microphones
    p.s.GetPositionSource(5, &x, &y);
    EXPECT_GE(std::hypot(x, y + 7.0f), CStereo::kDistanceMin);
    p.s.SetPositionMicro(0.0f, 0.0f, 1.0f, 1.0f, 0.0f); // corners
    p.s.SetPositionSource(0.0f, 0.0f, 6);
    p.s.GetPositionSource(6, &x, &y);
    EXPECT_GE(std::hypot(x + 7.0f, y + 7.0f), CStereo::kDistanceMin);
    EXPECT_LE(std::fabs(x), 7.0f);
    p.s.SetPositionSource(0.5f, 0.5f, 99); // unknown source: nothing
    p.s.SetRoom(7, 50.0f, 1, 0.0f, 0);
    EXPECT_FLOAT_EQ(p.s.GetVitesse(), CStereo::kVitesseMin);
    EXPECT_EQ(p.s.GetMurs(), 2);
    float axe;
    p.s.SetPositionMicro(0.5f, 0.0f, 0.5f, 0.0f, 0.0f);
    p.s.GetPositionMicro(0, &x, &y, &axe);
    EXPECT_NEAR(axe, 0.75f * kPi, 1e-5) << "a 90-degree pair, microphone 0 turned left";
    p.s.GetPositionMicro(1, &x, &y, &axe);
    EXPECT_NEAR(axe, 0.25f * kPi, 1e-5);
}

TEST(Stereo, CostFollowsTheSoundingSourcesAndTheirTails)
{
    Piece p;
    const int n = kTrame;
    std::vector<float> a(n, 0.1f), l(n), r(n);
    p.Rendu({&a, &a, nullptr, &a}, l, &r);
    EXPECT_EQ(p.s.GetNbrSourcesTraitees(), 3);
    int masque[CStereo::kNbrSources] = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    p.s.ActivationSource(3, 0);
    p.s.ActivationSource(3, 0);
    EXPECT_FALSE(p.s.IsSourceActive(3));
    std::vector<float> l2(8 * 44100), r2(8 * 44100);
    p.Rendu({}, l2, &r2, masque); // every input silent: the first two ring out, then stop
    EXPECT_EQ(p.s.GetNbrSourcesTraitees(), 0);
    std::vector<float> big(n, 0.1f);
    std::vector<std::vector<float>*> toutes(16, &big);
    p.Rendu(toutes, l, &r, masque);
    EXPECT_EQ(p.s.GetNbrSourcesTraitees(), 14) << "source 1 masked, source 3 switched off";
    for (const auto& t : p.travail)
        for (float v : t)
            EXPECT_EQ(v, 7.0f) << "the work buffers are left alone";
}

// A source at rest (its tail rung out) costs nothing yet keeps up with its paths: moved while silent, it
// sounds again from its new place as one fed zeros while it moved (and so never at rest) does, bit for bit.
// The glide lasts 4096 frames, over which the fed source's line goes round 11 times (16384 samples at 44.1
// kHz), so that both lines are written from the same index again.
TEST(Stereo, ASourceMovedAtRestSoundsAgainFromItsNewPlace)
{
    constexpr int kTramesGlisse = 4096;
    const std::vector<float> rafale = Bruit(10 * kTrame, 0.3, 5), x = Bruit(300 * kTrame, 0.3, 6);
    std::vector<float> l[2], r[2];
    for (int k = 0; k < 2; ++k)
    {
        Piece p;
        std::vector<float> e = rafale, ls(e.size()), rs(e.size());
        p.Rendu({&e}, ls, &rs);
        ls.resize(400 * kTrame), rs.resize(ls.size()); // past the tail (a quarter of a second)
        p.Rendu({}, ls, &rs);
        EXPECT_EQ(p.s.GetNbrSourcesTraitees(), 0);
        p.s.SetPositionSource(0.1f, 0.3f, 0);
        std::vector<float> zeros(kTramesGlisse * kTrame, 0.0f);
        ls.resize(zeros.size()), rs.resize(zeros.size());
        p.Rendu(k == 0 ? std::vector<std::vector<float>*>{} : std::vector<std::vector<float>*>{&zeros}, ls,
                &rs);
        EXPECT_EQ(p.s.GetNbrSourcesTraitees(), k) << "at rest without input";
        e = x;
        l[k].resize(x.size()), r[k].resize(x.size());
        p.Rendu({&e}, l[k], &r[k]);
    }
    EXPECT_GT(Crete(l[1], 0, static_cast<int>(x.size())), 0.01);
    EXPECT_EQ(std::memcmp(l[0].data(), l[1].data(), x.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(r[0].data(), r[1].data(), x.size() * sizeof(float)), 0);
}

TEST(Stereo, ReactivatingAnActiveSourceChangesNothing)
{
    const int n = 4400;
    std::vector<float> e = Impulsion(n);
    Piece a, b;
    for (Piece* p : {&a, &b})
        p->s.SetRoom(2, 155.0f, 1, 0.0f, 0);
    a.s.ReStart();
    b.s.ReStart();
    std::vector<float> la(n), ra(n), lb(n), rb(n), vide(n, 0.0f);
    std::vector<float> e1(e.begin(), e.begin() + 440), l1(440), r1(440);
    a.Rendu({&e1}, l1, &r1);
    b.Rendu({&e1}, l1, &r1);
    b.s.ActivationSource(0, 1);
    a.Rendu({}, la, &ra);
    b.Rendu({}, lb, &rb);
    EXPECT_EQ(la, lb);
    EXPECT_GT(Crete(la, 0, n), 0.01) << "the reflections still ring out";
}

TEST(Stereo, DiffusionTablesAndBadInputEndInSilence)
{
    Piece p;
    p.s.SetTypeDiffusion(1);
    p.s.SetDiffusion(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(p.s.GetRetourDiffusion(), 0.5f);
    EXPECT_FLOAT_EQ(p.s.GetAmortissementDiffusion(), 18000.0f);
    p.s.SetDiffusion(0.55f, 0.25f);
    EXPECT_NEAR(p.s.GetAmortissementDiffusion(), 0.5f * (6500.0f + 5000.0f), 1.0f);
    p.s.SetTypeDiffusion(9);
    EXPECT_NEAR(p.s.GetRetourDiffusion(), 0.15f, 1e-5) << "type 2, return table at 0.25";
    CStereo neuf;
    neuf.Init(kFe, kTrame);
    EXPECT_TRUE(neuf.IsByPassDiffusion()) << "the diffusion stage starts bypassed";
    neuf.Fin();
    p.s.SetByPassDiffusion(0);
    p.s.SetRoom(2, 155.0f, 1, 0.0f, 0);
    p.s.SetLeveldB(6.0f, 6.0f, 0);
    p.s.SetPositionSource(0.5f, 0.1f, 2);
    p.s.ReStart();
    const int n = 2 * 44100;
    std::vector<float> e = Bruit(n, 1.0);
    std::fill(e.begin() + 8800, e.end(), 0.0f);
    e[30] = std::nanf("");
    e[31] = INFINITY;
    std::vector<float> l(n), r(n);
    p.Rendu({nullptr, nullptr, &e}, l, &r);
    ASSERT_TRUE(ToutFini(l));
    ASSERT_TRUE(ToutFini(r));
    EXPECT_TRUE(SansDenormal(l));
    EXPECT_EQ(Crete(l, n - 441, n), 0.0);
}

TEST(Stereo, EveryRateAndTheSlowestSoundKeepTheirPaths)
{
    for (float fe : {22050.0f, 96000.0f, 384000.0f})
    {
        Piece p(fe);
        p.s.SetRoom(2, 155.0f, 1, 0.0f, 0);
        p.s.SetPositionMicro(0.0f, 0.0f, 0.0f, 0.0f, -3.14159f);
        p.s.SetPositionSource(1.0f, 1.0f, 0);
        p.s.ReStart();
        const int n = static_cast<int>(0.5f * fe) / kTrame * kTrame;
        std::vector<float> e = Impulsion(n), l(n), r(n);
        p.Rendu({&e}, l, &r);
        ASSERT_TRUE(ToutFini(l));
        EXPECT_GT(Crete(l, 0, n), 0.0);
    }
}

// Voices sharing a position are summed before their paths are read: the mix must equal the sum of each
// voice placed alone, whatever the wall set, the mono path, voices starting later (their lines then sit
// at other write positions) or one voice moving away from the group.
TEST(Stereo, VoicesSharingAPositionMixAsTheSumOfEachAlone)
{
    struct stCas
    {
        int murs;
        bool mono;
        bool bouge;
    };
    const stCas cas[] = {{0, false, false}, {1, false, true}, {2, true, false}, {2, false, true}};
    constexpr int kVoix = 8;
    const int n1 = 40 * kTrame, n2 = 60 * kTrame;
    std::vector<std::vector<float>> signaux;
    for (int v = 0; v < kVoix; ++v)
        signaux.push_back(Bruit(n1 + n2, 0.3, static_cast<unsigned>(v + 1)));
    auto rendu = [&](const stCas& c, int seule, std::vector<float>& l, std::vector<float>& r)
    {
        Piece p;
        p.s.SetRoom(c.murs, 340.0f, 1, 0.0f, 0);
        p.s.SetPositionSource(0.2f, 0.8f, 5); // a voice of its own
        p.s.ReStart();
        std::vector<float> l1(static_cast<std::size_t>(n1)), r1(l1.size());
        std::vector<float> l2(static_cast<std::size_t>(n2)), r2(l2.size());
        std::vector<std::vector<float>> debut(kVoix), fin(kVoix);
        std::vector<std::vector<float>*> voix1(kVoix, nullptr), voix2(kVoix, nullptr);
        for (int v = 0; v < kVoix; ++v)
        {
            if (seule >= 0 && v != seule) continue;
            const auto& x = signaux[static_cast<std::size_t>(v)];
            debut[static_cast<std::size_t>(v)].assign(x.begin(), x.begin() + n1);
            fin[static_cast<std::size_t>(v)].assign(x.begin() + n1, x.end());
            if (v % 3 != 2) voix1[static_cast<std::size_t>(v)] = &debut[static_cast<std::size_t>(v)];
            voix2[static_cast<std::size_t>(v)] = &fin[static_cast<std::size_t>(v)];
        }
        p.Rendu(voix1, l1, c.mono ? nullptr : &r1);
        if (c.bouge) p.s.SetPositionSource(0.9f, 0.3f, 0);
        p.Rendu(voix2, l2, c.mono ? nullptr : &r2);
        l.insert(l.end(), l1.begin(), l1.end());
        l.insert(l.end(), l2.begin(), l2.end());
        r.insert(r.end(), r1.begin(), r1.end());
        r.insert(r.end(), r2.begin(), r2.end());
    };
    for (const stCas& c : cas)
    {
        std::vector<float> l, r;
        rendu(c, -1, l, r);
        std::vector<float> sl(l.size(), 0.0f), sr(r.size(), 0.0f);
        for (int v = 0; v < kVoix; ++v)
        {
            std::vector<float> lv, rv;
            rendu(c, v, lv, rv);
            for (std::size_t i = 0; i < l.size(); ++i)
                sl[i] += lv[i], sr[i] += rv[i];
        }
        float crete = 0.0f, ecart = 0.0f;
        for (std::size_t i = 0; i < l.size(); ++i)
        {
            crete = std::max({crete, std::fabs(sl[i]), std::fabs(sr[i])});
            ecart = std::max({ecart, std::fabs(l[i] - sl[i]), std::fabs(r[i] - sr[i])});
        }
        EXPECT_GT(crete, 0.1f) << "walls " << c.murs;
        EXPECT_LT(ecart, 1e-5f * crete)
            << "walls " << c.murs << (c.mono ? " mono" : "") << (c.bouge ? " moving" : "");
    }
}

// A placer left still for a while passes its glides by; any later change of the scene must still glide
// all the way: after a second it renders as a placer set up in the new scene from the start.
TEST(Stereo, AChangeAfterAStillSpellGlidesToTheNewScene)
{
    struct stCas
    {
        const char* nom;
        void (*change)(CStereo&);
    };
    const stCas cas[] = {
        {"source", [](CStereo& s) { s.SetPositionSource(0.1f, 0.3f, 0); }},
        {"microphones", [](CStereo& s) { s.SetPositionMicro(0.3f, 0.0f, 0.7f, 0.1f, 0.4f); }},
        {"room", [](CStereo& s) { s.SetRoom(2, 300.0f, 1, 0.2f, 0); }},
        {"levels", [](CStereo& s) { s.SetLeveldB(-6.0f, -3.0f, 0); }},
    };
    const int moitie = 1000 * kTrame; // about a second
    const std::vector<float> e = Sinus(300.0, kFe, 2 * moitie, 0.5);
    const std::vector<float> e1(e.begin(), e.begin() + moitie), e2(e.begin() + moitie, e.end());
    for (const stCas& c : cas)
    {
        std::vector<float> l[2], r[2];
        for (int k = 0; k < 2; ++k)
        {
            Piece p;
            if (k == 1)
            {
                c.change(p.s);
                p.s.ReStart();
            }
            std::vector<float> l1(moitie), r1(moitie);
            std::vector<float> a = e1, b = e2;
            p.Rendu({&a}, l1, &r1);
            if (k == 0) c.change(p.s);
            l[k].resize(moitie), r[k].resize(moitie);
            p.Rendu({&b}, l[k], &r[k]);
        }
        const int debut = moitie - 100 * kTrame;
        const double crete = Crete(l[1], debut, moitie);
        ASSERT_GT(crete, 0.01) << c.nom;
        double ecart = 0.0;
        for (int i = debut; i < moitie; ++i)
            ecart = std::fmax(
                ecart,
                std::fmax(std::fabs(l[0][static_cast<std::size_t>(i)] - l[1][static_cast<std::size_t>(i)]),
                          std::fabs(r[0][static_cast<std::size_t>(i)] - r[1][static_cast<std::size_t>(i)])));
        EXPECT_LT(ecart, 1e-4 * crete) << c.nom;
    }
}

// A still source's reads, formed once and kept while its paths stand, give the bits of reads formed again at
// every frame, and two sources sharing a position read the sum kept in their group's line (straight, or
// copied where a read crosses its end) as the sum made again from their lines: two sources of their own and
// two sharing a position, across their lines' wrap, a room with other walls, the mono output, direct paths
// alone, a source that glides and stands again, new levels.
TEST(Stereo, StillReadsAndSumsKeptGiveWhatFormingThemEveryFrameGives)
{
    struct stPhase
    {
        int trames;
        bool mono;
        void (*change)(CStereo&);
        int trame = kTrame; // samples a frame
    };
    // Frames shorter and longer than the one the placer was set up for (its sums' room allows a few more).
    constexpr int kTrameCourte = kTrame - 27;
    constexpr int kTrameLongue = kTrame + 5;
    const stPhase phases[] = {
        {420, false, [](CStereo&) {}}, // past the lines' end (16384 samples at 44.1 kHz)
        {150, false, [](CStereo& s) { s.SetRoom(1, 340.0f, 1, 0.3f, 0); }},
        {150, true, [](CStereo&) {}},
        {100, true, [](CStereo& s) { s.SetRoom(2, 340.0f, 0, 0.0f, 0); }},
        {100, false, [](CStereo& s) { s.SetRoom(2, 340.0f, 1, 0.0f, 0); }},
        {300, false, [](CStereo& s) { s.SetPositionSource(0.9f, 0.3f, 0); }},
        {150, false, [](CStereo& s) { s.SetLeveldB(-6.0f, -3.0f, 0); }},
        {400, false, [](CStereo&) {}, kTrameLongue}, // across the lines' end again
        {100, false, [](CStereo&) {}, kTrameCourte},
    };
    constexpr int kVoix = 4;
    std::vector<std::vector<float>> signaux;
    int total = 0;
    for (const stPhase& ph : phases)
        total += ph.trames * ph.trame;
    for (int v = 0; v < kVoix; ++v)
        signaux.push_back(Bruit(total, 0.3, static_cast<unsigned>(v + 11)));
    std::vector<float> l[2], r[2];
    for (int k = 0; k < 2; ++k)
    {
        Piece p;
        p.s.SetLecturesGardees(k);
        p.s.SetSommesGardees(k);
        p.s.SetPositionSource(0.7f, 0.6f, 0);
        p.s.SetPositionSource(0.2f, 0.8f, 1);
        p.s.ReStart();
        int debut = 0;
        for (const stPhase& ph : phases)
        {
            ph.change(p.s);
            const int n = ph.trames * ph.trame;
            std::vector<std::vector<float>> x(kVoix);
            std::vector<std::vector<float>*> voix(kVoix);
            for (int v = 0; v < kVoix; ++v)
            {
                const auto& s = signaux[static_cast<std::size_t>(v)];
                x[static_cast<std::size_t>(v)].assign(s.begin() + debut, s.begin() + debut + n);
                voix[static_cast<std::size_t>(v)] = &x[static_cast<std::size_t>(v)];
            }
            std::vector<float> pl(static_cast<std::size_t>(n)), pr(pl.size());
            p.Rendu(voix, pl, ph.mono ? nullptr : &pr, nullptr, ph.trame);
            l[k].insert(l[k].end(), pl.begin(), pl.end());
            r[k].insert(r[k].end(), pr.begin(), pr.end());
            debut += n;
        }
    }
    EXPECT_GT(Crete(l[1], 0, static_cast<int>(l[1].size())), 0.05);
    ASSERT_EQ(l[0].size(), l[1].size());
    EXPECT_EQ(std::memcmp(l[0].data(), l[1].data(), l[0].size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(r[0].data(), r[1].data(), r[0].size() * sizeof(float)), 0);
}
