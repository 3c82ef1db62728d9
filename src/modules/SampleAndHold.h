#pragma once
// CSampleAndHold: at a steady rate (free in Hz or locked to the tempo) or on a trigger, takes the current
// value of its signal input and holds it until the next sampling instant; the output is the held value
// times a gliding level. With no signal connected it samples a slow random signal of its own (a logistic
// map through a one-pole low-pass). The sampling rate can be modulated in semitones.
//
// Ports: inputs 0 (signal) and 1 (rate, semitones), 16 slots each; input 2 (trigger, a single source);
// one output. No OnOff and no Actif: it processes every frame in which its output is held.

#include "modules/EchangeAudio.h"
#include "modules/ModuleSignal.h"
#include "modules/TableEntrees.h"

class CSampleAndHold : public CModuleSignal
{
public:
    static constexpr int kEntreeSignal = 0;
    static constexpr int kEntreeVitesse = 1;
    static constexpr int kEntreeTrigger = 2;

    int Init(float sampleRate, int frameLength);
    void ChgtFreq(float sampleRate);
    void Fin();
    void Restart();

    void SetSampleAndHold(float frequency, double syncValue, int synced, float tempo, float level);

    int ConnectionEntree(int input, stEchangeAudio* source, int id, int mode1, int mode2);
    void DeconnectionEntree(int input, int id);
    void AmountConnectionEntree(int id, int input, int inutilise, float amount);
    void Traitement();

    float GetVitesse() const { return vitesse; }
    float GetVitesseCourante() const { return vitesseCourante; }
    float GetNiveauCourant() const { return niveau.valeur; }
    double GetCoefBruit() const { return coefBruit; }

private:
    void TraitementModulation();
    void CalculBruit();

    float vitesseCourante = 1.0f;
    float vitesse = 1.0f;
    float tempoSynchro = 120.0f; // last usable tempo given to SetSampleAndHold
    double compteur = 0.0;
    float valeurTenue = 0.0f;
    double etatLogistique = 0.1;
    double parametreLogistique = 0.999999999999999;
    double bruitFiltre = 0.0;
    double coefBruit = 0.0;
    double gainBruit = 1.0;
    stEchangeAudio* trigger = nullptr;
    CTableEntrees<16> entreeVitesse;
};
