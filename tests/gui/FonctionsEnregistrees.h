// A plug-in functions interface that records every call as "Name(arguments)" and answers fixed values,
// so a test sees exactly what the GUI proxy forwarded. Pointers are recorded as the value they point to
// ("null" when null).
#pragma once

#include "gui/FonctionsVST.h"

#include <sstream>
#include <string>
#include <vector>

class FonctionsEnregistrees : public CFonctionsVST
{
public:
    static constexpr int kEntier = 7;
    static constexpr float kFlottant = 0.25f;

    std::vector<std::string> appels;
    char texte[16] = "reponse";
    int entiers[2] = {3, 4};
    int reponseMidifiable = 2;

    char* ParamToUnit(int index) override { return Note("ParamToUnit", index), texte; }
    char* ParamName(int index, int mode) override { return Note("ParamName", index, mode), texte; }
    char* ParamToValue(int index) override { return Note("ParamToValue", index), texte; }
    int GetTypeRaccourcis() override { return Note("GetTypeRaccourcis"), kEntier; }
    float GetValeurDefaut(int index) override { return Note("GetValeurDefaut", index), kFlottant; }
    void SetValeurDefaut(int index, float valeur) override { Note("SetValeurDefaut", index, valeur); }
    float RetourneIncrementMolette() override { return Note("RetourneIncrementMolette"), kFlottant; }
    void IndiqueBoutons(int boutons, int index) override { Note("IndiqueBoutons", boutons, index); }
    float getParameter(int index) override { return Note("getParameter", index), kFlottant; }
    void setParameter(int index, float valeur) override { Note("setParameter", index, valeur); }
    void setParameterAutomated(int index, float valeur) override
    {
        Note("setParameterAutomated", index, valeur);
    }
    void controlBeginEditVST(int index) override { Note("controlBeginEditVST", index); }
    void controlEndEditVST(int index) override { Note("controlEndEditVST", index); }
    void SetProgramEnCours(int origine) override { Note("SetProgramEnCours", origine); }
    int RetourneModeDualKnob() override { return Note("RetourneModeDualKnob"), kEntier; }
    int RetourneIndexEnCours() override { return Note("RetourneIndexEnCours"), kEntier; }
    float GetEtatLed(int index) override { return Note("GetEtatLed", index), kFlottant; }
    void SetEtatLed(int index, float valeur) override { Note("SetEtatLed", index, valeur); }
    int GetNbrVoiesEntreeSortie(int sortie) override
    {
        return Note("GetNbrVoiesEntreeSortie", sortie), kEntier;
    }
    int TraitEvenement(int note, int velocite, int canal, int pedale, int x) override
    {
        return Note("TraitEvenement", note, velocite, canal, pedale, x), kEntier;
    }
    void MiseAJourTableValeurDefaut(int sauvegarde) override
    {
        Note("MiseAJourTableValeurDefaut", sauvegarde);
    }
    int GetTypeComposantGraphique(int index) override
    {
        return Note("GetTypeComposantGraphique", index), kEntier;
    }
    void SetMatriceFloat(int index, float* points, int nombre) override
    {
        Note("SetMatriceFloat", index, points, nombre);
    }
    void GetMatriceFloat(int index, float* points, int nombre) override
    {
        Note("GetMatriceFloat", index, points, nombre);
    }
    void SetMatriceElement(int index, float valeur, int a, int b, int c) override
    {
        Note("SetMatriceElement", index, valeur, a, b, c);
    }
    void IdleFunction() override { Note("IdleFunction"); }
    int RetourneUseFactory(int type, int code) override
    {
        return Note("RetourneUseFactory", type, code), kEntier;
    }
    void ChangementUsine(int type, int code) override { Note("ChangementUsine", type, code); }
    int RetourneTriCourant(int type, int selecteur) override
    {
        return Note("RetourneTriCourant", type, selecteur), kEntier;
    }
    int RetourneGroupeCourant(int type, int selecteur) override
    {
        return Note("RetourneGroupeCourant", type, selecteur), kEntier;
    }
    int RetourneUsineCourant(int type) override { return Note("RetourneUsineCourant", type), kEntier; }
    int RetournePresetCourant(int type) override { return Note("RetournePresetCourant", type), kEntier; }
    int RetourneNombreGroupe(int type, int selecteur, int groupe) override
    {
        return Note("RetourneNombreGroupe", type, selecteur, groupe), kEntier;
    }
    int RetourneNombreSousGroupe(int type, int selecteur, int groupe) override
    {
        return Note("RetourneNombreSousGroupe", type, selecteur, groupe), kEntier;
    }
    int RetourneNombrePreset(int type, int selecteur, int sousGroupe, int groupe) override
    {
        return Note("RetourneNombrePreset", type, selecteur, sousGroupe, groupe), kEntier;
    }
    void RetourneNomPreset(int type, char* cleSousGroupe, char* cleGroupe, char* nom, int sousGroupe,
                           int groupe, int position) override
    {
        Note("RetourneNomPreset", type, cleSousGroupe, cleGroupe, nom, sousGroupe, groupe, position);
    }
    void RetourneNomGroupe(int type, char* cleSousGroupe, char* cleGroupe, int sousGroupe,
                           int groupe) override
    {
        Note("RetourneNomGroupe", type, cleSousGroupe, cleGroupe, sousGroupe, groupe);
    }
    char* RetourneNomPresetListSelect(int type, int i) override
    {
        return Note("RetourneNomPresetListSelect", type, i), texte;
    }
    int RetourneNumPresetListSelect(int type, int i) override
    {
        return Note("RetourneNumPresetListSelect", type, i), kEntier;
    }
    int* getListChampEnable(int type, int champ, int* banques, int* auteurs, int* types, int* genres,
                            int* feelings, int* projets) override
    {
        return Note("getListChampEnable", type, champ, banques, auteurs, types, genres, feelings, projets),
               entiers;
    }
    void EffaceChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres, int* feelings,
                     int* projets, char* nom, int n) override
    {
        Note("EffaceChamp", type, champ, banques, auteurs, types, genres, feelings, projets, nom, n);
    }
    void ChangeNomChamp(int type, char* banque, char* auteur, char* typeTag, char* genre, char* feeling,
                        char* projet, char* nom, int favori, int numero) override
    {
        Note("ChangeNomChamp", type, banque, auteur, typeTag, genre, feeling, projet, nom, favori, numero);
    }
    void RenameChamp(int type, int champ, int* banques, int* auteurs, int* types, int* genres, int* feelings,
                     int* projets, char* ancien, char* nouveau, int n) override
    {
        Note("RenameChamp", type, champ, banques, auteurs, types, genres, feelings, projets, ancien, nouveau,
             n);
    }
    int RetourneIndexChampCourant(int type, int code, int numero) override
    {
        return Note("RetourneIndexChampCourant", type, code, numero), kEntier;
    }
    int RetourneNbrListePresetSelect(int type, int* banques, int* auteurs, int* types, int* genres,
                                     int* feelings, int* projets) override
    {
        return Note("RetourneNbrListePresetSelect", type, banques, auteurs, types, genres, feelings, projets),
               kEntier;
    }
    void ExportSelectedItem(int type, char* chemin, char* nomBanque, int code, int* banques, int* auteurs,
                            int* types, int* genres, int* feelings, int* projets, int* numeros,
                            int nombre) override
    {
        Note("ExportSelectedItem", type, chemin, nomBanque, code, banques, auteurs, types, genres, feelings,
             projets, numeros, nombre);
    }
    int DuplicatePreset(int type, int numero) override
    {
        return Note("DuplicatePreset", type, numero), kEntier;
    }
    void PlaySample(int index) override { Note("PlaySample", index); }
    int RetourneNbrListeChamp(int type, int code) override
    {
        return Note("RetourneNbrListeChamp", type, code), kEntier;
    }
    void RetourneNomListeChamp(int type, int code, char* texte, int i) override
    {
        Note("RetourneNomListeChamp", type, code, texte, i);
    }
    void NouveauPreset(int type, int garderIdent) override { Note("NouveauPreset", type, garderIdent); }
    void EffacePreset(int type, int sousGroupe, int groupe, int position) override
    {
        Note("EffacePreset", type, sousGroupe, groupe, position);
    }
    void EffaceBanque(int selecteur, int index) override { Note("EffaceBanque", selecteur, index); }
    void ChangeAllNomGroupe(int selecteur, char* nom) override { Note("ChangeAllNomGroupe", selecteur, nom); }
    void ChangeNomPreset(int type, char* nom) override { Note("ChangeNomPreset", type, nom); }
    void LecturePresetMaj(int type, int index) override { Note("LecturePresetMaj", type, index); }
    void ChangePreset(int n) override { Note("ChangePreset", n); }
    int ChangeGroupePreset(int sousGroupe, int groupe, int n) override
    {
        return Note("ChangeGroupePreset", sousGroupe, groupe, n), kEntier;
    }
    void ImportBanque(char* chemin) override { Note("ImportBanque", chemin); }
    void ExportBanque(char* chemin, char* nom) override { Note("ExportBanque", chemin, nom); }
    void ExportPreset(char* chemin, char* nom) override { Note("ExportPreset", chemin, nom); }
    void InitImageDisqueRecherchePreset() override { Note("InitImageDisqueRecherchePreset"); }
    void ChangeNomBanque(int type, char* texte) override { Note("ChangeNomBanque", type, texte); }
    void ChangeNomAuteur(int type, char* texte) override { Note("ChangeNomAuteur", type, texte); }
    void ChangeNomProjet(int type, char* texte) override { Note("ChangeNomProjet", type, texte); }
    void ChangeNomGenre(int type, char* texte) override { Note("ChangeNomGenre", type, texte); }
    void ChangeNomType(int type, char* texte) override { Note("ChangeNomType", type, texte); }
    void ChangeNomFeeling(int type, char* texte) override { Note("ChangeNomFeeling", type, texte); }
    int TestParametreMidifiable(int index) override
    {
        return Note("TestParametreMidifiable", index), reponseMidifiable;
    }
    int GetControlMidi(int emplacement, int x) override
    {
        return Note("GetControlMidi", emplacement, x), kEntier;
    }
    void SetControlMidi(int emplacement, int controleur, int x) override
    {
        Note("SetControlMidi", emplacement, controleur, x);
    }
    void ApprentissageControlMIDI(int index, int x) override { Note("ApprentissageControlMIDI", index, x); }
    void setMIDI_Index(int emplacement) override { Note("setMIDI_Index", emplacement); }
    void ArretApprentissageControlMIDI() override { Note("ArretApprentissageControlMIDI"); }

private:
    static std::string Texte(const char* p) { return p ? p : "null"; }
    static std::string Texte(char* p) { return Texte(static_cast<const char*>(p)); }
    static std::string Texte(int* p) { return p ? std::to_string(*p) : "null"; }
    static std::string Texte(float* p) { return p ? std::to_string(*p) : "null"; }
    template <typename T> static std::string Texte(const T& v)
    {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    template <typename... Arguments> void Note(const char* nom, const Arguments&... arguments)
    {
        std::string s = std::string(nom) + "(";
        [[maybe_unused]] const char* separateur = "";
        ((s += separateur + Texte(arguments), separateur = ", "), ...);
        appels.push_back(s + ")");
    }
};
