// The sequencer's record and play: recording in clocked and step modes, gates and triggers, ties and
// free length, tuned mode, parking, erase, rotation, step data and the routing protocol.

#include "SeqFixture.h"

#include <cmath>

TEST_F(SeqFixture, ClockedRecordWritesAtTheRunningStep)
{
    Selectionne({0, 2});
    s.SetFreqClck(10.0f, 8, 0, 0, 1.0, 120.0f);
    s.SetKeybConnecte(1);
    s.Play(0);
    Trames(3);
    const int pas = s.GetCompteur(0);
    const stTrame t = Note(2, 0.5f, -0.2f);
    EXPECT_EQ(PlanAu(0, 2, pas), 0.75f);
    EXPECT_FLOAT_EQ(PlanAu(1, 2, pas), 0.4f);
    EXPECT_EQ(PlanAu(2, 2, pas), 1.0f);
    EXPECT_EQ(s.IsRecorded(2), 1);
    EXPECT_EQ(s.IsRecorded(0), 0);
    EXPECT_FLOAT_EQ(t.a[2], 0.5f); // the targets take the recorded values at once
    // A track that is not selected records nothing.
    Note(1, 0.3f, 0.3f);
    EXPECT_EQ(s.IsRecorded(1), 0);
    // No trigger, no record: a moving key pitch alone changes nothing in clocked mode.
    hauteur[2].Controle(-0.5f);
    Trames(2);
    EXPECT_EQ(PlanAu(0, 2, pas), 0.75f);
}

TEST_F(SeqFixture, StepModeRecordAdvancesPerNoteAndChordsFillSuccessiveSteps)
{
    Selectionne({0, 1, 2});
    s.SetFreqClck(10.0f, 16, 1, 0, 1.0, 120.0f);
    s.SetKeybConnecte(1);
    Note(0, 0.1f, 0.9f);
    EXPECT_EQ(s.GetCompteur(0), 1);
    EXPECT_FLOAT_EQ(PlanAu(0, 0, 1), 0.55f);
    EXPECT_EQ(s.GetPasSuivant(1), 1);
    // A chord in one frame: three notes, three steps.
    for (int p : {0, 1, 2})
    {
        hauteur[p].Controle(0.1f * static_cast<float>(p));
        trigg[p].Controle(1.0f);
    }
    Trame();
    for (int p : {0, 1, 2})
        trigg[p].Controle(0.0f);
    EXPECT_EQ(s.GetCompteur(0), 4);
    EXPECT_EQ(PlanAu(2, 0, 2), 1.0f);
    EXPECT_EQ(PlanAu(2, 1, 3), 1.0f);
    EXPECT_EQ(PlanAu(2, 2, 4), 1.0f);
    EXPECT_EQ(PlanAu(2, 1, 2), 0.0f);
    // Erasing the step under the counter (step mode only), for the selected tracks.
    s.SetEraseVoice(2);
    EXPECT_EQ(PlanAu(2, 2, 4), 0.0f);
    EXPECT_EQ(s.IsRecorded(2), 1); // the flag stays
    s.StepByStep(0);
    s.SetCompteur(3);
    s.SetEraseVoice(2); // clocked: nothing
    EXPECT_EQ(PlanAu(2, 1, 3), 1.0f);
}

TEST_F(SeqFixture, StepRecordBeyondALoweredStepCountLandsOnStepZero)
{
    Selectionne({0});
    s.SetFreqClck(10.0f, 128, 1, 0, 1.0, 120.0f);
    s.SetKeybConnecte(1);
    s.SetCompteur(99);
    Note(0, 0.2f, 0.2f);
    EXPECT_EQ(s.GetCompteur(0), 100);
    EXPECT_EQ(PlanAu(2, 0, 100), 1.0f);
    s.SetFreqClck(10.0f, 16, 1, 0, 1.0, 120.0f);
    Note(0, 0.4f, 0.2f);
    EXPECT_EQ(s.GetCompteur(0), 0);
    EXPECT_FLOAT_EQ(PlanAu(0, 0, 0), 0.7f);
    EXPECT_EQ(PlanAu(2, 0, 0), 1.0f);
    EXPECT_EQ(PlanAu(2, 0, 101), 0.0f);
}

