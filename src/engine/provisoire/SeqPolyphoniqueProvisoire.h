#pragma once
// TEMPORARY. Stand-in for the polyphonic step sequencer until it lands: the frame calls and the hand-over
// queries the engine makes, per-voice output records that stay at zero (the default patch connects
// them), and inputs that keep their connection tables. It never plays or records.

#include "engine/provisoire/ModuleProvisoire.h"

namespace provisoire
{

class CSeqPolyphonique
{
public:
    static constexpr int kNbrVoix = 16;
    int Init(float fe, int nbrEch)
    {
        for (auto& v : voix)
            v.Init(fe, nbrEch);
        return 0;
    }
    void ChgtFreq(float) {}
    void Fin()
    {
        for (auto& v : voix)
            v.Fin();
    }
    void ReStart() {}
    void TraitementHorloge() {}
    int GetPasSuivant(int) const { return 0; }
    void TraitementPlayRec(int) {}
    void ReInitTrigg() {}
    int IsRecorded(int) const { return 0; }
    // Outputs 8..16 of voice v.
    stEchangeAudio* GetStructureEchangeSortie(int sortie, int v)
    {
        if (sortie < 8 || sortie > 16 || v < 0 || v >= kNbrVoix) return nullptr;
        return voix[v].GetStructureEchangeSortie(sortie - 8);
    }
    void LibereStructureEchangeSortie(int sortie, int v)
    {
        if (sortie >= 8 && sortie <= 16 && v >= 0 && v < kNbrVoix) voix[v].LibereStructureEchangeSortie(sortie - 8);
    }
    int ConnectionEntree(int entree, stEchangeAudio* source, int id, int v, int mode1, int mode2)
    {
        return v >= 0 && v < kNbrVoix ? voix[v].ConnectionEntree(entree, source, id, mode1, mode2) : 0;
    }
    void AmountConnectionEntree(int id, int entree, int, float amount, int v)
    {
        if (v >= 0 && v < kNbrVoix) voix[v].AmountConnectionEntree(id, entree, 0, amount);
    }
    void DeconnectionEntree(int entree, int id, int v)
    {
        if (v >= 0 && v < kNbrVoix) voix[v].DeconnectionEntree(entree, id);
    }
    int NombreConnexions(int entree, int v) const { return voix[v].NombreConnexions(entree); }

private:
    CModuleProvisoire<9, 7> voix[kNbrVoix];
};

} // namespace provisoire
