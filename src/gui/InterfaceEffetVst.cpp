#include "gui/InterfaceEffetVst.h"

#include "gui/FonctionsVST.h"

namespace
{
// The sustain-pedal argument of TraitEvenement that changes no pedal.
constexpr int kSansPedale = -1;
} // namespace

void CInterfaceEffetVst::setParameter(int index, float valeur)
{
    plugin->setParameter(index, valeur);
}

void CInterfaceEffetVst::setParameterAutomated(int index, float valeur)
{
    plugin->setParameterAutomated(index, valeur);
}

float CInterfaceEffetVst::getParameter(int index)
{
    return plugin->getParameter(index);
}

void CInterfaceEffetVst::getMultiParameter(int index, float& valeur, bool& multiple)
{
    multiple = false;
    valeur = plugin->getParameter(index);
}

float CInterfaceEffetVst::getEtatLed(int index)
{
    return plugin->GetEtatLed(index);
}

void CInterfaceEffetVst::setEtatLed(int index, float etat)
{
    plugin->SetEtatLed(index, etat);
}

int CInterfaceEffetVst::GetNbrVoiesEntreeSortie(int sortie)
{
    return plugin->GetNbrVoiesEntreeSortie(sortie);
}

void CInterfaceEffetVst::IndiqueBoutons(int boutons, int index)
{
    plugin->IndiqueBoutons(boutons, index);
}

void CInterfaceEffetVst::SetProgramEnCours(int origine)
{
    plugin->SetProgramEnCours(origine);
}

float CInterfaceEffetVst::RetourneIncrementMolette()
{
    return plugin->RetourneIncrementMolette();
}

int CInterfaceEffetVst::RetourneModeDualKnob()
{
    return plugin->RetourneModeDualKnob();
}

int CInterfaceEffetVst::RetourneIndexEnCours()
{
    return plugin->RetourneIndexEnCours();
}

int CInterfaceEffetVst::NoteOnOff(int note, int velocite, int canal, int boutons)
{
    return plugin->TraitEvenement(note, velocite, canal, kSansPedale, boutons);
}

void CInterfaceEffetVst::controlBeginEditVST(int index)
{
    plugin->controlBeginEditVST(index);
}

void CInterfaceEffetVst::controlEndEditVST(int index)
{
    plugin->controlEndEditVST(index);
}

void CInterfaceEffetVst::callEffectIdleFunction()
{
    plugin->IdleFunction();
}

char* CInterfaceEffetVst::ParamName(int index, int mode)
{
    return plugin->ParamName(index, mode);
}

char* CInterfaceEffetVst::ParamToValue(int index)
{
    return plugin->ParamToValue(index);
}

char* CInterfaceEffetVst::ParamToUnit(int index)
{
    return plugin->ParamToUnit(index);
}

void CInterfaceEffetVst::MiseAJourTableValeurDefaut(int sauvegarde)
{
    plugin->MiseAJourTableValeurDefaut(sauvegarde);
}

void CInterfaceEffetVst::SetValeurDefaut(int index, float valeur)
{
    plugin->SetValeurDefaut(index, valeur);
}

float CInterfaceEffetVst::GetValeurDefaut(int index)
{
    return plugin->GetValeurDefaut(index);
}

int CInterfaceEffetVst::GetTypeComposantGraphique(int index)
{
    return plugin->GetTypeComposantGraphique(index);
}

int CInterfaceEffetVst::GetTypeRaccourcis()
{
    return plugin->GetTypeRaccourcis();
}

void CInterfaceEffetVst::SetMatriceFloat(int index, float* points, int nombre)
{
    plugin->SetMatriceFloat(index, points, nombre);
}

void CInterfaceEffetVst::GetMatriceFloat(int index, float* points, int nombre)
{
    plugin->GetMatriceFloat(index, points, nombre);
}

void CInterfaceEffetVst::SetMatriceElement(int index, float valeur, int a, int b, int c)
{
    plugin->SetMatriceElement(index, valeur, a, b, c);
}

int CInterfaceEffetVst::RetourneUseFactory(int type, int code)
{
    return plugin->RetourneUseFactory(type, code);
}