TEST_F(SeqFixture, PlaybackGatesAndTriggers)
{
    Motif(0, {1.0f, 0.0f, 1.0f, 1.0f});
    Selectionne({0});
    s.SetFreqClck(2.0f, 4, 0, 0, 1.0, 120.0f); // a step every 0.5 s = 22050 samples
    s.SetSustainTime(0.5f);                    // gates of 11025 samples
    s.Play(1);
    const int trames = static_cast<int>(2.3 * kFe / kL);
    std::vector<stTrame> t = Trames(trames);
    // Note starts: frames whose trigger output was up, with the step each played.
    std::vector<int> pas;
    long gateTotal = 0;
    for (const stTrame& x : t)
    {
        if (x.trigg[0] == 1.0f) pas.push_back(x.compteur);
        gateTotal += x.gateOuverts[0];
    }
    EXPECT_EQ(pas, (std::vector<int>{0, 2, 3, 0}));
    EXPECT_EQ(gateTotal, 4 * 11025L);
    EXPECT_GT(s.IsTrigg(0), 0);
    EXPECT_EQ(s.IsTrigg(0), 0); // cleared by the read
    EXPECT_EQ(s.IsTriggNoSafe(0), 0);
    // Every gate is contiguous and starts with its trigger frame.
    for (std::size_t f = 1; f < t.size(); ++f)
        if (t[f].gate0[0] == 1.0f && t[f - 1].gate0[0] == 0.0f)
        {
            EXPECT_EQ(t[f].trigg[0], 1.0f);
        }
}

