#include "sources/Lecteur.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;

// A ramp sample: point i holds i, so an output value tells the play position it was read at.
std::vector<float> Rampe(int n)
{
    std::vector<float> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0.0f);
    return v;
}

// A player with both outputs held, active, a trigger source and the sample rate's pitch at base 261 Hz.
struct LecteurTenu
{
    CLecteur lecteur;
    CSourceFactice trig;
    stEchangeAudio* gauche = nullptr;
    stEchangeAudio* droite = nullptr;
    LecteurTenu()
    {
        lecteur.Init(kFs, 1);
        gauche = lecteur.GetStructureEchangeSortie(0);
        droite = lecteur.GetStructureEchangeSortie(1);
        trig.Controle(0.0f);
        lecteur.ConnectionEntree(CLecteur::kEntreeTrigger, trig.Echange(), 1, 0, 0);
        lecteur.Actif(1);
    }
    ~LecteurTenu() { lecteur.Fin(); }
    void Charger(const std::vector<float>& data, int stereo, int oneShot, int id = 7)
    {
        lecteur.SetTableSample(data.data(), static_cast<int>(data.size()), stereo, 48000.0f, 261.0f, oneShot,
                               id);
        lecteur.SetLevel(1.0f);
    }
    // Renders frames and returns output 0 (and output 1 in *r).
    std::vector<float> Trames(int n, std::vector<float>* r = nullptr)
    {
        std::vector<float> l;
        for (int f = 0; f < n; ++f)
        {
            lecteur.Traitement();
            l.insert(l.end(), gauche->donnees, gauche->donnees + kN);
            if (r != nullptr) r->insert(r->end(), droite->donnees, droite->donnees + kN);
        }
        return l;
    }
};

} // namespace

TEST(Lecteur, LoadsRotateThroughThreeSlotsAndQueriesFollowTheCurrentOne)
{
    CLecteur lecteur;
    lecteur.Init(kFs, 1);
    EXPECT_EQ(lecteur.GetTableStatut(), -1);
    EXPECT_EQ(lecteur.GetTableFrequence(), -1.0f);
    const auto data = Rampe(10);
    std::vector<int> slots;
    for (int k = 0; k < 5; ++k)
    {
        lecteur.SetTableSample(data.data(), 10, 0, 1000.0f + k, 261.0f, 1, 100 + k);
        slots.push_back(lecteur.GetSlotCourant());
        EXPECT_EQ(lecteur.GetTableStatut(), 100 + k);
        EXPECT_EQ(lecteur.GetIndent(), 100 + k);
        EXPECT_EQ(lecteur.GetTableFrequence(), 1000.0f + k);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 0, 1}));
    lecteur.SetTableSample(data.data(), 0, 0, 1000.0f, 261.0f, 0, 5); // an empty load
    EXPECT_EQ(lecteur.GetTableStatut(), -1);
    EXPECT_EQ(lecteur.GetIndent(), -1);
    EXPECT_EQ(lecteur.GetTableFrequence(), -1.0f);
    lecteur.Fin();
}

TEST(Lecteur, StepFollowsFrequenceOverBaseWithItsClamps)
{
    struct Cas
    {
        float frequence;
        float base;
        float pas;
    };
    const Cas cas[] = {{522.0f, 261.0f, 2.0f}, {261.0f, 261.0f, 1.0f}, {130.5f, 261.0f, 0.5f},
                       {1e9f, 16000.0f, 1.0f}, {0.0f, 0.1f, 1.0f},     {440.0f, 0.0f, 1.0f}};
    for (const Cas& c : cas)
    {
        LecteurTenu t;
        const auto data = Rampe(100000);
        t.lecteur.SetTableSample(data.data(), 100000, 0, kFs, c.base, 0, 1);
        t.lecteur.SetFrequence(c.frequence);
        t.Trames(1);
        EXPECT_FLOAT_EQ(t.lecteur.GetPas(), c.pas) << c.frequence << " " << c.base;
        if (c.base == 0.0f) // a base of 0 plays at the sample's own speed
        {
            EXPECT_FLOAT_EQ(t.lecteur.GetPosition(), static_cast<float>(kN));
        }
    }
    LecteurTenu t;
    const auto data = Rampe(1000);
    t.Charger(data, 0, 0);
    t.lecteur.SetFrequence(522.0f);
    const auto out = t.Trames(1);
    for (int i = 0; i < kN; ++i)
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)], 2.0f * i);
}

