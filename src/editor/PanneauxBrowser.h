// The preset browser window and the information panel as data: their widgets in creation order (kind,
// tag, position in the panel, catalogue record), the browser view's images, and the six tag fields with
// the menus that list them in each panel. Positions are the panel's own pixels; the panels are placed by
// their corner, centred on the editor's background.
#pragma once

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
inline constexpr int kTagVue = 463;
inline constexpr int kStyleVue = 2;
inline constexpr int kTagNomBrowser = 387;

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
    {kGenreSwitchXPos, 347, 32, 53, 28},   // program mode
    {kGenreSwitchXPos, 348, 32, 84, 29},   // selection mode
    {kGenreKick, 353, 426, 84, 18},        // save as, selection look
    {kGenreKick, 352, 541, 84, 22},        // save, selection look
    {kGenreKick, 353, 426, 84, 24},        // save as, program look
    {kGenreKick, 352, 541, 84, 25},        // save, program look
    {kGenreKick, 352, 436, 86, 23},        // save several
    {kGenreKick, 354, 68, 129, 19},        // import into the shown kind's library
    {kGenreKick, 355, 874, 129, 20},       // close
    {kGenreSwitchXPos, 465, 436, 129, 26}, // show presets
    {kGenreSwitchXPos, 466, 506, 129, 27}, // show sequencer patterns
    {kGenreEditTexte, 387, 168, 91, 1},    // name field
    {kGenreChoix, 388, 168, 59, 0},        // bank
    {kGenreChoix, 389, 302, 59, 0},        // author
    {kGenreChoix, 391, 436, 59, 0},        // type
    {kGenreChoix, 390, 570, 59, 0},        // style
    {kGenreChoix, 392, 703, 59, 0},        // feeling
    {kGenreChoix, 393, 837, 59, 0},        // project
    {kGenreAfficheTexte, 378, 837, 91, 1}, // modification date
    {kGenreAfficheTexte, 379, 703, 91, 1}, // creation date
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
inline constexpr int kTagNomInfo = 356;

inline constexpr stWidget kWidgetsInfo[] = {
    {kGenreKick, 403, 400, 75, 4},          // close
    {kGenreKick, 345, 400, 115, 18},        // name entry for a new preset
    {kGenreEditTexte, 356, 250, 97, 4},     // the current program's name
    {kGenreChoix, 381, 250, 122, 0},        // bank
    {kGenreChoix, 382, 250, 147, 0},        // author
    {kGenreChoix, 384, 250, 172, 0},        // type
    {kGenreChoix, 383, 250, 197, 0},        // style
    {kGenreChoix, 385, 250, 222, 0},        // feeling
    {kGenreChoix, 386, 250, 247, 0},        // project
    {kGenreAfficheTexte, 378, 250, 272, 4}, // modification date
    {kGenreAfficheTexte, 379, 250, 297, 4}, // creation date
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
    {0, 381, 388, " New Bank ...", " New Bank ..", 381, 394, 0},
    {1, 382, 389, " New Author ..", " New Author ..", 382, 395, 1},
    {5, 383, 390, " New Style ..", " New Style ..", 383, 396, 3},
    {6, 384, 391, " New Type ..", " New Type ..", 384, 397, 2},
    {4, 385, 392, " New Feeling ..", " New Feeling ..", 385, 398, 4},
    {2, 386, 393, " New Project ..", " New Project ..", 386, 399, 5},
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
