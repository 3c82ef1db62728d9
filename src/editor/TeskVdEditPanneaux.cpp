// The MIDI settings panel and the preset menus the player panel calls.
//
// In this form the MIDI settings panel is an empty container that opens and closes like the other
// dialogs, and the preset menus are left empty.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"

#include <vstgui/lib/cframe.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
constexpr int kTypePreset = 1;
constexpr int kNiveauGroupe = 8;
constexpr int kNiveauSousGroupe = 7;
constexpr int kTous = -1;
// Where the dialogs sit in the frame, and their size.
constexpr CCoord kDialogueX = 250;
constexpr CCoord kDialogueY = 40;
constexpr CCoord kDialogueLargeur = 480;
constexpr CCoord kDialogueHauteur = 240;

CViewContainer* ConteneurVide()
{
    auto* c = new CViewContainer(
        CRect(kDialogueX, kDialogueY, kDialogueX + kDialogueLargeur, kDialogueY + kDialogueHauteur));
    c->setBackgroundColor(kBlackCColor);
    return c;
}
} // namespace

void TeskVdEdit::ConstructionMIDI2()
{
    mDialogues[kPanneauMidi] = {ConteneurVide(), 0};
}

void TeskVdEdit::OpenCloseFenetreMIDI(int ouvre, int)
{
    if (!Actif() || !SurFilGui()) return;
    if (ouvre)
        OuvreDialogue(kPanneauMidi);
    else
        FermeDialogue(kPanneauMidi);
}

void TeskVdEdit::MiseAjourMenuPreset(int)
{
    if (Actif()) mReconstructionMenus.store(1);
}

void TeskVdEdit::ConstructionMenuGroupe2()
{
    mReconstructionMenus.store(0);
    if (!Actif()) return;
    // The counts the action entries of menus 337 and 338 are placed after.
    const int n337 = mInterface->RetourneNombreGroupe(kTypePreset, kNiveauGroupe, kTous);
    const int n338 = mInterface->RetourneNombreGroupe(kTypePreset, kNiveauSousGroupe, kTous);
    mNbrGroupesMenu337 = n337 == 0 ? 1 : (n337 < 0 ? 0 : n337);
    mNbrGroupesMenu338 = n338 == 0 ? 1 : (n338 < 0 ? 0 : n338);
}
