// The tag-field menus of the information panel and the browser window, the browser's name field and save
// buttons, and the sequencer-pattern menu's refresh and check.
//
// A field menu holds one entry per value of its field in the library's value list, in that order, then
// the new-value entry: entry i stands for value i. The bank value "Factory" is listed disabled.
// The information panel always lists the presets; the browser lists the kind its view shows. The
// browser's menus are refilled only when their filled flag was cleared (showing the browser, reloading its
// table, acting on its presets), so a refresh costs a refill once per request.
//
// The pattern menu is never built in this player: its pointer stays null and the refresh and check return
// at once; what they do on a menu that exists is written out all the same.
#include "editor/PanneauxBrowser.h"
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "gui/Choix.h"
#include "gui/EditTexte.h"
#include "gui/FonctionsVST.h"
#include "gui/Kick.h"
#include "presets/GestionPreset.h"
#include "presets/vue/ViewPreset.h"
#include "state/IndexParametres.h"

#include <cstdio>
#include <cstring>
#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/coptionmenu.h>

using namespace VSTGUI;
using namespace PanneauxBrowser;

namespace
{
constexpr const char* kInconnu = "Unknown";
constexpr const char* kMultiple = "Multiple";
constexpr const char* kAucunPreset = "No Preset Selected";
constexpr const char* kMultiSelection = "Multi Selection";
constexpr int kTailleEntree = CViewPreset::kTailleTexte + 2;

// Positions of the pattern menu's entries after its n sub-group sub-menus.
enum
{
    kSave = 1,
    kDecocheSave = 2,
    kDelete = 4,
    kDecocheOuvre = 8,
    kTri = 9
};

int Entier(float v)
{
    return v == v ? static_cast<int>(v) : 0;
}

CMenuItem* Entree(COptionMenu* menu, int i)
{
    return menu && i >= 0 ? menu->getEntry(i) : nullptr;
}

void Decoche(COptionMenu* menu, int i)
{
    if (CMenuItem* e = Entree(menu, i)) e->setChecked(false);
}

COptionMenu* SousMenu(COptionMenu* menu, int i)
{
    CMenuItem* e = Entree(menu, i);
    return e ? e->getSubmenu() : nullptr;
}
} // namespace

void TeskVdEdit::RemplitMenuChamp(CChoix* menu, int type, int code, const char* nouveau, bool browser)
{
    if (!menu || !mInterface) return;
    menu->removeAllEntry();
    const int n = mInterface->RetourneNbrListeChamp(type, code);
    char valeur[CViewPreset::kTailleTexte] = {};
    char titre[kTailleEntree] = {};
    for (int i = 0; i < n; ++i)
    {
        valeur[0] = 0;
        mInterface->RetourneNomListeChamp(type, code, valeur, i);
        valeur[sizeof valeur - 1] = 0;
        if (std::strcmp(valeur, kBanqueUsine) == 0)
            menu->AjoutMenu(browser ? kBanqueUsine : " Factory", 0);
        else
        {
            std::snprintf(titre, sizeof titre, " %s", valeur);
            menu->AjoutMenu(titre, 1);
        }
    }
    menu->AjoutMenu(nouveau, 1);
}

void TeskVdEdit::RemplissageMenusInformation()
{
    if (!mInterface || !SurFilGui()) return;
    for (int c = 0; c < kNbrChampsTag; ++c)
        RemplitMenuChamp(mMenusInfo[c], kTypePreset, kChamps[c].code, kChamps[c].nouveauInfo, false);
}

void TeskVdEdit::UpdateMenuField(int type)
{
    // The plug-in also calls this from the host's thread (the browser's mode switches): the browser is
    // refreshed on the editor's thread only, by the next call from there.
    if (!Actif() || !SurFilGui() || !mViewPreset) return;
    const int vue = mViewPreset->TypeAffiche();
    if (type < 0) type = vue;
    if (type != vue) return;
    const int programme = Entier(mInterface->getParameter(kVUE_PRESET_SAUVE));
    if (!mMenusChampsRemplis)
    {
        mMenusChampsRemplis = 1;
        for (int c = 0; c < kNbrChampsTag; ++c)
            RemplitMenuChamp(mMenusBrowser[c], type, kChamps[c].code, kChamps[c].nouveauBrowser, true);
    }
    auto nom = [this](const char* texte)
    {
        if (mNomBrowser) mNomBrowser->setText(texte ? texte : "");
    };
    if (programme == 0 && mViewPreset->IsPresetSelected() < 0)
    {
        for (CChoix* menu : mMenusBrowser)
            if (menu) menu->SetOtherString(1, kInconnu);
        MiseAJourBoutonSave(0, 0, 0, 0);
        nom(kAucunPreset);
    }
    else if (programme == 0)
    {
        for (int c = 0; c < kNbrChampsTag; ++c)
        {
            CChoix* menu = mMenusBrowser[c];
            const int i = mViewPreset->IsMultiple(kChamps[c].code);
            if (!menu) continue;
            if (i < 0)
                menu->SetOtherString(1, kMultiple);
            else
            {
                menu->SetOtherString(0, kMultiple);
                menu->setCurrent(i, true);
            }
        }
        if (mViewPreset->plusieursCoches == 0)
        {
            MiseAJourBoutonSave(1, 0, mViewPreset->GetFactory() != 0 ? 0 : 1, 0);
            nom(mViewPreset->GetNomPresetEdit(0));
        }
        else
        {
            MiseAJourBoutonSave(0, 1, 0, 0);
            nom(kMultiSelection);
        }
        mViewPreset->SetCurrentPresetOnly(0);
    }
    else
    {
        nom(mViewPreset->GetNomPresetEdit(1));
        for (int c = 0; c < kNbrChampsTag; ++c)
            if (CChoix* menu = mMenusBrowser[c])
            {
                menu->setCurrent(mViewPreset->GetIndexChamp(kChamps[c].code), true);
                menu->SetOtherString(0, kMultiple);
            }
        MiseAJourBoutonSave(1, 0, mViewPreset->GetFactory() != 0 ? 0 : 1, 1);
        mViewPreset->SetCurrentPresetOnly(1);
    }
    MiseAjourComposantGraphique(kFAVORI, 0.0f);
    MiseAjourComposantGraphique(kNON_AIME, 0.0f);
}

