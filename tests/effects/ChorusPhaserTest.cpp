#include "effects/Chorus.h"
#include "effects/Phaser.h"
#include "filters/Mesures.h"
#include "modules/Numerique.h"
#include "modules/SourceFactice.h"
#include "modules/TablesStatiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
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

template <typename F> Stereo Rendu(F traite, std::vector<float> l, std::vector<float> r)
{
    for (std::size_t i = 0; i + kTrame <= l.size(); i += kTrame)
        traite(l.data() + i, r.data() + i, kTrame);
    return {l, r};
}

Stereo RenduChorus(CChorus& c, const std::vector<float>& l, const std::vector<float>& r)
{
    return Rendu([&](float* a, float* b, int n) { c.Traitement(a, b, a, b, n); }, l, r);
}

Stereo RenduPhaser(CPhaser& p, const std::vector<float>& l, const std::vector<float>& r)
{
    return Rendu([&](float* a, float* b, int n) { p.TraitementStereo(a, b, a, b, n); }, l, r);
}

// Local frequency at each rising zero crossing, sampled every crossing.
std::vector<double> FrequencesLocales(const std::vector<float>& s, int debut)
{
    std::vector<double> f;
    double precedent = -1.0;
    for (std::size_t i = static_cast<std::size_t>(debut) + 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f)
        {
            const double t = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (precedent >= 0.0) f.push_back(kFe / (t - precedent));
            precedent = t;
        }
    return f;
}

// Level of s in consecutive blocks.
std::vector<double> Enveloppe(const std::vector<float>& s, int debut, int bloc)
{
    std::vector<double> e;
    for (int i = debut; i + bloc <= static_cast<int>(s.size()); i += bloc)
        e.push_back(Rms(s, i, i + bloc));
    return e;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < n; ++i)
        ma += a[i], mb += b[i];
    ma /= n, mb /= n;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

struct Chorus
{
    Chorus() { c.Init(kFe, kTrame); }
    ~Chorus() { c.Fin(); }
    CChorus c;
};

struct Phaser
{
    Phaser() { p.Init(kFe, tables.GetPtrTable(kTableSinus), kTrame, 0); }
    ~Phaser() { p.Fin(); }
    CTablesStatiques tables;
    CPhaser p;
};
// A phaser sweeping at 3 Hz with resonance, spread and a half mix.
void PrepareBalayage(CPhaser& p, CTablesStatiques& tables)
{
    p.Init(kFe, tables.GetPtrTable(kTableSinus), kTrame, 0);
    p.setParametre(2500.0f, 0.8f, 0.6f, 3.0f, 0.4f);
    p.SetDryWet(0.5f);
}

} // namespace

// ---- chorus ----------------------------------------------------------------------------------------

TEST(Chorus, PitchSwaysAtTheLfoRateAndTheSidesMoveInOpposition)
{
    for (float rate : {0.8f, 2.0f, 5.0f})
    {
        Chorus c;
        c.c.SetParamChorus(10.0f, 1.0f, 0, 0, 1.0f);
        c.c.SetDryWet(1.0f);
        c.c.SetFreqChorus(rate);
        c.c.Restart();
        const int n = 4 * 44100;
        const auto e = Sinus(1000.0, kFe, n, 0.5);
        const Stereo s = RenduChorus(c.c, e, e);
        const auto fl = FrequencesLocales(s.l, 44100), fr = FrequencesLocales(s.r, 44100);
        // Crossings come at about 1000 per second: the period in crossings gives the rate.
        const int periode =
            PeriodeAutocorrelation(fl, static_cast<int>(600 / rate), static_cast<int>(1500 / rate));
        EXPECT_NEAR(1000.0 / periode, rate, 0.05 * rate);
        EXPECT_LT(Correlation(fl, fr), -0.9) << "type 0 sweeps the two sides in opposition";
        double fmin = 1e9, fmax = 0;
        for (double f : fl)
            fmin = std::fmin(fmin, f), fmax = std::fmax(fmax, f);
        // A 5 ms sweep amplitude: the pitch deviation is 2 pi rate x 5 ms.
        EXPECT_NEAR((fmax - fmin) / 2000.0, 2.0 * kPi * rate * 0.005, 0.3 * 2.0 * kPi * rate * 0.005);
    }
}

