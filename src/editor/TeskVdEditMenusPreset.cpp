// The preset menus of the player panel: 337 lists the level-1 groups, each a sub-menu of sub-group
// sub-menus of presets, then the bank actions; 338 lists the sub-groups of the current group, then the
// sub-group actions; 339 lists the presets of the current sub-group.
//
// A preset pick in a sub-menu reports the sub-menu's tag (497 (g + 2) + s under 337, 497 + s under 338)
// with the preset's position as its value. The action entries sit after the group entries: the counts
// and positions each rebuild stores are those the dispatch decodes picks of the menu on screen with.
//
// The sub-menus a rebuild makes are attached to the frame (with no area) and registered under their
// tags; the next rebuild unregisters and releases them, so no stale sub-menu stays registered. A
// rebuild never runs while a menu is on screen.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/Choix.h"
#include "gui/FonctionsVST.h"
#include "presets/GestionPreset.h"
#include "state/IndexParametres.h"

#include <cstdio>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
constexpr int kTous = -1;
// At most this many sub-groups per menu: past them a tag would name the next group's sub-groups.
constexpr int kMaxSousGroupes = kSOUS_MENU_GROUPE_PREMIER - 1;
constexpr int kDescripteurSousMenu = 3;
constexpr int kSousMenuX = 30;
constexpr int kSousMenuY = 10;
constexpr const char* kSeparateur = "-";

// The "Sort By ..." entries, and the entry that stands for each sort code 0 to 6.
constexpr const char* kEntreesTri[] = {"Bank Name",  "Author Name",  "Project Name", "Type Name",
                                       "Style Name", "Feeling Name", "All Presets"};
constexpr int kEntreeDuTri[] = {0, 1, 2, 6, 5, 4, 3};

// Menu 337's entries after its G groups (positions counted from G), and 338's after its S sub-groups.
struct stAction
{
    int position;
    const char* texte;
    int actif;
};
constexpr stAction kActions337[] = {
    {0, kSeparateur, 1},   {1, "Rename ...", 0},  {2, nullptr, 1},      {3, kSeparateur, 1},
    {4, "Export Bank", 0}, {5, "Import Bank", 1}, {6, kSeparateur, 1},  {7, nullptr, 1},
    {8, kSeparateur, 1},   {9, "Use Factory", 1}, {10, kSeparateur, 1}, {11, "More Sounds", 1},
};
constexpr int kPositions337[TeskVdEdit::kNbrActions337] = {1, 2, 4, 5, 7, 9, 11};
constexpr int kPositions338[TeskVdEdit::kNbrActions338] = {1, 2, 4};

void Coche(COptionMenu* menu, int entree, bool coche)
{
    if (menu && entree >= 0 && entree < menu->getNbEntries()) menu->checkEntry(entree, coche);
}

// Makes entry `entree` current and checks it; false when the menu has no such entry. The mark comes
// last: making an entry current toggles its mark in a menu of toggled marks.
bool CocheCourant(COptionMenu* menu, int entree)
{
    if (!menu || entree < 0 || entree >= menu->getNbEntries()) return false;
    menu->setCurrent(entree, true);
    menu->checkEntry(entree, true);
    return true;
}

void DecocheTout(COptionMenu* menu, int profondeur)
{
    if (!menu) return;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
    {
        menu->checkEntry(i, false);
        if (profondeur > 0) DecocheTout(menu->getSubMenu(i), profondeur - 1);
    }
}

void CocheTri(COptionMenu* menu, int code)
{
    if (!menu) return;
    const int entree = code >= 0 && code < static_cast<int>(std::size(kEntreeDuTri))
                           ? kEntreeDuTri[static_cast<std::size_t>(code)]
                           : -1;
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
        menu->checkEntry(i, i == entree);
}

int Compte(int n)
{
    return n < 0 ? 0 : n;
}

// "Delete : <bank>" is offered only for a bank it can delete: none when the library lists no bank, and
// not a factory bank (its presets are never deleted; the current preset tells which bank is current).
bool GroupeEffacable(CTeskVdInterface* interface, int nbrGroupes)
{
    return nbrGroupes > 0 && interface->RetourneUsineCourant(kTypePreset) == 0;
}
} // namespace

