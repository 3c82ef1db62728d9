#include "sources/RingMod.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Linear-phase low-pass for twice the sample rate, shared by the interpolator and the decimator; symmetric,
// h[65 - k] = h[k].
const double CRingMod::sCoefficients[kNbrCoefficients] = {
    -0.000404385841527682, -0.000726230961160342, 4.83662115820775e-05, 0.00185822333490595,
    0.00247612221839208,   0.000295580321019466,  -0.0021763898660213,  -0.00086460752295453,
    0.00299427574780429,   0.00298724661574068,   -0.00242004509072902, -0.00513120670083245,
    0.000826966198767658,  0.00728081524803676,   0.00237858278217639,  -0.00844812024045896,
    -0.00701133049168691,  0.00780981077931836,   0.0126821654423405,   -0.00440606640828357,
    -0.0184736139604669,   -0.00255584166515306,  0.0230506029365308,   0.0137314876882914,
    -0.0245846448923371,   -0.0298017110595947,   0.0204749146196215,   0.0523946745359997,
    -0.00572614119920118,  -0.0882307071001242,   -0.0374637061816171,  0.185831745443371,
    0.404464895440028,     0.404464895440028,     0.185831745443371,    -0.0374637061816171,
    -0.0882307071001242,   -0.00572614119920118,  0.0523946745359997,   0.0204749146196215,
    -0.0298017110595947,   -0.0245846448923371,   0.0137314876882914,   0.0230506029365308,
    -0.00255584166515306,  -0.0184736139604669,   -0.00440606640828357, 0.0126821654423405,
    0.00780981077931836,   -0.00701133049168691,  -0.00844812024045896, 0.00237858278217639,
    0.00728081524803676,   0.000826966198767658,  -0.00513120670083245, -0.00242004509072902,
    0.00298724661574068,   0.00299427574780429,   -0.00086460752295453, -0.0021763898660213,
    0.000295580321019466,  0.00247612221839208,   0.00185822333490595,  4.83662115820775e-05,
    -0.000726230961160342, -0.000404385841527682};

namespace
{

constexpr double kOmegaCorrection = kDeuxPi * 8000.0;
constexpr double kQCorrection = 0.707;
constexpr int64_t kTailleAnneau = 512;
constexpr int64_t kMoitieAnneau = 256;
constexpr float kLimiteEntreeDC = 2.0f;
constexpr float kLimiteSortie = 5.0f;

} // namespace

int CRingMod::Init(float sampleRate, int frameLength, int oversampling)
{
    surEchantillonnage = oversampling;
    tailleTrame = proto.Init(frameLength);
    ChgtFreq(sampleRate > 0.0f && std::isfinite(sampleRate) ? sampleRate : 44100.0f);
    gain.valeur = gain.cible = 1.0f;
    retireDC = 0;
    etatDCA = etatDCB = 0.0f;
    entreeA.Vider(proto.Nul());
    entreeB.Vider(proto.Nul());
    facteurA.Alloue(tailleTrame);
    facteurB.Alloue(tailleTrame);
    sortie.Init(tailleTrame, kPolariteBipolaire);
    std::fill(std::begin(etatCorrection), std::end(etatCorrection), 0.0);
    if (oversampling)
    {
        nbrTaps = kNbrCoefficients;
        facteur = 2;
        tapsParPhase = 33;
        tailleInterp = tailleDecim = kTailleAnneau;
        moitieInterp = moitieDecim = kMoitieAnneau;
        ecritureInterp = ecritureDecim = kMoitieAnneau;
        mirroirInterp = mirroirDecim = 0;
        anneauInterpA.Alloue(kTailleAnneau);
        anneauInterpB.Alloue(kTailleAnneau);
        anneauDecim.Alloue(kTailleAnneau);
    }
    else
    {
        nbrTaps = facteur = tapsParPhase = 0;
        tailleInterp = tailleDecim = moitieInterp = moitieDecim = 0;
        ecritureInterp = ecritureDecim = mirroirInterp = mirroirDecim = 0;
        anneauInterpA.Libere();
        anneauInterpB.Libere();
        anneauDecim.Libere();
    }
    return 0;
}

void CRingMod::ChgtFreq(float sampleRate)
{
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) return;
    frequenceEch = sampleRate;
    periodeEch = 1.0f / sampleRate;
    echParMs = EchParMs(sampleRate);
    demiPeriode = periodeEch / 2.0;
    demiPeriodeCarre = demiPeriode * demiPeriode;
    gain.coef = CoefLissageTrame(echParMs, tailleTrame, 10.0);
    coefAmount = gain.coef;
    CalculCoeffCorrection();
    coefDC = static_cast<float>(std::pow(10.0, -32.0 / sampleRate));
    unMoinsCoefDC = 1.0f - coefDC;
    etatDCA = etatDCB = 0.0f;
}

