// The full instrument's panels that this player never shows: the LED digit counter and the LED text
// field, the effects panel, the blank hide panel, the polyphonic step sequencer's command panel and the
// modulation panel. Each is a container over its background bitmap with the widgets of its table. open
// never calls these constructions; each one builds its panel closed and detached, and the editor keeps
// the container (its own reference) until close.
//
// Unlike the dialogs these panels follow the GUI size: the background goes through gestionFullReduced,
// every position below is a full-size value scaled with TX (x) and TY (y), and a panel's top also gets
// the editor's vertical offset.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/GestionBitMap.h"
#include "gui/Led.h"

#include <span>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
enum eGenre
{
    kBouton,      // knob
    kSwitch,      // multi-position switch
    kKick,        // push button
    kLed,         // lamp, switched to pushed values
    kEdit,        // text field
    kSource,      // modulation source menu
    kDestination, // modulation destination menu
};
struct stWidget
{
    eGenre genre;
    int tag;
    int x, y; // full size, in the panel
    int descripteur;
};
struct stPanneau
{
    int bitmap; // full-size id
    int x, y;   // full-size origin, before the vertical offset
    // Knobs, switches and push buttons get the panel's origin as hit-test offsets, or none.
    bool decalages;
    std::span<const stWidget> widgets;
};

// The LED digit counter: the sequencer step's hundreds, tens and units (423, 422, 421), then the clock
// count's steps of 1, 10 and 100 (424, 425, 426).
constexpr stWidget kChiffreLed[] = {
    {kSwitch, 423, 60, 3, 2}, {kSwitch, 422, 75, 3, 2}, {kSwitch, 421, 90, 3, 2},
    {kSwitch, 424, 29, 3, 2}, {kSwitch, 425, 12, 3, 2}, {kSwitch, 426, -5, 3, 2},
};
constexpr stWidget kTextLed[] = {{kEdit, 366, 5, 2, 6}};

constexpr stWidget kEffets[] = {
    {kSwitch, 249, 44, 18, 6},    // DELAY_SYNCHRO
    {kBouton, 67, 81, 13, 1},     // DELAY_DRYWET
    {kBouton, 63, 141, 13, 1},    // DELAY_TIME_LEFT
    {kBouton, 65, 201, 13, 1},    // DELAY_FEEDBACK_LEFT
    {kBouton, 64, 261, 13, 1},    // DELAY_TIME_RIGHT
    {kBouton, 66, 321, 13, 1},    // DELAY_FEEDBACK_RIGHT
    {kBouton, 153, 36, 93, 1},    // PHASER_DRYWET
    {kBouton, 148, 96, 93, 1},    // PHASER_SPEED
    {kBouton, 149, 156, 93, 1},   // PHASER_AMOUNT
    {kBouton, 152, 216, 93, 1},   // PHASER_SWEEP
    {kBouton, 151, 276, 93, 1},   // PHASER_RESONNANCE
    {kBouton, 150, 336, 93, 1},   // PHASER_DEPHASE
    {kBouton, 70, 16, 174, 1},    // CHORUS_DRYWET
    {kBouton, 68, 71, 174, 1},    // CHORUS_SPEED
    {kBouton, 69, 126, 174, 1},   // CHORUS_AMOUNT
    {kSwitch, 250, 5, 188, 0},    // CHORUS_TYPE
    {kBouton, 160, 201, 174, 1},  // TEMPS_PREDELAI
    {kBouton, 163, 256, 174, 1},  // LEVEL_DIFFUSION
    {kBouton, 161, 311, 174, 1},  // TEMPS_DIFFUSION
    {kBouton, 162, 366, 174, 1},  // FREQ_DIFFUSION
    {kSwitch, 252, 190, 188, 0},  // TYPE_DIFFUSION
    {kSwitch, 253, 198, 171, 14}, // TYPE_HP_DIFFUSION
    {kBouton, 154, 36, 243, 1},   // EQ_FREQ1
    {kBouton, 155, 96, 243, 1},   // EQ_RES1
    {kBouton, 156, 156, 243, 1},  // EQ_GAIN1
    {kBouton, 157, 216, 243, 1},  // EQ_FREQ2
    {kBouton, 158, 276, 243, 1},  // EQ_RES2
    {kBouton, 159, 336, 243, 1},  // EQ_GAIN2
    {kSwitch, 256, 100, 300, 14}, // EQ_F1_ON
    {kSwitch, 257, 278, 300, 14}, // EQ_F2_ON
};