TEST(Chorus, RateModulationInputWorksInSemitonesAndTheRateIsClamped)
{
    Chorus c;
    CSourceFactice mod;
    mod.Controle(0.25f);
    c.c.ConnectionEntree(0, &mod.echange, 299, 0, 0);
    c.c.AmountConnectionEntree(299, 0, 0, 48.0f);
    c.c.SetFreqChorus(1.0f);
    std::vector<float> l(kTrame), r(kTrame);
    c.c.Traitement(l.data(), r.data(), l.data(), r.data(), kTrame);
    EXPECT_NEAR(c.c.GetFrequenceLfo(), std::pow(1.059463094, 12.0), 1e-4);
    // Back to no modulation (of either sign), the rate is the one set, exactly.
    constexpr float kRate = 0.7f;
    c.c.SetFreqChorus(kRate);
    for (float m : {0.0f, -0.0f})
    {
        mod.Controle(m);
        c.c.Traitement(l.data(), r.data(), l.data(), r.data(), kTrame);
        EXPECT_EQ(c.c.GetFrequenceLfo(), static_cast<double>(kRate));
    }
    c.c.DeconnectionEntree(0, 299);
    c.c.SetFreqChorus(1e6f);
    EXPECT_LE(c.c.GetFrequenceLfo(), 200.0);
}

TEST(Chorus, DryWetLawAndTheUnmodulatedDelay)
{
    Chorus c;
    c.c.SetParamChorus(10.0f, 0.0f, 0, 0, 1.0f);
    c.c.SetDryWet(0.0f);
    c.c.Restart();
    const auto e = Bruit(4400);
    Stereo s = RenduChorus(c.c, e, e);
    EXPECT_EQ(s.l, e);
    // Amount 0: every voice at the type's shortest delay, 3 ms for type 0.
    c.c.SetDryWet(1.0f);
    c.c.Restart();
    std::vector<float> imp(4400, 0.0f);
    imp[0] = 1.0f;
    s = RenduChorus(c.c, imp, imp);
    EXPECT_NEAR(Somme(s.l, 125, 140), 1.0, 1e-3);
    EXPECT_EQ(Crete(s.l, 0, 125), 0.0);
    c.c.SetDryWet(0.5f);
    c.c.SetParamChorus(10.0f, 0.0f, 0, 0, 0.5f);
    c.c.Restart();
    s = RenduChorus(c.c, imp, imp);
    EXPECT_NEAR(s.l[0], 0.5f, 1e-6);
    EXPECT_NEAR(Somme(s.l, 125, 140), 0.25, 1e-3) << "wet x level x delayed";
}

TEST(Chorus, EveryTypeStaysFiniteAndFallsSilentAfterTheInput)
{
    for (int type : {0, 1, 2, 7, -3})
        for (float amount : {0.0f, 1.0f, 5.0f})
        {
            Chorus c;
            c.c.SetParamChorus(100.0f, amount, type, 1, 1.0f);
            c.c.SetDryWet(1.0f);
            c.c.SetFreqChorus(100.0f);
            std::vector<float> e = Bruit(8800, 5.0);
            e[100] = std::nanf("");
            e.resize(e.size() + 8800, 0.0f);
            const Stereo s = RenduChorus(c.c, e, e);
            ASSERT_TRUE(ToutFini(s.l));
            ASSERT_TRUE(ToutFini(s.r));
            EXPECT_EQ(Crete(s.l, 17600 - 100, 17600), 0.0) << type;
            std::vector<float> m = Bruit(880);
            c.c.TraitementMono(m.data(), m.data(), kTrame);
            EXPECT_TRUE(ToutFini(m));
        }
}

