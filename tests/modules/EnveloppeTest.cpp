#include "modules/Enveloppe.h"
#include "modules/Numerique.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

constexpr int kF = 44;
constexpr float kFe = 44100.0f;

// An envelope initialised, held on output 24 (returned) and driven by a trigger and a gate source as the
// voice does, with sustain level 0.5.
stEchangeAudio* Prepare(CEnveloppe& e, CSourceFactice& trig, CSourceFactice& gate, float attaqueMs,
                        float decayMs, float releaseMs)
{
    e.Init(kFe, kF);
    stEchangeAudio* s = e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
    trig.Controle(0.0f);
    gate.Controle(0.0f);
    e.ConnectionTrigg(CEnveloppe::kEntreeTrigger, trig.Echange(), 1);
    e.ConnectionTrigg(CEnveloppe::kEntreeGate, gate.Echange(), 2);
    e.TempsAttaque(attaqueMs);
    e.TempsDecay(decayMs);
    e.NiveauSustain(0.5f);
    e.TempsRelease(releaseMs);
    return s;
}

// An envelope initialised, held on output 24 (returned), with a trigger, a gate and a stop source.
stEchangeAudio* PrepareDeclencheurs(CEnveloppe& e, CSourceFactice& trig, CSourceFactice& gate,
                                    CSourceFactice& stop)
{
    e.Init(kFe, kF);
    stEchangeAudio* s = e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
    e.ConnectionTrigg(CEnveloppe::kEntreeTrigger, trig.Echange(), 1);
    e.ConnectionTrigg(CEnveloppe::kEntreeGate, gate.Echange(), 2);
    e.ConnectionTrigg(CEnveloppe::kEntreeStop, stop.Echange(), 3);
    return s;
}

// An envelope held on output 24, driven by a trigger and a gate source as the voice does.
class EnveloppeTest : public ::testing::Test
{
protected:
    void SetUp() override { sortie = Prepare(env, trig, gate, 10.0f, 20.0f, 30.0f); }
    void TearDown() override { env.Fin(); }

    // Runs frames, appending output 24 to `trace`; trigger high only in the first frame when `noteOn`.
    void Joue(int trames, bool noteOn = false)
    {
        for (int k = 0; k < trames; ++k)
        {
            trig.Controle(noteOn && k == 0 ? 1.0f : 0.0f);
            if (noteOn && k == 0) gate.Controle(1.0f);
            env.Traitement();
            trace.insert(trace.end(), sortie->donnees, sortie->donnees + kF);
        }
    }
    void Relache() { gate.Controle(0.0f); }

    // Index of the first sample after `depuis` for which the predicate holds, or -1.
    template <typename P> int Premier(P p, int depuis = 0) const
    {
        for (int i = depuis; i < static_cast<int>(trace.size()); ++i)
            if (p(trace[static_cast<std::size_t>(i)])) return i;
        return -1;
    }
    int IndexMax() const
    {
        int m = 0;
        for (int i = 1; i < static_cast<int>(trace.size()); ++i)
            if (trace[static_cast<std::size_t>(i)] > trace[static_cast<std::size_t>(m)]) m = i;
        return m;
    }

    CEnveloppe env;
    stEchangeAudio* sortie = nullptr;
    CSourceFactice trig, gate;
    std::vector<float> trace;
};

// Samples a one-pole from `depart` toward `cible` with time t ms needs to cross `seuil`.
double Traversee(double depart, double cible, double seuil, double tMs)
{
    const double n = 0.001 * kFe * tMs;
    return n * std::log((depart - cible) / (seuil - cible));
}

} // namespace

TEST(Enveloppe, SettersRaiseTimesToTheirMinimums)
{
    CEnveloppe e;
    e.Init(kFe, kF);
    e.TempsAttaque(0.0f);
    e.TempsDecay(0.0f);
    e.TempsSlop(0.0f);
    e.TempsRelease(5.0f);
    EXPECT_EQ(e.TempsAttaqueMs(), 0.001f);
    EXPECT_EQ(e.TempsDecayMs(), 0.1f);
    EXPECT_EQ(e.TempsSlopMs(), 1.0f);
    EXPECT_EQ(e.TempsReleaseMs(), 10.0f);
    e.TempsAttaque(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(e.TempsAttaqueMs(), 0.001f);
    e.Fin();
}

TEST(Enveloppe, QuickAndSustainCoefficientsFollowTheRate)
{
    struct Cas
    {
        float frequence, rapide, sustain;
    };
    for (const Cas& c : {Cas{44100.0f, 0.0022650f, 0.0112738f}, Cas{48000.0f, 0.0020812f, 0.0103626f}})
    {
        CEnveloppe e;
        e.Init(44100.0f, kF);
        e.ChgtFreq(c.frequence);
        EXPECT_NEAR(e.CoefRapide(), c.rapide, 5e-7f);
        EXPECT_NEAR(e.CoefSustain(), c.sustain, 5e-7f);
        e.Fin();
    }
}

TEST(Enveloppe, TempoSyncedDelay)
{
    struct Cas
    {
        float ms;
        double valeur;
        float tempo;
        int synchro;
        float attendu;
    };
    for (const Cas& c : {Cas{7.0f, 0.5, 120.0f, 1, 250.0f}, Cas{7.0f, -4.0, 120.0f, 1, 125.0f},
                         Cas{7.0f, 0.5, 0.0f, 1, 7.0f}, Cas{7.0f, 0.5, 120.0f, 0, 7.0f},
                         Cas{7.0f, 0.5, -120.0f, 1, 7.0f}, Cas{7.0f, 0.0, 120.0f, 1, 0.0f}})
    {
        CEnveloppe e;
        e.Init(kFe, kF);
        e.TempsDelay(c.ms, c.valeur, c.tempo, c.synchro);
        EXPECT_FLOAT_EQ(e.TempsDelayMs(), c.attendu) << c.valeur << " " << c.tempo;
        EXPECT_EQ(e.EchDelay(), static_cast<int>(44.1f * c.attendu));
        e.Fin();
    }
    CEnveloppe e;
    e.Init(kFe, kF);
    e.TempsDelay(1e30f, 0.0, 0.0f, 0);
    EXPECT_EQ(e.EchDelay(), std::numeric_limits<int>::max()); // clamped, not an overflowing conversion
    e.TempsDelay(0.0f, std::numeric_limits<double>::quiet_NaN(), 120.0f, 1);
    EXPECT_EQ(e.EchDelay(), 0);
    e.Fin();
}

TEST_F(EnveloppeTest, NoteOnFromIdleStartsAfterOneFrameAndOneDelaySample)
{
    Joue(1, true);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kDelai);
    EXPECT_EQ(env.GetTrigged(), 1);
    EXPECT_EQ(env.GetTrigged(), 0);
    Joue(1);
    // Frame 0 is the start frame at rest; sample 0 of frame 1 is the one-sample delay.
    EXPECT_EQ(Premier([](float v) { return v != 0.0f; }), kF + 1);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kAttaque);
}

