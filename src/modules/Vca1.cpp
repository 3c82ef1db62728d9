#include "modules/Vca1.h"

#include "modules/Lissage.h"

#include <cmath>

namespace
{
// Applies the output gain glide of one frame: per sample with coefficient k on a per-sample output, in one
// jump on a control-rate output (n = 1).
void GlisseGain(float* o, int n, bool parEchantillon, float& gain, float cible, float k)
{
    if (std::fabs(gain - cible) > kSeuilGlissementAmount)
    {
        if (parEchantillon)
            for (int i = 0; i < n; ++i)
            {
                gain += k * (cible - gain);
                o[i] *= gain;
            }
        else
        {
            gain = cible;
            o[0] *= gain;
        }
        FlushDenormalFloat(&gain);
    }
    else
    {
        gain = cible;
        if (gain != 1.0f)
            for (int i = 0; i < n; ++i)
                o[i] *= gain;
    }
}
} // namespace

int CVca1::Init(float frequence, int n)
{
    nbrEch = proto.Init(n);
    version = 0;
    reglage = 1.0f;
    niveau[0] = stNiveauVca{};
    niveau[1] = stNiveauVca{};
    gainCible = 1.0f;
    gain = 1.0f;
    etatAudioControle = 0.0f;
    lissageLent = 0;
    ChgtFreq(frequence);
    for (auto& m : modulation)
        m.Init(nbrEch);
    sortie.Init(nbrEch, kPolariteBipolaire);
    for (auto& t : tables)
        t.Vider(proto.Nul());
    return 0;
}

void CVca1::ChgtFreq(float frequence)
{
    coefs.Calcul(frequence, nbrEch);
}

void CVca1::Fin()
{
    for (auto& m : modulation)
        m.Fin();
    sortie.Fin();
    proto.Fin();
}

CTableEntrees<16>* CVca1::Table(int entree)
{
    // Input numbers are 0 (level), 1 (common) and 2 (audio), kept in tables of the same index.
    return entree >= 0 && entree < 3 ? &tables[entree] : nullptr;
}

int CVca1::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    auto* t = Table(entree);
    return t ? t->Connecter(source, id, mode1, mode2) : kConnectionFaite;
}

void CVca1::DeconnectionEntree(int entree, int id)
{
    if (auto* t = Table(entree)) t->Deconnection(id);
}

void CVca1::AmountConnectionEntree(int id, int entree, int, float amount)
{
    if (auto* t = Table(entree)) t->InitAmount(amount, id);
}

stEchangeAudio* CVca1::GetStructureEchangeSortie()
{
    proto.CompteUtilisateur();
    return sortie.Prendre();
}

void CVca1::LibereStructureEchangeSortie()
{
    sortie.Rendre();
    proto.DecompteUtilisateur();
}

void CVca1::Actif(int on)
{
    switch (proto.ChangeActif(on))
    {
    case kFrontMontant:
        for (auto& t : tables)
            t.SnapAmounts();
        niveau[0].Snap();
        niveau[1].Snap();
        gain = gainCible;
        lissageLent = 1;
        break;
    case kFrontDescendant:
        sortie.Effacer();
        break;
    default:
        break;
    }
}

void CVca1::SetVolume(float valeur, int slot)
{
    if (!std::isfinite(valeur)) return;
    if (slot == kSlotNiveau)
        niveau[0].cible = valeur;
    else if (slot == kSlotCommun)
        niveau[1].cible = valeur;
    else if (slot == kSlotGain)
        gainCible = valeur;
}

void CVca1::SetReglage(int r)
{
    reglage = 1.0f - 0.1f * static_cast<float>(r);
}

float CVca1::Niveau(int slot) const
{
    if (slot == kSlotNiveau) return niveau[0].courant;
    if (slot == kSlotCommun) return niveau[1].courant;
    return slot == kSlotGain ? gain : 0.0f;
}

void CVca1::Effacer()
{
    sortie.Effacer();
    for (auto& m : modulation)
        m.Effacer();
}

void CVca1::Traitement()
{
    if (!proto.DoitTraiter())
    {
        if (proto.ConsommeEffacer()) Effacer();
        return;
    }

    modulation[0].Calcul(tables[kEntreeNiveau], ECombinaisonVca::ParConnexion, coefs.coefLissage2ms,
                         &lissageLent);
    modulation[1].Calcul(tables[kEntreeCommun], ECombinaisonVca::ParConnexion, coefs.coefLissage2ms,
                         &lissageLent);

    CTableEntrees<16>& audio = tables[kEntreeAudio];
    float* o = sortie.Donnees();
    if (audio.Vide())
    {
        sortie.Effacer();
        return;
    }

    // Audio sum: per-sample sources into o, control-rate ones into c.
    bool vuEchantillon = false;
    bool vuControle = false;
    float c = 0.0f;
    for (stEntree& e : audio)
    {
        const float w = GlisseAmount(e, coefs.coefLissageTrame);
        const float* v = e.source->donnees;
        if (e.source->cadence != kCadenceControle)
        {
            if (!vuEchantillon)
                for (int i = 0; i < nbrEch; ++i)
                    o[i] = v[i] * w;
            else
                for (int i = 0; i < nbrEch; ++i)
                    o[i] += v[i] * w;
            vuEchantillon = true;
        }
        else
        {
            c += v[0] * w;
            vuControle = true;
        }
    }
    c = ZeroSiNonFini(c);

    int n = nbrEch;
    if (vuEchantillon)
    {
        sortie.echange.cadence = kCadenceEchantillon;
        if (vuControle) AjouteControleLisse(o, nbrEch, etatAudioControle, c, coefs.coefLissageTrame);
    }
    else
    {
        sortie.echange.cadence = kCadenceControle;
        o[0] = c;
        etatAudioControle = c;
        n = 1;
    }

    // Without modulation a stage scales by its level alone, and a level of 1 leaves every sample as it is.
    niveau[0].Avance(coefs.coefLissageTrame, reglage);
    if (modulation[0].modulationPresente || niveau[0].courant != 1.0f)
        modulation[0].Applique(o, n, niveau[0].courant, version == 1 ? ELoiVca::Produit : ELoiVca::Additive);
    niveau[1].Avance(coefs.coefLissageTrame, reglage);
    if (modulation[1].modulationPresente || niveau[1].courant != 1.0f)
        modulation[1].Applique(o, n, niveau[1].courant, ELoiVca::Additive);

    GlisseGain(o, n, vuEchantillon, gain, gainCible, coefs.coefLissage10ms);
}
