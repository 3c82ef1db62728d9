#include "sources/OscFM.h"

#include "modules/SourceFactice.h"
#include "modules/TablesStatiques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr float kFs = 44100.0f;
constexpr int kN = 44;
constexpr float kM = kFs / 1000.0f;

// An FM oscillator on the shared sine table, both outputs held, drift off.
struct FmTenu
{
    CTablesStatiques tables;
    COscFM fm;
    stEchangeAudio* sortie0 = nullptr;
    stEchangeAudio* sortie1 = nullptr;
    FmTenu()
    {
        EXPECT_EQ(fm.Init(kFs, 1, tables.GetPtrTable(kTableSinus)), 0);
        sortie0 = fm.GetStructureEchangeSortie(0);
        sortie1 = fm.GetStructureEchangeSortie(1);
        fm.DeTuneFreq(0.0f, 0.01f);
        for (int op = 0; op < COscFM::kNbrContextes; ++op)
            fm.DetuneOperator(op, 0.0f);
    }
    ~FmTenu() { fm.Fin(); }
    std::vector<float> Trames(int n, stEchangeAudio* s = nullptr)
    {
        std::vector<float> out;
        for (int f = 0; f < n; ++f)
        {
            fm.Traitement();
            const stEchangeAudio* lu = s != nullptr ? s : sortie0;
            out.insert(out.end(), lu->donnees, lu->donnees + kN);
        }
        return out;
    }
};

double FrequenceParPassagesAZero(const std::vector<float>& v)
{
    int passages = 0;
    for (size_t i = 1; i < v.size(); ++i)
        if ((v[i - 1] < 0.0f) != (v[i] < 0.0f)) ++passages;
    return passages / 2.0 / (v.size() / kFs);
}

// Runs the envelope until its state changes or n steps pass; returns the steps taken.
int JusquAuChangement(stContextOp& c, float g2, int n)
{
    const int etat = c.etat;
    int k = 0;
    while (c.etat == etat && k < n)
    {
        TraitementEnveloppeOperateur(c, g2);
        ++k;
    }
    return k;
}

} // namespace

TEST(OscFMTables, ParamVersTableAndItsInverse)
{
    struct Cas
    {
        const char* table;
        const float* t;
        float x;
        float v;
    };
    const Cas cas[] = {{"rate", sTableAmountRate, 0.5f, 1.0f},    {"fm", sTableAmountFM, 0.95f, 12.0f},
                       {"fm", sTableAmountFM, 1.0f, 14.0f},       {"fm", sTableAmountFM, 7.0f, 14.0f},
                       {"self", sTableAmountSelfFM, 1.0f, 10.0f}, {"self", sTableAmountSelfFM, -1.0f, 0.0f},
                       {"rate", sTableAmountRate, 0.0f, 0.0625f}, {"rate", sTableAmountRate, 1.0f, 16.0f}};
    for (const Cas& c : cas)
        EXPECT_NEAR(COscFM::ParamVersTable(c.x, c.t, 11), c.v, 1e-5f) << c.table << " " << c.x;
    EXPECT_FLOAT_EQ(COscFM::ParamVersTable(std::numeric_limits<float>::quiet_NaN(), sTableAmountFM, 11),
                    0.0f);

    EXPECT_NEAR(COscFM::TableVersParam(1.0f, sTableAmountRate, 11), 0.5f, 1e-6f);
    EXPECT_EQ(COscFM::TableVersParam(20.0f, sTableAmountRate, 11), 1.0f);
    EXPECT_EQ(COscFM::TableVersParam(0.01f, sTableAmountRate, 11), 0.0f);
    for (float x : {0.05f, 0.33f, 0.61f, 0.87f})
        EXPECT_NEAR(COscFM::TableVersParam(COscFM::AmountVersAmountRate(x), sTableAmountRate, 11), x, 1e-5f)
            << x;
}

