// The engine's sequencer control: the four transport states and the voices they give keyboard 0, the
// trigger-play wiring (deferred during an overdub), a voice-count change while recording, the remembered
// triggers, and recording and playback through the engine's own patch.

#include "MoteurFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
std::set<int> VoixClavier(CAlgoTeskVd& m)
{
    std::set<int> r;
    for (int v = 0; v < CAlgoTeskVd::kNbrSem; ++v)
        if (m.Claviers().IsAlreadyAffected(0, v)) r.insert(v);
    return r;
}
std::set<int> Plage(int a, int b)
{
    std::set<int> r;
    for (int v = a; v < b; ++v)
        r.insert(v);
    return r;
}
} // namespace

TEST(SequenceurMoteur, TransportStatesMoveVoicesBetweenKeyboardAndSequencer)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    EXPECT_EQ(VoixClavier(m), Plage(0, 8));
    m.SetSeqVoiceSelect(0, 1, 0, 1, 0, 0, 0, 0);

    // Recording: keyboard 0 owns only the selected voices.
    m.SetSeqRec(1);
    EXPECT_EQ(VoixClavier(m), (std::set<int>{1, 3}));
    EXPECT_EQ(m.SeqRoutageActif(), 1);
    EXPECT_EQ(m.Sequenceur().EnEnregistrement(), 1);
    EXPECT_EQ(m.Sequenceur().EnLecture(), 0);
    EXPECT_EQ(m.Sequenceur().EchantillonsSustain(), 70560); // gates at 0.8 of a step (C = 1)

    // Changing the selection while recording moves single voices.
    m.SetSeqVoiceSelect(0, 1, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(VoixClavier(m), (std::set<int>{1, 2}));

    // Overdub: the same voices, the sequencer records and plays.
    m.SetSeqPlay(1);
    EXPECT_EQ(VoixClavier(m), (std::set<int>{1, 2}));
    EXPECT_EQ(m.Sequenceur().EnLecture(), 1);
    EXPECT_EQ(m.Sequenceur().EnEnregistrement(), 1);

    // Playing: the keyboard keeps n voices in all, the flagged ones excluded.
    m.SetSeqRec(0);
    EXPECT_EQ(m.SeqRoutageActif(), 0);
    EXPECT_EQ(m.Sequenceur().EnEnregistrement(), 0);
    EXPECT_EQ(VoixClavier(m), (std::set<int>{0, 3, 4, 5, 6, 7}));

    // Off: every voice below n back to the keyboard, the sequencer stopped.
    m.SetSeqPlay(0);
    EXPECT_EQ(VoixClavier(m), Plage(0, 8));
    EXPECT_EQ(m.Sequenceur().EnLecture(), 0);
    EXPECT_EQ(m.IsSeqRunning(), 0);
}

TEST(SequenceurMoteur, EdgeCasesOfTheVoiceAssignment)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    // Record with no track selected: the keyboard owns nothing.
    m.SetSeqRec(1);
    EXPECT_TRUE(VoixClavier(m).empty());
    m.SetSeqRec(0);
    EXPECT_EQ(VoixClavier(m), Plage(0, 8));
    // Play with no track selected leaves the keyboard's voices.
    m.SetSeqPlay(1);
    EXPECT_EQ(VoixClavier(m), Plage(0, 8));
    m.SetSeqPlay(0);
    // n = 4 and all eight tracks: playing takes voices 0..3 and gives none back.
    m.SetNbrPolyphonie(4);
    m.SetSeqVoiceSelect(1, 1, 1, 1, 1, 1, 1, 1);
    m.SetSeqPlay(1);
    EXPECT_TRUE(VoixClavier(m).empty());
    m.SetSeqPlay(0);
    EXPECT_EQ(VoixClavier(m), Plage(0, 4));
}

TEST(SequenceurMoteur, VoiceCountChangeWhileRecording)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    m.SetSeqVoiceSelect(1, 0, 0, 0, 0, 1, 0, 0);
    m.SetSeqRec(1);
    EXPECT_EQ(VoixClavier(m), (std::set<int>{0, 5}));
    // Five voices: track 5 falls outside the count and goes back to no one; recording stays on.
    m.SetNbrPolyphonie(5);
    EXPECT_EQ(VoixClavier(m), (std::set<int>{0}));
    EXPECT_EQ(m.SeqRoutageActif(), 1);
    m.SetNbrPolyphonie(8);
    EXPECT_EQ(VoixClavier(m), (std::set<int>{0, 5}));
    m.SetSeqRec(0);
    EXPECT_EQ(VoixClavier(m), Plage(0, 8));
    EXPECT_EQ(m.SeqRoutageActif(), 0);
}

TEST(SequenceurMoteur, TriggerPlayIsDeferredDuringOverdub)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    m.SetSeqTriggPlay(1);
    EXPECT_EQ(m.SeqTriggPlayApplique(), 1);
    EXPECT_EQ(m.Sequenceur().ModeTriggPlay(), 1);
    m.SetSeqRec(1);
    m.SetSeqPlay(1); // overdub: trigger play off
    EXPECT_EQ(m.SeqTriggPlayApplique(), 0);
    EXPECT_EQ(m.Sequenceur().ModeTriggPlay(), 0);
    m.SetSeqTriggPlay(2); // requested during the overdub: waits
    EXPECT_EQ(m.SeqTriggPlayApplique(), 0);
    m.SetSeqRec(0); // the overdub ends: mode 2 applies
    EXPECT_EQ(m.SeqTriggPlayApplique(), 2);
    EXPECT_EQ(m.Sequenceur().ModeTriggPlay(), 2);
    m.SetSeqTriggPlay(0);
    EXPECT_EQ(m.Sequenceur().ModeTriggPlay(), 0);
    // Mode 2 applied: held keys start the sequencer through the keyboard gate.
    m.SetSeqTriggPlay(2);
    EXPECT_EQ(m.Sequenceur().ModeTriggPlay(), 2);
}

