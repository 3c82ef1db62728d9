// The voices' two positions, animated once per frame:
//   room position (handed to the room placer): 0 still, 1 drift, 2 exchange of home positions,
//   3 recorded trajectory;
//   modulation position (sources 157 vertical and 158 horizontal, mapped to -1..+1 and smoothed per
//   sample): 1 recorded trajectory, anything else still.
// Trajectories are offsets from the voice's home position; playback starts at a trigger of the voice,
// runs while it sounds and returns it home when it stops.
#include "engine/AccesMoteur.h"
#include "engine/AlgoTeskVd.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

namespace
{

// Speed step of the animations, per frame.
float PasVitesse(float vitesse)
{
    return (0.001f + 0.499f * vitesse) / 200.0f;
}

// A position made of a home and an offset; a value that is not finite counts as the home.
float Position(float centre, float decalage)
{
    const float p = centre + decalage;
    return std::isfinite(p) ? std::clamp(p, 0.0f, 1.0f) : centre;
}

// One trajectory frame of a voice: returns true and sets *p to the point played, or false when the
// voice does not move.
bool PasTrajectoire(bool declenchee, bool active, int points, int arriere, float pas, float* index,
                    int* lecture, int* p)
{
    if (declenchee)
    {
        *lecture = 1;
        *index = arriere ? static_cast<float>(points - 1) : 0.0f;
    }
    if (!(declenchee || active) || points <= 0) return false;
    if (arriere)
    {
        *index -= pas;
        if (*index < 0.0f) *index = 0.0f;
    }
    else
    {
        *index += pas;
        if (*index >= static_cast<float>(points)) *index = static_cast<float>(points - 1);
    }
    *index = std::clamp(*index, 0.0f, static_cast<float>(points - 1));
    *p = static_cast<int>(*index);
    return true;
}
} // namespace

void CAlgoTeskVd::InitPositions()
{
    mAleaSource = 0.1;
    mCoefAleaSource = 0.999999999999999;
    mVitesseDerive = 0.0f;
    mTypeVariationSource = mSensTrajectoireSource = 0;
    mVitesseVariationSource = mAmplitudeVariationSource = 0.0f;
    mTypeVariationModul = mSensTrajectoireModul = 0;
    mVitesseVariationModul = 0.0f;
    for (int v = 0; v < kNbrSem; ++v)
    {
        mSensSourceX[v] = PasAleaSource() < 0.5 ? 0 : 1;
        mSensSourceY[v] = PasAleaSource() < 0.5 ? 0 : 1;
        mCentreModulX[v] = mCentreModulY[v] = 0.5f;
        mPositionModulX[v] = 0.5f;
        mPositionModulY[v] = 0.5f;
        mCentreSourceX[v] = mCentreSourceY[v] = 0.5f;
        mPositionSourceX[v] = 0.5f;
        mPositionSourceY[v] = 0.5f;
        mDeplacementSourceX[v] = mDeplacementSourceY[v] = 0.0f;
        mNbrPointsSource[v] = mNbrPointsModul[v] = 0;
        mIndexTrajectoireSource[v] = mIndexTrajectoireModul[v] = 0.0f;
        mLectureTrajectoireSource[v] = mLectureTrajectoireModul[v] = 0;
        for (int k = 0; k < kNbrPointsTrajectoire; ++k)
        {
            mTrajectoireSourceX[v][k] = 0.0f;
            mTrajectoireSourceY[v][k] = 0.0f;
            mTrajectoireModulX[v][k] = 0.0f;
            mTrajectoireModulY[v][k] = 0.0f;
        }
        for (int s = 0; s < 2; ++s)
            mCibleModul[s][v] = mCourantModul[s][v] = 0.5f;
    }
}

double CAlgoTeskVd::PasAleaSource()
{
    mAleaSource =
        std::clamp(4.0 * mCoefAleaSource * mAleaSource * (1.0 - mAleaSource), kLogistiqueMin, kLogistiqueMax);
    return mAleaSource;
}

bool CAlgoTeskVd::VoixUtilisee(int v)
{
    return IsSEMAffected(v) || IsSeqRecorded(v);
}