CChoix* TeskVdEdit::MenuPreset(int tag) const
{
    const int i = tag - kMENU_GROUPE_PRESET;
    return i >= 0 && i < kNbrMenusPreset ? mMenusPreset[i] : nullptr;
}

CChoix* TeskVdEdit::NouveauSousMenu(int tag)
{
    CChoix* menu =
        mFabrique->InitChoix(kSousMenuX, kSousMenuY, tag, kDescripteurSousMenu, 0, nullptr, this, nullptr);
    if (menu) mSousMenusPreset.push_back(menu);
    return menu;
}

CChoix* TeskVdEdit::NouveauMenuTri(int tag)
{
    CChoix* menu = NouveauSousMenu(tag);
    if (menu)
        for (const char* texte : kEntreesTri)
            menu->AjoutMenu(texte, 1);
    return menu;
}

CChoix* TeskVdEdit::NouveauSousGroupe(int tag, int s, int g, char* sousGroupe, char* groupe)
{
    mInterface->RetourneNomGroupe(kTypePreset, sousGroupe, groupe, s, g);
    CChoix* menu = NouveauSousMenu(tag);
    if (menu)
        AjoutPresets(
            menu, s, g,
            Compte(mInterface->RetourneNombrePreset(kTypePreset, CGestionPreset::kNiveauSousGroupe, s, g)));
    return menu;
}

void TeskVdEdit::AjoutPresets(CChoix* menu, int s, int g, int nombre)
{
    char cles[2][kTailleChamp] = {};
    char nom[kTailleChamp] = {};
    char titre[kTailleTitre] = {};
    for (int p = 0; p < nombre; ++p)
    {
        mInterface->RetourneNomPreset(kTypePreset, cles[0], cles[1], nom, s, g, p);
        std::snprintf(titre, sizeof titre, " %s", nom);
        menu->AjoutMenu(titre, 1);
    }
}

void TeskVdEdit::AjoutNomme(CChoix* menu, CChoix* sousMenu, const char* nom)
{
    char titre[kTailleTitre] = {};
    std::snprintf(titre, sizeof titre, " %s", nom);
    menu->AjoutSousMenu(sousMenu, titre);
}

void TeskVdEdit::LibereSousMenusPreset()
{
    for (CChoix* menu : mSousMenusPreset)
    {
        mFabrique->removeParameterListener(menu->getTag(), menu);
        frame->removeView(menu, true);
    }
    mSousMenusPreset.clear();
}

void TeskVdEdit::RemoveAllMenuGroupe2()
{
    CChoix* m337 = MenuPreset(kMENU_GROUPE_PRESET);
    if (!Actif() || !m337) return;
    for (int32_t g = 0; g < m337->getNbEntries(); ++g)
        if (COptionMenu* groupe = m337->getSubMenu(g))
        {
            for (int32_t s = 0; s < groupe->getNbEntries(); ++s)
                if (COptionMenu* sousGroupe = groupe->getSubMenu(s)) sousGroupe->removeAllEntry();
            groupe->removeAllEntry();
        }
    m337->removeAllEntry();
}

