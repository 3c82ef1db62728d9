#include "state/TableMotsCles.h"

#include "state/AccesFlottant.h"

#include <array>
#include <cstring>

namespace
{
constexpr int SansIndex = CTableMotsCles::SansIndex;
constexpr int SansChamp = CTableMotsCles::SansChamp;

constexpr stMotCle sTableMotsCles[] = {
    {"KNOB_PLAYER1", 0, 11836, 1, true, true},
    {"KNOB_PLAYER2", 1, 11837, 1, true, true},
    {"KNOB_PLAYER3", 2, 11838, 1, true, true},
    {"KNOB_PLAYER4", 3, 11839, 1, true, true},
    {"KNOB_PLAYER5", 4, 11840, 1, true, true},
    {"KNOB_PLAYER6", 5, 11841, 1, true, true},
    {"KNOB_PLAYER7", 6, 11842, 1, true, true},
    {"KNOB_PLAYER8", 7, 11843, 1, true, true},
    {"VOLUME_GENERAL", 8, 314, 1, true, true},
    {"GLOBAL_TUNE", 9, 317, 1, false, false},
    {"PITCH_BEND", 10, SansChamp, 1, false, true},
    {"MOLETTE", 11, 323, 1, true, true},
    {"CLOCK_RATE", 12, 319, 1, true, true},
    {"ARP_ON", 13, 105, 1, true, true},
    {"ARP_POLY", 14, 131, 1, true, true},
    {"ARP_UP", 15, 106, 1, true, true},
    {"ARP_DOWN", 16, 107, 1, true, true},
    {"ARP_OCTAVE", 17, 108, 1, true, true},
    {"CLOCK_RATE_SYNC", 18, 320, 1, true, true},
    {"KEYB_HOLD", 19, SansChamp, 1, false, true},
    {"DELAY_ON", 20, 3435, 1, true, true},
    {"CHORUS_ON", 21, 3428, 1, true, true},
    {"PHASER_ON", 22, 11780, 1, true, true},
    {"EQ_ON", 23, 11788, 1, true, true},
    {"ADSR2_TIME_FACTOR", 24, 134, 1, true, true},
    {"ADSR2_KEY_TRACK", 28, 135, 1, true, true},
    {"COARSE_TUNE_OSCILLATEUR1", 29, 2, 1, true, true},
    {"WAVE_OSCILLATEUR1", 30, 3, 1, true, true},
    {"COARSE_TUNE_OSCILLATEUR2", 31, 5, 1, true, true},
    {"WAVE_OSCILLATEUR2", 32, 6, 1, true, true},
    {"LEVEL_OSCILLATEUR2", 33, 7, 1, true, true},
    {"FREQUENCE_FILTRE", 34, 8, 1, true, true},
    {"RESONNANCE_FILTRE", 35, 9, 1, true, true},
    {"KEYB_AMOUNT_FILTRE", 36, 10, 1, true, true},
    {"ADSR2_AMOUNT_FILTRE", 37, 11, 1, true, true},
    {"OVERDRIVE_FILTRE", 38, 12, 1, true, true},
    {"ADSR1_ATTAQUE", 39, 13, 1, true, true},
    {"ADSR1_DECAY", 40, 14, 1, true, true},
    {"ADSR1_SUSTAIN", 41, 15, 1, true, true},
    {"ADSR1_RELEASE", 42, 16, 1, true, true},
    {"ADSR2_ATTAQUE", 43, 17, 1, true, true},
    {"ADSR2_DECAY", 44, 18, 1, true, true},
    {"ADSR2_SUSTAIN", 45, 19, 1, true, true},
    {"ADSR2_RELEASE", 46, 20, 1, true, true},
    {"LFO1_RATE", 47, 85, 1, true, true},
    {"LFO1_DELAY", 48, 87, 1, true, true},
    {"LFO1_FADE", 49, 88, 1, true, true},
    {"LFO2_RATE", 50, 89, 1, true, true},
    {"LFO2_DELAY", 51, 91, 1, true, true},
    {"LFO2_FADE", 52, 92, 1, true, true},
    {"LFO_AMOUNT", 53, 93, 1, true, true},
    {"NOISE_AMOUNT", 54, 94, 1, true, true},
    {"ADSR2_AMOUNT", 55, 95, 1, true, true},
    {"VCO2_AMOUNT", 56, 96, 1, true, true},
    {"VELOCITE_AMOUNT", 57, 123, 1, true, true},
    {"PRESSURE_AMOUNT", 58, 124, 1, true, true},
    {"SOURCE1_AMOUNT", 59, 97, 1, true, true},
    {"SOURCE2_AMOUNT", 60, 98, 1, true, true},
    {"GLIDE", 61, 321, 1, true, true},
    {"DETUNE", 62, 318, 1, true, true},
    {"DELAY_TIME_LEFT", 63, 3429, 1, true, true},
    {"DELAY_TIME_RIGHT", 64, 3430, 1, true, true},
    {"DELAY_FEEDBACK_LEFT", 65, 3431, 1, true, true},
    {"DELAY_FEEDBACK_RIGHT", 66, 3432, 1, true, true},
    {"DELAY_DRYWET", 67, 3433, 1, true, true},
    {"CHORUS_SPEED", 68, 3423, 1, true, true},
    {"CHORUS_AMOUNT", 69, 3425, 1, true, true},
    {"CHORUS_DRYWET", 70, 3427, 1, true, true},
    {"VITESSE_SON", 71, 3472, 1, true, true},
    {"ANGLE_MICRO", 72, 3473, 1, true, true},
    {"MICRO0_X", 73, 3468, 1, true, true},
    {"MICRO1_X", 74, 3470, 1, true, true},
    {"SOURCE0_X", 75, 3436, 1, true, true},
    {"SOURCE1_X", 76, 3437, 1, true, true},
    {"SOURCE2_X", 77, 3438, 1, true, true},
    {"SOURCE3_X", 78, 3439, 1, true, true},
    {"SOURCE4_X", 79, 3440, 1, true, true},
    {"SOURCE5_X", 80, 3441, 1, true, true},
    {"SOURCE6_X", 81, 3442, 1, true, true},
    {"SOURCE7_X", 82, 3443, 1, true, true},
    {"SOURCE8_X", 83, 3444, 1, true, true},
    {"SOURCE9_X", 84, 3445, 1, true, true},
    {"SOURCE10_X", 85, 3446, 1, true, true},
    {"SOURCE11_X", 86, 3447, 1, true, true},
    {"SOURCE12_X", 87, 3448, 1, true, true},
    {"SOURCE13_X", 88, 3449, 1, true, true},
    {"SOURCE14_X", 89, 3450, 1, true, true},
    {"SOURCE15_X", 90, 3451, 1, true, true},
    {"SOURCE0_Y", 91, 3452, 1, true, true},
    {"SOURCE1_Y", 92, 3453, 1, true, true},
    {"SOURCE2_Y", 93, 3454, 1, true, true},
    {"SOURCE3_Y", 94, 3455, 1, true, true},
    {"SOURCE4_Y", 95, 3456, 1, true, true},
    {"SOURCE5_Y", 96, 3457, 1, true, true},
    {"SOURCE6_Y", 97, 3458, 1, true, true},
    {"SOURCE7_Y", 98, 3459, 1, true, true},
    {"SOURCE8_Y", 99, 3460, 1, true, true},
    {"SOURCE9_Y", 100, 3461, 1, true, true},
    {"SOURCE10_Y", 101, 3462, 1, true, true},
    {"SOURCE11_Y", 102, 3463, 1, true, true},
    {"SOURCE12_Y", 103, 3464, 1, true, true},
    {"SOURCE13_Y", 104, 3465, 1, true, true},
    {"SOURCE14_Y", 105, 3466, 1, true, true},
    {"SOURCE15_Y", 106, 3467, 1, true, true},
    {"MODULE1_0_X", 107, 7603, 1, true, true},
    {"MODULE1_1_X", 108, 7604, 1, true, true},
    {"MODULE1_2_X", 109, 7605, 1, true, true},
    {"MODULE1_3_X", 110, 7606, 1, true, true},
    {"MODULE1_4_X", 111, 7607, 1, true, true},
    {"MODULE1_5_X", 112, 7608, 1, true, true},
    {"MODULE1_6_X", 113, 7609, 1, true, true},
    {"MODULE1_7_X", 114, 7610, 1, true, true},
    {"MODULE1_8_X", 115, 7611, 1, true, true},
    {"MODULE1_9_X", 116, 7612, 1, true, true},
    {"MODULE1_10_X", 117, 7613, 1, true, true},
    {"MODULE1_11_X", 118, 7614, 1, true, true},
    {"MODULE1_12_X", 119, 7615, 1, true, true},
    {"MODULE1_13_X", 120, 7616, 1, true, true},
    {"MODULE1_14_X", 121, 7617, 1, true, true},
    {"MODULE1_15_X", 122, 7618, 1, true, true},
    {"MODULE1_0_Y", 123, 7619, 1, true, true},
    {"MODULE1_1_Y", 124, 7620, 1, true, true},
    {"MODULE1_2_Y", 125, 7621, 1, true, true},
    {"MODULE1_3_Y", 126, 7622, 1, true, true},
    {"MODULE1_4_Y", 127, 7623, 1, true, true},
    {"MODULE1_5_Y", 128, 7624, 1, true, true},
    {"MODULE1_6_Y", 129, 7625, 1, true, true},
    {"MODULE1_7_Y", 130, 7626, 1, true, true},
    {"MODULE1_8_Y", 131, 7627, 1, true, true},
    {"MODULE1_9_Y", 132, 7628, 1, true, true},
    {"MODULE1_10_Y", 133, 7629, 1, true, true},
    {"MODULE1_11_Y", 134, 7630, 1, true, true},
    {"MODULE1_12_Y", 135, 7631, 1, true, true},
    {"MODULE1_13_Y", 136, 7632, 1, true, true},
    {"MODULE1_14_Y", 137, 7633, 1, true, true},
    {"MODULE1_15_Y", 138, 7634, 1, true, true},
    {"MODULE1_AMOUNT1_X", 139, 7635, 1, true, true},
    {"MODULE1_AMOUNT1_Y", 140, 7636, 1, true, true},
    {"MODULE1_AMOUNT2_X", 141, 7637, 1, true, true},
    {"MODULE1_AMOUNT2_Y", 142, 7638, 1, true, true},
    {"AMPLITUDE_RANDOM_DYNAMIQUE", 143, 11775, 1, true, true},
    {"VITESSE_RANDOM_DYNAMIQUE", 144, 11776, 1, true, true},
    {"VITESSE_RANDOM_MODUL", 145, 11756, 1, true, true},
    {"ARP_SWING", 146, 11778, 1, true, true},
    {"ARP_GATE", 147, 11779, 1, true, true},
    {"PHASER_SPEED", 148, 11781, 1, true, true},
    {"PHASER_AMOUNT", 149, 11782, 1, true, true},
    {"PHASER_DEPHASE", 150, 11783, 1, true, true},
    {"PHASER_RESONNANCE", 151, 11784, 1, true, true},
    {"PHASER_SWEEP", 152, 11785, 1, true, true},
    {"PHASER_DRYWET", 153, 11786, 1, true, true},
    {"EQ_FREQ1", 154, 11791, 1, true, true},
    {"EQ_RES1", 155, 11792, 1, true, true},
    {"EQ_GAIN1", 156, 11793, 1, true, true},
    {"EQ_FREQ2", 157, 11794, 1, true, true},
    {"EQ_RES2", 158, 11795, 1, true, true},
    {"EQ_GAIN2", 159, 11796, 1, true, true},
    {"TEMPS_PREDELAI", 160, 11798, 1, true, true},
    {"TEMPS_DIFFUSION", 161, 11799, 1, true, true},
    {"FREQ_DIFFUSION", 162, 11800, 1, true, true},
    {"LEVEL_DIFFUSION", 163, 11803, 1, true, true},
    {"ACTIF_GENERAL", 164, 0, 1, true, true},
    {"VOLUME1_3_OSCILLATEUR1", 165, 73, 1, true, true},
    {"VOLUME2_3_OSCILLATEUR1", 166, 74, 1, true, true},
    {"DETUNE_UPPER", 167, 313, 1, true, true},
    {"DETUNE_OSCILLATEUR2", 168, 75, 1, true, true},
    {"SYNCHRO_OSCILLATEUR2", 169, 76, 1, true, true},
    {"KEYB_OFF_OSCILLATEUR2", 170, 77, 1, true, true},
    {"LOW_FREQ_OSCILLATEUR2", 171, 78, 1, true, true},
    {"VOLUME1_3_NOISE", 172, 79, 1, true, true},
    {"VOLUME2_3_NOISE", 173, 80, 1, true, true},
    {"TYPE_FILTRE_PARAM", 174, 81, 1, true, true},
    {"ADSR2_LOOP", 175, 84, 1, true, true},
    {"ADSR_KEY_TRACK", 176, 83, 1, true, true},
    {"PRE_FILTER_DRIVE", 177, 82, 1, true, true},
    {"STEREO_ON", 178, 316, 1, true, true},
    {"LFO1_TRIANGLE", 179, 60, 1, true, true},
    {"LFO1_SQUARE", 180, 61, 1, true, true},
    {"LFO1_RAMPE", 181, 62, 1, true, true},
    {"LFO1_SAW", 182, 63, 1, true, true},
    {"LFO1_NOISE", 183, 64, 1, true, true},
    {"LFO1_MIDI_SYNC", 184, 65, 1, true, true},
    {"LFO2_TRIANGLE", 185, 67, 1, true, true},
    {"LFO2_SQUARE", 186, 68, 1, true, true},
    {"LFO2_RAMPE", 187, 69, 1, true, true},
    {"LFO2_SAW", 188, 70, 1, true, true},
    {"LFO2_NOISE", 189, 71, 1, true, true},
    {"LFO2_MIDI_SYNC", 190, 72, 1, true, true},
    {"LFO_MONOPHONIQUE", 191, 27, 1, true, true},
    {"LFO_WHEEL", 192, 21, 1, true, true},
    {"LFO_TRIGG_RESET", 193, 28, 1, true, true},
    {"LFO_VCO1", 194, 22, 1, true, true},
    {"LFO_VCO2", 195, 23, 1, true, true},
    {"LFO_WAVE1", 196, 24, 1, true, true},
    {"LFO_WAVE2", 197, 25, 1, true, true},
    {"LFO_VCF", 198, 26, 1, true, true},
    {"NOISE_WHEEL", 199, 29, 1, true, true},
    {"NOISE_S_H", 200, 30, 1, true, true},
    {"NOISE_VCO1", 201, 31, 1, true, true},
    {"NOISE_VCO2", 202, 32, 1, true, true},
    {"NOISE_WAVE1", 203, 33, 1, true, true},
    {"NOISE_WAVE2", 204, 34, 1, true, true},
    {"NOISE_VCF", 205, 35, 1, true, true},
    {"ADSR2_WHEEL", 206, 36, 1, true, true},
    {"ADSR2_VCO1", 207, 37, 1, true, true},
    {"ADSR2_VCO2", 208, 38, 1, true, true},
    {"ADSR2_WAVE1", 209, 39, 1, true, true},
    {"ADSR2_WAVE2", 210, 40, 1, true, true},
    {"VCO2_WHEEL", 211, 41, 1, true, true},
    {"VCO2_VCA", 212, 42, 1, true, true},
    {"VCO2_VCO1", 213, 43, 1, true, true},
    {"VCO2_WAVE1", 214, 44, 1, true, true},
    {"VCO2_VCF", 215, 45, 1, true, true},
    {"PRESSURE_ON", 216, 54, 1, true, true},
    {"VELOCITY_ATTACK", 217, 55, 1, true, true},
    {"VELOCITY_DECAY", 218, 56, 1, true, true},
    {"VELOCITY_VCA", 219, 57, 1, true, true},
    {"VELOCITY_VCF", 220, 58, 1, true, true},
    {"SOURCE1_DESTINATION1", 221, 46, 1, true, true},
    {"SOURCE1_DESTINATION2", 222, 47, 1, true, true},
    {"SOURCE1_DESTINATION3", 223, 48, 1, true, true},
    {"SOURCE1_DESTINATION4", 224, 49, 1, true, true},
    {"SOURCE2_DESTINATION1", 225, 50, 1, true, true},
    {"SOURCE2_DESTINATION2", 226, 51, 1, true, true},
    {"SOURCE2_DESTINATION3", 227, 52, 1, true, true},
    {"SOURCE2_DESTINATION4", 228, 53, 1, true, true},
    {"SEQUENCER_REC", 229, 334, 1, true, true},
    {"SEQUENCER_VOICE_SELECT1", 230, 115, 1, true, true},
    {"SEQUENCER_VOICE_SELECT2", 231, 116, 1, true, true},
    {"SEQUENCER_VOICE_SELECT3", 232, 117, 1, true, true},
    {"SEQUENCER_VOICE_SELECT4", 233, 118, 1, true, true},
    {"SEQUENCER_VOICE_SELECT5", 234, 119, 1, true, true},
    {"SEQUENCER_VOICE_SELECT6", 235, 120, 1, true, true},
    {"SEQUENCER_VOICE_SELECT7", 236, 121, 1, true, true},
    {"SEQUENCER_VOICE_SELECT8", 237, 122, 1, true, true},
    {"SEQUENCER_PLAY", 238, 336, 1, true, true},
    {"SEQUENCER_TRIGG_PLAY", 239, 335, 1, true, true},
    {"SEQUENCER_TUNED", 240, 337, 1, true, true},
    {"SEQUENCER_STEP", 241, 338, 1, true, true},
    {"SEQ_PAS_SUIVANT", 242, SansChamp, 1, false, true},
    {"SEQ_PAS_PRECEDENT", 243, SansChamp, 1, false, true},
    {"SEQ_NRB_CLOCK", 244, 339, 1, true, true},
    {"LEGATO_ON", 245, 109, 1, true, true},
    {"PORTAMENTO_ON", 246, 114, 1, true, true},
    {"GLISSENDO_ON", 247, 110, 1, true, true},
    {"PITCH_BEND_RANGE", 248, 328, 1, true, true},
    {"DELAY_SYNCHRO", 249, 3434, 1, true, true},
    {"CHORUS_TYPE", 250, 3424, 1, true, true},
    {"REVERB_ON", 251, 11797, 1, true, true},
    {"TYPE_DIFFUSION", 252, 11801, 1, true, true},
    {"TYPE_HP_DIFFUSION", 253, 11802, 1, true, true},
    {"MURS_SPACE", 254, 11787, 1, true, true},
    {"ADSR_TIME_FACTOR", 255, 125, 1, true, true},
    {"EQ_F1_ON", 256, 11789, 1, true, true},
    {"EQ_F2_ON", 257, 11790, 1, true, true},
    {"MEMU_PLAYER1", 258, 11844, 1, true, true},
    {"MEMU_PLAYER2", 259, 11845, 1, true, true},
    {"MEMU_PLAYER3", 260, 11846, 1, true, true},
    {"MEMU_PLAYER4", 261, 11847, 1, true, true},
    {"MEMU_PLAYER5", 262, 11848, 1, true, true},
    {"MEMU_PLAYER6", 263, 11849, 1, true, true},
    {"MEMU_PLAYER7", 264, 11850, 1, true, true},
    {"MEMU_PLAYER8", 265, 11851, 1, true, true},
    {"FILTRE_NOISE", 266, 127, 1, true, true},
    {"TYPE_NOISE", 267, 126, 1, true, true},
    {"TYPE_MOD_NOISE_LFO2", 268, 128, 1, true, true},
    {"TYPE_LFO1_SINE_TRI", 269, 129, 1, true, true},
    {"TYPE_LFO2_SINE_TRI", 270, 130, 1, true, true},
    {"TYPE_VELO_VCA_ADDITIVE", 271, 11773, 1, true, true},
    {"TYPE_MODULATION_NOUVELLE", 272, 11774, 1, true, true},
    {"MENU_SOURCE1", 273, 99, 1, true, true},
    {"MENU_SOURCE2", 274, 100, 1, true, true},
    {"MENU_DESTINATION1", 275, 101, 1, true, true},
    {"MENU_DESTINATION2", 276, 102, 1, true, true},
    {"MENU_DESTINATION3", 277, 103, 1, true, true},
    {"MENU_DESTINATION4", 278, 104, 1, true, true},
    {"MENU1_DESTINATION1_X", 279, 7639, 1, true, true},
    {"MENU1_DESTINATION1_Y", 280, 7640, 1, true, true},
    {"MENU2_DESTINATION1_X", 281, 7641, 1, true, true},
    {"MENU2_DESTINATION1_Y", 282, 7642, 1, true, true},
    {"TYPE_SPACE_DYNAMIQUE", 283, 11777, 1, true, true},
    {"TRAJECTOIRE_NBR_POINT", 284, SansChamp, 3, false, false},
    {"SPACE_DYNAMIQUE_TRAJ_ON", 285, 7587, 1, true, true},
    {"SPACE_DYNAMIQUE_NUM_ON", 286, 7588, 1, true, true},
    {"TYPE_MODUL_DYNAMIQUE", 287, 11757, 1, true, true},
    {"TRAJECTOIRE_MODUL_NBR_POINT", 288, SansChamp, 3, false, false},
    {"MODU_DYNAMIQUE_TRAJ_ON", 289, 11758, 1, true, true},
    {"MODU_DYNAMIQUE_NUM_ON", 290, 11759, 1, true, true},
    {"REVERSE_TRAJECTOIRE_SPACE", 291, 7570, 1, true, true},
    {"REVERSE_TRAJECTOIRE_MODUL", 292, 11739, 1, true, true},
    {"ARP_NB_OCTAVES", 293, 133, 1, true, true},
    {"ARP_TYPE_JEUX", 294, 132, 1, true, true},
    {"ARP_CHORD_SEQUENCE", 295, SansChamp, 2, false, false},
    {"ARP_NBR_STEP", 296, 137, 1, true, true},
    {"NBR_UNISSON", 297, 325, 1, true, true},
    {"MODE_JEUX", 298, 324, 1, true, true},
    {"SELECT_UPPER_LOWER", 299, 333, 1, true, true},
    {"SEQUENCEUR", 300, SansChamp, 3, false, false},
    {"SELECT_AFFICHAGE", 301, 326, 1, true, true},
    {"SELECT_AFFICHAGE_EFFECT", 302, 327, 1, true, true},
    {"SELECT_LFO", 303, 332, 1, true, true},
    {"NBR_VOICE_POLYPHONY", 304, 329, 1, true, true},
    {"SEQ_CHECK1", 305, 3412, 1, true, true},
    {"SEQ_CHECK2", 306, 3413, 1, true, true},
    {"SEQ_CHECK3", 307, 3414, 1, true, true},
    {"SEQ_CHECK4", 308, 3415, 1, true, true},
    {"SEQ_CHECK5", 309, 3416, 1, true, true},
    {"SEQ_CHECK6", 310, 3417, 1, true, true},
    {"SEQ_CHECK7", 311, 3418, 1, true, true},
    {"SEQ_CHECK8", 312, 3419, 1, true, true},
    {"SEQ_CHECK_VELO", 313, 3420, 1, true, true},
    {"SEQ_ZOOM_OCTAVE_OFFSET", 314, 3422, 1, true, true},
    {"SEQ_ZOOM_OCTAVE", 315, 3421, 1, true, true},
    {"BALANCE", 491, 315, 1, true, true},
    {"RANGE_OSCILLATEUR1", SansIndex, 1, 0, true, false},
    {"RANGE_OSCILLATEUR2", SansIndex, 4, 0, true, false},

};

constexpr int Compte(bool stMotCle::*drapeau)
{
    int n = 0;
    for (const stMotCle& e : sTableMotsCles)
        n += (e.*drapeau) ? 1 : 0;
    return n;
}

constexpr int CompteEcrits()
{
    int n = 0;
    for (const stMotCle& e : sTableMotsCles)
        n += e.Index != SansIndex ? 1 : 0;
    return n;
}

static_assert(CompteEcrits() == CTableMotsCles::NombreMotsCles);
static_assert(Compte(&stMotCle::Affecte) == CTableMotsCles::NombreMotsClesAffecte);
static_assert(Compte(&stMotCle::IndexVST) == CTableMotsCles::NombreMotsClesIndexVST);

constexpr int NombreIndex = 497;

// Index to entry, built once from the table.
constexpr std::array<short, NombreIndex> ConstruitParIndex()
{
    std::array<short, NombreIndex> t{};
    for (short& v : t)
        v = -1;
    for (int i = 0; i < static_cast<int>(std::size(sTableMotsCles)); ++i)
        if (sTableMotsCles[i].Index >= 0) t[sTableMotsCles[i].Index] = static_cast<short>(i);
    return t;
}
constexpr std::array<short, NombreIndex> sParIndex = ConstruitParIndex();

const stMotCle* Recherche(const char* motCle, bool stMotCle::*liste)
{
    if (motCle == nullptr) return nullptr;
    for (const stMotCle& e : sTableMotsCles)
        if ((e.*liste) && std::strcmp(e.MotCle, motCle) == 0) return &e;
    return nullptr;
}
} // namespace

