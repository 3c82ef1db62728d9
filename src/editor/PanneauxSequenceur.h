// The space, module, arpeggio, curve-sequencer and zoom panels as data: their widgets in creation order
// (kind, tag, position in the panel, catalogue record, hit-test offsets) and their menus' entries. The
// first four follow the GUI size: their positions are full-size pixels, scaled when built, and each sits
// at (100, 71) full-size plus the editor's y offset. The zoom panel's positions are pixels of every size.
#pragma once

#include "state/IndexParametres.h"

namespace PanneauxSequenceur
{
enum eGenre
{
    kGenreBouton,          // knob
    kGenreSwitchXPos,      // position switch
    kGenreChoix,           // menu, filled from its entries below
    kGenreDestination,     // modulation destination menu with its sub-menus
    kGenreComposant2D,     // 2-D pad
    kGenreEditTexte,       // text field
    kGenreAffichageCourbe, // curve display
    kGenreBoutonLineaire,  // fader
    kGenreKick             // push button
};

struct stWidget
{
    eGenre genre;
    int tag;
    int x;
    int y;
    int descripteur;
    bool decalagePanneau; // hit-test offsets: the panel's corner (true) or 0, 0
};

// The corner of the panels that follow the GUI size, full-size.
inline constexpr int kXPanneau = 100;
inline constexpr int kYPanneau = 71;

// --- space panel: bitmap 301
inline constexpr int kIdFondSpace = 301;
inline constexpr stWidget kWidgetsSpace[] = {
    {kGenreBouton, kAMPLITUDE_RANDOM_DYNAMIQUE, 49, 26, 1, true}, // random motion amount
    {kGenreBouton, kVITESSE_RANDOM_DYNAMIQUE, 328, 26, 1, true},  // random motion speed
    {kGenreBouton, kANGLE_MICRO, 49, 165, 1, true},               // microphone angle
    {kGenreBouton, kVITESSE_SON, 328, 165, 1, true},              // speed of sound
    {kGenreSwitchXPos, kMURS_SPACE, 354, 127, 0, true},           // walls
    {kGenreChoix, kTYPE_SPACE_DYNAMIQUE, 49, 104, 9, false},      // dynamic mode
    {kGenreChoix, kARRANGEMENT_SPACE, 125, 210, 9, false},        // the pad's position presets
    {kGenreComposant2D, kPAD_SPACE, 105, 30, 0, false},
    {kGenreSwitchXPos, kREVERSE_TRAJECTOIRE_SPACE, 357, 88, 14, false}, // reverse trajectory
    {kGenreSwitchXPos, kSPACE_DYNAMIQUE_TRAJ_ON, 249, 209, 14, false},
    {kGenreSwitchXPos, kSPACE_DYNAMIQUE_NUM_ON, 305, 209, 14, false},
};

// --- module panel: bitmap 303
inline constexpr int kIdFondModule = 303;
inline constexpr stWidget kWidgetsModule[] = {
    {kGenreChoix, kARRANGEMENT_MODULE, 125, 210, 9, false}, // the pad's position presets
    {kGenreBouton, kMODULE1_AMOUNT1_X, 56, 142, 1, true},
    {kGenreDestination, kMENU1_DESTINATION1_X, 56, 192, 9, false},
    {kGenreBouton, kMODULE1_AMOUNT2_X, 315, 142, 1, true},
    {kGenreDestination, kMENU2_DESTINATION1_X, 316, 192, 9, false},
    {kGenreBouton, kMODULE1_AMOUNT1_Y, 56, 26, 1, true},
    {kGenreDestination, kMENU1_DESTINATION1_Y, 56, 74, 9, false},
    {kGenreBouton, kMODULE1_AMOUNT2_Y, 315, 26, 1, true},
    {kGenreDestination, kMENU2_DESTINATION1_Y, 316, 74, 9, false},
    {kGenreChoix, kTYPE_MODUL_DYNAMIQUE, 56, 112, 9, false}, // dynamic mode
    {kGenreBouton, kVITESSE_RANDOM_MODUL, 315, 84, 1, true}, // random speed
    {kGenreComposant2D, kPAD_MODULE, 127, 27, 1, false},
    {kGenreSwitchXPos, kREVERSE_TRAJECTOIRE_MODUL, 360, 127, 14, false}, // reverse trajectory
    {kGenreSwitchXPos, kMODU_DYNAMIQUE_TRAJ_ON, 244, 209, 14, false},
    {kGenreSwitchXPos, kMODU_DYNAMIQUE_NUM_ON, 299, 209, 14, false},
};

// --- arpeggio panel: bitmap 304
inline constexpr int kIdFondArpeggio = 304;
inline constexpr stWidget kWidgetsArpeggio[] = {
    {kGenreChoix, kARP_NB_OCTAVES, 24, 47, 10, false}, // octaves
    {kGenreChoix, kARP_TYPE_JEUX, 80, 47, 12, false},  // pattern type
    {kGenreEditTexte, kARP_CHORD_SEQUENCE, 285, 47, 7, false},
    {kGenreChoix, kARP_NBR_STEP, 226, 47, 10, false},     // steps
    {kGenreBouton, kARP_SWING, 19, 92, 1, true},          // swing
    {kGenreBouton, kARP_GATE, 135, 92, 1, true},          // gate
    {kGenreBouton, kDETUNE, 163, 214, 1, true},           // detune
    {kGenreBouton, kPRESSURE_AMOUNT, 226, 214, 1, true},  // pressure amount
    {kGenreBouton, kVELOCITE_AMOUNT, 289, 214, 1, true},  // velocity amount
    {kGenreBouton, kPITCH_BEND_RANGE, 349, 214, 1, true}, // pitch-bend range
    {kGenreChoix, kMODE_JEUX, 13, 248, 12, false},        // play mode
    {kGenreChoix, kNBR_UNISSON, 13, 268, 12, false},      // unison
};

// How a menu's current entry is set once it is filled.
enum eCourant
{
    kCourantInchange, // as the catalogue left it
    kCourantPremier,  // entry 0
    kCourantParametre // the parameter's value, truncated
};
struct stMenu
{
    int tag;
    const char* const* entrees;
    int nombre;
    eCourant courant;
};
inline constexpr const char* kEntreesTypeSpace[] = {"Off", "Aquarium", "Magnet", "Path"};
inline constexpr const char* kEntreesSelectSpace[] = {"Init Pos.", "Center",      "Around",
                                                      "Raw",       "Random Wide", "Random Tiny"};
inline constexpr const char* kEntreesSelectModulSpace[] = {"Init Pos.", "Center",      "Around",     "Raw",
                                                           "Colon",     "Random Wide", "Random Tiny"};
inline constexpr const char* kEntreesTypeModul[] = {"Off", "Path"};
inline constexpr const char* kEntreesOctaves[] = {"1", "2", "3"};
inline constexpr const char* kEntreesTypeJeux[] = {"Free", "Changed by Note", "Changed by Cycle"};
inline constexpr const char* kEntreesSteps[] = {"Free", "2", "3", "4", "5", "6", "7", "8"};
inline constexpr const char* kEntreesModeJeux[] = {"POLY Circular", "POLY Reset", "MONO Low priority",
                                                   "MONO High priority", "MONO Last priority"};
inline constexpr const char* kEntreesUnison[] = {"Unison Off",          "Unison On: 2 voices",
                                                 "Unison On: 3 voices", "Unison On: 4 voices",
                                                 "Unison On: 5 voices", "Unison On: 6 voices"};
template <int N> constexpr stMenu Menu(int tag, const char* const (&e)[N], eCourant c)
{
    return {tag, e, N, c};
}
inline constexpr stMenu kMenus[] = {
    Menu(283, kEntreesTypeSpace, kCourantInchange),       Menu(459, kEntreesSelectSpace, kCourantPremier),
    Menu(460, kEntreesSelectModulSpace, kCourantPremier), Menu(287, kEntreesTypeModul, kCourantInchange),
    Menu(293, kEntreesOctaves, kCourantParametre),        Menu(294, kEntreesTypeJeux, kCourantParametre),
    Menu(296, kEntreesSteps, kCourantParametre),          Menu(298, kEntreesModeJeux, kCourantParametre),
    Menu(297, kEntreesUnison, kCourantParametre),
};

// --- the pads' elements
inline constexpr int kNbrVoix = 16;
inline constexpr int kTailleTrajectoire = 128;
inline constexpr int kIdMicro = 101;
inline constexpr int kIdVoixSelection = 102;
inline constexpr int kIdVoix = 103;
inline constexpr int kIdVoixTroisieme = 105;
inline constexpr int kFramesMicro = 31;
inline constexpr int kToucheVoix = 8; // full-size width and height of a voice's hit area
struct stMicro
{
    int xParametre;
    int framesInverses;
};
inline constexpr stMicro kMicros[] = {{73, 1}, {74, 0}};
inline constexpr int kPremierXSource = 75;
inline constexpr int kPremierYSource = 91;
inline constexpr int kPremierXModule = 107;
inline constexpr int kPremierYModule = 123;

// --- curve-sequencer panel: bitmap 302
inline constexpr int kIdFondCourbe = 302;
inline constexpr int kNbrPistes = 8;
inline constexpr stWidget kWidgetsCourbe[] = {
    {kGenreAffichageCourbe, kCOURBE_PISTES, 91, 29, 0, false},
    {kGenreSwitchXPos, kSEQ_CHECK1, 77, 48, 3, false}, // the eight track checks
    {kGenreSwitchXPos, kSEQ_CHECK2, 77, 61, 3, false},
    {kGenreSwitchXPos, kSEQ_CHECK3, 77, 74, 3, false},
    {kGenreSwitchXPos, kSEQ_CHECK4, 77, 87, 3, false},
    {kGenreSwitchXPos, kSEQ_CHECK5, 77, 100, 3, false},
    {kGenreSwitchXPos, kSEQ_CHECK6, 77, 113, 3, false},
    {kGenreSwitchXPos, kSEQ_CHECK7, 77, 126, 3, false},
    {kGenreSwitchXPos, kSEQ_CHECK8, 77, 139, 3, false},
    {kGenreSwitchXPos, kSEQ_CHECK_VELO, 69, 154, 3, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE, 59, 48, 3, false}, // the eight tracks' second switches
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 1, 59, 61, 3, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 2, 59, 74, 3, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 3, 59, 87, 3, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 4, 59, 100, 3, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 5, 59, 113, 3, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 6, 59, 126, 3, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_DERNIERE, 59, 139, 3, false},
    {kGenreKick, kDECALE_AVANT, 59, 203, 9, false},
    {kGenreKick, kDECALE_ARRIERE, 73, 203, 8, false},
    {kGenreBoutonLineaire, kSEQ_ZOOM_OCTAVE_OFFSET, 368, 30, 0, false}, // octave offset
    {kGenreKick, kMOINS_OCTAVES, 368, 186, 8, false},
    {kGenreKick, kPLUS_OCTAVES, 368, 198, 9, false},
    {kGenreSwitchXPos, kZOOM_SEQUENCEUR, 65, 178, 24, false},
};
// Index in kWidgetsCourbe of the first push button: the switches' looks are pushed before it.
inline constexpr int kPremierKickCourbe = 18;
inline constexpr int kIdBoutonCourbe1 = 5006;
inline constexpr int kIdBoutonCourbe2 = 5007;
inline constexpr int kIdsFaderCourbe[] = {5001, 5003, 5002};

