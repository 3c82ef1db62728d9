// CFiltreDynamique: the oversampled ladder of high cutoffs and the handover between it and the ladder at
// the rate.
#include "filters/FiltreDynamique.h"

#include "filters/FiltreDynamiqueCibles.h"
#include "filters/FiltreDynamiqueInterne.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

using namespace filtreDynamique;

void CFiltreDynamique::Chemin(float frequenceTrame)
{
    if (relais.departFranc)
    {
        // From cleared states (or another filter type) the path is taken at once, with no handover.
        relais.cibleHaut = frequenceTrame > kSeuilHaut;
        relais.ladderHaut = relais.cibleHaut;
        relais.ladderBase = !relais.cibleHaut;
        relais.positionFondu = relais.cibleHaut ? taux.longueurFondu : 0;
        relais.chauffe = 0;
        std::copy(std::begin(base.etat), std::end(base.etat), haut.etatHaut);
        surechantillonneur.Efface();
        etageHuit.Effacer();
        relais.departFranc = false;
        return;
    }
    if (frequenceTrame > kSeuilHaut)
        relais.cibleHaut = true;
    else if (frequenceTrame < kSeuilBas)
        relais.cibleHaut = false;
    if (relais.cibleHaut && !relais.ladderHaut)
    {
        std::copy(std::begin(base.etat), std::end(base.etat), haut.etatHaut);
        surechantillonneur.EffaceSortie();
        etageHuit.Effacer();
        relais.ladderHaut = true;
        relais.chauffe = taux.dureeChauffe;
    }
    else if (!relais.cibleHaut && !relais.ladderBase)
    {
        std::copy(std::begin(haut.etatHaut), std::end(haut.etatHaut), base.etat);
        relais.ladderBase = true;
        relais.chauffe = taux.dureeChauffe;
    }
}

// The ladder at four times the rate over the frame's input x (left unchanged): held coefficients of the
// cutoff frequence, whose ladder is left to run (in lanes with other voices' held oversampled ladders),
// or during a handover run at once and decimated into the last n samples of travailHaut; or per-sample
// cutoffs f and resonances reso, each serving its four oversampled steps, whose ladder is left to run.
bool CFiltreDynamique::LadderHaut(const float* x, int n, bool fixe, const float* f, const float* reso,
                                  float frequence, float rl)
{
    constexpr int F = kFacteurHaut;
    const int n4 = F * n;
    float* x4 = travailHaut.Donnees();
    float* gains = x4 + n4;
    float* ks = gains + n4;
    float* comp = ks + n4;
    // In a group, the upsampling of a ladder left to run waits for the group's lanes (MonteHautGroupe).
    const bool differe = relais.monteLanes && !reglages.drivePre && !relais.ladderBase;
    relais.monteAttendu = differe;
    relais.monteEchelle = !fixe;
    if (!differe) surechantillonneur.Monte(x, n, x4);
    if (reglages.drivePre)
        CDriveAvant::Courbe(x4, n4, lissage.driveTrame, NormeDrive(lissage.driveTrame), haut.precedentDrive);
    if (fixe)
    {
        const float fh = frequence / F;
        if (fh != haut.frequenceCoefsHaut || rl != haut.resonanceCoefsHaut)
        {
            haut.coefsLadderHaut = CoefsLadder(GainEtage(fh), rl);
            haut.frequenceCoefsHaut = fh;
            haut.resonanceCoefsHaut = rl;
        }
        if (!relais.ladderBase) return true;
        LadderHautFixeSeul();
    }
    else
    {
        // The coefficients of each sample at the rate (its stage gain at four times the rate) into the first
        // n entries, each serving its four oversampled steps, the input's scale in the output's place, then
        // spread over those steps.
        NoyauxFiltreDynamiqueChoisis().coefs(f, reso, n, 1.0f / F, gains, ks, comp, comp + n4, nullptr);
        if (!differe) EchelleHaut();
        return true;
    }
    DescendHaut();
    return false;
}

// The moving oversampled ladder's input times the scale of its sample at the rate, which CoefsHaut left in
// the output's place (free until the decimation).
void CFiltreDynamique::EchelleHaut()
{
    constexpr int F = kFacteurHaut;
    const int n = proto.NbrEch(), n4 = F * n;
    float* x4 = travailHaut.Donnees();
    const float* echelle = x4 + 4 * n4;
    for (int i = 0; i < n; ++i)
        for (int p = F * i; p < F * i + F; ++p)
            x4[p] *= echelle[i];
}

