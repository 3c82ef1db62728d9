// CClavier, continuous side: life cycle, glide and key tracking, controller outputs, module protocol,
// and the arpeggiator's settings.
#include "engine/Clavier.h"

#include "engine/GestionClaviers.h"
#include "modules/Numerique.h"
#include "modules/Protocole.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kSeuilControleur = 0.0001f;
constexpr float kDistanceBendRapide = 0.5f;
constexpr float kSeuilGlideOnOff = 0.1f;
constexpr double kTempsRapideMs = 3.0;
constexpr double kTempsBendRapideMs = 10.0;
constexpr double kTempsAfterTouchMs = 30.0;
constexpr double kTempsBendLentMs = 50.0;
constexpr int kNoteReference = 60;
constexpr float kEchelleSuiviDefaut = 0.25f;

inline float Flush(float x)
{
    FlushDenormalFloat(&x);
    return x;
}
} // namespace

CClavier::~CClavier() = default;

CClavier::stSortie* CClavier::Sortie(int sortie)
{
    if (sortie < kSortiePression || sortie > kSortieGateClavier) return nullptr;
    if (sortie >= kEntreeModSuivi && sortie <= kEntreeModTempsGlide) return nullptr;
    return &mSorties[sortie - kSortiePression];
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle

int CClavier::Init(CGestionClaviers* gestion, CSem* voix, CSem* voix2, float frequenceEch, int nbrEch,
                   int modeBatterie)
{
    mGlideRepos = false;
    mGestion = gestion;
    mVoix = voix;
    mVoix2 = voix2;
    mNbrEch = std::clamp(nbrEch, kNbrEchMin, kNbrEchMax);
    mModeBatterie = modeBatterie;
    mEtalement = 1.0f;
    for (int v = 0; v < kNbrVoix; ++v)
        mTempsGlide[v] = 1.0f;
    ChgtFreq(frequenceEch);

    // Note side.
    mCanal = -1;
    mNoteMax = 80;
    mNoteMin = 10;
    for (int n = 0; n < kNbrNotes; ++n)
    {
        mOrdre[n] = -1;
        mVelociteTouche[n] = 0;
        mBatActif[n] = 0;
        mBatVelocite[n] = -1;
        mBatNouveau[n] = -1;
    }
    mNbrTouches = 0;
    mCompteurOrdre = 0;
    mNbrListe = 0;
    mListeModifiee = 0;
    mNoteBasse = -1;
    mModuleNoteBasse = 0.0f;
    mHoldConnecte = 1;
    mFootSwitch = 0;
    mSustainActif = 0;
    mEnAttente = 0;
    mNbrRelachements = 0;
    mNbrSem = 0;
    mTri = 1;
    for (int v = 0; v < kNbrVoix; ++v)
    {
        mOrdreSem[v] = v;
        mNoteVoie[v] = -kNoteReference;
        mVelociteVoie[v] = -1;
        mPitchGlisse[v] = static_cast<float>(kNoteReference);
    }
    mMode = kPolyCirculaire;
    mVoixParNote = 1;
    mTriphonique = 0;
    mPosition = 0;
    mDebutFenetre = 0;
    mNbrNotesSonnantes = 0;
    mDrone = 0;
    mDroneModifie = 0;
    mTypeTrigKeyAll = 0;
    mAleaX = 0.1;
    mAleaR = 1.0f;

    // Glide, tracking, controllers.
    for (int v = 0; v < kNbrVoix; ++v)
    {
        mPortamento[v] = 0;
        mGlissando[v] = 0;
        mGlideActif[v] = 0;
        mTempsGlide[v] = 1.0f;
        mVitesseGlide[v] = 1.0f;
        mGlideAmount[v] = 0.0f;
        mGlideAmountOn[v] = 0;
        for (int k = 0; k < kNbrSuivis; ++k)
            mSelectionSuivi[v][k] = 1;
    }
    mLegato = 0;
    mPortamentoEnable = 1;
    mVersion = 0;
    for (int k = 0; k < kNbrSuivis; ++k)
    {
        mEchelleSuivi[k] = kEchelleSuiviDefaut;
        mReferenceSuivi[k] = kNoteReference;
    }
    mPitchBend = {};
    mMolette = {};
    mFootExp = {};
    mModExp = {};
    mPression = {};
    mRangeMolette = 1.0f;
    mRangeVelocite = 1.0f;
    mRangeAfterTouch = 1.0f;

    ArpInit();

    // Buffers and records.
    mTamponNul.Alloue(mNbrEch);
    mNul = stEchangeAudio{};
    mNul.type = kTypeFlottant;
    mNul.cadence = kCadenceEchantillon;
    mNul.donnees = mTamponNul.Donnees();
    for (int sortie = kSortiePression; sortie <= kSortieGateClavier; ++sortie)
    {
        stSortie* s = Sortie(sortie);
        if (s == nullptr) continue;
        s->tampon.Alloue(mNbrEch);
        s->echange = stEchangeAudio{};
        s->echange.type = kTypeFlottant;
        s->echange.cadence = kCadenceControle;
        s->echange.donnees = s->tampon.Donnees();
        s->nbrUtilisateurs = 0;
        s->actif = 0;
        s->plein = false;
    }
    for (int v = 0; v < kNbrVoix; ++v)
    {
        mModSuivi[v].Vider(&mNul);
        mModTempsGlide[v].Vider(&mNul);
    }
    mGlideOnOff = nullptr;
    mInitialise = true;
    return 0;
}

void CClavier::ChgtFreq(float frequenceEch)
{
    if (!(frequenceEch > 0.0f) || !std::isfinite(frequenceEch)) return;
    mFe = frequenceEch;
    mEchParMs = EchParMs(frequenceEch);
    mUnSurFe = 1.0f / frequenceEch;
    mMsParTrame = static_cast<double>(mNbrEch) / static_cast<double>(mEchParMs);
    mCoef3 = CoefLissageEchantillon(mEchParMs, kTempsRapideMs);
    mCoef10 = CoefLissageEchantillon(mEchParMs, kTempsBendRapideMs);
    mCoef30 = CoefLissageEchantillon(mEchParMs, kTempsAfterTouchMs);
    mCoef50 = CoefLissageEchantillon(mEchParMs, kTempsBendLentMs);
    for (int v = 0; v < kNbrVoix; ++v)
    {
        mEchParMsVoie[v] = mEchParMs * mEtalement;
        SetPortamentoTime(v, mTempsGlide[v]);
    }
    ArpCalculGate();
}

void CClavier::Fin()
{
    mInitialise = false;
    for (auto& s : mSorties)
    {
        s.tampon.Libere();
        s.echange.donnees = nullptr;
        s.nbrUtilisateurs = 0;
        s.actif = 0;
        s.plein = false;
    }
    mTamponNul.Libere();
    mNul.donnees = nullptr;
    mGlideOnOff = nullptr;
}

void CClavier::SetReglage(int voie, float etalement)
{
    if (!std::isfinite(etalement)) return;
    mEtalement = 1.0f + 0.1f * etalement;
    for (int v = 0; v < kNbrVoix; ++v)
        if (voie < 0 || v == voie)
        {
            mEchParMsVoie[v] = mEchParMs * mEtalement;
            SetPortamentoTime(v, mTempsGlide[v]);
        }
}

// ---------------------------------------------------------------------------------------------------------
// Glide setters

float CClavier::FramesParMs(int voie) const
{
    return mEchParMsVoie[voie] / static_cast<float>(mNbrEch);
}

// Semitones per frame for a glide time in milliseconds: 12.7 semitones take `temps` ms, whatever the
// sample rate. A time of 0 (or one that is not a positive number) moves 1 semitone per frame.
float CClavier::VitesseDepuisTemps(int voie, float temps) const
{
    const float f = FramesParMs(voie);
    if (!(temps > 0.0f) || !std::isfinite(temps) || !(f > 0.0f)) return 1.0f;
    return 127.0f / (10.0f * temps * f);
}

void CClavier::SetPortamento(int voie, float temps, int portamento, int legato, int glissando, int drone)
{
    mGlideRepos = false;
    if (voie >= kNbrVoix) return;
    for (int v = 0; v < kNbrVoix; ++v)
        if (voie < 0 || v == voie)
        {
            mTempsGlide[v] = temps;
            mPortamento[v] = portamento;
            mGlissando[v] = glissando;
            mVitesseGlide[v] = VitesseDepuisTemps(v, temps);
        }
    mLegato = legato;
    mDrone = drone;
    mDroneModifie = 1;
}

void CClavier::SetPortamentoTime(int voie, float temps)
{
    for (int v = 0; v < kNbrVoix; ++v)
        if (voie < 0 || v == voie)
        {
            mTempsGlide[v] = temps;
            mVitesseGlide[v] = VitesseDepuisTemps(v, temps);
        }
}

void CClavier::SetPortamentoOnOff(int voie, int valeur)
{
    mGlideRepos = false;
    for (int v = 0; v < kNbrVoix; ++v)
        if (voie < 0 || v == voie) mPortamento[v] = valeur;
}

void CClavier::SetSelectPortamento(int voie, int s1, int s2, int s3, int s4)
{
    for (int v = 0; v < kNbrVoix; ++v)
        if (voie < 0 || v == voie)
        {
            mSelectionSuivi[v][0] = s1;
            mSelectionSuivi[v][1] = s2;
            mSelectionSuivi[v][2] = s3;
            mSelectionSuivi[v][3] = s4;
        }
}

void CClavier::SetGlideAmount(int voie, int on, float amount)
{
    mGlideRepos = false;
    if (!std::isfinite(amount)) return;
    for (int v = 0; v < kNbrVoix; ++v)
        if (voie < 0 || v == voie)
        {
            mGlideAmountOn[v] = on;
            mGlideAmount[v] = amount;
        }
}

// ---------------------------------------------------------------------------------------------------------
// Controller setters

void CClavier::SetPitchBend(float valeur, int canal)
{
    if (CanalAccepte(canal) && std::isfinite(valeur)) mPitchBend.brut = valeur;
}

void CClavier::SetMolette(float valeur, int canal)
{
    if (CanalAccepte(canal) && std::isfinite(valeur)) mMolette.brut = valeur;
}

void CClavier::SetFootExp(float valeur, int canal)
{
    if (CanalAccepte(canal) && std::isfinite(valeur)) mFootExp.brut = valeur;
}

void CClavier::SetModExp(float valeur, int canal)
{
    if (CanalAccepte(canal) && std::isfinite(valeur)) mModExp.brut = valeur;
}

void CClavier::SetPressure(float valeur, int canal)
{
    if (CanalAccepte(canal) && std::isfinite(valeur)) mPression.brut = valeur;
}

void CClavier::SetControllerRange(float molette, float velocite, float afterTouch, float s1, float s2,
                                  float s3, float s4)
{
    mGlideRepos = false;
    mRangeMolette = molette;
    mRangeVelocite = velocite;
    mRangeAfterTouch = afterTouch;
    const float s[kNbrSuivis] = {s1, s2, s3, s4};
    for (int k = 0; k < kNbrSuivis; ++k)
        mEchelleSuivi[k] = kEchelleSuiviDefaut * s[k];
}

// ---------------------------------------------------------------------------------------------------------
// Module protocol

stEchangeAudio* CClavier::GetStructureEchangeSortie(int sortie)
{
    if (!mInitialise) return nullptr;
    stSortie* s = Sortie(sortie);
    if (s == nullptr) return nullptr;
    if (sortie <= kSortieFootSwitch)
    {
        ++s->nbrUtilisateurs;
        if (sortie == kSortieMoletteBipolaire) ++Sortie(kSortieMolette)->nbrUtilisateurs;
    }
    return &s->echange;
}

void CClavier::LibereStructureEchangeSortie(int sortie, int)
{
    if (sortie < kSortiePression || sortie > kSortieFootSwitch) return;
    stSortie* s = Sortie(sortie);
    if (s->nbrUtilisateurs > 0) --s->nbrUtilisateurs;
    if (sortie == kSortieMoletteBipolaire)
    {
        stSortie* m = Sortie(kSortieMolette);
        if (m->nbrUtilisateurs > 0) --m->nbrUtilisateurs;
    }
}

int CClavier::ConnectionEntree(int entree, stEchangeAudio* source, int id, int voie, int mode1, int mode2)
{
    if (!mInitialise) return kConnectionFaite;
    if (entree == kEntreeGlideOnOff)
    {
        mGlideOnOff = source;
        return kConnectionFaite;
    }
    if (!VoieValide(voie)) return kConnectionFaite;
    mGlideRepos = false;
    if (entree == kEntreeModSuivi) return mModSuivi[voie].Connecter(source, id, mode1, mode2);
    if (entree == kEntreeModTempsGlide) return mModTempsGlide[voie].Connecter(source, id, mode1, mode2);
    return kConnectionFaite;
}

void CClavier::DeconnectionEntree(int entree, int id, int voie)
{
    if (!mInitialise) return;
    mGlideRepos = false;
    if (entree == kEntreeGlideOnOff)
        mGlideOnOff = nullptr;
    else if (VoieValide(voie) && entree == kEntreeModSuivi)
        mModSuivi[voie].Deconnection(id);
    else if (VoieValide(voie) && entree == kEntreeModTempsGlide)
        mModTempsGlide[voie].Deconnection(id);
}

void CClavier::AmountConnectionEntree(int id, int entree, int, float amount, int voie)
{
    if (!mInitialise || !VoieValide(voie)) return;
    if (entree == kEntreeModSuivi)
        mModSuivi[voie].InitAmount(amount, id);
    else if (entree == kEntreeModTempsGlide)
        mModTempsGlide[voie].InitAmount(amount, id);
}

// ---------------------------------------------------------------------------------------------------------
// Per-frame pass

void CClavier::LissageControles(int tick, int effaceSiInactif)
{
    if (!mInitialise) return;
    ArpegeTrame(tick, effaceSiInactif);

    LissagePitchBend();
    LissageMolette();
    LissageSortie(*Sortie(kSortieFootExp), mFootExp, mCoef3, kSeuilControleur, 1.0f);
    LissageSortie(*Sortie(kSortieModExp), mModExp, mCoef3, kSeuilControleur, 1.0f);
    LissageSortie(*Sortie(kSortiePression), mPression, mCoef3, kSeuilControleur, 1.0f);
    LissageFootSwitch();
    GestionPortamento();
}

// The common law of a smoothed controller output: one-pole smoothing toward the raw value while the
// distance exceeds the threshold, else the raw value itself; zeroed once when the last user goes.
void CClavier::LissageSortie(stSortie& s, stControleur& c, float coef, float seuil, float gain)
{
    float* d = s.tampon.Donnees();
    if (s.nbrUtilisateurs > 0)
    {
        if (std::fabs(c.lisse - c.brut) > seuil)
        {
            for (int i = 0; i < mNbrEch; ++i)
            {
                c.lisse = Flush(c.lisse - coef * (c.lisse - c.brut));
                d[i] = c.lisse * gain;
            }
            s.plein = false;
        }
        else
        {
            c.lisse = c.brut;
            Remplit(s, c.lisse * gain);
        }
        s.actif = 1;
    }
    else if (s.actif != 0)
    {
        s.actif = 0;
        c.lisse = c.brut;
        Efface(s);
    }
}

void CClavier::LissagePitchBend()
{
    const float distance = std::fabs(mPitchBend.lisse - mPitchBend.brut);
    const float coef = distance > kDistanceBendRapide ? mCoef10 : mCoef50;
    LissageSortie(*Sortie(kSortiePitchBend), mPitchBend, coef, kSeuilControleur, 1.0f);
}

void CClavier::LissageMolette()
{
    stSortie& molette = *Sortie(kSortieMolette);
    stSortie& bipolaire = *Sortie(kSortieMoletteBipolaire);
    LissageSortie(molette, mMolette, mCoef3, kSeuilControleur, mRangeMolette);
    if (bipolaire.nbrUtilisateurs > 0)
    {
        // A wheel frame of one value gives a bipolar frame of one value.
        if (molette.plein)
            Remplit(bipolaire, -1.0f + 2.0f * molette.valeur);
        else
        {
            const float* m = molette.tampon.Donnees();
            float* b = bipolaire.tampon.Donnees();
            for (int i = 0; i < mNbrEch; ++i)
                b[i] = -1.0f + 2.0f * m[i];
            bipolaire.plein = false;
        }
        bipolaire.actif = 1;
    }
    else if (bipolaire.actif != 0)
    {
        bipolaire.actif = 0;
        Efface(bipolaire);
    }
}

void CClavier::LissageFootSwitch()
{
    stSortie& s = *Sortie(kSortieFootSwitch);
    if (s.nbrUtilisateurs > 0)
    {
        Remplit(s, static_cast<float>(mFootSwitch));
        s.actif = 1;
    }
    else if (s.actif != 0)
    {
        s.actif = 0;
        Efface(s);
    }
}

// The voices' records may be listed by both keyboards: a write here wakes both glide passes (this one's
// mark is set again at the end of its own pass), so that the last keyboard to write a record in a frame is
// the same as with every pass run.
void CClavier::EcritVelocite(int voie)
{
    if (mVelociteVoie[voie] <= 0) return;
    mGestion->ReveilGlides();
    const float valeur = mRangeVelocite * static_cast<float>(mVelociteVoie[voie]) / 127.0f;
    mGestion->DonneesSortieVoie(CGestionClaviers::kSortieVelocite, voie)[0] = valeur;
    Sortie(kSortieVelociteDerniere)->tampon[0] = valeur;
}

void CClavier::LissageAfterTouch(int voie)
{
    float* d = mGestion->DonneesSortieVoie(CGestionClaviers::kSortieAfterTouch, voie);
    mGestion->AfterTouchVoie(voie).LisseTrame(d, mNbrEch, mRangeAfterTouch, mCoef30);
}

void CClavier::MajSuiviClavier(float glisse, float cible, int voie)
{
    if (!mInitialise || !VoieValide(voie)) return;
    mGestion->ReveilGlides();
    if (!mModSuivi[voie].Vide())
    {
        const stEntree& e = mModSuivi[voie][0];
        if (e.source != nullptr && e.source->donnees != nullptr)
        {
            const float m = e.source->donnees[0] * e.amount;
            if (std::isfinite(m)) glisse += m;
        }
    }
    float suivi1 = 0.0f;
    for (int k = 0; k < kNbrSuivis; ++k)
    {
        const float p = (mSelectionSuivi[voie][k] != 0 && mPortamentoEnable != 0) ? glisse : cible;
        const float valeur = mEchelleSuivi[k] * (p - static_cast<float>(mReferenceSuivi[k])) / 12.0f;
        mGestion->DonneesSortieVoie(CGestionClaviers::kSortieSuivi1 + k, voie)[0] = valeur;
        if (k == 0) suivi1 = valeur;
    }
    Sortie(kSortieSuiviDerniere)->tampon[0] = suivi1;
}

void CClavier::GestionPortamento()
{
    if (!mInitialise || mNbrSem == 0) return;

    if (mDroneModifie != 0)
    {
        mDroneModifie = 0;
        mGlideRepos = false;
        const int v = mSem[0];
        if (mDrone != 0 && mNbrNotesSonnantes == 0)
        {
            mNoteVoie[v] = kNoteReference;
            mVelociteVoie[v] = kNoteReference;
            TriggOnOff(v, 1);
        }
        else if (mDrone == 0 && mNbrNotesSonnantes == 0)
        {
            mNoteVoie[v] = -kNoteReference;
            mVelociteVoie[v] = -1;
            TriggOnOff(v, 0);
        }
    }

    const bool glideCommande = mGlideOnOff != nullptr && mGlideOnOff->donnees != nullptr &&
                               mGlideOnOff->donnees[0] > kSeuilGlideOnOff;
    if (sPassageRepos && mGlideRepos && glideCommande == mGlideCommandeRepos)
    {
        ++mGlidesSautes;
        return;
    }
    bool repos = true;
    for (int i = 0; i < mNbrSem; ++i)
    {
        const int v = mSem[i];
        const int note = mNoteVoie[v];
        mGlideActif[v] = (mPortamento[v] != 0 || glideCommande) ? 1 : 0;
        if (mGlideActif[v] == 0 && mGlideAmountOn[v] == 0)
        {
            if (note > 0)
            {
                // The same values every frame while what they come from stands: the note, the ranges,
                // no tracking modulation, no after-touch smoothing.
                const CGestionClaviers::stAfterTouchVoie& a = mGestion->AfterTouchVoie(v);
                if (!mModSuivi[v].Vide() || a.nbrUtilisateurs > 0 || a.actif != 0) repos = false;
                mPitchGlisse[v] = static_cast<float>(note);
                MajSuiviClavier(mPitchGlisse[v], mPitchGlisse[v], v);
                EcritVelocite(v);
            }
            continue;
        }

        float vitesse = mVitesseGlide[v];
        if (!mModTempsGlide[v].Vide())
        {
            const stEntree& e = mModTempsGlide[v][0];
            float m = (e.source != nullptr && e.source->donnees != nullptr) ? e.source->donnees[0] * e.amount
                                                                            : 0.0f;
            if (!std::isfinite(m)) m = 0.0f;
            m = std::clamp(m, -0.9f, 1.0f);
            const float f = FramesParMs(v);
            const float t = mTempsGlide[v];
            vitesse = (t > 0.0f && f > 0.0f) ? 12.7f / (t * f * (1.0f + m)) : 1.0f;
        }

        const float cible = static_cast<float>(note > 0 ? note : -note);
        float& pitch = mPitchGlisse[v];
        if (note <= 0 && pitch == cible) continue;
        repos = false;
        if (mVersion < 2)
            pitch = pitch < cible ? std::min(pitch + vitesse, cible) : std::max(pitch - vitesse, cible);
        else
            pitch += 0.1f * vitesse * (cible - pitch);
        const float transmis = mGlissando[v] != 0 ? std::floor(pitch) : pitch;
        MajSuiviClavier(transmis, cible, v);
        EcritVelocite(v);
    }

    for (int i = 0; i < mNbrSem; ++i)
        if (mNoteVoie[mSem[i]] > 0) LissageAfterTouch(mSem[i]);
    mGlideRepos = repos;
    mGlideCommandeRepos = glideCommande;
}

void CClavier::GestionSuiviTOD()
{
    if (!mInitialise) return;
    for (int k = 0; k < kNbrVoix; ++k)
    {
        const int note = 36 + k;
        if (mBatActif[note] == 0) continue;
        const float suivi = mEchelleSuivi[0] * static_cast<float>(note - mReferenceSuivi[0]) / 12.0f;
        mGestion->DonneesSortieVoie(CGestionClaviers::kSortieSuivi1, k)[0] = suivi;
        Sortie(kSortieSuiviDerniere)->tampon[0] = suivi;
        LissageAfterTouch(k);
        if (mBatVelocite[note] > 0)
        {
            const float valeur = mRangeVelocite * static_cast<float>(mBatVelocite[note]) / 127.0f;
            mGestion->DonneesSortieVoie(CGestionClaviers::kSortieVelocite, k)[0] = valeur;
            Sortie(kSortieVelociteDerniere)->tampon[0] = valeur;
        }
    }
}
