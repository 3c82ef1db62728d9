// The player panel as data: its widgets in creation order, with the kind, tag, position as passed to the
// factory (frame pixels at GUI size 2, or full-size pixels that TX and TY scale), whether the editor's y
// offset applies (every widget below the top bar), the catalogue record, and a menu's entries.
#pragma once

#include <span>

namespace PanneauPlayer
{
enum eGenre
{
    kGenreChoix,
    kGenreClavier,
    kGenreSwitch,
    kGenreKick,
    kGenreBouton,
    kGenreSwitchXPos
};

inline constexpr int kTagMenuOption = 400;
inline constexpr int kTagMenuGroupe = 337; // 337, 338, 339: group, sub-group and preset menus
inline constexpr int kTagMenuPreset = 339;

inline constexpr const char* kMenuSort[] = {"Bank", "Author", "Project", "Type", "Style", "Feeling", "All"};
inline constexpr const char* kMenuPlayerParam[] = {"none",
                                                   "ADSR1 Attack",
                                                   "ADSR1 Decay",
                                                   "ADSR1 Sustain",
                                                   "ADSR1 Release",
                                                   "ADSR2 Attack",
                                                   "ADSR2 Decay",
                                                   "ADSR2 Sustain",
                                                   "ADSR2 Release",
                                                   "Filter Frequency",
                                                   "Filter Resonance",
                                                   "Filter Keyb",
                                                   "Filter Adsr2",
                                                   "Filter Drive",
                                                   "Osc1 Tune",
                                                   "Osc1 Wave",
                                                   "Osc2 Tune",
                                                   "Osc2 Wave",
                                                   "Osc2 Level",
                                                   "Delay Dry/Wet",
                                                   "Chorus Dry/Wet",
                                                   "Phaser Dry/Wet",
                                                   "Glide"};
inline constexpr const char* kMenuPolyphonie[] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                  "9", "10", "11", "12", "13", "14", "15", "16"};

struct stWidget
{
    eGenre genre;
    int tag;
    int x;
    int y;
    bool echelle;   // x and y are full-size: TX and TY scale them
    bool sousBarre; // the editor's y offset is added
    int descripteur;
    std::span<const char* const> entrees = {};
    bool roue = false; // a knob in wheel mode
};

// Rows 2 and 3, the options menu's sub-menus, are built by the options menu's construction.
inline constexpr stWidget kWidgets[] = {
    {kGenreChoix, 400, 887, 0, false, false, 4},
    {kGenreClavier, 414, 169, 253, true, true, 0},
    {kGenreSwitch, 412, 956, 0, false, false, 2},
    {kGenreChoix, 337, 68, 10, false, false, 2},
    {kGenreChoix, 332, 2, 3, false, false, 13, kMenuSort},
    {kGenreChoix, 338, 272, 10, false, false, 2},
    {kGenreChoix, 331, 205, 3, false, false, 13, kMenuSort},
    {kGenreChoix, 339, 491, 10, false, false, 2},
    {kGenreKick, 416, 628, 0, false, false, 5},
    {kGenreKick, 417, 628, 14, false, false, 6},
    {kGenreBouton, 0, 414, 61, false, true, 1},
    {kGenreBouton, 1, 414, 97, false, true, 1},
    {kGenreBouton, 2, 554, 61, false, true, 1},
    {kGenreBouton, 3, 554, 97, false, true, 1},
    {kGenreBouton, 4, 695, 61, false, true, 1},
    {kGenreBouton, 5, 695, 97, false, true, 1},
    {kGenreBouton, 6, 834, 61, false, true, 1},
    {kGenreBouton, 7, 834, 97, false, true, 1},
    {kGenreChoix, 258, 454, 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, 259, 454, 113, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, 260, 594, 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, 261, 594, 113, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, 262, 735, 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, 263, 735, 113, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, 264, 874, 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, 265, 874, 113, false, true, 12, kMenuPlayerParam},
    {kGenreBouton, 11, 100, 273, true, true, 2, {}, true},
    {kGenreBouton, 10, 50, 273, true, true, 2, {}, true},
    {kGenreSwitchXPos, 19, 89, 392, true, true, 6},
    {kGenreChoix, 304, 140, 79, false, true, 10, kMenuPolyphonie},
    {kGenreSwitchXPos, 178, 143, 112, false, true, 14},
    {kGenreBouton, 8, 27, 72, false, true, 0},
    {kGenreBouton, 9, 83, 83, false, true, 1},
    {kGenreSwitchXPos, 13, 180, 92, false, true, 6},
    {kGenreSwitchXPos, 14, 195, 92, false, true, 6},
    {kGenreSwitchXPos, 16, 210, 92, false, true, 6},
    {kGenreSwitchXPos, 15, 225, 92, false, true, 6},
    {kGenreSwitchXPos, 17, 240, 92, false, true, 6},
    {kGenreBouton, 12, 274, 62, false, true, 1},
    {kGenreSwitchXPos, 18, 288, 112, false, true, 14},
    {kGenreSwitchXPos, 20, 335, 65, false, true, 6},
    {kGenreSwitchXPos, 21, 367, 65, false, true, 6},
    {kGenreSwitchXPos, 22, 335, 99, false, true, 6},
    {kGenreSwitchXPos, 23, 367, 99, false, true, 6},
};
} // namespace PanneauPlayer