void TeskVdEdit::ConstructionMenuGroupe2()
{
    if (!Actif() || !frame || !mFabrique) return;
    // A menu on screen shows these entries and sub-menus: the rebuild waits for it to close (the mark
    // stays, the next idle tries again).
    if (frame->getModalView() != nullptr) return;
    CChoix* m337 = MenuPreset(kMENU_GROUPE_PRESET);
    RemoveAllMenuGroupe2();
    if (CChoix* m338 = MenuPreset(kMENU_SOUS_GROUPE_PRESET)) m338->removeAllEntry();
    LibereSousMenusPreset();
    char sousGroupe[kTailleChamp] = {};
    char groupe[kTailleChamp] = {};
    char titre[kTailleTitre] = {};
    const int nbrGroupes =
        Compte(mInterface->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, kTous));
    mNbrGroupesMenu337 = nbrGroupes;
    const int g0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe);
    const int s0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe);
    for (int g = 0; m337 && g < nbrGroupes; ++g)
    {
        const int tagGroupe = kSOUS_MENU_GROUPE_PREMIER * (g + 2);
        const int nbrSousGroupes = std::min(
            Compte(mInterface->RetourneNombreSousGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, g)),
            kMaxSousGroupes);
        CChoix* menuGroupe = NouveauSousMenu(tagGroupe);
        if (!menuGroupe) continue;
        groupe[0] = 0;
        for (int s = 0; s < nbrSousGroupes; ++s)
            if (CChoix* menu = NouveauSousGroupe(tagGroupe + s, s, g, sousGroupe, groupe))
                AjoutNomme(menuGroupe, menu, sousGroupe);
        AjoutNomme(m337, menuGroupe, groupe);
    }
    if (m337)
    {
        mInterface->RetourneNomGroupe(kTypePreset, sousGroupe, groupe, s0, g0);
        for (const stAction& a : kActions337)
            if (a.position == kPositions337[kSortBy337])
            {
                if (CChoix* tri = NouveauMenuTri(kOPTION_TRI_PRESET_GROUPE))
                    m337->AjoutSousMenu(tri, "Sort By ...");
            }
            else if (a.texte)
                m337->AjoutMenu(a.texte, a.actif);
            else
            {
                std::snprintf(titre, sizeof titre, "Delete : %s", groupe);
                m337->AjoutMenu(titre, GroupeEffacable(mInterface, nbrGroupes) ? a.actif : 0);
            }
        std::copy(std::begin(kPositions337), std::end(kPositions337), mPositions337);
    }
    ConstructionMenuGroupe1();
    ConstructionMenuPresets();
    mReconstructionMenus.store(0);
    // The information panel is built at every opening, never shown: its six tag menus follow the library.
    RemplissageMenusInformation();
    CheckMenuGroupe2();
}

void TeskVdEdit::ConstructionMenuGroupe1()
{
    CChoix* m338 = MenuPreset(kMENU_SOUS_GROUPE_PRESET);
    if (!Actif() || !m338 || !mFabrique) return;
    m338->removeAllEntry();
    char sousGroupe[kTailleChamp] = {};
    char groupe[kTailleChamp] = {};
    char titre[kTailleTitre] = {};
    const int g0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe);
    const int s0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe);
    const int nbrSousGroupes = std::min(
        Compte(mInterface->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauSousGroupe, kTous)),
        kMaxSousGroupes);
    mNbrGroupesMenu338 = nbrSousGroupes;
    for (int s = 0; s < nbrSousGroupes; ++s)
        if (CChoix* menu = NouveauSousGroupe(kSOUS_MENU_GROUPE_PREMIER + s, s, g0, sousGroupe, groupe))
            AjoutNomme(m338, menu, sousGroupe);
    mInterface->RetourneNomGroupe(kTypePreset, sousGroupe, groupe, s0, g0);
    m338->AjoutMenu(kSeparateur, 1);
    m338->AjoutMenu("Rename ...", 0);
    std::snprintf(titre, sizeof titre, "Delete  : %s", sousGroupe);
    m338->AjoutMenu(titre, 0);
    m338->AjoutMenu(kSeparateur, 1);
    if (CChoix* tri = NouveauMenuTri(kOPTION_TRI_PRESET_SOUS_GROUPE)) m338->AjoutSousMenu(tri, "Sort By ...");
    std::copy(std::begin(kPositions338), std::end(kPositions338), mPositions338);
}

void TeskVdEdit::EffacementMenuPresets()
{
    if (CChoix* m339 = MenuPreset(kMENU_PRESET)) m339->removeAllEntry();
}

void TeskVdEdit::ConstructionMenuPresets()
{
    CChoix* m339 = MenuPreset(kMENU_PRESET);
    if (!Actif() || !m339) return;
    EffacementMenuPresets();
    const int s0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe);
    const int g0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe);
    if (s0 < 0)
    {
        m339->AjoutMenu("No Presets available", 1);
        return;
    }
    mNbrPresetsMenu339 =
        Compte(mInterface->RetourneNombrePreset(kTypePreset, CGestionPreset::kNiveauSousGroupe, s0, g0));
    AjoutPresets(m339, s0, g0, mNbrPresetsMenu339);
    m339->AjoutMenu(kSeparateur, 1);
    m339->AjoutMenu("Export Preset", 0);
}