int CInterfaceEffetVst::RetourneTriCourant(int type, int selecteur)
{
    return plugin->RetourneTriCourant(type, selecteur);
}

int CInterfaceEffetVst::RetourneGroupeCourant(int type, int selecteur)
{
    return plugin->RetourneGroupeCourant(type, selecteur);
}

int CInterfaceEffetVst::RetourneUsineCourant(int type)
{
    return plugin->RetourneUsineCourant(type);
}

int CInterfaceEffetVst::RetournePresetCourant(int type)
{
    return plugin->RetournePresetCourant(type);
}

int CInterfaceEffetVst::RetourneNombreGroupe(int type, int selecteur, int groupe)
{
    return plugin->RetourneNombreGroupe(type, selecteur, groupe);
}

int CInterfaceEffetVst::RetourneNombreSousGroupe(int type, int selecteur, int groupe)
{
    return plugin->RetourneNombreSousGroupe(type, selecteur, groupe);
}

int CInterfaceEffetVst::RetourneNombrePreset(int type, int selecteur, int sousGroupe, int groupe)
{
    return plugin->RetourneNombrePreset(type, selecteur, sousGroupe, groupe);
}

void CInterfaceEffetVst::RetourneNomPreset(int type, char* cleSousGroupe, char* cleGroupe, char* nom,
                                           int sousGroupe, int groupe, int position)
{
    plugin->RetourneNomPreset(type, cleSousGroupe, cleGroupe, nom, sousGroupe, groupe, position);
}

void CInterfaceEffetVst::RetourneNomGroupe(int type, char* cleSousGroupe, char* cleGroupe, int sousGroupe,
                                           int groupe)
{
    plugin->RetourneNomGroupe(type, cleSousGroupe, cleGroupe, sousGroupe, groupe);
}

char* CInterfaceEffetVst::RetourneNomPresetListSelect(int type, int i)
{
    return plugin->RetourneNomPresetListSelect(type, i);
}

int CInterfaceEffetVst::RetourneNumPresetListSelect(int type, int i)
{
    return plugin->RetourneNumPresetListSelect(type, i);
}

int* CInterfaceEffetVst::getListChampEnable(int type, int champ, int* banques, int* auteurs, int* types,
                                            int* genres, int* feelings, int* projets)
{
    return plugin->getListChampEnable(type, champ, banques, auteurs, types, genres, feelings, projets);
}

void CInterfaceEffetVst::EffaceChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                                     int* feelings, int* projets, char* nom, int n)
{
    plugin->EffaceChamp(type, champ, banques, auteurs, types, genres, feelings, projets, nom, n);
}

void CInterfaceEffetVst::RenameChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                                     int* feelings, int* projets, char* ancien, char* nouveau, int n)
{
    plugin->RenameChamp(type, champ, banques, auteurs, types, genres, feelings, projets, ancien, nouveau, n);
}

int CInterfaceEffetVst::RetourneIndexChampCourant(int type, int code, int numero)
{
    return plugin->RetourneIndexChampCourant(type, code, numero);
}

int CInterfaceEffetVst::RetourneNbrListePresetSelect(int type, int* banques, int* auteurs, int* types,
                                                     int* genres, int* feelings, int* projets)
{
    return plugin->RetourneNbrListePresetSelect(type, banques, auteurs, types, genres, feelings, projets);
}

void CInterfaceEffetVst::ExportSelectedItem(int type, char* chemin, char* nomBanque, int code, int* banques,
                                            int* auteurs, int* types, int* genres, int* feelings,
                                            int* projets, int* numeros, int nombre)
{
    plugin->ExportSelectedItem(type, chemin, nomBanque, code, banques, auteurs, types, genres, feelings,
                               projets, numeros, nombre);
}

int CInterfaceEffetVst::DuplicatePreset(int type, int numero)
{
    return plugin->DuplicatePreset(type, numero);
}

void CInterfaceEffetVst::PlaySample(int index)
{
    plugin->PlaySample(index);
}

int CInterfaceEffetVst::RetourneNbrListeChamp(int type, int code)
{
    return plugin->RetourneNbrListeChamp(type, code);
}

