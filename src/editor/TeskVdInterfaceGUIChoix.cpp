// The catalogue's eighteen menus and nine text displays: the same rows at every size, only the ids follow
// the size. Fonts are VSTGUI's shared standard fonts as they stand when the kind is filled (never copied
// or released); every row has white text, and black as its second colour.
#include "editor/TeskVdInterfaceGUI.h"

#include <vstgui/lib/cfont.h>

namespace
{
constexpr int kAucune = CTeskVdInterfaceGUI::kAucune;

// Option-menu styles as VSTGUI reads them: check marks (1024), multiple check (+1), no text on the face
// (2048), no drawing of the face (4096).
constexpr long kCoche = 1024;
constexpr long kSansTexte = 2048;
constexpr long kCocheSansTexte = kCoche | kSansTexte;
constexpr long kCochesSansTexte = kCocheSansTexte | 1;
constexpr long kCochesSansTexteSansDessin = kCochesSansTexte | 4096;

struct LigneChoix
{
    VSTGUI::CFontRef* police;
    long entierLibre;
    long style;
    int fond, bitmapLibre, bitmapEnfonce;
};

constexpr LigneChoix kChoix[] = {
    {&VSTGUI::kNormalFont, 10, kCoche, 9100, kAucune, kAucune}, // 0: browser field menus
    {&VSTGUI::kNormalFont, 10, kCochesSansTexte, 9003, 9002, 9002},
    {&VSTGUI::kNormalFontSmall, 4, kCoche, 9005, 9004, 9004},                          // preset menus
    {&VSTGUI::kNormalFont, 10, kCochesSansTexteSansDessin, kAucune, kAucune, kAucune}, // every sub-menu
    {&VSTGUI::kNormalFont, 10, kCochesSansTexte, 9012, 9013, 9013},                    // options menu
    {&VSTGUI::kNormalFont, 10, kCochesSansTexte, 56, 57, 57},                          // 5
    {&VSTGUI::kNormalFontSmaller, 8, kCoche, 9100, kAucune, kAucune},
    {&VSTGUI::kNormalFontSmaller, 8, kCoche, 9100, kAucune, kAucune},
    {&VSTGUI::kNormalFont, 10, kSansTexte, 58, 59, 59}, // MIDI panel's controller menu
    {&VSTGUI::kNormalFontSmall, 4, kCoche, 203, kAucune, kAucune},
    {&VSTGUI::kNormalFontSmall, 4, kCoche, 204, kAucune, kAucune}, // 10: polyphony
    {&VSTGUI::kNormalFont, 10, kSansTexte, 9018, kAucune, kAucune},
    {&VSTGUI::kNormalFontSmall, 4, kCoche, 205, kAucune, kAucune},  // knob assignments
    {&VSTGUI::kNormalFontSmall, 4, kCoche, 9015, kAucune, kAucune}, // sort menus
    {&VSTGUI::kNormalFontSmall, 4, kCoche, 207, 206, 206},
    {&VSTGUI::kNormalFont, 10, kCocheSansTexte, 9018, kAucune, kAucune}, // 15
    {&VSTGUI::kNormalFontVerySmall, 4, kCoche, 203, kAucune, kAucune},
    {&VSTGUI::kNormalFontVerySmall, 4, kCoche, 207, 206, 206},
};

// Every text row: VSTGUI's display style 1, no prefix.
constexpr long kStyleTexte = 1;

struct LigneTexte
{
    int fond;
    VSTGUI::CFontRef* police;
};

constexpr LigneTexte kTextes[] = {
    {9100, &VSTGUI::kNormalFontSmall},                                           // 0
    {9101, &VSTGUI::kNormalFontSmall},                                           // browser window
    {9100, &VSTGUI::kNormalFontVerySmall}, {200, &VSTGUI::kNormalFontVerySmall}, // about text
    {9100, &VSTGUI::kNormalFontSmall},                                           // MIDI panel's display
    {9100, &VSTGUI::kNormalFontSmall}, // 5: MIDI panel's controller number
    {200, &VSTGUI::kNormalFontSmall},      {205, &VSTGUI::kNormalFontSmall},
    {205, &VSTGUI::kNormalFontSmall},
};
} // namespace

void CTeskVdInterfaceGUI::CreationTypeChoix()
{
    for (const LigneChoix& l : kChoix)
    {
        VSTGUI::CBitmap* fond = Image(l.fond);
        VSTGUI::CBitmap* libre = Image(l.bitmapLibre);
        VSTGUI::CBitmap* enfonce = Image(l.bitmapEnfonce);
        listeChoix.push_back(CTypeChoix(*l.police, l.entierLibre, l.style, kColorAffValue, kColorFondValue,
                                        fond, libre, enfonce));
    }
}

void CTeskVdInterfaceGUI::CreationTypeAfficheTexte()
{
    for (const LigneTexte& l : kTextes)
        listeAfficheTexte.push_back(CTypeAfficheTexte(Image(l.fond), kStyleTexte, *l.police, kColorAffValue,
                                                      kColorFondValue, nullptr));
}