TEST_F(EnveloppeTest, AttackDecaySustainReleaseTimingWithSingleSmoothers)
{
    env.SetOrdre(0, 0, 0, 0, 0);
    Joue(200, true);
    // Attack: one pole toward 1.05, ending at the first sample above 0.999.
    const int debut = kF + 1;
    const int pic = IndexMax();
    EXPECT_NEAR(pic - debut, Traversee(0.0, 1.05, 0.999, 10.0), 2.0);
    EXPECT_NEAR(trace[static_cast<std::size_t>(pic)], 1.0f, 1e-6f);
    // Decay: one pole from 1 toward 0.8 S, ending within 0.001 of S; sustain then holds S.
    const int sustain = Premier([](float v) { return v < 0.501f; }, pic);
    EXPECT_NEAR(sustain - pic, Traversee(1.0, 0.4, 0.501, 20.0), 2.0);
    EXPECT_NEAR(trace.back(), 0.5f, 1e-4f);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kSustain);

    trace.clear();
    Relache();
    Joue(200);
    // The frame in which the release crosses 0.001 is written at rest as a whole.
    const int finRelease = Premier([](float v) { return v == 0.0f; });
    const double traversee = Traversee(0.5, -0.2, 0.001, 30.0);
    EXPECT_LE(finRelease, traversee);
    EXPECT_GT(finRelease, traversee - kF);
    EXPECT_EQ(finRelease % kF, 0);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kFini);
    for (float v : trace)
        ASSERT_GE(v, 0.0f); // the release aims at -0.2 but never goes below 0
}

TEST_F(EnveloppeTest, ASustainOfZeroHoldsZeroAndTheReleaseEndsAtOnce)
{
    env.NiveauSustain(0.0f);
    for (int ordre : {0, 1})
    {
        SCOPED_TRACE(ordre);
        env.SetOrdre(ordre, ordre, ordre, 0, 0);
        trace.clear();
        Joue(600, true);
        ASSERT_EQ(env.GetEtat(), CEnveloppe::kSustain);
        for (std::size_t i = trace.size() - 50 * kF; i < trace.size(); ++i)
            ASSERT_EQ(trace[i], 0.0f) << i;
        Relache();
        Joue(1);
        EXPECT_EQ(env.GetEtat(), CEnveloppe::kFini);
        EXPECT_EQ(trace.back(), 0.0f);
    }
}

namespace
{
// The general step's run (index 0) against the fast paths' (index 1): the same states, frame by frame, and
// every sample within one float ulp.
void AttendMemesRendus(const std::vector<float> (&rendus)[2], const std::vector<int> (&etats)[2])
{
    ASSERT_EQ(etats[0], etats[1]);
    ASSERT_EQ(rendus[0].size(), rendus[1].size());
    for (std::size_t i = 0; i < rendus[0].size(); ++i)
    {
        const auto ulp = [](float v) { return static_cast<std::int64_t>(std::bit_cast<std::int32_t>(v)); };
        ASSERT_LE(std::abs(ulp(rendus[0][i]) - ulp(rendus[1][i])), 1)
            << "sample " << i << ": " << rendus[0][i] << " against " << rendus[1][i];
    }
}

// Renders with the fast paths off, then on (rendu appends the frames' outputs and states), and expects
// the same renders.
template <typename F> void AvecEtSansRapide(F rendu)
{
    std::vector<float> rendus[2];
    std::vector<int> etats[2];
    for (int rapide = 0; rapide < 2; ++rapide)
    {
        CEnveloppe::sRapide = rapide != 0;
        rendu(rendus[rapide], etats[rapide]);
    }
    CEnveloppe::sRapide = true;
    AttendMemesRendus(rendus, etats);
}
} // namespace

