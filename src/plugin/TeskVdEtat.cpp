// State zone, options, defaults and the preset libraries as the plug-in object uses them.
//
// Temporary form: the libraries are empty, so no preset is ever loaded.
#include "plugin/TeskVd.h"
#include "plugin/ZoneOptions.h"
#include "presets/GestionPreset.h"

#include <atomic>

int CTeskVd::LecturePreset(int numero)
{
    if (numero < 0 || !mGestionPreset || numero >= mGestionPreset->RetourneNombrePresetTotal())
        return 0;
    return 0;
}

int CTeskVd::ChangeGroupePreset(int sousGroupe, int groupe, int numero)
{
    const int preset = mGestionPreset ? mGestionPreset->SelectionPreset(sousGroupe, groupe, numero) : -1;
    const int resultat = LecturePreset(preset);
    mSousGroupeMidi = sousGroupe;
    mGroupeMidi = groupe;
    return resultat;
}

int CTeskVd::RetourneGroupeCourant(int type, int selecteur)
{
    CGestionPreset* gestion = type == 24 ? mGestionPattern : mGestionPreset;
    return gestion ? gestion->RetourneGroupeCourant(selecteur) : -1;
}

void CTeskVd::InitImageDisquePresets()
{
    if (mGestionPreset)
        mGestionPreset->InitImageDisque();
    if (mGestionPattern)
        mGestionPattern->InitImageDisque();
}

void CTeskVd::InitImageDisqueRecherchePreset() { InitImageDisquePresets(); }
