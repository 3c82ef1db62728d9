// The catalogue's twenty-six push buttons. None is inverted and none has a third or fourth look; only
// rows 0 and 1 have a second look (shown when switched to look 1: they do not hover).
#include "editor/TeskVdInterfaceGUI.h"

namespace
{
using Id = CTeskVdInterfaceGUI::Id;
constexpr auto Direct = CTeskVdInterfaceGUI::Direct;
constexpr int kAucune = CTeskVdInterfaceGUI::kAucune;

struct LigneKick
{
    Id bitmap;
    Id bitmap1;
    int frames;
    int survol;
};

constexpr LigneKick kKicks[] = {
    {9008, 9009, 2, 0}, // 0
    {9010, 9011, 2, 0},
    {8008, kAucune, 1, 1}, // help and about: close
    {8011, kAucune, 2, 1}, // dialogs' confirm, MIDI panel's close
    {8010, kAucune, 2, 1}, // dialogs' cancel
    {9016, kAucune, 2, 1}, // 5: previous preset
    {9017, kAucune, 2, 1}, // next preset
    {17, kAucune, 2, 1},   // MIDI panel's learn and file buttons
    {5004, kAucune, 2, 1},
    {5005, kAucune, 2, 1},
    {15, kAucune, 2, 1}, // 10
    {16, kAucune, 2, 1},
    {9014, kAucune, 2, 0},
    {8012, kAucune, 2, 0},
    {22, kAucune, 2, 0},
    {Direct(8804), kAucune, 2, 0}, // 15
    {Direct(8805), kAucune, 2, 0},
    {9021, kAucune, 2, 0},
    {8032, kAucune, 2, 0},
    {8037, kAucune, 2, 1},
    {8033, kAucune, 2, 1}, // 20
    {8032, kAucune, 2, 1},
    {8012, kAucune, 2, 0},
    {8021, kAucune, 2, 0},
    {Direct(8060), kAucune, 2, 0},
    {Direct(8059), kAucune, 2, 0}, // 25
};
} // namespace

void CTeskVdInterfaceGUI::CreationTypeKick()
{
    for (const LigneKick& l : kKicks)
        listeKick.push_back(
            CTypeKick(Image(l.bitmap), Image(l.bitmap1), l.frames, 0, l.survol, nullptr, nullptr, nullptr));
}
