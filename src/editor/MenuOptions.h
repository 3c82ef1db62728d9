// The options menu (tag 400) and its "Display" (402) and "Misc" (401) sub-menus as data: each entry's
// text (null: an entry the handler knows but the menu does not show), what choosing it does, and when
// its check mark is on. The chosen values 0, 1 and 2 are choice numbers the option parameters store as
// they are.
#pragma once

#include <span>

namespace MenuOptions
{
inline constexpr int kSousMenuX = 30;
inline constexpr int kSousMenuY = 10;
inline constexpr int kDescripteurSousMenu = 3;
// The options menu's own entries after its two sub-menus, and the entries it always shows unticked.
inline constexpr const char* kFinMenuOption[] = {"-", "Open MIDI settings panel", "-", "morvEX About"};
inline constexpr int kEntreeMidi = 3;
inline constexpr int kEntreeAbout = 5;
inline constexpr int kDecochesMenuOption[] = {kEntreeMidi, kEntreeAbout};

enum eAction
{
    kRien,    // a separator
    kBascule, // 1.0 when the parameter is below 0.5, else 0.0
    kValeur,  // the entry's value
    kDefaut   // the current program becomes the default settings, saved
};
enum eCoche
{
    kCocheSans,  // the mark is left alone
    kCocheSeuil, // ticked when the parameter is 0.5 or more
    kCocheSous,  // ticked when below 0.5
    kCocheEgal,  // ticked when the parameter equals the entry's value
    kCocheAutre, // ticked when it is neither 0 nor 1 (the last of a choice of three)
    kCocheJamais // always unticked
};

struct stEntree
{
    const char* texte;
    eAction action;
    int parametre;
    float valeur;
    eCoche coche;
};

inline constexpr stEntree kDisplay[] = {
    {"Display low Frequency as BPM", kBascule, 329, 0, kCocheSeuil},
    {"-", kRien, -1, 0, kCocheSans},
    {"GUI follows preset", kBascule, 323, 0, kCocheSeuil},
    {"Output Level follows preset", kBascule, 325, 0, kCocheSeuil},
    {"-", kRien, -1, 0, kCocheSans},
    {"PopUp On", kBascule, 326, 0, kCocheSeuil},
    {"PopUp Name On", kBascule, 328, 0, kCocheSeuil},
    {"PopUp Over On", kBascule, 327, 0, kCocheSeuil},
    {"-", kRien, -1, 0, kCocheSans},
    {"GUI update : low", kValeur, 330, 0, kCocheEgal},
    {"GUI update : mid", kValeur, 330, 1, kCocheEgal},
    {"GUI update : fast", kValeur, 330, 2, kCocheAutre},
    {"-", kRien, -1, 0, kCocheSans},
    {nullptr, kValeur, 320, 0, kCocheSans},
    {nullptr, kValeur, 320, 1, kCocheSans},
    {nullptr, kValeur, 320, 2, kCocheSans},
};

inline constexpr stEntree kMisc[] = {
    {"Init settings from current settings", kDefaut, -1, 0, kCocheJamais},
    {"-", kRien, -1, 0, kCocheSans},
    {"Midi Expression as AfterTouch", kBascule, 322, 0, kCocheSeuil},
    {"-", kRien, -1, 0, kCocheSans},
    {"Wheel Incr : 0.01", kValeur, 321, 0, kCocheEgal},
    {"Wheel Incr : 0.05", kValeur, 321, 1, kCocheEgal},
    {"Wheel Incr : 0.1", kValeur, 321, 2, kCocheAutre},
    {"-", kRien, -1, 0, kCocheSans},
    {"Sustain Pedal Closed", kValeur, 333, 0, kCocheSous},
    {"Sustain Pedal Opened", kValeur, 333, 1, kCocheSeuil},
};

inline bool Coche(const stEntree& e, float v)
{
    switch (e.coche)
    {
    case kCocheSeuil: return v >= 0.5f;
    case kCocheSous: return v < 0.5f;
    case kCocheEgal: return v == e.valeur;
    case kCocheAutre: return v != 0.0f && v != 1.0f;
    default: return false;
    }
}
} // namespace MenuOptions