std::span<const stMotCle> CTableMotsCles::Entrees()
{
    return sTableMotsCles;
}

const stMotCle* CTableMotsCles::ParIndex(int index)
{
    if (index < 0 || index >= NombreIndex || sParIndex[index] < 0) return nullptr;
    return &sTableMotsCles[sParIndex[index]];
}

int CTableMotsCles::NomParametre(const ParamProgramme_2_0& programme, char* motCle, float* valeur, int index,
                                 char* texte)
{
    const stMotCle* e = ParIndex(index);
    if (e == nullptr)
    {
        std::strcpy(motCle, MotCleParDefaut);
        return kSansMotCle;
    }
    std::strcpy(motCle, e->MotCle);
    switch (e->Genre)
    {
    case kMotCleTexte:
        if (texte != nullptr)
        {
            std::memcpy(texte, programme.SequenceAccord, sizeof(programme.SequenceAccord));
            texte[sizeof(programme.SequenceAccord) - 1] = 0;
        }
        break;
    case kMotCleBloc:
        *valeur = 0.0f;
        break;
    default:
        *valeur = e->Flottant == SansChamp ? 0.0f : LireFlottant(programme.Valeurs[e->Flottant]);
        break;
    }
    return e->Genre;
}

int CTableMotsCles::IndexVST(const char* motCle)
{
    const stMotCle* e = Recherche(motCle, &stMotCle::IndexVST);
    return e != nullptr ? e->Index : 0;
}

