#pragma once
// CRythmLfo: a rhythmic LFO. Instead of a periodic wave it counts a period (free running or locked to the
// tempo) in samples and marks the end of each period with five control-rate figures: gates from 7/8, 15/16
// and 5/6 of the period, a ramp over the last eighth and a roll of four decaying hits in the last
// thirty-second. All five drop to 0 at each period end. A reset trigger throws the count back to a set
// phase; a gate trigger drives a delayed level.
//
// Ports: inputs 0 (rate, semitones) and 1 (amplitude), 5 slots each; triggers 2 (reset) and 3 (gate);
// outputs 4 (gate 7/8), 5 (gate 15/16), 6 (gate 5/6), 7 (ramp), 8 (roll).

#include "modules/CompteurInstances.h"
#include "modules/EchangeAudio.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"

class CRythmLfo
{
public:
    static constexpr int kEntreeFrequence = 0;
    static constexpr int kEntreeAmplitude = 1;
    static constexpr int kTriggReset = 2;
    static constexpr int kTriggGate = 3;
    static constexpr int kSortie78 = 4;
    static constexpr int kSortie1516 = 5;
    static constexpr int kSortie56 = 6;
    static constexpr int kSortieRampe = 7;
    static constexpr int kSortieCoups = 8;
    static constexpr int kNbrSorties = 5;

    CRythmLfo();
    ~CRythmLfo();
    CRythmLfo(const CRythmLfo&) = delete;
    CRythmLfo& operator=(const CRythmLfo&) = delete;

    int Init(float sampleRate, int frameLength);
    void ChgtFreq(float sampleRate);
    void Fin();

    void SetFrequence(float rate, double noteValue);
    void SetFrequenceSynchro(int sync, float tempo);
    void SetPhase(float p);
    void SetReglage(float r);
    void SetDelay(float delayMs, float fadeMs);
    void SetOutLevel(float level, float inutilise);

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    void ConnectionTrigg(int input, stEchangeAudio* source);
    void DeconnectionTrigg(int input);
    stEchangeAudio* GetStructureEchangeSortie(int output);
    void LibereStructureEchangeSortie(int output);
    int OnOff() const { return proto.OnOff(); }

    void Traitement();

    // Read-only views for the owner and for tests.
    double GetValeurAleat() const { return valeurAleat; }
    float GetPhase() const { return phase; }
    double GetPosition() const { return position; }
    double GetLongueurPeriode() const { return longueurPeriode; }
    float GetAmplitude() const { return amplitude; }
    float GetNiveau() const { return niveau; }
    double GetFrequence() const { return frequence; }
    // Present value of output 4..8 (0 for any other number).
    float GetValeur(int output) const;

    static CCompteurInstances sCptInstance;

private:
    void TraitementModulation();
    void TraitementLfo();
    double FrequenceDeBase() const;
    void DisposeFigure();
    void RemetFigureAZero();
    CTableEntrees<5>* Liste(int input);
    static int IndexSortie(int output);
    static float Element0(const stEchangeAudio* source);

    float echParMs = 44.1f;
    float frequenceEch = 44100.0f;
    int tailleTrame = 44;
    float periodeEch = 1.0f / 44100.0f;
    double valeurAleat = 0.5;
    float facteurReglage = 1.0f;

    CTableEntrees<5> entreeAmplitude;
    float sommeAmplitude = 0.0f;
    float amplitude = 0.0f;
    CTableEntrees<5> entreeFrequence;
    float sommeFrequence = 0.0f;

    float frequenceBase = 0.0f;
    float frequenceLibre = 0.1f;
    double frequence = 0.0;
    double periode = 0.0;
    float phase = 0.0f;
    int majFrequence = 0;
    double tempo = 120.0;
    double valeurNote = 1.0;
    int synchro = 0;
    float coefLissage = 1.0f;

    double seuil1516 = 0.0, seuil78 = 0.0, seuil56 = 0.0;
    double position = 0.0;
    double longueurPeriode = 0.0;
    float pasRampe = 0.0f;
    float pasChute[4] = {};
    double seuilCoup[4] = {};
    int etapeCoups = 0;
    int rampeActive = 0;
    // Present values of outputs 4, 5, 6, 7, 8.
    float valeur78 = 0.0f, valeur1516 = 0.0f, valeur56 = 0.0f, valeurRampe = 0.0f, valeurCoups = 0.0f;

    float delai = 0.0f;
    float fondu = 1.0f;
    float coefFondu = 1.0f;
    int delaiTrames = 0;
    float niveau = 1.0f;
    float niveauSortie = 1.0f;
    int etatGate = 0;
    int compteurDelai = 0;

    CProtocole proto;
    // Outputs 4..8 in port order.
    CSortieModule sorties[kNbrSorties];
    stEchangeAudio* sourceTrigg = nullptr;
    stEchangeAudio* sourceGate = nullptr;
};
