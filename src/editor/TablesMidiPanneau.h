// The MIDI settings panel's category sub-menus (tags 476 to 481): entry i of a category stands for the
// MIDI-assignable position in its table. Only the entries the sub-menus show are listed; a pick past
// them is ignored. The panel builds its menu from these tables and the dispatch maps a pick back through
// them, so both read the same order. A position of kSeparateur would show as a separator.
#pragma once

#include "state/IndexParametres.h"

#include <span>

namespace TablesMidiPanneau
{
inline constexpr int kOsc[] = {0, 1, 135, 136, 2, 3, 4, 137, 138, 139, 140, 141, 142};
inline constexpr int kFlt[] = {5, 6, 7, 8, 9};
inline constexpr int kEnv[] = {10, 11, 12, 13, 14, 15, 16, 17};
inline constexpr int kLfo[] = {20, 21, 22, 150, 151, 152, 153, 154, 155,
                               23, 24, 25, 156, 157, 158, 159, 160, 161};
inline constexpr int kMix[] = {18, 19, 34, 35, 36, 37, 38};
inline constexpr int kFx[] = {39,  40,  41,  42,  43,  44,  45,  46,  123, 124,
                              125, 126, 127, 128, 129, 130, 131, 132, 133, 134};
inline constexpr std::span<const int> kCategories[] = {kOsc, kFlt, kEnv, kLfo, kMix, kFx};

// The names the panel shows for the positions above, entry for entry (the menu's entries and display
// 439). The plug-in's own parameter names stay as they are: the controller map file and the hosts read
// them.
inline constexpr const char* kNomsOsc[] = {
    "Osc 1 Coarse Tune", "Osc 1 Wave",       "Osc 1 Volume 1/3", "Osc 1 Volume 2/3", "Osc 2 Coarse Tune",
    "Osc 2 Wave",        "Osc 2 Level",      "Osc 2 Detune",     "Osc 2 Sync",       "Osc 2 Keyboard Off",
    "Osc 2 Low Freq",    "Noise Volume 1/3", "Noise Volume 2/3"};
inline constexpr const char* kNomsFlt[] = {"Filter Cutoff", "Filter Resonance", "Filter Keyboard Amount",
                                           "Filter Envelope Amount", "Filter Overdrive"};
inline constexpr const char* kNomsEnv[] = {"Env 1 Attack", "Env 1 Decay", "Env 1 Sustain", "Env 1 Release",
                                           "Env 2 Attack", "Env 2 Decay", "Env 2 Sustain", "Env 2 Release"};
inline constexpr const char* kNomsLfo[] = {
    "LFO 1 Rate",     "LFO 1 Delay",  "LFO 1 Fade",      "LFO 1 Triangle", "LFO 1 Square", "LFO 1 Ramp",
    "LFO 1 Saw",      "LFO 1 Noise",  "LFO 1 MIDI Sync", "LFO 2 Rate",     "LFO 2 Delay",  "LFO 2 Fade",
    "LFO 2 Triangle", "LFO 2 Square", "LFO 2 Ramp",      "LFO 2 Saw",      "LFO 2 Noise",  "LFO 2 MIDI Sync"};
inline constexpr const char* kNomsMix[] = {"Output Level", "Global Tune", "Pitch Bend", "Modulation Wheel",
                                           "Clock Rate",   "Glide",       "Detune"};
inline constexpr const char* kNomsFx[] = {
    "Delay Time Left",    "Delay Time Right", "Delay Feedback Left", "Delay Feedback Right", "Delay Dry/Wet",
    "Chorus Speed",       "Chorus Amount",    "Chorus Dry/Wet",      "Phaser Speed",         "Phaser Amount",
    "Phaser Phase Shift", "Phaser Resonance", "Phaser Sweep",        "Phaser Dry/Wet",       "EQ 1 Frequency",
    "EQ 1 Resonance",     "EQ 1 Gain",        "EQ 2 Frequency",      "EQ 2 Resonance",       "EQ 2 Gain"};
inline constexpr std::span<const char* const> kNoms[] = {kNomsOsc, kNomsFlt, kNomsEnv,
                                                         kNomsLfo, kNomsMix, kNomsFx};
static_assert(std::size(kNoms) == std::size(kCategories));
static_assert(std::size(kNomsOsc) == std::size(kOsc) && std::size(kNomsFlt) == std::size(kFlt) &&
              std::size(kNomsEnv) == std::size(kEnv) && std::size(kNomsLfo) == std::size(kLfo) &&
              std::size(kNomsMix) == std::size(kMix) && std::size(kNomsFx) == std::size(kFx));
inline constexpr const char* kTitres[] = {"Oscillators", "Filters", "Envelopes", "LFO", "Mix Levels", "FX"};
static_assert(std::size(kTitres) == std::size(kCategories));
inline constexpr int kSeparateur = -1;
static_assert(kMENU_MIDI_CATEGORIE_PREMIER + static_cast<int>(std::size(kCategories)) - 1 ==
              kMENU_MIDI_CATEGORIE_DERNIER);

// The position for entry `entree` of the category menu `tag`, or -1.
inline int Position(int tag, int entree)
{
    if (tag < kMENU_MIDI_CATEGORIE_PREMIER || tag > kMENU_MIDI_CATEGORIE_DERNIER) return -1;
    const std::span<const int> table = kCategories[tag - kMENU_MIDI_CATEGORIE_PREMIER];
    if (entree < 0 || entree >= static_cast<int>(table.size())) return -1;
    return table[static_cast<std::size_t>(entree)];
}

// The panel's name of a position, or null for a position no category lists.
inline const char* NomPosition(int position)
{
    for (std::size_t c = 0; c < std::size(kCategories); ++c)
        for (std::size_t i = 0; i < kCategories[c].size(); ++i)
            if (kCategories[c][i] == position) return kNoms[c][i];
    return nullptr;
}
} // namespace TablesMidiPanneau