// The fast paths (threshold-ended stages four samples at a time, a sustain glide settling once its float
// no longer moves) must give what the general per-sample step gives within a float rounding, with every
// stage change at the same sample, over whole notes of every kind.
TEST(Enveloppe, FastPathsFollowTheGeneralStepWithinFloatRounding)
{
    struct stCas
    {
        int attaque, decay, release, cycle, boucle;
        float sustain, slope, attaqueMs, releaseMs;
        int relacheA; // frame of the gate release
        bool stop;    // a stop pulse at frame 40
        int multi;    // attack count of a multi-attack, 0 without
        int moduleee; // modulation input driven by a slowly moving source, 0 without
    };
    const stCas cas[] = {
        {0, 0, 0, 0, 0, 0.5f, 1.0f, 10.0f, 30.0f, 120, false, 0, 0},
        {1, 1, 1, 0, 0, 0.5f, 1.0f, 10.0f, 30.0f, 120, false, 0, 0},
        {0, 1, 1, 1, 1, 1.0f, 1.0f, 1.0f, 10.0f, 250, false, 0, 0},
        {1, 0, 1, 1, 0, 0.0f, 1.0f, 3.0f, 5.0f, 250, false, 0, 0},
        {0, 1, 0, 0, 1, 0.3f, 0.7f, 5.0f, 20.0f, 200, false, 0, 0},
        {1, 1, 0, 0, 0, 0.0f, 1.0f, 2.0f, 1.0f, 60, false, 0, 0},
        {0, 0, 1, 0, 0, 0.8f, 1.0f, 50.0f, 80.0f, 5, true, 0, 0},
        {1, 1, 1, 0, 0, 1e-30f, 1.0f, 0.1f, 0.1f, 90, false, 0, 0},
        {0, 1, 1, 0, 0, 0.5f, 1.0f, 4.0f, 3000.0f, 60, false, 0, 0},
        {1, 1, 1, 0, 0, 0.5f, 1.0f, 5.0f, 30.0f, 200, false, 3, 0},
        {0, 1, 1, 0, 0, 0.4f, 1.0f, 2.0f, 20.0f, 200, false, 4, CEnveloppe::kEntreeTempsDecay},
        {1, 1, 1, 1, 1, 0.5f, 1.0f, 8.0f, 25.0f, 300, false, 0, CEnveloppe::kEntreeTempsAttaque},
        {0, 1, 1, 0, 0, 0.5f, 1.0f, 8.0f, 60.0f, 150, false, 0, CEnveloppe::kEntreeTempsRelease},
        {0, 1, 1, 0, 0, 0.6f, 1.0f, 3.0f, 30.0f, 250, false, 0, CEnveloppe::kEntreeSustain}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(&c - cas);
        AvecEtSansRapide(
            [&](std::vector<float>& rendu, std::vector<int>& etat)
            {
                CSourceFactice trig, gate, stop, mod;
                CEnveloppe e;
                stEchangeAudio* s = PrepareDeclencheurs(e, trig, gate, stop);
                if (c.moduleee != 0)
                {
                    e.ConnectionEntree(c.moduleee, mod.Echange(), 4, 0, 0);
                    e.AmountConnectionEntree(4, c.moduleee, 0, 1.0f);
                }
                e.SetOrdre(c.attaque, c.decay, c.release, c.cycle, c.boucle);
                if (c.multi != 0) e.TypeMulti(1, c.multi - 1);
                e.NiveauSustain(c.sustain);
                e.NiveauSlop(c.slope);
                e.TempsAttaque(c.attaqueMs);
                e.TempsDecay(15.0f);
                e.TempsSlop(10.0f);
                e.TempsRelease(c.releaseMs);
                for (int k = 0; k < 400; ++k)
                {
                    trig.Controle(k == 0 || k == 300 ? 1.0f : 0.0f);
                    gate.Controle((k < c.relacheA) || (k >= 300 && k < 330) ? 1.0f : 0.0f);
                    stop.Controle(c.stop && k == 40 ? 1.0f : 0.0f);
                    // Times move by up to a factor 2 either way; a sustain factor steps every 70 frames.
                    mod.Controle(c.moduleee == CEnveloppe::kEntreeSustain
                                     ? 0.6f + 0.1f * static_cast<float>((k / 70) % 4)
                                     : 0.125f * std::sin(0.05f * static_cast<float>(k)));
                    e.Traitement();
                    rendu.insert(rendu.end(), s->donnees, s->donnees + kF);
                    etat.push_back(e.GetEtat());
                }
                e.Fin();
            });
    }
}

// A settled sustain that goes on from frame to frame leaves its output as it stands: what follows a change
// in the middle of the hold (a new level, a scaled output taken, a release, a new note, a restart, a
// shorter frame) must be what the general step gives, with the same states.
TEST(Enveloppe, AHeldSustainGoesOnAsTheGeneralStepThroughChanges)
{
    enum EChangement
    {
        kNiveau,
        kNiveauZero,
        kSortieEchelle,
        kRelache,
        kNouvelleNote,
        kRestart,
        kTrameCourte
    };
    for (int changement = kNiveau; changement <= kTrameCourte; ++changement)
    {
        SCOPED_TRACE(changement);
        std::vector<float> rendus[2];
        std::vector<int> etats[2];
        for (int rapide = 0; rapide < 2; ++rapide)
        {
            CEnveloppe::sRapide = rapide != 0;
            CSourceFactice trig, gate;
            CEnveloppe e;
            stEchangeAudio* s = Prepare(e, trig, gate, 2.0f, 5.0f, 20.0f);
            stEchangeAudio* echelle = nullptr;
            for (int k = 0; k < 300; ++k)
            {
                trig.Controle(k == 0 || (changement == kNouvelleNote && k == 150) ? 1.0f : 0.0f);
                gate.Controle(changement == kRelache && k >= 150 ? 0.0f : 1.0f);
                if (k == 150)
                {
                    if (changement == kNiveau) e.NiveauSustain(0.3f);
                    if (changement == kNiveauZero) e.NiveauSustain(0.0f);
                    if (changement == kSortieEchelle)
                    {
                        echelle = e.GetStructureEchangeSortie(CEnveloppe::kSortieEchelle);
                        e.SetOutLevel(0.7f);
                    }
                    if (changement == kRestart) e.Restart();
                }
                const int n = changement == kTrameCourte && k >= 150 && k < 160 ? kF / 2 : kF;
                e.TraitementTrame(n);
                // The record says the frame is constant only when it is, and does while the sustain holds.
                if (s->constante != 0)
                {
                    for (int i = 1; i < kF; ++i)
                        ASSERT_EQ(s->donnees[i], s->donnees[0]) << "frame " << k;
                }
                if (rapide && k == 149)
                {
                    EXPECT_EQ(s->constante, 1);
                }
                rendus[rapide].insert(rendus[rapide].end(), s->donnees, s->donnees + kF);
                if (echelle)
                    rendus[rapide].insert(rendus[rapide].end(), echelle->donnees, echelle->donnees + kF);
                etats[rapide].push_back(e.GetEtat());
            }
            e.Fin();
        }
        CEnveloppe::sRapide = true;
        AttendMemesRendus(rendus, etats);
    }
}

TEST_F(EnveloppeTest, CascadedSmoothersTakeLongerButReachTheSameLevels)
{
    env.SetOrdre(1, 1, 1, 0, 0);
    Joue(300, true);
    const int pic = IndexMax();
    EXPECT_GT(pic - (kF + 1), Traversee(0.0, 1.05, 0.999, 10.0));
    EXPECT_GT(trace[static_cast<std::size_t>(pic)], 0.999f);
    EXPECT_NEAR(trace.back(), 0.5f, 1e-3f);
    Relache();
    Joue(300);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kFini);
}

TEST_F(EnveloppeTest, IdleOutputsAfterTheEnd)
{
    stEchangeAudio* s25 = env.GetStructureEchangeSortie(CEnveloppe::kSortieEchelle);
    stEchangeAudio* s26 = env.GetStructureEchangeSortie(CEnveloppe::kSortieBipolaire);
    stEchangeAudio* s27 = env.GetStructureEchangeSortie(CEnveloppe::kSortieBipolaireEchelle);
    EXPECT_EQ(s25->polarite, kPolariteUnipolaire);
    EXPECT_EQ(s26->polarite, kPolariteBipolaire);
    env.SetOutLevel(0.5f);
    Joue(100, true);
    EXPECT_NEAR(s25->donnees[43], 0.25f, 1e-4f);
    EXPECT_NEAR(s26->donnees[43], 0.0f, 1e-3f);
    EXPECT_NEAR(s27->donnees[43], 0.0f, 1e-3f);
    Relache();
    Joue(200);
    EXPECT_EQ(sortie->donnees[0], 0.0f);
    EXPECT_EQ(s25->donnees[0], 0.0f);
    EXPECT_EQ(s26->donnees[0], -1.0f);
    EXPECT_EQ(s27->donnees[43], -0.5f);
}

