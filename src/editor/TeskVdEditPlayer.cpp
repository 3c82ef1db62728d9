// The player panel (the one playing panel of this configuration), the options menu with its two
// sub-menus and their check marks, and the arrow keys.
#include "editor/MenuOptions.h"
#include "editor/PanneauPlayer.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/BoutonRotatif.h"
#include "gui/Choix.h"
#include "state/IndexParametres.h"

#include <vstgui/lib/cframe.h>
#include <vstgui/lib/events.h>

using namespace VSTGUI;

namespace
{
constexpr int kPasDeMode = 1; // CChoix::setCurrent counts separators
constexpr float kPresse = 1.0f;
constexpr float kRelache = 0.0f;

char** Entrees(std::span<const char* const> textes)
{
    return const_cast<char**>(textes.data());
}
} // namespace

void TeskVdEdit::OpenPlayer()
{
    if (!mFabrique || !mInterface) return;
    mDialogueOuvert = 0;
    using namespace PanneauPlayer;
    for (const stWidget& w : kWidgets)
    {
        const int x = w.echelle ? TX(w.x) : w.x;
        const int y = (w.echelle ? TY(w.y) : w.y) + (w.sousBarre ? mOffsetY : 0);
        switch (w.genre)
        {
        case kGenreChoix:
        {
            CChoix* menu =
                mFabrique->InitChoix(x, y, w.tag, w.descripteur, static_cast<long>(w.entrees.size()),
                                     Entrees(w.entrees), this, nullptr);
            if (menu && !w.entrees.empty())
                menu->setCurrent(static_cast<int32_t>(mInterface->getParameter(w.tag)), kPasDeMode != 0);
            if (w.tag == kMENU_OPTIONS)
            {
                mMenuOption = menu;
                ConstructionMenuOption();
            }
            else if (w.tag >= kMENU_GROUPE_PRESET && w.tag <= kMENU_PRESET)
                mMenusPreset[w.tag - kMENU_GROUPE_PRESET] = menu;
            break;
        }
        case kGenreClavier: mFabrique->InitClavierNouveau(x, y, w.tag, w.descripteur, this, nullptr); break;
        case kGenreSwitch: mFabrique->InitSwitch(x, y, w.tag, w.descripteur, 0, 0, this, nullptr); break;
        case kGenreKick: mFabrique->InitKick(x, y, 0, w.tag, w.descripteur, 0, 0, this, nullptr); break;
        case kGenreBouton:
        {
            CBoutonRotatif* bouton =
                mFabrique->InitBoutonRotatif(x, y, w.tag, w.descripteur, 0, 0, this, nullptr);
            if (bouton && w.roue) bouton->setModeRoue(1);
            break;
        }
        case kGenreSwitchXPos:
            mFabrique->InitSwitchXPos(x, y, w.tag, w.descripteur, 0, 0, this, nullptr);
            break;
        }
    }
}

void TeskVdEdit::ConstructionMenuOption()
{
    if (!mFabrique || !mMenuOption) return;
    using namespace MenuOptions;
    auto construit = [this](int tag, std::span<const stEntree> table) -> CChoix*
    {
        CChoix* menu = mFabrique->InitChoix(kSousMenuX, kSousMenuY, tag, kDescripteurSousMenu, 0, nullptr,
                                            this, nullptr);
        if (!menu) return nullptr;
        for (const stEntree& e : table)
            if (e.texte) menu->AjoutMenu(e.texte, 1);
        return menu;
    };
    mMenuDisplay = construit(kMENU_DISPLAY, kDisplay);
    if (mMenuDisplay) mMenuOption->AjoutSousMenu(mMenuDisplay, "Display");
    mMenuMisc = construit(kMENU_MISC, kMisc);
    if (mMenuMisc) mMenuOption->AjoutSousMenu(mMenuMisc, "Misc");
    for (const char* texte : kFinMenuOption)
        mMenuOption->AjoutMenu(texte, 1);
    CheckMenuOption();
}

void TeskVdEdit::CheckMenuOption()
{
    if (!Actif() && !mInterface) return;
    using namespace MenuOptions;
    if (mMenuOption)
        for (int i : kDecochesMenuOption)
            mMenuOption->checkEntry(i, false);
    auto coche = [this](CChoix* menu, std::span<const stEntree> table)
    {
        if (!menu) return;
        for (std::size_t i = 0; i < table.size(); ++i)
        {
            const stEntree& e = table[i];
            if (!e.texte || e.coche == kCocheSans) continue;
            const float v = e.parametre >= 0 ? mInterface->getParameter(e.parametre) : 0.0f;
            menu->checkEntry(static_cast<int32_t>(i), Coche(e, v));
        }
    };
    coche(mMenuDisplay, kDisplay);
    coche(mMenuMisc, kMisc);
}

bool TeskVdEdit::onKeyDown(VstInt32 caractere, VstInt32 touche, float modificateurs)
{
    if (!frame) return AEffGUIEditor::onKeyDown(caractere, touche, modificateurs);
    if (!Actif() || !SurFilGui()) return false;
    if (!mBrowserOuvert && !ClavierPris())
    {
        const int tag = touche == static_cast<VstInt32>(VirtualKey::Up)     ? kPRESET_PRECEDENT
                        : touche == static_cast<VstInt32>(VirtualKey::Down) ? kPRESET_SUIVANT
                                                                            : -1;
        if (tag >= 0)
        {
            mInterface->setParameterAutomated(tag, kPresse);
            mInterface->setParameterAutomated(tag, kRelache);
            return true;
        }
    }
    return TransmetAuFrame(caractere, touche, modificateurs);
}
