// The engine's control of the step sequencer. Track t is voice t. The default patch connects the
// sequencer's outputs to voices 0..7 and the keyboard's per-voice trigger, key pitch and velocity to its
// record inputs for good; what changes here is which voices keyboard 0 allocates, and whether its own
// gate and key pitch still reach the voices the sequencer drives.
//
//   state      record play  routing  voices of keyboard 0                 sequencer
//   off          0     0      0      all n                                stopped, tracks parked
//   recording    1     0      1      the selected voices only             records, does not play
//   overdub      1     1      1      the selected voices only             records and plays, no trigger-play
//   playing      0     1      0      n in total, the flagged ones excluded plays
#include "engine/AccesMoteur.h"
#include "engine/AlgoTeskVd.h"
#include "engine/RoutageVoix.h"
#include "engine/SynchroneMoteur.h"

#include <algorithm>

namespace S = SourceVoix;
namespace D = DestinationVoix;

namespace
{
constexpr float kFractionGate = 0.8f;

constexpr float kAmountCoupure = 96.0f;
constexpr float kAmountPitch = 48.0f;

int ModeTriggPlay(int mode)
{
    return mode == 1 || mode == 2 ? mode : 0;
}
} // namespace

void CAlgoTeskVd::InitSequenceurControle()
{
    mSeqRec = 0;
    mSeqPlay = 0;
    mSeqRoutageActif = 0;
    for (int v = 0; v < kNbrSem; ++v)
        mSeqVoieDemandee[v] = mSeqVoieAppliquee[v] = 0;
    mSeqTriggPlayDemande = 0;
    mSeqTriggPlay = 0;
    for (int& m : mSeqTriggMemo)
        m = 0;
}

// --- keyboard routes of one voice and the start connections

void CAlgoTeskVd::CoupeRoutesClavier(int v)
{
    GestionConnection(EActionConnection::Deconnection, S::GateClavier, D::GateEnveloppe1, 0.0f, 0, 0, v, 0,
                      0);
    GestionConnection(EActionConnection::Deconnection, S::GateClavier, D::GateEnveloppe2, 0.0f, 0, 0, v, 0,
                      0);
    GestionConnection(EActionConnection::Deconnection, S::SuiviClavier1, D::CutoffFiltre, 0.0f, 0, 0, v, 0,
                      0);
    GestionConnection(EActionConnection::Deconnection, S::SuiviClavier1, D::PitchOscillateur1, 0.0f, 0, 0, v,
                      0, 0);
    if (mKeybOscillateur2)
        GestionConnection(EActionConnection::Deconnection, S::SuiviClavier1, D::PitchOscillateur2, 0.0f, 0, 0,
                          v, 0, 0);
}

void CAlgoTeskVd::RetablitRoutesClavier(int v)
{
    GestionConnection(EActionConnection::Connection, S::GateClavier, D::GateEnveloppe1, 0.0f, 0, 0, v, 0, 0);
    GestionConnection(EActionConnection::Connection, S::GateClavier, D::GateEnveloppe2, 0.0f, 0, 0, v, 0, 0);
    GestionConnection(EActionConnection::Connection, S::SuiviClavier1, D::CutoffFiltre, 0.0f, 0, 0, v, 0, 0);
    GestionConnection(EActionConnection::Connection, S::SuiviClavier1, D::PitchOscillateur1, 0.0f, 0, 0, v, 0,
                      0);
    if (mKeybOscillateur2)
        GestionConnection(EActionConnection::Connection, S::SuiviClavier1, D::PitchOscillateur2, 0.0f, 0, 0,
                          v, 0, 0);
    GestionConnection(EActionConnection::Amount, S::SuiviClavier1, D::CutoffFiltre, kAmountCoupure, 0, 0, v,
                      0, 0);
    GestionConnection(EActionConnection::Amount, S::SuiviClavier1, D::PitchOscillateur1, kAmountPitch, 0, 0,
                      v, 0, 0);
    if (mKeybOscillateur2)
        GestionConnection(EActionConnection::Amount, S::SuiviClavier1, D::PitchOscillateur2, kAmountPitch, 0,
                          0, v, 0, 0);
}

void CAlgoTeskVd::ConnexionsStart(EActionConnection action)
{
    GestionConnection(action, S::Clavier0Sortie19, D::StartSequenceur, 0.0f, 0, 0, 0, 0, 0);
    GestionConnection(action, S::Clavier0Sortie22, D::GateStartSequenceur, 0.0f, 0, 0, 0, 0, 0);
}

void CAlgoTeskVd::DonneVoixClavier(int v)
{
    if (!mClaviers.IsAlreadyAffected(0, v)) mClaviers.AffectationSEM(0, v);
}

// --- the transport