TEST_F(EnveloppeTest, SustainAboveAttackEndsTheDecayAtOnce)
{
    env.SetOrdre(0, 0, 0, 0, 0);
    env.NiveauSustain(1.5f);
    Joue(100, true);
    const int pic = Premier([](float v) { return v > 0.999f; });
    ASSERT_GT(pic, 0);
    // The decay ends at its first sample: the sample after the peak is already the sustain level.
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kSustain);
    EXPECT_FLOAT_EQ(trace[static_cast<std::size_t>(pic) + 1], 1.5f);
    EXPECT_FLOAT_EQ(trace.back(), 1.5f);
}

TEST_F(EnveloppeTest, SlopeStageOnlyBelowExactlyOne)
{
    struct Cas
    {
        float slope;
        bool passeParSlope;
    };
    for (const Cas& c : {Cas{1.0f, false}, Cas{0.9f, true}, Cas{0.7f, true}})
    {
        CEnveloppe e;
        e.Init(kFe, kF);
        CSourceFactice g;
        g.Controle(1.0f);
        e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
        e.ConnectionTrigg(CEnveloppe::kEntreeGate, g.Echange(), 1);
        e.TempsAttaque(1.0f);
        e.TempsSlop(100.0f);
        e.NiveauSlop(c.slope);
        bool vu = false;
        for (int k = 0; k < 100; ++k)
        {
            e.Traitement();
            vu = vu || e.GetEtat() == CEnveloppe::kSlope;
        }
        EXPECT_EQ(vu, c.passeParSlope) << c.slope;
        e.Fin();
    }
}

TEST_F(EnveloppeTest, OnTimeHoldsTheAttackLevel)
{
    env.TempsOn(5.0f);
    env.TempsAttaque(1.0f);
    Joue(40, true);
    const int pic = Premier([](float v) { return v >= 1.0f; });
    ASSERT_GT(pic, 0);
    // The attack's last sample and then 220 samples (5 ms) at the attack level.
    const int apres = Premier([](float v) { return v < 1.0f; }, pic);
    EXPECT_EQ(apres - pic, 1 + 220);
}

TEST_F(EnveloppeTest, StopInputFiresOncePerNote)
{
    CSourceFactice stop;
    stop.Controle(0.0f);
    env.ConnectionTrigg(CEnveloppe::kEntreeStop, stop.Echange(), 3);
    Joue(50, true);
    stop.Controle(1.0f);
    Joue(1);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kStop);
    Joue(100);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kFini);
    // Quick release: 10 ms from 0.5 toward -0.2.
    stop.Controle(0.0f);
    Joue(3);
    stop.Controle(1.0f);
    trace.clear();
    Joue(3);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kFini);

    // A new note rearms it.
    stop.Controle(0.0f);
    Joue(50, true);
    stop.Controle(1.0f);
    Joue(1);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kStop);
}

TEST_F(EnveloppeTest, AttackTimeInputScalesByPowersOfTwo)
{
    struct Cas
    {
        float valeur;
        double facteur;
    };
    for (const Cas& c : {Cas{0.125f, 2.0}, Cas{-0.125f, 0.5}, Cas{0.0f, 1.0},
                         Cas{std::numeric_limits<float>::quiet_NaN(), 1.0}})
    {
        CEnveloppe e;
        e.Init(kFe, kF);
        e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
        e.TempsAttaque(10.0f);
        CSourceFactice m, g;
        m.Controle(c.valeur);
        g.Controle(1.0f);
        e.ConnectionEntree(CEnveloppe::kEntreeTempsAttaque, m.Echange(), 5, 0, 0);
        e.AmountConnectionEntree(5, CEnveloppe::kEntreeTempsAttaque, 0, 1.0f);
        e.ConnectionTrigg(CEnveloppe::kEntreeGate, g.Echange(), 1);
        e.Traitement();
        EXPECT_NEAR(e.CoefAttaqueEffectif(), CoefLissageEchantillon(44.1f, 10.0 * c.facteur), 1e-7f)
            << c.valeur;
        e.Fin();
    }
}

TEST(Enveloppe, LevelFactorsOfBothModels)
{
    struct Cas
    {
        int modele;
        float v;
        float amount;
        int mode1;
        float niveau; // effective output level with setting 0.8
    };
    for (const Cas& c :
         {Cas{0, 0.5f, 1.0f, 0, 0.4f}, Cas{0, 0.5f, 1.0f, 1, 1.2f}, Cas{1, 0.5f, 1.0f, 0, 1.2f},
          Cas{1, 0.5f, 0.0f, 1, 0.0f}, Cas{1, -3.0f, 1.0f, 0, 0.0f},
          Cas{0, std::numeric_limits<float>::infinity(), 1.0f, 0, 0.0f}})
    {
        CEnveloppe e;
        e.Init(kFe, kF);
        e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
        e.SetVersion(c.modele);
        e.SetOutLevel(0.8f);
        CSourceFactice m, g;
        m.Controle(c.v);
        g.Controle(1.0f);
        e.ConnectionEntree(CEnveloppe::kEntreeNiveauSortie, m.Echange(), 5, c.mode1, 0);
        e.AmountConnectionEntree(5, CEnveloppe::kEntreeNiveauSortie, 0, c.amount);
        e.ConnectionTrigg(CEnveloppe::kEntreeGate, g.Echange(), 1);
        e.Traitement();
        EXPECT_NEAR(e.NiveauSortieEffectif(), c.niveau, 1e-6f) << c.modele << " " << c.v << " " << c.mode1;
        e.Fin();
    }
}

