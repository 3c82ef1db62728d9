#pragma once
// CFiltreStatique: a fixed biquad section of the voice (response shapes: mode 0 low-pass, 1 high-pass,
// 2 band-pass, any other value peaking). The voice constructs it, programs it and may patch it, but
// never initialises or runs it, so it stores its settings and offers the connection rules and its output:
// input 0 only, two slots, at most one live connection.

#include "modules/CompteurInstances.h"
#include "modules/EntreesNumerotees.h"
#include "modules/SortieDormante.h"

#include <cstdint>

class CFiltreStatique
{
public:
    static constexpr int kFormePasseBas = 0;
    static constexpr int kFormePasseHaut = 1;
    static constexpr int kFormePasseBande = 2;
    static constexpr int kFormeCloche = 3;

    CFiltreStatique();
    ~CFiltreStatique();
    CFiltreStatique(const CFiltreStatique&) = delete;
    CFiltreStatique& operator=(const CFiltreStatique&) = delete;

    void SetFiltre(float frequence, float q, float gain, int mode);

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount);
    void DeconnectionEntree(int entree, int id);
    stEchangeAudio* GetStructureEchangeSortie();
    void LibereStructureEchangeSortie();
    int OnOff() const { return sortie.OnOff(); }

    float GetFrequence() const { return frequence; }
    float GetQ() const { return q; }
    float GetGain() const { return gain; }
    int GetForme() const { return forme; }
    const CSortieDormante& Sortie() const { return sortie; }
    CTableEntrees<2>& Entree() { return entrees[0]; }
    static int64_t NombreInstances() { return sCptInstance.Valeur(); }

private:
    static CCompteurInstances sCptInstance;

    CSortieDormante sortie;
    CEntreesNumerotees<1, 0, 2> entrees;
    float frequence = 1000.0f;
    float q = 0.707f;
    float gain = 1.0f;
    int forme = kFormePasseBas;
};