TEST(OscFMEnveloppe, StagesFromKeyOnToIdle)
{
    const float g2 = CoefEnveloppe(kM, 2.0);
    struct Cas
    {
        float maintien;
        bool decroissance; // whether a decay stage comes between attack and sustain
    };
    for (const Cas& c : {Cas{0.5f, true}, Cas{0.98f, true}, Cas{0.99f, false}, Cas{1.0f, false}})
    {
        stContextOp ctx;
        EnvReset(ctx, kM);
        EnvSustain(ctx, c.maintien);
        EnvKeyOn(ctx, kM, 0.0f);
        EXPECT_EQ(ctx.etat, kEnvDelai);
        TraitementEnveloppeOperateur(ctx, g2); // delay 0: this very step runs as attack
        EXPECT_EQ(ctx.etat, kEnvAttaque);
        EXPECT_GT(ctx.s2, 0.0);
        JusquAuChangement(ctx, g2, 100000);
        EXPECT_GE(ctx.s2, 1.0 - 1e-3) << c.maintien;
        EXPECT_EQ(ctx.etat, c.decroissance ? kEnvDecroissance : kEnvMaintien) << c.maintien;
        if (c.decroissance)
        {
            JusquAuChangement(ctx, g2, 200000);
            EXPECT_EQ(ctx.etat, kEnvMaintien);
        }
        for (int k = 0; k < 20000; ++k)
            TraitementEnveloppeOperateur(ctx, g2);
        EXPECT_NEAR(ctx.s2, c.maintien, 1e-4) << c.maintien;
        EnvKeyOff(ctx);
        JusquAuChangement(ctx, g2, 10000000);
        EXPECT_EQ(ctx.etat, kEnvRepos);
        EXPECT_EQ(ctx.s2, 0.0);
    }
}

TEST(OscFMEnveloppe, DelayHoldsTheOutputAndTimesHaveTheirFloors)
{
    const float g2 = CoefEnveloppe(kM, 2.0);
    stContextOp ctx;
    EnvReset(ctx, kM);
    ctx.s1 = ctx.s2 = 0.3;
    EnvDelay(ctx, kM, 1.0f); // 44 samples
    EXPECT_EQ(ctx.delaiEch, 44);
    EnvKeyOn(ctx, kM, 0.0f);
    EXPECT_EQ(JusquAuChangement(ctx, g2, 1000), 44);
    // The output held during the delay; the step that leaves the delay already runs the attack.
    EXPECT_GT(ctx.s2, 0.3);
    EXPECT_LT(ctx.s2, 0.301);

    EnvAttack(ctx, kM, 0.0f);
    EnvDecay(ctx, kM, 0.5f);
    EnvRelease(ctx, kM, -3.0f);
    EXPECT_EQ(ctx.tempsAttaque, 0.1f);
    EXPECT_EQ(ctx.tempsDecroissance, 1.0f);
    EXPECT_EQ(ctx.tempsRelachement, 1.0f);

    // A key-off on an idle envelope at 0 returns it to idle at the next step.
    stContextOp repos;
    EnvReset(repos, kM);
    EnvKeyOff(repos);
    TraitementEnveloppeOperateur(repos, g2);
    EXPECT_EQ(repos.etat, kEnvRepos);
}

TEST(OscFMEnveloppe, KeyboardScalesDecayAndReleaseAtKeyOn)
{
    struct Cas
    {
        float amount;
        float clavier;
        float r;
    };
    for (const Cas& c : {Cas{1.0f, 1.0f, 16.0f}, Cas{1.0f, -1.0f, 0.0625f}, Cas{0.7f, 0.0f, 1.0f}})
    {
        stContextOp ctx;
        EnvReset(ctx, kM);
        EnvDecay(ctx, kM, 100.0f);
        EnvRelease(ctx, kM, 2.0f);
        ctx.amountsLisses[kAmountKeyb] = c.amount;
        EnvKeyOn(ctx, kM, c.clavier);
        EXPECT_FLOAT_EQ(ctx.coefDecroissance, CoefEnveloppe(kM, 100.0f * c.r)) << c.clavier;
        EXPECT_FLOAT_EQ(ctx.coefRelachement, CoefEnveloppe(kM, std::max(2.0f * c.r, 0.2f))) << c.clavier;
        EXPECT_EQ(ctx.tempsDecroissance, 100.0f); // the stored times do not change
    }
}

