#include "effects/Delai.h"
#include "effects/GestionFifo.h"
#include "effects/LfoSin.h"
#include "filters/Mesures.h"
#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace mesures;

namespace
{
constexpr int kTrame = 44;

struct Stereo
{
    std::vector<float> l, r;
};

// Runs both channels through the delay in place, frame by frame, as the engine does.
Stereo Rendu(CDelai& d, std::vector<float> l, std::vector<float> r)
{
    for (std::size_t i = 0; i + kTrame <= l.size(); i += kTrame)
        d.TraitementStereo(nullptr, nullptr, l.data() + i, r.data() + i, l.data() + i, r.data() + i, kTrame,
                           0);
    return {l, r};
}

int IndexCrete(const std::vector<float>& s, int debut, int fin)
{
    int k = debut;
    for (int i = debut; i < fin; ++i)
        if (std::fabs(s[static_cast<std::size_t>(i)]) > std::fabs(s[static_cast<std::size_t>(k)])) k = i;
    return k;
}

std::vector<float> Impulsion(int n)
{
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    s[0] = 1.0f;
    return s;
}

struct Delai
{
    explicit Delai(float fe = 44100.0f) { d.Init(fe, kTrame); }
    ~Delai() { d.Fin(); }
    CDelai d;
};
} // namespace

TEST(GestionFifo, IntegerAndFractionalReadsReturnThePastInput)
{
    CGestionFifo f;
    f.Init(100);
    EXPECT_GE(f.RetardMax(), 100);
    for (int i = 0; i < 50; ++i)
        f.Ecrire(static_cast<float>(i));
    EXPECT_EQ(f.Lire(1), 49.0f);
    EXPECT_EQ(f.Lire(10), 40.0f);
    EXPECT_NEAR(f.LireLineaire(10.25f), 39.75f, 1e-5);
    EXPECT_NEAR(f.LireHermite(10.25f), 39.75f, 1e-4) << "a ramp is interpolated exactly";
    EXPECT_EQ(f.Lire(100000), f.Lire(f.RetardMax()));
    EXPECT_TRUE(std::isfinite(f.LireHermite(std::nanf(""))));
}

TEST(LfoSin, RunsAtItsRateWithAConstantAmplitude)
{
    CLfoSin lfo;
    lfo.Init(48000.0f);
    lfo.SetFrequence(5.0);
    std::vector<float> s(48000 * 4);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        s[i] = lfo.Suivant();
        if (i % 44 == 43) lfo.Normalise();
    }
    EXPECT_NEAR(FrequenceZeros(s, 48000.0, 0, static_cast<int>(s.size())), 5.0, 0.01);
    EXPECT_NEAR(Crete(s, 150000, 192000), 1.0, 1e-4);
}

TEST(Delai, FreeAndSyncedTimesLandOnTheRightSample)
{
    struct Cas
    {
        float ms;
        double facteur, tempo;
        int sync;
        double attenduMs;
    };
    const Cas cas[] = {{250.0f, 1.0, 120.0, 0, 250.0},     {1.0f, 1.0, 120.0, 1, 500.0},
                       {1.0f, -2.0, 120.0, 1, 250.0},      {1.0f, 1.5, 120.0, 1, 750.0},
                       {1.0f, -4.0 / 3.0, 90.0, 1, 500.0}, {300.0f, 8.0, 0.0, 1, 300.0}};
    for (float fe : {44100.0f, 96000.0f})
        for (const Cas& c : cas)
        {
            Delai d(fe);
            d.d.SetTemps(c.ms, c.ms, 0.0f, c.facteur, c.facteur, 0.0, c.tempo, c.sync, 0);
            d.d.SetLevel(0.0f, 0.0f, 0.0f, 0.0f);
            d.d.SetDryWet(1.0f);
            d.d.Restart();
            const int n = static_cast<int>(fe);
            const Stereo s = Rendu(d.d, Impulsion(n), Impulsion(n));
            const double attendu = c.attenduMs * 0.001 * fe;
            EXPECT_NEAR(IndexCrete(s.l, 0, n), attendu, 1.0) << c.attenduMs << " ms at " << fe;
            EXPECT_NEAR(IndexCrete(s.r, 0, n), attendu, 1.0) << c.attenduMs << " ms at " << fe;
        }
}

