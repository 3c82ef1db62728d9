// Program memories of a layout-1.0 chunk into the zone: most values from the same position, the
// fields that sit elsewhere moved, what the old layout lacks filled with fixed values.
#include "state/Chunk.h"

#include "state/AccesFlottant.h"
#include "state/PlagesChunk.h"
#include "state/ProgrammesDefaut.h"

#include <iterator>

namespace F = FlottantMotCle;
namespace P = FlottantProgramme;

namespace
{
// Record floats [Debut, Fin] read from layout-1.0 float Debut + Decalage of the same memory.
struct stPlageMigration
{
    stPlageChunk Plage;
    int Decalage;
};

constexpr int kNoiseWheel = F::NOISE_WHEEL;
constexpr int kArpGate = F::ARP_GATE;

constexpr stPlageMigration sPlagesMigration[] = {
    {{F::ACTIF_GENERAL, F::LFO_TRIGG_RESET, 0, 1, true}, 0},
    {{kNoiseWheel, kNoiseWheel, 0, 1, true}, 0},
    {{F::NOISE_S_H, F::VOLUME2_3_NOISE, 0, 1, true}, 0},
    {{F::TYPE_FILTRE_PARAM, F::TYPE_FILTRE_PARAM, 0, 10, true}, 0},
    {{F::PRE_FILTER_DRIVE, F::SOURCE2_AMOUNT, 0, 1, true}, 0},
    {{F::MENU_SOURCE1, F::MENU_SOURCE2, 0, 30, true}, 0},
    {{F::MENU_DESTINATION1, F::MENU_DESTINATION4, 0, 50, true}, 0},
    {{F::ARP_ON, F::GLISSENDO_ON, 0, 1, true}, 0},
    {{F::PORTAMENTO_ON, F::PRESSURE_AMOUNT, 0, 1, true}, 0},
    {{F::ADSR_TIME_FACTOR, F::ADSR_TIME_FACTOR, 0, 30, false}, 0},
    {{F::TYPE_NOISE, F::ARP_POLY, 0, 1, true}, 0},
    {{F::ARP_TYPE_JEUX, F::ARP_NB_OCTAVES, 0, 10, true}, 0},
    {{F::ADSR2_TIME_FACTOR, F::ADSR2_TIME_FACTOR, 0, 30, false}, 0},
    {{F::ADSR2_KEY_TRACK, F::ADSR2_KEY_TRACK, 0, 1, true}, 0},
    {{P::SansMotCle136, P::SansMotCle136, 0, 10, true}, 0},
    {{F::DETUNE_UPPER, F::GLIDE, 0, 1, true}, 0},
    {{F::MOLETTE, F::MOLETTE, 0, 1, true}, 0},
    {{F::MODE_JEUX, F::NBR_UNISSON, 0, 30, true}, 0},
    {{F::SELECT_AFFICHAGE, F::SELECT_AFFICHAGE, 0, 30, false}, 0},
    {{F::SELECT_AFFICHAGE_EFFECT, F::PITCH_BEND_RANGE, 0, 1, true}, 0},
    {{F::NBR_VOICE_POLYPHONY, F::NBR_VOICE_POLYPHONY, 0, 30, true}, 0},
    {{F::SELECT_LFO, F::SELECT_LFO, 0, 1, false}, 0},
    {{F::SELECT_UPPER_LOWER, F::SELECT_UPPER_LOWER, 0, 1, true}, 0},
    {{F::SEQUENCER_TRIGG_PLAY, F::SEQ_CHECK_VELO, 0, 1, true}, 0}, // with the three sequencer planes
    {{F::CHORUS_SPEED, F::ANGLE_MICRO, 0, 1, true}, 0},
    {{F::MODULE1_0_X, F::MODULE1_AMOUNT2_Y, 0, 1, true}, 3474 - F::MODULE1_0_X},
    {{F::MENU1_DESTINATION1_X, F::MENU2_DESTINATION1_Y, 0, 4000, false}, 3510 - F::MENU1_DESTINATION1_X},
    {{P::KeybHold, P::KeybHold, 0, 30, false}, 3514 - P::KeybHold},
    {{F::TYPE_VELO_VCA_ADDITIVE, F::VITESSE_RANDOM_DYNAMIQUE, 0, 1, true}, 3515 - F::TYPE_VELO_VCA_ADDITIVE},
    {{F::TYPE_SPACE_DYNAMIQUE, F::TYPE_SPACE_DYNAMIQUE, 0, 30, true}, 3519 - F::TYPE_SPACE_DYNAMIQUE},
    {{F::ARP_SWING, F::ARP_SWING, 0, 1, true}, 3520 - F::ARP_SWING},
    {{kArpGate, kArpGate, 0, 1, true}, 3521 - kArpGate},
    {{F::PHASER_ON, F::EQ_GAIN2, 0, 1, true}, 3522 - F::PHASER_ON},
    {{F::KNOB_PLAYER1, F::KNOB_PLAYER8, 0, 1, true}, 3555 - F::KNOB_PLAYER1},
    {{F::MEMU_PLAYER1, F::MEMU_PLAYER8, 0, 30, true}, 3563 - F::MEMU_PLAYER1},
};

// Layout-1.0 floats of the integers and texts.
constexpr int kInfo1 = 3571;
constexpr int kUsine1 = 3692;
constexpr int kNumero1 = 3693;
constexpr int kNom1 = 3694;
constexpr int kPresetEdite1 = 3702;
constexpr int kPresetEditeAffiche1 = 3703;
constexpr int kNumPattern1 = 3707;
constexpr int kPatternEdite1 = 3708;
constexpr int kPatternEditeAffiche1 = 3709;
constexpr int kAccord1 = 3710;

std::size_t BaseMemoire1(int memoire)
{
    return 4 + CChunk::kTailleMemoire1 * static_cast<std::size_t>(memoire);
}

void InfoFixe(InfoPreset& info)
{
    info.Favori = 0;
    info.NbrSampleTotal = -1;
    info.Stereo = 1;
    info.FreqEch = -1;
    info.Pitch = CProgrammesDefaut::PitchReference;
    info.FavorisSeuls = 0;
    info.CacheNonAimes = 0;
    info.CacheUsine = 0;
}
} // namespace

