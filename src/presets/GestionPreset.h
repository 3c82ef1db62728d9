// The preset library of one kind (1 presets, 24 sequencer patterns) over a factory and a user folder.
//
// Temporary form: the library knows its folders, its instance number and writes the change notice, but
// lists no preset; every query answers "no preset" ("-" for texts, -1 for positions and numbers).
#pragma once

#include "presets/ClassePresetCallback.h"

class CGestionPreset
{
public:
    CGestionPreset(CClassePresetCallback* rappel, int type);
    ~CGestionPreset() = default;

    void SetVersionLimitee(int drapeau) { mVersionLimitee = drapeau; }
    void SetNumInstance(int numero) { mNumInstance = numero; }
    // The folders are kept by pointer: the owner keeps the strings in place for the library's lifetime.
    void SetPtInstall(const char* dossierUsine, const char* dossierUtilisateur);
    int RetourneType() const { return mType; }
    CClassePresetCallback* RetourneRappel() const { return mRappel; }
    int RetourneVersionLimitee() const { return mVersionLimitee; }
    const char* RetourneDossierUsine() const { return mDossierUsine; }
    const char* RetourneDossierUtilisateur() const { return mDossierUtilisateur; }

    // Writes a fresh change notice "Modif" in the user folder naming this instance.
    void IndiqueModificationDisque();

    void InitImageDisque() {}
    int RetourneNombrePresetTotal() const { return 0; }
    void MiseAJourIndexCourant(int) {}
    int RetourneGroupeCourant(int) const { return -1; }
    int RetournePresetCourant() const { return -1; }
    int RetourneNombrePresetCourant() const { return 0; }
    void RetourneNomPresetCourant(char* texte) const;
    void RetourneNomGroupeCourant(char* texte, int selecteur) const;
    int SelectionPreset(int sousGroupe, int groupe, int n) const;
    int LecturePreset(int) { return 0; }

    // The current record: the preset or pattern information record of the selected program memory.
    void SetPtrZoneChunk(InfoPreset* info) { mInfoCourant = info; }
    InfoPreset* RetourneInfoCourant() const { return mInfoCourant; }
    // Texts of the current preset; with no preset listed they read "-" (null for codes without a tag).
    const char* RetourneNomChampCourant(int code) const;
    void RetourneNomCourant(char* texte, int code) const;
    void RetourneDateModificationCourant(char* texte) const;
    void RetourneDateCreationCourant(char* texte) const;
    void RetourneNomFichierCourant(char* texte) const;

private:
    CClassePresetCallback* mRappel;
    int mType;
    int mVersionLimitee = 0;
    int mNumInstance = 0;
    const char* mDossierUsine = "";
    const char* mDossierUtilisateur = "";
    InfoPreset* mInfoCourant = nullptr;
};
