// The orderings of the preset library: byte-wise strcmp of one tag, so case matters ("Z" before "a")
// and equal texts are not before each other.
#pragma once

#include "presets/RecordsPreset.h"
#include "state/InfoPreset.h"

#include <cstring>

template <std::size_t N, char (InfoPreset::*Champ)[N]> struct TriTexte
{
    bool operator()(const InfoPreset& a, const InfoPreset& b) const
    {
        return std::strcmp(a.*Champ, b.*Champ) < 0;
    }
};

using TriBanque = TriTexte<64, &InfoPreset::Banque>;
using TriAuteur = TriTexte<64, &InfoPreset::Auteur>;
using TriProjet = TriTexte<64, &InfoPreset::Projet>;
using TriGenre = TriTexte<64, &InfoPreset::Genre>;
using TriType = TriTexte<64, &InfoPreset::Type>;
using TriFeeling = TriTexte<64, &InfoPreset::Feeling>;
using TriPreset = TriTexte<64, &InfoPreset::Nom>;

struct TriElement
{
    bool operator()(const ChampElement& a, const ChampElement& b) const
    {
        return std::strcmp(a.Texte, b.Texte) < 0;
    }
};
