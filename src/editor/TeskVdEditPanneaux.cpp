// The preset menus the player panel calls.
//
// In this form the preset menus are left empty.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"

namespace
{
constexpr int kTypePreset = 1;
constexpr int kNiveauGroupe = 8;
constexpr int kNiveauSousGroupe = 7;
constexpr int kTous = -1;
} // namespace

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
