// The sequencer's clock: clock value and gate arithmetic, tick timing at several tempi, restart, start
// requests, directions, step mode and the step counter's wrap.

#include "SeqFixture.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST_F(SeqFixture, StateAfterInit)
{
    EXPECT_EQ(s.GetCompteur(0), 0);
    EXPECT_EQ(s.GetCompteur(1), 2);
    EXPECT_FLOAT_EQ(s.FrequenceHorloge(), 1.0f);
    for (int p = 0; p < kPistes; ++p)
    {
        EXPECT_EQ(s.IsRecorded(p), 0);
        for (int k : {0, 1, 64, 127})
        {
            EXPECT_EQ(PlanAu(0, p, k), 0.5f);
            EXPECT_EQ(PlanAu(1, p, k), 0.5f);
            EXPECT_EQ(PlanAu(2, p, k), 0.0f);
        }
    }
    EXPECT_EQ(s.IsRunning(), 0);
    EXPECT_EQ(CSeqPolyphonique::sCptInstance.Valeur() >= 1, true);
}

TEST_F(SeqFixture, ClockValueAndStepCount)
{
    struct Cas
    {
        const char* nom;
        float vitesse;
        int nbrPas;
        int synchro;
        double ratio;
        float tempo;
        double horloge; // expected C
        int nbrPasAttendu;
    };
    const Cas cas[] = {
        {"free 2 steps/s", 2.0f, 16, 0, 3.0, 120.0f, 4.0, 16},
        {"free rate ignores the ratio", 1.5f, 8, 0, -4.0, 60.0f, 3.0, 8},
        {"sync 120, ratio 1", 9.0f, 0, 1, 1.0, 120.0f, 4.0, 8},
        {"sync 120, ratio -2 divides", 9.0f, -3, 1, -2.0, 120.0f, 2.0, 8},
        {"sync 90, ratio 2", 9.0f, 1, 1, 2.0, 90.0f, 6.0, 2},
        {"ratio 0 clamps to 1", 9.0f, 200, 1, 0.0, 120.0f, 1.0, 128},
        {"too fast clamps", 1e6f, 32, 0, 1.0, 120.0f, 10000.0, 32},
        {"infinite rate clamps", std::numeric_limits<float>::infinity(), 32, 0, 1.0, 120.0f, 10000.0, 32},
        {"NaN rate keeps the clock", kNaN, 32, 0, 1.0, 120.0f, 10000.0, 32},
        {"NaN tempo keeps the clock", 1.0f, 32, 1, 1.0, kNaN, 10000.0, 32},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.nom);
        s.SetFreqClck(c.vitesse, c.nbrPas, 0, c.synchro, c.ratio, c.tempo);
        EXPECT_DOUBLE_EQ(s.FrequenceHorloge(), c.horloge);
        EXPECT_EQ(s.GetCompteur(1), c.nbrPasAttendu);
    }
}

TEST_F(SeqFixture, GateLengthsFollowFractionAndClock)
{
    s.SetFreqClck(2.0f, 8, 0, 0, 1.0, 120.0f); // C = 4: one step is 0.5 s
    EXPECT_EQ(s.EchantillonsSustain(), 22050);
    EXPECT_EQ(s.EchantillonsPas(), 22051);
    s.SetSustainTime(0.8f);
    EXPECT_EQ(s.EchantillonsSustain(), 17640);
    s.SetSustainTime(-1.0f);
    EXPECT_EQ(s.EchantillonsSustain(), 0);
    s.SetSustainTime(kNaN); // ignored
    EXPECT_EQ(s.EchantillonsSustain(), 0);
    s.SetSustainTime(0.5f);
    s.ChgtFreq(96000.0f);
    EXPECT_EQ(s.EchantillonsSustain(), 24000);
    EXPECT_EQ(s.EchantillonsPas(), 48001);
}