TEST_F(EnveloppeTest, MultiAttackSeriesRisesFromSustainToTheAttackLevel)
{
    env.SetOrdre(0, 0, 0, 0, 0);
    env.TypeMulti(1, 2); // N = 3
    env.TempsAttaque(2.0f);
    env.TempsDecay(2.0f);
    Joue(3, true);
    Relache(); // a note-off during the series does not release it
    Joue(200);
    // Local maxima of the series.
    std::vector<float> pics;
    for (std::size_t i = 1; i + 1 < trace.size(); ++i)
        if (trace[i] > trace[i - 1] && trace[i] >= trace[i + 1] && trace[i] > 0.1f) pics.push_back(trace[i]);
    ASSERT_EQ(pics.size(), 3u);
    EXPECT_NEAR(pics[0], 0.5f, 2e-3f);
    EXPECT_NEAR(pics[1], 0.75f, 2e-3f);
    EXPECT_NEAR(pics[2], 1.0f, 2e-3f);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kFini);
}

TEST_F(EnveloppeTest, DeconnectionTriggAlwaysEndsWithANoteOff)
{
    Joue(150, true);
    ASSERT_EQ(env.GetEtat(), CEnveloppe::kSustain);
    env.DeconnectionTrigg(CEnveloppe::kEntreeTriggerLibre, 999);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kRelease);
}

// The gate is the sum of every connected source (sources without a frame count for nothing), whatever
// their number: each source alone is too low to start the note, all of them start it.
TEST(Enveloppe, GateSumsEveryConnectedSource)
{
    for (int n = 1; n <= 4; ++n)
        for (bool sansTrame : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << n << " sources" << (sansTrame ? " and one without a frame" : ""));
            std::vector<CSourceFactice> sources(static_cast<std::size_t>(n) + 1);
            CEnveloppe e;
            e.Init(kFe, kF);
            e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
            for (int k = 0; k < n; ++k)
            {
                sources[static_cast<std::size_t>(k)].Controle(0.0f);
                e.ConnectionTrigg(CEnveloppe::kEntreeGate, sources[static_cast<std::size_t>(k)].Echange(),
                                  k + 1);
            }
            CSourceFactice& vide = sources.back();
            vide.echange.donnees = nullptr;
            if (sansTrame) e.ConnectionTrigg(CEnveloppe::kEntreeGate, vide.Echange(), 99);
            e.Traitement();
            EXPECT_EQ(e.GetEtat(), CEnveloppe::kRepos);
            for (int k = 0; k < n; ++k)
                sources[static_cast<std::size_t>(k)].Controle(0.5f / static_cast<float>(n));
            e.Traitement();
            EXPECT_EQ(e.GetEtat(), CEnveloppe::kDelai);
            // One source back at 0: with more than one the sum stays above the release threshold.
            sources[0].Controle(0.0f);
            for (int k = 0; k < 300; ++k)
                e.Traitement();
            EXPECT_EQ(e.GetEtat(), n == 1 ? CEnveloppe::kFini : CEnveloppe::kSustain);
            e.Fin();
        }
}

TEST_F(EnveloppeTest, CycleModeWithLoopRepeatsWhileTheGateIsHeld)
{
    env.SetOrdre(0, 0, 0, 1, 1);
    env.TempsAttaque(1.0f);
    env.TempsDecay(1.0f);
    env.TempsRelease(10.0f);
    env.TempsOff(5.0f);
    Joue(300, true);
    int debuts = 0;
    for (std::size_t i = 1; i < trace.size(); ++i)
        debuts += trace[i - 1] == 0.0f && trace[i] > 0.0f;
    EXPECT_GE(debuts, 5);
    // Gate released: the cycle stops at the end of the next off time.
    Relache();
    Joue(100);
    EXPECT_EQ(env.GetEtat(), CEnveloppe::kFini);
}

TEST_F(EnveloppeTest, LoopRestartsAfterEachReleaseUntilMadeIdle)
{
    env.SetOrdre(0, 1, 1, 0, 1);
    env.TempsAttaque(1.0f);
    env.TempsDecay(1.0f);
    env.TempsRelease(10.0f);
    Joue(10, true);
    Relache();
    Joue(300);
    EXPECT_NE(env.GetEtat(), CEnveloppe::kFini);
    env.SetInActif(1);
    EXPECT_EQ(env.Traitement(), CEnveloppe::kRepos);
}

TEST(Enveloppe, OutputHandOutAndReleaseCounting)
{
    CEnveloppe e;
    e.Init(kFe, kF);
    EXPECT_EQ(e.GetStructureEchangeSortie(3), nullptr);
    EXPECT_EQ(e.OnOff(), 1); // still counted
    e.LibereStructureEchangeSortie(3);
    EXPECT_EQ(e.OnOff(), 0);
    e.LibereStructureEchangeSortie(24);
    EXPECT_EQ(e.Protocole().nbrUtilisateurs, 0);
    EXPECT_EQ(e.ConnectionEntree(11, nullptr, 1, 0, 0), 0);
    EXPECT_EQ(e.DeconnectionEntree(40, 1), 0);
    // Not held: the first Traitement clears once and reports idle.
    EXPECT_EQ(e.Traitement(), CEnveloppe::kRepos);
    e.Fin();
}

TEST(Enveloppe, InstanceCounter)
{
    CEnveloppe::sCptInstance.Reinit();
    {
        CEnveloppe a, b;
        EXPECT_EQ(CEnveloppe::sCptInstance.Valeur(), 2);
    }
    EXPECT_EQ(CEnveloppe::sCptInstance.Valeur(), 0);
}

TEST(Enveloppe, ModulatedReleaseTimeLimitsOfBothModels)
{
    struct Cas
    {
        int modele;
        float somme;
        int releaseActive;
        double tempsMs; // effective release time constant
    };
    const double rapide = 10.0;
    for (const Cas& c : {Cas{0, 2.0f, 1, 30.0 * 65536.0}, Cas{1, 2.0f, 1, 20000.0}, Cas{0, -2.0f, 1, 0.3},
                         Cas{1, 0.25f, 1, 30.0 * 4.0}, Cas{0, 0.25f, 0, rapide}})
    {
        CEnveloppe e;
        e.Init(kFe, kF);
        e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
        e.SetVersion(c.modele);
        e.TempsRelease(30.0f);
        e.ReleaseOn(c.releaseActive);
        CSourceFactice m, g;
        m.Controle(c.somme);
        g.Controle(1.0f);
        e.ConnectionEntree(CEnveloppe::kEntreeTempsRelease, m.Echange(), 5, 0, 0);
        e.AmountConnectionEntree(5, CEnveloppe::kEntreeTempsRelease, 0, 1.0f);
        e.ConnectionTrigg(CEnveloppe::kEntreeGate, g.Echange(), 1);
        e.Traitement();
        EXPECT_NEAR(e.CoefReleaseEffectif() / CoefLissageEchantillon(44.1f, c.tempsMs), 1.0, 1e-5)
            << c.modele << " " << c.somme;
        e.Fin();
    }
}