// Ends the recording routing: the sequencer stops recording, the voices it drove get their keyboard routes
// back, glide returns.
void CAlgoTeskVd::FinRoutage(int n)
{
    if (!mSeqRoutageActif) return;
    mSeq.SetKeybConnecte(0);
    for (int v = 0; v < n; ++v)
        if (mSeqVoieAppliquee[v])
        {
            RetablitRoutesClavier(v);
            mClaviers.ReInitSuivi(v);
        }
    mClaviers.SetPortamentoOnOff(mPortamentoMemo, mClavierGlideMemo, -1);
    mSeqRoutageActif = 0;
}

void CAlgoTeskVd::ProgrammationSeqPlayRec()
{
    MORVEX_ACCES(ProgrammationSeqPlayRec);
    const int n = std::clamp(mNbrPolyphonie, 0, static_cast<int>(kNbrSem));
    const bool enregistrement = mSeqRec != 0;
    const bool lecture = mSeqPlay != 0;

    // Trigger play: off during an overdub; otherwise the requested mode, connecting the start inputs only
    // when they were not connected.
    if (enregistrement && lecture)
    {
        if (mSeqTriggPlay != 0)
        {
            ConnexionsStart(EActionConnection::Deconnection);
            mSeq.SetTriggPlay(0);
            mSeqTriggPlay = 0;
        }
    }
    else if (mSeqTriggPlay != mSeqTriggPlayDemande)
    {
        if (mSeqTriggPlayDemande != 0)
        {
            if (mSeqTriggPlay == 0) ConnexionsStart(EActionConnection::Connection);
            mSeq.SetTriggPlay(mSeqTriggPlayDemande);
        }
        else
        {
            ConnexionsStart(EActionConnection::Deconnection);
            mSeq.SetTriggPlay(0);
        }
        mSeqTriggPlay = mSeqTriggPlayDemande;
    }

    if (enregistrement)
    {
        if (mSeqRoutageActif)
        {
            for (int v = 0; v < n; ++v)
            {
                if (mSeqVoieAppliquee[v] == mSeqVoieDemandee[v]) continue;
                if (mSeqVoieDemandee[v])
                {
                    DonneVoixClavier(v);
                    CoupeRoutesClavier(v);
                    if (lecture) mClaviers.ReInitSuivi(v);
                }
                else
                {
                    mClaviers.LiberationSEM(0, v);
                    RetablitRoutesClavier(v);
                    mClaviers.ReInitSuivi(v);
                }
                mSeqVoieAppliquee[v] = mSeqVoieDemandee[v];
            }
        }
        else
        {
            for (int v = 0; v < n; ++v)
            {
                mSeqVoieAppliquee[v] = mSeqVoieDemandee[v];
                if (mSeqVoieDemandee[v])
                {
                    DonneVoixClavier(v);
                    CoupeRoutesClavier(v);
                }
                else
                    mClaviers.LiberationSEM(0, v);
            }
            mClaviers.SetPortamentoOnOff(0, mClavierGlideMemo, -1);
            mSeq.SetKeybConnecte(1);
            mSeqRoutageActif = 1;
        }
        mSeq.Play(lecture ? 1 : 0);
        return;
    }

    if (lecture)
    {
        FinRoutage(n);
        int k = 0;
        for (int v = 0; v < kNbrSem; ++v)
        {
            mSeqVoieAppliquee[v] = mSeqVoieDemandee[v];
            k += mSeqVoieAppliquee[v] ? 1 : 0;
        }
        if (k > 0)
        {
            for (int v = 0; v < n; ++v)
            {
                mClaviers.LiberationSEM(0, v);
                mClaviers.ReInitSuivi(v);
            }
            // The keyboard keeps n voices in all, counting the sequencer's.
            for (int v = 0; v < kNbrSem && k < n; ++v)
                if (!mSeqVoieAppliquee[v])
                {
                    DonneVoixClavier(v);
                    ++k;
                }
        }
        mSeq.Play(1);
        return;
    }

    mSeq.Play(0);
    AnnulSeqRecPlay();
}

void CAlgoTeskVd::AnnulSeqRecPlay()
{
    MORVEX_ACCES(AnnulSeqRecPlay);
    const int n = std::clamp(mNbrPolyphonie, 0, static_cast<int>(kNbrSem));
    FinRoutage(n);
    for (int v = 0; v < n; ++v)
        DonneVoixClavier(v);
    for (int v = 0; v < kNbrSem; ++v)
        mSeqVoieAppliquee[v] = mSeqVoieDemandee[v];
}

void CAlgoTeskVd::SetSeqRec(int on)
{
    MORVEX_ACCES(SetSeqRec, on);
    on = on != 0 ? 1 : 0;
    if (on == mSeqRec) return;
    mSeqRec = on;
    mSeq.SetSustainTime(kFractionGate);
    ProgrammationSeqPlayRec();
}

void CAlgoTeskVd::SetSeqPlay(int on)
{
    MORVEX_ACCES(SetSeqPlay, on);
    on = on != 0 ? 1 : 0;
    if (on == mSeqPlay) return;
    if (on) mSeq.SetHorloge(1);
    mSeq.SetSustainTime(kFractionGate);
    mSeqPlay = on;
    ProgrammationSeqPlayRec();
}