TEST_F(SeqFixture, NoteArrivingDuringAnOpenGateExtendsItWithoutRetrigger)
{
    Motif(0, {1.0f, 1.0f});
    Selectionne({0});
    s.SetFreqClck(2.0f, 2, 0, 0, 1.0, 120.0f);
    s.SetSustainTime(1.5f); // longer than a step
    s.Play(1);
    int triggers = 0;
    int ferme = 0;
    for (int f = 1; f < static_cast<int>(3.0 * kFe / kL); ++f)
    {
        const stTrame x = Trame();
        triggers += x.trigg[0] == 1.0f ? 1 : 0;
        if (f > 600) ferme += x.gate0[0] == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(ferme, 0);
}

TEST_F(SeqFixture, TiedStepsInFreeLengthMode)
{
    Motif(0, {1.0f, 0.5f, 1.0f, 0.0f});
    Selectionne({0});
    s.SetTypeGestionNbrClock(1);
    s.SetFreqClck(2.0f, 4, 0, 0, 1.0, 120.0f);
    s.SetSustainTime(0.5f);
    s.Play(1);
    std::vector<stTrame> t = Trames(static_cast<int>(1.9 * kFe / kL));
    // Step 0 is followed by a tie: its gate lasts a step plus one sample, up to the tie, which sets its
    // values with no trigger and no gate of its own; step 2 triggers again with a normal gate.
    long gate = 0;
    int triggers = 0;
    for (const stTrame& x : t)
    {
        gate += x.gateOuverts[0];
        triggers += x.trigg[0] == 1.0f ? 1 : 0;
    }
    EXPECT_EQ(triggers, 2);
    EXPECT_EQ(gate, 22051L + 11025L);
    // The tie's values reach the output.
    bool vuLie = false;
    for (const stTrame& x : t)
        if (x.compteur == 1) vuLie = vuLie || std::fabs(x.a[0] - (-1.0f + 2.0f / 128.0f)) < 1e-6f;
    EXPECT_TRUE(vuLie);
}

TEST_F(SeqFixture, FreeLengthRecordingLengthensTheSequenceUpTo128)
{
    Selectionne({0});
    s.SetTypeGestionNbrClock(1);
    s.SetFreqClck(10.0f, 126, 1, 0, 1.0, 120.0f);
    s.SetKeybConnecte(1);
    s.SetCompteur(125);
    Note(0, 0.0f, 0.0f);
    EXPECT_EQ(s.GetCompteur(1), 127);
    EXPECT_EQ(s.GetCompteur(0), 126);
    Note(0, 0.1f, 0.0f);
    EXPECT_EQ(s.GetCompteur(1), 128);
    EXPECT_EQ(s.GetCompteur(0), 127);
    Note(0, 0.2f, 0.0f);
    EXPECT_EQ(s.GetCompteur(1), 128);
    EXPECT_EQ(s.GetCompteur(0), 127);
    EXPECT_FLOAT_EQ(PlanAu(0, 0, 127), 0.6f);
    // A change of value without a trigger records a tie.
    hauteur[0].Controle(0.8f);
    Trame();
    EXPECT_EQ(PlanAu(2, 0, 127), 0.5f);
}

TEST_F(SeqFixture, TunedModeTransposesPlaybackOnly)
{
    float a[128], e[128];
    for (int k = 0; k < 128; ++k)
    {
        a[k] = 0.5f; // value 0
        e[k] = 1.0f;
    }
    s.SetData(0, 0, a);
    s.SetData(2, 0, e);
    Selectionne({0});
    s.SetFreqClck(1e4f, 2, 0, 0, 1.0, 120.0f);
    s.SetTuned(1);
    s.Play(1);
    Trame(0.125f);
    EXPECT_FLOAT_EQ(Trame(0.125f).a[0], 0.25f);
    s.SetTuned(0);
    Trame(0.125f);
    EXPECT_FLOAT_EQ(Trame(0.125f).a[0], 0.0f);
}

TEST_F(SeqFixture, ParkingByTransportState)
{
    Motif(0, {1.0f, 1.0f});
    Motif(1, {1.0f, 1.0f});
    Selectionne({0});
    s.SetFreqClck(2.0f, 2, 0, 0, 1.0, 120.0f);
    s.Play(1);
    stTrame t{};
    for (int f = 0; f < 5; ++f)
        t = Trame();
    // The selected track plays; the unselected one is parked with its fixed-track copy kept.
    EXPECT_EQ(t.gate0[0], 1.0f);
    EXPECT_EQ(t.gate0[1], 0.0f);
    EXPECT_EQ(t.a[1], 0.0f);
    stEchangeAudio* copie1 = s.GetStructureEchangeSortie(CSeqPolyphonique::kSortieCopieA0 + 1, 0);
    stEchangeAudio* b0 = s.GetStructureEchangeSortie(CSeqPolyphonique::kSortieValeurBUnipolaire, 0);
    Trame();
    EXPECT_NE(copie1->donnees[0], 0.0f);
    // Stopping parks every track fully.
    s.Play(0);
    t = Trame();
    for (int p = 0; p < kPistes; ++p)
    {
        EXPECT_EQ(t.gateOuverts[p], 0);
        EXPECT_EQ(t.a[p], 0.0f);
    }
    EXPECT_EQ(copie1->donnees[0], 0.0f);
    EXPECT_EQ(b0->donnees[0], 0.5f);
    EXPECT_EQ(s.GateRestant(0), 0);
}

TEST_F(SeqFixture, OverdubPlaysOnlyRecordedTracks)
{
    Motif(3, {1.0f, 1.0f});
    Selectionne({3, 4});
    s.SetFreqClck(2.0f, 2, 0, 0, 1.0, 120.0f);
    s.SetKeybConnecte(1);
    s.Play(1);
    stTrame t{};
    for (int f = 0; f < 4; ++f)
        t = Trame();
    EXPECT_EQ(t.gate0[3], 1.0f);
    EXPECT_EQ(t.gate0[4], 0.0f);
    Note(4, 0.3f, 0.3f); // track 4 now records and plays
    EXPECT_EQ(s.IsRecorded(4), 1);
    bool joue = false;
    for (int f = 0; f < 1200; ++f)
        joue = joue || Trame().trigg[4] == 1.0f;
    EXPECT_TRUE(joue);
}

TEST_F(SeqFixture, EraseAndRotate)
{
    Selectionne({1});
    for (int p = 0; p < kPistes; ++p)
        Motif(p, {1.0f, 0.0f, 0.5f, 0.0f});
    s.SetNbrClck(4);
    s.DecalSeq(1); // forward: step k takes step k - 1
    EXPECT_EQ(PlanAu(2, 0, 0), 0.0f);
    EXPECT_EQ(PlanAu(2, 0, 1), 1.0f);
    EXPECT_EQ(PlanAu(2, 5, 3), 0.5f);
    EXPECT_FLOAT_EQ(PlanAu(0, 5, 0), 3.0f / 128.0f);
    EXPECT_FLOAT_EQ(PlanAu(0, 5, 4), 4.0f / 128.0f); // beyond N: untouched
    s.DecalSeq(0);
    s.DecalSeq(0); // back, then one more: step k takes step k + 1
    EXPECT_EQ(PlanAu(2, 7, 1), 0.5f);
    EXPECT_EQ(PlanAu(2, 7, 3), 1.0f);
    s.SetNbrClck(2);
    s.DecalSeq(1); // two steps: a swap
    EXPECT_EQ(PlanAu(2, 7, 0), 0.5f);
    EXPECT_EQ(PlanAu(2, 7, 1), 0.0f);

    s.SetEraseVoice(1); // selected tracks only
    EXPECT_EQ(s.IsRecorded(1), 0);
    EXPECT_EQ(PlanAu(0, 1, 3), 0.5f);
    EXPECT_EQ(s.IsRecorded(0), 1);
    s.SetEraseVoice(9); // not a mode
    EXPECT_EQ(s.IsRecorded(0), 1);
    s.SetEraseVoice(0);
    for (int p = 0; p < kPistes; ++p)
    {
        EXPECT_EQ(s.IsRecorded(p), 0);
        EXPECT_EQ(PlanAu(2, p, 3), 0.0f);
        EXPECT_EQ(PlanAu(1, p, 0), 0.5f);
    }
}

TEST_F(SeqFixture, StepDataAndCheckedIndices)
{
    float v[128], w[128];
    for (int k = 0; k < 128; ++k)
        v[k] = k == 40 ? 1.0f : 0.25f;
    s.SetData(2, 6, v);
    EXPECT_EQ(s.IsRecorded(6), 1);
    s.GetData(2, 6, w);
    EXPECT_EQ(w[40], 1.0f);
    EXPECT_EQ(w[127], 0.25f);
    // Plane 3 copies nothing but the flag is recomputed from plane 2.
    v[40] = 0.0f;
    s.SetData(3, 6, v);
    EXPECT_EQ(s.IsRecorded(6), 1);
    s.SetData(2, 6, v);
    EXPECT_EQ(s.IsRecorded(6), 0);
    // Out-of-range tracks and planes and null buffers do nothing.
    for (int k = 0; k < 128; ++k)
        w[k] = -7.0f;
    s.SetData(0, 8, v);
    s.SetData(0, -1, v);
    s.SetData(0, 0, nullptr);
    s.GetData(0, 8, w);
    s.GetData(-1, 0, w);
    s.GetData(0, 0, nullptr);
    EXPECT_EQ(w[0], -7.0f);
    EXPECT_EQ(s.IsRecorded(8), 0);
    EXPECT_EQ(s.IsRecorded(-3), 0);
    EXPECT_EQ(s.IsTrigg(8), 0);
    EXPECT_EQ(s.IsTriggNoSafe(-1), 0);
}

TEST_F(SeqFixture, TriggerSeenFlagsForAllTracks)
{
    Motif(2, {1.0f, 1.0f});
    Motif(5, {1.0f, 1.0f});
    Selectionne({2, 5});
    s.SetFreqClck(1e4f, 2, 0, 0, 1.0, 120.0f);
    s.Play(1);
    Trames(3);
    EXPECT_EQ(s.IsTrigg(-1), 1);
    EXPECT_EQ(s.IsTrigg(2), 0); // all eight were cleared
    EXPECT_EQ(s.IsTrigg(5), 0);
    EXPECT_EQ(s.IsTrigg(-1), 0);
}

TEST_F(SeqFixture, RoutingProtocol)
{
    CSeqPolyphonique m;
    m.Init(kFe, kL);
    CSourceFactice src;
    src.Controle(0.5f);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(m.ConnectionEntree(CSeqPolyphonique::kEntreeValeurA, src.Echange(), 10 + k, 3, 0, 0), 0);
    EXPECT_EQ(m.ConnectionEntree(CSeqPolyphonique::kEntreeValeurA, src.Echange(), 99, 3, 0, 0), 1);
    EXPECT_EQ(m.NombreEntrees(CSeqPolyphonique::kEntreeValeurA, 3), 15);
    EXPECT_EQ(m.DeconnectionEntree(CSeqPolyphonique::kEntreeValeurA, 12, 3), 14);
    // Other inputs and tracks outside 0..7 do nothing; the global inputs ignore the track.
    EXPECT_EQ(m.ConnectionEntree(0, src.Echange(), 1, 0, 0, 0), 0);
    EXPECT_EQ(m.ConnectionEntree(8, src.Echange(), 1, 0, 0, 0), 0);
    EXPECT_EQ(m.ConnectionEntree(CSeqPolyphonique::kEntreeTrigg, src.Echange(), 1, 8, 0, 0), 0);
    EXPECT_EQ(m.ConnectionEntree(CSeqPolyphonique::kEntreeTrigg, src.Echange(), 1, -1, 0, 0), 0);
    EXPECT_EQ(m.DeconnectionEntree(CSeqPolyphonique::kEntreeTrigg, 1, 9), 0);
    m.AmountConnectionEntree(1, CSeqPolyphonique::kEntreeValeurB, 0, 1.0f, 12);
    EXPECT_EQ(m.ConnectionEntree(CSeqPolyphonique::kEntreeStart, src.Echange(), 1, 42, 0, 0), 0);
    EXPECT_EQ(m.NombreEntrees(CSeqPolyphonique::kEntreeStart, 0), 1);

    // Outputs: invalid numbers return null but count a user; releases never go below 0.
    EXPECT_EQ(m.OnOff(), 0);
    EXPECT_EQ(m.GetStructureEchangeSortie(7, 0), nullptr);
    EXPECT_EQ(m.OnOff(), 1);
    EXPECT_EQ(m.GetStructureEchangeSortie(17, 0), nullptr);
    EXPECT_EQ(m.GetStructureEchangeSortie(CSeqPolyphonique::kSortieGate, 8), nullptr);
    stEchangeAudio* gate = m.GetStructureEchangeSortie(CSeqPolyphonique::kSortieGate, 7);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->cadence, kCadenceEchantillon);
    stEchangeAudio* a = m.GetStructureEchangeSortie(CSeqPolyphonique::kSortieCopieA0 + 3, 99);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->cadence, kCadenceControle);
    for (int k = 0; k < 10; ++k)
        m.LibereStructureEchangeSortie(8, 0);
    EXPECT_EQ(m.OnOff(), 0);
    EXPECT_EQ(m.GetStructureEchangeSortie(8, 0) != nullptr, true);
    EXPECT_EQ(m.OnOff(), 1);
    m.Fin();
    // After Fin the frame entry points and parking do nothing.
    m.TraitementHorloge();
    m.TraitementPlayRec(0.0f);
    m.ReStart();
    m.ReInitTrigg();
}

