#include "presets/GestionPreset.h"

#include "platform/FichierEcriture.h"

#include <cstdio>
#include <cstring>

CGestionPreset::CGestionPreset(CClassePresetCallback* rappel, int type) : mRappel(rappel), mType(type) {}

void CGestionPreset::SetPtInstall(const char* dossierUsine, const char* dossierUtilisateur)
{
    mDossierUsine = dossierUsine ? dossierUsine : "";
    mDossierUtilisateur = dossierUtilisateur ? dossierUtilisateur : "";
}

void CGestionPreset::IndiqueModificationDisque()
{
    if (!*mDossierUtilisateur)
        return; // no user folder: nothing is written anywhere
    char chemin[512];
    const int n = std::snprintf(chemin, sizeof chemin, "%sModif", mDossierUtilisateur);
    if (n < 0 || n >= static_cast<int>(sizeof chemin))
        return;
    if (FILE* f = OuvreFichierEcriture(chemin, eModeEcriture::Remplace))
    {
        std::fprintf(f, "!NUM_INSTANCE_MOD#%.6d#\n", mNumInstance);
        std::fclose(f);
    }
}

void CGestionPreset::RetourneNomPresetCourant(char* texte) const
{
    if (texte)
        std::strcpy(texte, "-");
}

void CGestionPreset::RetourneNomGroupeCourant(char* texte, int) const
{
    if (texte)
        std::strcpy(texte, "-");
}

int CGestionPreset::SelectionPreset(int, int, int) const { return -1; }

const char* CGestionPreset::RetourneNomChampCourant(int code) const
{
    switch (code)
    {
    case 0: case 1: case 2: case 4: case 5: case 6: case 9: return "-";
    default: return nullptr;
    }
}

void CGestionPreset::RetourneNomCourant(char* texte, int code) const
{
    if (texte && RetourneNomChampCourant(code))
        std::strcpy(texte, "-");
}

void CGestionPreset::RetourneDateModificationCourant(char* texte) const
{
    if (texte)
        std::strcpy(texte, "-");
}

void CGestionPreset::RetourneDateCreationCourant(char* texte) const
{
    if (texte)
        std::strcpy(texte, "-");
}

void CGestionPreset::RetourneNomFichierCourant(char* texte) const
{
    if (texte)
        std::strcpy(texte, "-");
}