bool CAlgoTeskVd::VoixDeclenchee(int v)
{
    const float* trigg = mClaviers.LitSortieVoie(CGestionClaviers::kSortieTrigger, v);
    if (trigg != nullptr && trigg[0] > 0.5f) return true;
    return v < CSeqPolyphonique::kNbrPistes && mSeq.IsTriggNoSafe(v) != 0;
}

// --- setters

void CAlgoTeskVd::SetStereoSimVariation(float amount, float vitesse)
{
    MORVEX_ACCES(SetStereoSimVariation, amount, vitesse);
    mAmplitudeVariationSource = Borne01(amount);
    mVitesseVariationSource = Borne01(vitesse);
}

void CAlgoTeskVd::SetModulVariation(float vitesse)
{
    MORVEX_ACCES(SetModulVariation, vitesse);
    mVitesseVariationModul = Borne01(vitesse);
}

void CAlgoTeskVd::SetStereoSimTypeVariation(int type, int arriere)
{
    MORVEX_ACCES(SetStereoSimTypeVariation, type, arriere);
    mTypeVariationSource = type;
    mSensTrajectoireSource = arriere != 0 ? 1 : 0;
    for (int v = 0; v < kNbrSem; ++v)
    {
        mSensSourceX[v] = type == 2 ? -1 : 0;
        mPositionSourceX[v] = mCentreSourceX[v];
        mPositionSourceY[v] = mCentreSourceY[v];
    }
}

void CAlgoTeskVd::SetModulTypeVariation(int type, int arriere)
{
    MORVEX_ACCES(SetModulTypeVariation, type, arriere);
    mTypeVariationModul = type;
    mSensTrajectoireModul = arriere != 0 ? 1 : 0;
    for (int v = 0; v < kNbrSem; ++v)
    {
        mPositionModulX[v] = mCentreModulX[v];
        mPositionModulY[v] = mCentreModulY[v];
    }
}

// The curves are relaxed atomics the frames read point by point, so they are written at once, from any
// thread: waiting for the audio thread to drain the queue first cost a host block per call (32 calls in a
// reprogramming). The home position and the point count follow through the queue.
void CAlgoTeskVd::MajSourceTrajectoirePosition(int voix, int points, float x, float y, const float* tx,
                                               const float* ty)
{
    if (!VoixPosition(voix)) return;
    for (int k = 0; k < kNbrPointsTrajectoire; ++k)
    {
        if (tx) mTrajectoireSourceX[voix][k] = tx[k];
        if (ty) mTrajectoireSourceY[voix][k] = ty[k];
    }
    SourceTrajectoire(voix, points, x, y);
}

void CAlgoTeskVd::SourceTrajectoire(int voix, int points, float x, float y)
{
    MORVEX_ACCES(SourceTrajectoire, voix, points, x, y);
    mNbrPointsSource[voix] = std::clamp(points, 0, kNbrPointsTrajectoire);
    if (std::isfinite(x)) mCentreSourceX[voix] = x;
    if (std::isfinite(y)) mCentreSourceY[voix] = y;
}

void CAlgoTeskVd::MajModulTrajectoirePosition(int voix, int points, float x, float y, const float* tx,
                                              const float* ty)
{
    if (!VoixPosition(voix)) return;
    for (int k = 0; k < kNbrPointsTrajectoire; ++k)
    {
        if (tx) mTrajectoireModulX[voix][k] = tx[k];
        if (ty) mTrajectoireModulY[voix][k] = ty[k];
    }
    ModulTrajectoire(voix, points, x, y);
}

void CAlgoTeskVd::ModulTrajectoire(int voix, int points, float x, float y)
{
    MORVEX_ACCES(ModulTrajectoire, voix, points, x, y);
    mNbrPointsModul[voix] = std::clamp(points, 0, kNbrPointsTrajectoire);
    if (std::isfinite(x)) mCentreModulX[voix] = x;
    if (std::isfinite(y)) mCentreModulY[voix] = y;
}

// --- room positions

