// The catalogue's faders, knobs, two-state switches and LEDs: the same rows at every size, only the ids
// follow the size; no metric is scaled.
#include "editor/TeskVdInterfaceGUI.h"

namespace
{
constexpr int kAucune = CTeskVdInterfaceGUI::kAucune;

// Every knob is transparent, drags finely at 1/20 and runs its filmstrip forwards.
constexpr bool kBoutonTransparent = true;
constexpr float kBoutonFacteurFin = 20.0f;
constexpr int kBoutonInverse = 0;

struct LigneBouton
{
    int bitmap; // also the second bitmap
    int frames;
    int demiLargeur, demiHauteur, centreX, centreY;
};
constexpr LigneBouton kBoutons[] = {
    {1, 65, 20, 20, 40, 40}, // output level
    {3, 65, 16, 14, 29, 21}, // macro, tuning, clock rate and every knob of the other panels
    {4, 65, 10, 50, 26, 70}, // the two wheels
    {2, 65, 10, 10, 9, 8},   {5, 25, 10, 10, 9, 8},
};

// Neither inverted nor hovering; no further bitmaps.
struct LigneSwitch
{
    int bitmap, bitmap1;
    int frames;
};
constexpr LigneSwitch kSwitchs[] = {
    {9006, 9007, 2}, {9007, 9006, 2}, {9001, kAucune, 2}, // help
};

// No second or third bitmap, not inverted, the kept flag set.
struct LigneLed
{
    int bitmap;
    int frames;
};
constexpr LigneLed kLeds[] = {
    {30, 2}, // step sequencer tracks
    {90, 2}, // modulation
};
constexpr bool kLedDrapeau = true;

struct LigneFader
{
    int poignee, fond;
    int decalageX, margeFin, margeDebut, centre;
    float facteurFin;
    int horizontal;
};
constexpr LigneFader kFaders[] = {
    {5003, 5001, 0, 0, 0, 0, 20.0f, 0},
    {8803, 8801, 0, 0, 0, 0, 20.0f, 0},
    {7, 6, 0, -5, 0, 0, 1.0f, 0}, // the travel runs 5 pixels past the track's end
};
} // namespace

void CTeskVdInterfaceGUI::CreationTypeBoutonRotatif()
{
    for (const LigneBouton& l : kBoutons)
    {
        VSTGUI::CBitmap* bande = Image(l.bitmap);
        listeBoutonRotatif.push_back(CTypeBoutonRotatif(bande, bande, l.frames, kBoutonTransparent,
                                                        l.demiLargeur, l.demiHauteur, l.centreX, l.centreY,
                                                        kBoutonFacteurFin, kBoutonInverse));
    }
}

void CTeskVdInterfaceGUI::CreationTypeSwitch()
{
    for (const LigneSwitch& l : kSwitchs)
        listeSwitch.push_back(
            CTypeSwitch(Image(l.bitmap), Image(l.bitmap1), l.frames, 0, 0, nullptr, nullptr, nullptr));
}

void CTeskVdInterfaceGUI::CreationTypeLed()
{
    for (const LigneLed& l : kLeds)
        listeLed.push_back(CTypeLed(Image(l.bitmap), nullptr, l.frames, 0, kLedDrapeau, nullptr));
}

void CTeskVdInterfaceGUI::CreationTypeBoutonLineaire()
{
    for (const LigneFader& l : kFaders)
        listeBoutonLineaire.push_back(CTypeBoutonLineaire(Image(l.poignee), Image(l.fond), l.decalageX,
                                                          l.margeFin, l.margeDebut, l.centre, l.facteurFin,
                                                          l.horizontal));
}
