#include "modules/Vca1.h"

#include "modules/Numerique.h"
#include "modules/VcaCibles.h"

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
                PasGlisseLibre(gain, cible, k);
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

const stNoyauxVca* NoyauxVcaCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxVca, NoyauxVcaSse2, NoyauxVcaAvx2>(t);
}

const stNoyauxVca& NoyauxVcaChoisis()
{
    return NoyauxChoisisDe<stNoyauxVca, NoyauxVcaSse2, NoyauxVcaAvx2>();
}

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
    connectees = 0;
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
    if (t == nullptr) return kConnectionFaite;
    const int r = t->Connecter(source, id, mode1, mode2);
    MajConnectee(entree);
    return r;
}

void CVca1::DeconnectionEntree(int entree, int id)
{
    if (auto* t = Table(entree))
    {
        t->Deconnection(id);
        MajConnectee(entree);
    }
}

void CVca1::MajConnectee(int entree)
{
    const uint32_t bit = 1u << entree;
    connectees = tables[entree].Vide() ? (connectees & ~bit) : (connectees | bit);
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
    case kFrontDescendant: sortie.Effacer(); break;
    default: break;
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

    if (!cheminGeneral && TraitementChaine()) return;

    for (int k : {kEntreeNiveau, kEntreeCommun})
    {
        if (Connectee(k))
            modulation[k].Calcul(tables[k], ECombinaisonVca::ParConnexion, coefs.coefLissage2ms,
                                 &lissageLent);
        else
            modulation[k].Absente(ECombinaisonVca::ParConnexion);
    }

    CTableEntrees<16>& audio = tables[kEntreeAudio];
    float* o = sortie.Donnees();
    if (!Connectee(kEntreeAudio))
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

bool CVca1::TraitementChaine()
{
    // One per-sample audio connection, and each modulation input empty or holding one per-sample connection.
    if (!Connectee(kEntreeAudio)) return false;
    CTableEntrees<16>& audio = tables[kEntreeAudio];
    if (audio.Nombre() != 1 || audio.begin()->source->cadence == kCadenceControle) return false;
    stChaineVca c;
    bool module[2];
    for (int k = 0; k < 2; ++k)
    {
        module[k] = Connectee(k);
        if (module[k] &&
            !CModulationVca::TermeUnique(tables[k], ECombinaisonVca::ParConnexion, c.etages[k].t))
            return false;
    }

    c.w = GlisseAmount(*audio.begin(), coefs.coefLissageTrame);
    sortie.echange.cadence = kCadenceEchantillon;
    for (int k = 0; k < 2; ++k)
    {
        stChaineVca::stEtage& etage = c.etages[k];
        // (The term's last sample is read before the output is written: the output may be its source.)
        if (module[k])
            modulation[k].Unique(etage.t);
        else
            modulation[k].Absente(ECombinaisonVca::ParConnexion);
        niveau[k].Avance(coefs.coefLissageTrame, reglage);
        etage.g = niveau[k].courant;
        if (module[k] && (k != 0 || version != 1) && tables[k].begin()->source->constante)
        {
            // x (g + m) with the same m at every sample is x g' with g' = g + m, the same float sum.
            etage.g += ZeroSiNonFini(etage.t.v[0] * etage.t.mul + etage.t.add);
            etage.e = EEtageVca::Echelle;
        }
        else if (module[k])
            etage.e = (k == 0 && version == 1) ? EEtageVca::Produit : EEtageVca::Additive;
        else
            etage.e = etage.g != 1.0f ? EEtageVca::Echelle : EEtageVca::Aucun;
    }

    float* o = sortie.Donnees();
    c.v = audio.begin()->source->donnees;
    c.o = o;
    c.n = nbrEch;
    noyaux->chaine(c);
    GlisseGain(o, nbrEch, true, gain, gainCible, coefs.coefLissage10ms);
    return true;
}