// The upsampling LadderHaut left to the group, voice by voice.
void CFiltreDynamique::MonteHautSeul()
{
    if (!relais.monteAttendu) return;
    surechantillonneur.Monte(sortie.Donnees(), proto.NbrEch(), travailHaut.Donnees());
    if (relais.monteEchelle) EchelleHaut();
    relais.monteAttendu = false;
}

// The upsampling that the filters lot[0 .. nombre - 1] of g (of one frame length) left to the group, in
// the lanes of the resampler's kernels.
void CFiltreDynamique::MonteHautGroupe(CFiltreDynamique* const* g, const int* lot, int nombre)
{
    constexpr int kMax = 32;
    // Called twice a frame, mostly with nothing left to it: nothing done, not even clearing the tables
    // below, before there is work.
    if (nombre == 0) return;
    CFiltreDynamique* f[kMax] = {};
    CSurechantillonneur4* s[kMax] = {};
    const float* x[kMax] = {};
    float* x4[kMax] = {};
    int m = 0;
    for (int k = 0; k < nombre; ++k)
    {
        CFiltreDynamique& h = *g[lot[k]];
        if (!h.relais.monteAttendu) continue;
        if (m == kMax)
        {
            h.MonteHautSeul();
            continue;
        }
        f[m] = &h;
        s[m] = &h.surechantillonneur;
        x[m] = h.sortie.Donnees();
        x4[m] = h.travailHaut.Donnees();
        ++m;
    }
    if (m == 0) return;
    CSurechantillonneur4::MonteGroupe(s, x, f[0]->proto.NbrEch(), x4, m);
    for (int k = 0; k < m; ++k)
    {
        if (f[k]->relais.monteEchelle) f[k]->EchelleHaut();
        f[k]->relais.monteAttendu = false;
    }
}

// The drive after the filter is a saturator too: it runs oversampled with the ladder, at 8x; with the drive
// before the filter the frame only takes the stage's delay.
void CFiltreDynamique::EtageHuitHaut()
{
    const int n4 = kFacteurHaut * proto.NbrEch();
    const stEtageSortie e =
        reglages.drivePre ? EtageSortie(nullptr, 1.0f) : EtageSortie(CourbeTrame(), reglages.level);
    SortieHuit(travailHaut.Donnees(), n4, e, etageHuit.Donnees(), etageHuit.Donnees() + kHistHuit);
}

void CFiltreDynamique::DescendHaut()
{
    EtageHuitHaut();
    surechantillonneur.Descend(travailHaut.Donnees(), proto.NbrEch(), SortieDescente());
}

float* CFiltreDynamique::SortieDescente()
{
    return relais.ladderBase ? travailHaut.Donnees() + 4 * kFacteurHaut * proto.NbrEch() : sortie.Donnees();
}

void CFiltreDynamique::LadderHautMobileSeul()
{
    const int n4 = kFacteurHaut * proto.NbrEch();
    float* x4 = travailHaut.Donnees();
    LadderVariable<double, kFacteurHaut>(x4, n4, x4 + n4, x4 + 2 * n4, x4 + 3 * n4, haut.etatHaut);
}

// The held ladder runs on its states in single precision, as at the rate.
void CFiltreDynamique::LadderHautFixeSeul()
{
    float e[4];
    std::copy(std::begin(haut.etatHaut), std::end(haut.etatHaut), e);
    LadderFixe(travailHaut.Donnees(), kFacteurHaut * proto.NbrEch(), haut.coefsLadderHaut, e);
    std::copy(std::begin(e), std::end(e), haut.etatHaut);
}

void CFiltreDynamique::FinHaut()
{
    DescendHaut();
    Fondu(sortie.Donnees(), proto.NbrEch());
    relais.sortieFaite = !reglages.drivePre;
}