// Ticks at a host tempo land 60/tempo s apart on average, quantised to frames, never drifting.
TEST_F(SeqFixture, TickSpacingAtSeveralTempi)
{
    for (float tempo : {60.0f, 90.0f, 120.0f, 177.0f})
    {
        SCOPED_TRACE(tempo);
        SetUp();
        s.SetFreqClck(1.0f, 16, 0, 1, 1.0, tempo);
        s.Play(1);
        const stTrame premiere = Trame();
        EXPECT_EQ(premiere.avance, 1);
        EXPECT_EQ(premiere.pasChange, 0); // the restart frame stands on the last step and plays nothing
        EXPECT_EQ(premiere.compteur, 15);
        std::vector<long> ticks;
        const int nbrTrames = static_cast<int>(8.0f * kFe / kL);
        for (int f = 1; f <= nbrTrames; ++f)
        {
            const stTrame t = Trame();
            if (t.pasChange)
            {
                EXPECT_EQ(t.compteur, static_cast<int>(ticks.size() % 16));
                ticks.push_back(static_cast<long>(f) * kL);
            }
        }
        const double pas = 60.0 / tempo * kFe;
        ASSERT_GE(ticks.size(), 7u);
        EXPECT_EQ(ticks.front(), kL); // the first tick is the frame after the restart
        for (std::size_t i = 1; i < ticks.size(); ++i)
        {
            EXPECT_NEAR(static_cast<double>(ticks[i] - ticks[i - 1]), pas, kL);
            EXPECT_NEAR(static_cast<double>(ticks[i] - ticks[0]), pas * static_cast<double>(i), kL);
        }
        TearDown();
    }
}

TEST_F(SeqFixture, VeryFastClockTicksAtMostEveryOtherFrame)
{
    s.SetFreqClck(1e5f, 8, 0, 0, 1.0, 120.0f);
    s.Play(1);
    Trame(); // the restart frame
    int precedent = -10;
    int nbrTicks = 0;
    for (int f = 0; f < 200; ++f)
        if (Trame().avance)
        {
            if (f > 0)
            {
                EXPECT_GE(f - precedent, 2);
            }
            precedent = f;
            ++nbrTicks;
        }
    EXPECT_GE(nbrTicks, 90);
}

TEST_F(SeqFixture, RestartWaitsForTheClockAndFollowsTheDirection)
{
    s.SetFreqClck(100.0f, 8, 0, 0, 1.0, 120.0f);
    s.SetHorloge(0);
    s.Play(1);
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(Trame().pasChange, 0);
    EXPECT_EQ(s.IsRunning(), 0);
    s.SetHorloge(1);
    stTrame t = Trame();
    EXPECT_EQ(t.avance, 1);
    EXPECT_EQ(t.compteur, 7);
    t = Trame();
    EXPECT_EQ(t.pasChange, 1);
    EXPECT_EQ(t.compteur, 0);

    s.SetReverse(CSeqPolyphonique::kSensArriere);
    s.Play(1);
    EXPECT_EQ(Trame().compteur, 7);
    t = Trame();
    EXPECT_EQ(t.pasChange, 1);
    EXPECT_EQ(t.compteur, 6);
}