TEST(Chorus, ThreeVoiceTypesSpreadThePitchAcrossTheSides)
{
    for (int type : {1, 2})
    {
        Chorus c;
        c.c.SetParamChorus(10.0f, 1.0f, type, 0, 1.0f);
        c.c.SetDryWet(1.0f);
        c.c.SetFreqChorus(1.0f);
        c.c.Restart();
        const auto e = Sinus(1000.0, kFe, 3 * 44100, 0.5);
        const Stereo s = RenduChorus(c.c, e, e);
        EXPECT_GT(Rms(s.l, 44100, 3 * 44100), 0.2);
        EXPECT_GT(Rms(s.r, 44100, 3 * 44100), 0.2);
        double difference = 0.0;
        for (int i = 44100; i < 3 * 44100; ++i)
            difference += std::fabs(s.l[static_cast<std::size_t>(i)] - s.r[static_cast<std::size_t>(i)]);
        EXPECT_GT(difference / (2 * 44100), 0.05) << "the sides differ, type " << type;
    }
}

// ---- phaser ----------------------------------------------------------------------------------------

TEST(Phaser, StaticNotchesSitWhereTheAllPassChainTurnsByOddHalfTurns)
{
    Phaser p;
    p.p.setParametre(2000.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    p.p.SetDryWet(0.5f);
    auto gain = [&](double f)
    {
        p.p.Restart();
        const auto e = Sinus(f, kFe, 22050, 0.5);
        const Stereo s = RenduPhaser(p.p, e, e);
        return Amplitude(s.l, f, kFe, 11025, 22050) / 0.5;
    };
    // Each stage turns by 90 degrees at the sweep frequency: six of them make 540.
    EXPECT_LT(DbAmplitude(gain(2000.0)), -30.0);
    EXPECT_LT(DbAmplitude(gain(2000.0 * std::tan(kPi / 12.0))), -30.0);
    EXPECT_GT(DbAmplitude(gain(1000.0)), -6.0);
    EXPECT_GT(DbAmplitude(gain(100.0)), -1.0);
}

TEST(Phaser, SweepRunsAtTheRateAndTheSpreadShiftsTheRightSide)
{
    for (float rate : {0.5f, 2.0f})
    {
        Phaser p;
        p.p.setParametre(4000.0f, 1.0f, 0.5f, rate, 1.0f);
        p.p.SetDryWet(0.5f);
        const int n = 6 * 44100;
        const auto e = Bruit(n, 0.5);
        const Stereo s = RenduPhaser(p.p, e, e);
        // Band level around 800 Hz seen through the moving notches: compare the output with the input.
        const auto el = Enveloppe(s.l, 0, 441), er = Enveloppe(s.r, 0, 441);
        const int periode =
            PeriodeAutocorrelation(el, static_cast<int>(60 / rate), static_cast<int>(150 / rate));
        EXPECT_NEAR(100.0 / periode, rate, 0.08 * rate);
        EXPECT_LT(Correlation(el, er), 0.0) << "half a cycle apart at spread 1";
    }
    Phaser p;
    p.p.setParametre(4000.0f, 1.0f, 0.5f, 1.0f, 0.0f);
    p.p.SetDryWet(0.5f);
    const auto e = Bruit(2 * 44100, 0.5);
    const Stereo s = RenduPhaser(p.p, e, e);
    EXPECT_EQ(s.l, s.r) << "no spread: both sides alike";
}

TEST(Phaser, RateInputAndSettingsClamp)
{
    Phaser p;
    p.p.setParametre(100000.0f, 3.0f, 9.0f, 1e6f, -2.0f);
    EXPECT_FLOAT_EQ(p.p.GetAmount(), 1.0f);
    EXPECT_FLOAT_EQ(p.p.GetFeedback(), CPhaser::kFeedbackMax);
    EXPECT_LE(p.p.GetRate(), 200.0f);
    EXPECT_FLOAT_EQ(p.p.GetDephasage(), 0.0f);
    CSourceFactice mod;
    mod.Controle(1.0f);
    EXPECT_EQ(p.p.ConnectionEntree(0, &mod.echange, 300, 0, 0), 0);
    EXPECT_EQ(p.p.ConnectionEntree(1, &mod.echange, 300, 0, 0), 0);
    p.p.AmountConnectionEntree(300, 0, 0, 12.0f);
    p.p.setParametre(2000.0f, 1.0f, 0.0f, 0.5f, 0.0f);
    p.p.SetDryWet(0.5f);
    const int n = 6 * 44100;
    const Stereo s = RenduPhaser(p.p, Bruit(n, 0.5), Bruit(n, 0.5));
    const auto el = Enveloppe(s.l, 0, 441);
    const int periode = PeriodeAutocorrelation(el, 60, 150);
    EXPECT_NEAR(100.0 / periode, 0.5 * std::pow(1.059463094, 12.0), 0.08);
}

TEST(Phaser, FullResonanceStaysBoundedAndDecaysWithoutDenormals)
{
    for (float sweep : {1000.0f, 8000.0f, 30000.0f})
    {
        Phaser p;
        p.p.setParametre(sweep, 1.0f, 1.0f, 100.0f, 0.5f);
        p.p.SetDryWet(1.0f);
        std::vector<float> e = Bruit(8800, 5.0);
        e[10] = std::nanf("");
        e.resize(e.size() + 44100, 0.0f);
        const Stereo s = RenduPhaser(p.p, e, e);
        ASSERT_TRUE(ToutFini(s.l));
        EXPECT_TRUE(SansDenormal(s.l));
        EXPECT_LT(Crete(s.l, 0, static_cast<int>(s.l.size())), 200.0);
        EXPECT_LT(Crete(s.l, static_cast<int>(s.l.size()) - 441, static_cast<int>(s.l.size())), 1e-4);
    }
}

// The sweep's control points lie every 16 samples from a frame's start (at this rate): a long frame, whose
// points are computed ahead in groups, gives the same bits as frames of one segment each, whose points
// follow one by one, with the last segment short.
TEST(Phaser, ALongFrameGivesTheBitsOfFramesOfOneSegment)
{
    CTablesStatiques tables;
    CPhaser longue, courtes;
    for (CPhaser* p : {&longue, &courtes})
        PrepareBalayage(*p, tables);
    for (const int n : {600, 16 * 16, 16 * 16 + 16, 16 * 16 + 1, 5})
    {
        SCOPED_TRACE("frame of " + std::to_string(n));
        std::vector<float> l(static_cast<std::size_t>(n)), r(l.size());
        for (int i = 0; i < n; ++i)
        {
            l[static_cast<std::size_t>(i)] = 0.5f * std::sin(0.031f * static_cast<float>(i));
            r[static_cast<std::size_t>(i)] = 0.4f * std::sin(0.017f * static_cast<float>(i) + 1.0f);
        }
        std::vector<float> l1 = l, r1 = r;
        longue.TraitementStereo(l.data(), r.data(), l.data(), r.data(), n);
        for (int debut = 0; debut < n; debut += 16)
        {
            const int len = std::min(16, n - debut);
            courtes.TraitementStereo(l1.data() + debut, r1.data() + debut, l1.data() + debut,
                                     r1.data() + debut, len);
        }
        EXPECT_EQ(std::memcmp(l.data(), l1.data(), sizeof(float) * l.size()), 0);
        EXPECT_EQ(std::memcmp(r.data(), r1.data(), sizeof(float) * r.size()), 0);
    }
}

// A frame runs its inputs and outputs in runs of up to 64 samples: in place or into other buffers, in
// frames of any length, the output is the same, and a non-finite input sample reads as 0.
TEST(Phaser, FramesOfAnyLengthInPlaceOrNotGiveTheSameOutput)
{
    CTablesStatiques tables;
    CPhaser enPlace, separe;
    for (CPhaser* p : {&enPlace, &separe})
        PrepareBalayage(*p, tables);
    constexpr int kN = 6000;
    std::vector<float> l(kN), r(kN);
    for (int i = 0; i < kN; ++i)
    {
        l[static_cast<std::size_t>(i)] = 0.5f * std::sin(0.031f * static_cast<float>(i));
        r[static_cast<std::size_t>(i)] = 0.4f * std::sin(0.017f * static_cast<float>(i) + 1.0f);
    }
    l[1234] = NAN;
    std::vector<float> l0 = l, r0 = r, l1 = l, r1 = r, ol(kN), orr(kN);
    const int tailles[] = {44, 1, 3, 64, 600, 7, 65, 130, 2};
    for (int debut = 0, k = 0; debut < kN; ++k)
    {
        const int len = std::min(tailles[k % 9], kN - debut);
        enPlace.TraitementStereo(l0.data() + debut, r0.data() + debut, l0.data() + debut, r0.data() + debut,
                                 len);
        separe.TraitementStereo(l1.data() + debut, r1.data() + debut, ol.data() + debut, orr.data() + debut,
                                len);
        debut += len;
    }
    double crete = 0.0;
    for (int i = 0; i < kN; ++i)
    {
        const auto u = static_cast<std::size_t>(i);
        ASSERT_EQ(l0[u], ol[u]) << i;
        ASSERT_EQ(r0[u], orr[u]) << i;
        ASSERT_TRUE(std::isfinite(ol[u])) << i;
        crete = std::max(crete, static_cast<double>(std::fabs(ol[u])));
    }
    EXPECT_GT(crete, 0.1);
    EXPECT_EQ(std::memcmp(l1.data(), l.data(), sizeof(float) * kN), 0) << "inputs read only";
}

namespace
{
// The sections' former form, one channel at a time: y1, y2 and y4, y5 section by section from y0 and y3,
// G interpolated along each segment and a = 2G - 1, b = 2 (1 - G) formed from it, the states as
// s' = (y' + y) - s. Its frames run as CPhaser's do: the sweep points through CPhaser::Coefficients (of a
// phaser with the same settings), the same LFO steps, the same sleep and flushes.
class CPhaserForme
{
public:
    CPhaserForme(const CPhaser& p, float fe) : reglages(p), fe(fe) {}

    void Trame(const float* inL, const float* inR, float* outL, float* outR, int n)
    {
        const double pasPhase = std::min<double>(reglages.GetRate(), 200.0) / fe;
        const double decalage = 0.5 * reglages.GetDephasage();
        const float wet = reglages.GetDryWet(), sec = 1.0f - wet;
        const double fb = reglages.GetFeedback();
        const float* in[2] = {inL, inR};
        float* out[2] = {outL, outR};
        if (Silencieux(inL, n) && Silencieux(inR, n) && Eteint())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    out[c][i] = sec * ZeroSiNonFini(in[c][i]);
            canaux[0] = canaux[1] = stCanal{};
            phase += static_cast<double>(n) * pasPhase;
            phase -= std::floor(phase);
            return;
        }
        const double pointsParCycle = pasPhase > 0.0 ? 1.0 / (128.0 * pasPhase) : 16.0;
        const int pas =
            pointsParCycle >= 16.0 ? 16 : (pointsParCycle < 1.0 ? 1 : static_cast<int>(pointsParCycle));
        if (phase != phaseFin)
        {
            const double p[2] = {phase, phase + decalage};
            reglages.Coefficients(p, coef, 2);
        }
        std::vector<double> x[2], y[2];
        for (int c = 0; c < 2; ++c)
        {
            x[c].resize(static_cast<std::size_t>(n));
            y[c].resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                x[c][static_cast<std::size_t>(i)] = ZeroSiNonFini(in[c][i]);
        }
        for (int debut = 0; debut < n; debut += pas)
        {
            const int len = std::min(pas, n - debut);
            phase += static_cast<double>(len) * pasPhase;
            phase -= std::floor(phase);
            const double p[2] = {phase, phase + decalage};
            double fin[2];
            reglages.Coefficients(p, fin, 2);
            for (int c = 0; c < 2; ++c)
            {
                double* s = canaux[c].etat;
                double& r = canaux[c].retour;
                const double pasCoef = (fin[c] - coef[c]) / len;
                for (int i = debut; i < debut + len; ++i)
                {
                    const double a = 2.0 * coef[c] - 1.0, b = 2.0 * (1.0 - coef[c]);
                    const double a2 = a * a, ab = a * b, a3 = a2 * a, a2b = a2 * b;
                    const double xi = x[c][static_cast<std::size_t>(i)];
                    const double c3 = (a2b * s[0] + ab * s[1]) + b * s[2];
                    const double c6 = (a2b * s[3] + ab * s[4]) + b * s[5];
                    const double y0 = xi + fb * r;
                    const double y3 = (a3 * fb) * r + (a3 * xi + c3);
                    const double y6 = a3 * y3 + c6;
                    const double y1 = a * y0 + b * s[0], y2 = a * y1 + b * s[1];
                    const double y4 = a * y3 + b * s[3], y5 = a * y4 + b * s[4];
                    const double ys[7] = {y0, y1, y2, y3, y4, y5, y6};
                    for (int k = 0; k < CPhaser::kNbrEtages; ++k)
                        s[k] = (ys[k + 1] + ys[k]) - s[k];
                    r = y6;
                    y[c][static_cast<std::size_t>(i)] = y6;
                    coef[c] += pasCoef;
                }
                coef[c] = fin[c];
            }
        }
        phaseFin = phase;
        for (int c = 0; c < 2; ++c)
        {
            for (int i = 0; i < n; ++i)
                out[c][i] = static_cast<float>(static_cast<double>(wet) * y[c][static_cast<std::size_t>(i)] +
                                               static_cast<double>(sec) * x[c][static_cast<std::size_t>(i)]);
            stCanal& k = canaux[c];
            if (!std::isfinite(k.retour)) k = stCanal{};
            for (double& s : k.etat)
                FlushDenormalDouble(&s, kSeuilRepos);
            FlushDenormalDouble(&k.retour, kSeuilRepos);
        }
    }

private:
    struct stCanal
    {
        double etat[CPhaser::kNbrEtages] = {};
        double retour = 0.0;
    };

    bool Eteint() const
    {
        for (const stCanal& c : canaux)
        {
            if (!(std::fabs(c.retour) < kSeuilSilence)) return false;
            for (double s : c.etat)
                if (!(std::fabs(s) < kSeuilSilence)) return false;
        }
        return true;
    }

    const CPhaser& reglages;
    float fe;
    stCanal canaux[2];
    double coef[2] = {};
    double phase = 0.0, phaseFin = -1.0;
};

// Three saws of a minor chord, each with its own phase, at a quarter of full scale.
std::vector<float> AccordScies(int n)
{
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        double v = 0.0;
        for (double f : {220.0, 261.63, 329.63})
        {
            const double t = f * i / kFe + f / 1000.0;
            v += 2.0 * (t - std::floor(t)) - 1.0;
        }
        s[static_cast<std::size_t>(i)] = static_cast<float>(0.25 * v);
    }
    return s;
}

