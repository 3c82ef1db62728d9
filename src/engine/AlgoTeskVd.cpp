#include "engine/AlgoTeskVd.h"

#include <algorithm>

int CAlgoTeskVd::Init(float frequenceEchantillonnage)
{
    mFe = frequenceEchantillonnage;
    mInitialise = true;
    mByPass = 0;
    mGainCible = 1.0f;
    mNbrNotes = 0;
    mEchantillonsRendus = 0;
    return 0;
}

void CAlgoTeskVd::ChgtFreq(float frequenceEchantillonnage)
{
    mFe = frequenceEchantillonnage;
}

void CAlgoTeskVd::Fin()
{
    mInitialise = false;
}

int CAlgoTeskVd::Replace(float*, float*, float* outL, float* outR, int n, int, int nbOut)
{
    if (mDemandeRestart.exchange(0, std::memory_order_acq_rel)) Restart();
    const int m = std::clamp(n, 0, kLongueurTrame);
    for (int i = 0; i < m; ++i)
    {
        if (outL) outL[i] = mNiveauTest;
        if (outR && nbOut > 1) outR[i] = mNiveauTest;
    }
    mEchantillonsRendus += m;
    return m;
}

void CAlgoTeskVd::TraitementNoteMidi(int note, int on, int velocite)
{
    if (mNbrNotes < kNotesEnregistrees) mNotes[mNbrNotes++] = {note, on, velocite, mEchantillonsRendus};
}

void CAlgoTeskVd::Restart()
{
    ++mNbrRestarts;
}

void CAlgoTeskVd::SetAfterTouch(float, int, int) {}
void CAlgoTeskVd::SetModExp(float, int) {}
void CAlgoTeskVd::SetFootSwitch(int actif, int)
{
    mFootSwitch = actif;
}
void CAlgoTeskVd::SetSeqPlay(int) {}
void CAlgoTeskVd::SetSeqClockOn(int) {}