TEST_F(SeqFixture, ForwardOnceStopsTheClockAtTheEnd)
{
    s.SetFreqClck(1e4f, 4, 0, 0, 1.0, 120.0f);
    s.SetReverse(CSeqPolyphonique::kSensUneFois);
    s.Play(1);
    std::vector<int> pas, joues;
    for (int f = 0; f < 40; ++f)
    {
        const stTrame t = Trame();
        if (t.avance) pas.push_back(t.compteur);
        if (t.pasChange) joues.push_back(t.compteur);
    }
    EXPECT_EQ(pas, (std::vector<int>{3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(joues, (std::vector<int>{0, 1, 2, 3})); // every step once
    EXPECT_EQ(s.GetCompteur(0), 0);
    EXPECT_EQ(s.HorlogeOn(), 0);
    EXPECT_EQ(s.IsRunning(), 0);
}

TEST_F(SeqFixture, LoweredStepCountWrapsTheCounterAtItsNextMove)
{
    s.SetFreqClck(1e4f, 16, 0, 0, 1.0, 120.0f);
    s.SetCompteur(12);
    EXPECT_EQ(s.GetCompteur(0), 12);
    s.SetFreqClck(1e4f, 4, 0, 0, 1.0, 120.0f);
    EXPECT_EQ(s.GetCompteur(0), 12); // left where it is
    s.StepByStep(1);
    s.Play(1);
    s.NextStep(0);
    EXPECT_EQ(Trame().compteur, 0);
    // Backwards from beyond the count lands on the last step.
    s.SetFreqClck(1e4f, 16, 1, 0, 1.0, 120.0f);
    s.SetCompteur(12);
    s.SetNbrClck(4);
    s.SetReverse(CSeqPolyphonique::kSensArriere);
    s.NextStep(0);
    EXPECT_EQ(Trame().compteur, 3);
    s.SetCompteur(99);
    EXPECT_EQ(s.GetCompteur(0), 3);
    s.SetCompteur(-5);
    EXPECT_EQ(s.GetCompteur(0), 0);
}

TEST_F(SeqFixture, StepModeMovesOnlyOnRequests)
{
    s.SetFreqClck(100.0f, 4, 1, 0, 1.0, 120.0f);
    EXPECT_EQ(s.ModePas(), 1);
    s.Play(1);
    for (int f = 0; f < 20; ++f)
        EXPECT_EQ(Trame().pasChange, 0);
    s.NextStep(0);
    stTrame t = Trame();
    EXPECT_EQ(t.pasChange, 1);
    EXPECT_EQ(t.compteur, 1);
    EXPECT_EQ(s.GetPasSuivant(1), 1);
    EXPECT_EQ(s.GetPasSuivant(1), 0); // cleared by the read
    s.NextStep(1);
    t = Trame();
    EXPECT_EQ(t.pasChange, 1);
    EXPECT_EQ(t.compteur, 0);
    s.NextStep(1);
    EXPECT_EQ(Trame().compteur, 3); // wraps below 0

    // Input 7: a rising edge advances.
    CSourceFactice pas;
    pas.Controle(0.0f);
    s.ConnectionEntree(CSeqPolyphonique::kEntreePas, pas.Echange(), 7, 0, 0, 0);
    Trame();
    pas.Controle(1.0f);
    EXPECT_EQ(Trame().compteur, 0);
    EXPECT_EQ(Trame().compteur, 0); // held: no further edge
    pas.Controle(0.0f);
    Trame();
    pas.Controle(1.0f);
    EXPECT_EQ(Trame().compteur, 1);

    // A step-mode argument other than 0 counts as step mode.
    s.SetFreqClck(100.0f, 4, 2, 0, 1.0, 120.0f);
    EXPECT_EQ(s.ModePas(), 1);
}

TEST_F(SeqFixture, PreviousStepInClockedModeStartsOver)
{
    s.SetFreqClck(10.0f, 8, 0, 0, 1.0, 120.0f); // C = 20: a step every 4410 samples
    s.Play(1);
    for (int f = 0; f < 600; ++f)
        Trame();
    s.NextStep(1);
    EXPECT_EQ(Trame().compteur, 7);
    const stTrame t = Trame(); // the tick right after lands on the first step
    EXPECT_EQ(t.pasChange, 1);
    EXPECT_EQ(t.compteur, 0);
}

TEST_F(SeqFixture, ResetRequestReturnsToTheFirstStep)
{
    s.SetFreqClck(100.0f, 8, 1, 0, 1.0, 120.0f);
    s.Play(1);
    s.SetCompteur(5);
    s.SetReset();
    EXPECT_EQ(Trame().compteur, 0);
    s.SetReverse(CSeqPolyphonique::kSensArriere);
    s.SetCompteur(2);
    CSourceFactice reset;
    reset.Controle(1.0f);
    s.ConnectionEntree(CSeqPolyphonique::kEntreeReset, reset.Echange(), 6, 0, 0, 0);
    EXPECT_EQ(Trame().compteur, 7);
}

TEST_F(SeqFixture, StepHappenedFlagReadsZeroWhileStopped)
{
    s.SetFreqClck(100.0f, 8, 1, 0, 1.0, 120.0f);
    s.NextStep(0);
    Trame(); // neither playing nor recording: the step still moves
    EXPECT_EQ(s.GetPasSuivant(1), 0);
    s.Play(1);
    EXPECT_EQ(s.GetPasSuivant(1), 0); // the earlier flag was cleared by the read
    s.SetHorloge(0);
    s.NextStep(0);
    Trame();
    EXPECT_EQ(s.GetPasSuivant(1), 0); // clock off
    s.SetHorloge(1);
    EXPECT_EQ(s.GetPasSuivant(1), 0); // and cleared anyway
}

TEST_F(SeqFixture, TriggerPlayModes)
{
    Motif(0, {1.0f, 1.0f, 1.0f, 1.0f});
    Selectionne({0});
    s.SetFreqClck(10.0f, 4, 0, 0, 1.0, 120.0f);
    s.SetTriggPlay(2);
    s.Play(1);
    // No key held: nothing plays.
    for (int f = 0; f < 300; ++f)
        EXPECT_EQ(Trame().trigg[0], 0.0f);
    // The first key after all were released starts on step 0 at once.
    gateClavier.Controle(1.0f);
    stTrame t = Trame();
    EXPECT_EQ(t.compteur, 0);
    EXPECT_EQ(t.trigg[0], 1.0f);
    for (int f = 0; f < 250; ++f)
        t = Trame();
    EXPECT_NE(t.compteur, 0);
    // Releasing the keys ends the notes (gate-only parking keeps the values).
    const float a = t.a[0];
    gateClavier.Controle(0.0f);
    t = Trame();
    EXPECT_EQ(t.gateOuverts[0], 0);
    EXPECT_EQ(t.a[0], a);

    // Mode 1: every keyboard trigger restarts from step 0.
    s.SetTriggPlay(1);
    gateClavier.Controle(1.0f);
    for (int f = 0; f < 300; ++f)
        t = Trame();
    EXPECT_NE(t.compteur, 0);
    triggClavier.Controle(1.0f);
    t = Trame();
    triggClavier.Controle(0.0f);
    EXPECT_EQ(t.compteur, 0);
    EXPECT_EQ(t.pasChange, 1);
    s.SetTriggPlay(7); // not a mode: off
    EXPECT_EQ(s.ModeTriggPlay(), 0);
}

// A key that restarts the pattern (mode 1) while a step's gate is still open starts step 0 as a new note:
// its trigger fires, so the envelopes attack again, whether the gate was within its step or longer.
TEST_F(SeqFixture, TriggerPlayRestartRetriggersUnderAnOpenGate)
{
    for (float fraction : {0.9f, 1.5f})
    {
        SCOPED_TRACE(fraction);
        Motif(0, {1.0f, 1.0f, 1.0f, 1.0f});
        Selectionne({0});
        s.SetFreqClck(10.0f, 4, 0, 0, 1.0, 120.0f);
        s.SetSustainTime(fraction);
        s.SetTriggPlay(1);
        s.Play(1);
        gateClavier.Controle(1.0f);
        triggClavier.Controle(1.0f);
        Trame();
        triggClavier.Controle(0.0f);
        // Into step 1 (a step is 100 frames), its gate open.
        stTrame t{};
        for (int f = 0; f < 150; ++f)
            t = Trame();
        ASSERT_EQ(t.compteur, 1);
        ASSERT_EQ(t.gateOuverts[0], kL);
        triggClavier.Controle(1.0f);
        t = Trame();
        triggClavier.Controle(0.0f);
        EXPECT_EQ(t.compteur, 0);
        EXPECT_EQ(t.trigg[0], 1.0f);
        EXPECT_EQ(t.gateOuverts[0], kL);
        gateClavier.Controle(0.0f);
        Trame();
    }
}