void CInterfaceEffetVst::RetourneNomListeChamp(int type, int code, char* texte, int i)
{
    plugin->RetourneNomListeChamp(type, code, texte, i);
}

void CInterfaceEffetVst::NouveauPreset(int type, int garderIdent)
{
    plugin->NouveauPreset(type, garderIdent);
}

void CInterfaceEffetVst::EffacePreset(int type, int sousGroupe, int groupe, int position)
{
    plugin->EffacePreset(type, sousGroupe, groupe, position);
}

void CInterfaceEffetVst::EffaceBanque(int selecteur, int index)
{
    plugin->EffaceBanque(selecteur, index);
}

void CInterfaceEffetVst::ChangementUsine(int type, int code)
{
    plugin->ChangementUsine(type, code);
}

void CInterfaceEffetVst::ChangeAllNomGroupe(int selecteur, char* nom)
{
    plugin->ChangeAllNomGroupe(selecteur, nom);
}

void CInterfaceEffetVst::ChangeNomPreset(int type, char* nom)
{
    plugin->ChangeNomPreset(type, nom);
}

void CInterfaceEffetVst::LecturePresetMaj(int type, int numero)
{
    plugin->LecturePresetMaj(type, numero);
}

void CInterfaceEffetVst::ChangePreset(int n)
{
    plugin->ChangePreset(n);
}

int CInterfaceEffetVst::ChangeGroupePreset(int sousGroupe, int groupe, int n)
{
    return plugin->ChangeGroupePreset(sousGroupe, groupe, n);
}

void CInterfaceEffetVst::ImportBanque(char* chemin)
{
    plugin->ImportBanque(chemin);
}

void CInterfaceEffetVst::ExportBanque(char* chemin, char* nom)
{
    plugin->ExportBanque(chemin, nom);
}

void CInterfaceEffetVst::ExportPreset(char* chemin, char* nom)
{
    plugin->ExportPreset(chemin, nom);
}

void CInterfaceEffetVst::InitImageDisqueRecherchePreset()
{
    plugin->InitImageDisqueRecherchePreset();
}

void CInterfaceEffetVst::ChangeNomBanque(int type, char* texte)
{
    plugin->ChangeNomBanque(type, texte);
}

void CInterfaceEffetVst::ChangeNomAuteur(int type, char* texte)
{
    plugin->ChangeNomAuteur(type, texte);
}

void CInterfaceEffetVst::ChangeNomProjet(int type, char* texte)
{
    plugin->ChangeNomProjet(type, texte);
}

void CInterfaceEffetVst::ChangeNomGenre(int type, char* texte)
{
    plugin->ChangeNomGenre(type, texte);
}

void CInterfaceEffetVst::ChangeNomType(int type, char* texte)
{
    plugin->ChangeNomType(type, texte);
}

void CInterfaceEffetVst::ChangeNomFeeling(int type, char* texte)
{
    plugin->ChangeNomFeeling(type, texte);
}

bool CInterfaceEffetVst::TestParametreMidifiable(int index)
{
    return plugin->TestParametreMidifiable(index) != 0;
}

int CInterfaceEffetVst::GetControlMidi(int index, int x)
{
    return plugin->GetControlMidi(index, x);
}

int CInterfaceEffetVst::SetControlMidi(int index, int controleur, int x)
{
    // The plug-in's operation answers nothing; its answer would be the controller it was given.
    plugin->SetControlMidi(index, controleur, x);
    return controleur;
}

void CInterfaceEffetVst::ApprentissageControlMIDI(int index, int x)
{
    plugin->ApprentissageControlMIDI(index, x);
}

void CInterfaceEffetVst::ArretApprentissageControlMIDI()
{
    plugin->ArretApprentissageControlMIDI();
}

void CInterfaceEffetVst::setMIDI_Index(int index)
{
    plugin->setMIDI_Index(index);
}

void CInterfaceEffetVst::ChangeNomChamp(int type, char* banque, char* auteur, char* typeTag, char* genre,
                                        char* feeling, char* projet, char* nom, int favori, int numero)
{
    plugin->ChangeNomChamp(type, banque, auteur, typeTag, genre, feeling, projet, nom, favori, numero);
}
