// Binding the preset libraries to the programs after a chunk load.
//
// Temporary form: the libraries list no preset yet, so locating the loaded presets finds nothing and
// the tag texts stay as they are; old pad routings are not converted yet. The interfaces are final.
#include "plugin/TeskVd.h"

#include "presets/GestionPreset.h"

void CTeskVd::MajNomChunk() {}

void CTeskVd::RechercheNumeroEnCours()
{
    mTypePresetEnCours = 1;
    mTypePresetEnCours = 24;
}

int CTeskVd::MiseAJourIndexCourant()
{
    ParamProgramme_2_0* p = ProgrammeCourantRecord();
    if (p == nullptr) return 0;
    if (mGestionPreset != nullptr) mGestionPreset->MiseAJourIndexCourant(p->InfoPresetCourant.Numero);
    if (mGestionPattern != nullptr) mGestionPattern->MiseAJourIndexCourant(p->InfoPatternCourant.Numero);
    return 0;
}

// Converts each program's old-form pad routing once; a no-op until the routing conversion exists.
void CTeskVd::CompatibilitVoiceXY(ParamProgramme_2_0*) {}
