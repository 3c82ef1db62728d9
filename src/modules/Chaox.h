#pragma once
// CChaox: a slow chaotic modulation source. A map or system steps at a settable rate (free or locked to
// the tempo) and three control-rate outputs follow its normalised state, scaled by a level with a delayed
// fade-in started by a gate and glided from step to step.
//
// Chaos types: 0 two logistic maps, 1 a piecewise-linear 2-D map, 2 the Henon map, 3 the Lorenz system.
// Ports: inputs 0 (rate, semitones), 1 (amplitude), 2 (chaos setting), 5 slots each; triggers 3 (reset)
// and 4 (gate); outputs 5, 6, 7 (the third is a constant 0.5 times level and amplitude).

#include "modules/CompteurInstances.h"
#include "modules/EchangeAudio.h"
#include "modules/OptimFunction.h"
#include "modules/Protocole.h"
#include "modules/SortieModule.h"
#include "modules/TableEntrees.h"

class CChaox
{
public:
    static constexpr int kEntreeFrequence = 0;
    static constexpr int kEntreeAmplitude = 1;
    static constexpr int kEntreeReglage = 2;
    static constexpr int kTriggReset = 3;
    static constexpr int kTriggGate = 4;
    static constexpr int kPremiereSortie = 5;
    static constexpr int kNbrSorties = 3;

    CChaox();
    ~CChaox();
    CChaox(const CChaox&) = delete;
    CChaox& operator=(const CChaox&) = delete;

    int Init(float sampleRate, int frameLength);
    void ChgtFreq(float sampleRate);
    void Fin();

    void Frequence(float rate, double noteValue);
    void FrequenceSynchro(int on, float tempo);
    void Type(int type, float setting, float glideMs);
    void OutLevel(float level);
    void Delay(float delayMs, float fadeMs);
    void SetReglage(float v);
    void GetChaox(float* a, float* b) const;
    int OnOff() const { return proto.OnOff(); }

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    void ConnectionTrigg(int input, stEchangeAudio* source);
    void DeconnectionTrigg(int input);
    stEchangeAudio* GetStructureEchangeSortie(int k);
    void LibereStructureEchangeSortie(int k);

    void Traitement();

    // Views and direct access for the owner and for tests.
    void GetEtat(double* px, double* py, double* pz) const;
    void SetEtat(double nx, double ny, double nz);
    double GetParametre() const { return p; }
    float GetFrequenceEffective() const { return frequenceEffective; }
    float GetNiveau() const { return niveau; }
    float GetAmplitude() const { return facteurAmplitude; }
    double GetPhase() const { return phase; }
    // Advances the current map by one step (what a frame does when its phase passes the period).
    void PasCarte();

    static CCompteurInstances sCptInstance;

private:
    void TraitementModulation();
    void TraitementChaox();
    void ReglageChaox(float v);
    void RedemarreSiDiverge();
    CTableEntrees<5>* Liste(int input);
    static float Element0(const stEchangeAudio* source);

    float echParMs = 44.1f;
    float frequenceEch = 44100.0f;
    int tailleTrame = 44;

    CTableEntrees<5> entreeAmplitude;
    float sommeAmplitude = 0.0f;
    float facteurAmplitude = 0.0f;
    CTableEntrees<5> entreeFrequence;
    float sommeFrequence = 0.0f;
    CTableEntrees<5> entreeReglage;
    float sommeReglage = 0.0f;

    float frequenceFois10 = 100.0f;
    float frequenceLibre = 100.0f;
    float frequenceEffective = 100.0f;
    float tempo = 120.0f;
    double valeurNote = 1.0;
    int synchro = 0;
    float coefAmplitude = 1.0f;
    double phase = 0.0;
    float etalement = 1.0f;
    float glissement = 0.1f;
    float coefGlissement = 1.0f;
    float sortiesLissees[kNbrSorties] = {};
    int type = 0;
    float delai = 0.0f;
    float fondu = 1.0f;
    float coefFondu = 1.0f;
    int delaiTrames = 0;
    float niveau = 1.0f;
    float niveauCible = 1.0f;
    int etatGate = 0;
    int tramesGate = 0;
    float reglage = 0.5f;
    float reglageApplique = 0.5f;

    double x = 0.0, y = 0.0, z = 0.0;
    // Start values drawn at construction: a diverging state restarts from them.
    double x0 = 0.0, y0 = 0.0, z0 = 0.0;
    double o1 = 0.5, o2 = 0.5, o3 = 0.5;
    double p = 0.999999999999999;

    CProtocole proto;
    CSortieModule sorties[kNbrSorties];
    stEchangeAudio* sourceReset = nullptr;
    stEchangeAudio* sourceGate = nullptr;
    COptimFunction optim;
};

// One four-stage step of a three-dimensional system in which every derivative is evaluated at the state
// shifted, in each of its arguments, by that derivative's own increment of the previous stage (halves in
// stages 2 and 3, whole in stage 4); each coordinate then advances by (k1 + 2 k2 + 2 k3 + k4) / 6 of its
// own increments. fx, fy, fz take (x, y, z). garde(k, xTravail) runs after stages 1 and 2 with that
// stage's three increments and may adjust them or the working x that later stages and the update use.
template <class FX, class FY, class FZ, class Garde>
inline void PasDecaleQuatreEtages(double& x, double& y, double& z, double h, FX fx, FY fy, FZ fz, Garde garde)
{
    double xt = x;
    double k1[3] = {h * fx(xt, y, z), h * fy(xt, y, z), h * fz(xt, y, z)};
    garde(k1, xt, 1);
    double k2[3] = {h * fx(xt + k1[0] / 2, y + k1[0] / 2, z + k1[0] / 2),
                    h * fy(xt + k1[1] / 2, y + k1[1] / 2, z + k1[1] / 2),
                    h * fz(xt + k1[2] / 2, y + k1[2] / 2, z + k1[2] / 2)};
    garde(k2, xt, 2);
    const double k3[3] = {h * fx(xt + k2[0] / 2, y + k2[0] / 2, z + k2[0] / 2),
                          h * fy(xt + k2[1] / 2, y + k2[1] / 2, z + k2[1] / 2),
                          h * fz(xt + k2[2] / 2, y + k2[2] / 2, z + k2[2] / 2)};
    const double k4[3] = {h * fx(xt + k3[0], y + k3[0], z + k3[0]), h * fy(xt + k3[1], y + k3[1], z + k3[1]),
                          h * fz(xt + k3[2], y + k3[2], z + k3[2])};
    x = xt + (k1[0] + 2 * k2[0] + 2 * k3[0] + k4[0]) / 6;
    y = y + (k1[1] + 2 * k2[1] + 2 * k3[1] + k4[1]) / 6;
    z = z + (k1[2] + 2 * k2[2] + 2 * k3[2] + k4[2]) / 6;
}

// The Lorenz derivatives with sigma 10 and beta 8/3.
inline double XdtLorenz(double x, double y, double)
{
    return 10.0 * (y - x);
}
inline double YdtLorenz(double x, double y, double z, double rho)
{
    return rho * x - x * z - y;
}
inline double ZdtLorenz(double x, double y, double z)
{
    return x * y - (8.0 / 3.0) * z;
}
