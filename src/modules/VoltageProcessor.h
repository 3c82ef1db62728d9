#pragma once
// CVoltageProcessor: a delayed peak follower. It takes the running peak of its input over blocks of four
// samples, delays that peak sequence by a settable time (a ring of block peaks), and follows it with
// separate attack and release times; the follower times a gliding level is its output.
//
// Ports: input 0 (the signal, 16 slots); one output. No OnOff and no Actif: it processes every frame in
// which its output is held.

#include "modules/EchangeAudio.h"
#include "modules/ModuleSignal.h"
#include "modules/Tampon.h"

class CVoltageProcessor : public CModuleSignal
{
public:
    static constexpr int kEntreeSignal = 0;

    int Init(float sampleRate, int frameLength);
    void ChgtFreq(float sampleRate);
    void Fin();
    void Restart();

    void SetVoltageProcessor(float attackMs, float releaseMs, float level, int mode, int inutilise);
    void SetVoltageProcessorDelay(float delayMs);

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    void Traitement();

    int GetRetardBlocs() const { return retardBlocs; }
    float GetCoefAttaque() const { return coefAttaque; }

private:
    void CalculRetard();
    void CalculCoefficients();

    float retardReglage = 0.0f;
    int retardBlocs = 0;
    int indexLecture = 0;
    int indexEcriture = 0;
    CTampon lignePics;
    int taillePics = 48000;
    float dureeLigne = 500.0f;
    float picRetarde = 0.0f;
    float historique[4] = {};
    float suiveur = 0.0f;
    float attaque = 10.0f;
    float relachement = 10.0f;
    float coefAttaque = 1.0f;
    float coefRelachement = 1.0f;
    int mode = 0;
};