// --- zoom panel: bitmap 8013, draggable, at (background width / 2 + 88 - its width / 2, 55)
inline constexpr int kIdFondZoom = 8013;
inline constexpr int kDecalageZoom = 88;
inline constexpr int kHautZoom = 55;
inline constexpr stWidget kWidgetsZoom[] = {
    {kGenreAffichageCourbe, kCOURBE_ZOOM, 118, 22, 1, false},
    {kGenreSwitchXPos, kSEQ_CHECK1, 57, 64, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK2, 57, 91, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK3, 57, 118, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK4, 57, 145, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK5, 57, 172, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK6, 57, 199, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK7, 57, 226, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK8, 57, 253, 25, false},
    {kGenreSwitchXPos, kSEQ_CHECK_VELO, 45, 298, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE, 37, 64, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 1, 37, 91, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 2, 37, 118, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 3, 37, 145, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 4, 37, 172, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 5, 37, 199, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_PREMIERE + 6, 37, 226, 25, false},
    {kGenreSwitchXPos, kPISTE_EDITEE_DERNIERE, 37, 253, 25, false},
    {kGenreKick, kDECALE_ARRIERE, 26, 421, 15, false},
    {kGenreKick, kDECALE_AVANT, 53, 421, 16, false},
    {kGenreBoutonLineaire, kSEQ_ZOOM_OCTAVE_OFFSET, 649, 23, 1, false},
    {kGenreKick, kMOINS_OCTAVES, 649, 428, 15, false},
    {kGenreKick, kPLUS_OCTAVES, 649, 451, 16, false},
    {kGenreKick, kFERMETURE, 28, 358, 3, false},
};
inline constexpr int kPremierKickZoom = 18;
inline constexpr int kIdBoutonZoom = 8806;
inline constexpr int kIdsFaderZoom[] = {8801, 8803, 8803};
struct stMarge
{
    int jeu, droite, haut, bas, retrait;
};
inline constexpr stMarge kMargesZoom[] = {{0, 6, 5, 5, 4}, {1, 7, 9, 11, 6}, {2, 7, 9, 11, 6}};
} // namespace PanneauxSequenceur
