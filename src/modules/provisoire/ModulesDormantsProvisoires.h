#pragma once
// TEMPORARY. Silent stand-ins for the library modules a voice holds but never initialises or runs (FM
// oscillator, ring modulator, chaos oscillator, sample player, chaos modulation, rhythmic LFO, voltage
// processor, sample and hold), with the setters the voice forwards to. They give way to the real modules
// as those land.

#include "modules/provisoire/ModuleProvisoire.h"

namespace provisoire
{

class COscFM : public CModuleProvisoire<2, 12>
{
public:
    void SetFrequence(float, int) {}
    void DeTuneFreq(float, float) {}
    void SetParameters(int) {}
    void AmountEnvOperator(int, float, int) {}
    void SetKeyScaleNumMidi(int) {}
    float* GetKeybScaleOperator(int, int* nombre)
    {
        if (nombre) *nombre = 0;
        return nullptr;
    }
    void ResOperator(int, float) {}
    void CutoffRatioOperator(int, float, int) {}
    void KeybSyncOperator(int, int) {}
    void LevelOperator(int, int, float) {}
    void MuteOperator(int, int) {}
    void RatioOperator(int, float) {}
    void OffsetOperator(int, float) {}
    void FreqFixedOperator(int, float) {}
    void DetuneOperator(int, float) {}
    void ModeFreqFixedOperator(int, int) {}
    void ModVeloOperator(int, float) {}
    void ModWheelOperator(int, float) {}
    void ModKeybOperator(int, float) {}
    void ModExtOperator(int, float) {}
    void OldKeybScaleOperator(int, float, float, float, float, float, float, int) {}
    void KeybScaleOperator(int, int, const float*, int) {}
    void DelayOperator(int, float) {}
    void AttackOperator(int, float) {}
    void DecayOperator(int, float) {}
    void SustainOperator(int, float) {}
    void ReleaseOperator(int, float) {}
};

class CRingMod : public CModuleProvisoire<1, 2>
{
public:
    void SetGain(float) {}
    void SetRemoveDC(int) {}
};

class CChaos : public CModuleProvisoire<1, 3>
{
public:
    void SetFrequence(float) {}
    void SetTypeAlgo(int) {}
    void SetParameters(float, float, float, float, int) {}
};

class CLecteur : public CModuleProvisoire<2, 6>
{
public:
    void SetFrequence(float) {}
    void SetLevel(float) {}
    void SetPosRevers(float, int) {}
    void SetTableSample(float*, int, int, int, int, int, int) {}
    int GetTableStatut() const { return 0; }
    float GetTableFrequence() const { return 0.0f; }
};

class CChaox : public CModuleProvisoire<8, 5>
{
public:
    void FrequenceSynchro(int, float) {}
    void Type(int, float, float) {}
    void OutLevel(float) {}
    void Frequence(float, double) {}
    void Delay(float, float) {}
    void GetChaox(float* a, float* b) const
    {
        if (a) *a = 0.0f;
        if (b) *b = 0.0f;
    }
};

class CRythmLfo : public CModuleProvisoire<9, 4>
{
public:
    void SetFrequenceSynchro(int, float) {}
    void SetOutLevel(float, float) {}
    void SetPhase(float) {}
    void SetFrequence(float, double) {}
    void SetDelay(float, float) {}
};

class CVoltageProcessor : public CModuleProvisoire<1, 1>
{
public:
    void SetVoltageProcessor(float, float, float, int, int) {}
    void SetVoltageProcessorDelay(float) {}
};

class CSampleAndHold : public CModuleProvisoire<1, 3>
{
public:
    void SetSampleAndHold(float, double, int, float, float) {}
};

} // namespace provisoire
