// The records a preset library is built from: one distinct tag value, the leaf, sub-group and group
// of the two-level grouping, and a tag's list of distinct values with its flag array.
//
// The grouping is a tree of ordered maps: a group (Groupe2) holds its sub-groups (Groupe1) by index,
// a sub-group holds its presets (Preset) by position, and a leaf names the listed preset by its index
// in the sorted listing. A lookup of an entry that was not built reads the empty entry below and never
// inserts one.
#pragma once

#include <map>
#include <memory>
#include <vector>

struct ChampElement
{
    char Texte[64] = {};
};

struct Preset
{
    char Nom[64] = {};
    int Numero = 0;
    int Indice = 0; // position of the preset in the sorted listing
};

struct Groupe1
{
    char Nom[64] = {};
    int NombrePreset = 0;
    std::map<int, Preset> Presets;
};

struct Groupe2
{
    char Nom[64] = {};
    int NombreSousGroupe = 0;
    int NombrePreset = 0;
    std::map<int, Groupe1> SousGroupes;
};

// The distinct values of one tag over the listed presets, ascending, and one flag per value.
struct ListeChamp
{
    std::vector<ChampElement> Valeurs;
    std::unique_ptr<int[]> Actif; // null until the first sort that lists presets
    int NombreActif = 0;
};

// The entry a lookup reads where nothing was built: empty name, counts and index 0.
template <typename T> const T& EntreeOuVide(const std::map<int, T>& carte, int cle)
{
    static const T sVide{};
    const auto it = carte.find(cle);
    return it != carte.end() ? it->second : sVide;
}
