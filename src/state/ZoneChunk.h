// The state zone: the whole persistent state of one plug-in object, handed to the host as the chunk.
// A version float, program memories A and B, the A/B selector, the options and the sort choices.
#pragma once

#include "state/ParamProgramme.h"

#include <cstddef>

struct ZoneChunk_2_0
{
    float Version; // always written as 2.55
    ParamProgramme_2_0 Programmes[2];
    float SelecteurAB; // below 0.5 selects A
    float SustainPedal;
    float IncrWheel;
    float ChoixTailleGui;
    float PopUpActive;
    float NomPopUpActive;
    float GuiFollowPreset;
    float OutputLevelFollowPreset;
    float FreqAsBpm;
    float RafraichissementVumetre;
    float TriPresetSousGroupe; // sort choice of selector 7, preset browser
    float TriPresetGroupe;     // selector 8
    float TriPatternSousGroupe;
    float TriPatternGroupe;
    float PopUpSwitchActive;
    unsigned char Reserve98192[48]; // carried through chunk loads unchanged
    float ExpressionAsAfter;
    unsigned char Reserve98244[124]; // never read or written
};

namespace FlottantZone
{
constexpr int Version = 0;
constexpr int ProgrammeA = 1;
constexpr int ProgrammeB = 12267;
constexpr int SelecteurAB = 24533;
constexpr int ExpressionAsAfter = 24560;
constexpr float VersionCourante = 2.55f;
} // namespace FlottantZone

static_assert(sizeof(ZoneChunk_2_0) == 98368);
static_assert(sizeof(ZoneChunk_2_0) / 4 == 24592);
static_assert(offsetof(ZoneChunk_2_0, Programmes) == 4);
static_assert(offsetof(ZoneChunk_2_0, Programmes) + sizeof(ParamProgramme_2_0) == 49068);
static_assert(offsetof(ZoneChunk_2_0, SelecteurAB) == 98132);
static_assert(offsetof(ZoneChunk_2_0, SelecteurAB) == 4 * FlottantZone::SelecteurAB);
static_assert(offsetof(ZoneChunk_2_0, SustainPedal) == 98136);
static_assert(offsetof(ZoneChunk_2_0, IncrWheel) == 98140);
static_assert(offsetof(ZoneChunk_2_0, ChoixTailleGui) == 98144);
static_assert(offsetof(ZoneChunk_2_0, PopUpActive) == 98148);
static_assert(offsetof(ZoneChunk_2_0, NomPopUpActive) == 98152);
static_assert(offsetof(ZoneChunk_2_0, GuiFollowPreset) == 98156);
static_assert(offsetof(ZoneChunk_2_0, OutputLevelFollowPreset) == 98160);
static_assert(offsetof(ZoneChunk_2_0, FreqAsBpm) == 98164);
static_assert(offsetof(ZoneChunk_2_0, RafraichissementVumetre) == 98168);
static_assert(offsetof(ZoneChunk_2_0, TriPresetSousGroupe) == 98172);
static_assert(offsetof(ZoneChunk_2_0, TriPresetGroupe) == 98176);
static_assert(offsetof(ZoneChunk_2_0, TriPatternSousGroupe) == 98180);
static_assert(offsetof(ZoneChunk_2_0, TriPatternGroupe) == 98184);
static_assert(offsetof(ZoneChunk_2_0, PopUpSwitchActive) == 98188);
static_assert(offsetof(ZoneChunk_2_0, Reserve98192) == 98192);
static_assert(offsetof(ZoneChunk_2_0, ExpressionAsAfter) == 98240);
static_assert(offsetof(ZoneChunk_2_0, ExpressionAsAfter) == 4 * FlottantZone::ExpressionAsAfter);
static_assert(offsetof(ZoneChunk_2_0, Reserve98244) == 98244);