TEST_F(SeqFixture, NothingRunsWithoutOutputsInUse)
{
    CSeqPolyphonique m;
    m.Init(kFe, kL);
    m.SetFreqClck(1e4f, 4, 0, 0, 1.0, 120.0f);
    m.Play(1);
    for (int f = 0; f < 10; ++f)
    {
        m.TraitementHorloge();
        m.TraitementPlayRec(0.0f);
    }
    EXPECT_EQ(m.GetCompteur(0), 0);
    m.Fin();
}

// A frame reads a track's inputs only where it uses them. A trigger input still asks for the next step in
// step mode with trigger play 1 while nothing records; in free-length mode the change count compares a
// frame's values with the frame before, whether or not that frame recorded.
TEST_F(SeqFixture, TrackInputsAreReadWhereAFrameUsesThem)
{
    // Step mode, trigger play 1, playing: a trigger on a track that is neither selected nor recording.
    s.SetFreqClck(10.0f, 8, 1, 0, 1.0, 120.0f);
    s.SetTriggPlay(1);
    s.Play(1);
    Trames(2);
    const int pas = s.GetCompteur(0);
    trigg[6].Controle(1.0f);
    Trame();
    trigg[6].Controle(0.0f);
    // The request moves the counter in the next frame's clock, by one step.
    EXPECT_EQ(Trame().compteur, (pas + 1) % 8);
    EXPECT_EQ(Trame().compteur, (pas + 1) % 8);
    s.Play(0);
    s.SetTriggPlay(0);

    // Free length: a value that moved before recording began is no change once recording runs.
    Selectionne({4});
    s.SetTypeGestionNbrClock(1);
    s.SetFreqClck(10.0f, 8, 1, 0, 1.0, 120.0f);
    hauteur[4].Controle(0.7f);
    Trames(2);
    s.SetKeybConnecte(1);
    Trames(2);
    EXPECT_EQ(s.IsRecorded(4), 0);
    // A move while recording is one, and records a tie.
    hauteur[4].Controle(0.2f);
    Trame();
    EXPECT_EQ(s.IsRecorded(4), 1);
    EXPECT_EQ(PlanAu(2, 4, s.GetCompteur(0)), 0.5f);
}

