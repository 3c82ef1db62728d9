#pragma once
// CVcaMixeur<N, kVca2>: the mixers of the VCA family. Each of the N channels has a level-modulation input
// (0..N-1), a level (SetVolume slot k) and an audio input (N+1..2N); the mix passes a common level (slot 6)
// with its modulation input N, and the output gain (slot 7, taken only at activation). The common stage
// applies only while the common input has connections.
//
// CVca3, CVca4 and CVca6 (kVca2 false) choose their law and modulation combination by version:
//   version 0: g + m, 1: g (1 + m), other: g max(0, 1 + m); modulation is a sum from version 2, a product
//   below.
// CVca2 (kVca2 true) chooses its law by two flags (loiProduit: g (1 + m), else loiBornee: clamp(g + m, 0, 1),
// else g + m), always forms a product, and also mixes control-rate audio: a channel with only control-rate
// connections contributes one value, added to every sample when another channel has per-sample audio and
// otherwise sent as a control-rate output (cadence 2).

#include "modules/CompteurInstances.h"
#include "modules/ModulationVca.h"
#include "modules/Numerique.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/VcaCibles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

template <int N, bool kVca2> class CVcaMixeur
{
    static_assert(N >= 2 && N <= kNbrApportsVcaMax, "the mixers have 2 to 6 channels");

public:
    static constexpr int kNbrCanaux = N;
    static constexpr int kEntreeCommun = N;
    static constexpr int kPremiereEntreeAudio = N + 1;
    static constexpr int kNbrEntrees = 2 * N + 1;
    static constexpr int kSlotCommun = 6;
    static constexpr int kSlotGain = 7;

    CVcaMixeur() { sCptInstance.Incremente(); }
    ~CVcaMixeur() { sCptInstance.Decremente(); }
    CVcaMixeur(const CVcaMixeur&) = delete;
    CVcaMixeur& operator=(const CVcaMixeur&) = delete;

    int Init(float frequence, int n)
    {
        nbrEch = proto.Init(n);
        version = 0;
        loiProduit = 0;
        loiBornee = 0;
        reglage = 1.0f;
        general = 1;
        for (auto& niv : niveaux)
            niv = stNiveauVca{};
        gainCible = 1.0f;
        gain = 1.0f;
        ChgtFreq(frequence);
        for (auto& m : modulation)
            m.Init(nbrEch);
        for (int k = 0; k < N; ++k)
        {
            canal[k].Alloue(nbrEch);
            canalPresent[k] = 0;
            etatControle[k] = 0.0f;
        }
        sortie.Init(nbrEch, kVca2 ? kPolariteBipolaire : kPolariteNonPrecisee);
        for (auto& t : tables)
            t.Vider(proto.Nul());
        connectees = 0;
        return 0;
    }

    void ChgtFreq(float frequence) { coefs.Calcul(frequence, nbrEch); }

    void Fin()
    {
        for (auto& m : modulation)
            m.Fin();
        for (auto& c : canal)
            c.Libere();
        sortie.Fin();
        proto.Fin();
    }

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
    {
        auto* t = Table(entree);
        if (t == nullptr) return kConnectionFaite;
        const int r = t->Connecter(source, id, mode1, mode2);
        MajConnectee(entree);
        return r;
    }
    void DeconnectionEntree(int entree, int id)
    {
        if (auto* t = Table(entree))
        {
            t->Deconnection(id);
            MajConnectee(entree);
        }
    }
    void AmountConnectionEntree(int id, int entree, int, float amount)
    {
        if (auto* t = Table(entree)) t->InitAmount(amount, id);
    }
    stEchangeAudio* GetStructureEchangeSortie()
    {
        proto.CompteUtilisateur();
        return sortie.Prendre();
    }
    void LibereStructureEchangeSortie()
    {
        sortie.Rendre();
        proto.DecompteUtilisateur();
    }
    int OnOff() const { return proto.OnOff(); }

    void Actif(int on)
    {
        switch (proto.ChangeActif(on))
        {
        case kFrontMontant:
            // Audio and channel level-modulation inputs snap; the common input keeps its glide.
            for (int e = 0; e < kNbrEntrees; ++e)
                if (e != kEntreeCommun) tables[e].SnapAmounts();
            for (auto& niv : niveaux)
                niv.Snap();
            gain = gainCible;
            break;
        case kFrontDescendant: sortie.Effacer(); break;
        default: break;
        }
    }

    void SetVolume(float valeur, int slot)
    {
        if (!std::isfinite(valeur)) return;
        if (slot >= 0 && slot < N)
            niveaux[slot].cible = valeur;
        else if (slot == kSlotCommun)
            niveaux[N].cible = valeur;
        else if (slot == kSlotGain)
            gainCible = valeur;
    }

    void SetVersion(int v)
    {
        if constexpr (kVca2)
        {
            if (v == 2)
            {
                loiProduit = 0;
                loiBornee = 1;
            }
            else
                loiProduit = v;
        }
        else
            version = v;
    }
    void SetReglage(int r) { reglage = 1.0f - 0.1f * static_cast<float>(r); }
    void SetGeneral(int on) { general = on; }
    // For tests: every channel takes the general path (channel buffer, then its law into the mix).
    void CheminGeneral(bool on) { cheminGeneral = on; }

    void Traitement()
    {
        if (!proto.DoitTraiter())
        {
            if (proto.ConsommeEffacer())
            {
                sortie.Effacer();
                for (auto& m : modulation)
                    m.Effacer();
            }
            return;
        }

        const ECombinaisonVca combinaison =
            (!kVca2 && version >= 2) ? ECombinaisonVca::Somme : ECombinaisonVca::Produit;
        for (int k = 0; k <= N; ++k)
        {
            if (k == N && !general) break;
            if (Connectee(k))
                modulation[k].Calcul(tables[k], combinaison, coefs.coefLissage2ms);
            else
                modulation[k].Absente(combinaison);
        }
        for (auto& niv : niveaux)
            niv.Avance(coefs.coefLissageTrame, reglage);

        if constexpr (!kVca2)
        {
            // Every channel is per-sample audio here: each one is scaled into the mix, in channel order, as
            // adding the scaled channels to a cleared mix would. Channels without level modulation and with a
            // single per-sample connection wait in `apports` and go into the mix together in one pass
            // (before the next channel that takes the general path, so the order of the sums stays).
            float* o = sortie.Donnees();
            bool premier = true;
            bool vuCanal = false;
            stApportVca apports[N];
            int nbrApports = 0;
            for (int k = 0; k < N; ++k)
            {
                if (!Connectee(kPremiereEntreeAudio + k))
                {
                    if (canalPresent[k])
                    {
                        canalPresent[k] = 0;
                        canal[k].Effacer();
                    }
                    continue;
                }
                CTableEntrees<16>& t = tables[kPremiereEntreeAudio + k];
                vuCanal = true;
                canalPresent[k] = 1;
                const float g = niveaux[k].courant;
                if (!modulation[k].modulationPresente && !cheminGeneral)
                {
                    if (g == 0.0f)
                    {
                        // v g with g = 0: every scaled sample is a zero and the mix takes nothing.
                        for (stEntree& e : t)
                            GlisseAmount(e, coefs.coefLissageTrame);
                        continue;
                    }
                    // (A channel reading this mixer's own output takes the general path: the mix it reads
                    // already holds the channels before it.)
                    if (t.Nombre() == 1 && t.begin()->source->cadence != kCadenceControle &&
                        t.begin()->source->donnees != o)
                    {
                        const float w = GlisseAmount(*t.begin(), coefs.coefLissageTrame);
                        apports[nbrApports++] = stApportVca{t.begin()->source->donnees, w, g};
                        continue;
                    }
                }
                if (nbrApports > 0)
                {
                    noyaux->mixe(apports, nbrApports, o, nbrEch, premier);
                    premier = false;
                    nbrApports = 0;
                }
                float c = 0.0f;
                bool vuControle = false;
                SommeCanal(k, c, vuControle);
                modulation[k].AppliqueAjoute(canal[k].Donnees(), o, nbrEch, g, Loi(), premier);
                premier = false;
            }
            if (!vuCanal)
            {
                sortie.Effacer();
                return;
            }
            // Pending channels, or a cleared mix when every channel was at level 0.
            if (nbrApports > 0 || premier) noyaux->mixe(apports, nbrApports, o, nbrEch, premier);
            sortie.echange.cadence = kCadenceEchantillon;
            AppliqueCommun(o, nbrEch);
            return;
        }

        bool vuEchantillon = false; // some channel has per-sample audio
        bool vuCanal = false;
        for (int k = 0; k < N; ++k)
        {
            if (Connectee(kPremiereEntreeAudio + k))
            {
                controleSeul[k] = !TraitementUneVoie(k);
                vuEchantillon = vuEchantillon || !controleSeul[k];
                vuCanal = true;
                canalPresent[k] = 1;
            }
            else if (canalPresent[k])
            {
                canalPresent[k] = 0;
                canal[k].Effacer();
            }
        }

        float* o = sortie.Donnees();
        if (!vuCanal)
        {
            sortie.Effacer();
            return;
        }

        // Mix: per-sample channels sample by sample, control-only channels (CVca2) as one value.
        int n = nbrEch;
        sortie.echange.cadence = vuEchantillon ? kCadenceEchantillon : kCadenceControle;
        if (!vuEchantillon) n = 1;
        for (int i = 0; i < n; ++i)
            o[i] = 0.0f;
        for (int k = 0; k < N; ++k)
        {
            if (!canalPresent[k]) continue;
            const float* v = canal[k].Donnees();
            if (controleSeul[k])
                for (int i = 0; i < n; ++i)
                    o[i] += v[0];
            else
                for (int i = 0; i < n; ++i)
                    o[i] += v[i];
        }

        AppliqueCommun(o, n);
    }

    // Whether input `entree` can change the output in the coming frame. An audio input of a channel whose
    // level is 0 and stays 0 (target 0) and whose level has no modulation cannot: the channel's law is
    // then v g with g = 0, whatever the input holds. Any input of a mixer that does not run cannot either.
    bool EntreeEntendue(int entree) const
    {
        if (!proto.OnOff()) return false;
        if (entree < kPremiereEntreeAudio || entree >= kNbrEntrees) return true;
        const int k = entree - kPremiereEntreeAudio;
        return niveaux[k].courant != 0.0f || niveaux[k].cible != 0.0f || Connectee(k);
    }

    float Niveau(int slot) const
    {
        if (slot >= 0 && slot < N) return niveaux[slot].courant;
        if (slot == kSlotCommun) return niveaux[N].courant;
        return slot == kSlotGain ? gain : 0.0f;
    }
    float CoefLissage2ms() const { return coefs.coefLissage2ms; }
    float CoefLissage10ms() const { return coefs.coefLissage10ms; }
    float CoefLissageTrame() const { return coefs.coefLissageTrame; }
    const CProtocole& Protocole() const { return proto; }

    static inline CCompteurInstances sCptInstance;

private:
    // Which inputs have live connections, one bit per input, kept with every connection change so that a
    // frame reads the tables of connected inputs only.
    bool Connectee(int entree) const { return ((connectees >> entree) & 1u) != 0; }
    void MajConnectee(int entree)
    {
        const uint32_t bit = 1u << entree;
        connectees = tables[entree].Vide() ? (connectees & ~bit) : (connectees | bit);
    }

    CTableEntrees<16>* Table(int entree)
    {
        return entree >= 0 && entree < kNbrEntrees ? &tables[entree] : nullptr;
    }

    ELoiVca Loi() const
    {
        if constexpr (kVca2)
            return loiProduit ? ELoiVca::Produit : (loiBornee ? ELoiVca::Bornee : ELoiVca::Additive);
        else
            return version == 0 ? ELoiVca::Additive
                                : (version == 1 ? ELoiVca::Produit : ELoiVca::ProduitPositif);
    }

    // The common level, while the common input has connections.
    void AppliqueCommun(float* o, int n)
    {
        if (!modulation[N].modulationPresente) return;
        const float gC = niveaux[N].courant;
        const float* mc = modulation[N].Trame();
        for (int i = 0; i < n; ++i)
            o[i] *= (gC + mc[i]) * gain;
    }

    // Weighted sum of channel k's audio connections into its buffer, before the channel's law. Returns true
    // when the channel had per-sample audio. CVca2 sums its control-rate connections into c instead
    // (vuControle); the other mixers read a control-rate source as its value held over the frame.
    bool SommeCanal(int k, float& c, bool& vuControle)
    {
        float* v = canal[k].Donnees();
        bool vuEchantillon = false;
        for (stEntree& e : tables[kPremiereEntreeAudio + k])
        {
            const float w = GlisseAmount(e, coefs.coefLissageTrame);
            const float* s = e.source->donnees;
            if (e.source->cadence == kCadenceControle)
            {
                if constexpr (kVca2)
                {
                    c += s[0] * w;
                    vuControle = true;
                    continue;
                }
                const float x = s[0] * w;
                for (int i = 0; i < nbrEch; ++i)
                    v[i] = vuEchantillon ? v[i] + x : x;
            }
            else if (!vuEchantillon)
                for (int i = 0; i < nbrEch; ++i)
                    v[i] = s[i] * w;
            else
                for (int i = 0; i < nbrEch; ++i)
                    v[i] += s[i] * w;
            vuEchantillon = true;
        }
        return vuEchantillon;
    }

    // Channel k summed and scaled by its law in its buffer. Returns true when the channel had per-sample
    // audio; a channel with control-rate audio only (CVca2) leaves its value, through its law, in
    // element 0.
    bool TraitementUneVoie(int k)
    {
        float* v = canal[k].Donnees();
        bool vuControle = false;
        float c = 0.0f;
        const bool vuEchantillon = SommeCanal(k, c, vuControle);
        int n = nbrEch;
        if (vuControle)
        {
            float& etat = etatControle[k];
            c = ZeroSiNonFini(c);
            if (vuEchantillon)
                AjouteControleLisse(v, nbrEch, etat, c, coefs.coefLissageTrame);
            else
            {
                etat = c;
                v[0] = c;
                n = 1;
            }
        }
        modulation[k].Applique(v, n, niveaux[k].courant, Loi());
        return vuEchantillon;
    }

    stCoefficientsVca coefs;
    int nbrEch = 44;
    float reglage = 1.0f;
    const stNoyauxVca* noyaux = &NoyauxVcaChoisis(); // the passes along the frame, of this process's target
    uint32_t connectees = 0;
    CModulationVca modulation[N + 1]; // channels 0..N-1, then the common input
    stNiveauVca niveaux[N + 1];       // channels 0..N-1, then the common level
    int version = 0;
    int loiProduit = 0; // CVca2
    int loiBornee = 0;  // CVca2
    float gainCible = 1.0f;
    float gain = 1.0f;
    int general = 1;
    bool cheminGeneral = false;
    CProtocole proto;
    int canalPresent[N] = {};
    bool controleSeul[N] = {};
    float etatControle[N] = {}; // CVca2: the smoothed control-rate part of each channel
    CSortieModule sortie;
    CTampon canal[N];
    // Last: what every frame reads is kept together before the large tables.
    CTableEntrees<16> tables[kNbrEntrees];
};
