// The engine's setters for the effects and the room placer.
#include "engine/AccesMoteur.h"
#include "engine/AlgoTeskVd.h"

#include "modules/Numerique.h"

void CAlgoTeskVd::SetEQ(int on)
{
    MORVEX_ACCES(SetEQ, on);
    mEqOn = on;
    ReveilEq();
}

void CAlgoTeskVd::SetFiltre(int bande, float frequence, float resonance, float gain, int on)
{
    MORVEX_ACCES(SetFiltre, bande, frequence, resonance, gain, on);
    const int premier = bande == 0 ? 0 : 2;
    (bande == 0 ? mEqBandeAOn : mEqBandeBOn) = on;
    for (int k = premier; k < premier + 2; ++k)
    {
        mEq[k].SetTypeFiltre(bande == 0 ? 11 : 10);
        mEq[k].SetParamFiltre(frequence, gain, resonance);
    }
    ReveilEq();
}

void CAlgoTeskVd::ByPassEffect(int on)
{
    MORVEX_ACCES(ByPassEffect, on);
    mByPassEffets = on;
}

void CAlgoTeskVd::SetTempsDelai(float gauche, float droite, float facteurGauche, float facteurDroite,
                                float tempo, int sync)
{
    MORVEX_ACCES(SetTempsDelai, gauche, droite, facteurGauche, facteurDroite, tempo, sync);
    mDelai.SetTemps(gauche, droite, 0.0f, facteurGauche, facteurDroite, 0.0, tempo, sync, 0);
}

void CAlgoTeskVd::SetLevelDelai(float gauche, float droite)
{
    MORVEX_ACCES(SetLevelDelai, gauche, droite);
    mDelai.SetLevel(gauche, droite, 0.0f, 0.0f);
}

void CAlgoTeskVd::SetDryWetDelai(float dryWet, int on)
{
    MORVEX_ACCES(SetDryWetDelai, dryWet, on);
    mDelai.SetDryWet(dryWet);
    mDelaiOn = on;
    if (on == 0) mDelai.Restart();
}

void CAlgoTeskVd::SetChorus(float frequence, float profondeur, float amount, float dryWet, int type, int on)
{
    MORVEX_ACCES(SetChorus, frequence, profondeur, amount, dryWet, type, on);
    mChorusOn = on;
    if (on == 0) mChorus.Restart();
    mChorus.SetParamChorus(profondeur, amount, type, 0, 1.0f);
    mChorus.SetDryWet(dryWet);
    mChorus.SetFreqChorus(frequence);
}

void CAlgoTeskVd::SetPhaser(int on, float dryWet, float sweep, float amount, float resonance, float frequence,
                            float dephasage)
{
    MORVEX_ACCES(SetPhaser, on, dryWet, sweep, amount, resonance, frequence, dephasage);
    mPhaserOn = on;
    mPhaser.setParametre(sweep, amount, resonance, frequence, dephasage);
    mPhaser.SetDryWet(dryWet);
}

void CAlgoTeskVd::SetReverbeTemps(float preDelai)
{
    MORVEX_ACCES(SetReverbeTemps, preDelai);
    mReverbe.SetTemps(preDelai);
}

void CAlgoTeskVd::SetReverbeLevel(float temps, float amortissement, float troisieme, float dryWet,
                                  float passeHaut)
{
    MORVEX_ACCES(SetReverbeLevel, temps, amortissement, troisieme, dryWet, passeHaut);
    mReverbe.SetLevel(temps, amortissement, 0.25f, 0.75f, passeHaut);
    mReverbe.SetDryWet(dryWet);
}

void CAlgoTeskVd::SetReverbeTypeDiffusion(int type)
{
    MORVEX_ACCES(SetReverbeTypeDiffusion, type);
    mReverbe.SetTypeDiffusion(static_cast<float>(type));
}

void CAlgoTeskVd::SetReverbOn(int on)
{
    MORVEX_ACCES(SetReverbOn, on);
    mReverbOn = on;
}

void CAlgoTeskVd::SetSourceStereoSim(float x, float profondeur, int voix)
{
    MORVEX_ACCES(SetSourceStereoSim, x, profondeur, voix);
    if (voix < 0 || voix >= kNbrSem) return;
    mCentreSourceX[voix] = mPositionSourceX[voix] = x;
    mCentreSourceY[voix] = mPositionSourceY[voix] = profondeur;
    mStereo.SetPositionSource(x, 0.1f + 0.9f * profondeur, voix);
}

void CAlgoTeskVd::SetMicroStereoSim(float x0, float y0, float x1, float y1, float angle)
{
    MORVEX_ACCES(SetMicroStereoSim, x0, y0, x1, y1, angle);
    const float deuxAngle = 2.0f * angle;
    const double a = -kPi + static_cast<double>(deuxAngle) * kPi;
    mStereo.SetPositionMicro(x0, y0, x1, y1, static_cast<float>(a));
}

void CAlgoTeskVd::SetRoomStereoSim(float vitesse, int room)
{
    MORVEX_ACCES(SetRoomStereoSim, vitesse, room);
    mStereo.SetRoom(room, vitesse, 1, 0.0f, 0);
}

void CAlgoTeskVd::SetByPassStereoSim(int on)
{
    MORVEX_ACCES(SetByPassStereoSim, on);
    mStereo.SetByPass(on);
}

void CAlgoTeskVd::SetByPassDiffusion(int on)
{
    MORVEX_ACCES(SetByPassDiffusion, on);
    mStereo.SetByPassDiffusion(on);
}

void CAlgoTeskVd::SetDiffusion(int type, float amortissement, float retour)
{
    MORVEX_ACCES(SetDiffusion, type, amortissement, retour);
    mStereo.SetDiffusion(amortissement, retour);
    mStereo.SetTypeDiffusion(type);
}
