// What an effect built on the GUI component framework offers its editor: parameters and their texts,
// defaults, LEDs, the preset libraries, MIDI learn and a few editing helpers. The GUI's contract with the
// plug-in: it lives here, with the GUI proxy that calls through it, and the plug-in implements it. The
// proxy forwards each of its calls to the operation of the same name. Texts returned as char* stay valid
// until the next text call on the same thread. "type" is a preset library kind (ETypeBibliotheque).
#pragma once

#include "state/TypesBibliotheque.h"

class CFonctionsVST
{
public:
    virtual ~CFonctionsVST() = default;

    virtual char* ParamToUnit(int index) = 0;
    virtual char* ParamName(int index, int mode) = 0;
    virtual char* ParamToValue(int index) = 0;
    virtual int GetTypeRaccourcis() = 0;
    virtual float GetValeurDefaut(int index) = 0;
    virtual void SetValeurDefaut(int index, float valeur) = 0;
    virtual float RetourneIncrementMolette() = 0;
    virtual void IndiqueBoutons(int boutons, int index) = 0;
    virtual float getParameter(int index) = 0;
    virtual void setParameter(int index, float valeur) = 0;
    virtual void setParameterAutomated(int index, float valeur) = 0;
    virtual void controlBeginEditVST(int index) = 0;
    virtual void controlEndEditVST(int index) = 0;
    virtual void SetProgramEnCours(int origine) = 0;
    virtual int RetourneModeDualKnob() = 0;
    virtual int RetourneIndexEnCours() = 0;
    virtual float GetEtatLed(int index) = 0;
    virtual void SetEtatLed(int index, float valeur) = 0;
    virtual int GetNbrVoiesEntreeSortie(int sortie) = 0;
    virtual int TraitEvenement(int note, int velocite, int canal, int pedale, int x) = 0;
    virtual void MiseAJourTableValeurDefaut(int sauvegarde) = 0;
    virtual int GetTypeComposantGraphique(int index) = 0;
    virtual void SetMatriceFloat(int index, float* points, int nombre) = 0;
    virtual void GetMatriceFloat(int index, float* points, int nombre) = 0;
    virtual void SetMatriceElement(int index, float valeur, int a, int b, int c) = 0;
    virtual void IdleFunction() = 0;
    virtual int RetourneUseFactory(int type, int code) = 0;
    virtual void ChangementUsine(int type, int code) = 0;
    virtual int RetourneTriCourant(int type, int selecteur) = 0;
    virtual int RetourneGroupeCourant(int type, int selecteur) = 0;
    virtual int RetourneUsineCourant(int type) = 0;
    virtual int RetournePresetCourant(int type) = 0;
    virtual int RetourneNombreGroupe(int type, int selecteur, int groupe) = 0;
    virtual int RetourneNombreSousGroupe(int type, int selecteur, int groupe) = 0;
    virtual int RetourneNombrePreset(int type, int selecteur, int sousGroupe, int groupe) = 0;
    virtual void RetourneNomPreset(int type, char* cleSousGroupe, char* cleGroupe, char* nom, int sousGroupe,
                                   int groupe, int position) = 0;
    virtual void RetourneNomGroupe(int type, char* cleSousGroupe, char* cleGroupe, int sousGroupe,
                                   int groupe) = 0;
    virtual char* RetourneNomPresetListSelect(int type, int i) = 0;
    virtual int RetourneNumPresetListSelect(int type, int i) = 0;
    virtual int* getListChampEnable(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                                    int* feelings, int* projets) = 0;
    virtual void EffaceChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                             int* feelings, int* projets, char* nom, int n) = 0;
    virtual void ChangeNomChamp(int type, char* banque, char* auteur, char* typeTag, char* genre,
                                char* feeling, char* projet, char* nom, int favori, int numero) = 0;
    virtual void RenameChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                             int* feelings, int* projets, char* ancien, char* nouveau, int n) = 0;
    virtual int RetourneIndexChampCourant(int type, int code, int numero) = 0;
    virtual int RetourneNbrListePresetSelect(int type, int* banques, int* auteurs, int* types, int* genres,
                                             int* feelings, int* projets) = 0;
    virtual void ExportSelectedItem(int type, char* chemin, char* nomBanque, int code, int* banques,
                                    int* auteurs, int* types, int* genres, int* feelings, int* projets,
                                    int* numeros, int nombre) = 0;
    virtual int DuplicatePreset(int type, int numero) = 0;
    virtual void PlaySample(int index) = 0;
    virtual int RetourneNbrListeChamp(int type, int code) = 0;
    virtual void RetourneNomListeChamp(int type, int code, char* texte, int i) = 0;
    virtual void NouveauPreset(int type, int garderIdent) = 0;
    virtual void EffacePreset(int type, int sousGroupe, int groupe, int position) = 0;
    virtual void EffaceBanque(int selecteur, int index) = 0;
    virtual void ChangeAllNomGroupe(int selecteur, char* nom) = 0;
    virtual void ChangeNomPreset(int type, char* nom) = 0;
    virtual void LecturePresetMaj(int type, int index) = 0;
    virtual void ChangePreset(int n) = 0;
    virtual int ChangeGroupePreset(int sousGroupe, int groupe, int n) = 0; // the load's result
    virtual void ImportBanque(char* chemin) = 0;
    virtual void ExportBanque(char* chemin, char* nom) = 0;
    virtual void ExportPreset(char* chemin, char* nom) = 0;
    virtual void InitImageDisqueRecherchePreset() = 0;
    virtual void ChangeNomBanque(int type, char* texte) = 0;
    virtual void ChangeNomAuteur(int type, char* texte) = 0;
    virtual void ChangeNomProjet(int type, char* texte) = 0;
    virtual void ChangeNomGenre(int type, char* texte) = 0;
    virtual void ChangeNomType(int type, char* texte) = 0;
    virtual void ChangeNomFeeling(int type, char* texte) = 0;
    virtual int TestParametreMidifiable(int index) = 0;
    virtual int GetControlMidi(int emplacement, int x) = 0;
    virtual void SetControlMidi(int emplacement, int controleur, int x) = 0;
    virtual void ApprentissageControlMIDI(int index, int x) = 0;
    virtual void setMIDI_Index(int emplacement) = 0;
    virtual void ArretApprentissageControlMIDI() = 0;
};
