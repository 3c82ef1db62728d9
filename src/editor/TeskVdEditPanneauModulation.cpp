// The modulation panel's two-level menus and the dispatch of the full instrument's panels this player
// never builds. A source menu (273, 274) or destination menu (275 to 282) has a root with "None" and
// one sub-menu per family; every menu of a kind shares the same sub-menu tags (467 to 469, 470 to 475),
// and each sub-menu's global tag names the root it belongs to. Entries stand for small integer codes
// (TablesMenusModulation.h), which the plug-in turns into engine sources and destinations.
#include "editor/TablesMenusModulation.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/Choix.h"
#include "state/IndexParametres.h"

#include <span>

using namespace VSTGUI;
using namespace TablesMenusModulation;

namespace
{
// The sub-menus' record: no bitmap, so they show only inside the menu.
constexpr int kDescripteurSousMenu = 3;
constexpr int kAffichageSousMenu = 1;
constexpr int kActif = 1;

// The sub-menu of `tag` among the menus of a kind, or null.
const stSousMenuConstruit* SousMenu(std::span<const stSousMenuConstruit> menu, int tag)
{
    for (const stSousMenuConstruit& s : menu)
        if (s.tag == tag) return &s;
    return nullptr;
}

// The code of entry `entree` of a table, or the separator when it names none.
float Code(std::span<const float> codes, int entree)
{
    if (entree < 0 || entree >= static_cast<int>(codes.size())) return kSeparateur;
    return codes[static_cast<std::size_t>(entree)];
}
} // namespace

void TeskVdEdit::InitChoixModulation(int x, int y, int tag, int descripteur, CViewContainer* conteneur,
                                     bool source)
{
    if (!mFabrique || !mInterface) return;
    CChoix* racine = mFabrique->InitChoix(x, y, tag, descripteur, 0, nullptr, this, conteneur);
    if (!racine) return;
    racine->AjoutMenu(kTexteAucun, kActif);
    const std::span<const stSousMenuConstruit> menu =
        source ? std::span<const stSousMenuConstruit>(kMenuSource)
               : std::span<const stSousMenuConstruit>(kMenuDestination);
    for (const stSousMenuConstruit& s : menu)
    {
        CChoix* sousMenu =
            mFabrique->InitChoix(x, y, s.tag, kDescripteurSousMenu, 0, nullptr, this, conteneur);
        if (!sousMenu) continue;
        for (const char* texte : s.textes)
            sousMenu->AjoutMenu(texte, kActif);
        sousMenu->SetTagGlobal(tag);
        racine->AjoutSousMenu(sousMenu, s.titre);
    }
    racine->SetSousMenuDisplayMode(kAffichageSousMenu, 0);
}

void TeskVdEdit::InitChoixSource(int x, int y, int tag, int descripteur, CViewContainer* conteneur)
{
    InitChoixModulation(x, y, tag, descripteur, conteneur, true);
}

void TeskVdEdit::InitChoixDestination(int x, int y, int tag, int descripteur, CViewContainer* conteneur)
{
    InitChoixModulation(x, y, tag, descripteur, conteneur, false);
}

bool TeskVdEdit::ActionPanneauxComplets(int tag, CControl* controle)
{
    if (!Actif() || !controle) return false;
    const int entree = static_cast<int>(controle->getValue());
    auto automatise = [this](int t, float code)
    {
        // A separator (or an entry past the table) stands for no code and is never sent.
        if (code != kSeparateur) mInterface->setParameterAutomated(t, code);
    };
    // The roots: only "None" is an entry of its own; the rest open the sub-menus.
    if (tag >= kMENU_SOURCE1 && tag <= kMENU_SOURCE2)
    {
        automatise(tag, Code(kRacineSource, entree));
        return true;
    }
    if (tag >= kMENU_DESTINATION1 && tag <= kMENU2_DESTINATION1_Y)
    {
        automatise(tag, Code(kRacineDestination, entree));
        return true;
    }
    const stSousMenuConstruit* source = SousMenu(kMenuSource, tag);
    const stSousMenuConstruit* destination = SousMenu(kMenuDestination, tag);
    if (source || destination)
    {
        // The global tag says which root the pick belongs to; a sub-menu of one kind never addresses a
        // parameter of the other, nor any parameter outside the modulation menus.
        auto* sousMenu = dynamic_cast<CChoix*>(controle);
        const int g = sousMenu ? sousMenu->GetTagGlobal() : -1;
        const bool valide = source ? (g >= kMENU_SOURCE1 && g <= kMENU_SOURCE2)
                                   : (g >= kMENU_DESTINATION1 && g <= kMENU2_DESTINATION1_Y);
        if (valide) automatise(g, Code((source ? source : destination)->codes, entree));
        return true;
    }
    switch (tag)
    {
    case kSEQ_ANNULE1:
        // Closes what is open, then asks for the confirmation that erases the selected tracks.
        DemandeConfirmation(kConfirmeEffaceSequences);
        return true;
    case kSEQ_ANNULE2: mInterface->setParameter(kSEQ_ANNULE2, 1.0f); return true;
    case kNOM_NOUVEAU_PRESET:
        // The name field's text goes to the name buffer as typed; nothing reaches the plug-in.
        PrendTexte(controle);
        return true;
    default: return false;
    }
}
