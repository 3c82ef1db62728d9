#include "modules/Vca1.h"

#include "modules/Numerique.h"

#include <cfloat>
#include <cmath>
#include <emmintrin.h>

namespace
{
// What one level stage does to the signal: nothing (level 1 without modulation), x g (no modulation),
// x (g + m), or x g (1 + m) in double precision.
enum class EEtage
{
    Aucun,
    Echelle,
    Additive,
    Produit
};

// Four samples of ZeroSiNonFini: |y| <= FLT_MAX is false for infinities and NaN.
inline __m128 ZeroSiNonFini4(__m128 y)
{
    const __m128 absolu = _mm_and_ps(y, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
    return _mm_and_ps(_mm_cmple_ps(absolu, _mm_set1_ps(FLT_MAX)), y);
}

template <EEtage E> inline __m128 Etage4(__m128 x, __m128 g, double gd, __m128 m)
{
    if constexpr (E == EEtage::Aucun)
        return x;
    else if constexpr (E == EEtage::Echelle)
        return _mm_mul_ps(x, g);
    else if constexpr (E == EEtage::Additive)
        return _mm_mul_ps(x, _mm_add_ps(g, m));
    else
    {
        const __m128d un = _mm_set1_pd(1.0);
        const __m128d g2 = _mm_set1_pd(gd);
        const __m128d bas = _mm_mul_pd(_mm_cvtps_pd(x), _mm_mul_pd(g2, _mm_add_pd(un, _mm_cvtps_pd(m))));
        const __m128 xh = _mm_movehl_ps(x, x);
        const __m128 mh = _mm_movehl_ps(m, m);
        const __m128d haut = _mm_mul_pd(_mm_cvtps_pd(xh), _mm_mul_pd(g2, _mm_add_pd(un, _mm_cvtps_pd(mh))));
        return _mm_movelh_ps(_mm_cvtpd_ps(bas), _mm_cvtpd_ps(haut));
    }
}

template <EEtage E> inline float Etage1(float x, float g, float m)
{
    if constexpr (E == EEtage::Aucun)
        return x;
    else if constexpr (E == EEtage::Echelle)
        return x * g;
    else if constexpr (E == EEtage::Additive)
        return x * (g + m);
    else
        return static_cast<float>(static_cast<double>(x) * (static_cast<double>(g) * (1.0 + m)));
}

// One stage of the chain: its level and, with modulation, the input's single per-sample term.
struct stEtageChaine
{
    float g;
    stTermeVca t;
};

// The whole frame in one pass: o_i = v_i w, then each stage, a modulated stage with its frame
// m_i = ZeroSiNonFini(e_i mul + add) formed on the way. The same operations in the same order as the audio
// sum and the two stages applied one after the other.
template <EEtage E0, EEtage E1>
void Chaine(const float* v, float w, float* o, int n, const stEtageChaine& s0, const stEtageChaine& s1)
{
    constexpr bool mod0 = E0 == EEtage::Additive || E0 == EEtage::Produit;
    constexpr bool mod1 = E1 == EEtage::Additive || E1 == EEtage::Produit;
    const __m128 w4 = _mm_set1_ps(w);
    const __m128 g0 = _mm_set1_ps(s0.g), mul0 = _mm_set1_ps(s0.t.mul), add0 = _mm_set1_ps(s0.t.add);
    const __m128 g1 = _mm_set1_ps(s1.g), mul1 = _mm_set1_ps(s1.t.mul), add1 = _mm_set1_ps(s1.t.add);
    const double gd0 = s0.g, gd1 = s1.g;
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        __m128 x = _mm_mul_ps(_mm_loadu_ps(v + i), w4);
        __m128 m0 = _mm_setzero_ps(), m1 = _mm_setzero_ps();
        if constexpr (mod0)
        {
            m0 = ZeroSiNonFini4(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(s0.t.v + i), mul0), add0));
        }
        if constexpr (mod1)
        {
            m1 = ZeroSiNonFini4(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(s1.t.v + i), mul1), add1));
        }
        x = Etage4<E0>(x, g0, gd0, m0);
        x = Etage4<E1>(x, g1, gd1, m1);
        _mm_storeu_ps(o + i, x);
    }
    for (; i < n; ++i)
    {
        float x = v[i] * w;
        float m0 = 0.0f, m1 = 0.0f;
        if constexpr (mod0) m0 = ZeroSiNonFini(s0.t.v[i] * s0.t.mul + s0.t.add);
        if constexpr (mod1) m1 = ZeroSiNonFini(s1.t.v[i] * s1.t.mul + s1.t.add);
        x = Etage1<E0>(x, s0.g, m0);
        x = Etage1<E1>(x, s1.g, m1);
        o[i] = x;
    }
}

template <EEtage E0>
void Chaine(EEtage e1, const float* v, float w, float* o, int n, const stEtageChaine& s0,
            const stEtageChaine& s1)
{
    switch (e1)
    {
    case EEtage::Aucun: Chaine<E0, EEtage::Aucun>(v, w, o, n, s0, s1); break;
    case EEtage::Echelle: Chaine<E0, EEtage::Echelle>(v, w, o, n, s0, s1); break;
    default: Chaine<E0, EEtage::Additive>(v, w, o, n, s0, s1); break;
    }
}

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
    stEtageChaine etages[2];
    bool module[2];
    for (int k = 0; k < 2; ++k)
    {
        module[k] = Connectee(k);
        if (module[k] && !CModulationVca::TermeUnique(tables[k], ECombinaisonVca::ParConnexion, etages[k].t))
            return false;
    }

    const float w = GlisseAmount(*audio.begin(), coefs.coefLissageTrame);
    sortie.echange.cadence = kCadenceEchantillon;
    EEtage e[2];
    for (int k = 0; k < 2; ++k)
    {
        // (The term's last sample is read before the output is written: the output may be its source.)
        if (module[k])
            modulation[k].Unique(etages[k].t);
        else
            modulation[k].Absente(ECombinaisonVca::ParConnexion);
        niveau[k].Avance(coefs.coefLissageTrame, reglage);
        etages[k].g = niveau[k].courant;
        if (module[k] && (k != 0 || version != 1) && tables[k].begin()->source->constante)
        {
            // x (g + m) with the same m at every sample is x g' with g' = g + m, the same float sum.
            const stTermeVca& t = etages[k].t;
            etages[k].g += ZeroSiNonFini(t.v[0] * t.mul + t.add);
            e[k] = EEtage::Echelle;
        }
        else if (module[k])
            e[k] = (k == 0 && version == 1) ? EEtage::Produit : EEtage::Additive;
        else
            e[k] = etages[k].g != 1.0f ? EEtage::Echelle : EEtage::Aucun;
    }

    float* o = sortie.Donnees();
    const float* v = audio.begin()->source->donnees;
    switch (e[0])
    {
    case EEtage::Aucun: Chaine<EEtage::Aucun>(e[1], v, w, o, nbrEch, etages[0], etages[1]); break;
    case EEtage::Echelle: Chaine<EEtage::Echelle>(e[1], v, w, o, nbrEch, etages[0], etages[1]); break;
    case EEtage::Additive: Chaine<EEtage::Additive>(e[1], v, w, o, nbrEch, etages[0], etages[1]); break;
    case EEtage::Produit: Chaine<EEtage::Produit>(e[1], v, w, o, nbrEch, etages[0], etages[1]); break;
    }
    GlisseGain(o, nbrEch, true, gain, gainCible, coefs.coefLissage10ms);
    return true;
}