// The tracks' trigger and gate records share an announcing word: a track's bit is clear only while its
// record holds 0, so that an envelope at rest may read the word instead. Checked after the frame's play
// pass and after the reset, through steps played, a tie in free-length mode, a gate longer than a step,
// the tracks parked by a stop and played again; every bit is clear once the tracks are parked.
TEST_F(SeqFixture, AnnouncingWordIsClearOnlyForRecordsHolding0)
{
    Motif(0, {1.0f, 0.5f, 1.0f, 0.0f});
    Motif(1, {1.0f, 0.0f, 1.0f, 1.0f});
    Motif(2, {0.0f, 1.0f});
    Selectionne({0, 1, 2});
    s.SetTypeGestionNbrClock(1);
    s.SetFreqClck(8.0f, 4, 0, 0, 1.0, 120.0f);
    s.SetSustainTime(0.5f);
    int bitsVus = 0;
    auto verifie = [&](int trame)
    {
        for (int p = 0; p < kPistes; ++p)
            for (const stEchangeAudio* e : {sortieTrigg[p], sortieGate[p]})
            {
                ASSERT_NE(e->annonce, nullptr);
                if ((*e->annonce & e->bitAnnonce) != 0)
                    ++bitsVus;
                else
                    EXPECT_EQ(e->donnees[0], 0.0f) << "frame " << trame << " track " << p;
            }
    };
    s.Play(1);
    for (int trame = 0; trame < 1500; ++trame)
    {
        if (trame == 400) s.Play(0);
        if (trame == 450)
        {
            s.SetTypeGestionNbrClock(0);
            s.SetSustainTime(1.5f);
            s.Play(1);
        }
        if (trame == 1400) s.Play(0);
        s.TraitementHorloge();
        s.TraitementPlayRec(0.0f);
        verifie(trame);
        s.ReInitTrigg();
        verifie(trame);
    }
    EXPECT_GT(bitsVus, 0);
    EXPECT_EQ(*sortieTrigg[0]->annonce, 0u);
}
