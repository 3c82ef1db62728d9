#include "filters/FiltreDynamique.h"
#include "filters/FiltreDynamiqueInterne.h"
#include "filters/Mesures.h"
#include "filters/Saturateur.h"
#include "filters/Surechantillonneur4.h"
#include "modules/SourceFactice.h"
#include "modules/TablesStatiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <utility>
#include <vector>

using namespace mesures;

namespace
{
constexpr int kTrame = 44;

// A voice filter at a rate, fed by one audio source with amount 1, its output held and active.
struct Banc
{
    explicit Banc(float fe = 44100.0f) : fe(fe)
    {
        filtre.Init(fe, kTrame, tables.GetPtrTable(kTableAtan), tables.GetPtrTable(kTablePow96));
        filtre.ConnectionEntree(CFiltreDynamique::kEntreeAudio, &audio.echange, 50, 0, 0);
        filtre.AmountConnectionEntree(50, CFiltreDynamique::kEntreeAudio, 0, 1.0f);
        sortie = filtre.GetStructureEchangeSortie();
        filtre.Actif(1);
    }
    ~Banc() { filtre.Fin(); }

    // Runs the signal frame by frame (a partial last frame is padded with zeros and cut off).
    std::vector<float> Rendu(const std::vector<float>& entree)
    {
        std::vector<float> out;
        out.reserve(entree.size() + kTrame);
        for (std::size_t debut = 0; debut < entree.size(); debut += kTrame)
        {
            audio.Remplir(
                [&](int i)
                {
                    const std::size_t k = debut + static_cast<std::size_t>(i);
                    return k < entree.size() ? entree[k] : 0.0f;
                });
            filtre.Traitement();
            out.insert(out.end(), sortie->donnees, sortie->donnees + kTrame);
        }
        out.resize(entree.size());
        return out;
    }

    // Steady-state gain of a sine through the filter (second half of one second).
    double Gain(double frequence, double amplitude = 0.01)
    {
        const int n = static_cast<int>(fe);
        const auto s = Rendu(Sinus(frequence, fe, n, amplitude));
        return Amplitude(s, frequence, fe, n / 2, n) / amplitude;
    }

    float fe;
    CTablesStatiques tables;
    CFiltreDynamique filtre;
    CSourceFactice audio{kTrame};
    stEchangeAudio* sortie = nullptr;
};

std::vector<float> Impulsion(int n, float a = 1.0f)
{
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    s[0] = a;
    return s;
}
} // namespace

// ---- module protocol -------------------------------------------------------------------------------

TEST(FiltreDynamiqueProtocole, InitSetsTypeNoneForcedOnInactiveAndCountsInstances)
{
    const int64_t avant = CFiltreDynamique::NombreInstances();
    CTablesStatiques tables;
    {
        CFiltreDynamique f;
        EXPECT_EQ(CFiltreDynamique::NombreInstances(), avant + 1);
        EXPECT_EQ(f.Init(48000.0f, kTrame, tables.GetPtrTable(1), tables.GetPtrTable(4)), 0);
        EXPECT_EQ(f.GetType(), CFiltreDynamique::kTypeAucun);
        EXPECT_EQ(f.GetQuality(), 0);
        EXPECT_EQ(f.IsForceOn(), 1);
        EXPECT_EQ(f.Protocole().actif, 0);
        EXPECT_EQ(f.OnOff(), 0);
        EXPECT_FLOAT_EQ(f.GetTune(), 1.0f);
        f.Fin();
    }
    EXPECT_EQ(CFiltreDynamique::NombreInstances(), avant);
}

TEST(FiltreDynamiqueProtocole, InputsOneToFourHoldFifteenLiveConnectionsOthersConnectNothing)
{
    Banc b;
    CSourceFactice s;
    for (int entree = 2; entree <= 4; ++entree)
    {
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(b.filtre.ConnectionEntree(entree, &s.echange, 100 + k, 0, 0), 0);
        EXPECT_EQ(b.filtre.ConnectionEntree(entree, &s.echange, 999, 0, 0), 1) << "input " << entree;
    }
    // Input 1 already holds the bench's audio connection: 14 more fit.
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(b.filtre.ConnectionEntree(1, &s.echange, 200 + k, 0, 0), 0);
    EXPECT_EQ(b.filtre.ConnectionEntree(1, &s.echange, 300, 0, 0), 1);
    for (int entree : {0, 5, -1, 99})
        EXPECT_EQ(b.filtre.ConnectionEntree(entree, &s.echange, 7, 0, 0), 0);
}

TEST(FiltreDynamiqueProtocole, AmountAndRemovalActOnEveryEntryOfTheIdOnly)
{
    Banc b;
    CSourceFactice s;
    s.Constante(1.0f);
    // Two more audio connections under one id, then remove them: only the bench's source is left.
    b.filtre.ConnectionEntree(1, &s.echange, 77, 0, 0);
    b.filtre.ConnectionEntree(1, &s.echange, 77, 0, 0);
    b.filtre.AmountConnectionEntree(77, 1, 0, 0.5f);
    b.filtre.Restart();
    b.filtre.SetFiltre(1000.0f, 0.1f, 0.0f, CFiltreDynamique::kTypeAucun, 1.0f, 0.0f, 0);
    // The output lags by the filter's delay: each check reads a sample that left after each change.
    constexpr std::size_t kLu = CFiltreDynamique::kRetard + 10;
    const std::vector<float> entree(kLu + kTrame, 0.25f);
    auto out = b.Rendu(entree);
    EXPECT_NEAR(out[kLu], 0.25f + 2 * 0.5f, 1e-6);
    b.filtre.DeconnectionEntree(1, 77);
    out = b.Rendu(entree);
    EXPECT_NEAR(out[kLu], 0.25f, 1e-6);
    // Unknown inputs change nothing.
    b.filtre.AmountConnectionEntree(50, 9, 0, 0.0f);
    b.filtre.DeconnectionEntree(9, 50);
    out = b.Rendu(entree);
    EXPECT_NEAR(out[kLu], 0.25f, 1e-6);
}

TEST(FiltreDynamiqueProtocole, ForcedOffOrInactiveClearsTheOutputOnceAndStops)
{
    Banc b;
    b.filtre.SetFiltre(1000.0f, 0.1f, 0.0f, CFiltreDynamique::kTypeAucun, 1.0f, 0.0f, 0);
    b.Rendu(std::vector<float>(kTrame, 0.5f));
    EXPECT_EQ(b.filtre.OnOff(), 1);
    b.filtre.ForceOnOf(0);
    EXPECT_EQ(b.filtre.OnOff(), 0);
    b.filtre.ForceOnOf(1);
    b.filtre.Actif(0); // falling edge clears the output
    EXPECT_EQ(b.sortie->donnees[3], 0.0f);
    b.sortie->donnees[3] = 9.0f; // a stale value: the first frame while inactive clears it once
    b.filtre.Traitement();
    EXPECT_EQ(b.sortie->donnees[3], 0.0f);
    b.sortie->donnees[3] = 9.0f;
    b.filtre.Traitement();
    EXPECT_EQ(b.sortie->donnees[3], 9.0f);
    // Releasing the last user: not in use; buffer and pending clear flag left as they are.
    b.filtre.LibereStructureEchangeSortie();
    EXPECT_EQ(b.filtre.OnOff(), 0);
    EXPECT_EQ(b.sortie->donnees[3], 9.0f);
}