// The sequencer's voice-select switches of tracks 1 to 8, erase-tracks (after confirmation), trigger
// play, tuned, erase-step, then the trigger lamps of tracks 1 to 8.
constexpr stWidget kCmdSeq[] = {
    {kSwitch, 230, 223, 10, 8}, {kSwitch, 231, 247, 10, 8}, {kSwitch, 232, 271, 10, 8},
    {kSwitch, 233, 295, 10, 8}, {kSwitch, 234, 319, 10, 8}, {kSwitch, 235, 343, 10, 8},
    {kSwitch, 236, 367, 10, 8}, {kSwitch, 237, 391, 10, 8}, {kKick, 364, 1, 12, 7},
    {kSwitch, 239, 25, 12, 18}, {kSwitch, 240, 49, 12, 6},  {kKick, 365, 73, 12, 7},
    {kLed, 428, 227, 47, 0},    {kLed, 429, 251, 47, 0},    {kLed, 430, 275, 47, 0},
    {kLed, 431, 299, 47, 0},    {kLed, 432, 323, 47, 0},    {kLed, 433, 347, 47, 0},
    {kLed, 434, 371, 47, 0},    {kLed, 435, 395, 47, 0},
};

// The fixed routings of the LFO, noise, second envelope and second oscillator, the pressure and
// velocity switches, and the matrix of two free sources over four destinations.
constexpr stWidget kModulation[] = {
    {kBouton, 53, 14, 29, 1},         // LFO_AMOUNT
    {kBouton, 54, 14, 89, 1},         // NOISE_AMOUNT
    {kBouton, 55, 14, 149, 1},        // ADSR2_AMOUNT
    {kBouton, 56, 14, 209, 1},        // VCO2_AMOUNT
    {kSwitch, 268, 23, 139, 20},      // TYPE_MOD_NOISE_LFO2
    {kLed, 436, 103, 134, 1},         // lit while 268 is below one half
    {kBouton, 59, 251, 29, 1},        // SOURCE1_AMOUNT
    {kBouton, 60, 314, 29, 1},        // SOURCE2_AMOUNT
    {kSource, 273, 253, 79, 9},       // MENU_SOURCE1
    {kSource, 274, 311, 79, 9},       // MENU_SOURCE2
    {kSwitch, 221, 265, 122, 18},     // SOURCE1_DESTINATION1 to 4
    {kSwitch, 222, 265, 163, 18},     //
    {kSwitch, 223, 265, 204, 18},     //
    {kSwitch, 224, 265, 245, 18},     //
    {kSwitch, 225, 326, 122, 18},     // SOURCE2_DESTINATION1 to 4
    {kSwitch, 226, 326, 163, 18},     //
    {kSwitch, 227, 326, 204, 18},     //
    {kSwitch, 228, 326, 245, 18},     //
    {kDestination, 275, 360, 128, 9}, // MENU_DESTINATION1 to 4; the last sits 2 further right
    {kDestination, 276, 360, 169, 9}, //
    {kDestination, 277, 360, 210, 9}, //
    {kDestination, 278, 362, 251, 9}, //
    {kSwitch, 192, 77, 35, 6},        // LFO_WHEEL
    {kSwitch, 193, 101, 35, 6},       // LFO_TRIGG_RESET
    {kSwitch, 194, 125, 35, 15},      // LFO_VCO1
    {kSwitch, 195, 149, 35, 16},      // LFO_VCO2
    {kSwitch, 196, 173, 35, 15},      // LFO_WAVE1
    {kSwitch, 197, 197, 35, 16},      // LFO_WAVE2
    {kSwitch, 198, 221, 35, 18},      // LFO_VCF
    {kSwitch, 199, 77, 95, 6},        // NOISE_WHEEL
    {kSwitch, 200, 101, 95, 6},       // NOISE_S_H
    {kSwitch, 201, 125, 95, 15},      // NOISE_VCO1
    {kSwitch, 202, 149, 95, 16},      // NOISE_VCO2
    {kSwitch, 203, 173, 95, 15},      // NOISE_WAVE1
    {kSwitch, 204, 197, 95, 16},      // NOISE_WAVE2
    {kSwitch, 205, 221, 95, 18},      // NOISE_VCF
    {kSwitch, 206, 77, 155, 6},       // ADSR2_WHEEL
    {kSwitch, 207, 125, 155, 15},     // ADSR2_VCO1
    {kSwitch, 208, 149, 155, 16},     // ADSR2_VCO2
    {kSwitch, 209, 173, 155, 15},     // ADSR2_WAVE1
    {kSwitch, 210, 197, 155, 16},     // ADSR2_WAVE2
    {kSwitch, 211, 77, 215, 6},       // VCO2_WHEEL
    {kSwitch, 212, 101, 215, 15},     // VCO2_VCA
    {kSwitch, 213, 125, 215, 15},     // VCO2_VCO1
    {kSwitch, 214, 173, 215, 15},     // VCO2_WAVE1
    {kSwitch, 215, 221, 215, 18},     // VCO2_VCF
    {kSwitch, 216, 77, 272, 6},       // PRESSURE_ON
    {kSwitch, 217, 149, 272, 18},     // VELOCITY_ATTACK
    {kSwitch, 218, 173, 272, 18},     // VELOCITY_DECAY
    {kSwitch, 219, 197, 272, 18},     // VELOCITY_VCA
    {kSwitch, 220, 221, 272, 18},     // VELOCITY_VCF
    {kSwitch, 271, 205, 262, 22},     // TYPE_VELO_VCA_ADDITIVE
    {kSwitch, 272, 136, 2, 23},       // TYPE_MODULATION_NOUVELLE
};