void CAlgoTeskVd::SpaceDerive()
{
    const float k = PasVitesse(mVitesseVariationSource);
    const float ax = 0.5f * mAmplitudeVariationSource;
    const float ay = 0.25f * mAmplitudeVariationSource;
    for (int i = 0; i < kNbrSem; ++i)
    {
        const double x = PasAleaSource();
        mVitesseDerive -= 0.01f * (mVitesseDerive - static_cast<float>(0.5 * x));
        if (!VoixUtilisee(i)) continue;

        const float basX = std::max(mCentreSourceX[i] - ax, 0.1f);
        const float hautX = std::min(mCentreSourceX[i] + ax, 0.9f);
        float px = mDeplacementSourceX[i] + mCentreSourceX[i];
        mDeplacementSourceX[i] += (mSensSourceX[i] == 1 ? mVitesseDerive : -mVitesseDerive) * k;
        if (px < basX)
        {
            mSensSourceX[i] = 1;
            px = basX;
        }
        if (px > hautX)
        {
            mSensSourceX[i] = 0;
            px = hautX;
        }

        const float basY = std::max(mCentreSourceY[i] - ay, 0.3f);
        const float hautY = std::min(mCentreSourceY[i] + ay, 0.7f);
        float py = mDeplacementSourceY[i] + mCentreSourceY[i];
        mDeplacementSourceY[i] += (mSensSourceY[i] == 1 ? mVitesseDerive : -mVitesseDerive) * k;
        if (py < basY)
        {
            mSensSourceY[i] = 1;
            py = basY;
        }
        if (py > hautY)
        {
            mSensSourceY[i] = 0;
            py = hautY;
        }
        if (!std::isfinite(px)) px = mCentreSourceX[i];
        if (!std::isfinite(py)) py = mCentreSourceY[i];
        mPositionSourceX[i] = px;
        mPositionSourceY[i] = py;
        mStereo.SetPositionSource(px, 0.1f + 0.9f * py, i);
    }
}

void CAlgoTeskVd::SpaceEchange()
{
    const int p = std::clamp(mNbrPolyphonie, 1, static_cast<int>(kNbrSem));
    const float k = PasVitesse(mVitesseVariationSource);
    int saut = static_cast<int>(mAmplitudeVariationSource * static_cast<float>(p) + 0.5f) + 1;
    if (saut >= p) saut = p - 1;
    for (int i = 0; i < kNbrSem; ++i)
    {
        if (!VoixUtilisee(i)) continue;
        float px = mPositionSourceX[i] + mDeplacementSourceX[i] * k;
        float py = mPositionSourceY[i] + mDeplacementSourceY[i] * k;
        int t = mSensSourceX[i];
        bool arrivee = false;
        if (t < 0)
        {
            for (int v = 0; v < p; ++v)
            {
                mSensSourceX[v] = v;
                mPositionSourceX[v] = mCentreSourceX[v];
                mPositionSourceY[v] = mCentreSourceY[v];
                mDeplacementSourceX[v] = mDeplacementSourceY[v] = 0.0f;
            }
            if (i < p)
            {
                px = mCentreSourceX[i];
                py = mCentreSourceY[i];
            }
            t = mSensSourceX[i];
            arrivee = true;
        }
        else
        {
            t = std::min(t, static_cast<int>(kNbrSem) - 1);
            const float cibleX = mCentreSourceX[t];
            const float cibleY = mCentreSourceY[t];
            const bool atteintX = (mDeplacementSourceX[i] > 0.0f && px >= cibleX) ||
                                  (mDeplacementSourceX[i] <= 0.0f && cibleX >= px);
            if (atteintX) px = cibleX;
            const bool atteintY = (mDeplacementSourceY[i] > 0.0f && py >= cibleY) ||
                                  (mDeplacementSourceY[i] <= 0.0f && cibleY >= py);
            if (atteintY) py = cibleY;
            arrivee = atteintX && atteintY;
        }
        if (arrivee)
        {
            int cible = t + saut;
            if (cible >= p) cible -= p;
            if (p < 2) cible = 0;
            cible = ((cible % p) + p) % p; // within the voices, whatever the polyphony did meanwhile
            mSensSourceX[i] = cible;
            mDeplacementSourceX[i] = mCentreSourceX[cible] - px;
            mDeplacementSourceY[i] = mCentreSourceY[cible] - py;
        }
        if (!std::isfinite(px)) px = mCentreSourceX[i];
        if (!std::isfinite(py)) py = mCentreSourceY[i];
        mPositionSourceX[i] = px;
        mPositionSourceY[i] = py;
        mStereo.SetPositionSource(px, 0.1f + 0.9f * py, i);
    }
}

