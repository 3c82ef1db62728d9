// The plug-in's side of the preset libraries' callbacks: identifiers and the keys of an information
// file. The parameter bodies are in TeskVdCorpsPreset.cpp.
//
// An information file is read one line at a time: a key's value is the text after its own "#", so an
// empty value ("!NOM_TYPE##") reads as empty and never takes the next line's key. Every text passes the
// one sanitiser of stored texts; an empty one is stored as "-".
#include "plugin/TeskVd.h"

#include "platform/Aleatoire.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace
{
// Identifiers drawn here lie above every factory identifier and the fixed ones below.
constexpr std::uint32_t kPremierIdentificateur = 100000000;
constexpr std::uint32_t kModule = 2147483647; // 2^31 - 1, a prime
constexpr std::uint64_t kMultiplicateur = 48271;
constexpr int kIdentificateursExclus[] = {32766, 47599254, 319735350};
constexpr int kTiragesIdentificateur = 1024; // draws below the range or taken are drawn again
constexpr int kTailleCleInformation = 64;

enum VerdictInformation
{
    kCleLue = 0,
    kNumeroDifferent = 1,
    kPresetAIgnorer = 1,
    kDebutBloc = 2,
    kFinBloc = 3,
    kFinFichier = -1,
};

void CopieTexte(char* champ, std::size_t taille, const char* valeur)
{
    CLigneTexte::NettoieTexte(champ, valeur, taille);
    if (champ[0] == 0 && taille > 1) champ[0] = '-';
}

int EntierDe(const char* texte)
{
    int n = 0;
    return CLigneTexte::ConvertitEntier(texte, &n) ? n : 0;
}
} // namespace

int CTeskVd::CreateIdent()
{
    // A multiplicative congruential sequence modulo the prime 2^31 - 1 (full period), started once
    // per process from the seeded generator: no value comes back before 2^31 - 2 draws, so every
    // instance of the process draws distinct identifiers.
    static std::atomic<std::uint32_t> sEtat{0};
    std::uint32_t etat = sEtat.load();
    while (etat == 0)
    {
        const std::uint32_t graine = 1 + TirageAleatoire() % (kModule - 1);
        if (sEtat.compare_exchange_strong(etat, graine)) etat = graine;
    }
    int identificateur = static_cast<int>(kPremierIdentificateur);
    for (int tirage = 0; tirage < kTiragesIdentificateur; ++tirage)
    {
        std::uint32_t suivant = 0;
        do
            suivant =
                static_cast<std::uint32_t>((static_cast<std::uint64_t>(etat) * kMultiplicateur) % kModule);
        while (!sEtat.compare_exchange_weak(etat, suivant));
        etat = suivant;
        if (suivant < kPremierIdentificateur) continue;
        identificateur = static_cast<int>(suivant);
        bool libre = true;
        for (int exclu : kIdentificateursExclus)
            libre = libre && identificateur != exclu;
        for (CGestionPreset* g : {mGestionPreset, mGestionPattern})
            libre = libre && (g == nullptr || !g->IdentificateurConnu(identificateur));
        if (libre) break;
    }
    return identificateur;
}

void CTeskVd::InitLectureInfo()
{
    mInfoAIgnorer = 0;
    if (mGestionPreset != nullptr) mGestionPreset->SetPresetAIgnorer(0);
}

int CTeskVd::FinLectureInfo(InfoPreset*)
{
    return mInfoAIgnorer != 0 ? 2 : 0;
}

int CTeskVd::LectureParametresInformation(FILE* fichier, InfoPreset* info)
{
    if (fichier == nullptr || info == nullptr) return kFinFichier;
    char cle[kTailleCleInformation];
    char valeur[CGestionPreset::kTailleTexte * 2];
    const bool fin = CLigneTexte::LectureLigne(fichier, cle, sizeof cle, valeur, sizeof valeur) == 1;
    int verdict = kCleLue;
    struct stCleTexte
    {
        const char* cle;
        char* champ;
        std::size_t taille;
    };
    const stCleTexte textes[] = {
        {"NOM_PRESET", info->Nom, sizeof info->Nom},
        {"NOM_BANQUE", info->Banque, sizeof info->Banque},
        {"NOM_AUTEUR", info->Auteur, sizeof info->Auteur},
        {"NOM_PROJET", info->Projet, sizeof info->Projet},
        {"NOM_GENRE", info->Genre, sizeof info->Genre},
        {"NOM_TYPE", info->Type, sizeof info->Type},
        {"NOM_FEELING", info->Feeling, sizeof info->Feeling},
        {"DATE_CREATION", info->DateCreation, sizeof info->DateCreation},
        {"DATE_MODIFICATION", info->DateModification, sizeof info->DateModification},
    };
    bool texte = false;
    for (const stCleTexte& t : textes)
        if (std::strcmp(cle, t.cle) == 0)
        {
            CopieTexte(t.champ, t.taille, valeur);
            texte = true;
            break;
        }
    if (!texte)
    {
        if (std::strcmp(cle, "NUMERO_PRESET") == 0)
        {
            if (info->Numero != -1 && info->Numero != EntierDe(valeur)) verdict = kNumeroDifferent;
        }
        else if (std::strcmp(cle, "USINE") == 0)
            info->Usine = EntierDe(valeur);
        else if (std::strcmp(cle, "IDENTIFICATEUR") == 0)
            info->Identificateur = EntierDe(valeur);
        else if (std::strcmp(cle, "VERSION_MX3") == 0)
        {
            if (mGestionPreset != nullptr) mGestionPreset->SetPresetAIgnorer(1);
            verdict = kPresetAIgnorer;
        }
        else if (std::strcmp(cle, "FIN_INFORMATION") == 0 || std::strcmp(cle, "FIN_INFORMATION_PRESET") == 0)
            verdict = kFinBloc;
        else if (std::strcmp(cle, "DEBUT_INFORMATION") == 0 ||
                 std::strcmp(cle, "DEBUT_INFORMATION_PRESET") == 0)
            verdict = kDebutBloc;
    }
    if (fin) verdict = kFinFichier;
    if (mGestionPreset != nullptr && mGestionPreset->RetournePresetAIgnorer() != 0) mInfoAIgnorer = 1;
    return verdict;
}

int CTeskVd::EcritureParametresInformationSpecial(FILE*, InfoPreset*)
{
    return 0;
}
int CTeskVd::AnalyseBufferExport(int, char*, int)
{
    return 0;
}
void CTeskVd::DebutExport(int) {}
void CTeskVd::FinExport(int) {}
int CTeskVd::ExportOtherTypeGestion(int, FILE*, char*)
{
    return 0;
}
int CTeskVd::ImportOtherTypeGestion(int, int, char*, char*, char*, FILE*)
{
    return 0;
}
