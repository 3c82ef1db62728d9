// The catalogue's keyboard (one record, in the variant of the size), value pop-up, pads and curve
// displays (the first by size, the second the same at every size); the classic keyboard has no record.
#include "editor/TeskVdInterfaceGUI.h"

#include <array>

namespace
{
using Mesure = CTeskVdInterfaceGUI::Mesure;
constexpr Mesure S(int n, int correction = 0)
{
    return CTeskVdInterfaceGUI::S(n, correction);
}
constexpr int kNbrFormes = CTypeClavierNouveau::kNbrFormes;

// One key shape: its filmstrip and eleven metrics in the record's order.
struct LigneForme
{
    int bitmap;
    int frames;
    Mesure hauteurZone, largeurZone, decalageZoneX, avance, decalageImageX, decalageImageY;
    Mesure largeurEncocheGauche, hauteurEncocheGauche, largeurEncocheDroite, hauteurEncocheDroite;
};
using Formes = std::array<LigneForme, kNbrFormes>;

// Full size: every metric scales (at mode 0 that leaves it as written).
constexpr Formes kFormesComplet = {{
    {4100, 3, S(202), S(32), 0, S(18), 0, 0, 0, 0, S(14), S(121)}, // C
    {4101, 2, S(125), S(20), 0, S(21), 0, 0, 0, 0, 0, 0},
    {4102, 8, S(202), S(32), S(7), S(19), S(7), 0, S(7), S(121), S(6), S(121)}, // D
    {4103, 2, S(125), S(20), 0, S(20), 0, 0, 0, 0, 0, 0},
    {4104, 8, S(202), S(32), S(14), S(18), S(14), 0, S(14), S(121), 0, 0}, // E
    {4105, 3, S(202), S(33), 0, S(18), 0, 0, 0, 0, S(15), S(121)},         // F
    {4106, 2, S(125), S(19), 0, S(19), 0, 0, 0, 0, 0, 0},
    {4107, 8, S(202), S(32), S(4), S(19), S(4), 0, S(4), S(121), S(9), S(121)}, // G
    {4108, 2, S(125), S(18), 0, S(18), 0, 0, 0, 0, 0, 0},
    {4109, 8, S(202), S(32), S(9), S(18), S(9), 0, S(9), S(121), S(5), S(121)}, // A
    {4110, 2, S(125), S(19), 0, S(19), 0, 0, 0, 0, 0, 0},
    {4111, 8, S(202), S(32), S(14), S(19), S(14), 0, S(14), S(121), 0, 0}, // B
    {4112, 3, S(202), S(32), 0, S(32), 0, 0, 0, 0, 0, 0},                  // closing C
}};

// Medium size: advances and most horizontal offsets are fixed numbers drawn for this size.
constexpr Formes kFormesMoyen = {{
    {4100, 3, S(202), S(32), 0, 15, 0, 0, 0, 0, 12, S(121)},
    {4101, 2, S(125), S(20), 0, 18, 0, 0, 0, 0, 0, 0},
    {4102, 8, S(202), S(32), S(7), 16, 6, 0, 6, S(121), 5, S(121)},
    {4103, 2, S(125), S(20), 0, 17, 0, 0, 0, 0, 0, 0},
    {4104, 8, S(202), S(32), S(14), 16, 12, 0, 12, S(121), 0, 0},
    {4105, 3, S(202), S(33), 0, 16, 0, 0, 0, 0, 12, S(121)},
    {4106, 2, S(125), S(19), 0, 17, 0, 0, 0, 0, 0, 0},
    {4107, 8, S(202), S(32), S(4), 16, 4, 0, 4, S(121), 8, S(121)},
    {4108, 2, S(125), S(18), 0, 15, 0, 0, 0, 0, 0, 0},
    {4109, 8, S(202), S(32), S(9), 16, 8, 0, 8, S(121), 4, S(121)},
    {4110, 2, S(125), S(19), 0, 15, 0, 0, 0, 0, 0, 0},
    {4111, 8, S(202), S(32), S(14), 16, 12, 0, 12, S(121), 0, 0},
    {4112, 3, S(202), S(32), 0, S(32), 0, 0, 0, 0, 0, 0},
}};

// Small size (and any other mode): the full-size shapes with six advances corrected after scaling and
// F's picture shifted by one pixel, so the octave closes at 161 pixels.
constexpr Formes kFormesReduit = {{
    {4100, 3, S(202), S(32), 0, S(18), 0, 0, 0, 0, S(14), S(121)},
    {4101, 2, S(125), S(20), 0, S(21), 0, 0, 0, 0, 0, 0},
    {4102, 8, S(202), S(32), S(7), S(19), S(7), 0, S(7), S(121), S(6), S(121)},
    {4103, 2, S(125), S(20), 0, S(20), 0, 0, 0, 0, 0, 0},
    {4104, 8, S(202), S(32), S(14), S(18, 2), S(14), 0, S(14), S(121), 0, 0},
    {4105, 3, S(202), S(33), 0, S(18, -1), 1, 0, 0, 0, S(15), S(121)},
    {4106, 2, S(125), S(19), 0, S(19), 0, 0, 0, 0, 0, 0},
    {4107, 8, S(202), S(32), S(4), S(19, -1), S(4), 0, S(4), S(121), S(9), S(121)},
    {4108, 2, S(125), S(18), 0, S(18, -1), 0, 0, 0, 0, 0, 0},
    {4109, 8, S(202), S(32), S(9), S(18, -1), S(9), 0, S(9), S(121), S(5), S(121)},
    {4110, 2, S(125), S(19), 0, S(19), 0, 0, 0, 0, 0, 0},
    {4111, 8, S(202), S(32), S(14), S(19, -1), S(14), 0, S(14), S(121), 0, 0},
    {4112, 3, S(202), S(32), 0, S(32), 0, 0, 0, 0, 0, 0},
}};

constexpr int kFondClavier = 4000;
// The range: octave 3 note 0 to octave 8 note 0, 61 keys; the flag is kept, never read.
constexpr int kPremiereOctave = 3;
constexpr int kDerniereOctave = 8;
constexpr int kPremiereNote = 0;
constexpr int kDerniereNote = 0;
constexpr bool kDrapeauClavier = true;
constexpr int kOrigineY = 0;
constexpr int kOrigineXMoyen = 2;

constexpr int kPopUp[] = {8100, 8101, 8102, 8103}; // widest first

struct LignePad
{
    int fond;
    int capacite;
};
constexpr LignePad kPads[] = {
    {100, 19}, // space
    {104, 17}, // module
};

// Every curve display: 128 points, 16 curves, 8 trigger rows; the rest are fixed numbers per size.
struct LigneCourbe
{
    int fond;
    int margeZoom1, margeZoom2, margeZoom4;
    int legendeX, legendeY, espacementLegende, longueurLegende;
};
constexpr int kNbrPoints = 128;
constexpr int kNbrCourbes = 16;
constexpr int kNbrCourbesDeclenchement = 8;
// The curve sequencer's display at modes 0, 1 and 2, then the zoom panel's at every size.
constexpr LigneCourbe kCourbesParTaille[] = {
    {5000, 28, 21, 23, 1, 22, 15, 4},
    {5000, 24, 18, 19, 1, 17, 13, 4},
    {5000, 19, 15, 15, 1, 13, 11, 4},
};
constexpr LigneCourbe kCourbeZoom = {8800, 37, 38, 41, 0, 49, 27, 6};
} // namespace

