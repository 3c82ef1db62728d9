#pragma once
// CVca1: the one-channel VCA. Audio input 2, a channel level (SetVolume slot 0) with its modulation input
// 0, a common level (slot 6) with its modulation input 1, and a smoothed output gain (slot 7). When every
// audio connection is control-rate, the output is control-rate too (cadence 2, value in element 0).
//
// Level 0 follows g (1 + m) with version 1 and g + m otherwise; the common level always g + m.

#include "modules/CompteurInstances.h"
#include "modules/ModulationVca.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/VcaCibles.h"

#include <cstdint>

class CVca1
{
public:
    static constexpr int kEntreeNiveau = 0;
    static constexpr int kEntreeCommun = 1;
    static constexpr int kEntreeAudio = 2;
    static constexpr int kSlotNiveau = 0;
    static constexpr int kSlotCommun = 6;
    static constexpr int kSlotGain = 7;

    CVca1() { sCptInstance.Incremente(); }
    ~CVca1() { sCptInstance.Decremente(); }
    CVca1(const CVca1&) = delete;
    CVca1& operator=(const CVca1&) = delete;

    int Init(float frequenceEch, int nbrEch);
    void ChgtFreq(float frequenceEch);
    void Fin();

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int entree, int id);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount);
    stEchangeAudio* GetStructureEchangeSortie();
    void LibereStructureEchangeSortie();
    int OnOff() const { return proto.OnOff(); }
    void Actif(int on);
    void Traitement();

    void SetVolume(float valeur, int slot);
    void SetVersion(int v) { version = v; }
    void SetReglage(int r);
    void ReinitLissageLent() { lissageLent = 1; }
    // For tests: every frame takes the general path (modulation frames, audio sum, then each stage).
    void CheminGeneral(bool on) { cheminGeneral = on; }

    // Read access for the owner and for tests.
    float Niveau(int slot) const;
    float Gain() const { return gain; }
    float CoefLissage2ms() const { return coefs.coefLissage2ms; }
    float CoefLissage10ms() const { return coefs.coefLissage10ms; }
    float CoefLissageTrame() const { return coefs.coefLissageTrame; }
    const CProtocole& Protocole() const { return proto; }

    static inline CCompteurInstances sCptInstance;

private:
    CTableEntrees<16>* Table(int entree);
    bool Connectee(int entree) const { return ((connectees >> entree) & 1u) != 0; }
    void MajConnectee(int entree);
    void Effacer();
    bool TraitementChaine();

    stCoefficientsVca coefs;
    int nbrEch = 44;
    float reglage = 1.0f;
    const stNoyauxVca* noyaux = &NoyauxVcaChoisis(); // the passes along the frame, of this process's target
    CModulationVca modulation[2];
    stNiveauVca niveau[2];
    float etatAudioControle = 0.0f;
    int version = 0;
    float gainCible = 1.0f;
    float gain = 1.0f;
    int lissageLent = 0;
    bool cheminGeneral = false;
    CProtocole proto;
    CSortieModule sortie;
    uint32_t connectees = 0; // one bit per input with live connections, kept with every connection change
    // Last: what every frame reads is kept together before the large tables.
    CTableEntrees<16> tables[3];
};