// The keyboard's trigger and gate reach the sequencer's start and keyboard-gate inputs (4 and 5), never
// its reset or step inputs; an overdub cuts them and its end makes them once again.
TEST(SequenceurMoteur, TriggerPlayWiresTheKeyboardToTheStartAndGateInputs)
{
    using S = CSeqPolyphonique;
    struct stEntrees
    {
        int start, gate, reset, pas;
    };
    const auto entrees = [](CAlgoTeskVd& m)
    {
        const S& q = m.Sequenceur();
        return stEntrees{q.NombreEntrees(S::kEntreeStart, 0), q.NombreEntrees(S::kEntreeGateClavier, 0),
                         q.NombreEntrees(S::kEntreeReset, 0), q.NombreEntrees(S::kEntreePas, 0)};
    };
    const auto verifie = [](const stEntrees& e, int attendu)
    {
        EXPECT_EQ(e.start, attendu);
        EXPECT_EQ(e.gate, attendu);
        EXPECT_EQ(e.reset, 0);
        EXPECT_EQ(e.pas, 0);
    };
    for (int mode : {1, 2})
    {
        SCOPED_TRACE(mode);
        CMoteurTest t;
        CAlgoTeskVd& m = *t.moteur;
        verifie(entrees(m), 0);
        m.SetSeqTriggPlay(mode);
        verifie(entrees(m), 1);
        m.SetSeqTriggPlay(3 - mode); // the other mode keeps the same two connections
        verifie(entrees(m), 1);
        m.SetSeqTriggPlay(mode);
        m.SetSeqRec(1);
        m.SetSeqPlay(1);
        verifie(entrees(m), 0);
        m.SetSeqRec(0);
        verifie(entrees(m), 1);
        m.SetSeqTriggPlay(0);
        verifie(entrees(m), 0);
    }
}

TEST(SequenceurMoteur, StepRecordThroughTheKeyboardAndPlayback)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    m.SetSeqClock(4.0f, 8, 1, 0, 1.0, 120.0f); // step by step
    m.SetSeqVoiceSelect(1, 0, 0, 0, 0, 0, 0, 0);
    m.SetSeqRec(1);
    for (int note : {60, 64, 67})
    {
        m.TraitementNoteMidi(note, 1, 100);
        t.Rend(441);
        m.TraitementNoteMidi(note, 0, 0);
        t.Rend(441);
    }
    EXPECT_EQ(m.IsSeqRecorded(0), 1);
    float etats[128], hauteurs[128];
    m.GetSeqData(2, 0, etats);
    m.GetSeqData(0, 0, hauteurs);
    EXPECT_EQ(etats[1], 1.0f);
    EXPECT_EQ(etats[2], 1.0f);
    EXPECT_EQ(etats[3], 1.0f);
    EXPECT_LT(hauteurs[1], hauteurs[2]);
    EXPECT_LT(hauteurs[2], hauteurs[3]);
    m.SetSeqRec(0);

    // Clocked playback at 4 steps per second triggers track 0's voice.
    m.SetSeqClock(4.0f, 8, 0, 0, 1.0, 120.0f);
    m.SetSeqPlay(1);
    int triggs = 0;
    for (int k = 0; k < 50; ++k)
    {
        t.Rend(4410);
        triggs += m.IsSeqTrigg(0);
    }
    EXPECT_GE(triggs, 3);
    EXPECT_EQ(m.IsSeqRunning(), 1);
    // Erase and read at once: the steps are gone.
    m.SetSeqCancel(0);
    m.GetSeqData(2, 0, etats);
    for (float e : etats)
        EXPECT_EQ(e, 0.0f);
    EXPECT_EQ(m.IsSeqTrigg(8), 0);
    EXPECT_EQ(m.IsSeqTrigg(-1), 0);
    m.SetSeqPlay(0);
    EXPECT_EQ(m.IsSeqRunning(), 0);
}

TEST(SequenceurMoteur, ForwardersReachTheSequencer)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    float v[128];
    for (int k = 0; k < 128; ++k)
        v[k] = k == 5 ? 1.0f : 0.0f;
    m.SetSeqData(2, 3, v);
    EXPECT_EQ(m.IsSeqRecorded(3), 1);
    m.SetSeqNbrClock(8);
    EXPECT_EQ(m.GetSeqCompteur(1), 8);
    m.DecalSeq(1);
    float w[128];
    m.GetSeqData(2, 3, w);
    EXPECT_EQ(w[6], 1.0f);
    m.SetSeqCompteur(4);
    EXPECT_EQ(m.GetSeqCompteur(0), 4);
    m.SeqStepByStep(1);
    EXPECT_EQ(m.Sequenceur().ModePas(), 1);
    m.SetSeqTuned(1);
    m.SetSeqReverse(1);
    EXPECT_EQ(m.Sequenceur().Sens(), 1);
    m.SetSeqClockOn(0);
    EXPECT_EQ(m.Sequenceur().HorlogeOn(), 0);
    m.SetSeqClockOn(1);
    m.SetSeqClockReset();
    m.SeqNextStep(0);
    m.SetSeqOutLevel(1.0f, 1.0f, 1.0f);
    m.StartStop(1, 0.0);
    m.ManualStartStop(1, 0.0, 0);
    m.GetSeqData(7, 3, w);  // ignored
    m.SetSeqData(0, 12, v); // ignored
    SUCCEED();
}