// A frame at rest whose trigger sources all announce 0 (stEchangeAudio::annonce) reads the words, not the
// sources, and an owner that leaves out the frames of an envelope reported asleep while its words stay
// clear (as the voice does) gets the same: the same states, trigger counts and outputs, bit for bit, as
// reading the sources in every frame, with the sources on one word or two (a second trigger source on the
// gate's word), and with a stop that announces nothing (the frame then reads them all, never asleep).
TEST(Enveloppe, AFrameAtRestOnTheAnnouncingWordsGoesOnAsOneReadingTheSources)
{
    struct stCas
    {
        bool trigger, trigger2, gate, stop, stopSansMot;
    };
    const stCas cas[] = {{true, true, true, true, false},   {true, false, false, false, false},
                         {false, false, true, true, false}, {false, false, true, false, false},
                         {true, true, false, false, false}, {true, true, true, true, true}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(&c - cas);
        constexpr int kFormes = 3; // every source read, the words read, asleep frames left out
        std::vector<float> rendus[kFormes];
        std::vector<int> etats[kFormes];
        int tramesLaissees = 0;
        for (int annonces = 0; annonces < kFormes; ++annonces)
        {
            CEnveloppe::sAnnonces = annonces != 0;
            uint32_t marque = 0;
            CSourceFactice trig, trig2, gate, stop;
            uint32_t motA = 0, motB = 0;
            trig.echange.annonce = stop.echange.annonce = &motA;
            trig2.echange.annonce = gate.echange.annonce = &motB;
            trig.echange.bitAnnonce = 1u << 3;
            stop.echange.bitAnnonce = 1u << 20;
            trig2.echange.bitAnnonce = 1u << 9;
            gate.echange.bitAnnonce = 1u << 7;
            if (c.stopSansMot) stop.echange.annonce = nullptr;
            CEnveloppe e;
            if (annonces == 2) e.MarqueSommeil(&marque, 1u << 1);
            e.Init(kFe, kF);
            stEchangeAudio* s = e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
            if (c.trigger) e.ConnectionTrigg(CEnveloppe::kEntreeTrigger, trig.Echange(), 1);
            if (c.trigger2) e.ConnectionTrigg(CEnveloppe::kEntreeTrigger, trig2.Echange(), 4);
            if (c.gate) e.ConnectionTrigg(CEnveloppe::kEntreeGate, gate.Echange(), 2);
            if (c.stop) e.ConnectionTrigg(CEnveloppe::kEntreeStop, stop.Echange(), 3);
            e.TempsAttaque(2.0f);
            e.NiveauSustain(0.5f);
            e.TempsRelease(3.0f);
            for (int k = 0; k < 600; ++k)
            {
                // Notes at frames 10, 200 and 420 (the last from the second trigger source), gates of 40,
                // 60 and 30 frames, stop pulses at rest and while a note plays.
                const bool note = k == 10 || k == 200;
                const bool note2 = k == 420;
                const bool tenu = (k >= 10 && k < 50) || (k >= 200 && k < 260) || (k >= 420 && k < 450);
                const bool arret = k == 150 || k == 220 || k == 500;
                trig.Controle(note ? 1.0f : 0.0f);
                trig2.Controle(note2 ? 1.0f : 0.0f);
                gate.Controle(tenu ? 1.0f : 0.0f);
                stop.Controle(arret ? 1.0f : 0.0f);
                // A source's bit is set while it holds a value other than 0; other bits of the words are
                // set throughout.
                motA = (note ? trig.echange.bitAnnonce : 0) | (arret ? stop.echange.bitAnnonce : 0) | 1u;
                motB =
                    (note2 ? trig2.echange.bitAnnonce : 0) | (tenu ? gate.echange.bitAnnonce : 0) | (1u << 8);
                const bool dort =
                    e.Endormie() && e.MotAnnonce(0) != nullptr &&
                    ((*e.MotAnnonce(0) & e.MasqueAnnonce(0)) | (*e.MotAnnonce(1) & e.MasqueAnnonce(1))) == 0;
                if (dort)
                    ++tramesLaissees;
                else
                {
                    bool endormie = false;
                    e.Traitement(endormie);
                    if (annonces == 2 && endormie) marque |= 1u << 1;
                }
                rendus[annonces].insert(rendus[annonces].end(), s->donnees, s->donnees + kF);
                etats[annonces].push_back(e.GetEtat());
                etats[annonces].push_back(e.GetTrigged());
            }
            e.Fin();
        }
        CEnveloppe::sAnnonces = true;
        // Most frames at rest are left out, unless a source announces nothing.
        if (c.stopSansMot)
            EXPECT_EQ(tramesLaissees, 0);
        else
            EXPECT_GT(tramesLaissees, 300);
        for (int f = 1; f < kFormes; ++f)
        {
            SCOPED_TRACE(f);
            EXPECT_EQ(etats[0], etats[f]);
            ASSERT_EQ(rendus[0].size(), rendus[f].size());
            for (std::size_t i = 0; i < rendus[0].size(); ++i)
                ASSERT_EQ(std::bit_cast<uint32_t>(rendus[0][i]), std::bit_cast<uint32_t>(rendus[f][i])) << i;
        }
    }
}