// By panel number; the LED panels take no hit-test offsets.
constexpr stPanneau kPanneaux[TeskVdEdit::kNbrPanneauxComplets] = {
    {201, 204, 322, false, kChiffreLed}, {202, 206, 322, false, kTextLed},
    {307, 100, 71, true, kEffets},       {300, 100, 71, true, {}},
    {306, 100, 311, true, kCmdSeq},      {305, 100, 71, true, kModulation},
};
// Push buttons never answer the value pop-up's hit test.
constexpr int kSansIndex = 0;
// The lamps show the value the plug-in pushes.
constexpr int kLedParametre = 0;

// Whoever attached the panel gives it back first, so that the editor's reference is the last.
void Libere(CViewContainer* panneau)
{
    if (!panneau) return;
    if (CView* parent = panneau->getParentView())
        if (CViewContainer* c = parent->asViewContainer()) c->removeView(panneau, false);
    panneau->forget();
}
} // namespace

void TeskVdEdit::ConstruitPanneauComplet(int numero)
{
    if (!Actif() || !mFabrique || numero < 0 || numero >= kNbrPanneauxComplets) return;
    const stPanneau& p = kPanneaux[numero];
    stDialogue& d = mPanneauxComplets[numero];
    // Built once per opening: the registry keeps the first panel's widgets until close, so a second
    // construction leaves that panel as it is.
    if (d.conteneur) return;
    CBitmap* fond = CGestionBitMap::getBitmap(gestionFullReduced(p.bitmap), 0, 0);
    const int x0 = TX(p.x);
    const int y0 = TY(p.y) + mOffsetY;
    const CCoord largeur = fond ? fond->getWidth() : 0;
    const CCoord hauteur = fond ? fond->getHeight() : 0;
    auto* panneau = new CViewContainer(CRect(x0, y0, x0 + largeur, y0 + hauteur));
    panneau->setBackground(fond);
    d.conteneur = panneau;
    const int dx = p.decalages ? x0 : 0;
    const int dy = p.decalages ? y0 : 0;
    for (const stWidget& w : p.widgets)
    {
        const int x = TX(w.x);
        const int y = TY(w.y);
        switch (w.genre)
        {
        case kBouton: mFabrique->InitBoutonRotatif(x, y, w.tag, w.descripteur, dx, dy, this, panneau); break;
        case kSwitch: mFabrique->InitSwitchXPos(x, y, w.tag, w.descripteur, dx, dy, this, panneau); break;
        case kKick: mFabrique->InitKick(x, y, kSansIndex, w.tag, w.descripteur, dx, dy, this, panneau); break;
        case kLed:
            if (CLed* led = mFabrique->InitLed(x, y, w.tag, w.descripteur, this, panneau))
                led->setLedParametre(kLedParametre);
            break;
        case kEdit: mFabrique->InitEditTexte(x, y, w.tag, w.descripteur, this, panneau); break;
        case kSource: InitChoixSource(x, y, w.tag, w.descripteur, panneau); break;
        case kDestination: InitChoixDestination(x, y, w.tag, w.descripteur, panneau); break;
        }
    }
    d.affiche = 0;
}

void TeskVdEdit::ConstructionChiffreLed()
{
    ConstruitPanneauComplet(kPanneauChiffreLed);
}

void TeskVdEdit::ConstructionTextLed()
{
    ConstruitPanneauComplet(kPanneauTextLed);
}

void TeskVdEdit::ConstructionEffects()
{
    ConstruitPanneauComplet(kPanneauEffets);
}

void TeskVdEdit::ConstructionHide()
{
    ConstruitPanneauComplet(kPanneauHide);
}

void TeskVdEdit::ConstructionCmdSeq()
{
    ConstruitPanneauComplet(kPanneauCmdSeq);
}

void TeskVdEdit::ConstructionModulation()
{
    ConstruitPanneauComplet(kPanneauModulation);
}

CViewContainer* TeskVdEdit::PanneauComplet(int numero) const
{
    return numero >= 0 && numero < kNbrPanneauxComplets ? mPanneauxComplets[numero].conteneur : nullptr;
}

int TeskVdEdit::PanneauCompletAffiche(int numero) const
{
    return numero >= 0 && numero < kNbrPanneauxComplets ? mPanneauxComplets[numero].affiche : 0;
}

void TeskVdEdit::DetruitPanneauxComplets()
{
    for (stDialogue& d : mPanneauxComplets)
    {
        Libere(d.conteneur);
        d = stDialogue{};
    }
}
