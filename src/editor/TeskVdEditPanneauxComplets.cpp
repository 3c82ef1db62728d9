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
#include "state/IndexParametres.h"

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
    {kSwitch, kCENTAINES_PAS, 60, 3, 2},  {kSwitch, kDIZAINES_PAS, 75, 3, 2},
    {kSwitch, kUNITES_PAS, 90, 3, 2},     {kSwitch, kUNITES_CLOCK, 29, 3, 2},
    {kSwitch, kDIZAINES_CLOCK, 12, 3, 2}, {kSwitch, kCENTAINES_CLOCK, -5, 3, 2},
};
constexpr stWidget kTextLed[] = {{kEdit, kNOM_NOUVEAU_PRESET, 5, 2, 6}};

constexpr stWidget kEffets[] = {
    {kSwitch, kDELAY_SYNCHRO, 44, 18, 6},      {kBouton, kDELAY_DRYWET, 81, 13, 1},
    {kBouton, kDELAY_TIME_LEFT, 141, 13, 1},   {kBouton, kDELAY_FEEDBACK_LEFT, 201, 13, 1},
    {kBouton, kDELAY_TIME_RIGHT, 261, 13, 1},  {kBouton, kDELAY_FEEDBACK_RIGHT, 321, 13, 1},
    {kBouton, kPHASER_DRYWET, 36, 93, 1},      {kBouton, kPHASER_SPEED, 96, 93, 1},
    {kBouton, kPHASER_AMOUNT, 156, 93, 1},     {kBouton, kPHASER_SWEEP, 216, 93, 1},
    {kBouton, kPHASER_RESONNANCE, 276, 93, 1}, {kBouton, kPHASER_DEPHASE, 336, 93, 1},
    {kBouton, kCHORUS_DRYWET, 16, 174, 1},     {kBouton, kCHORUS_SPEED, 71, 174, 1},
    {kBouton, kCHORUS_AMOUNT, 126, 174, 1},    {kSwitch, kCHORUS_TYPE, 5, 188, 0},
    {kBouton, kTEMPS_PREDELAI, 201, 174, 1},   {kBouton, kLEVEL_DIFFUSION, 256, 174, 1},
    {kBouton, kTEMPS_DIFFUSION, 311, 174, 1},  {kBouton, kFREQ_DIFFUSION, 366, 174, 1},
    {kSwitch, kTYPE_DIFFUSION, 190, 188, 0},   {kSwitch, kTYPE_HP_DIFFUSION, 198, 171, 14},
    {kBouton, kEQ_FREQ1, 36, 243, 1},          {kBouton, kEQ_RES1, 96, 243, 1},
    {kBouton, kEQ_GAIN1, 156, 243, 1},         {kBouton, kEQ_FREQ2, 216, 243, 1},
    {kBouton, kEQ_RES2, 276, 243, 1},          {kBouton, kEQ_GAIN2, 336, 243, 1},
    {kSwitch, kEQ_F1_ON, 100, 300, 14},        {kSwitch, kEQ_F2_ON, 278, 300, 14},
};

// The sequencer's voice-select switches of tracks 1 to 8, erase-tracks (after confirmation), trigger
// play, tuned, erase-step, then the trigger lamps of tracks 1 to 8.
constexpr stWidget kCmdSeq[] = {
    {kSwitch, kSEQUENCER_VOICE_SELECT1, 223, 10, 8},
    {kSwitch, kSEQUENCER_VOICE_SELECT2, 247, 10, 8},
    {kSwitch, kSEQUENCER_VOICE_SELECT3, 271, 10, 8},
    {kSwitch, kSEQUENCER_VOICE_SELECT4, 295, 10, 8},
    {kSwitch, kSEQUENCER_VOICE_SELECT5, 319, 10, 8},
    {kSwitch, kSEQUENCER_VOICE_SELECT6, 343, 10, 8},
    {kSwitch, kSEQUENCER_VOICE_SELECT7, 367, 10, 8},
    {kSwitch, kSEQUENCER_VOICE_SELECT8, 391, 10, 8},
    {kKick, kSEQ_ANNULE1, 1, 12, 7},
    {kSwitch, kSEQUENCER_TRIGG_PLAY, 25, 12, 18},
    {kSwitch, kSEQUENCER_TUNED, 49, 12, 6},
    {kKick, kSEQ_ANNULE2, 73, 12, 7},
    {kLed, kLUMIERE_PISTE_PREMIERE, 227, 47, 0},
    {kLed, kLUMIERE_PISTE_PREMIERE + 1, 251, 47, 0},
    {kLed, kLUMIERE_PISTE_PREMIERE + 2, 275, 47, 0},
    {kLed, kLUMIERE_PISTE_PREMIERE + 3, 299, 47, 0},
    {kLed, kLUMIERE_PISTE_PREMIERE + 4, 323, 47, 0},
    {kLed, kLUMIERE_PISTE_PREMIERE + 5, 347, 47, 0},
    {kLed, kLUMIERE_PISTE_PREMIERE + 6, 371, 47, 0},
    {kLed, kLUMIERE_PISTE_PREMIERE + 7, 395, 47, 0},
};

