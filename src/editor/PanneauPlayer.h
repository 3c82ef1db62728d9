// The player panel as data: its widgets in creation order, with the kind, tag, position as passed to the
// factory (frame pixels at GUI size 2, or full-size pixels that TX and TY scale), whether the editor's y
// offset applies (every widget below the top bar), the catalogue record, and a menu's entries.
#pragma once

#include "state/IndexParametres.h"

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

// Four positions moved so that no two controls overlap (each control's rectangle takes its own clicks
// and names itself in the value pop-up): the tuning knob right of the output knob, the modulation wheel
// one full-size pixel right of the pitch-bend wheel, the hold switch left of the wheels (it sat inside
// the pitch-bend wheel), and the macro knobs' assignment menus six pixels right of their knobs.
inline constexpr int kXAccord = 94;
inline constexpr int kXMolette = 101;  // full size: 72 at size 2
inline constexpr int kXMaintien = 17;  // full size: 12 at size 2
inline constexpr int kYMaintien = 365; // full size: 250 at size 2 with the y offset
inline constexpr int kXMenusMacro[] = {460, 600, 741, 880};
// The help switch carries its word: its picture is 28 wide, so it starts four pixels further left and
// still ends at the frame's right edge.
inline constexpr int kXAide = 952;

// Rows 2 and 3, the options menu's sub-menus, are built by the options menu's construction.
inline constexpr stWidget kWidgets[] = {
    {kGenreChoix, kMENU_OPTIONS, 887, 0, false, false, 4},
    {kGenreClavier, kCLAVIER, 169, 253, true, true, 0},
    {kGenreSwitch, kSWITCH_AIDE, kXAide, 0, false, false, 2},
    {kGenreChoix, kMENU_GROUPE_PRESET, 68, 10, false, false, 2},
    {kGenreChoix, kOPTION_TRI_PRESET_GROUPE, 2, 3, false, false, 13, kMenuSort},
    {kGenreChoix, kMENU_SOUS_GROUPE_PRESET, 272, 10, false, false, 2},
    {kGenreChoix, kOPTION_TRI_PRESET_SOUS_GROUPE, 205, 3, false, false, 13, kMenuSort},
    {kGenreChoix, kMENU_PRESET, 491, 10, false, false, 2},
    {kGenreKick, kPRESET_PRECEDENT, 628, 0, false, false, 5},
    {kGenreKick, kPRESET_SUIVANT, 628, 14, false, false, 6},
    {kGenreBouton, kKNOB_PLAYER1, 414, 61, false, true, 1},
    {kGenreBouton, kKNOB_PLAYER2, 414, 97, false, true, 1},
    {kGenreBouton, kKNOB_PLAYER3, 554, 61, false, true, 1},
    {kGenreBouton, kKNOB_PLAYER4, 554, 97, false, true, 1},
    {kGenreBouton, kKNOB_PLAYER5, 695, 61, false, true, 1},
    {kGenreBouton, kKNOB_PLAYER6, 695, 97, false, true, 1},
    {kGenreBouton, kKNOB_PLAYER7, 834, 61, false, true, 1},
    {kGenreBouton, kKNOB_PLAYER8, 834, 97, false, true, 1},
    {kGenreChoix, kMEMU_PLAYER1, kXMenusMacro[0], 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, kMEMU_PLAYER2, kXMenusMacro[0], 113, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, kMEMU_PLAYER3, kXMenusMacro[1], 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, kMEMU_PLAYER4, kXMenusMacro[1], 113, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, kMEMU_PLAYER5, kXMenusMacro[2], 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, kMEMU_PLAYER6, kXMenusMacro[2], 113, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, kMEMU_PLAYER7, kXMenusMacro[3], 75, false, true, 12, kMenuPlayerParam},
    {kGenreChoix, kMEMU_PLAYER8, kXMenusMacro[3], 113, false, true, 12, kMenuPlayerParam},
    {kGenreBouton, kMOLETTE, kXMolette, 273, true, true, 2, {}, true},
    {kGenreBouton, kPITCH_BEND, 50, 273, true, true, 2, {}, true},
    {kGenreSwitchXPos, kKEYB_HOLD, kXMaintien, kYMaintien, true, true, 6},
    {kGenreChoix, kNBR_VOICE_POLYPHONY, 140, 79, false, true, 10, kMenuPolyphonie},
    {kGenreSwitchXPos, kSTEREO_ON, 143, 112, false, true, 14},
    {kGenreBouton, kVOLUME_GENERAL, 27, 72, false, true, 0},
    {kGenreBouton, kGLOBAL_TUNE, kXAccord, 83, false, true, 1},
    {kGenreSwitchXPos, kARP_ON, 180, 92, false, true, 6},
    {kGenreSwitchXPos, kARP_POLY, 195, 92, false, true, 6},
    {kGenreSwitchXPos, kARP_DOWN, 210, 92, false, true, 6},
    {kGenreSwitchXPos, kARP_UP, 225, 92, false, true, 6},
    {kGenreSwitchXPos, kARP_OCTAVE, 240, 92, false, true, 6},
    {kGenreBouton, kCLOCK_RATE, 274, 62, false, true, 1},
    {kGenreSwitchXPos, kCLOCK_RATE_SYNC, 288, 112, false, true, 14},
    {kGenreSwitchXPos, kDELAY_ON, 335, 65, false, true, 6},
    {kGenreSwitchXPos, kCHORUS_ON, 367, 65, false, true, 6},
    {kGenreSwitchXPos, kPHASER_ON, 335, 99, false, true, 6},
    {kGenreSwitchXPos, kEQ_ON, 367, 99, false, true, 6},
};
} // namespace PanneauPlayer