void CChunk::CopieMem1_1N(ZoneChunk_2_0& destination, const unsigned char* source, int memoire, int* status)
{
    ParamProgramme_2_0& p = destination.Programmes[memoire];
    float* r = p.Valeurs;
    const std::size_t base = BaseMemoire1(memoire);
    for (const stPlageMigration& m : sPlagesMigration)
    {
        if (VersionCopie < 2.0f && m.Plage.Debut == kNoiseWheel)
        {
            EcrireFlottant(r[kNoiseWheel], 0.0f);
            continue;
        }
        if (VersionCopie < 2.0f && m.Plage.Debut == kArpGate)
        {
            EcrireFlottant(r[kArpGate], 1.0f);
            continue;
        }
        CopiePlage(r, source, base, m.Plage, m.Decalage, status);
    }
    CopieEnveloppe2(r);
    EcrireFlottant(r[FlottantProgramme::PitchBend], 0.5f);
    EcrireFlottant(r[FlottantProgramme::SequencerRec], 0.0f);
    // The old layout had no reverb, no effects bypass and no recorded trajectories.
    for (int n = 11797; n <= FlottantProgramme::ByPassEffets; ++n)
        EcrireFlottant(r[n], 0.0f);
    for (int n = FlottantProgramme::TrajectoireSpaceX; n < FlottantProgramme::TrajectoireSpaceY + 16 * 128;
         ++n)
        EcrireFlottant(r[n], 0.0f);
    for (int n = FlottantProgramme::TrajectoireModulX; n < FlottantProgramme::TrajectoireModulY + 16 * 128;
         ++n)
        EcrireFlottant(r[n], 0.0f);

    const auto octet = [&](int flottant) { return base + 4 * static_cast<std::size_t>(flottant); };
    const auto texte = [&](std::size_t o) { return reinterpret_cast<const char*>(source + o); };
    p.PresetEditeAffiche = CopieVerifInt(LitInt(source, octet(kPresetEditeAffiche1)), status, 0, 1, 1);
    p.PresetEdite = CopieVerifInt(LitInt(source, octet(kPresetEdite1)), status, 0, 1, 1);
    p.PatternEditeAffiche = CopieVerifInt(LitInt(source, octet(kPatternEditeAffiche1)), status, 0, 1, 1);
    p.PatternEdite = CopieVerifInt(LitInt(source, octet(kPatternEdite1)), status, 0, 1, 1);
    p.NumPresetSequencer = CopieVerifInt(LitInt(source, octet(kNumPattern1)), status, 0, -1, 0);
    CopieVerifChaine(p.NomProgramme, texte(octet(kNom1)), status, sizeof p.NomProgramme);
    CopieVerifChaine(p.SequenceAccord, texte(octet(kAccord1)), status, sizeof p.SequenceAccord);

    InfoPreset& info = p.InfoPresetCourant;
    const std::size_t i = octet(kInfo1);
    CopieVerifChaine(info.DateCreation, texte(i + offsetof(InfoPreset, DateCreation)), status,
                     sizeof info.DateCreation);
    CopieVerifChaine(info.DateModification, texte(i + offsetof(InfoPreset, DateModification)), status,
                     sizeof info.DateModification);
    CopieVerifChaine(info.Auteur, texte(i + offsetof(InfoPreset, Auteur)), status, sizeof info.Auteur);
    CopieVerifChaine(info.Banque, texte(i + offsetof(InfoPreset, Banque)), status, sizeof info.Banque);
    CopieVerifChaine(info.Nom, texte(i + offsetof(InfoPreset, Nom)), status, sizeof info.Nom);
    CopieVerifChaine(info.Projet, texte(i + offsetof(InfoPreset, Projet)), status, sizeof info.Projet);
    CopieVerifChaine(info.Type, texte(i + offsetof(InfoPreset, Type)), status, sizeof info.Type);
    CopieVerifChaine(info.Genre, texte(i + offsetof(InfoPreset, Genre)), status, sizeof info.Genre);
    CopieVerifChaine(info.Feeling, texte(i + offsetof(InfoPreset, Feeling)), status, sizeof info.Feeling);
    info.Numero = CopieVerifInt(LitInt(source, octet(kNumero1)), status, 0, -1, 0);
    info.Usine = CopieVerifInt(LitInt(source, octet(kUsine1)), status, 0, 4, 0);
    InfoFixe(info);
    info.Identificateur = -1;

    InfoPreset& pattern = p.InfoPatternCourant;
    pattern.Numero = CopieVerifInt(LitInt(source, octet(kNumPattern1)), status, 0, -1, 0);
    InfoFixe(pattern);
    pattern.Identificateur = CProgrammesDefaut::IdentificateurPatternDefaut;
}