void CRingMod::Fin()
{
    facteurA.Libere();
    facteurB.Libere();
    sortie.Fin();
    proto.Fin();
    anneauInterpA.Libere();
    anneauInterpB.Libere();
    anneauDecim.Libere();
}

void CRingMod::SetGain(float g)
{
    gain.cible = ZeroSiNonFini(g);
}

void CRingMod::SetRemoveDC(int on)
{
    retireDC = on;
}

void CRingMod::Actif(int on)
{
    switch (proto.ChangeActif(on))
    {
    case kFrontMontant:
        entreeA.SnapAmounts();
        entreeB.SnapAmounts();
        gain.valeur = gain.cible;
        etatDCA = etatDCB = 0.0f;
        break;
    case kFrontDescendant:
        sortie.Effacer();
        etatDCA = etatDCB = 0.0f;
        break;
    default: break;
    }
}

void CRingMod::Restart()
{
    anneauInterpA.Effacer();
    anneauInterpB.Effacer();
    anneauDecim.Effacer();
    sortie.Effacer();
    std::fill(std::begin(etatCorrection), std::end(etatCorrection), 0.0);
}

int CRingMod::ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2)
{
    if (input == kEntreeA) return entreeA.Connecter(source, id, mode1, mode2);
    if (input == kEntreeB) return entreeB.Connecter(source, id, mode1, mode2);
    return kConnectionFaite;
}

void CRingMod::DeconnectionEntree(int input, int id)
{
    if (input == kEntreeA)
        entreeA.Deconnection(id);
    else if (input == kEntreeB)
        entreeB.Deconnection(id);
}

void CRingMod::AmountConnectionEntree(int id, int input, int, float amount)
{
    if (input == kEntreeA)
        entreeA.InitAmount(amount, id);
    else if (input == kEntreeB)
        entreeB.InitAmount(amount, id);
}

stEchangeAudio* CRingMod::GetStructureEchangeSortie()
{
    proto.CompteUtilisateur();
    return sortie.Prendre();
}

void CRingMod::LibereStructureEchangeSortie()
{
    sortie.Rendre();
    proto.DecompteUtilisateur();
}

void CRingMod::CalculCoeffCorrection()
{
    const double h = demiPeriode;
    const double invW2 = 1.0 / (kOmegaCorrection * kOmegaCorrection);
    const double hSurQW = h / (kQCorrection * kOmegaCorrection);
    const double a0 = invW2 + hSurQW + h * h;
    a1 = 2.0 * (h * h - invW2) / a0;
    a2 = (invW2 - hSurQW + h * h) / a0;
    b0 = h * h / a0;
    b1 = 2.0 * h * h / a0;
    b2 = h * h / a0;
}

float CRingMod::FiltreCorrection(double* etat, float x) const
{
    // etat: x1, x2, y1, y2
    const float y = static_cast<float>(b0 * x + b1 * etat[0] + b2 * etat[1] - a1 * etat[2] - a2 * etat[3]);
    etat[1] = etat[0];
    etat[0] = x;
    etat[3] = etat[2];
    etat[2] = y;
    return y;
}

void CRingMod::SommeEntrees(CTableEntrees<16>& table, float* f)
{
    for (stEntree& e : table)
    {
        const float a = GlisseAmount(e, coefAmount);
        const float* src = e.source->donnees;
        for (int i = 0; i < tailleTrame; ++i)
            f[i] += src[i] * a;
    }
}

void CRingMod::RetireDC(bool borne)
{
    FlushDenormalFloat(&etatDCA);
    FlushDenormalFloat(&etatDCB);
    float* fa = facteurA.Donnees();
    float* fb = facteurB.Donnees();
    for (int i = 0; i < tailleTrame; ++i)
    {
        float vb = borne ? std::clamp(fb[i], -kLimiteEntreeDC, kLimiteEntreeDC) : fb[i];
        etatDCB = coefDC * etatDCB + unMoinsCoefDC * vb;
        fb[i] = vb - etatDCB;
        float va = borne ? std::clamp(fa[i], -kLimiteEntreeDC, kLimiteEntreeDC) : fa[i];
        etatDCA = coefDC * etatDCA + unMoinsCoefDC * va;
        fa[i] = va - etatDCA;
    }
    FlushDenormalFloat(&etatDCA);
    FlushDenormalFloat(&etatDCB);
}

void CRingMod::PrepareFacteurs(bool borneDC)
{
    SommeEntrees(entreeA, facteurA.Donnees());
    SommeEntrees(entreeB, facteurB.Donnees());
    proto.aEffacer = 1;
    gain.PasPuisFlush();
    if (retireDC) RetireDC(borneDC);
}

