// The parameter indices by name: one per keyword of the keyword list (Parametres.def), plus the few
// indices that the host and editor use but that no text file stores.
#pragma once

enum IndexParametre : int
{
#define PARAMETRE(motCle, index, flottant, genre, affecte, indexVst) k##motCle = index,
#define MOT_CLE_SEUL(motCle, flottant, genre, affecte, indexVst)
#include "state/Parametres.def"
#undef PARAMETRE
#undef MOT_CLE_SEUL
    // Indices without a keyword.
    kTYPE_FILTRE_BOUTON1 = 25, // the three filter type buttons; index 174 holds the stored type
    kTYPE_FILTRE_BOUTON2 = 26,
    kTYPE_FILTRE_BOUTON3 = 27,
    kBYPASS_EFFETS = 317,    // record float 11804
    kSELECTEUR_AB = 318,     // zone float 24533: program A or B is current
    kSAUVE_PRESET = 343,     // the save button: factory or user preset
    kVUE_PRESET_SAUVE = 347, // the two exclusive preset-view modes
    kVUE_PRESET_BIBLIOTHEQUE = 348,
    kSEQ_ANNULE1 = 364, // sequencer cancel buttons
    kSEQ_ANNULE2 = 365,
    // The plug-in options (zone floats, not program floats); 319 and 324 have none.
    kOPTION_PREMIERE = 319,
    kOPTION_CHOIX_TAILLE_GUI = 320,
    kOPTION_INCR_WHEEL = 321,
    kOPTION_EXPRESSION_AS_AFTER = 322,
    kOPTION_GUI_FOLLOW_PRESET = 323,
    kOPTION_SANS_ZONE = 324,
    kOPTION_OUTPUTLEVEL_FOLLOW_PRESET = 325,
    kOPTION_POP_UP_ACTIVE = 326,
    kOPTION_POP_UP_SWITCH_ACTIVE = 327,
    kOPTION_NOM_POP_UP_ACTIVE = 328,
    kOPTION_FREQ_AS_BPM = 329,
    kOPTION_RAFRAICHISSEMENT_VUMETRE = 330,
    kOPTION_TRI_PRESET_SOUS_GROUPE = 331,
    kOPTION_TRI_PRESET_GROUPE = 332,
    kOPTION_SUSTAIN_PEDAL = 333,
    kOPTION_TRI_PATTERN_SOUS_GROUPE = 334,
    kOPTION_TRI_PATTERN_GROUPE = 335,
    kTEXTE_GROUPE_COURANT = 349, // editor texts of the preset library: group and sub-group names
    kTEXTE_SOUS_GROUPE_COURANT = 350,
    kTEXTE_CHAMP_PREMIER = 356, // tag field names, 356-362
    kTEXTE_CHAMP_DERNIER = 362,
    kTEXTE_PRESET_COURANT = 370, // current preset name
    kTEXTE_TAG_PREMIER = 371,    // current preset's tags, 371-377 (376 has none)
    kTEXTE_TAG_SANS = 376,
    kTEXTE_TAG_DERNIER = 377,
    kTEXTE_DATE_MODIFICATION = 378,
    kTEXTE_DATE_CREATION = 379,
    kTEXTE_NOM_FICHIER = 380,
    kLISTE_PRESET_PREMIER = 381, // tag fields of the preset library selection, 381-386
    kLISTE_PRESET_DERNIER = 386,
    kLISTE_PATTERN_PREMIER = 394, // and of the pattern library selection, 394-399
    kLISTE_PATTERN_DERNIER = 399,
    kBOUTON_PROGRAMME_A = 410,
    kBOUTON_PROGRAMME_B = 411,
    kTEXTE_VERSION = 409,
    kCONTROLEUR_MIDI_SELECTION = 437,      // controller number of the slot selected in the MIDI panel
    kTEXTE_PARAMETRE_MIDI_SELECTION = 439, // name of the parameter of the selected MIDI slot
};