TEST(OscFMEchelle, PointByPointTableAndItsExport)
{
    FmTenu t;
    std::vector<float> valeurs(100);
    for (int k = 0; k < 100; ++k)
        valeurs[static_cast<size_t>(k)] = 0.01f * k;
    t.fm.KeybScaleOperator(2, 0, valeurs.data(), 1);
    EXPECT_EQ(t.fm.GetContexte(2)->echelleClavier[50], 0.0f); // n = 0 changes nothing
    t.fm.KeybScaleOperator(2, 100, valeurs.data(), 1);        // more than 36 values: only 36 are read
    for (int key = 0; key < kNbrTouches; ++key)
        ASSERT_FLOAT_EQ(t.fm.GetContexte(2)->echelleClavier[key], 0.01f * (key / 3)) << key;
    int n = 0;
    const float* exporte = t.fm.GetKeybScaleOperator(2, &n);
    ASSERT_EQ(n, 36);
    for (int k = 0; k < 36; ++k)
        EXPECT_FLOAT_EQ(exporte[k], 0.01f * k);
    t.fm.KeybScaleOperator(2, 5, nullptr, 0);
    EXPECT_EQ(t.fm.GetContexte(2)->echelleClavier[7], 1.0f);
    t.fm.GetKeybScaleOperator(40, &n);
    EXPECT_EQ(n, 0);
}

TEST(OscFMEchelle, TwoArcCurve)
{
    FmTenu t;
    auto table = [&] { return t.fm.GetContexte(0)->echelleClavier; };
    t.fm.OldKeybScaleOperator(0, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 1);
    EXPECT_NEAR(table()[0], 1.0f, 1e-5f);
    EXPECT_NEAR(table()[54], 0.5f, 1e-5f);
    EXPECT_NEAR(table()[107], 0.00926f, 1e-4f);
    t.fm.OldKeybScaleOperator(0, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 1);
    EXPECT_NEAR(table()[12], 0.955f, 3e-3f);
    EXPECT_NEAR(table()[42], 0.722f, 3e-3f);
    t.fm.OldKeybScaleOperator(0, 0.3f, 0.3f, 0.2f, 0.3f, 0.7f, -0.4f, 1);
    for (int k = 0; k < kNbrTouches; ++k)
        ASSERT_FLOAT_EQ(table()[k], 0.3f) << k;

    // Out-of-range breakpoint and curvatures are clamped.
    FmTenu u;
    t.fm.OldKeybScaleOperator(0, 0.2f, 0.9f, 1.5f, -0.4f, -2.0f, 0.3f, 1);
    u.fm.OldKeybScaleOperator(0, 0.2f, 0.9f, 0.99f, -0.4f, -0.9f, 0.3f, 1);
    for (int k = 0; k < kNbrTouches; ++k)
        ASSERT_EQ(t.fm.GetContexte(0)->echelleClavier[k], u.fm.GetContexte(0)->echelleClavier[k]) << k;
    t.fm.OldKeybScaleOperator(0, 0.2f, 0.9f, 0.0f, -0.4f, 0.0f, 0.0f, 0);
    EXPECT_EQ(table()[33], 1.0f);
}

