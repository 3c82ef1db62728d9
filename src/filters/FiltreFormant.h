#pragma once
// CFiltreFormant: a vowel filter of the voice's library, three band-pass formants placed from a small
// vowel table (average adult formants of a, e, i, o, u): the vowel 0..1 moves through the five vowels by
// linear interpolation, and the articulation 0..1 scales every formant by 0.8 .. 1.25 (a shorter or
// longer vocal tract). The voice constructs it, programs it and may patch it, but never initialises or
// runs it: inputs 1 (audio), 2 (formant shift), 3 (resonance), 16 slots each.

#include "modules/CompteurInstances.h"
#include "modules/EntreesNumerotees.h"
#include "modules/SortieDormante.h"

#include <cstdint>

class CFiltreFormant
{
public:
    static constexpr int kNbrFormants = 3;

    CFiltreFormant();
    ~CFiltreFormant();
    CFiltreFormant(const CFiltreFormant&) = delete;
    CFiltreFormant& operator=(const CFiltreFormant&) = delete;

    void SetFormant(float voyelle, float articulation);

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount);
    void DeconnectionEntree(int entree, int id);
    stEchangeAudio* GetStructureEchangeSortie() { return sortie.Prendre(); }
    void LibereStructureEchangeSortie() { sortie.Rendre(); }
    int OnOff() const { return sortie.OnOff(); }

    float GetVoyelle() const { return voyelle; }
    // Formant k (0..2) in Hz.
    float GetFormant(int k) const { return k >= 0 && k < kNbrFormants ? formants[k] : 0.0f; }
    const CSortieDormante& Sortie() const { return sortie; }
    CTableEntrees<16>* Entree(int entree) { return entrees.Table(entree); }
    static int64_t NombreInstances() { return sCptInstance.Valeur(); }

private:
    void CalculFormants();

    static CCompteurInstances sCptInstance;

    CSortieDormante sortie;
    CEntreesNumerotees<3, 1> entrees;
    float voyelle = 0.0f;
    float articulation = 0.5f;
    float formants[kNbrFormants] = {0.0f, 0.0f, 0.0f};
};