void CAlgoTeskVd::SetSeqVoiceSelect(int f0, int f1, int f2, int f3, int f4, int f5, int f6, int f7)
{
    MORVEX_ACCES(SetSeqVoiceSelect, f0, f1, f2, f3, f4, f5, f6, f7);
    const int f[CSeqPolyphonique::kNbrPistes] = {f0 != 0, f1 != 0, f2 != 0, f3 != 0,
                                                 f4 != 0, f5 != 0, f6 != 0, f7 != 0};
    bool change = false;
    for (int p = 0; p < CSeqPolyphonique::kNbrPistes; ++p)
        change = change || f[p] != mSeqVoieDemandee[p];
    if (!change) return;
    for (int p = 0; p < CSeqPolyphonique::kNbrPistes; ++p)
        mSeqVoieDemandee[p] = f[p];
    ProgrammationSeqPlayRec();
    mSeq.SelectVoie(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
}

void CAlgoTeskVd::SetSeqTriggPlay(int mode)
{
    MORVEX_ACCES(SetSeqTriggPlay, mode);
    mode = ModeTriggPlay(mode);
    if (mode != mSeqTriggPlay)
    {
        if (mode != 0 && mSeqRec && mSeqPlay)
            mSeqTriggPlay = 0; // applied when the overdub ends
        else if (mode != 0)
        {
            if (mSeqTriggPlay == 0) ConnexionsStart(EActionConnection::Connection);
            mSeq.SetTriggPlay(mode);
            mSeqTriggPlay = mode;
        }
        else
        {
            ConnexionsStart(EActionConnection::Deconnection);
            mSeq.SetTriggPlay(0);
            mSeqTriggPlay = 0;
        }
    }
    mSeqTriggPlayDemande = mode;
}

int CAlgoTeskVd::IsSeqTrigg(int piste)
{
    if (piste < 0 || piste >= CSeqPolyphonique::kNbrPistes) return 0;
    mSeqTriggMemo[piste] = mSeq.IsTrigg(piste);
    return mSeqTriggMemo[piste];
}

int CAlgoTeskVd::IsSeqRunning()
{
    const int enMarche = mSeq.IsRunning();
    if (!enMarche)
        for (int& m : mSeqTriggMemo)
            m = 0;
    return enMarche;
}

// --- forwarders

void CAlgoTeskVd::SetSeqData(int plan, int piste, const float* valeurs)
{
    Synchrone([&] { mSeq.SetData(plan, piste, valeurs); });
}

void CAlgoTeskVd::GetSeqData(int plan, int piste, float* valeurs)
{
    Synchrone([&] { mSeq.GetData(plan, piste, valeurs); });
}

void CAlgoTeskVd::SetSeqCompteur(int pas)
{
    MORVEX_ACCES(SetSeqCompteur, pas);
    mSeq.SetCompteur(pas);
}

void CAlgoTeskVd::SetSeqClock(float vitesse, int nbrPas, int modePas, int synchro, double ratio, float tempo)
{
    MORVEX_ACCES(SetSeqClock, vitesse, nbrPas, modePas, synchro, ratio, tempo);
    mSeq.SetFreqClck(vitesse, nbrPas, modePas, synchro, ratio, tempo);
}

void CAlgoTeskVd::SetSeqNbrClock(int n)
{
    MORVEX_ACCES(SetSeqNbrClock, n);
    mSeq.SetNbrClck(n);
}

void CAlgoTeskVd::SetSeqClockOn(int on)
{
    MORVEX_ACCES(SetSeqClockOn, on);
    mSeq.SetHorloge(on);
}

void CAlgoTeskVd::SetSeqClockReset()
{
    MORVEX_ACCES(SetSeqClockReset);
    mSeq.SetReset();
}

void CAlgoTeskVd::SetSeqReverse(int sens)
{
    MORVEX_ACCES(SetSeqReverse, sens);
    mSeq.SetReverse(sens);
}

void CAlgoTeskVd::DecalSeq(int avant)
{
    MORVEX_ACCES(DecalSeq, avant);
    mSeq.DecalSeq(avant);
}

void CAlgoTeskVd::SeqNextStep(int arriere)
{
    MORVEX_ACCES(SeqNextStep, arriere);
    mSeq.NextStep(arriere);
}

void CAlgoTeskVd::SeqStepByStep(int on)
{
    MORVEX_ACCES(SeqStepByStep, on);
    mSeq.StepByStep(on);
}

void CAlgoTeskVd::SetSeqCancel(int mode)
{
    MORVEX_ACCES(SetSeqCancel, mode);
    mSeq.SetEraseVoice(mode);
}

void CAlgoTeskVd::SetSeqTuned(int on)
{
    MORVEX_ACCES(SetSeqTuned, on);
    mSeq.SetTuned(on);
}
