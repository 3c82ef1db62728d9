// The reverse mapping of the modulation source and destination menus: for each sub-menu, the code each
// entry stands for, in entry order, -1 for a separator. A pushed code finds its (sub-menu, entry) by the
// first exact match, searching the sub-menus in the order given here (which for the destinations is not
// their layout order). Separator codes never match.
#pragma once

#include <span>

namespace TablesMenusModulation
{
inline constexpr float kSeparateur = -1.0f;
inline constexpr float kCodeAucun = 0.0f; // sub-menu 0, "None", entry 0

inline constexpr float kSourceOsc[] = {6, 7, -1, 11, 12, -1, 18, 19};
inline constexpr float kSourceEnv[] = {1, -1, 2};
inline constexpr float kSourceModu[] = {3, 4, 5, 21, -1, 10, -1, 13, 14, 15, 16, 8, 9};

inline constexpr float kDestinationOsc[] = {13, 14, -1, 15, 16, 30, -1, 29, -1, 28, -1, 17};
inline constexpr float kDestinationFilt[] = {10, 11, 12};
inline constexpr float kDestinationEnv[] = {1, 2, 3, 4, -1, 5, 6, 7, 8};
inline constexpr float kDestinationModu[] = {18, 19, 20, -1, 21, 22, 23};
inline constexpr float kDestinationEffet[] = {24, 25};
inline constexpr float kDestinationMixLev[] = {46};

struct stSousMenu
{
    int sousMenu;
    std::span<const float> codes;
};

inline constexpr stSousMenu kRechercheSource[] = {{1, kSourceOsc}, {2, kSourceEnv}, {3, kSourceModu}};
inline constexpr stSousMenu kRechercheDestination[] = {{1, kDestinationOsc},    {2, kDestinationFilt},
                                                       {3, kDestinationEnv},    {5, kDestinationEffet},
                                                       {6, kDestinationMixLev}, {4, kDestinationModu}};

struct stPosition
{
    int sousMenu = -1; // -1: no entry stands for the code
    int entree = -1;
};

inline stPosition Recherche(std::span<const stSousMenu> recherche, float code)
{
    if (code == kCodeAucun) return {0, 0};
    if (code == kSeparateur) return {};
    for (const stSousMenu& s : recherche)
        for (std::size_t i = 0; i < s.codes.size(); ++i)
            if (s.codes[i] == code) return {s.sousMenu, static_cast<int>(i)};
    return {};
}
} // namespace TablesMenusModulation
