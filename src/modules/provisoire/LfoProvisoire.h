#pragma once
// TEMPORARY. Stand-ins for the voice LFO (CLfo) and the global LFO (CLfoMono) until they land: the
// interfaces the voice and the engine call, outputs that stay at zero.

#include "modules/TablesStatiques.h"
#include "modules/provisoire/ModuleProvisoire.h"

namespace provisoire
{

class CLfo : public CModuleProvisoire<16, 5>
{
public:
    int Init(float fe, stTable*, int nbrEch, int, int, int, int) { return CModuleProvisoire::Init(fe, nbrEch); }
    void LfoFrequence(float, double) {}
    void LfoFrequenceSynchro(int, float) {}
    void LfoWave(int, int, int, int, int, int) {}
    void LfoWidth(float) {}
    void LfoOutLevel(float) {}
    void LfoShot(int) {}
    void LfoDelay(float, float) {}
    void ChangeVersion(int, int, int, int) {}
};

class CLfoMono
{
public:
    static constexpr int kNbrVoix = 16;
    int Init(float fe, stTable*, int nbrEch, int, int)
    {
        for (auto& v : voix)
            v.Init(fe, nbrEch);
        for (auto& t : entrees)
            t.Vider(voix[0].Nul());
        return 0;
    }
    void ChgtFreq(float) {}
    void Fin()
    {
        for (auto& v : voix)
            v.Fin();
    }
    void Traitement() {}
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int, int mode1)
    {
        if (entree < 0 || entree > 2) return kConnectionFaite;
        return entrees[entree].Connecter(source, id, mode1, 0);
    }
    void ConnectionTrigg(int entree, stEchangeAudio* source, int slot)
    {
        if ((entree == 3 || entree == 4) && slot >= 0 && slot < kNbrVoix) trigg[entree - 3][slot] = source;
    }
    void DeconnectionTrigg(int entree, int slot)
    {
        if ((entree == 3 || entree == 4) && slot >= 0 && slot < kNbrVoix) trigg[entree - 3][slot] = nullptr;
    }
    void AmountConnectionEntree(int id, int entree, int, float amount, int)
    {
        if (entree >= 0 && entree <= 2) entrees[entree].InitAmount(amount, id);
    }
    void DeconnectionEntree(int entree, int id, int)
    {
        if (entree >= 0 && entree <= 2) entrees[entree].Deconnection(id);
    }
    stEchangeAudio* GetStructureEchangeSortie(int sortie, int v)
    {
        if (sortie < 5 || sortie > 9 || v < 0 || v >= kNbrVoix) return nullptr;
        return voix[v].GetStructureEchangeSortie(sortie - 5);
    }
    void LibereStructureEchangeSortie(int sortie, int v)
    {
        if (sortie >= 5 && sortie <= 9 && v >= 0 && v < kNbrVoix) voix[v].LibereStructureEchangeSortie(sortie - 5);
    }
    void LfoFrequence(float, float) {}
    void LfoFrequenceSynchro(int, float) {}
    void LfoDelay(float, float) {}
    void LfoWidth(float) {}
    void LfoOutLevel(float) {}
    void LfoWave(int, int, int, int, int, int) {}
    void ChangeVersion(int, int) {}
    int NombreConnexions(int entree) const { return entree >= 0 && entree <= 2 ? entrees[entree].Nombre() : 0; }
    const stEchangeAudio* Trigg(int entree, int slot) const { return trigg[entree - 3][slot]; }

private:
    class CCopie : public CModuleProvisoire<5, 1>
    {
    public:
        stEchangeAudio* Nul() { return proto.Nul(); }
    };
    CCopie voix[kNbrVoix];
    CTableEntrees<16> entrees[3];
    stEchangeAudio* trigg[2][kNbrVoix] = {};
};

} // namespace provisoire
