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

// The menus as they are built: each sub-menu's tag, title, entry texts ("-" a separator) and codes, in
// layout order; the root's own entries carry the codes of the root tables (entry i gives i).
inline constexpr const char* kTexteSourceOsc[] = {"LFO1 Ply", "LFO2 Ply", "-",     "LFO1 Mno",
                                                  "LFO2 Mno", "-",        "Osc 1", "Osc 2"};
inline constexpr const char* kTexteSourceEnv[] = {"Env 1", "-", "Env 2"};
inline constexpr const char* kTexteSourceModu[] = {
    "Velocity",  "AfterTch",  "KeybFol",   "Express",   "-",         "Wheel",  "-",
    "SqNot1(M)", "SqNot2(M)", "SqNot3(M)", "SqNot4(M)", "SeqNot(P)", "SeqVelo"};
inline constexpr const char* kTexteDestinationOsc[] = {"O1 Wave",  "O1 Level", "-", "O2 Wave",
                                                       "O2 Level", "O2 Freq",  "-", "O1-2 Frq",
                                                       "-",        "GBL Pitc", "-", "Nois Lev"};
inline constexpr const char* kTexteDestinationFilt[] = {"Filt1 Fr", "Filt1 Re", "Filt1 Dr"};
inline constexpr const char* kTexteDestinationEnv[] = {"Env1 At", "Env1 Dc", "Env1 Su", "Env1 Re", "-",
                                                       "Env2 At", "Env2 Dc", "Env2 Su", "Env2 Re"};
inline constexpr const char* kTexteDestinationModu[] = {"LFO1 Fre", "LFO1 Lev", "LFO1 Wid", "-",
                                                        "LFO2 Fre", "LFO2 Lev", "LFO2 Wid"};
inline constexpr const char* kTexteDestinationEffet[] = {"DelayL", "DelayR"};
inline constexpr const char* kTexteDestinationMixLev[] = {"GblLevel"};

inline constexpr const char* kTexteAucun = "None";
inline constexpr float kRacineSource[] = {0, 1, 2, 3};
inline constexpr float kRacineDestination[] = {0, 1, 2, 3, 4, 5, 6, 7};

struct stSousMenuConstruit
{
    int tag;
    const char* titre;
    std::span<const char* const> textes;
    std::span<const float> codes;
};
inline constexpr stSousMenuConstruit kMenuSource[] = {
    {467, "Oscillators", kTexteSourceOsc, kSourceOsc},
    {468, "Envelopes", kTexteSourceEnv, kSourceEnv},
    {469, "Modulators", kTexteSourceModu, kSourceModu},
};
inline constexpr stSousMenuConstruit kMenuDestination[] = {
    {470, "Oscillators", kTexteDestinationOsc, kDestinationOsc},
    {471, "Filters", kTexteDestinationFilt, kDestinationFilt},
    {472, "Envelopes", kTexteDestinationEnv, kDestinationEnv},
    {473, "Modulators", kTexteDestinationModu, kDestinationModu},
    {474, "Effects", kTexteDestinationEffet, kDestinationEffet},
    {475, "Mix Levels", kTexteDestinationMixLev, kDestinationMixLev},
};
constexpr bool MemesTailles(std::span<const stSousMenuConstruit> menu)
{
    for (const stSousMenuConstruit& s : menu)
        if (s.textes.size() != s.codes.size()) return false;
    return true;
}
static_assert(MemesTailles(kMenuSource) && MemesTailles(kMenuDestination));
// The parameters of the two kinds of menu: a sub-menu's pick addresses one of its kind only.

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
