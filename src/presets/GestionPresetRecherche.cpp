// Locating the library preset that the current record stands for, by identifier first and by name
// second, and the identifier lookups.
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include <cstring>

namespace
{
constexpr const char* kNomSansPreset = "NaP";
constexpr const char* kNomDefaut = "default";
constexpr int kIdentificateurDefaut = 319735350;
} // namespace

void CGestionPreset::MajNomChunk()
{
    if (mInfoCourant != nullptr)
        CopieTagsCourants(*mInfoCourant);
}

int CGestionPreset::ExistePresetIdentificateur(int identificateur, int copierTags)
{
    for (const auto& [numero, info] : mMapPresets)
    {
        if (info.Identificateur != identificateur)
            continue;
        if (copierTags != 0 && mInfoCourant != nullptr)
        {
            std::memcpy(mInfoCourant->Nom, info.Nom, sizeof info.Nom);
            std::memcpy(mInfoCourant->Banque, info.Banque, sizeof info.Banque);
            std::memcpy(mInfoCourant->Auteur, info.Auteur, sizeof info.Auteur);
            std::memcpy(mInfoCourant->Projet, info.Projet, sizeof info.Projet);
            std::memcpy(mInfoCourant->Genre, info.Genre, sizeof info.Genre);
            std::memcpy(mInfoCourant->Type, info.Type, sizeof info.Type);
            std::memcpy(mInfoCourant->Feeling, info.Feeling, sizeof info.Feeling);
        }
        return numero;
    }
    return -1;
}

int CGestionPreset::ExistePresetIdentificateurIfNotUsine(int identificateur) const
{
    for (const auto& [numero, info] : mMapPresets)
        if (info.Identificateur == identificateur && info.Usine == 0)
            return numero;
    return -1;
}

int CGestionPreset::RetourneIdentificateurParNum(int numero) const
{
    const auto it = mMapPresets.find(numero);
    return it != mMapPresets.end() ? it->second.Identificateur : 0;
}

int CGestionPreset::RechercheNumeroEnCours(int sauverSiAbsent)
{
    InfoPreset* info = mInfoCourant;
    // Names and banks are checked against the set the sanitiser stores, "." included.
    if (info == nullptr || !NomStockeValide(info->Nom) || !NomStockeValide(info->Banque) ||
        std::strcmp(info->Nom, kNomSansPreset) == 0)
        return 0;
    if (info->Identificateur > 0)
    {
        const int numero = ExistePresetIdentificateur(info->Identificateur, 1);
        if (numero >= 0)
        {
            info->Numero = numero;
            MajNomChunk();
            return 1;
        }
    }
    const InfoPreset* trouve = nullptr;
    for (const auto& [numero, preset] : mMapPresets)
        if (std::strcmp(preset.Nom, info->Nom) == 0)
            trouve = &preset;
    if (trouve != nullptr)
    {
        info->Numero = trouve->Numero;
        info->Identificateur = trouve->Identificateur;
        return 1;
    }
    if (sauverSiAbsent == 0)
        return 0;
    if (std::strcmp(info->Nom, kNomDefaut) == 0)
    {
        info->Numero = 0;
        info->Identificateur = kIdentificateurDefaut;
        return 1;
    }
    EcriturePreset(info->Identificateur > 0 ? 1 : 0, 1, 0);
    return 0;
}

int CGestionPreset::InitImageDisqueRecherchePreset()
{
    InitImageDisquePresets();
    RechercheNumeroEnCours(1);
    if (mInfoCourant != nullptr)
        MiseAJourIndexCourant(mInfoCourant->Numero);
    return 0;
}

int CGestionPreset::MajAPartirNom(int sauverSiAbsent)
{
    const int resultat = RechercheNumeroEnCours(sauverSiAbsent);
    if (mInfoCourant != nullptr)
        MiseAJourIndexCourant(mInfoCourant->Numero);
    return resultat;
}
