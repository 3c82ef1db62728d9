#pragma once
// CLfoMono: the global LFO. One wave generator run once per frame whose outputs are handed to the 16
// voices as 16 copies: the waves (phase, rate, shape, random values) are common, while each voice has its
// own level that its gate opens after a delay and fades in.
//
// Inputs (64 slots, 63 live, element 0 x target amount, no glide): 0 rate (semitones), 1 amplitude (a
// factor on every wave, 8 ms smoothing; 1 while nothing is connected), 2 summed but unused.
// Trigger inputs, one source per voice: 3 stored only, 4 gate.
// Outputs per voice, control rate (cadence 2, whole frame filled): 5 sum of the waves that are on, 6 sine,
// 7 square, 8 triangle, 9 saw. The random wave reaches the voices only through output 5.

#include "modules/CompteurInstances.h"
#include "modules/Protocole.h"
#include "modules/RampeLfo.h"
#include "modules/SequenceLogistique.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/TablesStatiques.h"

class CLfoMono
{
public:
    static constexpr int kNbrVoies = 16;
    static constexpr int kEntreeFrequence = 0;
    static constexpr int kEntreeAmplitude = 1;
    static constexpr int kEntree2 = 2;
    static constexpr int kEntreeTrigg = 3;
    static constexpr int kEntreeGate = 4;
    static constexpr int kSortieSomme = 5;
    static constexpr int kSortieSinus = 6;
    static constexpr int kSortieCarre = 7;
    static constexpr int kSortieTriangle = 8;
    static constexpr int kSortieRampe = 9;

    CLfoMono();
    ~CLfoMono() { sCptInstance.Decremente(); }
    CLfoMono(const CLfoMono&) = delete;
    CLfoMono& operator=(const CLfoMono&) = delete;

    int Init(float frequenceEch, stTable* table, int nbrEch, int versionTriangle, int versionSinus);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Traitement();
    int OnOff() const { return proto.OnOff(); }

    void LfoFrequence(float frequence, float valeurNote);
    void LfoFrequenceSynchro(int synchro, float tempo);
    void LfoWidth(float largeur);
    void LfoDelay(float delaiMs, float fonduMs);
    void LfoOutLevel(float niveau);
    void LfoWave(int sinus, int triangle, int rampe, int rampeInverse, int carre, int aleat);
    void ChangeVersion(int versionTriangle, int versionSinus);

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int voie, int mode);
    void DeconnectionEntree(int entree, int id, int voie = 0);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount, int voie = 0);
    int ConnectionTrigg(int entree, stEchangeAudio* source, int voie);
    void DeconnectionTrigg(int entree, int voie);
    stEchangeAudio* GetStructureEchangeSortie(int sortie, int voie);
    void LibereStructureEchangeSortie(int sortie, int voie);

    // Read access for the owner and tests.
    float Frequence() const { return frequence; }
    float FrequenceLibre() const { return frequenceLibre; }
    float Amplitude() const { return amplitude; }
    float NiveauVoie(int voie) const { return VoieValide(voie) ? niveauVoie[voie] : 0.0f; }
    float CoefFondu() const { return coefFondu; }
    int DelaiTrames() const { return delaiTrames; }
    double ValeurAleat() const { return valeurAleat; }
    const CProtocole& Protocole() const { return proto; }

    static inline CCompteurInstances sCptInstance;
    static inline CSequenceLogistique sValeurAleat;

private:
    static constexpr int kNbrSorties = 5;
    static bool VoieValide(int voie) { return voie >= 0 && voie < kNbrVoies; }
    CTableEntrees<64>* Table(int entree);
    void Remplir(int sortie, const float* valeurs);
    void TraitementModulation();
    void TraitementLfo();

    float echParMs = 44.1f;
    float frequenceEch = 44100.0f;
    int tailleTrame = 44;
    float periodeEch = 1.0f / 44100.0f;
    double valeurAleat = 0.5;
    int versionTriangle = 0;
    int versionSinus = 0;
    float sommeAmplitude = 0.0f;
    float amplitude = 0.0f;
    float sommeFrequence = 0.0f;
    float somme2 = 0.0f;
    float frequenceLibre = 0.1f;
    float frequence = 0.0f;
    float periode = 0.0f;
    float largeur = 0.5f;
    int majFrequence = 0;
    float tempo = 120.0f;
    float valeurNote = 1.0f;
    int synchro = 0;
    float coefLissage = 0.0f;
    int utilisateursSortie[kNbrSorties] = {}; // outputs 5..9
    int ondeSinus = 0, ondesAutres = 0, ondeCarre = 0, ondeRampe = 0, ondeTriangle = 0, ondeAleat = 0;
    float sensRampe = 1.0f;
    CRampeLfo machine;
    float phaseSinus = 0.0f;
    float sortieRampe[kNbrVoies] = {};
    float sortieCarre[kNbrVoies] = {};
    float sortieTriangle[kNbrVoies] = {};
    float sortieSinus[kNbrVoies] = {};
    float sortieAleat[kNbrVoies] = {};
    float delai = 0.0f;
    float fondu = 1.0f;
    float coefFondu = 1.0f;
    int delaiTrames = 0;
    float niveauVoie[kNbrVoies] = {};
    float niveauSortie = 1.0f;
    int etatGate[kNbrVoies] = {};
    int compteurDelai[kNbrVoies] = {};
    int nbrPointsSinus = 0;
    const double* valeursSinus = nullptr;
    double aleatOnde = 0.5;

    CProtocole proto;
    CTableEntrees<64> entrees[3];
    CSortieModule sorties[kNbrSorties][kNbrVoies]; // outputs 5..9, per voice
    stEchangeAudio* sourceTrigg[kNbrVoies] = {};
    stEchangeAudio* sourceGate[kNbrVoies] = {};
};