void CTeskVdInterfaceGUI::CreationTypeClavierNouveau()
{
    const Formes& lignes = GetTypeGUI() == kModeComplet ? kFormesComplet
                           : GetTypeGUI() == kModeMoyen ? kFormesMoyen
                                                        : kFormesReduit;
    const int origineX = GetTypeGUI() == kModeMoyen ? kOrigineXMoyen : 0;
    VSTGUI::CBitmap* fond = Image(kFondClavier);
    std::array<CTypeClavierNouveau::Forme, kNbrFormes> formes{};
    for (int s = 0; s < kNbrFormes; ++s)
    {
        const LigneForme& l = lignes[static_cast<std::size_t>(s)];
        formes[static_cast<std::size_t>(s)] = {Image(l.bitmap),
                                               l.frames,
                                               Evalue(l.hauteurZone),
                                               Evalue(l.largeurZone),
                                               Evalue(l.decalageZoneX),
                                               Evalue(l.avance),
                                               Evalue(l.decalageImageX),
                                               Evalue(l.decalageImageY),
                                               Evalue(l.largeurEncocheGauche),
                                               Evalue(l.hauteurEncocheGauche),
                                               Evalue(l.largeurEncocheDroite),
                                               Evalue(l.hauteurEncocheDroite)};
    }
    listeClavierNouveau.push_back(CTypeClavierNouveau(fond, formes, origineX, kOrigineY, kPremiereOctave,
                                                      kDerniereOctave, kPremiereNote, kDerniereNote,
                                                      kDrapeauClavier));
}

void CTeskVdInterfaceGUI::CreationTypeClavier() {}

void CTeskVdInterfaceGUI::CreationTypePopUp()
{
    listePopUp.push_back(CTypePopUp(Image(kPopUp[0]), Image(kPopUp[1]), Image(kPopUp[2]), Image(kPopUp[3])));
}

void CTeskVdInterfaceGUI::CreationTypeComposant2D()
{
    for (const LignePad& l : kPads)
        listeComposant2D.push_back(CTypeComposant2D(Image(l.fond), nullptr, l.capacite, false));
}

void CTeskVdInterfaceGUI::CreationTypeAffichageCourbe()
{
    auto ajoute = [this](const LigneCourbe& l)
    {
        listeAffichageCourbe.push_back(CTypeAffichageCourbe(
            Image(l.fond), kNbrPoints, kNbrCourbes, kNbrCourbesDeclenchement, l.margeZoom1, l.margeZoom2,
            l.margeZoom4, l.legendeX, l.legendeY, l.espacementLegende, l.longueurLegende));
    };
    const int mode = GetTypeGUI();
    if (mode >= kModeComplet && mode <= kModeReduit) ajoute(kCourbesParTaille[mode]);
    ajoute(kCourbeZoom);
}
