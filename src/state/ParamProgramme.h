// One synthesis program: every parameter as a normalised float, the sequencer planes, the recorded
// trajectories, the preset and pattern information records, the name and the chord text.
// The record is part of the saved chunk, so the layout is a stored format.
#pragma once

#include "state/InfoPreset.h"

#include <cstddef>
#include <cstdint>

// Positions of the record's floats, counted from 0 ("record float n" sits at byte 4 n).
namespace FlottantProgramme
{
constexpr int ActifGeneral = 0;
constexpr int RangeOscillateur1 = 1;
constexpr int RangeOscillateur2 = 4;
constexpr int TypeFiltreParam = 81;
constexpr int AdsrKeyTrack = 83;
constexpr int AdsrTimeFactor = 125;
constexpr int Adsr2TimeFactor = 134;
constexpr int Adsr2KeyTrack = 135;
constexpr int SequencerVoiceSelect1 = 115;
constexpr int GlobalTune = 317;
constexpr int ClockRateSync = 320;
constexpr int PitchBend = 322;
constexpr int SelectAffichage = 326;
constexpr int SelectAffichageEffect = 327;
constexpr int SelectLfo = 332;
constexpr int VolumeGeneral = 314;
constexpr int SequencerRec = 334;
constexpr int PlanSequenceur0 = 340;
constexpr int PlanSequenceur1 = 1364;
constexpr int PlanSequenceur2 = 2388;
constexpr int DelaySynchro = 3434;
constexpr int SourceX0 = 3436;
constexpr int SourceY0 = 3452;
constexpr int Micro0X = 3468;
constexpr int Micro1X = 3470;
constexpr int TrajectoireSpaceX = 3474;
constexpr int TrajectoireSpaceY = 5522;
constexpr int NbrPointsSpace = 7571;
constexpr int ModuleX0 = 7603;
constexpr int ModuleY0 = 7619;
constexpr int TrajectoireModulX = 7643;
constexpr int TrajectoireModulY = 9691;
constexpr int NbrPointsModul = 11740;
constexpr int TypeModulDynamique = 11757;
constexpr int KeybHold = 11772;
constexpr int TypeSpaceDynamique = 11777;
constexpr int ByPassEffets = 11804;
constexpr int KnobPlayer1 = 11836;
constexpr int MemuPlayer1 = 11844;
// Floats 0..NombreFlottants-1 are plain floats; the records and ints follow.
constexpr int NombreFlottants = 11852;

constexpr int NombrePistes = 8;
constexpr int NombrePas = 128;
constexpr int NombreVoix = 16;
constexpr int NombrePointsTrajectoire = 128;
} // namespace FlottantProgramme

struct ParamProgramme_2_0
{
    float Valeurs[FlottantProgramme::NombreFlottants];
    InfoPreset InfoPresetCourant;  // record floats 11852-12030
    InfoPreset InfoPatternCourant; // record floats 12031-12209
    char NomProgramme[32];
    std::int32_t PresetEdite;
    std::int32_t PresetEditeAffiche;
    std::int32_t Reserve12220[3];
    std::int32_t NumPresetSequencer;
    std::int32_t PatternEdite;
    std::int32_t PatternEditeAffiche;
    char SequenceAccord[32]; // ARP_CHORD_SEQUENCE
    unsigned char Reserve12234[128];
};

static_assert(sizeof(ParamProgramme_2_0) == 49064);
static_assert(sizeof(ParamProgramme_2_0) / 4 == 12266);
static_assert(offsetof(ParamProgramme_2_0, InfoPresetCourant) == 47408);
static_assert(offsetof(ParamProgramme_2_0, InfoPatternCourant) == 48124);
static_assert(offsetof(ParamProgramme_2_0, NomProgramme) == 48840);
static_assert(offsetof(ParamProgramme_2_0, PresetEdite) == 4 * 12218);
static_assert(offsetof(ParamProgramme_2_0, PresetEditeAffiche) == 4 * 12219);
static_assert(offsetof(ParamProgramme_2_0, Reserve12220) == 4 * 12220);
static_assert(offsetof(ParamProgramme_2_0, NumPresetSequencer) == 4 * 12223);
static_assert(offsetof(ParamProgramme_2_0, PatternEdite) == 4 * 12224);
static_assert(offsetof(ParamProgramme_2_0, PatternEditeAffiche) == 4 * 12225);
static_assert(offsetof(ParamProgramme_2_0, SequenceAccord) == 48904);
static_assert(offsetof(ParamProgramme_2_0, Reserve12234) == 48936);
static_assert(FlottantProgramme::PlanSequenceur1 == FlottantProgramme::PlanSequenceur0 + 8 * 128);
static_assert(FlottantProgramme::PlanSequenceur2 == FlottantProgramme::PlanSequenceur1 + 8 * 128);
static_assert(FlottantProgramme::TrajectoireSpaceY == FlottantProgramme::TrajectoireSpaceX + 16 * 128);
static_assert(FlottantProgramme::TrajectoireModulY == FlottantProgramme::TrajectoireModulX + 16 * 128);