int CTableMotsCles::AffecteParametre(ParamProgramme_2_0& programme, const char* motCle, float valeur,
                                     const stReglesAffectation& regles)
{
    const stMotCle* e = Recherche(motCle, &stMotCle::Affecte);
    if (e == nullptr) return 0;
    float* v = programme.Valeurs;
    switch (e->Flottant)
    {
    case FlottantProgramme::AdsrTimeFactor:
        EcrireFlottant(v[FlottantProgramme::AdsrTimeFactor], valeur);
        EcrireFlottant(v[FlottantProgramme::Adsr2TimeFactor], valeur);
        return 1;
    case FlottantProgramme::AdsrKeyTrack:
        EcrireFlottant(v[FlottantProgramme::AdsrKeyTrack], valeur);
        EcrireFlottant(v[FlottantProgramme::Adsr2KeyTrack], valeur);
        return 1;
    case 30: // NOISE_S_H did not exist before layout version 2
        EcrireFlottant(v[30], regles.VersionCopie < 2.0f ? 0.0f : valeur);
        return 1;
    case FlottantProgramme::SequencerRec:
        EcrireFlottant(v[FlottantProgramme::SequencerRec], 0.0f);
        return 1;
    case FlottantProgramme::SelectAffichage:
    case FlottantProgramme::SelectAffichageEffect:
    case FlottantProgramme::SelectLfo:
        if (!regles.GuiSuitPreset) return 0;
        break;
    case FlottantProgramme::VolumeGeneral:
        if (!regles.NiveauSuitPreset) return 0;
        break;
    default:
        break;
    }
    EcrireFlottant(v[e->Flottant], valeur);
    return 1;
}