TEST(Lecteur, MonoGivesSilenceOnOutputOneAndStereoSplitsFrames)
{
    LecteurTenu t;
    const auto mono = Rampe(500);
    t.Charger(mono, 0, 0);
    std::vector<float> r;
    t.Trames(2, &r);
    for (float v : r)
        ASSERT_EQ(v, 0.0f);

    std::vector<float> stereo(201);
    for (int i = 0; i < 100; ++i)
    {
        stereo[static_cast<size_t>(2 * i)] = static_cast<float>(i);
        stereo[static_cast<size_t>(2 * i + 1)] = static_cast<float>(-i);
    }
    stereo[200] = 999.0f; // odd count: the last value is ignored
    t.lecteur.SetTableSample(stereo.data(), 201, 1, kFs, 261.0f, 0, 2);
    r.clear();
    const auto l = t.Trames(1, &r);
    for (int i = 1; i < kN; ++i)
    {
        EXPECT_FLOAT_EQ(l[static_cast<size_t>(i)], static_cast<float>(i));
        EXPECT_FLOAT_EQ(r[static_cast<size_t>(i)], -static_cast<float>(i));
    }
}

TEST(Lecteur, OneShotStartsOnTriggerAndStopsWithinTheFrameAtTheEnd)
{
    LecteurTenu t;
    const auto data = Rampe(60);
    t.Charger(data, 0, 1);
    // After a load the position is 0: forwards it plays at once.
    auto out = t.Trames(2);
    EXPECT_FLOAT_EQ(out[10], 10.0f);
    // It stops in the frame where it reaches the last point (59): the rest is silent.
    EXPECT_FLOAT_EQ(out[58], 58.0f);
    for (size_t i = 59; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
    out = t.Trames(3);
    for (float v : out)
        ASSERT_EQ(v, 0.0f);

    t.trig.Controle(0.4f); // exactly the threshold: no start
    out = t.Trames(1);
    EXPECT_EQ(out[5], 0.0f);
    t.trig.Controle(0.41f);
    out = t.Trames(1);
    EXPECT_FLOAT_EQ(out[5], 5.0f);
}

TEST(Lecteur, ReverseOneShotWaitsForATriggerAndStartsAtTheStartPoint)
{
    struct Cas
    {
        float depart;
        float premier;
    };
    for (const Cas& c : {Cas{0.0f, 99.0f}, Cas{0.5f, 50.0f}, Cas{1.0f, 0.0f}})
    {
        LecteurTenu t;
        const auto data = Rampe(100);
        t.lecteur.SetPosRevers(c.depart, 1);
        t.Charger(data, 0, 1);
        auto out = t.Trames(1);
        EXPECT_EQ(out[3], 0.0f) << c.depart; // silent until a trigger
        t.trig.Controle(1.0f);
        out = t.Trames(1);
        EXPECT_FLOAT_EQ(out[0], c.premier) << c.depart;
        if (c.premier > 1.0f)
        {
            EXPECT_FLOAT_EQ(out[1], c.premier - 1.0f);
        }
    }
}

TEST(Lecteur, LoopsWrapForwardsAndBackwardsInsideTheSample)
{
    for (int rev : {0, 1})
    {
        LecteurTenu t;
        const auto data = Rampe(30);
        t.lecteur.SetPosRevers(0.0f, rev);
        t.Charger(data, 0, 0);
        t.lecteur.SetFrequence(261.0f * 1.37f); // a step that never lands on whole points
        const auto out = t.Trames(40);
        float mini = 1e9f, maxi = -1e9f;
        for (float v : out)
        {
            mini = std::min(mini, v);
            maxi = std::max(maxi, v);
        }
        // The interval after the last point interpolates back toward the first one.
        EXPECT_GE(mini, 0.0f) << rev;
        EXPECT_LE(maxi, 29.0f) << rev;
        EXPECT_GT(maxi, 25.0f) << rev;
    }
}

TEST(Lecteur, ReleasingTheLastUserResetsThePlayer)
{
    LecteurTenu t;
    const auto data = Rampe(100);
    t.lecteur.SetTableSample(data.data(), 100, 0, kFs, 500.0f, 0, 1);
    t.Trames(1);
    EXPECT_EQ(t.lecteur.GetFrequenceBase(), 500.0f);
    t.lecteur.LibereStructureEchangeSortie(0);
    t.lecteur.LibereStructureEchangeSortie(1);
    t.lecteur.LibereStructureEchangeSortie(1); // one release too many leaves the count at 0
    EXPECT_EQ(t.lecteur.OnOff(), 0);
    EXPECT_EQ(t.lecteur.GetFrequenceBase(), 261.0f);
    t.lecteur.GetStructureEchangeSortie(0);
    EXPECT_EQ(t.lecteur.OnOff(), 1);
    EXPECT_EQ(t.lecteur.GetStructureEchangeSortie(2), nullptr);
}

TEST(Lecteur, PlaySampleRendersIntoTheCallersBuffersOnly)
{
    LecteurTenu t;
    const auto data = Rampe(300);
    t.Charger(data, 0, 1);
    t.lecteur.TrigPlaySample();
    std::vector<float> l(200, -1.0f), r(200, -1.0f);
    EXPECT_EQ(t.lecteur.PlaySample(l.data(), r.data(), 200), 1); // still playing
    for (int i = 1; i < 200; ++i)
    {
        EXPECT_FLOAT_EQ(l[static_cast<size_t>(i)], static_cast<float>(i));
        EXPECT_FLOAT_EQ(r[static_cast<size_t>(i)],
                        l[static_cast<size_t>(i)]); // mono copied while rendering here
    }
    EXPECT_EQ(t.lecteur.PlaySample(l.data(), nullptr, 200), 0); // reaches the end
    const std::vector<float> copie = l;
    t.Trames(3);
    EXPECT_EQ(l, copie); // frames never write into the caller's buffers
    EXPECT_EQ(t.lecteur.PlaySample(nullptr, nullptr, 10), 0);
    EXPECT_EQ(t.lecteur.PlaySample(l.data(), r.data(), 0), 0);
}

TEST(Lecteur, LongPassesWithPerSamplePitchStayInsideThePitchBuffer)
{
    LecteurTenu t;
    CSourceFactice pitch;
    pitch.Remplir([](int i) { return 0.1f * i; });
    t.lecteur.ConnectionEntree(CLecteur::kEntreePitch, pitch.Echange(), 3, 0, 0);
    t.lecteur.AmountConnectionEntree(3, CLecteur::kEntreePitch, 0, 1.0f);
    const auto data = Rampe(5000);
    t.Charger(data, 0, 0);
    t.Trames(2);
    std::vector<float> l(1000);
    t.lecteur.PlaySample(l.data(), nullptr, 1000);
    for (float v : l)
        ASSERT_TRUE(std::isfinite(v));
}

TEST(Lecteur, NeverInitialisedModuleIsHarmless)
{
    CLecteur lecteur;
    CSourceFactice src;
    lecteur.SetFrequence(440.0f);
    lecteur.ConnectionEntree(CLecteur::kEntreePitch, src.Echange(), 1, 0, 0);
    lecteur.GetStructureEchangeSortie(0);
    lecteur.Actif(1);
    lecteur.Traitement();
    float buf[8] = {};
    EXPECT_EQ(lecteur.PlaySample(buf, buf, 8), 0);
    EXPECT_EQ(lecteur.GetTableStatut(), -1);
    lecteur.LibereStructureEchangeSortie(0);
    lecteur.Fin();
}

TEST(Lecteur, OutputStaysFiniteForExtremeSettings)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {nan, inf, -inf, 1e30f, -1e30f, 0.0f})
        for (int unCoup : {0, 1})
        {
            LecteurTenu t;
            CSourceFactice pitch;
            pitch.Controle(x);
            t.lecteur.ConnectionEntree(CLecteur::kEntreePitch, pitch.Echange(), 3, 0, 0);
            t.lecteur.AmountConnectionEntree(3, CLecteur::kEntreePitch, 0, 1.0f);
            const auto data = Rampe(3);
            t.lecteur.SetTableSample(data.data(), 3, 0, x, x, unCoup, 1);
            t.lecteur.SetFrequence(x);
            t.lecteur.SetLevel(x);
            t.lecteur.SetPosRevers(x, unCoup);
            t.trig.Controle(1.0f);
            for (float v : t.Trames(20))
                ASSERT_TRUE(std::isfinite(v)) << x << " " << unCoup;
        }
}
