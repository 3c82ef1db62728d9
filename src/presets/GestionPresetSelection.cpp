// The browser's selection: which listed presets pass the six tag columns and the two mark filters,
// which values of a column another column's selection still allows, where a preset's value stands,
// and the three display filters.
//
// Selection arrays come in the browser's order bank, author, type, genre, feeling, project; element 0
// is the column's "All" flag, element k the flag of the k-th value of its tag list. A null array counts
// as "All". Positions outside a list answer -1 or "" and change nothing.
#include "presets/GestionPreset.h"

#include <cstring>

namespace
{
// The field codes of the six selection arrays, in the order they are passed.
constexpr int kCodesColonnes[CGestionPreset::kNombreColonnes] = {
    CGestionPreset::kChampBanque, CGestionPreset::kChampAuteur,  CGestionPreset::kChampType,
    CGestionPreset::kChampGenre,  CGestionPreset::kChampFeeling, CGestionPreset::kChampProjet,
};
} // namespace

int CGestionPreset::PositionValeur(const ListeChamp& liste, const char* valeur)
{
    for (std::size_t i = 0; i < liste.Valeurs.size(); ++i)
        if (std::strcmp(liste.Valeurs[i].Texte, valeur) == 0) return static_cast<int>(i) + 1;
    return 0;
}

bool CGestionPreset::PasseColonnes(const InfoPreset& info, const Selections& selections,
                                   int colonneIgnoree) const
{
    for (int c = 0; c < kNombreColonnes; ++c)
    {
        const int* selection = selections[static_cast<std::size_t>(c)];
        if (c == colonneIgnoree || selection == nullptr || selection[0] != 0) continue;
        const int position = PositionValeur(*Liste(kCodesColonnes[c]), ChampDe(info, kCodesColonnes[c]));
        if (position == 0 || selection[position] == 0) return false;
    }
    return true;
}

int CGestionPreset::RetourneNbrListePresetSelect(const Selections& selections)
{
    const bool favorisSeuls = mInfoCourant != nullptr && mInfoCourant->FavorisSeuls != 0;
    const bool cacheNonAimes = mInfoCourant != nullptr && mInfoCourant->CacheNonAimes != 0;
    mListePresetsSelect.clear();
    for (const InfoPreset& liste : mListePresets)
    {
        const auto it = mMapPresets.find(liste.Numero);
        if (it == mMapPresets.end() || !PasseColonnes(liste, selections, -1)) continue;
        // Marks are read from the records: the listing's copies may be older.
        const int favori = it->second.Favori;
        if ((favorisSeuls && favori < 1) || (cacheNonAimes && favori < 0)) continue;
        mListePresetsSelect.push_back(it->second);
    }
    return static_cast<int>(mListePresetsSelect.size());
}

int* CGestionPreset::getListChampEnable(int code, const Selections& selections)
{
    ListeChamp* liste = Liste(code);
    if (liste == nullptr || liste->Actif == nullptr) return nullptr;
    int colonne = -1;
    for (int c = 0; c < kNombreColonnes; ++c)
        if (kCodesColonnes[c] == code) colonne = c;
    std::fill(liste->Actif.get(), liste->Actif.get() + liste->NombreActif, 0);
    for (const InfoPreset& info : mListePresets)
    {
        const int position = PositionValeur(*liste, ChampDe(info, code));
        if (position > 0 && position <= liste->NombreActif && PasseColonnes(info, selections, colonne))
            liste->Actif[static_cast<std::size_t>(position - 1)] = 1;
    }
    return liste->Actif.get();
}

int CGestionPreset::RetourneNumPresetListSelect(int i) const
{
    if (i < 0 || i >= static_cast<int>(mListePresetsSelect.size())) return -1;
    return mListePresetsSelect[static_cast<std::size_t>(i)].Numero;
}

const char* CGestionPreset::RetourneNomPresetListSelect(int i) const
{
    if (i < 0 || i >= static_cast<int>(mListePresetsSelect.size())) return nullptr;
    return mListePresetsSelect[static_cast<std::size_t>(i)].Nom;
}

int CGestionPreset::RetourneIndexChampCourant(int code, int numero) const
{
    if (code == kChampFavori)
    {
        if (numero < 0) return -1;
        const auto it = mMapPresets.find(numero);
        return it != mMapPresets.end() ? it->second.Favori : 0;
    }
    if (TexteCourant(code) == nullptr) return 0;
    if (numero < 0)
        return RetourneIndexListeChamp(code, TexteCourant(code),
                                       code == kChampNom ? RetourneIdentificateurCourant() : -1);
    static const InfoPreset sVide{};
    const auto it = mMapPresets.find(numero);
    const InfoPreset& info = it != mMapPresets.end() ? it->second : sVide;
    return RetourneIndexListeChamp(code, ChampDe(info, code), code == kChampNom ? info.Identificateur : -1);
}

void CGestionPreset::ChangementUsine(int code)
{
    if (mInfoCourant == nullptr) return;
    switch (code)
    {
    case kFiltreUsine:
    {
        mInfoCourant->CacheUsine = mUseFactory != 0 ? 1 : 0;
        InitVecteurPresetTries();
        // A factory preset hidden from the listing gives way to the first preset listed.
        if (mUseFactory == 0 && mInfoCourant->Usine != 0 && !mListePresets.empty())
        {
            mGroupeCourant = mSousGroupeCourant = mPresetCourant = 0;
            const int numero = SelectionPreset(0, 0, 0);
            if (numero >= 0) LecturePreset(numero, 0);
        }
        MiseAJourIndexCourant(mInfoCourant->Numero);
        break;
    }
    case kFiltreFavoris: mInfoCourant->FavorisSeuls = mInfoCourant->FavorisSeuls != 0 ? 0 : 1; break;
    case kFiltreNonAimes: mInfoCourant->CacheNonAimes = mInfoCourant->CacheNonAimes != 0 ? 0 : 1; break;
    default: break;
    }
}
