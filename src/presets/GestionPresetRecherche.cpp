// Locating the library preset that the current record stands for, by identifier first and by name
// second, and the identifier lookups.
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"
#include "state/ProgrammesDefaut.h"

#include <cstring>

namespace
{
constexpr const char* kNomSansPreset = "NaP";
constexpr const char* kNomDefaut = "default";
constexpr int kIdentificateurDefaut = 319735350;
constexpr const char* kNomPatternDefaut = "- Init -";
} // namespace

void CGestionPreset::MajNomChunk()
{
    if (mInfoCourant != nullptr) CopieTagsCourants(*mInfoCourant);
}

void CGestionPreset::CopieTags(InfoPreset& vers, const InfoPreset& depuis)
{
    std::memcpy(vers.Nom, depuis.Nom, sizeof vers.Nom);
    std::memcpy(vers.Banque, depuis.Banque, sizeof vers.Banque);
    std::memcpy(vers.Auteur, depuis.Auteur, sizeof vers.Auteur);
    std::memcpy(vers.Projet, depuis.Projet, sizeof vers.Projet);
    std::memcpy(vers.Genre, depuis.Genre, sizeof vers.Genre);
    std::memcpy(vers.Type, depuis.Type, sizeof vers.Type);
    std::memcpy(vers.Feeling, depuis.Feeling, sizeof vers.Feeling);
}

int CGestionPreset::ExistePresetIdentificateur(int identificateur, int copierTags)
{
    for (const auto& [numero, info] : mMapPresets)
    {
        if (info.Identificateur != identificateur) continue;
        if (copierTags != 0 && mInfoCourant != nullptr) CopieTags(*mInfoCourant, info);
        return numero;
    }
    return -1;
}

int CGestionPreset::ExistePresetIdentificateurIfNotUsine(int identificateur) const
{
    for (const auto& [numero, info] : mMapPresets)
        if (info.Identificateur == identificateur && info.Usine == 0) return numero;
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
        if (std::strcmp(preset.Nom, info->Nom) == 0) trouve = &preset;
    if (trouve != nullptr)
    {
        info->Numero = trouve->Numero;
        info->Identificateur = trouve->Identificateur;
        return 1;
    }
    if (sauverSiAbsent == 0) return 0;
    if (std::strcmp(info->Nom, kNomDefaut) == 0)
    {
        info->Numero = 0;
        info->Identificateur = kIdentificateurDefaut;
        return 1;
    }
    // The instrument's own default pattern stands for itself too: a project holding it writes nothing.
    if (std::strcmp(info->Nom, kNomPatternDefaut) == 0 &&
        info->Identificateur == CProgrammesDefaut::IdentificateurPatternDefaut)
        return 1;
    // The missing preset is saved with the record's own tags, not with texts left by another preset.
    MajNomChunk();
    EcriturePreset(info->Identificateur > 0 ? 1 : 0, 1, 0);
    return 0;
}

int CGestionPreset::InitImageDisqueRecherchePreset()
{
    InitImageDisquePresets();
    RechercheNumeroEnCours(1);
    if (mInfoCourant != nullptr) MiseAJourIndexCourant(mInfoCourant->Numero);
    return 0;
}

int CGestionPreset::MajAPartirNom(int sauverSiAbsent)
{
    const int resultat = RechercheNumeroEnCours(sauverSiAbsent);
    if (mInfoCourant != nullptr) MiseAJourIndexCourant(mInfoCourant->Numero);
    return resultat;
}