void CRingMod::ArreteRendu()
{
    if (proto.ConsommeEffacer())
    {
        gain.valeur = 0.0f;
        sortie.Effacer();
    }
}

void CRingMod::TraitementPoly()
{
    float* out = sortie.Donnees();
    float* fa = facteurA.Donnees();
    float* fb = facteurB.Donnees();
    if (out == nullptr || fa == nullptr || fb == nullptr) return; // never initialised

    if (!(proto.sortieUtilisee && proto.actif && !entreeA.Vide() && !entreeB.Vide()))
    {
        ArreteRendu();
        return;
    }
    std::fill_n(fa, tailleTrame, 0.0f);
    std::fill_n(fb, tailleTrame, 0.0f);
    PrepareFacteurs(false);
    for (int i = 0; i < tailleTrame; ++i)
        out[i] = FiltreCorrection(etatCorrection, fa[i]) * FiltreCorrection(etatCorrection + 4, fb[i]) *
                 gain.valeur;
}

void CRingMod::SurEchantillonnage2(float a, float b, float* pa, float* pb)
{
    float* ra = anneauInterpA.Donnees();
    float* rb = anneauInterpB.Donnees();
    ra[ecritureInterp] = ra[mirroirInterp] = a;
    rb[ecritureInterp] = rb[mirroirInterp] = b;
    ++ecritureInterp;
    ++mirroirInterp;
    if (ecritureInterp >= tailleInterp)
    {
        ecritureInterp = moitieInterp;
        mirroirInterp = 0;
    }
    // s_k, the sample written k calls ago, sits at ecritureInterp - 1 - k.
    const int64_t w = ecritureInterp - 1;
    double sa1 = 0.0, sa2 = 0.0, sb1 = 0.0, sb2 = 0.0;
    for (int k = 1; k <= 32; ++k)
    {
        const double h1 = sCoefficients[2 * k - 1];
        const double h2 = sCoefficients[2 * k];
        sa1 += h1 * ra[w - k];
        sa2 += h2 * ra[w - k];
        sb1 += h1 * rb[w - k];
        sb2 += h2 * rb[w - k];
    }
    const float L = static_cast<float>(facteur);
    pa[0] = static_cast<float>(sa1) * L;
    pa[1] = static_cast<float>(sa2) * L;
    pb[0] = static_cast<float>(sb1) * L;
    pb[1] = static_cast<float>(sb2) * L;
}

float CRingMod::SousEchantillonnage2(float p1, float p2)
{
    float* r = anneauDecim.Donnees();
    r[ecritureDecim++] = p1;
    r[mirroirDecim++] = p1;
    r[ecritureDecim++] = p2;
    r[mirroirDecim++] = p2;
    if (ecritureDecim >= tailleDecim)
    {
        ecritureDecim = moitieDecim;
        mirroirDecim = 0;
    }
    // q_k, the value written k writes ago, sits at ecritureDecim - 1 - k.
    const int64_t w = ecritureDecim - 1;
    double somme = 0.0;
    for (int k = 0; k < kNbrCoefficients; ++k)
        somme += sCoefficients[k] * r[w - k];
    return static_cast<float>(somme);
}

void CRingMod::TraitementSurEchExt(const float* first, const float* second)
{
    float* out = sortie.Donnees();
    float* fa = facteurA.Donnees();
    float* fb = facteurB.Donnees();
    if (out == nullptr || fa == nullptr || fb == nullptr) return; // never initialised

    if (!proto.sortieUtilisee)
    {
        ArreteRendu();
        return;
    }
    for (int i = 0; i < tailleTrame; ++i)
    {
        fa[i] = first != nullptr ? first[i] : 0.0f;
        fb[i] = second != nullptr ? second[i] : 0.0f;
    }
    PrepareFacteurs(true);

    const bool anneaux = anneauInterpA.Donnees() && anneauInterpB.Donnees() && anneauDecim.Donnees();
    for (int i = 0; i < tailleTrame; ++i)
    {
        float produit;
        if (anneaux)
        {
            float pa[2], pb[2];
            SurEchantillonnage2(fa[i], fb[i], pa, pb);
            produit = SousEchantillonnage2(pa[0] * pb[0], pa[1] * pb[1]);
        }
        else // initialised without oversampling: the plain corrected product at the sample rate
            produit = FiltreCorrection(etatCorrection, fa[i]) * FiltreCorrection(etatCorrection + 4, fb[i]);
        out[i] = std::clamp(produit * gain.valeur, -kLimiteSortie, kLimiteSortie);
    }
}
