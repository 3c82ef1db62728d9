#pragma once
// CFiltreDynamique12db: a two-pole resonant filter of the voice's library. The voice constructs it,
// programs it and may patch it, but never initialises or runs it, so it stores its settings and offers the
// connection rules and its output: inputs 1 (audio), 2 (cutoff), 3 (resonance), 16 slots each.

#include "modules/CompteurInstances.h"
#include "modules/EntreesNumerotees.h"
#include "modules/SortieDormante.h"

#include <cstdint>

class CFiltreDynamique12db
{
public:
    CFiltreDynamique12db();
    ~CFiltreDynamique12db();
    CFiltreDynamique12db(const CFiltreDynamique12db&) = delete;
    CFiltreDynamique12db& operator=(const CFiltreDynamique12db&) = delete;

    void SetFiltre(float cutoff, float k, float x, int type);
    void SetCompatibiliteV111(int v) { compatibiliteV111 = v; }

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount);
    void DeconnectionEntree(int entree, int id);
    stEchangeAudio* GetStructureEchangeSortie() { return sortie.Prendre(); }
    void LibereStructureEchangeSortie() { sortie.Rendre(); }
    int OnOff() const { return sortie.OnOff(); }

    float GetCutoff() const { return cutoff; }
    float GetResonance() const { return resonance; }
    int GetType() const { return type; }
    float GetLevel() const { return level; }
    const CSortieDormante& Sortie() const { return sortie; }
    CTableEntrees<16>* Entree(int entree) { return entrees.Table(entree); }
    static int64_t NombreInstances() { return sCptInstance.Valeur(); }

private:
    static CCompteurInstances sCptInstance;

    CSortieDormante sortie;
    CEntreesNumerotees<3, 1> entrees;
    float cutoff = 1000.0f;
    float resonance = 0.0f;
    float level = 1.0f;
    int type = 0;
    int compatibiliteV111 = 0;
};