// The fixed routings of the LFO, noise, second envelope and second oscillator, the pressure and
// velocity switches, and the matrix of two free sources over four destinations.
constexpr stWidget kModulation[] = {
    {kBouton, kLFO_AMOUNT, 14, 29, 1},
    {kBouton, kNOISE_AMOUNT, 14, 89, 1},
    {kBouton, kADSR2_AMOUNT, 14, 149, 1},
    {kBouton, kVCO2_AMOUNT, 14, 209, 1},
    {kSwitch, kTYPE_MOD_NOISE_LFO2, 23, 139, 20},
    {kLed, kLUMIERE_NOISE_LFO2, 103, 134, 1}, // lit while 268 is below one half
    {kBouton, kSOURCE1_AMOUNT, 251, 29, 1},
    {kBouton, kSOURCE2_AMOUNT, 314, 29, 1},
    {kSource, kMENU_SOURCE1, 253, 79, 9},
    {kSource, kMENU_SOURCE2, 311, 79, 9},
    {kSwitch, kSOURCE1_DESTINATION1, 265, 122, 18},  // SOURCE1_DESTINATION1 to 4
    {kSwitch, kSOURCE1_DESTINATION2, 265, 163, 18},  //
    {kSwitch, kSOURCE1_DESTINATION3, 265, 204, 18},  //
    {kSwitch, kSOURCE1_DESTINATION4, 265, 245, 18},  //
    {kSwitch, kSOURCE2_DESTINATION1, 326, 122, 18},  // SOURCE2_DESTINATION1 to 4
    {kSwitch, kSOURCE2_DESTINATION2, 326, 163, 18},  //
    {kSwitch, kSOURCE2_DESTINATION3, 326, 204, 18},  //
    {kSwitch, kSOURCE2_DESTINATION4, 326, 245, 18},  //
    {kDestination, kMENU_DESTINATION1, 360, 128, 9}, // MENU_DESTINATION1 to 4; the last sits 2 further right
    {kDestination, kMENU_DESTINATION2, 360, 169, 9}, //
    {kDestination, kMENU_DESTINATION3, 360, 210, 9}, //
    {kDestination, kMENU_DESTINATION4, 362, 251, 9}, //
    {kSwitch, kLFO_WHEEL, 77, 35, 6},
    {kSwitch, kLFO_TRIGG_RESET, 101, 35, 6},
    {kSwitch, kLFO_VCO1, 125, 35, 15},
    {kSwitch, kLFO_VCO2, 149, 35, 16},
    {kSwitch, kLFO_WAVE1, 173, 35, 15},
    {kSwitch, kLFO_WAVE2, 197, 35, 16},
    {kSwitch, kLFO_VCF, 221, 35, 18},
    {kSwitch, kNOISE_WHEEL, 77, 95, 6},
    {kSwitch, kNOISE_S_H, 101, 95, 6},
    {kSwitch, kNOISE_VCO1, 125, 95, 15},
    {kSwitch, kNOISE_VCO2, 149, 95, 16},
    {kSwitch, kNOISE_WAVE1, 173, 95, 15},
    {kSwitch, kNOISE_WAVE2, 197, 95, 16},
    {kSwitch, kNOISE_VCF, 221, 95, 18},
    {kSwitch, kADSR2_WHEEL, 77, 155, 6},
    {kSwitch, kADSR2_VCO1, 125, 155, 15},
    {kSwitch, kADSR2_VCO2, 149, 155, 16},
    {kSwitch, kADSR2_WAVE1, 173, 155, 15},
    {kSwitch, kADSR2_WAVE2, 197, 155, 16},
    {kSwitch, kVCO2_WHEEL, 77, 215, 6},
    {kSwitch, kVCO2_VCA, 101, 215, 15},
    {kSwitch, kVCO2_VCO1, 125, 215, 15},
    {kSwitch, kVCO2_WAVE1, 173, 215, 15},
    {kSwitch, kVCO2_VCF, 221, 215, 18},
    {kSwitch, kPRESSURE_ON, 77, 272, 6},
    {kSwitch, kVELOCITY_ATTACK, 149, 272, 18},
    {kSwitch, kVELOCITY_DECAY, 173, 272, 18},
    {kSwitch, kVELOCITY_VCA, 197, 272, 18},
    {kSwitch, kVELOCITY_VCF, 221, 272, 18},
    {kSwitch, kTYPE_VELO_VCA_ADDITIVE, 205, 262, 22},
    {kSwitch, kTYPE_MODULATION_NOUVELLE, 136, 2, 23},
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