TEST(OscFM, SettersAndRoutingAmounts)
{
    FmTenu t;
    EXPECT_EQ(t.fm.GetNbrEchTraitement(), 44);
    for (int op = 0; op < COscFM::kNbrContextes; ++op)
        EXPECT_EQ(t.fm.GetContexte(op)->actif, 0);
    t.fm.LevelOperator(3, 3, 1.0f);
    EXPECT_FLOAT_EQ(t.fm.GetContexte(3)->modulations[3], 10.0f);
    t.fm.LevelOperator(5, 2, 1.0f);
    EXPECT_FLOAT_EQ(t.fm.GetContexte(2)->modulations[5], 14.0f);
    EXPECT_EQ(t.fm.GetContexte(5)->actif, 1);
    EXPECT_EQ(t.fm.GetContexte(2)->actif, 0); // modulated, but it modulates nothing and reaches no output
    t.fm.LevelOperator(5, 2, 0.0f);
    EXPECT_EQ(t.fm.GetContexte(5)->actif, 0);
    t.fm.LevelOperator(8, 9, 0.5f); // an external context with an output level is only made active
    EXPECT_EQ(t.fm.GetContexte(8)->actif, 1);
    t.fm.LevelOperator(9, 8, 0.5f); // contexts above 8 take no output level
    EXPECT_EQ(t.fm.GetContexte(9)->actif, 0);
    t.fm.LevelOperator(12, 0, 1.0f);
    t.fm.LevelOperator(0, 10, 1.0f);
    t.fm.LevelOperator(-1, -1, 1.0f);
    EXPECT_EQ(t.fm.GetContexte(12), nullptr);

    t.fm.DetuneOperator(1, 6.0f);
    EXPECT_NEAR(t.fm.GetContexte(1)->detune, 2.0000012, 1e-6);
    t.fm.RatioOperator(1, 1.234567f);
    EXPECT_DOUBLE_EQ(t.fm.GetContexte(1)->ratio, 1.23456);
    t.fm.RatioOperator(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_DOUBLE_EQ(t.fm.GetContexte(1)->ratio, 0.0);

    for (int note : {20, 127})
    {
        t.fm.SetKeyScaleNumMidi(note);
        EXPECT_EQ(t.fm.GetToucheIndex(), COscFM::kToucheDefaut) << note;
    }
    t.fm.SetKeyScaleNumMidi(100);
    EXPECT_EQ(t.fm.GetToucheIndex(), 79);
    t.fm.SetKeyScaleNumMidi(60);
    EXPECT_EQ(t.fm.GetToucheIndex(), 39);
}

// The first samples after switching on, against the operator law computed here: an earlier modulator
// gives its current sample, a later one or the operator itself its previous sample.
TEST(OscFM, ModulationUsesTheCurrentSampleOfEarlierAndThePreviousOfLaterOperators)
{
    const double w = 2.0 * kPi / kFs;
    struct Cas
    {
        const char* nom;
        int modulateur, porteuse;
        double amount;
        bool precedent;
    };
    const Cas cas[] = {{"earlier modulates later", 0, 1, 3.47, false},
                       {"later modulates earlier", 1, 0, 3.47, true},
                       {"self-modulation", 0, 0, 1.75, true}};
    for (const Cas& c : cas)
    {
        FmTenu t;
        t.fm.SetFrequence(441.0f, 0);
        const bool soi = c.modulateur == c.porteuse;
        const double fMod = 441.0;
        const double fPort = soi ? 441.0 : 882.0;
        t.fm.RatioOperator(c.modulateur, 1.0f);
        if (!soi) t.fm.RatioOperator(c.porteuse, 2.0f);
        t.fm.LevelOperator(c.modulateur, c.porteuse, 0.5f);
        t.fm.LevelOperator(c.porteuse, 8, 1.0f);
        EXPECT_FLOAT_EQ(t.fm.GetContexte(c.porteuse)->modulations[c.modulateur],
                        static_cast<float>(c.amount));
        t.fm.Actif(1);
        const auto out = t.Trames(1);
        // Key scaling 0 after a reset: every level is 0.5.
        double ymod[3];
        for (int i = 0; i < 3; ++i)
            ymod[i] = 0.5 * std::sin(w * fMod * (i + 1));
        for (int i = 0; i < 3; ++i)
        {
            double m = 0.0;
            if (soi)
                m = i > 0 ? c.amount * 0.5 * std::sin(w * fPort * i) : 0.0;
            else if (c.precedent)
                m = i > 0 ? c.amount * ymod[i - 1] : 0.0;
            else
                m = c.amount * ymod[i];
            if (soi && i == 2) break; // the self-modulated chain is checked on its first two samples
            const double attendu = 0.5 * std::sin(w * fPort * (i + 1) + m);
            EXPECT_NEAR(out[static_cast<size_t>(i)], attendu, 2e-6) << c.nom << " sample " << i;
        }
    }
}

TEST(OscFM, CarriersSoundAtTheirBankFrequencyTimesRatio)
{
    struct Cas
    {
        int op;
        float banqueA, banqueB;
        float ratio;
        float offset;
        double attendu;
    };
    const Cas cas[] = {{0, 441.0f, 300.0f, 1.0f, 0.0f, 441.0},
                       {4, 441.0f, 300.0f, 1.0f, 0.0f, 300.0},
                       {2, 200.0f, 300.0f, 3.0f, 50.0f, 650.0}};
    for (const Cas& c : cas)
    {
        FmTenu t;
        t.fm.SetFrequence(c.banqueA, 0);
        t.fm.SetFrequence(c.banqueB, 1);
        t.fm.RatioOperator(c.op, c.ratio);
        t.fm.OffsetOperator(c.op, c.offset);
        t.fm.LevelOperator(c.op, 9, 1.0f);
        t.fm.Actif(1);
        const auto out = t.Trames(1002, t.sortie1);
        EXPECT_NEAR(FrequenceParPassagesAZero(out), c.attendu, 1.5) << c.op;
        const auto out0 = t.Trames(1);
        EXPECT_EQ(out0.size(), static_cast<size_t>(kN));
    }
    FmTenu fixe;
    fixe.fm.ModeFreqFixedOperator(3, 1);
    fixe.fm.FreqFixedOperator(3, 1000.0f);
    fixe.fm.LevelOperator(3, 8, 1.0f);
    fixe.fm.Actif(1);
    EXPECT_NEAR(FrequenceParPassagesAZero(fixe.Trames(1002)), 1000.0, 1.5);
}

TEST(OscFM, GateKeysActiveContextsOnAboveTheThreshold)
{
    FmTenu t;
    CSourceFactice trig;
    trig.Controle(0.4f);
    t.fm.ConnectionEntree(COscFM::kEntreeTrigger, trig.Echange(), 1, 0, 0);
    t.fm.LevelOperator(0, 8, 1.0f);
    t.fm.Actif(1);
    t.Trames(1);
    EXPECT_EQ(t.fm.GetContexte(0)->etat, kEnvRepos);
    trig.Controle(0.5f);
    t.Trames(1);
    EXPECT_EQ(t.fm.GetContexte(0)->etat, kEnvAttaque);
    EXPECT_EQ(t.fm.GetContexte(1)->etat, kEnvRepos); // not active: no key-on
    trig.Controle(0.0f);
    t.Trames(1);
    EXPECT_EQ(t.fm.GetContexte(0)->etat, kEnvRelachement);
}

TEST(OscFM, SwitchingOffPlacesTheRestartPhases)
{
    FmTenu t;
    t.fm.KeybSyncOperator(0, 1);
    t.fm.Actif(1);
    t.fm.Actif(0);
    EXPECT_DOUBLE_EQ(t.fm.GetContexte(0)->phase, 0.5);
    const double r = static_cast<double>(4.0f * 0.98f);
    const double x0 = static_cast<double>(0.2f * 1.0f);
    const double x1 = r * x0 * (1.0 - x0);
    EXPECT_NEAR(x1, 0.6272, 1e-4);
    EXPECT_NEAR(t.fm.GetContexte(1)->phase, x1 * 8192.0, 1e-6);
    EXPECT_NEAR(t.fm.GetContexte(2)->phase, r * x1 * (1.0 - x1) * 8192.0, 1e-6);
}

TEST(OscFM, NeverInitialisedOrTablelessModuleIsHarmless)
{
    COscFM fm;
    CSourceFactice src;
    fm.LevelOperator(0, 8, 1.0f);
    fm.KeybScaleOperator(0, 36, nullptr, 1);
    fm.SetKeyScaleNumMidi(60);
    fm.ConnectionEntree(COscFM::kEntreePitch, src.Echange(), 1, 0, 0);
    fm.GetStructureEchangeSortie(0);
    fm.Actif(1);
    fm.Traitement();
    int n = -1;
    EXPECT_NE(fm.GetKeybScaleOperator(0, &n), nullptr);
    EXPECT_EQ(n, 0);
    fm.LibereStructureEchangeSortie(0);
    EXPECT_EQ(fm.Init(kFs, 1, nullptr), 1);
    EXPECT_EQ(fm.EstInitialise(), 0);
    fm.Traitement();
    fm.Fin();
}

TEST(OscFM, OutputsStayFiniteForExtremeSettings)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {nan, inf, -inf, 1e30f, -1e30f, 0.0f, 1e6f})
    {
        FmTenu t;
        CSourceFactice mod, ext, trig;
        mod.Controle(x);
        ext.Remplir([&](int i) { return i % 2 ? x : 1.0f; });
        trig.Controle(1.0f);
        for (int in = COscFM::kEntreePitch; in <= COscFM::kEntreeModNiveau; ++in)
        {
            t.fm.ConnectionEntree(in, in >= 3 && in <= 6 ? ext.Echange() : mod.Echange(), in, 0, 0);
            t.fm.AmountConnectionEntree(in, in, 0, 1.0f);
        }
        t.fm.ConnectionEntree(COscFM::kEntreeTrigger, trig.Echange(), 11, 0, 0);
        t.fm.SetFrequence(x, 0);
        for (int op = 0; op < COscFM::kNbrContextes; ++op)
        {
            t.fm.LevelOperator(op, (op + 1) % 8, 1.0f);
            t.fm.LevelOperator(op, op % 8, 1.0f);
            t.fm.LevelOperator(op, 8, 1.0f);
            t.fm.RatioOperator(op, x);
            t.fm.DetuneOperator(op, x);
            t.fm.CutoffRatioOperator(op, x, 1);
            t.fm.ResOperator(op, op % 2 ? 0.0f : x);
            t.fm.AmountEnvOperator(op, x, op % 3);
            t.fm.SustainOperator(op, x);
            t.fm.AttackOperator(op, x);
            t.fm.ModVeloOperator(op, x);
        }
        t.fm.DeTuneFreq(0.002f, 0.01f);
        t.fm.Actif(1);
        for (float v : t.Trames(40))
            ASSERT_TRUE(std::isfinite(v)) << x;
    }
}

