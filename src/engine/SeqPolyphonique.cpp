#include "engine/SeqPolyphonique.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr double kHorlogeMin = 1.0;
constexpr double kHorlogeMax = 10000.0;
constexpr float kTempsLissageB = 0.1f;      // ms: value B follows its target almost at once
constexpr float kTempsLissageAMin = 0.001f; // ms
constexpr float kSeuilEntree = 0.4f;
constexpr float kSeuilGateHaut = 0.5f;
constexpr float kFeDefaut = 44100.0f;

bool FrequenceValide(float fe)
{
    return std::isfinite(fe) && fe > 0.0f;
}

// Plane encoding of a recorded value v (nominally -1..1), and back.
float Encode(float v)
{
    return (1.0f + v) / 2.0f;
}
float Decode(float plan)
{
    return -1.0f + 2.0f * plan;
}
} // namespace

CSeqPolyphonique::CSeqPolyphonique()
{
    sCptInstance.Incremente();
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle

int CSeqPolyphonique::Init(float frequenceEch, int longueurTrame)
{
    mLongueurTrame = mProto.Init(longueurTrame);
    mFe = FrequenceValide(frequenceEch) ? frequenceEch : kFeDefaut;
    mEchParMs = EchParMs(mFe);

    mHorloge = 1.0;
    mPhase = 0.0;
    mDemiHaute = 0;
    mCompteur = 0;
    mNbrPas = kNbrPasMin;
    mLongueurLibre = 0;
    mHorlogeOn = 1;
    mDemandeRestart = 1;
    mAvantPremierPas = 0;
    mTriggPlay = 0;
    mDemandeStart = 0;
    mLatchGate = 0;
    mSommeGatePrecedente = 0.0f;
    mDemandeReset = 0;
    mSens = kSensAvant;
    mModePas = 0;
    mAvance = 0;
    mPasArrive = 0;
    mSommePasPrecedente = 0.0f;
    mDemandePasSuivant = 0;
    mDemandePasPrecedent = 0;
    mEnregistrement = 0;
    mLecture = 0;
    mFractionSustain = 1.0f;
    mTransposition = 0.0f;
    mAccorde = 0;
    mPasChange = 0;
    mTempsLissageA = kTempsLissageAMin;
    mNiveauA = 1.0f;
    mNiveauB = 1.0f;

    for (int p = 0; p < kNbrPistes; ++p)
    {
        mSelection[p] = 0;
        mParque[p] = 0;
        mEnregistre[p] = 0;
        mCibleA[p] = mCibleB[p] = 0.0f;
        mNoteMaintenant[p] = 0;
        mTriggVu[p] = 0;
        mLisseA[p] = mLisseB[p] = 0.0f;
        mGateRestant[p] = 0;
        mEntreeA[p] = mEntreeB[p] = mEntreeTrigg[p] = 0.0f;
        mNbrChangements[p] = 0;
        for (int k = 0; k < kNbrPasMax; ++k)
        {
            mPlans[0][p][k] = 0.5f;
            mPlans[1][p][k] = 0.5f;
            mPlans[2][p][k] = kEtatVide;
        }
    }

    ChgtFreq(mFe);

    for (int s = 0; s < kNbrSortiesPiste; ++s)
        for (int p = 0; p < kNbrPistes; ++p)
        {
            const bool gate = s == kSortieGate - kSortieTrigg;
            const bool unipolaire = gate || s == 0 || s == kSortieValeurBUnipolaire - kSortieTrigg;
            mSorties[s][p].Init(mLongueurTrame, unipolaire ? kPolariteUnipolaire : kPolariteBipolaire);
            // The gate carries a whole frame; every other output is one value per frame in element 0.
            mSorties[s][p].echange.cadence = gate ? kCadenceEchantillon : kCadenceControle;
            if (gate || s == 0)
            {
                mSorties[s][p].echange.annonce = &mNonNuls;
                mSorties[s][p].echange.bitAnnonce = 1u << (gate ? kNbrPistes + p : p);
            }
        }
    mNonNuls = 0;
    for (auto& entrees : mEntreesPiste)
        for (auto& table : entrees)
            table.Vider(mProto.Nul());
    for (auto& table : mEntreesGlobales)
        table.Vider(mProto.Nul());
    mPret = true;
    return 0;
}

void CSeqPolyphonique::ChgtFreq(float frequenceEch)
{
    if (!FrequenceValide(frequenceEch)) return;
    mFe = frequenceEch;
    mEchParMs = EchParMs(mFe);
    const double m = mEchParMs;
    mCoefB = static_cast<float>(1.0 - std::exp(-static_cast<double>(mLongueurTrame) / (m * kTempsLissageB)));
    mTempsLissageA = AuMoins(mTempsLissageA, kTempsLissageAMin);
    const float quotient = static_cast<float>(mLongueurTrame) / (mEchParMs * mTempsLissageA);
    mCoefA = static_cast<float>(1.0 - std::exp(-static_cast<double>(quotient)));
    InitSustainTime(mFractionSustain);
}

void CSeqPolyphonique::Fin()
{
    mPret = false;
    for (auto& sorties : mSorties)
        for (auto& sortie : sorties)
            sortie.Fin();
    mProto.Fin();
}

void CSeqPolyphonique::ReStart()
{
    if (!mPret) return;
    for (int p = 0; p < kNbrPistes; ++p)
    {
        Parque(p, Parking::Complet);
        mLisseA[p] = mLisseB[p] = 0.0f;
        mParque[p] = 0;
    }
}

void CSeqPolyphonique::ReInitTrigg()
{
    if (!mPret) return;
    for (int p = 0; p < kNbrPistes; ++p)
        Sortie(0, p)[0] = 0.0f;
    mNonNuls &= ~((1u << kNbrPistes) - 1u);
}

void CSeqPolyphonique::AnnonceSortie(int indice, int piste)
{
    const uint32_t bit = mSorties[indice][piste].echange.bitAnnonce;
    if (Sortie(indice, piste)[0] != 0.0f)
        mNonNuls |= bit;
    else
        mNonNuls &= ~bit;
}

// ---------------------------------------------------------------------------------------------------------
// Control

void CSeqPolyphonique::InitSustainTime(float fraction)
{
    const float secondes = static_cast<float>(2.0 * static_cast<double>(fraction) / mHorloge);
    const float echantillons = mFe * secondes;
    mEchSustain =
        std::isfinite(echantillons) ? EntierBorne(static_cast<double>(echantillons), 0, INT_MAX) : 0;
    mEchPas = EntierBorne(2.0 * static_cast<double>(mFe) / mHorloge, 0, INT_MAX - 1) + 1;
}

void CSeqPolyphonique::SetSustainTime(float fraction)
{
    if (!std::isfinite(fraction)) return;
    mFractionSustain = fraction;
    InitSustainTime(mFractionSustain);
}

void CSeqPolyphonique::SetFreqClck(float vitesse, int nbrPas, int modePas, int synchro, double ratio,
                                   float tempo)
{
    if (nbrPas > 0) mNbrPas = std::clamp(nbrPas, kNbrPasMin, kNbrPasMax);
    mModePas = modePas != 0 ? 1 : 0;
    double c = 2.0 * static_cast<double>(vitesse);
    if (synchro != 0)
    {
        c = 2.0 * static_cast<double>(tempo) / 60.0;
        c = ratio >= 0.0 ? c * ratio : c / -ratio;
    }
    // A rate that is not a number keeps the clock as it was; an infinite one clamps like any other.
    if (!std::isnan(c)) mHorloge = std::clamp(c, kHorlogeMin, kHorlogeMax);
    InitSustainTime(mFractionSustain);
}

void CSeqPolyphonique::SetNbrClck(int n)
{
    mNbrPas = std::clamp(n, kNbrPasMin, kNbrPasMax);
}

void CSeqPolyphonique::SetHorloge(int on)
{
    if (on != 0)
    {
        if (mHorlogeOn == 0) mDemandeRestart = 1;
        mHorlogeOn = 1;
    }
    else
        mHorlogeOn = 0;
}

void CSeqPolyphonique::SetReverse(int sens)
{
    if (sens >= kSensAvant && sens <= kSensUneFois) mSens = sens;
}

void CSeqPolyphonique::StepByStep(int on)
{
    mModePas = on != 0 ? 1 : 0;
    if (mModePas) mAvance = 0;
}

void CSeqPolyphonique::NextStep(int arriere)
{
    if (arriere == 0)
        mDemandePasSuivant = 1;
    else
        mDemandePasPrecedent = 1;
}

void CSeqPolyphonique::Play(int on)
{
    mLecture = on != 0 ? 1 : 0;
    if (on != 0)
        mDemandeRestart = 1;
    else
        ReStart();
}

void CSeqPolyphonique::SetTriggPlay(int mode)
{
    mTriggPlay = mode == 1 || mode == 2 ? mode : 0;
}

void CSeqPolyphonique::SelectVoie(int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7)
{
    const int s[kNbrPistes] = {p0, p1, p2, p3, p4, p5, p6, p7};
    for (int p = 0; p < kNbrPistes; ++p)
        mSelection[p] = s[p] != 0 ? 1 : 0;
}

void CSeqPolyphonique::EffacePiste(int piste)
{
    for (int k = 0; k < kNbrPasMax; ++k)
    {
        EcritPlan(0, piste, k, 0.5f);
        EcritPlan(1, piste, k, 0.5f);
        EcritPlan(2, piste, k, kEtatVide);
    }
    mCibleA[piste] = mCibleB[piste] = 0.0f;
    mNoteMaintenant[piste] = 0;
    mLisseA[piste] = mLisseB[piste] = 0.0f;
    mEnregistre[piste] = 0;
}

void CSeqPolyphonique::SetEraseVoice(int mode)
{
    switch (mode)
    {
    case 0:
    case 1:
        for (int p = 0; p < kNbrPistes; ++p)
            if (mode == 0 || mSelection[p]) EffacePiste(p);
        break;
    case 2:
        if (mModePas == 0) break;
        {
            const int pas = PasLu();
            for (int p = 0; p < kNbrPistes; ++p)
                if (mSelection[p])
                {
                    EcritPlan(0, p, pas, 0.5f);
                    EcritPlan(1, p, pas, 0.5f);
                    EcritPlan(2, p, pas, kEtatVide);
                }
        }
        break;
    default: break;
    }
}

void CSeqPolyphonique::DecalSeq(int avant)
{
    const int n = mNbrPas;
    for (int plan = 0; plan < kNbrPlans; ++plan)
        for (int p = 0; p < kNbrPistes; ++p)
        {
            if (avant != 0)
            {
                const float dernier = Plan(plan, p, n - 1);
                for (int k = n - 1; k > 0; --k)
                    EcritPlan(plan, p, k, Plan(plan, p, k - 1));
                EcritPlan(plan, p, 0, dernier);
            }
            else
            {
                const float premier = Plan(plan, p, 0);
                for (int k = 0; k + 1 < n; ++k)
                    EcritPlan(plan, p, k, Plan(plan, p, k + 1));
                EcritPlan(plan, p, n - 1, premier);
            }
        }
}

void CSeqPolyphonique::RecalculEnregistre(int piste)
{
    int enregistre = 0;
    for (int k = 0; k < kNbrPasMax && !enregistre; ++k)
        enregistre = Plan(2, piste, k) > 0.5f ? 1 : 0;
    mEnregistre[piste] = enregistre;
}

void CSeqPolyphonique::SetData(int plan, int piste, const float* valeurs)
{
    if (!PisteValide(piste)) return;
    if (PlanValide(plan) && valeurs != nullptr)
        for (int k = 0; k < kNbrPasMax; ++k)
            EcritPlan(plan, piste, k, valeurs[k]);
    RecalculEnregistre(piste);
}

void CSeqPolyphonique::GetData(int plan, int piste, float* valeurs) const
{
    if (!PisteValide(piste) || !PlanValide(plan) || valeurs == nullptr) return;
    for (int k = 0; k < kNbrPasMax; ++k)
        valeurs[k] = Plan(plan, piste, k);
}

void CSeqPolyphonique::SetCompteur(int pas)
{
    mCompteur = std::clamp(pas, 0, mNbrPas - 1);
}

// ---------------------------------------------------------------------------------------------------------
// Queries

int CSeqPolyphonique::GetPasSuivant(int lequel)
{
    if (lequel == 0) return mAvance;
    const int arrive = mPasArrive.Echange(0);
    return IsRunning() ? arrive : 0;
}

int CSeqPolyphonique::IsRunning() const
{
    return (mEnregistrement != 0 || mLecture != 0) && mHorlogeOn != 0 ? 1 : 0;
}

int CSeqPolyphonique::IsRecorded(int piste) const
{
    return PisteValide(piste) ? static_cast<int>(mEnregistre[piste]) : 0;
}

int CSeqPolyphonique::IsTrigg(int piste)
{
    if (piste >= kNbrPistes) return 0;
    if (piste >= 0) return mTriggVu[piste].Echange(0);
    int un = 0;
    for (auto& vu : mTriggVu)
        un |= vu.Echange(0);
    return un;
}

int CSeqPolyphonique::IsTriggNoSafe(int piste) const
{
    if (!PisteValide(piste)) return 0;
    const float* d = mSorties[0][piste].echange.donnees;
    return d != nullptr && d[0] >= 1.0f ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Routing

CTableEntrees<CSeqPolyphonique::kNbrSlots>* CSeqPolyphonique::Table(int entree, int piste)
{
    if (entree >= kEntreeValeurA && entree <= kEntreeTrigg)
        return PisteValide(piste) ? &mEntreesPiste[entree - kEntreeValeurA][piste] : nullptr;
    if (entree >= kEntreeStart && entree <= kEntreePas) return &mEntreesGlobales[entree - kEntreeStart];
    return nullptr;
}

const CTableEntrees<CSeqPolyphonique::kNbrSlots>* CSeqPolyphonique::Table(int entree, int piste) const
{
    return const_cast<CSeqPolyphonique*>(this)->Table(entree, piste);
}

int CSeqPolyphonique::NombreEntrees(int entree, int piste) const
{
    const auto* table = Table(entree, piste);
    return table ? table->Nombre() : 0;
}

int CSeqPolyphonique::ConnectionEntree(int entree, stEchangeAudio* source, int id, int piste, int mode1,
                                       int mode2)
{
    auto* table = Table(entree, piste);
    if (table == nullptr) return kConnectionFaite;
    return table->Connecter(source, id, mode1, mode2);
}

int CSeqPolyphonique::DeconnectionEntree(int entree, int id, int piste)
{
    auto* table = Table(entree, piste);
    if (table == nullptr) return 0;
    table->Deconnection(id);
    return table->Nombre();
}

void CSeqPolyphonique::AmountConnectionEntree(int id, int entree, int, float amount, int piste)
{
    if (entree == kEntreePas) return;
    if (auto* table = Table(entree, piste)) table->InitAmount(amount, id);
}

stEchangeAudio* CSeqPolyphonique::GetStructureEchangeSortie(int sortie, int piste)
{
    mProto.CompteUtilisateur();
    if (sortie >= kSortieTrigg && sortie <= kSortieValeurBUnipolaire && PisteValide(piste))
        return &mSorties[sortie - kSortieTrigg][piste].echange;
    if (sortie >= kSortieCopieA0 && sortie < kSortieCopieA0 + 4)
        return &mSorties[kIndiceCopie][sortie - kSortieCopieA0].echange;
    return nullptr;
}

void CSeqPolyphonique::LibereStructureEchangeSortie(int, int)
{
    mProto.DecompteUtilisateur();
}

// ---------------------------------------------------------------------------------------------------------
// Clock

void CSeqPolyphonique::TraitementModulation()
{
    mDemandeStart = 0;
    auto& start = mEntreesGlobales[kEntreeStart - kEntreeStart];
    if (!start.Vide() && start.SommeElement0() > kSeuilEntree && mTriggPlay == 1) mDemandeStart = 1;

    auto& reset = mEntreesGlobales[kEntreeReset - kEntreeStart];
    if (!reset.Vide() && reset.SommeElement0() > kSeuilEntree) mDemandeReset = 1;

    auto& gate = mEntreesGlobales[kEntreeGateClavier - kEntreeStart];
    if (!gate.Vide())
    {
        const float s = gate.SommeElement0();
        if (mSommeGatePrecedente > kSeuilEntree && s < kSeuilGateHaut) mLatchGate = 0;
        if (!(mSommeGatePrecedente > kSeuilEntree) && s > kSeuilGateHaut)
        {
            if (mTriggPlay == 2 && mLatchGate == 0) mDemandeStart = 1;
            mLatchGate = 1;
        }
        mSommeGatePrecedente = s;
    }

    mAvance = 0;
    auto& pas = mEntreesGlobales[kEntreePas - kEntreeStart];
    if (!pas.Vide())
    {
        const float s = pas.SommeElement0();
        if (mSommePasPrecedente < kSeuilGateHaut && s > kSeuilEntree) mAvance = 1;
        mSommePasPrecedente = s;
    }
}

// One step forward. Reaching the end wraps to the first step, or in free-length recording lengthens the
// sequence (up to 128 steps). A counter left beyond a lowered step count wraps at its next move.
void CSeqPolyphonique::AvanceCompteur()
{
    int c = mCompteur + 1;
    int n = mNbrPas;
    if (c >= n)
    {
        if (mEnregistrement && mLongueurLibre && c == n)
        {
            if (n + 1 > kNbrPasMax)
                c = kNbrPasMax - 1;
            else
                mNbrPas = n + 1;
        }
        else
            c = 0;
    }
    mCompteur = c;
}

// One step back, wrapping below 0 (or from beyond a lowered step count) to the last step.
void CSeqPolyphonique::ReculeCompteur()
{
    const int c = mCompteur - 1;
    const int n = mNbrPas;
    mCompteur = c < 0 || c >= n ? n - 1 : c;
}

void CSeqPolyphonique::GestionSequenceurHorloge()
{
    TraitementModulation();
    const double l = mLongueurTrame;
    const double periode = 2.0 * static_cast<double>(mFe) / mHorloge;
    const double demiPeriode = periode / 2.0;
    const int n = mNbrPas;

    bool restart = false; // the counter was put before the first step in this frame...
    bool start = false;   // ...or put there and moved onto it at once
    if (mModePas == 0)
    {
        mAvance = 0;
        if (mHorlogeOn)
        {
            if (mDemandeRestart)
            {
                mDemandeRestart = 0;
                restart = true;
                mDemiHaute = 0;
                mPhase = periode - l;
                // The last step, moved one step against the direction so that the advance below lands back
                // on it; the next frame's tick then starts the sequence.
                mCompteur = mSens == kSensArriere ? 0 : n - 2;
                mAvance = 1;
            }
            else
            {
                if (mDemandeStart && mTriggPlay != 0)
                {
                    start = true;
                    mPhase = periode - l;
                    mDemiHaute = 0;
                    mCompteur = n - 1;
                    // A key starts the sequence afresh: the notes still open end here, so that their gates
                    // do not swallow the first step's trigger.
                    for (int& restant : mGateRestant)
                        restant = 0;
                }
                if (mDemiHaute)
                {
                    mPhase += l;
                    if (mPhase >= demiPeriode) mDemiHaute = 0;
                }
                else
                {
                    mPhase += l;
                    if (mPhase >= periode)
                    {
                        mPhase -= periode;
                        mAvance = 1;
                        mDemiHaute = 1;
                    }
                }
            }
        }
    }

    int arriere = 0;
    if (mDemandePasSuivant)
    {
        mAvance = 1;
        mDemandePasSuivant = 0;
    }
    if (mDemandePasPrecedent)
    {
        arriere = 1;
        mDemandePasPrecedent = 0;
    }

    if (mDemandeReset)
    {
        mCompteur = mSens == kSensArriere ? n : -1;
        mDemiHaute = 0;
        mPhase = 0.0;
        mAvance = 1;
        mDemandeReset = 0;
    }

    mPasChange = 0;
    if (mAvance)
    {
        mPasChange = 1;
        if (mSens == kSensArriere)
            ReculeCompteur();
        else
        {
            const bool finAtteinte = mCompteur + 1 >= mNbrPas;
            AvanceCompteur();
            // Played once: the move past the last step stops the clock on the first step without playing
            // it again. The wrap that leaves the restart position starts the sequence and does not count.
            if (finAtteinte && !mEnregistrement && mSens == kSensUneFois && !mAvantPremierPas && !start)
            {
                mHorlogeOn = 0;
                mPasChange = 0;
            }
        }
        mAvantPremierPas = 0;
    }
    if (restart)
    {
        // The restart position only prepares the first tick: no track plays the last step for a frame
        // (its gate would swallow the first step's trigger).
        mAvantPremierPas = 1;
        mPasChange = 0;
    }

    if (arriere)
    {
        if (mModePas == 0)
        {
            mPhase = periode - l;
            mDemiHaute = 0;
            mCompteur = mNbrPas - 1;
        }
        else
        {
            mPasChange = 1;
            if (mSens == kSensAvant)
                ReculeCompteur();
            else
            {
                const int c = mCompteur + 1;
                mCompteur = c >= mNbrPas ? 0 : c;
            }
        }
    }

    if (mAvance || arriere) mPasArrive = 1;
}

void CSeqPolyphonique::TraitementHorloge()
{
    if (mPret && mProto.OnOff()) GestionSequenceurHorloge();
}

// ---------------------------------------------------------------------------------------------------------
// Play and record

// The step the planes are read and written at: a counter left negative is moved to the first step.
int CSeqPolyphonique::PasLu()
{
    int c = mCompteur;
    if (c < 0)
    {
        c = 0;
        mCompteur = 0;
    }
    return std::min(c, kNbrPasMax - 1);
}

void CSeqPolyphonique::TraitementEntreeTrigg(int piste)
{
    const auto& table = mEntreesPiste[kEntreeTrigg - kEntreeValeurA][piste];
    mEntreeTrigg[piste] = 0.0f;
    if (!table.Vide() && table.SommeElement0() > kSeuilEntree)
    {
        mEntreeTrigg[piste] = 1.0f;
        if (mModePas && mTriggPlay == 1) mDemandePasSuivant = 1;
    }
}

void CSeqPolyphonique::TraitementEntreePitch(int piste)
{
    const auto& tableA = mEntreesPiste[kEntreeValeurA - kEntreeValeurA][piste];
    const auto& tableB = mEntreesPiste[kEntreeValeurB - kEntreeValeurA][piste];
    int changeA = 0, changeB = 0;
    const bool absentA = tableA.Vide();
    const bool absentB = tableB.Vide();
    if (absentA)
        mEntreeA[piste] = 0.0f;
    else
    {
        const float s = tableA.SommeModulation();
        changeA = s != mEntreeA[piste] ? 1 : 0;
        mEntreeA[piste] = s;
    }
    if (absentB)
        mEntreeB[piste] = 0.0f;
    else
    {
        const float s = tableB.SommeModulation();
        changeB = s != mEntreeB[piste] ? 1 : 0;
        mEntreeB[piste] = s;
    }
    mNbrChangements[piste] = mLongueurLibre && !absentA && !absentB ? changeA + changeB : 0;
}

void CSeqPolyphonique::GestionVoieRec(int piste)
{
    const bool trigg = mEntreeTrigg[piste] > kSeuilEntree;
    const int changements = mNbrChangements[piste];
    if (!trigg && changements == 0) return;

    const float a = Encode(mEntreeA[piste]);
    const float b = Encode(mEntreeB[piste]);
    if (mModePas)
    {
        AvanceCompteur();
        const int pas = PasLu();
        EcritPlan(0, piste, pas, a);
        EcritPlan(1, piste, pas, b);
        EcritPlan(2, piste, pas, trigg ? kEtatNote : kEtatLie);
        mEnregistre[piste] = 1;
        mPasChange = 1;
        mPasArrive = 1;
    }
    else
    {
        const int pas = PasLu();
        EcritPlan(0, piste, pas, a);
        EcritPlan(1, piste, pas, b);
        EcritPlan(2, piste, pas, !mLongueurLibre || trigg ? kEtatNote : kEtatLie);
        mEnregistre[piste] = 1;
        mCibleA[piste] = Decode(a);
        mCibleB[piste] = Decode(b);
    }
}

void CSeqPolyphonique::GestionVoiePlay(int piste)
{
    if (mPasChange)
    {
        const int pas = PasLu();
        const float etat = Plan(2, piste, pas);
        bool lie = false;
        if (mLongueurLibre)
        {
            const int n = mNbrPas;
            int suivant = mSens == kSensArriere ? pas - 1 : pas + 1;
            if (suivant < 0)
                suivant = n - 1;
            else if (suivant >= n)
                suivant = 0;
            suivant = std::clamp(suivant, 0, kNbrPasMax - 1);
            const float etatSuivant = Plan(2, piste, suivant);
            lie = etatSuivant > kSeuilValeurs && etatSuivant < kSeuilNote;
        }
        int longueurGate = mEchSustain;
        if (etat > kSeuilValeurs)
        {
            const float a = Plan(0, piste, pas);
            const float b = Plan(1, piste, pas);
            if (mEnregistrement || !mAccorde)
            {
                mCibleA[piste] = Decode(a);
                mCibleB[piste] = Decode(b);
            }
            else
            {
                mCibleA[piste] = Decode(a + mTransposition);
                mCibleB[piste] = Decode(b + mTransposition);
            }
            mNoteMaintenant[piste] = etat > kSeuilNote && mSelection[piste] ? 1 : 0;
            if (lie) longueurGate = mEchPas;
        }
        else
            mNoteMaintenant[piste] = 0;

        float* trigg = Sortie(0, piste);
        const bool note = mNoteMaintenant[piste] != 0;
        if (mGateRestant[piste] == 0)
        {
            trigg[0] = note ? 1.0f : 0.0f;
            mGateRestant[piste] = lie || note ? longueurGate : 0;
        }
        else
        {
            trigg[0] = 0.0f;
            if (note || lie) mGateRestant[piste] = longueurGate;
        }
        AnnonceSortie(0, piste);
        if (note) mTriggVu[piste] = 1;
    }

    mLisseA[piste] += mCoefA * (mCibleA[piste] - mLisseA[piste]);
    mLisseB[piste] += mCoefB * (mCibleB[piste] - mLisseB[piste]);
    FlushDenormalFloat(&mLisseA[piste]);
    FlushDenormalFloat(&mLisseB[piste]);

    const float a = mLisseA[piste] * mNiveauA;
    Sortie(kIndiceCopie, piste)[0] = a;
    if (mSelection[piste]) Sortie(kSortieValeurA - kSortieTrigg, piste)[0] = a;
    Sortie(kSortieValeurB - kSortieTrigg, piste)[0] = mLisseB[piste] * mNiveauB;
    Sortie(kSortieValeurBUnipolaire - kSortieTrigg, piste)[0] =
        static_cast<float>((1.0 + static_cast<double>(mLisseB[piste])) * 0.5 * static_cast<double>(mNiveauB));

    float* gate = Sortie(kSortieGate - kSortieTrigg, piste);
    const int restant = mGateRestant[piste];
    const int ouverts = std::min(restant, mLongueurTrame);
    std::fill(gate, gate + ouverts, 1.0f);
    std::fill(gate + ouverts, gate + mLongueurTrame, 0.0f);
    AnnonceSortie(kSortieGate - kSortieTrigg, piste);
    mGateRestant[piste] = std::max(restant - mLongueurTrame, 0);
}

void CSeqPolyphonique::Parque(int piste, Parking type)
{
    if (type != Parking::GateSeul)
    {
        Sortie(kSortieValeurA - kSortieTrigg, piste)[0] = 0.0f;
        if (type != Parking::GardeCopie) Sortie(kIndiceCopie, piste)[0] = 0.0f;
        Sortie(kSortieValeurB - kSortieTrigg, piste)[0] = 0.0f;
        Sortie(kSortieValeurBUnipolaire - kSortieTrigg, piste)[0] = 0.5f;
    }
    Sortie(0, piste)[0] = 0.0f;
    if (type != Parking::GardeGate) mGateRestant[piste] = 0;
    float* gate = Sortie(kSortieGate - kSortieTrigg, piste);
    std::fill(gate, gate + mLongueurTrame, 0.0f);
    mNonNuls &= ~(mSorties[0][piste].echange.bitAnnonce |
                  mSorties[kSortieGate - kSortieTrigg][piste].echange.bitAnnonce);
}

void CSeqPolyphonique::GestionSequenceurPlayRec()
{
    const bool enregistrement = mEnregistrement != 0;
    const bool lecture = mLecture != 0;
    // A track's inputs are read in the frames that use them (the record of a selected track; a trigger's
    // step request in step mode), and in every frame of free-length mode, whose change count compares
    // each frame's values with the frame before: sixteen input tables and their sources far apart,
    // read for nothing in most frames.
    const bool pasDemande = mModePas && mTriggPlay == 1;
    for (int p = 0; p < kNbrPistes; ++p)
    {
        const bool lu = mLongueurLibre || (enregistrement && mSelection[p]);
        if (lu || pasDemande) TraitementEntreeTrigg(p);
        if (lu) TraitementEntreePitch(p);
    }
    if (enregistrement)
        for (int p = 0; p < kNbrPistes; ++p)
            if (mSelection[p]) GestionVoieRec(p);

    const bool tourne = lecture && mTriggPlay != 0 ? mLatchGate != 0 : lecture || enregistrement;
    if (tourne)
    {
        if (lecture && enregistrement)
        {
            for (int p = 0; p < kNbrPistes; ++p)
                if (mEnregistre[p])
                {
                    mParque[p] = 0;
                    GestionVoiePlay(p);
                }
                else if (!mParque[p])
                {
                    Parque(p, Parking::GardeGate);
                    mParque[p] = 1;
                }
        }
        else
            for (int p = 0; p < kNbrPistes; ++p)
            {
                GestionVoiePlay(p);
                if (mSelection[p])
                    mParque[p] = 0;
                else if (!mParque[p])
                {
                    Parque(p, Parking::GardeCopie);
                    mParque[p] = 1;
                }
            }
    }
    else
    {
        const Parking type = !lecture && !enregistrement ? Parking::Complet : Parking::GateSeul;
        for (int p = 0; p < kNbrPistes; ++p)
            if (!mParque[p])
            {
                Parque(p, type);
                mParque[p] = 1;
            }
    }
}

void CSeqPolyphonique::TraitementPlayRec(float transposition)
{
    mTransposition = std::isfinite(transposition) ? transposition : 0.0f;
    if (mPret && mProto.OnOff()) GestionSequenceurPlayRec();
}