// The owner leaves out the frames of an envelope it has marked asleep: every call that may change what a
// frame at rest reads or leaves clears the mark (every call but the const ones and GetTrigged), and so does
// a frame that is not at rest; a frame at rest on announced sources reports the envelope asleep.
TEST(Enveloppe, EveryCallButTheReadsClearsTheSleepMark)
{
    using FAppel = void (*)(CEnveloppe&, CSourceFactice&);
    struct stAppel
    {
        const char* nom;
        FAppel appel;
    };
    const stAppel appels[] = {
        {"Init", [](CEnveloppe& e, CSourceFactice&) { e.Init(kFe, kF); }},
        {"ChgtFreq", [](CEnveloppe& e, CSourceFactice&) { e.ChgtFreq(48000.0f); }},
        {"Restart", [](CEnveloppe& e, CSourceFactice&) { e.Restart(); }},
        {"NoteOn", [](CEnveloppe& e, CSourceFactice&) { e.NoteOn(0); }},
        {"NoteOff", [](CEnveloppe& e, CSourceFactice&) { e.NoteOff(); }},
        {"ForceOff", [](CEnveloppe& e, CSourceFactice&) { e.ForceOff(); }},
        {"SetInActif", [](CEnveloppe& e, CSourceFactice&) { e.SetInActif(1); }},
        {"SetVersion", [](CEnveloppe& e, CSourceFactice&) { e.SetVersion(1); }},
        {"SetOrdre", [](CEnveloppe& e, CSourceFactice&) { e.SetOrdre(0, 1, 1, 1, 0); }},
        {"SetLoop", [](CEnveloppe& e, CSourceFactice&) { e.SetLoop(1); }},
        {"TypeMulti", [](CEnveloppe& e, CSourceFactice&) { e.TypeMulti(1, 2); }},
        {"TempsAttaque", [](CEnveloppe& e, CSourceFactice&) { e.TempsAttaque(5.0f); }},
        {"TempsDecay", [](CEnveloppe& e, CSourceFactice&) { e.TempsDecay(5.0f); }},
        {"TempsSlop", [](CEnveloppe& e, CSourceFactice&) { e.TempsSlop(5.0f); }},
        {"TempsRelease", [](CEnveloppe& e, CSourceFactice&) { e.TempsRelease(5.0f); }},
        {"TempsOn", [](CEnveloppe& e, CSourceFactice&) { e.TempsOn(5.0f); }},
        {"TempsOff", [](CEnveloppe& e, CSourceFactice&) { e.TempsOff(5.0f); }},
        {"TempsDelay", [](CEnveloppe& e, CSourceFactice&) { e.TempsDelay(5.0f, 1.0, 120.0f, 0); }},
        {"NiveauAttaque", [](CEnveloppe& e, CSourceFactice&) { e.NiveauAttaque(0.7f); }},
        {"NiveauSlop", [](CEnveloppe& e, CSourceFactice&) { e.NiveauSlop(0.7f); }},
        {"NiveauSustain", [](CEnveloppe& e, CSourceFactice&) { e.NiveauSustain(0.7f); }},
        {"NiveauDebut", [](CEnveloppe& e, CSourceFactice&) { e.NiveauDebut(0.2f); }},
        {"ReleaseOn", [](CEnveloppe& e, CSourceFactice&) { e.ReleaseOn(0); }},
        {"SetOutLevel", [](CEnveloppe& e, CSourceFactice&) { e.SetOutLevel(0.5f); }},
        {"SetReglage", [](CEnveloppe& e, CSourceFactice&) { e.SetReglage(0.5f); }},
        {"ConnectionEntree", [](CEnveloppe& e, CSourceFactice& m)
         { e.ConnectionEntree(CEnveloppe::kEntreeSustain, m.Echange(), 7, 0, 0); }},
        {"DeconnectionEntree",
         [](CEnveloppe& e, CSourceFactice&) { e.DeconnectionEntree(CEnveloppe::kEntreeSustain, 7); }},
        {"AmountConnectionEntree", [](CEnveloppe& e, CSourceFactice&)
         { e.AmountConnectionEntree(7, CEnveloppe::kEntreeSustain, 0, 0.5f); }},
        {"ConnectionTrigg", [](CEnveloppe& e, CSourceFactice& m)
         { e.ConnectionTrigg(CEnveloppe::kEntreeStop, m.Echange(), 8); }},
        {"DeconnectionTrigg",
         [](CEnveloppe& e, CSourceFactice&) { e.DeconnectionTrigg(CEnveloppe::kEntreeGate, 2); }},
        {"GetStructureEchangeSortie",
         [](CEnveloppe& e, CSourceFactice&) { e.GetStructureEchangeSortie(CEnveloppe::kSortieEchelle); }},
        {"LibereStructureEchangeSortie", [](CEnveloppe& e, CSourceFactice&)
         { e.LibereStructureEchangeSortie(CEnveloppe::kSortieEnveloppe); }},
        {"TraitementTrame", [](CEnveloppe& e, CSourceFactice&) { e.TraitementTrame(kF); }},
        {"Fin", [](CEnveloppe& e, CSourceFactice&) { e.Fin(); }},
    };
    constexpr uint32_t kBit = 1u << 4;
    constexpr uint32_t kAutres = 1u | (1u << 9);
    for (const stAppel& a : appels)
    {
        SCOPED_TRACE(a.nom);
        uint32_t mot = 0;
        uint32_t motTrig = 0;
        CSourceFactice trig, gate, modulation;
        trig.echange.annonce = gate.echange.annonce = &motTrig;
        trig.echange.bitAnnonce = 1u << 2;
        gate.echange.bitAnnonce = 1u << 18;
        CEnveloppe e;
        e.MarqueSommeil(&mot, kBit);
        Prepare(e, trig, gate, 2.0f, 3.0f, 4.0f);
        bool endormie = false;
        e.Traitement(endormie);
        EXPECT_TRUE(endormie);
        mot = kBit | kAutres;
        // Reads leave the mark.
        EXPECT_EQ(e.GetTrigged(), 0);
        EXPECT_EQ(e.GetEtat(), CEnveloppe::kRepos);
        EXPECT_TRUE(e.Endormie());
        a.appel(e, modulation);
        EXPECT_EQ(mot, kAutres);
        e.Fin();
    }
    // A frame that starts a note clears it; a source that announces nothing keeps the envelope awake.
    uint32_t mot = 0;
    CSourceFactice trig, gate;
    uint32_t motTrig = 0;
    trig.echange.annonce = &motTrig;
    trig.echange.bitAnnonce = 1u;
    CEnveloppe e;
    e.MarqueSommeil(&mot, kBit);
    Prepare(e, trig, gate, 2.0f, 3.0f, 4.0f);
    mot = kBit;
    trig.Controle(1.0f);
    motTrig = 1u;
    bool endormie = true;
    e.Traitement(endormie);
    EXPECT_FALSE(endormie);
    EXPECT_EQ(mot, 0u);
    EXPECT_NE(e.GetEtat(), CEnveloppe::kRepos);
    trig.Controle(0.0f);
    motTrig = 0;
    for (int k = 0; k < 200; ++k)
        e.Traitement(endormie);
    EXPECT_EQ(e.GetEtat(), CEnveloppe::kFini);
    EXPECT_TRUE(endormie); // the gate is not read at rest
    CSourceFactice stop;
    e.ConnectionTrigg(CEnveloppe::kEntreeStop, stop.Echange(), 3);
    e.Traitement(endormie);
    EXPECT_FALSE(endormie);
    e.Fin();
}

