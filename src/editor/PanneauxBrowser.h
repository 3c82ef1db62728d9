// The preset browser window and the information panel as data: their widgets in creation order (kind,
// tag, position in the panel, catalogue record), the browser view's images, and the six tag fields with
// the menus that list them in each panel. Positions are the panel's own pixels; the panels are placed by
// their corner, centred on the editor's background.
#pragma once

#include "state/IndexParametres.h"

namespace PanneauxBrowser
{
enum eGenre
{
    kGenreSwitchXPos,
    kGenreKick,
    kGenreEditTexte,
    kGenreChoix,
    kGenreAfficheTexte
};

struct stWidget
{
    eGenre genre;
    int tag;
    int x;
    int y;
    int descripteur;
};

// The browser window: bitmap 8030 at (x0, 30).
inline constexpr int kIdFondBrowser = 8030;
inline constexpr int kHautBrowser = 30;
inline constexpr int kStyleVue = 2;

// The five save buttons, in their order below: two looks of save as, two of save, save several.
enum eBoutonSave
{
    kSaveAsSelection,
    kSaveSelection,
    kSaveAsProgramme,
    kSaveProgramme,
    kSaveMultiple,
    kNbrBoutonsSave
};

inline constexpr stWidget kWidgetsBrowser[] = {
    {kGenreSwitchXPos, kVUE_PRESET_SAUVE, 32, 53, 28},          // program mode
    {kGenreSwitchXPos, kVUE_PRESET_BIBLIOTHEQUE, 32, 84, 29},   // selection mode
    {kGenreKick, kSAUVE_SOUS_BROWSER, 426, 84, 18},             // save as, selection look
    {kGenreKick, kSAUVE_BROWSER, 541, 84, 22},                  // save, selection look
    {kGenreKick, kSAUVE_SOUS_BROWSER, 426, 84, 24},             // save as, program look
    {kGenreKick, kSAUVE_BROWSER, 541, 84, 25},                  // save, program look
    {kGenreKick, kSAUVE_BROWSER, 436, 86, 23},                  // save several
    {kGenreKick, kIMPORT_BROWSER, 68, 129, 19},                 // import into the shown kind's library
    {kGenreKick, kFERME_BROWSER, 874, 129, 20},                 // close
    {kGenreSwitchXPos, kBIBLIOTHEQUE_PRESETS, 436, 129, 26},    // show presets
    {kGenreSwitchXPos, kBIBLIOTHEQUE_PATTERNS, 506, 129, 27},   // show sequencer patterns
    {kGenreEditTexte, kTEXTE_NOM_BROWSER, 168, 91, 1},          // name field
    {kGenreChoix, kMENU_CHAMP_BROWSER_PREMIER, 168, 59, 0},     // bank
    {kGenreChoix, kMENU_CHAMP_BROWSER_PREMIER + 1, 302, 59, 0}, // author
    {kGenreChoix, kMENU_CHAMP_BROWSER_PREMIER + 3, 436, 59, 0}, // type
    {kGenreChoix, kMENU_CHAMP_BROWSER_PREMIER + 2, 570, 59, 0}, // style
    {kGenreChoix, kMENU_CHAMP_BROWSER_PREMIER + 4, 703, 59, 0}, // feeling
    {kGenreChoix, kMENU_CHAMP_BROWSER_PREMIER + 5, 837, 59, 0}, // project
    {kGenreAfficheTexte, kTEXTE_DATE_MODIFICATION, 837, 91, 1}, // modification date
    {kGenreAfficheTexte, kTEXTE_DATE_CREATION, 703, 91, 1},     // creation date
};
// Index in kWidgetsBrowser of the first save button: the five follow in eBoutonSave's order.
inline constexpr int kPremierBoutonSave = 2;

struct stImage
{
    int slot;
    int frames;
    int bitmap;
};
inline constexpr stImage kImagesVue[] = {{0, 2, 8036}, {1, 2, 8035}, {2, 1, 8031}, {4, 2, 8034},
                                         {6, 2, 8039}, {7, 2, 8040}, {8, 2, 8038}};

// The information panel: bitmap 8001 at (x0, 100).
inline constexpr int kIdFondInfo = 8001;
inline constexpr int kHautInfo = 100;

inline constexpr stWidget kWidgetsInfo[] = {
    {kGenreKick, kFERMETURE, 400, 75, 4},                        // close
    {kGenreKick, kNOUVEAU_PRESET, 400, 115, 18},                 // name entry for a new preset
    {kGenreEditTexte, kTEXTE_CHAMP_PREMIER, 250, 97, 4},         // the current program's name
    {kGenreChoix, kLISTE_PRESET_PREMIER, 250, 122, 0},           // bank
    {kGenreChoix, kLISTE_PRESET_PREMIER + 1, 250, 147, 0},       // author
    {kGenreChoix, kLISTE_PRESET_PREMIER + 3, 250, 172, 0},       // type
    {kGenreChoix, kLISTE_PRESET_PREMIER + 2, 250, 197, 0},       // style
    {kGenreChoix, kLISTE_PRESET_PREMIER + 4, 250, 222, 0},       // feeling
    {kGenreChoix, kLISTE_PRESET_DERNIER, 250, 247, 0},           // project
    {kGenreAfficheTexte, kTEXTE_DATE_MODIFICATION, 250, 272, 4}, // modification date
    {kGenreAfficheTexte, kTEXTE_DATE_CREATION, 250, 297, 4},     // creation date
};

// The six tag fields: the library's field code, the menus of each panel, the new-value entries' captions
// and the parameter that holds the current program's (or pattern's) value position.
struct stChamp
{
    int code;
    int tagInfo;
    int tagBrowser;
    const char* nouveauInfo;
    const char* nouveauBrowser;
    int parametrePreset;
    int parametrePattern;
    int filtre; // the field's filter among the browser's seven (bank, author, type, style, feeling, project,
                // name)
};
inline constexpr int kNbrChampsTag = 6;
inline constexpr stChamp kChamps[kNbrChampsTag] = {
    {0, kLISTE_PRESET_PREMIER, kMENU_CHAMP_BROWSER_PREMIER, " New Bank ...", " New Bank ..",
     kLISTE_PRESET_PREMIER, kLISTE_PATTERN_PREMIER, 0},
    {1, kLISTE_PRESET_PREMIER + 1, kMENU_CHAMP_BROWSER_PREMIER + 1, " New Author ..", " New Author ..",
     kLISTE_PRESET_PREMIER + 1, kLISTE_PATTERN_PREMIER + 1, 1},
    {5, kLISTE_PRESET_PREMIER + 2, kMENU_CHAMP_BROWSER_PREMIER + 2, " New Style ..", " New Style ..",
     kLISTE_PRESET_PREMIER + 2, kLISTE_PATTERN_PREMIER + 2, 3},
    {6, kLISTE_PRESET_PREMIER + 3, kMENU_CHAMP_BROWSER_PREMIER + 3, " New Type ..", " New Type ..",
     kLISTE_PRESET_PREMIER + 3, kLISTE_PATTERN_PREMIER + 3, 2},
    {4, kLISTE_PRESET_PREMIER + 4, kMENU_CHAMP_BROWSER_PREMIER + 4, " New Feeling ..", " New Feeling ..",
     kLISTE_PRESET_PREMIER + 4, kLISTE_PATTERN_PREMIER + 4, 4},
    {2, kLISTE_PRESET_PREMIER + 5, kMENU_CHAMP_BROWSER_PREMIER + 5, " New Project ..", " New Project ..",
     kLISTE_PRESET_PREMIER + 5, kLISTE_PATTERN_PREMIER + 5, 5},
};
inline constexpr int kFiltreNom = 6;
// The name entry's pending flags: a new preset's name, then one per tag field and one per field's
// multiple value, each in the order of kChamps.
inline constexpr int kAttenteNouveauNom = 0;
inline constexpr int kPremiereAttenteChamp = 1;
inline constexpr int kPremiereAttenteMultiple = kPremiereAttenteChamp + kNbrChampsTag;
// The bank value that no user preset takes: listed, disabled.
inline constexpr const char* kBanqueUsine = "Factory";
} // namespace PanneauxBrowser
