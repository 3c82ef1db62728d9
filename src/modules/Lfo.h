#pragma once
// CLfo: the low-frequency oscillator of a voice. One value per frame from a shared phase machine: sine
// (table), triangle, square, saw and a stepped chaotic random, each scaled by a delay-and-fade gain and an
// amplitude input, on their own outputs and summed on the mix output (the only one smoothed per sample).
//
// Inputs (5 slots, 4 live): 0 rate (semitones), 1 amplitude, 2 width (modulation, element 0 x target
// amount, once per frame); 3 reset, 4 gate (trigger inputs).
// Outputs 5-15, all control rate (cadence 2), bipolar: 5 mix, 6 sine, 7 random frame (quarter steps), 8
// square, 9 triangle, 10 saw, 11 raw sine, 12 spare, 13 raw square, 14 raw saw, 15 raw random frame.

#include "modules/CompteurInstances.h"
#include "modules/Protocole.h"
#include "modules/RampeLfo.h"
#include "modules/SequenceLogistique.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/TablesStatiques.h"
#include "modules/Tampon.h"

class CLfo
{
public:
    static constexpr int kEntreeFrequence = 0;
    static constexpr int kEntreeAmplitude = 1;
    static constexpr int kEntreeLargeur = 2;
    static constexpr int kEntreeReset = 3;
    static constexpr int kEntreeGate = 4;
    static constexpr int kSortieMix = 5;
    static constexpr int kSortieSinus = 6;
    static constexpr int kSortieAleatTrame = 7;
    static constexpr int kSortieCarre = 8;
    static constexpr int kSortieTriangle = 9;
    static constexpr int kSortieRampe = 10;
    static constexpr int kSortieSinusBrut = 11;
    static constexpr int kSortieLibre = 12;
    static constexpr int kSortieCarreBrut = 13;
    static constexpr int kSortieRampeBrute = 14;
    static constexpr int kSortieAleatBrut = 15;

    CLfo();
    ~CLfo() { sCptInstance.Decremente(); }
    CLfo(const CLfo&) = delete;
    CLfo& operator=(const CLfo&) = delete;

    int Init(float frequenceEch, stTable* table, int nbrEch, int echelleTriangle, int vitesseSinus,
             int quartPas, int largeurAdditive);
    void ChgtFreq(float frequenceEch);
    void Fin();
    void Traitement();
    void TraitementTrame(int nbr);
    int OnOff() const { return proto.OnOff(); }
    // False when Traitement would do nothing: no output held and none to clear.
    bool ATraiter() const { return proto.sortieUtilisee != 0 || proto.aEffacer != 0; }

    void LfoFrequence(float frequence, double valeurSynchro);
    void LfoFrequenceSynchro(int synchro, float tempo);
    void SetReglage(float ecart);
    void LfoWidth(float largeur);
    void LfoWave(int sinus, int triangle, int rampeMontante, int rampeDescendante, int carre, int aleat);
    void LfoDelay(float delai, float fondu);
    void LfoOutLevel(float niveau);
    void LfoOutLevel2(float niveau);
    void LfoShot(int oneShot) { unCoup = oneShot; }
    void ChangeVersion(int echelleTriangle, int vitesseSinus, int quartPas, int largeurAdditive);
    void SetTrameComplete(int) {}

    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int entree, int id);
    void AmountConnectionEntree(int id, int entree, int inutilise, float amount);
    int ConnectionTrigg(int entree, stEchangeAudio* source, int id);
    void DeconnectionTrigg(int entree, int id);
    stEchangeAudio* GetStructureEchangeSortie(int sortie);
    void LibereStructureEchangeSortie(int sortie);

    // Read access for the owner and tests.
    float Frequence() const { return frequence; }
    float FrequenceLibre() const { return frequenceLibre; }
    float Largeur() const { return largeurEffective; }
    float Gain() const { return gain; }
    float Amplitude() const { return amplitude; }
    float CoefAmplitude() const { return coefAmplitude; }
    float CoefMix() const { return coefMix; }
    float CoefFondu() const { return coefFondu; }
    int DelaiTrames() const { return delaiTrames; }
    double Graine() const { return graine; }
    const CProtocole& Protocole() const { return proto; }

    static inline CCompteurInstances sCptInstance;
    static inline CSequenceLogistique sValeurAleat;

private:
    CTableEntrees<5>* Table(int entree);
    CSortieModule& Sortie(int sortie) { return sorties[sortie - kSortieMix]; }
    void Remplir(int sortie, float valeur);
    void CalculCoefficients();
    void TraitementEntreeLfo();
    float CibleAmplitude() const;
    void TraitementLfo();
    bool MachineActive() const { return onde.triangle || onde.rampe || onde.carre || onde.aleat; }

    // Timing.
    float frequenceEch = 44100.0f;
    float periodeEch = 1.0f / 44100.0f;
    float echParMs = 44.1f;
    int nbrEch = 44;
    float dureeTrame = 44.0f / 44100.0f;

    // Settings.
    int echelleTriangle = 0;
    int vitesseSinus = 0;
    int quartPas = 0;
    int largeurAdditive = 0;
    float rate = 0.2f;
    float frequenceLibre = 0.1f;
    float facteurEcart = 1.0f;
    double valeurSynchro = 1.0;
    int synchro = 0;
    float tempo = 120.0f;
    float largeur = 0.5f;
    float signeRampe = 1.0f;
    float delai = 0.0f;
    float fondu = 1.0f;
    float niveau = 1.0f;
    float niveau2 = 1.0f;
    int unCoup = 0;

    // Derived.
    int delaiTrames = 0;
    float coefFondu = 0.0f;
    float coefAmplitude = 0.0f;
    float coefMix = 0.0f;
    float coef100ms = 0.0f;

    // Phase machine.
    float frequence = 0.1f;
    float periode = 10.0f;
    float largeurEffective = 0.5f;
    CRampeLfo machine;
    float phaseSinus = 0.0f;
    const double* valeursSinus = nullptr;
    int nbrPointsSinus = 0;
    double graine = 0.5;
    double chaos = 0.5;
    float marqueAleat = 0.0f;
    float valeurAleat = 0.0f;
    float aleatEchelle = 0.0f;
    float valeurQuart = 0.0f;
    int aRecalculer = 0;
    int largeurChangee = 0;

    // Wave values of the frame.
    float sinus = 0.0f;
    float rampe = 0.0f;
    float carre = 0.0f;
    float triangle = 0.0f;

    // Gain and amplitude.
    float gain = 1.0f;
    float gain2 = 1.0f;
    int compteurTrames = 0;
    int etatGate = 0;
    int etatGatePrecedent = 0;
    float valeurGate = 0.0f;
    float amplitude = 0.0f;
    float etatMix = 0.0f;

    // Wave switches, which also count the users that need a wave computed.
    struct
    {
        int sinus = 0, triangle = 0, carre = 0, rampe = 0, aleat = 0;
    } onde;
    // Copy flags per output group: mix, sine (6, 11, 12), random (7, 15), square (8, 13), triangle, saw (10,
    // 14).
    struct
    {
        int mix = 0, sinus = 0, aleat = 0, carre = 0, triangle = 0, rampe = 0;
    } copie;

    CProtocole proto;
    CTableEntrees<5> entrees[5];
    CTampon trameReset;
    CTampon trameGate;
    CSortieModule sorties[11];
};
