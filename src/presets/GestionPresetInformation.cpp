// Information files: testing, reading and writing one preset's ".inf" (a factory ".init" is read in
// place), the name check, and identifiers.
//
// A file whose first token fails the name check (empty, a byte-order mark, binary bytes, 64 characters
// or more) answers 2 and is left on disk byte for byte: only a missing file or a true "!removed#"
// frees a number. The factory folder is never written; a user file is written to a temporary name and
// renamed, so a failed write leaves the old one whole.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"

#include "platform/FichierLecture.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
constexpr int kTaillePremierJeton = 128;
constexpr int kIdentificateurReserve = 32766;
constexpr float kPitchDefaut = 0.0f;

// 0 a valid first token, 2 removed or damaged. The file is left as it is.
int TestePremierJeton(FILE* f)
{
    char jeton[kTaillePremierJeton];
    CLigneTexte::LectureChaine(f, jeton, sizeof jeton);
    if (CGestionPreset::checkName(jeton, CGestionPreset::kTailleTexte) == 0) return 2;
    return std::strcmp(jeton, "removed") == 0 ? 2 : 0;
}

void Copie(char* champ, std::size_t taille, const char* texte)
{
    CLigneTexte::NettoieTexte(champ, texte, taille);
}
} // namespace

FILE* CGestionPreset::OuvreInformation(const char* dossier, int numero)
{
    char chemin[CFichierRemplacement::kTailleChemin];
    for (const char* extension : {".inf", ".init"})
        if (CheminPreset(chemin, sizeof chemin, dossier, numero, extension))
            if (FILE* f = OuvreFichierLecture(chemin, CGestionPreset::kTailleMaxInformation)) return f;
    return nullptr;
}

bool CGestionPreset::CheminPreset(char* chemin, std::size_t taille, const char* dossier, int numero,
                                  const char* extension)
{
    if (dossier == nullptr || *dossier == 0 || numero < 0) return false;
    const int n = std::snprintf(chemin, taille, "%spreset%.4d%s", dossier, numero, extension);
    return n > 0 && static_cast<std::size_t>(n) < taille;
}

const char* CGestionPreset::DossierDuNumero(int numero) const
{
    return numero >= kPremierUtilisateur ? mDossierUtilisateur : mDossierUsine;
}

int CGestionPreset::checkName(const char* texte, int max)
{
    if (texte == nullptr) return 0;
    int n = 0;
    for (; texte[n] != 0; ++n)
    {
        const unsigned char c = static_cast<unsigned char>(texte[n]);
        const bool permis = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            std::strchr("_()+- /'&", c) != nullptr;
        if (!permis || n + 1 >= max) return 0;
    }
    return n > 0 ? 1 : 0;
}

bool CGestionPreset::NomStockeValide(const char* texte)
{
    if (texte == nullptr || texte[0] == 0) return false;
    for (int n = 0; texte[n] != 0; ++n)
        if (n + 1 >= kTailleTexte || !CLigneTexte::CaractereAccepte(static_cast<unsigned char>(texte[n])))
            return false;
    return true;
}

int CGestionPreset::ExisteInformationPreset(int which, int numero, const char* dossier) const
{
    char chemin[CFichierRemplacement::kTailleChemin];
    if (!CheminPreset(chemin, sizeof chemin, dossier, numero, which != 0 ? ".inf" : ".init")) return 1;
    FILE* f = OuvreFichierLecture(chemin, CGestionPreset::kTailleMaxInformation);
    if (f == nullptr) return 1;
    const int resultat = TestePremierJeton(f);
    std::fclose(f);
    return resultat;
}

int CGestionPreset::LectureInformationPreset(int numero, InfoPreset* info, const char* dossier)
{
    mNumeroLuDifferent = false;
    if (info == nullptr) return 1;
    FILE* f = OuvreInformation(dossier, numero);
    if (f == nullptr) return 1;
    if (TestePremierJeton(f) != 0)
    {
        std::fclose(f);
        return 2;
    }
    std::fseek(f, 0, SEEK_END);
    const long taille = std::ftell(f);
    std::rewind(f);
    std::memset(info, 0, sizeof(InfoPreset));
    Copie(info->Nom, sizeof info->Nom, "PresetDefault");
    Copie(info->Banque, sizeof info->Banque, "BankDefault");
    Copie(info->Auteur, sizeof info->Auteur, "Teskwerk");
    for (char* tag : {info->Genre, info->Type, info->Feeling, info->Projet})
        Copie(tag, kTailleTexte, "-Init-");
    Copie(info->DateCreation, sizeof info->DateCreation, "-");
    Copie(info->DateModification, sizeof info->DateModification, "-");
    Copie(info->Texte, sizeof info->Texte, "-");
    info->Numero = numero;
    info->Pitch = kPitchDefaut;
    if (mRappel == nullptr)
    {
        std::fclose(f);
        return 0;
    }
    mRappel->InitLectureInfo();
    int verdict = 0;
    while (!std::feof(f) && verdict != -1)
    {
        verdict = mRappel->LectureParametresInformation(f, info);
        // Verdict 1 outside a refused block: the file stores another number than its name's.
        if (verdict == 1 && mPresetAIgnorer == 0) mNumeroLuDifferent = true;
    }
    const int resultat = mRappel->FinLectureInfo(info);
    // A read that stopped short of the end saw only part of the record: what it holds is mostly
    // defaults, which no repair may write back.
    const bool entier = std::ftell(f) >= taille;
    std::fclose(f);
    // The number always follows the file's name, whatever the file says.
    info->Numero = numero;
    return entier ? resultat : 2;
}