TEST(Delai, TimesClampToTenSecondsAndTheOffsetAddsToTheRight)
{
    Delai d;
    d.d.SetTemps(1.0f, 1.0f, 0.0f, 8.0, 8.0, 0.0, 30.0, 1, 0);
    EXPECT_FLOAT_EQ(d.d.GetTempsGauche(), 10000.0f);
    d.d.SetTemps(-5.0f, 20000.0f, 100.0f, 1.0, 1.0, 1.0, 120.0, 0, 0);
    EXPECT_FLOAT_EQ(d.d.GetTempsGauche(), 0.0f);
    EXPECT_FLOAT_EQ(d.d.GetTempsDroite(), 10000.0f);
    d.d.SetTemps(100.0f, 100.0f, 50.0f, 1.0, 1.0, -4.0, 120.0, 0, 1);
    EXPECT_FLOAT_EQ(d.d.GetTempsOffset(), 125.0f) << "a quarter beat at 120 BPM";
    d.d.SetTemps(100.0f, 100.0f, 50.0f, 1.0, 1.0, -4.0, 120.0, 0, 0);
    d.d.SetDryWet(1.0f);
    d.d.Restart();
    const Stereo s = Rendu(d.d, Impulsion(22000), Impulsion(22000));
    EXPECT_NEAR(IndexCrete(s.l, 0, 22000), 4410, 1);
    EXPECT_NEAR(IndexCrete(s.r, 0, 22000), 6615, 1);
}