// FinHaut of the filters lot[0 .. nombre - 1] of g (of one frame length), their decimations in the lanes of
// the resampler's kernels.
void CFiltreDynamique::FinHautGroupe(CFiltreDynamique* const* g, const int* lot, int nombre)
{
    constexpr int kMax = 32;
    if (nombre == 0) return;
    if (nombre > kMax)
    {
        for (int k = 0; k < nombre; ++k)
            g[lot[k]]->FinHaut();
        return;
    }
    CSurechantillonneur4* s[kMax] = {};
    const float* x4[kMax] = {};
    float* y[kMax] = {};
    const int n = g[lot[0]]->proto.NbrEch();
    for (int k = 0; k < nombre; ++k)
    {
        CFiltreDynamique& f = *g[lot[k]];
        f.EtageHuitHaut();
        s[k] = &f.surechantillonneur;
        x4[k] = f.travailHaut.Donnees();
        y[k] = f.SortieDescente();
    }
    CSurechantillonneur4::DescendGroupe(s, x4, n, y, nombre);
    for (int k = 0; k < nombre; ++k)
    {
        CFiltreDynamique& f = *g[lot[k]];
        f.Fondu(f.sortie.Donnees(), n);
        f.relais.sortieFaite = !f.reglages.drivePre;
    }
}

// The frame's output from the two ladders: the oversampled one's alone once the handover is done, else
// the crossfade between them (out holds the ladder at the rate), which waits while a ladder that just
// started settles. A finished handover stops the ladder left behind.
void CFiltreDynamique::Fondu(float* out, int n)
{
    const float* y = SortieDescente();
    relais.retardFait = true;
    if (!relais.ladderBase) return; // the decimation wrote the output in its place

    if (!reglages.drivePre)
    {
        Sortie(out, n, EtageSortie(CourbeTrame(), reglages.level));
        RetardeBase(out, n);
    }
    const float* poids = poidsFondu.Donnees();
    for (int i = 0; i < n; ++i)
    {
        if (relais.chauffe > 0)
            --relais.chauffe;
        else if (relais.cibleHaut && relais.positionFondu < taux.longueurFondu)
            ++relais.positionFondu;
        else if (!relais.cibleHaut && relais.positionFondu > 0)
            --relais.positionFondu;
        const float w = poids[relais.positionFondu];
        out[i] += w * (y[i] - out[i]);
    }
    if (relais.chauffe == 0 && relais.cibleHaut && relais.positionFondu == taux.longueurFondu)
        relais.ladderBase = false;
    if (relais.chauffe == 0 && !relais.cibleHaut && relais.positionFondu == 0) relais.ladderHaut = false;
}

void CFiltreDynamique::RetardeBase(float* out, int n)
{
    float* b = retardBase.Donnees();
    // Taking over from the state-variable filter's output stage: what it left in the delay passes this path's
    // stage.
    if (relais.retardBrut)
    {
        Sortie(b + relais.dejaSortis, kRetard - relais.dejaSortis,
               EtageSortie(CourbeTrame(), reglages.level));
        relais.retardBrut = false;
    }
    Retarde(out, n, kRetard);
}

void CFiltreDynamique::Retarde(float* x, int n, int retard)
{
    float* b = retardBase.Donnees();
    std::copy_n(x, n, b + retard);
    std::copy_n(b, n, x);
    std::copy_n(b + n, retard, b);
}

// The state-variable filter's output stage oversampled, on the resampler that its filter leaves free: the
// frame goes up, through the curve at 8x and down, which delays it by kRetard, as the delay does every other
// output at the rate. The delay still takes the frame, as inputs to the stage: the path that takes over
// from the state-variable filter passes what is left there through its own stage (RetardeBase), and the first
// samples out after another path are what that path left in the delay with its stage done (dejaSortis).
void CFiltreDynamique::SortieEtatVariable(const stCourbeSortie& c)
{
    const int n = proto.NbrEch();
    float* out = sortie.Donnees();
    float* b = retardBase.Donnees();
    float* x4 = travailHaut.Donnees();
    if (!relais.retardBrut)
    {
        relais.dejaSortis = kRetard;
        surechantillonneur.Efface();
        etageHuit.Effacer();
    }
    const int deja = std::min(relais.dejaSortis, n);
    relais.dejaSortis -= deja;
    relais.retardBrut = true;
    surechantillonneur.Monte(out, n, x4);
    const bool nonFini = SortieHuit(x4, kFacteurHaut * n, EtageSortie(&c, reglages.level),
                                    etageHuit.Donnees(), etageHuit.Donnees() + kHistHuit);
    std::copy_n(out, n, b + kRetard);
    surechantillonneur.Descend(x4, n, out);
    // The decimator's products of the stage's smallest outputs would reach the float denormals.
    for (int i = 0; i < n; ++i)
        out[i] = std::fabs(out[i]) < kSeuilSortie ? 0.0f : out[i];
    std::copy_n(b, deja, out);
    std::copy_n(b + n, kRetard, b);
    relais.retardFait = true;
    FinTrame(nonFini);
}