int CGestionPreset::EcritureInformationPreset(InfoPreset* info, int numeroDossier, int garderDate)
{
    if (info == nullptr) return 1;
    const int choix = numeroDossier >= 0 ? numeroDossier : info->Numero;
    if (info->Identificateur < 1 ||
        (info->Identificateur == kIdentificateurReserve && info->Numero > kPremierUtilisateur))
        info->Identificateur = CreateIdent();
    // Only the user folder is ever written.
    if (choix < kPremierUtilisateur) return 1;
    char chemin[CFichierRemplacement::kTailleChemin];
    if (!CheminPreset(chemin, sizeof chemin, mDossierUtilisateur, info->Numero, ".inf")) return 1;
    CFichierRemplacement remplacement(chemin);
    FILE* f = remplacement.Fichier();
    if (f == nullptr) return 1;
    bool ok = true;
    const auto ligne = [&](const char* cle, const char* valeur)
    { ok = CLigneTexte().Cle(cle).Texte(valeur).Ecrit(f) && ok; };
    ligne("NOM_PRESET", info->Nom);
    ligne("NOM_BANQUE", info->Banque);
    ligne("NOM_AUTEUR", info->Auteur);
    ligne("NOM_PROJET", info->Projet);
    ligne("NOM_GENRE", info->Genre);
    ligne("NOM_TYPE", info->Type);
    ligne("NOM_FEELING", info->Feeling);
    ligne("DATE_CREATION", info->DateCreation);
    ligne("DATE_MODIFICATION", info->DateModification);
    ok = CLigneTexte().Cle("STEREO").Entier(info->Stereo, 2).Ecrit(f) && ok;
    ok = CLigneTexte().Cle("FREQECH").Entier(info->FreqEch).Ecrit(f) && ok;
    ok = CLigneTexte().Cle("NBRSAMPLETOTAL").Entier(info->NbrSampleTotal).Ecrit(f) && ok;
    ok = CLigneTexte().Cle("PITCH").Flottant(info->Pitch).Ecrit(f) && ok;
    ok = CLigneTexte().Cle("IDENTIFICATEUR").Entier(info->Identificateur).Ecrit(f) && ok;
    if (mRappel != nullptr) ok = mRappel->EcritureParametresInformationSpecial(f, info) == 0 && ok;
    if (garderDate == 0) DateCourante(info->DateModification);
    ligne("DATE_MODIFICATION", info->DateModification);
    ok = CLigneTexte().Cle("USINE").Entier(info->Usine, 2).Ecrit(f) && ok;
    ok = CLigneTexte().Cle("NUMERO_PRESET").Entier(info->Numero, 4).Ecrit(f) && ok;
    if (!ok) remplacement.Echec();
    if (!remplacement.Termine()) return 1;
    IndiqueModificationDisque();
    return 0;
}

void CGestionPreset::DateCourante(char* texte)
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
    {
        std::snprintf(texte, kTailleDate, "-");
        return;
    }
    char date[kTailleDate];
    // " dd/mm/yyyy" through the locale-independent writer: the day, the month, the year.
    std::snprintf(date, sizeof date, " %.2d/%.2d/%.4d", local.tm_mday % 100, (local.tm_mon + 1) % 100,
                  (local.tm_year + 1900) % 10000);
    Copie(texte, kTailleDate, date);
}

int CGestionPreset::CreateIdent()
{
    return mRappel != nullptr ? mRappel->CreateIdent() : 1;
}

bool CGestionPreset::IdentificateurConnu(int identificateur) const
{
    for (const auto& [numero, info] : mMapPresets)
        if (info.Identificateur == identificateur) return true;
    return false;
}