TEST(Delai, FeedbackClampsKeepEachSideBelowUnity)
{
    Delai d;
    d.d.SetLevel(1.5f, -2.0f, 0.5f, 0.9f);
    EXPECT_FLOAT_EQ(d.d.GetFeedbackGauche(), 0.99f);
    EXPECT_FLOAT_EQ(d.d.GetFeedbackDroite(), -0.99f);
    EXPECT_FLOAT_EQ(d.d.GetCroiseGauche(), 0.0f);
    EXPECT_FLOAT_EQ(d.d.GetCroiseDroite(), 0.0f);
    d.d.SetLevel(0.5f, 0.2f, 0.9f, -0.9f);
    EXPECT_FLOAT_EQ(d.d.GetCroiseGauche(), 0.49f);
    EXPECT_FLOAT_EQ(d.d.GetCroiseDroite(), -0.79f);
    d.d.SetLevel(std::nanf(""), 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(d.d.GetFeedbackGauche(), 0.0f);
}

TEST(Delai, EachRepeatIsTheFeedbackTimesThePreviousOne)
{
    for (float fb : {0.3f, 0.5f, 0.9f})
    {
        Delai d;
        d.d.SetTemps(100.0f, 100.0f, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0);
        d.d.SetLevel(fb, fb, 0.0f, 0.0f);
        d.d.SetDryWet(1.0f);
        d.d.Restart();
        std::vector<float> e = Sinus(441.0, 44100.0, 6 * 4410, 0.5);
        std::fill(e.begin() + 882, e.end(), 0.0f); // a 20 ms burst
        const Stereo s = Rendu(d.d, e, e);
        double precedent = Rms(s.l, 4410, 4410 + 882);
        EXPECT_NEAR(precedent, 0.5 / std::sqrt(2.0), 0.01);
        for (int k = 2; k <= 5; ++k)
        {
            const double a = Rms(s.l, k * 4410, k * 4410 + 882);
            EXPECT_NEAR(a / precedent, fb, 0.02) << "repeat " << k << " fb " << fb;
            precedent = a;
        }
    }
}

TEST(Delai, DryWetLawMixesInputAndEcho)
{
    for (float wet : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        Delai d;
        d.d.SetTemps(10.0f, 10.0f, 0.0f, 1.0, 1.0, 0.0, 0.0, 0, 0);
        d.d.SetDryWet(wet);
        d.d.Restart();
        const Stereo s = Rendu(d.d, Impulsion(1320), Impulsion(1320));
        EXPECT_NEAR(s.l[0], 1.0f - wet, 1e-6);
        EXPECT_NEAR(s.r[441], wet, 1e-3);
    }
}

TEST(Delai, CrossFeedbackSendsTheLeftEchoToTheRight)
{
    Delai d;
    d.d.SetTemps(100.0f, 150.0f, 0.0f, 1.0, 1.0, 0.0, 0.0, 0, 0);
    d.d.SetLevel(0.0f, 0.0f, 0.0f, 0.5f);
    d.d.SetDryWet(1.0f);
    d.d.Restart();
    const Stereo s = Rendu(d.d, Impulsion(22000), std::vector<float>(22000, 0.0f));
    EXPECT_NEAR(IndexCrete(s.r, 0, 22000), 4410 + 6615, 2);
    // The fed-back part is low-passed, so compare the echoes' areas rather than their peaks.
    EXPECT_NEAR(Somme(s.r, 4410 + 6615 - 10, 4410 + 6615 + 50), 0.5 * Somme(s.l, 4400, 4460), 0.01);
}

TEST(Delai, TimeModulationInputScalesTheTimeByPowersOfTwo)
{
    Delai d;
    CSourceFactice mod;
    mod.Controle(1.0f);
    d.d.ConnectionEntree(0, &mod.echange, 297, 0, 0);
    d.d.AmountConnectionEntree(297, 0, 0, 1.0f);
    EXPECT_EQ(d.d.ConnectionEntree(2, &mod.echange, 5, 0, 0), 0);
    d.d.SetTemps(100.0f, 100.0f, 0.0f, 1.0, 1.0, 0.0, 0.0, 0, 0);
    d.d.SetDryWet(1.0f);
    d.d.Restart();
    const Stereo s = Rendu(d.d, Impulsion(22000), Impulsion(22000));
    EXPECT_NEAR(IndexCrete(s.l, 0, 22000), 8820, 1);
    EXPECT_NEAR(IndexCrete(s.r, 0, 22000), 4410, 1);
    d.d.DeconnectionEntree(0, 297);
    d.d.Restart();
    const Stereo t = Rendu(d.d, Impulsion(22000), Impulsion(22000));
    EXPECT_NEAR(IndexCrete(t.l, 0, 22000), 4410, 1);
}

TEST(Delai, MonoPathDelaysInPlaceWithTheLeftSettings)
{
    Delai d;
    d.d.SetTemps(50.0f, 300.0f, 0.0f, 1.0, 1.0, 0.0, 0.0, 0, 0);
    d.d.SetLevel(0.5f, 0.0f, 0.9f, 0.0f);
    d.d.SetDryWet(0.5f);
    d.d.Restart();
    std::vector<float> s = Impulsion(8800);
    for (std::size_t i = 0; i < s.size(); i += kTrame)
        d.d.TraitementMono(nullptr, s.data() + i, s.data() + i, kTrame, 0);
    EXPECT_NEAR(s[0], 0.5f, 1e-6);
    EXPECT_NEAR(s[2205], 0.5f, 1e-3);
    EXPECT_NEAR(Somme(s, 4400, 4460), 0.25, 1e-3) << "the second echo, fed back at 0.5";
}

TEST(Delai, LoudestLoopStaysBoundedAndRestartSilencesIt)
{
    Delai d;
    d.d.SetTemps(3.0f, 7.0f, 0.0f, 1.0, 1.0, 0.0, 0.0, 0, 0);
    d.d.SetLevel(0.99f, 0.5f, 0.0f, 0.49f);
    d.d.SetDryWet(1.0f);
    d.d.Restart();
    std::vector<float> e = Bruit(10 * 44100, 1.0);
    for (std::size_t i = 0; i < e.size(); i += 3)
        e[i] = 1.0f; // a strong DC part that a plain loop would pile up
    e[1000] = std::nanf("");
    const Stereo s = Rendu(d.d, e, e);
    ASSERT_TRUE(ToutFini(s.l));
    ASSERT_TRUE(ToutFini(s.r));
    EXPECT_LT(Crete(s.l, 0, static_cast<int>(s.l.size())), 5.0);
    d.d.Restart();
    const Stereo t = Rendu(d.d, std::vector<float>(4400, 0.0f), std::vector<float>(4400, 0.0f));
    EXPECT_EQ(Crete(t.l, 0, 4400), 0.0);
}

TEST(Delai, EchoesDieAwayAfterTheInputStops)
{
    for (float fb : {0.0f, 0.5f, 0.9f})
        for (float fe : {44100.0f, 384000.0f})
        {
            Delai d(fe);
            d.d.SetTemps(20.0f, 30.0f, 0.0f, 1.0, 1.0, 0.0, 0.0, 0, 0);
            d.d.SetLevel(fb, fb, 0.0f, 0.0f);
            d.d.SetDryWet(0.7f);
            d.d.Restart();
            std::vector<float> e = Bruit(4400, 1.0);
            e.resize(static_cast<std::size_t>(2.5 * fe) / kTrame * kTrame, 0.0f);
            const Stereo s = Rendu(d.d, e, e);
            const int n = static_cast<int>(s.l.size());
            EXPECT_TRUE(SansDenormal(s.l));
            EXPECT_LT(Crete(s.l, n - 4400, n), 1e-3) << fb << " at " << fe;
        }
}

// The one-pass block (both times settled, reads and writes each in one piece of the lines) against the
// block path of reads then writes it stands for (CDelai::sBlocFondu off): the same output bits, frame after
// frame, with the limiter driven, cross feedback of either sign, a time just long enough for a block and one
// too short, a glide to new times, frames of several lengths (a block of 64 and a rest), the lines' wrap
// (8 kHz: a line of 2^17 samples), a silence long enough to sleep, and a NaN at the input.
TEST(Delai, OnePassBlocksGiveTheBitsOfReadsThenWrites)
{
    struct stCas
    {
        const char* nom;
        float fe;
        float gaucheMs, droiteMs;
        float fbG, fbD, croiseG, croiseD;
        float wet, gain;
        int trame;
        int longueur;
    };
    const stCas cas[] = {
        {"moderate", 44100.0f, 200.0f, 200.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.3f, 44, 30000},
        {"limiter and cross feedback", 44100.0f, 3.0f, 7.0f, 0.99f, -0.5f, 0.0f, -0.49f, 1.0f, 3.0f, 44,
         30000},
        {"just past the block", 44100.0f, 1.48f, 1.0f, 0.7f, 0.6f, 0.2f, 0.3f, 0.4f, 1.0f, 64, 30000},
        {"odd frames", 48000.0f, 375.0f, 500.0f, 0.6f, 0.5f, 0.2f, 0.2f, 0.4f, 1.0f, 101, 30000},
        {"short frames", 96000.0f, 20.0f, 30.0f, -0.9f, 0.9f, 0.0f, 0.0f, 0.7f, 1.5f, 7, 30000},
        {"wrap", 8000.0f, 90.0f, 130.0f, 0.8f, 0.7f, 0.1f, -0.1f, 0.6f, 1.0f, 44, 140000},
    };
    for (const stCas& c : cas)
    {
        std::vector<float> l = Bruit(c.longueur, c.gain), r = Sinus(331.0, c.fe, c.longueur, 0.8 * c.gain);
        for (int i = 0; i < c.longueur; i += 3)
            r[static_cast<std::size_t>(i)] += l[static_cast<std::size_t>(i)];
        std::fill(l.begin() + c.longueur / 2, l.begin() + c.longueur / 2 + c.longueur / 4, 0.0f);
        std::fill(r.begin() + c.longueur / 2, r.begin() + c.longueur / 2 + c.longueur / 4, 0.0f);
        l[static_cast<std::size_t>(c.longueur / 5)] = std::nanf("");
        auto rendu = [&](bool fondu)
        {
            CDelai::sBlocFondu = fondu;
            Delai d(c.fe);
            d.d.SetTemps(c.gaucheMs, c.droiteMs, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0);
            d.d.SetLevel(c.fbG, c.fbD, c.croiseG, c.croiseD);
            d.d.SetDryWet(c.wet);
            d.d.Restart();
            Stereo s{l, r};
            for (int i = 0; i < c.longueur; i += c.trame)
            {
                if (i == c.longueur / 3 / c.trame * c.trame)
                    d.d.SetTemps(1.3f * c.gaucheMs, 0.8f * c.droiteMs, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0);
                const int n = std::min(c.trame, c.longueur - i);
                const std::size_t k = static_cast<std::size_t>(i);
                d.d.TraitementStereo(nullptr, nullptr, s.l.data() + k, s.r.data() + k, s.l.data() + k,
                                     s.r.data() + k, n, 0);
            }
            CDelai::sBlocFondu = true;
            return s;
        };
        const Stereo fondu = rendu(true), blocs = rendu(false);
        for (std::size_t i = 0; i < fondu.l.size(); ++i)
        {
            ASSERT_EQ(std::bit_cast<uint32_t>(fondu.l[i]), std::bit_cast<uint32_t>(blocs.l[i]))
                << c.nom << " " << i;
            ASSERT_EQ(std::bit_cast<uint32_t>(fondu.r[i]), std::bit_cast<uint32_t>(blocs.r[i]))
                << c.nom << " " << i;
        }
        EXPECT_GT(Crete(fondu.l, 0, c.longueur), 0.1) << c.nom;
    }
}
