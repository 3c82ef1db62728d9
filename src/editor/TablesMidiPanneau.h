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
} // namespace TablesMidiPanneau
