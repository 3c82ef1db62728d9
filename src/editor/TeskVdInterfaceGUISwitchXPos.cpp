// The catalogue's forty multi-position switches. Zones of -1 take half the picture's width or frame
// height; zones written S(n) scale with the size, plain ones keep their full-size extent.
#include "editor/TeskVdInterfaceGUI.h"

namespace
{
using Id = CTeskVdInterfaceGUI::Id;
using Mesure = CTeskVdInterfaceGUI::Mesure;
constexpr Mesure S(int n, int correction = 0)
{
    return CTeskVdInterfaceGUI::S(n, correction);
}
constexpr auto Direct = CTeskVdInterfaceGUI::Direct;
constexpr int kAucune = CTeskVdInterfaceGUI::kAucune;
constexpr int kMoitie = -1;

// Every switch offers its hover look and reacts to clicks, not drags.
constexpr int kSurvol = 1;
constexpr int kGlisse = 0;

struct LigneSwitchXPos
{
    Id bitmap;
    Id bitmap1;
    int frames;
    int inverse;
    Mesure demiLargeur;
    Mesure demiHauteur;
    int horizontal;
    int discontinu;
};

constexpr LigneSwitchXPos kSwitchsXPos[] = {
    {10, kAucune, 3, 1, 10, 15, 0, 1}, // 0
    {40, 41, 4, 0, kMoitie, kMoitie, 0, 1},
    {31, kAucune, 10, 0, S(18), S(18), 0, 0}, // LED digits
    {20, kAucune, 2, 0, 10, 10, 0, 1},
    {42, kAucune, 4, 0, kMoitie, kMoitie, 1, 0},
    {52, 53, 2, 0, 30, 15, 0, 1},            // 5
    {11, kAucune, 2, 0, S(10), S(18), 0, 1}, // player panel, MIDI panel
    {11, kAucune, 2, 1, S(10), S(18), 0, 1},
    {12, kAucune, 4, 0, S(10), S(18), 0, 1},
    {50, 51, 2, 0, 30, 10, 0, 1},
    {54, 55, 2, 1, 20, 10, 0, 1}, // 10
    {13, kAucune, 2, 0, S(10), S(18), 0, 1},
    {14, kAucune, 2, 0, S(10), S(18), 0, 1},
    {24, kAucune, 2, 0, S(10), S(18), 0, 1},
    {30, kAucune, 2, 0, 10, 10, 0, 1},       // player panel
    {18, kAucune, 3, 0, S(10), S(18), 0, 1}, // 15
    {19, kAucune, 3, 0, S(10), S(18), 0, 1},
    {23, kAucune, 3, 0, S(10), S(18), 0, 1},
    {21, kAucune, 3, 0, S(10), S(18), 0, 1},
    {60, 61, 2, 0, 20, 10, 0, 1},
    {62, 63, 2, 0, 20, 10, 0, 1}, // 20
    {64, 65, 3, 0, kMoitie, kMoitie, 0, 1},
    {67, 66, 2, 0, kMoitie, kMoitie, 0, 1},
    {68, 69, 2, 1, kMoitie, kMoitie, 0, 1},
    {22, kAucune, 2, 1, kMoitie, kMoitie, 0, 1},
    {Direct(9019), kAucune, 2, 0, kMoitie, kMoitie, 0, 1}, // 25
    {Direct(8041), kAucune, 2, 0, kMoitie, kMoitie, 0, 1},
    {Direct(8042), kAucune, 2, 0, kMoitie, kMoitie, 0, 1},
    {Direct(8057), kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {Direct(8058), kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {Direct(45), kAucune, 2, 0, kMoitie, kMoitie, 1, 1}, // 30: the same picture at every size
    {70, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {71, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {72, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {73, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {74, kAucune, 2, 0, kMoitie, kMoitie, 1, 1}, // 35
    {75, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {76, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {77, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
    {78, kAucune, 2, 0, kMoitie, kMoitie, 1, 1},
};
} // namespace

void CTeskVdInterfaceGUI::CreationTypeSwitchXPos()
{
    for (const LigneSwitchXPos& l : kSwitchsXPos)
    {
        const int demiLargeur = Evalue(l.demiLargeur);
        const int demiHauteur = Evalue(l.demiHauteur);
        listeSwitchXPos.push_back(CTypeSwitchXPos(Image(l.bitmap), Image(l.bitmap1), l.frames, l.inverse,
                                                  kSurvol, demiLargeur, demiHauteur, kGlisse, l.horizontal,
                                                  l.discontinu));
    }
}
