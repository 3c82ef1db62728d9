// The MIDI settings panel: the dialog over the plug-in's controller map. It shows the selected
// MIDI-assignable parameter's name (439) and controller number (437, "None" when unbound), lets the user
// type another number, pick another parameter from a two-level menu (440 and its category sub-menus 476
// to 481, whose names are the panel's own, in words: TablesMidiPanneau.h), and import or export the whole
// map (488, 489). The plug-in keeps the selection and the map;
// the panel only shows and edits them, and its controls act through the dispatch.
//
// open builds the panel once, detached and closed; OpenCloseFenetreMIDI attaches and detaches it. It
// opens with the learn chord on a control (the plug-in selects that parameter first) or from the options
// menu with nothing selected.
#include "editor/TablesMidiPanneau.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/Choix.h"
#include "gui/GestionBitMap.h"
#include "state/IndexParametres.h"

#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
// The panel's background and fixed top edge; it is centred horizontally on the editor's background.
constexpr int kIdFondPanneau = 8000;
constexpr int kIdFondEditeur = 40000;
constexpr int kHautPanneau = 50;

enum eGenre
{
    kGenreAffiche,
    kGenreEdit,
    kGenreSwitchXPos,
    kGenreKick,
    kGenreMenu
};
struct stWidget
{
    eGenre genre;
    int tag;
    int x, y; // relative to the panel
    int descripteur;
};
// In creation order: the parameter's name, its controller, the learn switch and buttons, import and
// export of the map, the parameter menu, the close button.
constexpr stWidget kWidgets[] = {
    {kGenreAffiche, kTEXTE_PARAMETRE_MIDI_SELECTION, 186, 64, 4},
    {kGenreEdit, kCONTROLEUR_MIDI_SELECTION, 186, 90, 5},
    {kGenreSwitchXPos, kAPPRENTISSAGE_MIDI, 44, 142, 6},
    {kGenreKick, kEFFACE_CONTROLEUR, 120, 142, 7},
    {kGenreKick, kEFFACE_CONTROLEURS, 227, 142, 7},
    {kGenreKick, kIMPORT_MIDI, 328, 142, 7},
    {kGenreKick, kEXPORT_MIDI, 413, 142, 7},
    {kGenreMenu, kMENU_MIDI, 73, 60, 8},
    {kGenreKick, kFERMETURE, 355, 44, 3},
};
// The category sub-menus' record: no bitmap, so they show only inside the menu.
constexpr int kDescripteurSousMenu = 3;
// Dialog buttons never report their tag to the value pop-up.
constexpr int kSansIndex = 0;
// The menu's second look (its pressed bitmap), which it shows until the pointer first leaves it.
constexpr int kLookSurvol = 0;
constexpr int kAffichageSousMenu = 1;
constexpr const char* kTexteSeparateur = "-";
} // namespace

void TeskVdEdit::ConstructionMIDI2()
{
    if (!mFabrique || !mInterface) return;
    CBitmap* fond = CGestionBitMap::getBitmap(kIdFondPanneau, 0, 0);
    CBitmap* fondEditeur = CGestionBitMap::getBitmap(kIdFondEditeur, 0, 0);
    const int largeur = fond ? static_cast<int>(fond->getWidth()) : 0;
    const int hauteur = fond ? static_cast<int>(fond->getHeight()) : 0;
    const double largeurEditeur = fondEditeur ? fondEditeur->getWidth() : 0.0;
    const int x = static_cast<int>(largeurEditeur / 2 - largeur / 2);
    const int y = kHautPanneau;
    auto* panneau = new CViewContainer(CRect(x, y, x + largeur, y + hauteur));
    panneau->setBackground(fond);
    mDialogues[kPanneauMidi] = {panneau, 0};
    mPanneauMidiParApprentissage = 0;
    for (const stWidget& w : kWidgets)
    {
        switch (w.genre)
        {
        case kGenreAffiche: mFabrique->InitAfficheTexte(w.x, w.y, w.tag, w.descripteur, this, panneau); break;
        case kGenreEdit: mFabrique->InitEditTexte(w.x, w.y, w.tag, w.descripteur, this, panneau); break;
        case kGenreSwitchXPos:
            mFabrique->InitSwitchXPos(w.x, w.y, w.tag, w.descripteur, x, y, this, panneau);
            break;
        case kGenreKick:
            mFabrique->InitKick(w.x, w.y, kSansIndex, w.tag, w.descripteur, x, y, this, panneau);
            break;
        case kGenreMenu: InitChoixMidiCC(w.x, w.y, w.tag, w.descripteur, panneau); break;
        }
    }
    // The editor is not open yet, so the look goes to the widgets directly.
    mFabrique->ChangementTypeComposantGraphique(kMENU_MIDI, kLookSurvol);
    mSurvolMenuMidi = 0;
}

void TeskVdEdit::InitChoixMidiCC(int x, int y, int tag, int descripteur, CViewContainer* conteneur)
{
    if (!mFabrique || !mInterface) return;
    CChoix* menu = mFabrique->InitChoix(x, y, tag, descripteur, 0, nullptr, this, conteneur);
    if (!menu) return;
    using namespace TablesMidiPanneau;
    for (std::size_t c = 0; c < std::size(kCategories); ++c)
    {
        const int tagSousMenu = kMENU_MIDI_CATEGORIE_PREMIER + static_cast<int>(c);
        CChoix* sousMenu =
            mFabrique->InitChoix(x, y, tagSousMenu, kDescripteurSousMenu, 0, nullptr, this, conteneur);
        if (!sousMenu) continue;
        for (std::size_t i = 0; i < kCategories[c].size(); ++i)
            sousMenu->AjoutMenu(kCategories[c][i] == kSeparateur ? kTexteSeparateur : kNoms[c][i], 1);
        sousMenu->SetTagGlobal(tag);
        menu->AjoutSousMenu(sousMenu, kTitres[c]);
    }
    menu->SetSousMenuDisplayMode(kAffichageSousMenu, 0);
}

void TeskVdEdit::OpenCloseFenetreMIDI(int ouvre, int)
{
    // The position the plug-in has just selected is not used: the panel reads the selection back.
    if (!Actif() || !frame || !SurFilGui()) return;
    const stDialogue& panneau = mDialogues[kPanneauMidi];
    if (ouvre && !panneau.affiche)
    {
        OuvreDialogue(kPanneauMidi);
        mPanneauMidiParApprentissage = panneau.affiche;
    }
    else if (!ouvre && panneau.affiche)
    {
        mPanneauMidiParApprentissage = 0;
        FermeDialogue(kPanneauMidi);
    }
}
