// The favourites file "Favorite" of the user folder: three header lines, then "!NUM#number#identifier#
// mark#" for every preset whose mark is not 0. Marks are applied only to a listed preset whose number
// and identifier both match; the reader never adds a record.
#include "presets/FichierRemplacement.h"
#include "presets/GestionPreset.h"
#include "presets/LigneTexte.h"
#include "state/TypesBibliotheque.h"

#include "platform/FichierLecture.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr double kVersionFavoris = 2.56;
constexpr const char* kProduitFavoris = "morvEX II";
// One "!NUM" line for each of 20,000 numbers fits well below this.
constexpr long kTailleMaxFavoris = 4L << 20;

const char* NomType(int type)
{
    switch (type)
    {
    case kTypeKit: return "KIT";
    case kTypeWave: return "WAVE";
    case kTypeSong: return "SONG";
    case kTypeDrums: return "DRUMS";
    case kTypePattern: return "PATTERN";
    case kTypeFM: return "FM";
    default: return "GLOBAL";
    }
}

bool CheminFavoris(char* chemin, std::size_t taille, const char* dossier)
{
    if (!*dossier) return false;
    const int n = std::snprintf(chemin, taille, "%sFavorite", dossier);
    return n > 0 && static_cast<std::size_t>(n) < taille;
}
} // namespace

void CGestionPreset::EcriturePresetFavori()
{
    // Never to say again what the file holds.
    if (!mFavorisModifies) return;
    char chemin[CFichierRemplacement::kTailleChemin];
    if (!CheminFavoris(chemin, sizeof chemin, mDossierUtilisateur)) return;
    // Other instances write the file too: their marks are read under the lock and kept, and only the
    // marks this instance changed are written over them.
    CVerrouDossier::CPrise prise(mVerrou, mDossierUtilisateur);
    Marques marques = LectureMarques(chemin);
    for (const auto& [numero, marque] : mMarquesModifiees)
    {
        const std::pair<int, int> cle{numero, marque.first};
        if (marque.second != 0)
            marques[cle] = marque.second;
        else
            marques.erase(cle);
    }
    // A mark whose preset has left its number (deleted, or replaced by another) goes with it.
    std::erase_if(marques,
                  [&](const auto& m) { return !IdentifiantSurDisque(m.first.first, m.first.second); });
    CFichierRemplacement remplacement(chemin);
    FILE* f = remplacement.Fichier();
    if (f == nullptr) return;
    bool ok = CLigneTexte().Cle("TYPE_PRESET").Texte(NomType(mType)).Ecrit(f);
    ok = CLigneTexte().Cle("TYPE_FAVORI").Texte(kProduitFavoris).Ecrit(f) && ok;
    ok = CLigneTexte().Cle("VERSION").Fixe(kVersionFavoris, 2).Ecrit(f) && ok;
    for (const auto& [cle, favori] : marques)
        ok = CLigneTexte().Cle("NUM").Entier(cle.first).Entier(cle.second).Entier(favori).Ecrit(f) && ok;
    if (!ok) remplacement.Echec();
    if (!remplacement.Termine()) return;
    mFavorisModifies = false;
    mMarquesModifiees.clear();
    AppliqueMarques(marques);
}

bool CGestionPreset::IdentifiantSurDisque(int numero, int identificateur)
{
    InfoPreset lu{};
    // The reader's flags belong to the scan that may be running: they are left as they were.
    const int ignorer = mPresetAIgnorer;
    const bool different = mNumeroLuDifferent;
    const bool tient = LectureInformationPreset(numero, &lu, DossierDuNumero(numero)) == 0 &&
                       lu.Identificateur == identificateur;
    mPresetAIgnorer = ignorer;
    mNumeroLuDifferent = different;
    return tient;
}

void CGestionPreset::AppliqueMarques(const Marques& marques)
{
    for (const auto& [cle, favori] : marques)
        if (const auto it = mMapPresets.find(cle.first); it != mMapPresets.end() &&
                                                         it->second.Numero == cle.first &&
                                                         it->second.Identificateur == cle.second)
            it->second.Favori = favori;
}

CGestionPreset::Marques CGestionPreset::LectureMarques(const char* chemin)
{
    Marques marques;
    FILE* f = OuvreFichierLecture(chemin, kTailleMaxFavoris);
    if (f == nullptr) return marques;
    char cle[kTailleTexte];
    while (!std::feof(f))
    {
        if (CLigneTexte::LectureChaine(f, cle, sizeof cle) == 1) break;
        if (std::strcmp(cle, "TYPE_PRESET") == 0 || std::strcmp(cle, "TYPE_FAVORI") == 0 ||
            std::strcmp(cle, "VERSION") == 0)
        {
            char valeur[kTailleTexte];
            if (CLigneTexte::LectureChaine(f, valeur, sizeof valeur) == 1) break;
        }
        else if (std::strcmp(cle, "NUM") == 0)
        {
            int numero = 0, identificateur = 0, favori = 0;
            int fin = CLigneTexte::LectureEntier(f, &numero);
            if (fin == 0) fin = CLigneTexte::LectureEntier(f, &identificateur);
            if (fin == 0) fin = CLigneTexte::LectureEntier(f, &favori);
            // A line cut short by the end of the file is not kept: its last value may be partial.
            if (fin == 0 && favori != 0) marques[{numero, identificateur}] = favori;
            if (fin == 1) break;
        }
    }
    std::fclose(f);
    return marques;
}

void CGestionPreset::InitFavoriPreset()
{
    char chemin[CFichierRemplacement::kTailleChemin];
    if (!CheminFavoris(chemin, sizeof chemin, mDossierUtilisateur)) return;
    AppliqueMarques(LectureMarques(chemin));
}

bool CGestionPreset::SetFavori(int numero, int favori)
{
    const auto it = mMapPresets.find(numero);
    if (it == mMapPresets.end()) return false;
    if (it->second.Favori != favori)
    {
        mFavorisModifies = true;
        mMarquesModifiees[numero] = {it->second.Identificateur, favori};
    }
    it->second.Favori = favori;
    return true;
}
