// CFiltreDynamique: life cycle, connections, switches and setters.
#include "filters/FiltreDynamique.h"

#include "filters/FiltreDynamiqueInterne.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

using namespace filtreDynamique;

CCompteurInstances CFiltreDynamique::sCptInstance;

CFiltreDynamique::CFiltreDynamique()
{
    sCptInstance.Incremente();
    entrees.Vider(proto.Nul());
}

CFiltreDynamique::~CFiltreDynamique()
{
    sCptInstance.Decremente();
}

int CFiltreDynamique::Init(float fe, int nbrEch, stTable* arctangente, stTable* pow96)
{
    const int n = proto.Init(nbrEch);
    // The curves are computed (no table read on the audio path); the power table gives the span to
    // which a cutoff modulation is held.
    (void)arctangente;
    taux.plageDemiTons = pow96 != nullptr && pow96->plage > 0.0 ? static_cast<float>(pow96->plage) : 192.0f;
    courbes.modulationConnue = false;
    lissage.modulationPrecedenteConnue = false;
    sortie.Init(n, kPolariteBipolaire);
    modulationCutoff.Alloue(n);
    travail.Alloue(3 * n);
    surechantillonneur.Init(n);
    driveAvant.Init(n);
    retardBase.Alloue(kRetard + n);
    etageHuit.Alloue(kHistHuit + 2 * (kFacteurHaut * n + kHistHuit));
    travailHaut.Alloue((4 * kFacteurHaut + 1) * n);
    entrees.Vider(proto.Nul());
    reglages.type = kTypeAucun;
    reglages.qualite = 0;
    reglages.forceOn = 1;
    EffaceEtats();
    ChgtFreq(fe);
    lissage.cutoffLisse = CutoffCible();
    lissage.resonanceLisse = reglages.resonance;
    lissage.driveLisse = reglages.drive;
    return 0;
}

void CFiltreDynamique::ChgtFreq(float fe)
{
    taux.frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    taux.invFe = 1.0f / taux.frequenceEch;
    taux.frequenceMax = kRapportNyquist * taux.frequenceEch;
    taux.coefLissage = CoefLissageEchantillon(EchParMs(taux.frequenceEch), kTempsLissageMs);
    taux.coefAmount = CoefLissageTrame(EchParMs(taux.frequenceEch), proto.NbrEch(), kTempsAmountMs);
    taux.longueurFondu = std::max(1, static_cast<int>(EchParMs(taux.frequenceEch) * kFonduMs));
    taux.dureeChauffe = static_cast<int>(EchParMs(taux.frequenceEch) * kChauffeMs);
    // The crossfade's raised-cosine weight of each of its positions, formed once for the rate rather than a
    // cosine a sample in Fondu; a crossfade under way at the old rate goes on from a position of the new one.
    if (poidsFondu.Taille() != taux.longueurFondu + 1) poidsFondu.Alloue(taux.longueurFondu + 1);
    const float pas = static_cast<float>(kPi) / static_cast<float>(taux.longueurFondu);
    for (int p = 0; p <= taux.longueurFondu; ++p)
        poidsFondu[p] = 0.5f - 0.5f * std::cos(pas * static_cast<float>(p));
    relais.positionFondu = std::min(relais.positionFondu, taux.longueurFondu);
}

void CFiltreDynamique::Fin()
{
    sortie.Fin();
    modulationCutoff.Libere();
    travail.Libere();
    surechantillonneur.Fin();
    driveAvant.Fin();
    retardBase.Libere();
    etageHuit.Libere();
    travailHaut.Libere();
    poidsFondu.Libere();
    proto.Fin();
}

int CFiltreDynamique::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    return entrees.ConnectionEntree(entree, source, id, mode1, mode2);
}

void CFiltreDynamique::AmountConnectionEntree(int id, int entree, int, float amount)
{
    entrees.AmountConnectionEntree(id, entree, amount);
}

void CFiltreDynamique::DeconnectionEntree(int entree, int id)
{
    entrees.DeconnectionEntree(entree, id);
}

stEchangeAudio* CFiltreDynamique::GetStructureEchangeSortie()
{
    proto.CompteUtilisateur();
    return sortie.Prendre();
}

void CFiltreDynamique::LibereStructureEchangeSortie()
{
    sortie.Rendre();
    proto.DecompteUtilisateur();
}

int CFiltreDynamique::OnOff() const
{
    return reglages.forceOn ? proto.sortieUtilisee : 0;
}

void CFiltreDynamique::Front(int ancien, int nouveau)
{
    if (!ancien && nouveau)
    {
        Snap();
        EffaceEtats();
    }
    else if (ancien && !nouveau)
        sortie.Effacer();
}

void CFiltreDynamique::Actif(int on)
{
    const int nouveau = on != 0 ? 1 : 0;
    Front(proto.actif, nouveau);
    proto.actif = nouveau;
}

void CFiltreDynamique::ForceOnOf(int on)
{
    const int nouveau = on != 0 ? 1 : 0;
    Front(reglages.forceOn, nouveau);
    reglages.forceOn = nouveau;
}

void CFiltreDynamique::Restart()
{
    Snap();
    EffaceEtats();
    sortie.Effacer();
}

void CFiltreDynamique::Snap()
{
    lissage.modulationPrecedenteConnue = false;
    entrees.SnapAmounts();
    lissage.cutoffLisse = CutoffCible();
    lissage.resonanceLisse = Borne(reglages.resonance, 0.0f, kResonanceMax);
    lissage.driveLisse = reglages.drive;
}

void CFiltreDynamique::EffaceEtats()
{
    std::fill(std::begin(base.etat), std::end(base.etat), 0.0f);
    std::fill(std::begin(haut.etatHaut), std::end(haut.etatHaut), 0.0);
    haut.precedentDrive = CDriveAvant::stPrecedent{};
    retardBase.Effacer();
    // Silence in the delay and the resampler is any path's input to its output stage as well as its output.
    surechantillonneur.Efface();
    etageHuit.Effacer();
    relais.retardBrut = true;
    relais.dejaSortis = 0;
    driveAvant.Efface();
    relais.departFranc = true;
}

void CFiltreDynamique::SetTune(float facteur)
{
    if (std::isfinite(facteur) && facteur > 0.0f) reglages.tune = facteur;
}

void CFiltreDynamique::SetFiltre(float cutoffHz, float k, float, int t, float niveau, float d, int pre)
{
    if (std::isfinite(cutoffHz)) reglages.cutoff = cutoffHz;
    if (std::isfinite(k)) reglages.resonance = k;
    reglages.type = t;
    if (std::isfinite(niveau)) reglages.level = niveau;
    if (std::isfinite(d)) reglages.drive = Borne(kDriveMin + kDriveEchelle * d, kDriveMin, kDriveMax);
    reglages.drivePre = pre;
}

void CFiltreDynamique::SetQuality(int q)
{
    reglages.qualite = q;
}

float CFiltreDynamique::CutoffCible() const
{
    return Borne(reglages.cutoff * reglages.tune, kFrequenceMin, taux.frequenceMax);
}