void CAlgoTeskVd::SpaceTrajectoire()
{
    const float pas = 0.5f * PasVitesse(mVitesseVariationSource) * 100.0f;
    for (int i = 0; i < kNbrSem; ++i)
    {
        if (!VoixUtilisee(i)) continue;
        int point = 0;
        if (PasTrajectoire(VoixDeclenchee(i), mSem[i].nbrEnveloppesActives != 0, mNbrPointsSource[i],
                           mSensTrajectoireSource, pas, &mIndexTrajectoireSource[i],
                           &mLectureTrajectoireSource[i], &point))
        {
            const float px = Position(mCentreSourceX[i], mTrajectoireSourceX[i][point]);
            const float py = Position(mCentreSourceY[i], mTrajectoireSourceY[i][point]);
            mPositionSourceX[i] = px;
            mPositionSourceY[i] = py;
            mStereo.SetPositionSource(px, 0.1f + 0.9f * py, i);
        }
        else if (mLectureTrajectoireSource[i])
        {
            mPositionSourceX[i] = mCentreSourceX[i];
            mPositionSourceY[i] = mCentreSourceY[i];
            mStereo.SetPositionSource(mCentreSourceX[i], 0.1f + 0.9f * mCentreSourceY[i], i);
            mLectureTrajectoireSource[i] = 0;
        }
    }
}

void CAlgoTeskVd::GestionSpaceEvolution()
{
    switch (mTypeVariationSource)
    {
    case 1: SpaceDerive(); break;
    case 2: SpaceEchange(); break;
    case 3: SpaceTrajectoire(); break;
    default: break;
    }
}

// --- modulation positions

void CAlgoTeskVd::GestionModulEvolution()
{
    if (mTypeVariationModul != 1) return;
    const float pas = 0.5f * PasVitesse(mVitesseVariationModul) * 100.0f;
    for (int i = 0; i < kNbrSem; ++i)
    {
        if (!VoixUtilisee(i)) continue;
        int point = 0;
        if (PasTrajectoire(VoixDeclenchee(i), mSem[i].nbrEnveloppesActives != 0, mNbrPointsModul[i],
                           mSensTrajectoireModul, pas, &mIndexTrajectoireModul[i],
                           &mLectureTrajectoireModul[i], &point))
        {
            mPositionModulX[i] = Position(mCentreModulX[i], mTrajectoireModulX[i][point]);
            mPositionModulY[i] = Position(mCentreModulY[i], mTrajectoireModulY[i][point]);
        }
        else if (mLectureTrajectoireModul[i])
        {
            mPositionModulX[i] = mCentreModulX[i];
            mPositionModulY[i] = mCentreModulY[i];
            mLectureTrajectoireModul[i] = 0;
        }
    }
}

void CAlgoTeskVd::LissageControles()
{
    for (int s = 0; s < 2; ++s)
    {
        stSourceEngin& source = mSourceEngin[s];
        if (source.sourceUtilisee)
        {
            for (int i = 0; i < mNbrSem && i < kNbrSem; ++i)
            {
                if (!mVoieActive[i]) continue;
                float* tampon = source.tampon[i].Donnees();
                if (tampon == nullptr) continue;
                const float position = s == 0 ? mPositionModulY[i] : mPositionModulX[i];
                const float cible = -1.0f + 2.0f * position;
                mCibleModul[s][i] = cible;
                float valeur = mCourantModul[s][i];
                const float d = std::fabs(valeur - cible);
                if (d < 0.0001f)
                {
                    valeur = cible;
                    std::fill(tampon, tampon + mLongueurTrame, valeur);
                }
                else
                {
                    const float coef = d > 0.5f ? mCoefLissage10 : mCoefLissage50;
                    for (int n = 0; n < mLongueurTrame; ++n)
                    {
                        valeur -= coef * (valeur - cible);
                        FlushDenormalFloat(&valeur);
                        tampon[n] = valeur;
                    }
                }
                mCourantModul[s][i] = valeur;
            }
            source.sourceUtiliseePrecedente = 1;
        }
        else if (source.sourceUtiliseePrecedente)
        {
            source.sourceUtiliseePrecedente = 0;
            for (int i = 0; i < kNbrSem; ++i)
            {
                mCourantModul[s][i] = mCibleModul[s][i];
                source.tampon[i].Effacer();
            }
        }
    }
}
