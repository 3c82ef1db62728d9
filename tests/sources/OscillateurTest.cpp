// COscillateur: pitch, shapes per width region, sync, rate changes, smoothness of width sweeps, and the
// module protocol as the oscillator applies it.

#include "OscillateurBanc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace banc;

namespace
{
// Highest value of a shape before the DC blocker: its top, 0.5, plus the ringing of a jump of 1 band-limited
// to Nyquist (about 9 %, as the additive sawtooth rings).
constexpr double kValeurMaxBandeLimitee = 0.6;
// The same after the output's DC blocker, which tilts each segment of the saw a little.
constexpr double kValeurMaxSortie = 0.65;

// Amplitudes of harmonics 1..n of a naive shape given as (phase, level) corners over one period; a
// repeated phase is a jump.
std::vector<double> HarmoniquesIdeales(const std::vector<std::pair<double, double>>& coins, int n)
{
    constexpr int kPoints = 1 << 16;
    std::vector<double> forme(kPoints);
    for (int i = 0; i < kPoints; ++i)
    {
        const double t = (i + 0.5) / kPoints;
        for (std::size_t k = 0; k + 1 < coins.size(); ++k)
        {
            const auto [t0, v0] = coins[k];
            const auto [t1, v1] = coins[k + 1];
            if (t >= t0 && t < t1) forme[static_cast<std::size_t>(i)] = v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    std::vector<double> h(static_cast<std::size_t>(n + 1));
    for (int m = 1; m <= n; ++m)
    {
        std::complex<double> s = 0.0;
        for (int i = 0; i < kPoints; ++i)
            s += forme[static_cast<std::size_t>(i)] * std::polar(1.0, -2.0 * M_PI * m * (i + 0.5) / kPoints);
        h[static_cast<std::size_t>(m)] = std::abs(s) / kPoints;
    }
    return h;
}

std::vector<double> HarmoniquesMesurees(COsc& o, double fs, int n)
{
    const auto p = Spectre(o.Rendu(32768, 4400));
    const double f0 = o.osc.GetFrequence();
    std::vector<double> h(static_cast<std::size_t>(n + 1));
    for (int m = 1; m <= n; ++m)
        h[static_cast<std::size_t>(m)] = std::sqrt(PuissanceAutour(p, m * f0, fs));
    return h;
}

// Largest sample-to-sample step of a signal.
double PlusGrandPas(const std::vector<float>& s)
{
    double m = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        m = std::max(m, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    return m;
}

// Undoes the output's DC blocker (s = a s + (1 - a) x, y = x - s, from s = 0 at the oscillator's reset):
// the band-limited wave 2v - 0.5 as the rings hold it.
std::vector<float> SansBloqueurDc(const std::vector<float>& y, float fs)
{
    const float a = static_cast<float>(std::pow(10.0, 2.0 * (-16.0f / fs)));
    std::vector<float> x(y.size());
    float etat = 0.0f;
    for (std::size_t i = 0; i < y.size(); ++i)
    {
        x[i] = y[i] / a + etat;
        etat = a * etat + (1.0f - a) * x[i];
    }
    return x;
}

double PlusGrandeValeur(const std::vector<float>& s)
{
    double m = 0.0;
    for (float v : s)
        m = std::max(m, static_cast<double>(std::fabs(v)));
    return m;
}

// A source of one value per frame (a pitch or width modulation).
struct CSourceConstante
{
    explicit CSourceConstante(float v)
    {
        std::fill(std::begin(trame), std::end(trame), v);
        echange.donnees = trame;
        echange.cadence = kCadenceControle;
    }
    float trame[kTrame];
    stEchangeAudio echange;
};
} // namespace

TEST(Oscillateur, PitchOfA4)
{
    for (float fs : {44100.0f, 48000.0f, 96000.0f})
    {
        COsc o(fs, 440.0f);
        const double f = FrequencePic(Spectre(o.Rendu(32768, 4400)), fs, 300.0, 600.0);
        EXPECT_NEAR(Cents(f, 440.0), 0.0, 0.3) << fs << " Hz: " << f;
    }
}

TEST(Oscillateur, DriftKeepsThePitchWithinAFewCents)
{
    COsc o(44100.0f, 440.0f, 0.25f, true);
    o.osc.DeTuneFreq(0.5f, 0.00005f);
    const double f = FrequencePic(Spectre(o.Rendu(32768, 4400)), 44100.0, 300.0, 600.0);
    EXPECT_NEAR(Cents(f, 440.0), 0.0, 5.0) << f;
}

TEST(Oscillateur, PitchInputIsInSemitones)
{
    COsc o(44100.0f, 440.0f);
    CSourceConstante douze(12.0f);
    ASSERT_EQ(o.osc.ConnectionEntree(COscillateur::kEntreePitch, &douze.echange, 3, 0, 0), 0);
    o.osc.AmountConnectionEntree(3, COscillateur::kEntreePitch, 0, 0.5f);
    const double f = FrequencePic(Spectre(o.Rendu(32768, 8800)), 44100.0, 500.0, 800.0);
    EXPECT_NEAR(Cents(f, 440.0 * std::pow(1.0594631433486938, 6.0)), 0.0, 0.5) << f;
}

TEST(Oscillateur, RateChangeTakesTheNewFamilyAndKeepsThePitch)
{
    COsc o(44100.0f, 440.0f);
    o.Rendu(4400);
    for (float fs : {48000.0f, 96000.0f, 44100.0f})
    {
        o.osc.ChgtFreq(fs);
        const int attendu = fs > 48000.0f ? 96 : (fs > 44100.0f ? 48 : 44);
        ASSERT_EQ(o.osc.FamilleEnUsage()->famille, attendu);
        // The frames generated at the new rate follow the look-ahead of 88 samples made at the old one.
        const auto s = o.Rendu(16384 + 88);
        const std::vector<float> apres(s.begin() + 88, s.end());
        const double f = FrequencePic(Spectre(apres), fs, 300.0, 600.0);
        EXPECT_NEAR(Cents(f, 440.0), 0.0, 1.0) << fs << " Hz: " << f;
        EXPECT_LT(PlusGrandeValeur(s), kValeurMaxSortie) << fs;
    }
}

TEST(Oscillateur, ShapePerWidthRegionMatchesItsHarmonics)
{
    struct stForme
    {
        const char* nom;
        float w;
        std::vector<std::pair<double, double>> coins;
    };
    // Naive shapes (levels 0 .. 0.5) over one period.
    const std::vector<stForme> formes = {
        {"triangle", 0.0f, {{0.0, 0.0}, {0.5, 0.5}, {1.0, 0.0}}},
        {"rise then fall", 0.125f, {{0.0, 1.0 / 3}, {0.25, 0.5}, {1.0, 0.0}}},
        {"saw", 0.25f, {{0.0, 0.5}, {1.0, 0.0}}},
        {"two uneven jumps", 0.3125f, {{0.0, 0.375}, {0.5, 0.125}, {0.5, 0.25}, {1.0, 0.0}}},
        {"double-rate saw", 0.375f, {{0.0, 0.25}, {0.5, 0.0}, {0.5, 0.25}, {1.0, 0.0}}},
        {"saw again", 0.5f, {{0.0, 0.5}, {1.0, 0.0}}},
        {"stepped saw", 0.5625f, {{0.0, 0.5}, {0.5, 0.25}, {0.5, 0.125}, {1.0, 0.0}}},
        {"falls, drops, rises", 0.6875f, {{0.0, 0.5}, {0.5, 0.3125}, {0.5, 0.0}, {1.0, 0.0625}}},
        {"pulse-like", 0.875f, {{0.0, 0.5}, {0.75, 0.375}, {0.75, 0.0}, {1.0, 0.125}}},
    };
    constexpr int kNbr = 8;
    for (const auto& forme : formes)
    {
        COsc o(44100.0f, 220.5f, forme.w);
        const auto ideal = HarmoniquesIdeales(forme.coins, kNbr);
        const auto mesure = HarmoniquesMesurees(o, 44100.0, kNbr);
        const double ref = std::max(ideal[1], ideal[2]), refMesure = std::max(mesure[1], mesure[2]);
        for (int m = 1; m <= kNbr; ++m)
        {
            // Output levels are 2 x the naive ones.
            const double i = 20.0 * std::log10(ideal[static_cast<std::size_t>(m)] / ref + 1e-12);
            const double v = 20.0 * std::log10(mesure[static_cast<std::size_t>(m)] / refMesure + 1e-12);
            if (i > -30.0)
                EXPECT_NEAR(v, i, 0.5) << forme.nom << " harmonic " << m;
            else
                EXPECT_LT(v, -30.0) << forme.nom << " harmonic " << m;
        }
    }
}

TEST(Oscillateur, WidthOneRisesInOneSample)
{
    COsc o(44100.0f, 441.0f, 1.0f);
    const auto s = o.Rendu(8192, 4400);
    // 0.5 falls to 0.375 over all but one sample, drops to 0 and rises back: the output stays pulse-like
    // without breaking down.
    EXPECT_LT(PlusGrandeValeur(s), 1.0);
    const double f = FrequencePic(Spectre(o.Rendu(32768)), 44100.0, 300.0, 600.0);
    EXPECT_NEAR(Cents(f, 441.0), 0.0, 0.5);
}

TEST(Oscillateur, SlowWidthSweepStaysAsSmoothAsTheStaticShapes)
{
    // Measured on the wave before the output's DC blocker, which shifts the asymmetric shapes by their mean.
    constexpr float kHz = 220.0f;
    double pasStatique = 0.0;
    for (int k = 0; k <= 20; ++k)
    {
        COsc o(44100.0f, kHz, k / 20.0f);
        const auto x = SansBloqueurDc(o.Rendu(8800), 44100.0f);
        pasStatique = std::max(pasStatique, PlusGrandPas(x));
        EXPECT_LE(PlusGrandeValeur(x), kValeurMaxBandeLimitee) << k / 20.0;
    }
    COsc o(44100.0f, kHz, 0.0f);
    std::vector<float> balayage = o.Rendu(4400);
    constexpr int kTrames = 3000;
    for (int t = 0; t <= kTrames; ++t)
    {
        o.osc.SetWidth(static_cast<float>(t) / kTrames, 0, 0);
        const auto s = o.Rendu(kTrame);
        balayage.insert(balayage.end(), s.begin(), s.end());
    }
    const auto x = SansBloqueurDc(balayage, 44100.0f);
    EXPECT_LE(PlusGrandPas(x), 1.1 * pasStatique);
    EXPECT_LE(PlusGrandeValeur(x), kValeurMaxBandeLimitee);
}

TEST(Oscillateur, HardSyncLocksTheSlaveToTheMaster)
{
    for (bool synchro : {true, false})
    {
        COsc maitre(44100.0f, 220.5f);
        COsc esclave(44100.0f, 331.0f);
        stEchangeAudio* front = maitre.osc.GetStructureEchangeSortie(COscillateur::kSortieSynchro);
        ASSERT_EQ(front->type, kTypeSynchro);
        esclave.osc.ConnectionEntree(COscillateur::kEntreeSynchro, front, 5, 0, 0);
        esclave.osc.SetSynchro(synchro);
        std::vector<float> s;
        for (int t = 0; t < 100 + 32768 / kTrame + 1; ++t)
        {
            maitre.Trame();
            esclave.Trame();
            if (t >= 100) s.insert(s.end(), esclave.sortie->donnees, esclave.sortie->donnees + kTrame);
        }
        s.resize(32768);
        const auto p = Spectre(s);
        double total = 0.0, harmoniques = 0.0;
        for (std::size_t b = 8; b < p.size(); ++b)
            total += p[b];
        for (int m = 1; m * 220.5 < 22050.0; ++m) // every harmonic up to Nyquist
            harmoniques += PuissanceAutour(p, m * 220.5, 44100.0, 6);
        if (synchro)
            EXPECT_GT(harmoniques / total, 0.999);
        else
            EXPECT_LT(harmoniques / total, 0.5);
    }
}

TEST(Oscillateur, MasterMarksOneEdgePerPeriod)
{
    COsc o(44100.0f, 441.0f);
    stEchangeAudio* front = o.osc.GetStructureEchangeSortie(COscillateur::kSortieSynchro);
    ASSERT_NE(front->donnees, nullptr); // a reader that takes it for floats finds a zeroed frame
    int fronts = 0;
    for (int t = 0; t < 1000; ++t)
    {
        o.Trame();
        for (int i = 0; i < kTrame; ++i)
        {
            const int m = front->donneesEntieres[i];
            ASSERT_TRUE(m == -1 || (m >= 0 && m <= 3 * 512)) << m;
            fronts += m >= 0;
            ASSERT_EQ(front->donnees[i], 0.0f);
        }
    }
    EXPECT_NEAR(fronts, 1000 * kTrame * 441.0 / 44100.0, 2.0);
    EXPECT_NEAR(front->valeurAux1, 1.0 / 441.0, 1e-5);
}

TEST(Oscillateur, SineOutputFollowsThePitch)
{
    COsc o(44100.0f, 440.0f, 0.5f);
    o.osc.SetLevel(1.0f, COscillateur::kSortieSinus);
    stEchangeAudio* sinus = o.osc.GetStructureEchangeSortie(COscillateur::kSortieSinus);
    std::vector<float> s;
    for (int t = 0; t < 100 + 16384 / kTrame + 1; ++t)
    {
        o.Trame();
        if (t >= 100) s.insert(s.end(), sinus->donnees, sinus->donnees + kTrame);
    }
    s.resize(16384);
    const auto p = Spectre(s);
    EXPECT_NEAR(Cents(FrequencePic(p, 44100.0, 300.0, 600.0), 440.0), 0.0, 0.5);
    EXPECT_LE(PlusGrandeValeur(s), 1.05);
    EXPECT_GT(PlusGrandeValeur(s), 0.9);
    // At width 0.5 the shaped sine is close to a pure one.
    EXPECT_LT(DbPuissance(PuissanceAutour(p, 880.0, 44100.0) / PuissanceAutour(p, 440.0, 44100.0)), -30.0);
}

// Both saw outputs carry one DC-blocked saw: the blocker advances once per sample, whichever outputs are
// held, so output 3 at the mix's level is output 0 sample for sample, and at another level its scaled copy.
TEST(Oscillateur, SecondSawOutputSharesTheMixSaw)
{
    for (float niveau : {1.0f, 0.5f})
    {
        COsc o(44100.0f, 440.0f);
        o.osc.SetLevel(niveau, COscillateur::kSortieScie2);
        stEchangeAudio* scie2 = o.osc.GetStructureEchangeSortie(COscillateur::kSortieScie2);
        for (int t = 0; t < 400; ++t)
        {
            o.Trame();
            for (int i = 0; i < kTrame; ++i)
                ASSERT_EQ(scie2->donnees[i], niveau * o.sortie->donnees[i])
                    << "frame " << t << " sample " << i;
        }
        // The mix is still the saw through one blocker: undone, it holds the naive levels 0 .. 0.5 mapped
        // to -0.5 .. +0.5 and their band-limited overshoot, with no residual DC drift.
        const auto x = SansBloqueurDc(o.Rendu(44100), 44100.0f);
        EXPECT_LT(PlusGrandeValeur(x), kValeurMaxBandeLimitee);
    }
}

// Without sync the oscillator runs a loop specialised for that case; with sync switched on but no master
// connected it runs the general one, which then does the same: both give the same samples, bit for bit.
TEST(Oscillateur, FreeRunningLoopMatchesTheGeneralOne)
{
    struct stCas
    {
        float fs, hz, width, nouvelleWidth;
        bool sinus;
    };
    const stCas cas[] = {
        {44100.0f, 440.0f, 0.25f, 0.25f, false}, {44100.0f, 16000.0f, 0.1f, 0.4f, false},
        {44100.0f, 97.0f, 0.4f, 0.9f, true},     {48000.0f, 3000.0f, 0.7f, 0.2f, true},
        {96000.0f, 1234.0f, 0.55f, 0.8f, false}, {192000.0f, 40.0f, 1.0f, 0.0f, true},
    };
    for (const stCas& c : cas)
    {
        COsc libre(c.fs, c.hz, c.width), general(c.fs, c.hz, c.width);
        std::vector<stEchangeAudio*> sinus;
        for (COsc* o : {&libre, &general})
        {
            o->osc.SetReTrigOsc(1); // start phase 0, so that both start alike
            o->osc.SetFormeOnde(1, 0, 0, 0, c.sinus ? 1 : 0, 0);
            o->osc.SetLevel(1.0f, COscillateur::kSortieSinus);
            sinus.push_back(o->osc.GetStructureEchangeSortie(COscillateur::kSortieSinus));
        }
        general.osc.SetSynchro(1);
        for (int t = 0; t < 600; ++t)
        {
            if (t == 200)
                for (COsc* o : {&libre, &general})
                {
                    o->osc.SetWidth(c.nouvelleWidth, 0, 0);
                    o->osc.SetFrequence(1.5f * c.hz);
                }
            libre.Trame();
            general.Trame();
            for (int i = 0; i < kTrame; ++i)
            {
                ASSERT_EQ(libre.sortie->donnees[i], general.sortie->donnees[i])
                    << c.fs << " Hz " << c.hz << " t " << t;
                ASSERT_EQ(sinus[0]->donnees[i], sinus[1]->donnees[i]) << c.fs << " Hz " << c.hz << " t " << t;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Faults that get a defined outcome

TEST(Oscillateur, FrequencyIsClampedBelowNyquistAtLowRates)
{
    COsc o(22050.0f, 16000.0f);
    const double f = FrequencePic(Spectre(o.Rendu(16384, 4400)), 22050.0, 5000.0, 11000.0);
    EXPECT_NEAR(f, 0.45 * 22050.0, 5.0);
    COsc haut(44100.0f, 30000.0f);
    EXPECT_NEAR(FrequencePic(Spectre(haut.Rendu(16384, 4400)), 44100.0, 10000.0, 22000.0), 16000.0, 5.0);
}

TEST(Oscillateur, VeryLongPeriodsAtHighRatesDoNotOverflow)
{
    // 0.1 Hz at 192 kHz is about 3.9e9 ticks per period.
    COsc o(192000.0f, 0.01f, 0.0f);
    const auto s = o.Rendu(192000 / 4);
    for (float v : s)
        ASSERT_TRUE(std::isfinite(v));
    // A triangle of 10 s moves by 0.1 per second: about 2e-6 per sample.
    EXPECT_LT(PlusGrandPas(s), 0.001);
}

TEST(Oscillateur, NonFiniteModulationCountsAsZero)
{
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        COsc o(44100.0f, 440.0f);
        CSourceConstante source(v);
        o.osc.ConnectionEntree(COscillateur::kEntreePitch, &source.echange, 1, 0, 0);
        o.osc.AmountConnectionEntree(1, COscillateur::kEntreePitch, 0, 1.0f);
        o.osc.ConnectionEntree(COscillateur::kEntreeWidth, &source.echange, 1, 0, 0);
        o.osc.AmountConnectionEntree(1, COscillateur::kEntreeWidth, 0, 1.0f);
        const auto s = o.Rendu(16384, 4400);
        for (float x : s)
            ASSERT_TRUE(std::isfinite(x));
        EXPECT_NEAR(Cents(FrequencePic(Spectre(s), 44100.0, 300.0, 600.0), 440.0), 0.0, 0.5);
    }
    COsc o(44100.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    for (float x : o.Rendu(4400))
        ASSERT_TRUE(std::isfinite(x));
}

TEST(Oscillateur, InitRefusesAMissingSineTable)
{
    COscillateur osc;
    EXPECT_EQ(osc.Init(44100.0f, 1, nullptr), 1);
    EXPECT_EQ(osc.OnOff(), 0);
    osc.Actif(1);
    osc.Traitement();
    osc.Fin();
}

// ---------------------------------------------------------------------------------------------------
// Protocol

TEST(Oscillateur, HeldButInactiveOutputsStayZero)
{
    CTablesStatiques tables;
    COscillateur osc;
    ASSERT_EQ(osc.Init(44100.0f, 1, tables.GetPtrTable(kTableSinus)), 0);
    osc.SetFrequence(440.0f);
    osc.SetFormeOnde(1, 0, 0, 0, 0, 0);
    stEchangeAudio* mix = osc.GetStructureEchangeSortie(0);
    EXPECT_EQ(osc.OnOff(), 1);
    osc.Traitement();
    EXPECT_TRUE(std::all_of(mix->donnees, mix->donnees + kTrame, [](float v) { return v == 0.0f; }));
    osc.Actif(1);
    for (int t = 0; t < 4; ++t)
        osc.Traitement();
    EXPECT_TRUE(std::any_of(mix->donnees, mix->donnees + kTrame, [](float v) { return v != 0.0f; }));
    osc.Actif(0);
    EXPECT_TRUE(std::all_of(mix->donnees, mix->donnees + kTrame, [](float v) { return v == 0.0f; }));
    osc.ForceOnOf(0);
    EXPECT_EQ(osc.OnOff(), 0);
    osc.Fin();
}

TEST(Oscillateur, SyncFrameOfAnIdleOscillatorAndOutputNumbers)
{
    CTablesStatiques tables;
    COscillateur osc;
    ASSERT_EQ(osc.Init(44100.0f, 1, tables.GetPtrTable(kTableSinus)), 0);
    stEchangeAudio* front = osc.GetStructureEchangeSortie(5);
    ASSERT_EQ(front->type, kTypeSynchro);
    auto inactif = [&]
    {
        return std::all_of(front->donneesEntieres, front->donneesEntieres + kTrame,
                           [](int v) { return v == COscillateur::kSynchroInactive; });
    };
    EXPECT_TRUE(inactif());
    osc.Actif(1);
    for (int t = 0; t < 4; ++t)
        osc.Traitement();
    EXPECT_FALSE(inactif());
    EXPECT_EQ(osc.GetStructureEchangeSortie(6), nullptr); // counts a user all the same
    osc.LibereStructureEchangeSortie(5);
    EXPECT_TRUE(inactif());
    EXPECT_EQ(osc.OnOff(), 1);
    osc.LibereStructureEchangeSortie(9);
    EXPECT_EQ(osc.OnOff(), 0);
    osc.SetLevel(0.5f, 7); // ignored
    osc.Fin();
}

TEST(Oscillateur, ReleasingTheLastOutputResetsButStaysActive)
{
    COsc o(44100.0f, 440.0f);
    o.Rendu(4400);
    o.osc.LibereStructureEchangeSortie(0);
    EXPECT_EQ(o.osc.OnOff(), 0);
    o.sortie = o.osc.GetStructureEchangeSortie(0);
    // Still active: generation restarts with a fresh look-ahead, at the same pitch.
    const auto s = o.Rendu(16384);
    EXPECT_TRUE(std::any_of(s.begin(), s.begin() + kTrame, [](float v) { return v != 0.0f; }));
    EXPECT_NEAR(Cents(FrequencePic(Spectre(s), 44100.0, 300.0, 600.0), 440.0), 0.0, 0.5);
}

TEST(Oscillateur, SyncInputTakesOnlySyncRecords)
{
    COsc maitre(44100.0f, 220.5f);
    COsc esclave(44100.0f, 331.0f);
    esclave.osc.SetSynchro(1);
    // A float record on input 6 leaves the oscillator without a sync source: it keeps its own pitch.
    esclave.osc.ConnectionEntree(COscillateur::kEntreeSynchro, maitre.sortie, 5, 0, 0);
    maitre.Trame();
    const double f = FrequencePic(Spectre(esclave.Rendu(16384, 4400)), 44100.0, 250.0, 400.0);
    EXPECT_NEAR(Cents(f, 331.0), 0.0, 0.5);
}

TEST(Oscillateur, FullModulationListRefusesTheSixteenth)
{
    COsc o(44100.0f, 440.0f);
    CSourceConstante zero(0.0f);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(o.osc.ConnectionEntree(COscillateur::kEntreePitch, &zero.echange, k, 0, 0), 0);
    EXPECT_EQ(o.osc.ConnectionEntree(COscillateur::kEntreePitch, &zero.echange, 15, 0, 0), 1);
    EXPECT_EQ(o.osc.ConnectionEntree(42, &zero.echange, 1, 0, 0), 0);
}

TEST(Oscillateur, FormeOndeGlidesOnlyWhileActive)
{
    COsc o(44100.0f, 440.0f);
    o.Rendu(4400);
    o.osc.SetFormeOnde(0, 0, 0, 0, 0, 0);
    const auto s = o.Rendu(kTrame);
    EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](float v) { return v != 0.0f; })); // still gliding down
    const auto fin = o.Rendu(kTrame, 44100);
    EXPECT_TRUE(std::all_of(fin.begin(), fin.end(), [](float v) { return v == 0.0f; }));
}

// A pair under random settings, modulation, rate changes, activation and sync changes: the output stays
// finite and bounded, and every frame ends (the automaton never stalls or runs away).
TEST(Oscillateur, RandomSettingsKeepTheOutputBounded)
{
    for (std::uint32_t graineDepart : {12345u, 190056u, 293003u})
    {
        CTablesStatiques tables;
        COscillateur maitre, esclave;
        ASSERT_EQ(maitre.Init(44100.0f, 1, tables.GetPtrTable(kTableSinus)), 0);
        ASSERT_EQ(esclave.Init(44100.0f, 2, tables.GetPtrTable(kTableSinus)), 0);
        for (COscillateur* o : {&maitre, &esclave})
        {
            o->SetFormeOnde(1, 0, 0, 0, 1, 0);
            o->SetLevel(1.0f, 1);
        }
        stEchangeAudio* m0 = maitre.GetStructureEchangeSortie(0);
        stEchangeAudio* front = maitre.GetStructureEchangeSortie(5);
        stEchangeAudio* e0 = esclave.GetStructureEchangeSortie(0);
        stEchangeAudio* e1 = esclave.GetStructureEchangeSortie(1);
        esclave.ConnectionEntree(COscillateur::kEntreeSynchro, front, 5, 0, 0);
        CSourceConstante pitch(0.0f), width(0.0f);
        esclave.ConnectionEntree(COscillateur::kEntreePitch, &pitch.echange, 1, 0, 0);
        esclave.AmountConnectionEntree(1, COscillateur::kEntreePitch, 0, 1.0f);
        esclave.ConnectionEntree(COscillateur::kEntreeWidth, &width.echange, 1, 0, 0);
        esclave.AmountConnectionEntree(1, COscillateur::kEntreeWidth, 0, 1.0f);
        maitre.Actif(1);
        esclave.Actif(1);

        std::uint32_t graine = graineDepart;
        auto hasard = [&graine]
        {
            graine = graine * 1664525u + 1013904223u;
            return static_cast<float>(graine >> 8) / static_cast<float>(1u << 24);
        };
        const float frequences[] = {44100.0f, 48000.0f, 96000.0f, 22050.0f};
        for (int t = 0; t < 6000; ++t)
        {
            if (t % 37 == 0)
            {
                maitre.SetFrequence(20.0f * std::pow(2.0f, 10.0f * hasard()));
                esclave.SetFrequence(20.0f * std::pow(2.0f, 10.0f * hasard()));
                maitre.SetWidth(hasard(), 0, 0);
                esclave.SetWidth(1.2f * hasard() - 0.1f, 0, 0);
                esclave.SetSynchro(hasard() < 0.6f);
                esclave.SetReTrigOsc(static_cast<int>(3.0f * hasard()));
            }
            if (t % 5 == 0)
            {
                pitch.trame[0] = 24.0f * hasard() - 12.0f;
                width.trame[0] = hasard() - 0.5f;
            }
            if (t % 997 == 0)
            {
                const float fs = frequences[static_cast<int>(4.0f * hasard()) & 3];
                maitre.ChgtFreq(fs);
                esclave.ChgtFreq(fs);
            }
            if (t % 613 == 0)
            {
                esclave.Actif(0);
                esclave.Actif(1);
            }
            for (COscillateur* o : {&maitre, &esclave})
                if (o->OnOff()) o->Traitement();
            for (const stEchangeAudio* s : {m0, e0, e1})
                for (int i = 0; i < kTrame; ++i)
                    ASSERT_TRUE(std::isfinite(s->donnees[i]) && std::fabs(s->donnees[i]) < 3.0f)
                        << "seed " << graineDepart << " frame " << t << " output "
                        << (s == m0   ? "m0"
                            : s == e0 ? "e0"
                                      : "e1")
                        << " value " << s->donnees[i];
        }
        maitre.Fin();
        esclave.Fin();
    }
}