TEST(FiltreDynamiqueProtocole, ActivationSnapsAmountsSoTheFirstFrameIsAtFullAmount)
{
    Banc b;
    b.filtre.SetFiltre(1000.0f, 0.1f, 0.0f, CFiltreDynamique::kTypeAucun, 0.5f, 0.0f, 0);
    CSourceFactice s;
    b.filtre.ConnectionEntree(1, &s.echange, 60, 0, 0);
    b.filtre.AmountConnectionEntree(60, 1, 0, 2.0f);
    b.filtre.Actif(0);
    b.filtre.Actif(1);
    s.Controle(1.0f);
    // The first frame's first sample leaves kRetard samples later.
    const auto out = b.Rendu(std::vector<float>(CFiltreDynamique::kRetard + 1, 0.0f));
    EXPECT_NEAR(out[CFiltreDynamique::kRetard], 0.5f * 2.0f, 1e-6)
        << "level 0.5 x amount 2 x control value 1";
}

// ---- responses -------------------------------------------------------------------------------------

struct CasPente
{
    int type;
    double fc;
    double f1, f2; // one octave apart, in the stop band
    double pente;  // expected dB per octave
    double tolerance;
};

class FiltreDynamiquePente : public ::testing::TestWithParam<CasPente>
{
};

TEST_P(FiltreDynamiquePente, StopBandSlopeMatchesTheOrder)
{
    const CasPente c = GetParam();
    Banc b;
    b.filtre.SetFiltre(static_cast<float>(c.fc), 0.1f, 0.0f, c.type, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    const double pente = DbAmplitude(b.Gain(c.f2)) - DbAmplitude(b.Gain(c.f1));
    EXPECT_NEAR(std::fabs(pente), c.pente, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Types, FiltreDynamiquePente,
                         ::testing::Values(CasPente{8, 200.0, 1600.0, 3200.0, 24.0, 2.0},
                                           CasPente{8, 500.0, 4000.0, 8000.0, 24.0, 3.0},
                                           CasPente{10, 4000.0, 250.0, 500.0, 12.0, 1.0},
                                           CasPente{11, 250.0, 2000.0, 4000.0, 6.0, 1.0},
                                           CasPente{11, 1000.0, 62.5, 125.0, 6.0, 1.0}));

TEST(FiltreDynamiqueReponse, CutoffIsAccurateAcrossTheRangeAndRates)
{
    // With little resonance each ladder stage is 3 dB down at the cutoff (12 dB for the four), and the
    // prewarped state-variable high-pass is at 1 / damping there.
    for (float fe : {44100.0f, 96000.0f})
        for (double fc : {50.0, 300.0, 1000.0, 5000.0, 15000.0})
        {
            Banc b(fe);
            b.filtre.SetFiltre(static_cast<float>(fc), 0.0f, 0.0f, 8, 1.0f, 0.0f, 0);
            b.filtre.Restart();
            EXPECT_NEAR(DbAmplitude(b.Gain(fc)), -12.04, 0.4) << "low-pass fc " << fc << " at " << fe;
            b.filtre.SetFiltre(static_cast<float>(fc), 0.0f, 0.0f, 10, 1.0f, 0.0f, 0);
            b.filtre.Restart();
            EXPECT_NEAR(DbAmplitude(b.Gain(fc)), -6.02, 0.4) << "high-pass fc " << fc << " at " << fe;
        }
}

TEST(FiltreDynamiqueReponse, PassBandIsNearUnityAndResonancePeaksAtTheCutoff)
{
    Banc b;
    b.filtre.SetFiltre(2000.0f, 0.1f, 0.0f, 8, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    EXPECT_NEAR(DbAmplitude(b.Gain(50.0)), 0.0, 1.0);
    b.filtre.SetFiltre(2000.0f, 3.3f, 0.0f, 8, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    const double pic = b.Gain(2000.0);
    EXPECT_GT(DbAmplitude(pic), DbAmplitude(b.Gain(1000.0)) + 6.0);
    EXPECT_GT(DbAmplitude(pic), DbAmplitude(b.Gain(3000.0)) + 6.0);
}

TEST(FiltreDynamiqueReponse, CutoffModulationInSemitonesAndTuneFactorMoveTheCutoff)
{
    Banc b;
    CSourceFactice mod;
    mod.Controle(1.0f);
    b.filtre.ConnectionEntree(CFiltreDynamique::kEntreeCutoff, &mod.echange, 64, 0, 0);
    b.filtre.AmountConnectionEntree(64, CFiltreDynamique::kEntreeCutoff, 0, 12.0f);
    b.filtre.SetFiltre(500.0f, 0.0f, 0.0f, 8, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    // 12 semitones (of base 1.059463094, slightly under an octave) above 500 Hz.
    const double fc = 500.0 * std::pow(1.059463094, 12.0);
    EXPECT_NEAR(DbAmplitude(b.Gain(fc)), -12.04, 0.5);
    b.filtre.AmountConnectionEntree(64, CFiltreDynamique::kEntreeCutoff, 0, 0.0f);
    b.filtre.SetTune(2.0f);
    b.filtre.Restart();
    EXPECT_NEAR(DbAmplitude(b.Gain(1000.0)), -12.04, 0.5);
}

TEST(FiltreDynamiqueReponse, LadderSelfOscillatesSteadilyAtTheTopResonance)
{
    for (float fc : {220.0f, 1000.0f, 5000.0f})
    {
        Banc b;
        b.filtre.SetFiltre(fc, 4.0f, 0.0f, 8, 1.0f, 0.0f, 0);
        b.filtre.Restart();
        const int n = 3 * 44100;
        const auto s = b.Rendu(Impulsion(n, 0.01f));
        const double a1 = Rms(s, n / 3, n / 2), a2 = Rms(s, 5 * n / 6, n);
        EXPECT_GT(a2, 0.1) << fc;
        EXPECT_LT(Crete(s, 0, n), 3.0) << fc;
        EXPECT_NEAR(a2 / a1, 1.0, 0.02) << "steady, never growing, at " << fc;
        EXPECT_NEAR(FrequenceZeros(s, 44100.0, n / 2, n) / fc, 1.0, 0.03) << fc;
    }
}

TEST(FiltreDynamiqueReponse, BelowTheTopResonanceTheRingDiesAway)
{
    for (int type : {8, 10, 11})
    {
        Banc b;
        b.filtre.SetFiltre(1000.0f, 3.2f, 0.0f, type, 1.0f, 0.0f, 0);
        b.filtre.Restart();
        const auto s = b.Rendu(Impulsion(44100));
        EXPECT_LT(Crete(s, 40000, 44100), 1e-4) << type;
    }
}

TEST(FiltreDynamiqueReponse, StateVariableSelfOscillatesBoundedAndTheLowCostVariantDoesNot)
{
    Banc b;
    b.filtre.SetFiltre(1000.0f, 4.0f, 0.0f, 11, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    auto s = b.Rendu(Impulsion(2 * 44100, 0.01f));
    EXPECT_GT(Rms(s, 80000, 88200), 0.05);
    EXPECT_LT(Crete(s, 0, 88200), 5.0);
    b.filtre.SetQuality(1);
    b.filtre.Restart();
    s = b.Rendu(Impulsion(2 * 44100, 0.01f));
    EXPECT_LT(Crete(s, 80000, 88200), 1e-3);
}

TEST(FiltreDynamiqueReponse, DistortionRisesMonotonicallyWithDriveBeforeAndAfter)
{
    for (int pre : {0, 1})
    {
        double precedent = -1.0;
        for (float drive : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        {
            Banc b;
            b.filtre.SetFiltre(18000.0f, 0.1f, 0.0f, 8, 1.0f, drive, pre);
            b.filtre.Restart();
            const int n = 44100;
            const auto s = b.Rendu(Sinus(200.0, 44100.0, n, 0.8));
            const double fondamental = Amplitude(s, 200.0, 44100.0, n / 2, n);
            double harmoniques = 0.0;
            for (int h = 2; h <= 9; ++h)
                harmoniques += std::pow(Amplitude(s, 200.0 * h, 44100.0, n / 2, n), 2.0);
            const double thd = std::sqrt(harmoniques) / fondamental;
            EXPECT_GT(thd, precedent) << "drive " << drive << " pre " << pre;
            EXPECT_GT(fondamental, 0.4) << "the drive keeps the level";
            precedent = thd;
        }
    }
}

// ---- robustness ------------------------------------------------------------------------------------

struct CasExtreme
{
    float cutoff, k, drive, tune;
    int type, pre, qualite;
    bool oscille;
};

class FiltreDynamiqueExtremes : public ::testing::TestWithParam<CasExtreme>
{
};

TEST_P(FiltreDynamiqueExtremes, LoudNoiseStaysFiniteAndTheResponseDecaysWhenTheInputStops)
{
    const CasExtreme c = GetParam();
    for (float fe : {44100.0f, 384000.0f})
    {
        Banc b(fe);
        b.filtre.SetFiltre(c.cutoff, c.k, 0.0f, c.type, 1.0f, c.drive, c.pre);
        b.filtre.SetQuality(c.qualite);
        b.filtre.SetTune(c.tune);
        b.filtre.Restart();
        std::vector<float> e = Bruit(8800, 10.0);
        e.resize(e.size() + static_cast<std::size_t>(fe), 0.0f);
        const auto s = b.Rendu(e);
        ASSERT_TRUE(ToutFini(s));
        EXPECT_TRUE(SansDenormal(s));
        EXPECT_LT(Crete(s, 0, static_cast<int>(s.size())), 60.0);
        const int n = static_cast<int>(s.size());
        if (!c.oscille)
        {
            EXPECT_LT(Crete(s, n - 2000, n), 1e-4) << "cutoff " << c.cutoff << " k " << c.k << " at " << fe;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reglages, FiltreDynamiqueExtremes,
                         ::testing::Values(CasExtreme{5.0f, 0.1f, 0.0f, 1.0f, 8, 0, 0, false},
                                           CasExtreme{18000.0f, 0.1f, 1.0f, 4.0f, 8, 1, 0, false},
                                           CasExtreme{18000.0f, 4.0f, 1.0f, 4.0f, 8, 0, 0, true},
                                           CasExtreme{5.0f, 4.0f, 1.0f, 1.0f, 8, 1, 0, true},
                                           CasExtreme{30000.0f, 3.0f, 0.5f, 1.0f, 8, 0, 0, false},
                                           CasExtreme{5.0f, 0.1f, 1.0f, 1.0f, 10, 1, 0, false},
                                           CasExtreme{18000.0f, 4.0f, 1.0f, 4.0f, 10, 0, 0, true},
                                           CasExtreme{18000.0f, 4.0f, 1.0f, 1.0f, 11, 1, 0, true},
                                           CasExtreme{18000.0f, 4.0f, 0.0f, 1.0f, 11, 0, 1, false},
                                           CasExtreme{800.0f, 4.0f, 0.0f, 0.25f, 10, 0, 1, false},
                                           CasExtreme{1000.0f, 50.0f, 5.0f, 1.0f, 8, 0, 0, true},
                                           CasExtreme{1000.0f, 0.5f, 0.3f, 1.0f, 9, 0, 0, false}));

TEST(FiltreDynamiqueRobustesse, ANanAtTheInputIsForgottenAfterAFrame)
{
    struct Cas
    {
        int type;
        float cutoff;
    };
    // The low-pass at 12 kHz runs oversampled.
    for (const Cas& c : {Cas{8, 1000.0f}, Cas{10, 1000.0f}, Cas{11, 1000.0f}, Cas{8, 12000.0f}})
    {
        Banc b;
        b.filtre.SetFiltre(c.cutoff, 1.0f, 0.0f, c.type, 1.0f, 0.5f, 1);
        b.filtre.Restart();
        std::vector<float> e = Sinus(300.0, 44100.0, 4400, 0.5);
        e[100] = std::nanf("");
        e[200] = INFINITY;
        const auto s = b.Rendu(e);
        EXPECT_TRUE(ToutFini(s)) << c.type << " " << c.cutoff;
        EXPECT_GT(Rms(s, 3000, 4400), 0.05)
            << "plays again after the bad frame, type " << c.type << " " << c.cutoff;
    }
}

TEST(FiltreDynamiqueRobustesse, TinySignalsFadeToExactZeroWithoutDenormals)
{
    for (float cutoff : {50.0f, 12000.0f}) // 12 kHz: oversampled
    {
        Banc b;
        b.filtre.SetFiltre(cutoff, 0.1f, 0.0f, 8, 1.0f, 0.0f, 0);
        b.filtre.Restart();
        std::vector<float> e(5 * 44100, 0.0f);
        e[0] = 1e-20f;
        const auto s = b.Rendu(e);
        EXPECT_TRUE(SansDenormal(s)) << cutoff;
        EXPECT_EQ(s.back(), 0.0f) << cutoff;
    }
}

TEST(FiltreDynamiqueRobustesse, NewRateKeepsTheCutoffAccurate)
{
    Banc b(44100.0f);
    b.filtre.ChgtFreq(192000.0f);
    b.fe = 192000.0f;
    b.filtre.SetFiltre(20000.0f, 0.0f, 0.0f, 8, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    EXPECT_NEAR(DbAmplitude(b.Gain(20000.0)), -12.04, 0.5);
}

// ---- loop structure --------------------------------------------------------------------------------

// The filter runs its loops rearranged (whole-state updates, fixed or per-sample coefficients,
// single-precision curves). This model runs the same filters directly, one stage after another in double
// precision with the exact tangent, power and arctangent; only the loop saturator is shared. A ladder
// whose cutoff stays above 0.12 x rate (haut) runs at four times the rate with the drive after it (at 8x)
// or before it, between the filter's own resampler (shared too), and the state-variable filter's drive
// after it runs there too; every other output is delayed by as much, as the filter does: by the delay
// line, or with the drive before the filter by the resampler of that drive, which runs at four times the
// rate too (its curve averaged over each oversampled segment), and the 8x stage's delay.
struct ModeleDirect
{
    ModeleDirect(int type, float k, float drive, int pre, int qualite, double fe, bool haut = false)
        : type(type), k(k), d(0.1 + 8.9 * drive), pre(pre), qualite(qualite), fe(fe), haut(haut)
    {
        surechantillonneur.Init(1);
        surechantillonneurDrive.Init(1);
    }
    ~ModeleDirect()
    {
        surechantillonneur.Fin();
        surechantillonneurDrive.Fin();
    }

    double Drive(double x) const { return std::atan(d * x) / std::atan(d); }
    // The drive before the filter at four times the rate: the curve's mean over the segment from the last
    // oversampled argument, from its antiderivative x atan(d x) - ln(1 + d^2 x^2) / (2 d).
    double DriveMoyen(double x)
    {
        auto primitive = [this](double v)
        { return v * std::atan(d * v) - std::log1p(d * d * v * v) / (2.0 * d); };
        const double e = x - argumentDrive;
        const double moyenne = std::fabs(e) > 1e-5 ? (primitive(x) - primitive(argumentDrive)) / e
                                                   : std::atan(d * 0.5 * (x + argumentDrive));
        argumentDrive = x;
        return moyenne / std::atan(d);
    }
    static double Sature(double x, double a) { return a * CSaturateur::Doux(static_cast<float>(x / a)); }

    double Echantillon(double x, double frequence)
    {
        frequence = std::clamp(frequence, 2.0, 0.45 * fe);
        constexpr int F = CSurechantillonneur4::kFacteur;
        if (!haut)
        {
            if (pre)
            {
                const float entree = static_cast<float>(x);
                float x4[F], y;
                surechantillonneurDrive.Monte(&entree, 1, x4);
                for (float& v : x4)
                    v = static_cast<float>(DriveMoyen(v));
                surechantillonneurDrive.Descend(x4, 1, &y);
                retardHuit.push_back(y);
                const double retarde = retardHuit.front();
                retardHuit.pop_front();
                return Filtre(retarde, std::tan(kPi * frequence / fe));
            }
            if (type != CFiltreDynamique::kTypePasseBas)
            {
                // The state-variable filter at the rate, its output stage at four times the rate.
                const float y = static_cast<float>(Filtre(x, std::tan(kPi * frequence / fe)));
                float y4[F], sortie;
                surechantillonneur.Monte(&y, 1, y4);
                for (float& v : y4)
                    v = static_cast<float>(Huit(v));
                surechantillonneur.Descend(y4, 1, &sortie);
                return sortie;
            }
            const double y = Filtre(x, std::tan(kPi * frequence / fe));
            // The output stage, then the delay by which the rate's path matches the oversampled one.
            const double etage = Drive(y);
            retard.push_back(etage);
            const double sortie = retard.front();
            retard.pop_front();
            return sortie;
        }
        const float entree = static_cast<float>(x);
        float x4[F], y;
        surechantillonneur.Monte(&entree, 1, x4);
        for (float& v : x4)
        {
            const double u = Filtre(pre ? DriveMoyen(v) : v, std::tan(kPi * frequence / (F * fe)));
            v = static_cast<float>(Huit(u));
        }
        surechantillonneur.Descend(x4, 1, &y);
        return y;
    }

    // The drive after the filter at eight times the rate, one 4x sample v at a time: each sample and the
    // midpoint between it and the next (an 11-tap half-band, Kaiser, beta 5) through the curve, then the
    // same half-band down; the output is the input CFiltreDynamique::kRetardHuit samples of the rate late
    // (with the drive before the filter, that delay alone).
    double Huit(double v)
    {
        constexpr int K = 3, c = 5; // c: the output's centre among the last 14 inputs
        huit.push_back(v);
        huit.pop_front();
        if (pre) return huit[c];
        if (d <= filtreDynamique::kDriveHuit) return Drive(huit[c]); // a mild curve runs at 4x alone
        static const std::vector<double> branche = [&]
        {
            auto i0 = [](double x)
            {
                double somme = 1.0, terme = 1.0;
                for (int k = 1; k < 40; ++k)
                    somme += terme *= (x / (2.0 * k)) * (x / (2.0 * k));
                return somme;
            };
            std::vector<double> b;
            for (int k = 1; k <= K; ++k)
            {
                const double t = 2 * k - 1, r = t / (2 * K - 1);
                b.push_back(std::sin(kPi * 0.5 * t) / (kPi * t) * i0(5.0 * std::sqrt(1.0 - r * r)));
            }
            const double somme = b[0] + b[1] + b[2];
            for (double& x : b)
                x *= 0.5 / somme;
            return b;
        }();
        auto milieu = [&](int t)
        {
            double m = 0.0;
            for (int k = 1; k <= K; ++k)
                m += branche[k - 1] * (huit[t + 1 - k] + huit[t + k]);
            return Drive(m);
        };
        double r = 0.0;
        for (int k = 1; k <= K; ++k)
            r += branche[k - 1] * (milieu(c - k) + milieu(c + k - 1));
        return 0.5 * (Drive(huit[c]) + r);
    }

    // One sample of the filter at the stage gain g.
    double Filtre(double x, double g)
    {
        double y;
        if (type == CFiltreDynamique::kTypePasseBas)
        {
            const double G = g / (1.0 + g), H = 1.0 - G, kf = 1.1 * k;
            const double somme = H * (G * G * G * s[0] + G * G * s[1] + G * s[2] + s[3]);
            double u = Sature((x - kf * somme) / (1.0 + kf * G * G * G * G), 2.0);
            for (double& etat : s)
            {
                u = G * u + H * etat;
                etat = 2.0 * u - etat;
            }
            y = u * (1.0 + 0.5 * k);
        }
        else
        {
            double kk = 2.0 - 0.52 * k;
            if (qualite != 0) kk = std::max(kk, 0.05);
            const double a1 = 1.0 / (1.0 + g * (g + kk)), a2 = g * a1, a3 = g * a2;
            const double v3 = x - s[1], v1 = a1 * s[0] + a2 * v3, v2 = s[1] + a2 * s[0] + a3 * v3;
            s[0] = 2.0 * v1 - s[0];
            s[1] = 2.0 * v2 - s[1];
            if (qualite == 0)
            {
                // The band-limited curve, from the previous sample's argument.
                const float argument = static_cast<float>(s[0] / 1.5);
                s[0] = 1.5 * CSaturateur::DouxBorne(argument, precedent);
                precedent = argument;
            }
            y = type == CFiltreDynamique::kTypePasseBande ? v1 * std::max(kk, 0.5) : x - kk * v1 - v2;
        }
        return y;
    }

    int type;
    double k, d;
    int pre, qualite;
    double fe;
    bool haut;
    double s[4] = {0.0, 0.0, 0.0, 0.0};
    std::deque<double> retard = std::deque<double>(CFiltreDynamique::kRetard, 0.0);
    std::deque<double> huit = std::deque<double>(14, 0.0); // the last 4x inputs of the drive at 8x
    // The 8x stage's delay at the rate, after the drive before the filter at the rate.
    std::deque<double> retardHuit = std::deque<double>(CFiltreDynamique::kRetardHuit, 0.0);
    float precedent = 0.0f;     // the state-variable filter's last curve argument
    double argumentDrive = 0.0; // the drive before the filter's last oversampled argument
    CSurechantillonneur4 surechantillonneur;
    CSurechantillonneur4 surechantillonneurDrive; // the drive before the filter at the rate
};

struct CasModele
{
    int type;
    float cutoff, k, drive;
    int pre, qualite;
    double modulation; // depth in semitones of a per-sample cutoff modulation (0: a held cutoff)
    float fe;
    bool paliers = false;    // the modulation holds still over ten frames, then moves over ten
    double tolerance = 2e-3; // the relative RMS error allowed
};

class FiltreDynamiqueStructure : public ::testing::TestWithParam<CasModele>
{
};

TEST_P(FiltreDynamiqueStructure, MatchesADirectModelOfTheSameFilter)
{
    const CasModele c = GetParam();
    Banc b(c.fe);
    CSourceFactice mod;
    b.filtre.ConnectionEntree(CFiltreDynamique::kEntreeCutoff, &mod.echange, 64, 0, 0);
    b.filtre.AmountConnectionEntree(64, CFiltreDynamique::kEntreeCutoff, 0, 1.0f);
    b.filtre.SetFiltre(c.cutoff, c.k, 0.0f, c.type, 1.0f, c.drive, c.pre);
    b.filtre.SetQuality(c.qualite);
    b.filtre.Restart();
    // The cases with a ladder above 0.12 x rate keep their cutoff there throughout.
    const bool haut = c.type == CFiltreDynamique::kTypePasseBas &&
                      c.cutoff * std::pow(1.059463094, -c.modulation) > 0.12 * c.fe;
    ModeleDirect modele(c.type, c.k, c.drive, c.pre, c.qualite, c.fe, haut);

    const int n = 200 * kTrame;
    const std::vector<float> sinus = Sinus(220.0, c.fe, n, 0.6), bruit = Bruit(n, 0.3);
    auto demiTons = [&](int i)
    {
        const int palier = i / (10 * kTrame);
        if (c.paliers && palier % 2 == 0) i = palier * 10 * kTrame;
        return static_cast<float>(c.modulation * std::sin(2.0 * kPi * 7.0 * i / c.fe));
    };
    double ecart = 0.0, energie = 0.0;
    for (int debut = 0; debut < n; debut += kTrame)
    {
        b.audio.Remplir([&](int i) { return sinus[debut + i] + bruit[debut + i]; });
        mod.Remplir([&](int i) { return demiTons(debut + i); });
        b.filtre.Traitement();
        for (int i = 0; i < kTrame; ++i)
        {
            const double m = demiTons(debut + i);
            const double attendu =
                modele.Echantillon(sinus[debut + i] + bruit[debut + i], c.cutoff * std::pow(1.059463094, m));
            ecart += std::pow(b.sortie->donnees[i] - attendu, 2.0);
            energie += attendu * attendu;
        }
    }
    ASSERT_GT(energie, 1e-3 * n);
    EXPECT_LT(std::sqrt(ecart / energie), c.tolerance) << "type " << c.type << " cutoff " << c.cutoff;
}

INSTANTIATE_TEST_SUITE_P(Reglages, FiltreDynamiqueStructure,
                         ::testing::Values(CasModele{8, 800.0f, 2.5f, 0.0f, 0, 0, 0.0, 44100.0f},
                                           CasModele{8, 800.0f, 2.5f, 0.4f, 1, 0, 0.0, 44100.0f},
                                           CasModele{8, 300.0f, 3.5f, 0.2f, 0, 0, 24.0, 44100.0f},
                                           CasModele{8, 5000.0f, 1.0f, 0.6f, 0, 0, 12.0, 96000.0f},
                                           CasModele{8, 15000.0f, 2.0f, 0.0f, 0, 0, 12.0, 44100.0f},
                                           CasModele{8, 40.0f, 3.0f, 0.0f, 0, 0, 0.0, 384000.0f},
                                           CasModele{8, 19500.0f, 3.9f, 0.0f, 0, 0, 0.0, 44100.0f},
                                           CasModele{8, 3550.0f, 0.0f, 0.3f, 1, 0, 0.0, 8000.0f},
                                           CasModele{8, 200.0f, 0.0f, 0.0f, 0, 0, 0.0, 8000.0f},
                                           CasModele{8, 600.0f, 3.0f, 0.2f, 0, 0, 24.0, 44100.0f, true},
                                           CasModele{8, 3000.0f, 1.0f, 0.0f, 0, 0, 12.0, 96000.0f, true},
                                           CasModele{10, 1000.0f, 2.0f, 0.0f, 0, 0, 0.0, 44100.0f},
                                           CasModele{10, 1000.0f, 3.0f, 0.3f, 1, 0, 12.0, 44100.0f},
                                           CasModele{10, 800.0f, 3.9f, 0.0f, 0, 1, 12.0, 44100.0f},
                                           CasModele{11, 500.0f, 2.5f, 0.0f, 0, 0, 12.0, 48000.0f},
                                           CasModele{11, 2000.0f, 1.0f, 0.5f, 0, 1, 0.0, 44100.0f}));

// ---- moving ladder against the held ladder -------------------------------------------------------

namespace
{
struct CasMobile
{
    float fe, cutoff, k, drive;
    int pre;
    double borneDb; // the largest moving-to-held difference allowed, relative to the held output's RMS
};

// One second of a sine and noise through the low-pass; with mobile, its cutoff modulated by a per-sample
// source that alternates between 0 and 1e-7 semitones (a factor that rounds to 1), so the moving ladder
// (per-sample coefficients in single precision) runs at the held ladder's cutoff (coefficients formed in
// double precision).
std::vector<float> RenduTenuOuMobile(const CasMobile& c, bool mobile)
{
    Banc b(c.fe);
    CSourceFactice mod;
    mod.Remplir([](int i) { return i % 2 == 0 ? 0.0f : 1e-7f; });
    if (mobile)
    {
        b.filtre.ConnectionEntree(CFiltreDynamique::kEntreeCutoff, &mod.echange, 64, 0, 0);
        b.filtre.AmountConnectionEntree(64, CFiltreDynamique::kEntreeCutoff, 0, 1.0f);
    }
    b.filtre.SetFiltre(c.cutoff, c.k, 0.0f, CFiltreDynamique::kTypePasseBas, 1.0f, c.drive, c.pre);
    b.filtre.Restart();
    const int n = static_cast<int>(c.fe);
    std::vector<float> x = Sinus(110.0, c.fe, n, 0.5);
    const std::vector<float> bruit = Bruit(n, 0.2);
    for (int i = 0; i < n; ++i)
        x[static_cast<std::size_t>(i)] += bruit[static_cast<std::size_t>(i)];
    return b.Rendu(x);
}

class FiltreDynamiqueMobile : public ::testing::TestWithParam<CasMobile>
{
};
} // namespace

// Below self-oscillation the two paths differ by their rounding only, most where the resonance is high.
// Measured (RMS of the difference over the held output's): 300 Hz -126.1 dB, 1 kHz at k 3.5 -100.2,
// 4.5 kHz with the drive before -136.1, 12 kHz (oversampled) -134.6, 96 kHz -121.3, 192 kHz -115.1,
// 8 kHz -127.5; each bound is 5 to 10 dB above, so a less exact form of the per-sample coefficients
// shows.
TEST_P(FiltreDynamiqueMobile, MovingLadderMatchesTheHeldLadderAtTheSameCutoff)
{
    const CasMobile c = GetParam();
    const std::vector<float> tenu = RenduTenuOuMobile(c, false), mobile = RenduTenuOuMobile(c, true);
    double ecart = 0.0, energie = 0.0;
    for (std::size_t i = 0; i < tenu.size(); ++i)
    {
        ecart += std::pow(static_cast<double>(mobile[i]) - tenu[i], 2.0);
        energie += static_cast<double>(tenu[i]) * tenu[i];
    }
    ASSERT_GT(energie, 1e-3 * static_cast<double>(tenu.size()));
    EXPECT_LT(10.0 * std::log10(ecart / energie), c.borneDb) << c.fe << " Hz, cutoff " << c.cutoff;
}

INSTANTIATE_TEST_SUITE_P(Reglages, FiltreDynamiqueMobile,
                         ::testing::Values(CasMobile{44100.0f, 300.0f, 0.5f, 0.0f, 0, -115.0},
                                           CasMobile{44100.0f, 1000.0f, 3.5f, 0.3f, 0, -95.0},
                                           CasMobile{44100.0f, 4500.0f, 2.0f, 0.6f, 1, -125.0},
                                           CasMobile{44100.0f, 12000.0f, 3.0f, 0.2f, 0, -125.0},
                                           CasMobile{96000.0f, 500.0f, 3.0f, 0.0f, 0, -110.0},
                                           CasMobile{192000.0f, 150.0f, 1.0f, 0.0f, 0, -105.0},
                                           CasMobile{8000.0f, 200.0f, 3.0f, 0.0f, 0, -115.0}));

// ---- fold-backs of the self-oscillating ladder and ticks of a cutoff sweep -------------------------------

namespace
{
// Amplitude of the component at frequence over [debut, fin) under a four-term Blackman-Harris window
// (side lobes under -92 dB), by a rotating phasor.
double AmplitudeFenetree(const std::vector<float>& s, double frequence, double fe, int debut, int fin)
{
    const int n = fin - debut;
    const double w = 2.0 * kPi * frequence / fe;
    double re = 0.0, im = 0.0, somme = 0.0;
    double c = 1.0, sn = 0.0;
    const double dc = std::cos(w), ds = std::sin(w);
    for (int i = 0; i < n; ++i)
    {
        const double a = 2.0 * kPi * i / (n - 1);
        const double f =
            0.35875 - 0.48829 * std::cos(a) + 0.14128 * std::cos(2 * a) - 0.01168 * std::cos(3 * a);
        const double v = f * s[static_cast<std::size_t>(debut + i)];
        re += v * c;
        im += v * sn;
        somme += f;
        const double c2 = c * dc - sn * ds;
        sn = sn * dc + c * ds;
        c = c2;
    }
    return 2.0 * std::sqrt(re * re + im * im) / somme;
}

// The largest windowed amplitude within +-largeur Hz of frequence (steps of a tenth of a bin).
double Crete(const std::vector<float>& s, double frequence, double largeur, double fe, int debut, int fin)
{
    const double pas = 0.1 * fe / (fin - debut);
    double m = 0.0;
    for (double f = frequence - largeur; f <= frequence + largeur; f += pas)
        m = std::max(m, AmplitudeFenetree(s, f, fe, debut, fin));
    return m;
}

// A frequency folded into 0 .. fe / 2.
double Replie(double f, double fe)
{
    const double r = std::fmod(f, fe);
    return r > fe / 2 ? fe - r : r;
}

// The self-oscillating ladder at fc: its frequency, and the level in dB (relative to it) of the loudest
// harmonic 2..15 that folds back below Nyquist, and which one.
struct stRepli
{
    double f0, db;
    int harmonique;
};
stRepli ReplisAutoOscillation(float fe, float fc)
{
    Banc b(fe);
    b.filtre.SetFiltre(fc, 4.0f, 0.0f, 8, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    const int n = static_cast<int>(1.5f * fe), debut = n - static_cast<int>(fe / 2);
    const auto s = b.Rendu(Impulsion(n, 0.01f));
    const double bin = fe / (n - debut);
    double f0 = FrequenceZeros(s, fe, debut, n);
    double a0 = 0.0;
    for (double f = f0 - 2 * bin; f <= f0 + 2 * bin; f += 0.05 * bin)
        if (const double a = AmplitudeFenetree(s, f, fe, debut, n); a > a0) a0 = a, f0 = f;
    stRepli r{f0, -400.0, 0};
    for (int h = 2; h <= 15; ++h)
    {
        const double f = Replie(h * f0, fe);
        if (h * f0 < fe / 2 || std::fabs(std::remainder(f, f0)) < 4 * bin) continue; // on a true harmonic
        const double db = DbAmplitude(Crete(s, f, bin, fe, debut, n) / a0);
        if (db > r.db) r = {f0, db, h};
    }
    return r;
}

// How a sweep moves the cutoff: SetFiltre every few frames, a per-sample or a control-rate modulation.
enum class EBalayage
{
    Automation,
    Modulation,
    ModulationControle
};

// A ten-second exponential cutoff sweep up and down (bas .. haut) at resonance k of a full-scale 110 Hz
// sine, by automation (SetFiltre every trames frames) or by a cutoff modulation: the peak in dBFS of what
// lies above 4 kHz (eighth-order Butterworth high-pass), where the smooth output has nothing above the
// float noise, so every step the sweep puts into the output shows. A cutoff stepped every 100 frames
// sweeps under the high-pass only: above it, the resonance's own ringing as the stepped cutoff glides (a
// sound, not a tick) would be measured too (-104 dBFS with a 12 kHz top). feInit: the rate the filter is
// made at before ChgtFreq moves it to fe (0: made at fe).
double TicsBalayage(float fe, EBalayage balayage, float k, int trames, double haut, double kBas = 200.0,
                    float feInit = 0.0f)
{
    Banc b(feInit > 0.0f ? feInit : fe);
    b.filtre.ChgtFreq(fe);
    b.fe = fe;
    const int n = static_cast<int>(10.0f * fe);
    const auto entree = Sinus(110.0, fe, n, 1.0);
    const double octaves = std::log2(haut / kBas);
    auto position = [&](int i) // 0 .. 1 .. 0 over the sweep
    {
        const double t = 2.0 * i / n;
        return t < 1.0 ? t : 2.0 - t;
    };
    CSourceFactice mod(kTrame);
    constexpr float kAmount = 100.0f; // semitones per unit of modulation
    const double demiTons = octaves / std::log2(1.059463094);
    const bool parModulation = balayage != EBalayage::Automation;
    if (parModulation)
    {
        b.filtre.ConnectionEntree(CFiltreDynamique::kEntreeCutoff, &mod.echange, 64, 0, 0);
        b.filtre.AmountConnectionEntree(64, CFiltreDynamique::kEntreeCutoff, 0, kAmount);
    }
    b.filtre.SetFiltre(static_cast<float>(kBas), k, 0.0f, 8, 1.0f, 0.0f, 0);
    b.filtre.Restart();
    std::vector<float> s;
    s.reserve(static_cast<std::size_t>(n));
    for (int debut = 0; debut < n; debut += kTrame)
    {
        if (balayage == EBalayage::ModulationControle)
            mod.Controle(static_cast<float>(demiTons * position(debut) / kAmount));
        else if (parModulation)
            mod.Remplir([&](int i) { return static_cast<float>(demiTons * position(debut + i) / kAmount); });
        else if (debut % (trames * kTrame) == 0)
            b.filtre.SetFiltre(static_cast<float>(kBas * std::exp2(octaves * position(debut))), k, 0.0f, 8,
                               1.0f, 0.0f, 0);
        b.audio.Remplir([&](int i)
                        { return debut + i < n ? entree[static_cast<std::size_t>(debut + i)] : 0.0f; });
        b.filtre.Traitement();
        s.insert(s.end(), b.sortie->donnees, b.sortie->donnees + kTrame);
    }
    // Four Butterworth high-pass biquads at 4 kHz (bilinear, prewarped), in double.
    double crete = 0.0;
    std::vector<double> x(s.begin(), s.begin() + n);
    const double w = std::tan(kPi * 4000.0 / fe);
    for (int etage = 0; etage < 4; ++etage)
    {
        const double q = 1.0 / (2.0 * std::cos(kPi * (2 * etage + 1) / 16.0));
        const double norme = 1.0 / (1.0 + w / q + w * w);
        const double b0 = norme, b1 = -2.0 * norme, a1 = 2.0 * (w * w - 1.0) * norme,
                     a2 = (1.0 - w / q + w * w) * norme;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto& v : x)
        {
            const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y, v = y;
        }
    }
    for (int i = static_cast<int>(0.2 * fe); i < n; ++i)
        crete = std::max(crete, std::fabs(x[static_cast<std::size_t>(i)]));
    return DbAmplitude(crete);
}
} // namespace

// The fold-backs of the self-oscillation, relative to its fundamental. Above 0.12 x rate the ladder runs at
// four times the rate, so the harmonics its saturator makes are taken away before they fold; below, the
// four poles take them down before they fold. Measured before the oversampling (loudest fold-back,
// harmonic): 44.1 kHz: 10 kHz h3 -42.6 dB, 14 kHz h3 -31.7, 18 kHz h3 -31.6 (at 9.9 kHz); 48 kHz: 10 kHz
// h3 -60.0, 14 kHz h3 -30.8, 18 kHz h3 -31.8; 96 kHz: 18 kHz h11 -63.4. Just above a sixth of the rate the
// third harmonic lies just above Nyquist, where a decimator that is -6 dB at Nyquist lets it fold back just
// below (-67 to -84 dB with such a decimator).
struct CasRepli
{
    float fe, fc;
};
class FiltreDynamiqueRepli : public ::testing::TestWithParam<CasRepli>
{
};

TEST_P(FiltreDynamiqueRepli, SelfOscillationFoldsBackAtMostMinus80Db)
{
    const auto [fe, fc] = GetParam();
    const stRepli r = ReplisAutoOscillation(fe, fc);
    EXPECT_NEAR(r.f0 / fc, 1.0, 0.01) << fe << " " << fc;
    EXPECT_LE(r.db, -80.0) << "harmonic " << r.harmonique << " at " << fe << " Hz, cutoff " << fc;
}

INSTANTIATE_TEST_SUITE_P(Reglages, FiltreDynamiqueRepli,
                         ::testing::Values(CasRepli{44100.0f, 5000.0f}, CasRepli{48000.0f, 5000.0f},
                                           CasRepli{96000.0f, 5000.0f}, CasRepli{96000.0f, 10000.0f},
                                           CasRepli{96000.0f, 14000.0f}));

INSTANTIATE_TEST_SUITE_P(HautesFrequences, FiltreDynamiqueRepli,
                         ::testing::Values(CasRepli{44100.0f, 10000.0f}, CasRepli{44100.0f, 14000.0f},
                                           CasRepli{44100.0f, 18000.0f}, CasRepli{48000.0f, 10000.0f},
                                           CasRepli{48000.0f, 14000.0f}, CasRepli{48000.0f, 18000.0f},
                                           CasRepli{96000.0f, 18000.0f}));

INSTANTIATE_TEST_SUITE_P(SixiemeDuTaux, FiltreDynamiqueRepli,
                         ::testing::Values(CasRepli{44100.0f, 7400.0f}, CasRepli{44100.0f, 7800.0f},
                                           CasRepli{44100.0f, 8300.0f}, CasRepli{48000.0f, 8000.0f},
                                           CasRepli{48000.0f, 8500.0f}, CasRepli{48000.0f, 9000.0f}));

// Sweeps near the top resonance: by automation every frame, every 100 frames (the glide settles on the
// held path, then starts again), by a per-sample and by a control-rate modulation. A control-rate
// modulation holds over each frame and used to step the cutoff at each frame's start, a zipper at the
// frame rate (-93.8 / -93.6 / -94.0 dBFS at 44.1 / 48 / 96 kHz); it is now ramped over the frame.
// Measured peaks, 44.1 / 48 / 96 kHz: automation every frame -122.7 / -122.3 / -120.6 dBFS, every 100
// frames (3 kHz top) -119.5 / -118.4 / -123.5, per-sample modulation -122.8 / -121.0 / -119.8,
// control-rate modulation -122.5 / -122.3 / -119.4.
struct CasBalayage
{
    EBalayage balayage;
    int trames;
    double haut;
};

TEST(FiltreDynamiqueReponse, ACutoffSweepPutsNoTickAboveMinus110Dbfs)
{
    for (float fe : {44100.0f, 48000.0f, 96000.0f})
        for (const CasBalayage& c :
             {CasBalayage{EBalayage::Automation, 1, 12000.0}, CasBalayage{EBalayage::Automation, 100, 3000.0},
              CasBalayage{EBalayage::Modulation, 1, 12000.0},
              CasBalayage{EBalayage::ModulationControle, 1, 12000.0}})
            EXPECT_LT(TicsBalayage(fe, c.balayage, 3.5f, c.trames, c.haut), -110.0)
                << fe << " sweep " << static_cast<int>(c.balayage) << " every " << c.trames << " frames";
}

// A steady tone while the cutoff jumps across the oversampling threshold, up and down: the two ladders
// cross over in phase, so the tone keeps its level through the crossfade (two paths of different delays
// would cancel each other halfway at a frequency whose period is twice their difference). With the drive
// before the filter, the ladder at the rate takes most of its delay from the drive's own stage instead.
TEST(FiltreDynamiqueReponse, HandoverKeepsASteadyToneAtItsLevel)
{
    for (float fe : {44100.0f, 48000.0f, 96000.0f})
        for (bool monte : {true, false})
            for (int pre : {0, 1})
            {
                Banc b(fe);
                const float bas = 0.1f * fe, haut = 0.15f * fe;
                b.filtre.SetFiltre(monte ? bas : haut, 0.1f, 0.0f, CFiltreDynamique::kTypePasseBas, 1.0f,
                                   0.0f, pre);
                b.filtre.Restart();
                // A period of 2 kRetard samples: delays that differ by kRetard cancel this tone.
                const double f = fe / (2.0 * CFiltreDynamique::kRetard);
                const int periode = 2 * CFiltreDynamique::kRetard;
                const int n = 2 * kTrame * (static_cast<int>(0.25 * fe) / kTrame); // whole frames each side
                const auto x = Sinus(f, fe, n, 0.1);
                const auto avant = b.Rendu(std::vector<float>(x.begin(), x.begin() + n / 2));
                b.filtre.SetFiltre(monte ? haut : bas, 0.1f, 0.0f, CFiltreDynamique::kTypePasseBas, 1.0f,
                                   0.0f, pre);
                const auto apres = b.Rendu(std::vector<float>(x.begin() + n / 2, x.end()));
                auto rms = [periode](const std::vector<float>& s, int debut)
                {
                    double e = 0.0;
                    for (int i = debut; i < debut + periode; ++i)
                        e += static_cast<double>(s[static_cast<std::size_t>(i)]) *
                             s[static_cast<std::size_t>(i)];
                    return std::sqrt(e / periode);
                };
                const double reference = rms(avant, n / 2 - 2 * periode);
                double pire = 0.0;
                for (int debut = 0; debut + periode <= n / 2; debut += periode / 4)
                    pire = std::max(pire, std::fabs(DbAmplitude(rms(apres, debut) / reference)));
                EXPECT_LT(pire, 0.1) << fe << (monte ? " up" : " down") << (pre ? ", drive before" : "");
            }
}

// A sweep across the cutoff (0.12 x rate) where the ladder starts or stops running oversampled, up and
// down: the handover between the two ladders puts no step into the output.
TEST(FiltreDynamiqueReponse, CrossingTheOversamplingThresholdPutsNoTickAboveMinus110Dbfs)
{
    for (float fe : {44100.0f, 48000.0f, 96000.0f})
        for (EBalayage balayage :
             {EBalayage::Automation, EBalayage::Modulation, EBalayage::ModulationControle})
            EXPECT_LT(TicsBalayage(fe, balayage, 3.5f, 1, 0.15 * fe, 0.08 * fe), -110.0)
                << fe << " sweep " << static_cast<int>(balayage);
    // A filter made at one rate and moved to another: its crossfade takes the new rate's length and weights.
    for (auto [feInit, fe] : {std::pair{96000.0f, 44100.0f}, std::pair{44100.0f, 96000.0f}})
        EXPECT_LT(TicsBalayage(fe, EBalayage::Automation, 3.5f, 1, 0.15 * fe, 0.08 * fe, feInit), -110.0)
            << feInit << " to " << fe;
}

// ---- the state-variable filter's output stage ----------------------------------------------------------

// A 6 kHz sine at half scale through the high-pass at 5 Hz and the band-pass at 6 kHz, driven hard after
// the filter (atan(9 x)): the loudest of its odd harmonics that fold back below Nyquist (h5 to 14.1 kHz,
// h7 to 2.1 kHz, h9 to 9.9 kHz, ...), relative to the fundamental. With the curve at the rate they fold at
// full level (-22 dB), at twice the rate -45 dB; the output stage runs it at four times the rate (-130 dB or
// less).
struct CasEtageSortie
{
    int type;
    float cutoff;
    double plafondDb;
};

class FiltreDynamiqueEtageSortie : public ::testing::TestWithParam<CasEtageSortie>
{
};

TEST_P(FiltreDynamiqueEtageSortie, HardDriveAfterTheFilterFoldsBackLittle)
{
    const CasEtageSortie c = GetParam();
    constexpr float fe = 44100.0f;
    constexpr double f0 = 6000.0;
    Banc b(fe);
    b.filtre.SetFiltre(c.cutoff, 0.0f, 0.0f, c.type, 1.0f, 1.0f, 0);
    b.filtre.Restart();
    const int n = static_cast<int>(fe), debut = n / 2;
    const auto s = b.Rendu(Sinus(f0, fe, n, 0.5));
    const double a0 = AmplitudeFenetree(s, f0, fe, debut, n);
    const double bin = fe / (n - debut);
    double pire = -400.0;
    int harmonique = 0;
    for (int h = 3; h <= 15; h += 2)
    {
        const double f = Replie(h * f0, fe);
        if (h * f0 < fe / 2 || std::fabs(std::remainder(f, f0)) < 4 * bin) continue;
        const double db = DbAmplitude(Crete(s, f, bin, fe, debut, n) / a0);
        if (db > pire) pire = db, harmonique = h;
    }
    std::printf("type %d: loudest fold-back h%d %.1f dB\n", c.type, harmonique, pire);
    EXPECT_LE(pire, c.plafondDb) << "type " << c.type << ", harmonic " << harmonique;
}

INSTANTIATE_TEST_SUITE_P(Reglages, FiltreDynamiqueEtageSortie,
                         ::testing::Values(CasEtageSortie{CFiltreDynamique::kTypePasseHaut, 5.0f, -115.0},
                                           CasEtageSortie{CFiltreDynamique::kTypePasseBande, 6000.0f, -115.0},
                                           CasEtageSortie{CFiltreDynamique::kTypePasseBas, 18000.0f,
                                                          -115.0}));

// The stage reads its input from the delay that every path at the rate shares, before the curve; the
// other paths keep their outputs there. A change of type takes the filter's new path at once, but the
// kRetard samples that come out first are the old path's, and must be what it would have output: each
// path's stage applied once (level 0.25 here), neither twice nor not at all.
TEST(FiltreDynamiqueEtageSortie, AChangeOfTypeLetsTheDelayedOutputOfTheOldPathOutUnchanged)
{
    constexpr float fe = 44100.0f, niveau = 0.25f;
    constexpr int trames = 100, changement = 60 * kTrame;
    const auto entree = Sinus(200.0, fe, trames * kTrame, 0.8);
    struct stPassage
    {
        int avant, apres;
        float coupureAvant, coupureApres;
    };
    for (const stPassage p :
         {stPassage{CFiltreDynamique::kTypePasseHaut, CFiltreDynamique::kTypePasseBas, 5.0f, 3000.0f},
          stPassage{CFiltreDynamique::kTypePasseBas, CFiltreDynamique::kTypePasseBande, 3000.0f, 200.0f}})
    {
        auto rendu = [&](bool change)
        {
            Banc b(fe);
            b.filtre.SetFiltre(p.coupureAvant, 0.0f, 0.0f, p.avant, niveau, 0.0f, 0);
            b.filtre.Restart();
            std::vector<float> s;
            for (int debut = 0; debut < trames * kTrame; debut += kTrame)
            {
                if (change && debut == changement)
                    b.filtre.SetFiltre(p.coupureApres, 0.0f, 0.0f, p.apres, niveau, 0.0f, 0);
                b.audio.Remplir([&](int i) { return entree[static_cast<std::size_t>(debut + i)]; });
                b.filtre.Traitement();
                s.insert(s.end(), b.sortie->donnees, b.sortie->donnees + kTrame);
            }
            return s;
        };
        const auto reste = rendu(false), change = rendu(true);
        double ecart = 0.0;
        for (int i = changement; i < changement + CFiltreDynamique::kRetard; ++i)
            ecart = std::max(ecart, std::fabs(static_cast<double>(change[static_cast<std::size_t>(i)]) -
                                              reste[static_cast<std::size_t>(i)]));
        EXPECT_LT(ecart, 1e-4) << "type " << p.avant << " to " << p.apres;
        EXPECT_GT(Crete(reste, changement, changement + CFiltreDynamique::kRetard), 0.5 * niveau);
    }
}
