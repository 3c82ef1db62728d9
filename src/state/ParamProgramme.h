// One synthesis program: every parameter as a normalised float, the sequencer planes, the recorded
// trajectories, the preset and pattern information records, the name and the chord text.
// The record is part of the saved chunk, so the layout is a stored format.
#pragma once

#include "state/InfoPreset.h"

#include <cstddef>
#include <cstdint>

// Record float of every keyword of the keyword list, -1 for the keywords without one
// (FlottantMotCle::FREQUENCE_FILTRE is the float that index kFREQUENCE_FILTRE stores).
namespace FlottantMotCle
{
constexpr int SansChamp = -1;
#define PARAMETRE(motCle, index, flottant, genre, affecte, indexVst) constexpr int motCle = flottant;
#define MOT_CLE_SEUL(motCle, flottant, genre, affecte, indexVst) constexpr int motCle = flottant;
#include "state/Parametres.def"
#undef PARAMETRE
#undef MOT_CLE_SEUL
} // namespace FlottantMotCle

// Positions of the record's floats, counted from 0 ("record float n" sits at byte 4 n).
namespace FlottantProgramme
{
constexpr int ActifGeneral = 0;
constexpr int RangeOscillateur1 = FlottantMotCle::RANGE_OSCILLATEUR1;
constexpr int RangeOscillateur2 = FlottantMotCle::RANGE_OSCILLATEUR2;
constexpr int TypeFiltreParam = FlottantMotCle::TYPE_FILTRE_PARAM;
constexpr int AdsrKeyTrack = FlottantMotCle::ADSR_KEY_TRACK;
constexpr int AdsrTimeFactor = FlottantMotCle::ADSR_TIME_FACTOR;
constexpr int Adsr2TimeFactor = FlottantMotCle::ADSR2_TIME_FACTOR;
constexpr int Adsr2KeyTrack = FlottantMotCle::ADSR2_KEY_TRACK;
constexpr int SequencerVoiceSelect1 = FlottantMotCle::SEQUENCER_VOICE_SELECT1;
constexpr int GlobalTune = FlottantMotCle::GLOBAL_TUNE;
constexpr int ClockRateSync = FlottantMotCle::CLOCK_RATE_SYNC;
constexpr int PitchBend = 322;
constexpr int SelectAffichage = FlottantMotCle::SELECT_AFFICHAGE;
constexpr int SelectAffichageEffect = FlottantMotCle::SELECT_AFFICHAGE_EFFECT;
constexpr int SelectLfo = FlottantMotCle::SELECT_LFO;
constexpr int VolumeGeneral = FlottantMotCle::VOLUME_GENERAL;
constexpr int SequencerRec = FlottantMotCle::SEQUENCER_REC;
constexpr int PlanSequenceur0 = 340;
constexpr int PlanSequenceur1 = 1364;
constexpr int PlanSequenceur2 = 2388;
constexpr int DelaySynchro = FlottantMotCle::DELAY_SYNCHRO;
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
constexpr int TypeModulDynamique = FlottantMotCle::TYPE_MODUL_DYNAMIQUE;
constexpr int KeybHold = 11772;
constexpr int TypeSpaceDynamique = FlottantMotCle::TYPE_SPACE_DYNAMIQUE;
constexpr int ByPassEffets = 11804;
constexpr int KnobPlayer1 = FlottantMotCle::KNOB_PLAYER1;
constexpr int MemuPlayer1 = FlottantMotCle::MEMU_PLAYER1;
// Floats 0..NombreFlottants-1 are plain floats; the records and ints follow.
constexpr int NombreFlottants = 11852;

constexpr int NombrePistes = 8;
constexpr int NombrePas = 128;
constexpr int NombreVoix = 16;
constexpr int NombrePointsTrajectoire = 128;

// A float without keyword (0 to 10) between the arpeggiator's floats.
constexpr int SansMotCle136 = 136;
// The last float of each block.
constexpr int PlanSequenceurFin = PlanSequenceur2 + NombrePistes * NombrePas - 1;
constexpr int TrajectoireSpaceFin = TrajectoireSpaceY + NombreVoix * NombrePointsTrajectoire - 1;
constexpr int NbrPointsSpaceFin = NbrPointsSpace + NombreVoix - 1;
constexpr int TrajectoireModulFin = TrajectoireModulY + NombreVoix * NombrePointsTrajectoire - 1;
constexpr int NbrPointsModulFin = NbrPointsModul + NombreVoix - 1;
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
static_assert(FlottantProgramme::PlanSequenceurFin == 3411 && FlottantProgramme::TrajectoireSpaceFin == 7569);
static_assert(FlottantProgramme::TrajectoireModulFin == 11738 &&
              FlottantProgramme::NbrPointsModulFin == 11755);