// A frame at rest that starts nothing reads only the inputs that decide; it must leave the envelope
// where the general frame leaves it, whatever drives it (trigger, gate alone, with or without a stop),
// with pulses, held gates and stops at rest and while it runs.
TEST(Enveloppe, AFrameAtRestTakenShortGoesOnAsTheGeneralFrame)
{
    struct stCas
    {
        bool trigger, gate, stop;
    };
    const stCas cas[] = {{true, true, true},
                         {true, true, false},
                         {false, true, true},
                         {false, true, false},
                         {true, false, true}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(&c - cas);
        AvecEtSansRapide(
            [&](std::vector<float>& rendu, std::vector<int>& etat)
            {
                CSourceFactice trig, gate, stop;
                CEnveloppe e;
                e.Init(kFe, kF);
                stEchangeAudio* s = e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
                stEchangeAudio* echelle = e.GetStructureEchangeSortie(CEnveloppe::kSortieEchelle);
                if (c.trigger) e.ConnectionTrigg(CEnveloppe::kEntreeTrigger, trig.Echange(), 1);
                if (c.gate) e.ConnectionTrigg(CEnveloppe::kEntreeGate, gate.Echange(), 2);
                if (c.stop) e.ConnectionTrigg(CEnveloppe::kEntreeStop, stop.Echange(), 3);
                e.TempsAttaque(2.0f);
                e.TempsDecay(5.0f);
                e.NiveauSustain(0.5f);
                e.TempsRelease(3.0f);
                for (int k = 0; k < 600; ++k)
                {
                    // Notes at frames 10, 200 and 420 (gates of 40, 60 and 30 frames), a stop pulse at rest
                    // (frame 150), one while a note plays (frame 220) and one at rest again (frame 500).
                    const bool note = k == 10 || k == 200 || k == 420;
                    const bool tenu = (k >= 10 && k < 50) || (k >= 200 && k < 260) || (k >= 420 && k < 450);
                    trig.Controle(note ? 1.0f : 0.0f);
                    gate.Controle(tenu ? 1.0f : 0.0f);
                    stop.Controle(k == 150 || k == 220 || k == 500 ? 1.0f : 0.0f);
                    e.Traitement();
                    rendu.insert(rendu.end(), s->donnees, s->donnees + kF);
                    rendu.insert(rendu.end(), echelle->donnees, echelle->donnees + kF);
                    etat.push_back(e.GetEtat());
                    etat.push_back(e.GetTrigged());
                }
                e.Fin();
            });
    }
}

namespace
{
// FNV-1a over the bits of the samples.
std::uint64_t EmpreinteEchantillons(const std::vector<float>& x)
{
    constexpr std::uint64_t kBase = 14695981039346656037ull, kPremier = 1099511628211ull;
    std::uint64_t h = kBase;
    for (float v : x)
    {
        const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            h = (h ^ ((b >> (8 * k)) & 0xffu)) * kPremier;
    }
    return h;
}
} // namespace

// The threshold-ended stages' runs (four samples at a time, from any sample of the frame) keep the bits
// they have always given: frames of every length from 1 to 44 samples, so that a run starts and ends at
// every place within a block of four and in a frame's last one to three samples, through attacks, decays,
// releases, a stop, a retrigger in the release, cascaded smoothers, a first smoother pinned at 0 (a sustain
// of 0) and one tested against the flush threshold (a sustain below it). The prints are those of the run
// before it was laid out as whole blocks and a frame's tail.
TEST(Enveloppe, ThresholdEndedRunsKeepTheirBitsAtEveryFrameLength)
{
    struct stCas
    {
        int attaque, decay, release;
        float sustain, attaqueMs, decayMs, releaseMs;
        int relacheA; // frame of the gate release
        int stopA;    // frame of a stop pulse, -1 without
        std::uint64_t empreinte;
    };
    const stCas cas[] = {{0, 0, 0, 0.5f, 10.0f, 20.0f, 30.0f, 120, -1, 0x62484c5b3ff84e05ull},
                         {1, 1, 1, 0.5f, 10.0f, 20.0f, 30.0f, 120, -1, 0xf238b755a06cf358ull},
                         {0, 1, 0, 0.0f, 3.0f, 7.0f, 5.0f, 90, -1, 0x421ab4ad09d9e6bcull},
                         {1, 0, 1, 0.0f, 1.0f, 2.0f, 40.0f, 60, -1, 0x3a470e61f2e2778full},
                         {1, 1, 1, 1e-30f, 0.1f, 0.3f, 0.2f, 70, -1, 0x3b901a62f786e680ull},
                         {0, 0, 1, 0.7f, 30.0f, 60.0f, 90.0f, 200, 110, 0x61403f89b5a05f44ull},
                         {1, 1, 0, 0.25f, 0.5f, 1.5f, 2.5f, 40, -1, 0x10ff78667bf48693ull},
                         {0, 1, 1, 0.5f, 2.0f, 5.0f, 3000.0f, 100, -1, 0x9b3a701947b1a1f0ull}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(&c - cas);
        CSourceFactice trig, gate, stop;
        CEnveloppe e;
        stEchangeAudio* s = PrepareDeclencheurs(e, trig, gate, stop);
        e.SetOrdre(c.attaque, c.decay, c.release, 0, 0);
        e.NiveauSustain(c.sustain);
        e.TempsAttaque(c.attaqueMs);
        e.TempsDecay(c.decayMs);
        e.TempsRelease(c.releaseMs);
        std::vector<float> rendu;
        constexpr int kTrames = 400, kRedeclenche = 250, kPasLongueur = 7;
        for (int k = 0; k < kTrames; ++k)
        {
            const int n = 1 + (k * kPasLongueur) % kF;
            trig.Controle(k == 0 || k == kRedeclenche ? 1.0f : 0.0f);
            gate.Controle(k < c.relacheA || (k >= kRedeclenche && k < kRedeclenche + c.relacheA / 2) ? 1.0f
                                                                                                     : 0.0f);
            stop.Controle(k == c.stopA ? 1.0f : 0.0f);
            e.TraitementTrame(n);
            rendu.insert(rendu.end(), s->donnees, s->donnees + n);
            rendu.push_back(static_cast<float>(e.GetEtat()));
        }
        e.Fin();
        EXPECT_EQ(EmpreinteEchantillons(rendu), c.empreinte) << std::hex << EmpreinteEchantillons(rendu);
    }
}