void TeskVdEdit::MiseAJourBoutonSave(int saveAs, int several, int save, int program)
{
    if (!mBrowserOuvert) return;
    const bool p = program != 0;
    const int voulus[kNbrBoutonsSave] = {
        saveAs != 0 && !p, // save as, selection look
        save != 0 && !p,   // save, selection look
        saveAs != 0 && p,  // save as, program look
        save != 0 && p,    // save, program look
        several != 0,      // save several
    };
    for (int b = 0; b < kNbrBoutonsSave; ++b)
    {
        if (!mBoutonsSave[b] || mBoutonsSaveAffiches[b] == voulus[b]) continue;
        mBoutonsSaveAffiches[b] = voulus[b];
        mBoutonsSave[b]->AddRemoveComposant(static_cast<int>(mBoutonsSave[b]->getTag()), voulus[b]);
    }
}

void TeskVdEdit::EffacementMenuPresetsSequencer()
{
    if (mMenuSequenceur) mMenuSequenceur->removeAllEntry();
}

void TeskVdEdit::MiseAjourMenuPresetSequencer(int reconstruction)
{
    if (!Actif() || !SurFilGui() || !mMenuSequenceur) return;
    if (reconstruction != 0)
        mReconstructionMenusSequenceur = 1;
    else
    {
        const int usine = mInterface->RetourneUsineCourant(kTypePattern);
        const int p0 = mInterface->RetournePresetCourant(kTypePattern);
        const int s0 = mInterface->RetourneGroupeCourant(kTypePattern, CGestionPreset::kNiveauSousGroupe);
        const int g0 = mInterface->RetourneGroupeCourant(kTypePattern, CGestionPreset::kNiveauGroupe);
        const int n = mInterface->RetourneNombreGroupe(kTypePattern, CGestionPreset::kNiveauSousGroupe, g0);
        char cles[2][CViewPreset::kTailleTexte] = {};
        char nomPattern[CViewPreset::kTailleTexte] = {};
        mInterface->RetourneNomPreset(kTypePattern, cles[0], cles[1], nomPattern, s0, g0, p0);
        nomPattern[sizeof nomPattern - 1] = 0;
        char titre[kTailleEntree] = {};
        for (auto [position, format] : {std::pair{kSave, "Save : %s"}, std::pair{kDelete, "Delete : %s"}})
            if (CMenuItem* e = Entree(mMenuSequenceur, n + position))
            {
                std::snprintf(titre, sizeof titre, format, nomPattern);
                e->setTitle(titre);
                e->setEnabled(usine == 0);
            }
        if (COptionMenu* sous = SousMenu(mMenuSequenceur, s0))
        {
            for (int i = 0; i < sous->getNbEntries(); ++i)
                Decoche(sous, i);
            if (p0 >= 0 && p0 < sous->getNbEntries())
            {
                sous->getEntry(p0)->setChecked(true);
                sous->setCurrent(p0, true);
            }
        }
        mMenuSequenceur->MiseAJourMenuSousMenu(kMENU_PATTERN, static_cast<float>(s0), static_cast<float>(p0));
    }
    CheckMenuSequencer();
}

void TeskVdEdit::CheckMenuSequencer()
{
    if (!Actif() || !SurFilGui() || mReconstructionMenusSequenceur || !mMenuSequenceur) return;
    const int s0 = mInterface->RetourneGroupeCourant(kTypePattern, CGestionPreset::kNiveauSousGroupe);
    const int p0 = mInterface->RetournePresetCourant(kTypePattern);
    const int n = mInterface->RetourneNombreGroupe(kTypePattern, CGestionPreset::kNiveauSousGroupe, 0);
    for (int i = 0; i < n; ++i)
    {
        Decoche(mMenuSequenceur, i);
        COptionMenu* sous = SousMenu(mMenuSequenceur, i);
        const int m = mInterface->RetourneNombrePreset(kTypePattern, CGestionPreset::kNiveauSousGroupe, i, 0);
        for (int j = 0; j < m; ++j)
            Decoche(sous, j);
    }
    mMenuSequenceur->MiseAJourMenuSousMenu(kMENU_PATTERN, static_cast<float>(s0), static_cast<float>(p0));
    for (int position : {kDecocheOuvre, kSave, kDecocheSave, kDelete})
        Decoche(mMenuSequenceur, n + position);
    if (COptionMenu* tri = SousMenu(mMenuSequenceur, n + kTri))
        if (CMenuItem* e = Entree(tri, Entier(mInterface->getParameter(kOPTION_TRI_PATTERN_SOUS_GROUPE))))
            e->setChecked(true);
    if (mBrowserOuvert && mViewPreset && mViewPreset->TypeAffiche() == kTypePattern)
    {
        mViewPreset->ChargeNewPreset(kTypePattern);
        UpdateMenuField(kTypePattern);
    }
}