void TeskVdEdit::CheckMenuGroupe2()
{
    if (!Actif() || mReconstructionMenus.load() != 0) return;
    CChoix* m337 = MenuPreset(kMENU_GROUPE_PRESET);
    CChoix* m338 = MenuPreset(kMENU_SOUS_GROUPE_PRESET);
    CChoix* m339 = MenuPreset(kMENU_PRESET);
    if (mInterface->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, kTous) < 0)
    {
        // No listed preset: both menus hold only their actions; "Rename ..." carries the mark.
        CocheCourant(m337, mPositions337[kRename337]);
        CocheCourant(m338, mPositions338[kRename338]);
        return;
    }
    const int t1 = mInterface->RetourneTriCourant(kTypePreset, CGestionPreset::kNiveauGroupe);
    const int t2 = mInterface->RetourneTriCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe);
    const int g0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe);
    const int s0 = mInterface->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe);
    const int p0 = mInterface->RetournePresetCourant(kTypePreset);

    const int P = mNbrPresetsMenu339;
    for (int p = 0; p <= P + 1; ++p)
        Coche(m339, p, false);
    if (p0 < P) CocheCourant(m339, p0);

    const int S = mNbrGroupesMenu338;
    if (m338)
    {
        for (int s = 0; s < S; ++s)
        {
            Coche(m338, s, false);
            DecocheTout(m338->getSubMenu(s), 0);
        }
        if (s0 < S && CocheCourant(m338, s0)) CocheCourant(m338->getSubMenu(s0), p0);
        for (int a : mPositions338)
            Coche(m338, S + a, false);
        CocheTri(m338->getSubMenu(S + mPositions338[kSortBy338]), t2);
    }

    const int G = mNbrGroupesMenu337;
    if (m337)
    {
        for (int g = 0; g < G; ++g)
        {
            Coche(m337, g, false);
            DecocheTout(m337->getSubMenu(g), 1);
        }
        for (int a : mPositions337)
            Coche(m337, G + a, false);
        CocheTri(m337->getSubMenu(G + mPositions337[kSortBy337]), t1);
        if (g0 >= 0 && g0 < G && CocheCourant(m337, g0))
        {
            COptionMenu* groupe = m337->getSubMenu(g0);
            if (CocheCourant(groupe, s0)) CocheCourant(groupe->getSubMenu(s0), p0);
        }
        if (mInterface->RetourneUseFactory(kTypePreset, CGestionPreset::kFiltreUsine) != 0)
            Coche(m337, G + mPositions337[kUseFactory337], true);
        Coche(m337, G + mPositions337[kMoreSounds337], false);
    }
    MiseAJourInfoPresets();
}

void TeskVdEdit::MiseAjourMenuPreset(int complet)
{
    if (!Actif()) return;
    // Another thread, or a full rebuild: a mark for the next idle, whose rebuild re-marks as well.
    if (complet != 0 || !SurFilGui())
    {
        mReconstructionMenus.store(1);
        return;
    }
    CChoix* m339 = MenuPreset(kMENU_PRESET);
    if (!m339) return;
    DecocheTout(m339, 0);
    CocheCourant(m339, mInterface->RetournePresetCourant(kTypePreset));
}

int TeskVdEdit::ActionMenu337(int entree) const
{
    for (int a = 0; a < kNbrActions337; ++a)
        if (entree == mNbrGroupesMenu337 + mPositions337[a]) return a;
    return -1;
}

int TeskVdEdit::ActionMenu338(int entree) const
{
    for (int a = 0; a < kNbrActions338; ++a)
        if (entree == mNbrGroupesMenu338 + mPositions338[a]) return a;
    return -1;
}

void TeskVdEdit::ExportFichier(bool banque)
{
    FermetureDialogueOuverts();
    if (OpenDialogBox(mNom, false, 0, kTypePreset) == 1)
    {
        CheckNomFichier(mNom, mNomFichier);
        if (banque)
            mInterface->ExportBanque(mNom, mNomFichier);
        else
            mInterface->ExportPreset(mNom, mNomFichier);
        SignaleResultatBanque(false);
    }
    // Chosen or cancelled, the panel is redrawn and the menus re-marked.
    if (frame) frame->setDirty(true);
    CheckMenuGroupe2();
}
