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
    kCONTROLEUR_MIDI_SELECTION = 437, // controller number of the slot selected in the MIDI panel
    kTEXTE_PARAMETRE_MIDI_SELECTION =
        439, // name of the parameter of the selected MIDI slot
             // The editor's own controls: buttons, menus, texts and displays that act in the editor or ask
             // the plug-in for an action, and that no program stores.
    kMENU_GROUPE_PRESET = 337, // the player's three preset menus: group, sub-group, preset
    kMENU_SOUS_GROUPE_PRESET = 338,
    kMENU_PRESET = 339,
    kMENU_PATTERN = 340,       // the sequencer's pattern menu
    kCOPIE_PROGRAMME = 342,    // copies the current program into the other one
    kINFORMATION_PRESET = 344, // the preset information panel; asks the plug-in for a save as new
    kNOUVEAU_PRESET = 345,
    kBROWSER_PROGRAMME = 346,
    kSAUVE_PATTERN = 351,
    kSAUVE_BROWSER = 352, // the browser's save, save-as, import and close buttons
    kSAUVE_SOUS_BROWSER = 353,
    kIMPORT_BROWSER = 354,
    kFERME_BROWSER = 355,
    kSAISIE_NOM = 363,         // a dialogue's name entry
    kNOM_NOUVEAU_PRESET = 366, // the name entry of a new preset or pattern; the LED panel's text
    kFAVORI = 368,
    kNON_AIME = 369,
    kTEXTE_TAG_BANQUE = 371, // the current preset's tags one by one
    kTEXTE_TAG_AUTEUR = 372,
    kTEXTE_TAG_GENRE = 373,
    kTEXTE_TAG_TYPE = 374,
    kTEXTE_TAG_FEELING = 375,
    kTEXTE_TAG_PROJET = 377,
    kTEXTE_NOM_BROWSER = 387,
    kMENU_CHAMP_BROWSER_PREMIER = 388, // the browser's tag field menus, 388-393, in the order of 381-386
    kMENU_CHAMP_BROWSER_DERNIER = 393,
    kMENU_OPTIONS = 400, // the options menu and its two sub-menus
    kMENU_MISC = 401,
    kMENU_DISPLAY = 402,
    kFERMETURE = 403, // a dialogue's or panel's close button
    kCHOIX2 = 404,    // a dialogue's two choices
    kCHOIX1 = 405,
    kANNULE = 406,
    kCONFIRME = 407,
    kSWITCH_AIDE = 412,
    kMANUEL = 413,
    kCLAVIER = 414,
    kPOP_UP_VALEUR = 415, // the value pop-up
    kPRESET_PRECEDENT = 416,
    kPRESET_SUIVANT = 417,
    kBLOC_INFORMATION = 420, // the information block of a preset body
    kUNITES_PAS = 421,       // the sequencer's step count, digit by digit
    kDIZAINES_PAS = 422,
    kCENTAINES_PAS = 423,
    kUNITES_CLOCK = 424, // and its clock divider
    kDIZAINES_CLOCK = 425,
    kCENTAINES_CLOCK = 426,
    kLUMIERE_PISTE_PREMIERE = 428, // the eight tracks' lights, 428-435
    kLUMIERE_NOISE_LFO2 = 436,
    kAPPRENTISSAGE_MIDI = 438,
    kMENU_MIDI = 440,
    kCOURBE_PISTES = 442, // the sequencer's curve; asks the plug-in to read the tracks again
    kCOURBE_ZOOM = 443,   // the zoomed curve: the track shown
    kMOINS_OCTAVES = 444,
    kPLUS_OCTAVES = 445,
    kPISTE_EDITEE_PREMIERE = 446, // the eight tracks' second switches, 446-453
    kPISTE_EDITEE_DERNIERE = 453,
    kDECALE_ARRIERE = 454,
    kDECALE_AVANT = 455,
    kZOOM_SEQUENCEUR = 456,
    kPAD_SPACE = 457,
    kPAD_MODULE = 458,
    kARRANGEMENT_SPACE = 459,
    kARRANGEMENT_MODULE = 460,
    kVUE_BROWSER = 463, // the browser view; it reports no value the editor acts on
    kSELECTION_BROWSER = 464,
    kBIBLIOTHEQUE_PRESETS = 465, // the browser's two library buttons
    kBIBLIOTHEQUE_PATTERNS = 466,
    kMENU_MIDI_CATEGORIE_PREMIER = 476, // the MIDI panel's category sub-menus, 476-481
    kMENU_MIDI_CATEGORIE_DERNIER = 481,
    kSOUS_MENU_PATTERN = 483,
    kEFFACE_CONTROLEUR = 484,
    kEFFACE_CONTROLEURS = 485,
    kIMPORT_MIDI = 488,
    kEXPORT_MIDI = 489,
    kSOUS_MENU_GROUPE_PREMIER = 497, // the group menus' sub-menus: 497 and up
};

// The value of the sort options (kOPTION_TRI_PRESET_* and kOPTION_TRI_PATTERN_*) that puts a library in one
// group and one sub-group ("All"), where program changes address its entries by their positions.
inline constexpr int kTRI_TOUS = 6;