TEST(OscFM, ModulationLowPassStaysStableAndFollowsTheRate)
{
    struct Cas
    {
        float rapport;
        float q;
    };
    for (const Cas& c : {Cas{1e6f, 0.0f}, Cas{-5.0f, -1.0f}, Cas{0.5f, 0.707f}, Cas{40.0f, 1e-9f}})
    {
        FmTenu t;
        t.fm.SetFrequence(440.0f, 0);
        t.fm.LevelOperator(0, 8, 1.0f);
        t.fm.CutoffRatioOperator(0, c.rapport, 1);
        t.fm.ResOperator(0, c.q);
        for (float fs : {44100.0f, 8000.0f, 96000.0f})
        {
            t.fm.ChgtFreq(fs);
            const stContextOp* ctx = t.fm.GetContexte(0);
            // A second-order section is stable when |a2| < 1 and |a1| < 1 + a2.
            EXPECT_LT(std::fabs(ctx->a2), 1.0) << c.rapport << " " << c.q << " " << fs;
            EXPECT_LT(std::fabs(ctx->a1), 1.0 + ctx->a2) << c.rapport << " " << c.q << " " << fs;
            EXPECT_EQ(ctx->a0, 1.0);
        }
        const double b0Avant = t.fm.GetContexte(0)->b0;
        t.fm.ChgtFreq(44100.0f);
        EXPECT_NE(t.fm.GetContexte(0)->b0, b0Avant);
    }
}
