#pragma once
// CChaos: an audio source whose waveform is the state of a chaotic system integrated sample by sample in
// double precision:
//  - type 3: a two-mass model of a pair of vocal folds driven by a lung pressure, coupled to a two-section
//    tube and a radiation load, under an automatic gain control;
//  - type 4: the Lorenz system;
//  - any other type: the Roessler system.
// Pitch scales the integration time step; the evolution parameter (p4 plus input 2) moves each system
// through its behaviours. A diverging or undefined state is caught every sample and restarted, so the
// output is always finite.
//
// Ports: inputs 1 (pitch, semitones) and 2 (evolution), 16 slots each; output 0.

#include "modules/CompteurInstances.h"
#include "modules/EchangeAudio.h"
#include "modules/OptimFunction.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"
#include "modules/Tampon.h"

// Circuit state of the two-mass model (a prime in the comments marks the previous step's value).
struct ContextChaos
{
    double Ug = 0, UgPrec = 0;
    double U1 = 0, U1Prec = 0;
    double U2 = 0, U2Prec = 0;
    double P1 = 0, P2 = 0;
    double P1Prec = 0, P2Prec = 0;
    double Ur = 0, UrPrec = 0;
    double Rk1 = 0, Re2 = 0;
    double L1 = 0, L2 = 0;
    double Rv1 = 0, Rv2 = 0;
    double Ag1 = 0, Ag2 = 0;
    double x1 = 0, x1Prec = 0;
    double x2 = 0, x2Prec = 0;
    double D = 0;
    double D1 = 0, D1c = 0, D2 = 0, D2c = 0;
    double invT = 0, T = 0;
    double rayonne = 0;
};

class CChaos
{
public:
    static constexpr int kSortie = 0;
    static constexpr int kEntreePitch = 1;
    static constexpr int kEntreeEvolution = 2;
    static constexpr int kType2Masses = 3;
    static constexpr int kTypeLorenz = 4;
    static constexpr int kTypeRossler = 5;
    static constexpr int kNbrEch = 44;
    static const float sTableAdaptFreqRaideur[100];

    CChaos();
    ~CChaos();
    CChaos(const CChaos&) = delete;
    CChaos& operator=(const CChaos&) = delete;

    int Init(float sampleRate, int frameLength);
    void ChgtFreq(float sampleRate);
    void Fin();

    void SetFrequence(float hz) { f0 = hz; }
    void SetTypeAlgo(int t) { typeAlgo = t; }
    void SetParameters(float a, float b, float c, float d, int adaptation);
    void SetLevel(float l) { niveau = l; }
    void DeTuneFreq(float, float) {}
    void ForceOnOf(int on);
    void Actif(int on);
    int OnOff() const { return proto.OnOff(); }
    void Restart()
    {
        if (initialise) ReInitAfterNan();
    }
    int GetNbrEchTraitement() const { return kNbrEch; }

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    stEchangeAudio* GetStructureEchangeSortie(int k);
    void LibereStructureEchangeSortie(int k);

    void Traitement();

    static float ParamVersTable(float v, const float* table, int n);

    // Views for the owner and for tests.
    float GetFrequenceCourante() const { return f; }
    double GetVitesse() const { return vitesse; }
    double GetPasTemps() const { return contexte.T; }
    float GetAdaptation() const { return facteurAdaptation; }
    float GetEvolution() const { return evolution; }
    double GetPs() const { return Ps; }
    double GetKc() const { return kc; }
    double GetGain() const { return gainAgc; }
    int GetType() const { return typeAlgo; }
    void GetEtat(double* px, double* py, double* pz) const;
    void SetEtat(double nx, double ny, double nz);
    // Sub-steps a Lorenz or Roessler step of length h is cut into.
    static int NombreSousPas(double h);

    static CCompteurInstances sCptInstance;

private:
    void InitActifOnOf(int precedent, int nouveau);
    void TraitementModulation();
    void TraitementEchantillons();
    void TraitementEvolution();
    void TraitementParametre(int i);
    void CalculParametres(ContextChaos* c);
    void CalculParametresInit(ContextChaos* c);
    void CalculD(ContextChaos* c);
    void Calcul_Ag(ContextChaos* c);
    void Calcul_RLR(ContextChaos* c);
    void Calcul_Ug(ContextChaos* c);
    void Calcul_Usuite(ContextChaos* c);
    void Calcul_x(ContextChaos* c);
    void Calcul_MiseAJourMemoire(ContextChaos* c);
    void Traitement2Masses(float* out);
    void TraitementLorenz(float* out);
    void TraitementRossler(float* out);
    void FinSousPas();
    void ReInitialisation();
    void ReInitAfterNan();
    void InitContext(ContextChaos* c);
    void ValeursDepart();
    void ConstantesDeuxMasses();

    int initialise = 0;
    double echParMs = 44.1;
    double frequenceEch = 44100.0;
    int tailleTrame = kNbrEch;
    int tailleTrameDemandee = kNbrEch;
    float f0 = 261.0f;
    float f = 261.0f;
    double frequenceCalculee = 261.0;
    double frequenceReference = 261.0;
    double rapportTemps = 1.0;
    double vitesse = 1.0;

    float coefPitchEch = 1.0f;
    float coefPitchTrame = 1.0f;
    float coefSuiveur = 1.0f;
    float coefGainAgc = 1.0f;
    float coefEvolution = 1.0f;
    float coefRaideur = 1.0f;
    float coefEvolutionRossler = 1.0f;
    float coefFreq2Masses = 1.0f;
    float coefFreqLorenz = 1.0f;
    float coefFreqRossler = 1.0f;

    double suiveurAgc = 1.0, cibleAgc = 1.0, gainAgc = 1.0;

    CTableEntrees<16> entreePitch;
    CTableEntrees<16> entreeEvolution;
    CProtocole proto;
    CSortieModule sortie;
    CTampon tamponPitch;
    int pitchAudio = 0;
    float pitchControle = 0.0f;
    float evolution = 0.0f;
    float facteurAdaptation = 1.0f;
    int adaptation = 0;
    int forceOn = 0;
    int typeAlgo = kType2Masses;
    float niveau = 0.0f;

    ContextChaos contexte;

    // Two-mass model constants.
    double rho = 1.03, c = 440.0, mu = 1.8e-5;
    double m1 = 0.000125, m2 = 2.5e-5;
    double d1 = 0.0025, d2 = 0.0005;
    double k1 = 40.0, k2 = 1.0;
    double kcMin = 1.0, kcMax = 100.0, kc = 1.0, kcCible = 1.0;
    int etak1 = 100, etak2 = 100, etah1 = 500, etah2 = 500;
    double h1 = 120.0, h2 = 3.0;
    double zeta1 = 0.1, zeta2 = 0.6;
    double r1 = 0.0, r2 = 0.0;
    double PsMin = 300.0, PsMax = 4000.0, Ps = 2150.0;
    double Ag01 = 5e-6, Ag02 = 5e-6;
    double lg = 0.013;
    double x01 = 0.0, x02 = 0.0;
    double A[2] = {0.00282, 0.00282};
    double l[2] = {0.1, 0.1};
    double L[2] = {}, C[2] = {}, R[2] = {};
    double Lr = 0.0, Rr = 0.0;

    float p1 = 0.5f, p2 = 0.0f, p3 = 0.0f, p4 = 0.5f;
    float d = 0.5f;
    float ds = 0.5f;
    double x = 0.1, y = 0.2, z = 10.3;

    COptimFunction optim;
};