// A sine whose frequency glides from 40 Hz to 16 kHz, exponentially.
std::vector<float> Glissando(int n)
{
    std::vector<float> s(static_cast<std::size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i)
    {
        phase += 40.0 * std::pow(400.0, static_cast<double>(i) / n) / kFe;
        s[static_cast<std::size_t>(i)] =
            static_cast<float>(0.5 * std::sin(2.0 * kPi * (phase - std::floor(phase))));
    }
    return s;
}
} // namespace

// The sections through a and a^2 from y0 and y3 (and a moved along each segment instead of G) change the
// roundings only: against the former form, on a saw chord, noise and a glide, at sweep rates from 0.07 to
// 200 Hz and every resonance up to the highest, each sample lies within 1e-5 of the output's RMS
// (-100 dB; the largest seen is printed), and a NaN, denormal inputs and a silence long enough for both to
// sleep give the same exact zeros and no denormal.
TEST(Phaser, ShortChainSectionsStayWithinRoundingOfTheFormerForm)
{
    constexpr int kN = 22050;
    const std::vector<float> signaux[] = {AccordScies(kN), Bruit(kN, 0.5), Glissando(kN)};
    double pire = 0.0;
    for (const float rate : {0.07f, 0.5f, 3.0f, 20.0f, 200.0f})
        for (const float resonance : {0.0f, 0.1f, 0.6f, 1.0f})
            for (std::size_t k = 0; k < std::size(signaux); ++k)
            {
                SCOPED_TRACE("rate " + std::to_string(rate) + ", resonance " + std::to_string(resonance) +
                             ", signal " + std::to_string(k));
                Phaser p;
                p.p.setParametre(k == 2 ? 4000.0f : 1700.0f, k == 1 ? 1.0f : 0.7f, resonance, rate, 0.5f);
                p.p.SetDryWet(0.5f);
                CPhaserForme forme(p.p, kFe);
                std::vector<float> l = signaux[k], r = signaux[(k + 1) % std::size(signaux)];
                if (k == 0)
                {
                    // A NaN, denormals, then a silence of two seconds and the chord's return.
                    l[5000] = std::nanf("");
                    for (int i = 9000; i < 9100; ++i)
                        l[static_cast<std::size_t>(i)] = r[static_cast<std::size_t>(i)] = 1e-40f;
                    std::fill(l.begin() + 9100, l.end(), 0.0f);
                    std::fill(r.begin() + 9100, r.end(), 0.0f);
                    l.resize(kN + 2 * 44100, 0.0f);
                    r.resize(l.size(), 0.0f);
                    const std::vector<float> retour = AccordScies(kN);
                    l.insert(l.end(), retour.begin(), retour.end());
                    r.insert(r.end(), retour.begin(), retour.end());
                }
                std::vector<float> l0(l.size()), r0(l.size()), l1(l.size()), r1(l.size());
                for (std::size_t i = 0; i + kTrame <= l.size(); i += kTrame)
                {
                    p.p.TraitementStereo(l.data() + i, r.data() + i, l0.data() + i, r0.data() + i, kTrame);
                    forme.Trame(l.data() + i, r.data() + i, l1.data() + i, r1.data() + i, kTrame);
                }
                for (const auto& [nouveau, ancien] : {std::pair{&l0, &l1}, std::pair{&r0, &r1}})
                {
                    const double rms = Rms(*ancien, 0, static_cast<int>(ancien->size()));
                    ASSERT_GT(rms, 0.01);
                    double ecart = 0.0;
                    for (std::size_t i = 0; i < ancien->size(); ++i)
                    {
                        ASSERT_TRUE(std::isfinite((*nouveau)[i])) << i;
                        ecart = std::max(ecart, std::fabs(static_cast<double>((*nouveau)[i]) - (*ancien)[i]));
                    }
                    EXPECT_LT(ecart, 1e-5 * rms);
                    pire = std::max(pire, ecart / rms);
                    EXPECT_TRUE(SansDenormal(*nouveau));
                }
                if (k == 0)
                {
                    // Asleep in the silence's second half, in both forms: the same exact zeros.
                    for (int i = kN + 44100; i < kN + 2 * 44100; ++i)
                    {
                        ASSERT_EQ(l0[static_cast<std::size_t>(i)], 0.0f) << i;
                        ASSERT_EQ(l1[static_cast<std::size_t>(i)], 0.0f) << i;
                        ASSERT_EQ(r0[static_cast<std::size_t>(i)], 0.0f) << i;
                    }
                }
            }
    std::printf("largest error relative to the output's RMS: %.1f dB\n", 20.0 * std::log10(pire));
}
