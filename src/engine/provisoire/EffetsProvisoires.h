#pragma once
// TEMPORARY. Stand-ins for the effects, the room placer until they land: their
// interfaces as the engine calls them. The effects pass their input through, the room placer sums the
// voices present into both outputs (what it does in bypass).

#include "modules/TablesStatiques.h"
#include "modules/provisoire/ModuleProvisoire.h"

#include <cstdint>
#include <cstring>

namespace provisoire
{

class CEffetProvisoire
{
public:
    void Init(float, int) {}
    void ChgtFreq(float) {}
    void Fin() {}
    void Restart() {}
    void SetDryWet(float) {}
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
    {
        return entree >= 0 && entree < 2 ? tables[entree].Connecter(source, id, mode1, mode2) : 0;
    }
    void AmountConnectionEntree(int id, int entree, int, float amount)
    {
        if (entree >= 0 && entree < 2) tables[entree].InitAmount(amount, id);
    }
    void DeconnectionEntree(int entree, int id)
    {
        if (entree >= 0 && entree < 2) tables[entree].Deconnection(id);
    }

protected:
    stEchangeAudio nul{};
    CTableEntrees<16> tables[2];
};

class CDelai : public CEffetProvisoire
{
public:
    void TraitementStereo(float*, float*, float*, float*, float*, float*, int, int) {}
    void TraitementMono(float*, float*, float*, long, int) {}
    void SetTemps(float, float, float, double, double, double, double, int, int) {}
    void SetLevel(float, float, float, float) {}
};

class CChorus : public CEffetProvisoire
{
public:
    void Traitement(float*, float*, float*, float*, int) {}
    void TraitementMono(float*, float*, int) {}
    void SetParamChorus(float, float, int, int, float) {}
    void SetFreqChorus(float) {}
};

class CPhaser : public CEffetProvisoire
{
public:
    void Init(float, stTable*, int, int) {}
    void TraitementStereo(float*, float*, float*, float*, int) {}
    void setParametre(float, float, float, float, float) {}
};

class CReverbe : public CEffetProvisoire
{
public:
    void SetModeDryWet(int) {}
    void TraitementStereo(float*, float*, float*, float*, float* outL, float* outR, int n, int)
    {
        std::memset(outL, 0, sizeof(float) * static_cast<size_t>(n));
        std::memset(outR, 0, sizeof(float) * static_cast<size_t>(n));
    }
    void SetTemps(float) {}
    void SetLevel(float, float, float, float, float) {}
    void SetTypeDiffusion(float) {}
};

class CStereo
{
public:
    void Init(float, int) {}
    void ChgtFreq(float) {}
    void Fin() {}
    void ReStart() {}
    void TraitementGlueModif() {}
    void Traitement(float** entrees, float* outL, float* outR, float*, float*, float*, float*, int n, int*)
    {
        for (int i = 0; i < n; ++i)
        {
            float s = 0.0f;
            for (int v = 0; v < 16; ++v)
                if (entrees[v]) s += entrees[v][i];
            outL[i] = s;
            if (outR) outR[i] = s;
        }
    }
    void SetLeveldB(float, float, int) {}
    void SetPositionSource(float, float, int) {}
    void SetPositionMicro(float, float, float, float, float) {}
    void SetRoom(int, float, int, float, int) {}
    void ActivationSource(int, int) {}
    void SetByPass(int) {}
    void SetByPassDiffusion(int) {}
    void SetDiffusion(float, float) {}
    void SetTypeDiffusion(int) {}
};

} // namespace provisoire
