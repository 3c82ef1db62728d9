// The state zone as the plug-in uses it: the current program memory and the A/B selection.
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
