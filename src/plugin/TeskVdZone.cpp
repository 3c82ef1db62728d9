// The state zone as the plug-in uses it: the current program memory, the A/B selection and the chunk
// handed to the host.
#include "plugin/TeskVd.h"

#include "presets/GestionPreset.h"
#include "state/AccesFlottant.h"

float* CTeskVd::ProgrammeCourant()
{
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    return p != nullptr ? p->Valeurs : nullptr;
}

void CTeskVd::SetPtrZoneChunk(float selecteur)
{
    if (mZone == nullptr) return;
    EcrireFlottant(mZone->SelecteurAB, selecteur);
    ParamProgramme_2_0& p = *ProgrammeCourantRecord();
    if (mGestionPreset != nullptr) mGestionPreset->SetPtrZoneChunk(&p.InfoPresetCourant);
    if (mGestionPattern != nullptr) mGestionPattern->SetPtrZoneChunk(&p.InfoPatternCourant);
}

VstInt32 CTeskVd::getChunk(void** donnees, bool)
{
    if (donnees == nullptr || mZone == nullptr) return 0;
    CSection section(*this);
    // The engine's sequencer tracks go into the current program, except while a program change fades.
    if (mChangementProgramme.load() == 0)
    {
        float* r = ProgrammeCourantRecord()->Valeurs;
        for (int piste = 0; piste < FlottantProgramme::NombrePistes; ++piste)
        {
            const int decalage = FlottantProgramme::NombrePas * piste;
            mAlgo.GetSeqData(0, piste, r + FlottantProgramme::PlanSequenceur0 + decalage);
            mAlgo.GetSeqData(1, piste, r + FlottantProgramme::PlanSequenceur1 + decalage);
            mAlgo.GetSeqData(2, piste, r + FlottantProgramme::PlanSequenceur2 + decalage);
        }
    }
    *donnees = mZone;
    return kTailleZoneChunk;
}
