#include "state/PlagesChunk.h"

#include "state/ParamProgramme.h"

#include <algorithm>
#include <iterator>

namespace F = FlottantMotCle;
namespace P = FlottantProgramme;

namespace
{
constexpr stPlageChunk sPlages[] = {
    {F::ACTIF_GENERAL, F::LFO_TRIGG_RESET, 0, 1, true},
    {F::NOISE_WHEEL, F::NOISE_WHEEL, 0, 1, true}, // from chunks of version 2 and above
    {F::NOISE_S_H, F::VOLUME2_3_NOISE, 0, 1, true},
    {F::TYPE_FILTRE_PARAM, F::TYPE_FILTRE_PARAM, 0, 10, true},
    {F::PRE_FILTER_DRIVE, F::SOURCE2_AMOUNT, 0, 1, true},
    {F::MENU_SOURCE1, F::MENU_SOURCE2, 0, 30, true},
    {F::MENU_DESTINATION1, F::MENU_DESTINATION4, 0, 50, true},
    {F::ARP_ON, F::GLISSENDO_ON, 0, 1, true},
    {F::PORTAMENTO_ON, F::PRESSURE_AMOUNT, 0, 1, true},
    {F::ADSR_TIME_FACTOR, F::ADSR_TIME_FACTOR, 0, 30, false},
    {F::TYPE_NOISE, F::ARP_POLY, 0, 1, true},
    {F::ARP_TYPE_JEUX, F::ARP_NB_OCTAVES, 0, 10, true},
    {F::ADSR2_TIME_FACTOR, F::ADSR2_TIME_FACTOR, 0, 30, false},
    {F::ADSR2_KEY_TRACK, F::ADSR2_KEY_TRACK, 0, 1, true},
    {P::SansMotCle136, P::SansMotCle136, 0, 10, true},
    {F::ARP_NBR_STEP, F::ARP_NBR_STEP, 0, 100, true},
    {F::DETUNE_UPPER, F::GLIDE, 0, 1, true},
    {F::MOLETTE, F::MOLETTE, 0, 1, true},
    {F::MODE_JEUX, F::NBR_UNISSON, 0, 30, true},
    {F::SELECT_AFFICHAGE, F::SELECT_AFFICHAGE, 0, 30, false},
    {F::SELECT_AFFICHAGE_EFFECT, F::PITCH_BEND_RANGE, 0, 1, true},
    {F::NBR_VOICE_POLYPHONY, F::NBR_VOICE_POLYPHONY, 0, 30, true},
    {F::SELECT_LFO, F::SELECT_LFO, 0, 1, false},
    {F::SELECT_UPPER_LOWER, F::SELECT_UPPER_LOWER, 0, 1, true},
    {F::SEQUENCER_TRIGG_PLAY, F::SEQ_CHECK_VELO, 0, 1, true}, // with the three sequencer planes
    {F::CHORUS_SPEED, F::ANGLE_MICRO, 0, 1, true},
    {P::TrajectoireSpaceX, P::TrajectoireSpaceFin, -1000, 1000, true},
    {F::REVERSE_TRAJECTOIRE_SPACE, F::REVERSE_TRAJECTOIRE_SPACE, 0, 1, true},
    {P::NbrPointsSpace, P::NbrPointsSpaceFin, 0, 1024, true},
    {F::SPACE_DYNAMIQUE_TRAJ_ON, F::SPACE_DYNAMIQUE_NUM_ON, 0, 30, true},
    {F::MODULE1_0_X, F::MODULE1_AMOUNT2_Y, 0, 1, true},
    {F::MENU1_DESTINATION1_X, F::MENU2_DESTINATION1_Y, 0, 4000, false},
    {P::TrajectoireModulX, P::TrajectoireModulFin, -1000, 1000, true},
    {F::REVERSE_TRAJECTOIRE_MODUL, F::REVERSE_TRAJECTOIRE_MODUL, 0, 1, true},
    {P::NbrPointsModul, P::NbrPointsModulFin, 0, 1024, true},
    {F::VITESSE_RANDOM_MODUL, F::VITESSE_RANDOM_MODUL, 0, 1, true},
    {F::TYPE_MODUL_DYNAMIQUE, F::MODU_DYNAMIQUE_NUM_ON, 0, 100, true},
    {P::KeybHold, P::KeybHold, 0, 30, false},
    {F::TYPE_VELO_VCA_ADDITIVE, F::VITESSE_RANDOM_DYNAMIQUE, 0, 1, true},
    {F::TYPE_SPACE_DYNAMIQUE, F::TYPE_SPACE_DYNAMIQUE, 0, 30, true},
    {F::ARP_SWING, F::ARP_SWING, 0, 1, true},
    {F::ARP_GATE, F::ARP_GATE, 0, 1, true}, // from chunks of version 2 and above
    {F::PHASER_ON, F::EQ_GAIN2, 0, 1, true},
    {F::REVERB_ON, P::ByPassEffets, -1, 2, true},
    {F::KNOB_PLAYER1, F::KNOB_PLAYER8, 0, 1, true},
    {F::MEMU_PLAYER1, F::MEMU_PLAYER8, 0, 30, true},
};

constexpr bool Ordonnees()
{
    for (std::size_t i = 0; i < std::size(sPlages); ++i)
    {
        if (sPlages[i].Debut > sPlages[i].Fin) return false;
        if (i > 0 && sPlages[i].Debut <= sPlages[i - 1].Fin) return false;
    }
    return true;
}
static_assert(Ordonnees());
} // namespace

std::span<const stPlageChunk> CPlagesChunk::Plages()
{
    return sPlages;
}

const stPlageChunk* CPlagesChunk::Plage(int flottant)
{
    const auto* fin = std::end(sPlages);
    const auto* p = std::upper_bound(std::begin(sPlages), fin, flottant,
                                     [](int f, const stPlageChunk& e) { return f < e.Debut; });
    if (p == std::begin(sPlages)) return nullptr;
    --p;
    return flottant <= p->Fin ? p : nullptr;
}

float CPlagesChunk::DansPlage(int flottant, float valeur)
{
    const stPlageChunk* p = Plage(flottant);
    const float min = p != nullptr ? p->Min : 0.0f;
    const float max = p != nullptr ? p->Max : 1.0f;
    return std::clamp(valeur, min, max);
}
