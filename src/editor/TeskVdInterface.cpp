#include "editor/TeskVdInterface.h"

#include "editor/TeskVdFonctions.h"

CTeskVdInterface::CTeskVdInterface(CTeskVdFonctions* plugIn)
    : CInterfaceEffetVst(plugIn), pluginTeskVd(plugIn)
{
}

void CTeskVdInterface::EcritureOptions()
{
    pluginTeskVd->EcritureOptions();
}

void CTeskVdInterface::LectureOptions()
{
    pluginTeskVd->LectureOptions();
}

void CTeskVdInterface::setParameterAutomatedTexte(int index, char* texte)
{
    pluginTeskVd->setParameterAutomatedTexte(index, texte);
}

int CTeskVdInterface::LectureFichierDefaut()
{
    return pluginTeskVd->LectureFichierDefaut();
}

void CTeskVdInterface::EcritureFichierDefaut()
{
    pluginTeskVd->EcritureFichierDefaut();
}

void CTeskVdInterface::ChangeGroupePresetSequencer(int groupe, int sousGroupe, int n)
{
    pluginTeskVd->ChangeGroupePresetSequencer(groupe, sousGroupe, n);
}

void CTeskVdInterface::ExportSequencer(char* chemin, char* nom)
{
    pluginTeskVd->ExportSequencer(chemin, nom);
}

int CTeskVdInterface::ImportSequencer(char* chemin)
{
    return pluginTeskVd->ImportSequencer(chemin);
}

char* CTeskVdInterface::GetPtInstall()
{
    return pluginTeskVd->GetPtInstall();
}

char* CTeskVdInterface::GetPathManuel()
{
    return pluginTeskVd->GetPathManuel();
}

int CTeskVdInterface::getNbrMidifiable()
{
    return pluginTeskVd->getNbrMidifiable();
}

int CTeskVdInterface::getIndexMidifiable(int emplacement)
{
    return pluginTeskVd->getIndexMidifiable(emplacement);
}

int CTeskVdInterface::getIndexMidi(int index)
{
    return pluginTeskVd->getIndexMidi(index);
}

int CTeskVdInterface::ImportMidiCC(char* chemin)
{
    return pluginTeskVd->ImportMidiCC(chemin);
}

int CTeskVdInterface::ExportMidiCC(char* chemin)
{
    return pluginTeskVd->ExportMidiCC(chemin);
}

int CTeskVdInterface::ResultatBanque()
{
    return pluginTeskVd->ResultatBanque();
}
