// The preset menus 337, 338 and 339 over a library of three user banks the plug-in saved itself: their
// layout and tags, the check marks, picks through the scripted menu presenter, the decode of the action
// entries with the counts of the menu on screen, and the release of the sub-menus at each rebuild.
#include "../gui/SelecteurScripte.h"
#include "FixtureEditeur.h"
#include "gui/Choix.h"
#include "presets/GestionPreset.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vstgui/lib/controls/cknob.h>

using namespace VSTGUI;

namespace
{
// Sort orders by their position in the sort menus, as the options store them.
constexpr int kTriType = 3;
constexpr int kTriTous = kTRI_TOUS;
constexpr float kPresse = 0.75f;
constexpr float kRelache = 0.25f;

// The recording plug-in, loading for real what the editor picks.
class CTeskVdChargeur : public CTeskVdEnregistreur
{
public:
    int ChangeGroupePreset(int sousGroupe, int groupe, int numero) override
    {
        CTeskVdEnregistreur::ChangeGroupePreset(sousGroupe, groupe, numero);
        return CTeskVd::ChangeGroupePreset(sousGroupe, groupe, numero);
    }
    // The current preset reported as a factory one (1) or a user one (0); -1 the library's answer.
    int RetourneUsineCourant(int type) override
    {
        return usine < 0 ? CTeskVd::RetourneUsineCourant(type) : usine;
    }
    int usine = -1;
};

// The editor with the pending flags only the dialogs this panel never shows would set.
class EditeurAttentes : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    void Attend(bool preset, bool sequences)
    {
        mAttenteEffacePreset = preset ? 1 : 0;
        mAttenteEffaceSequences = sequences ? 1 : 0;
    }
};

struct stPreset
{
    const char* banque;
    const char* auteur;
    const char* nom;
};
// Three user banks; the second has three authors.
constexpr stPreset kBibliotheque[] = {
    {"Alpha", "Ann", "Pad"},  {"Bravo", "Ann", "Bass"},  {"Bravo", "Bob", "Lead"},
    {"Bravo", "Cid", "Keys"}, {"Bravo", "Cid", "Pluck"}, {"Charlie", "Ann", "Drone"},
};

class MenusPreset : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        plugin = std::make_unique<CTeskVdChargeur>();
        attentes = new EditeurAttentes(plugin.get(), 2);
        editeur = attentes;
        plugin->RemplaceEditeur(editeur);
        for (const stPreset& p : kBibliotheque)
        {
            std::string banque = p.banque, auteur = p.auteur, nom = p.nom;
            plugin->ChangeNomBanque(kTypePreset, banque.data());
            plugin->ChangeNomAuteur(kTypePreset, auteur.data());
            plugin->ChangeNomPreset(kTypePreset, nom.data());
            plugin->NouveauPreset(kTypePreset, 0);
        }
        Trie(CGestionPreset::kChampBanque, CGestionPreset::kChampAuteur);
    }
    // The sort orders, as the options store them (the editor's opening sorts the library from them).
    void Trie(int groupes, int sousGroupes)
    {
        plugin->setParameter(kOPTION_TRI_PRESET_GROUPE, static_cast<float>(groupes));
        plugin->setParameter(kOPTION_TRI_PRESET_SOUS_GROUPE, static_cast<float>(sousGroupes));
        plugin->ChangementTriGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, groupes);
        plugin->ChangementTriGroupe(kTypePreset, CGestionPreset::kNiveauSousGroupe, sousGroupes);
    }
    bool OuvreEtConstruit()
    {
        if (!Ouvre()) return false;
        Idle();
        return editeur->ReconstructionMenus() == 0;
    }
    CChoix* Menu(int tag) const { return editeur->MenuPreset(tag); }
    // The captions of a menu's entries, "[x]" in front of a checked one.
    static std::vector<std::string> Textes(COptionMenu* menu)
    {
        std::vector<std::string> t;
        for (int32_t i = 0; menu && i < menu->getNbEntries(); ++i)
        {
            const CMenuItem* e = menu->getEntry(i);
            t.push_back((e->isChecked() ? "[x]" : "") + std::string(e->getTitle().data()));
        }
        return t;
    }
    static int Tag(COptionMenu* menu) { return menu ? menu->getTag() : -1; }
    // A pick of entry `entree` in `menu`, through the scripted presenter.
    void Choisit(COptionMenu* menu, int entree)
    {
        Harnais::ChoixMenu(frame, entree);
        menu->popup();
    }
    EditeurAttentes* attentes = nullptr;
    void Envoie(int tag, float valeur)
    {
        auto* controle = new CKnob(CRect(0, 0, 10, 10), editeur, tag, nullptr, nullptr);
        controle->setValue(valeur);
        editeur->valueChanged(controle);
        controle->forget();
    }
};
} // namespace

using Liste = std::vector<std::string>;

TEST_F(MenusPreset, MenusListBanksAuthorsPresetsThenTheirActions)
{
    ASSERT_TRUE(OuvreEtConstruit());
    CChoix* m337 = Menu(337);
    ASSERT_NE(m337, nullptr);
    // The last preset saved is current: Charlie, Ann, Drone.
    EXPECT_EQ(Textes(m337), (Liste{" Alpha", " Bravo", "[x] Charlie", "-", "Rename ...", "Delete : Charlie",
                                   "-", "Export Bank", "Import Bank", "-", "Sort By ...", "-",
                                   "[x]Use Factory", "-", "More Sounds"}));
    const int tagsGroupes[] = {994, 1491, 1988};
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(Tag(m337->getSubMenu(g)), tagsGroupes[g]) << g;
    COptionMenu* bravo = m337->getSubMenu(1);
    EXPECT_EQ(Textes(bravo), (Liste{" Ann", " Bob", " Cid"}));
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(Tag(bravo->getSubMenu(s)), 1491 + s) << s;
    EXPECT_EQ(Textes(bravo->getSubMenu(2)), (Liste{" Keys", " Pluck"}));
    EXPECT_EQ(Textes(m337->getSubMenu(2)->getSubMenu(0)), (Liste{"[x] Drone"}));
    // Disabled: "Rename ..." and "Export Bank".
    for (int i = 3; i < m337->getNbEntries(); ++i)
        EXPECT_EQ(m337->getEntry(i)->isEnabled(), i != 4 && i != 7) << i;
    COptionMenu* tri337 = m337->getSubMenu(10);
    EXPECT_EQ(Tag(tri337), 332);
    EXPECT_EQ(Textes(tri337), (Liste{"[x]Bank Name", "Author Name", "Project Name", "Type Name", "Style Name",
                                     "Feeling Name", "All Presets"}));

    CChoix* m338 = Menu(338);
    EXPECT_EQ(Textes(m338), (Liste{"[x] Ann", "-", "Rename ...", "Delete  : Ann", "-", "Sort By ..."}));
    EXPECT_EQ(Tag(m338->getSubMenu(0)), 497);
    EXPECT_EQ(Textes(m338->getSubMenu(0)), (Liste{"[x] Drone"}));
    EXPECT_FALSE(m338->getEntry(2)->isEnabled());
    EXPECT_FALSE(m338->getEntry(3)->isEnabled());
    EXPECT_EQ(Tag(m338->getSubMenu(5)), 331);
    EXPECT_EQ(Textes(m338->getSubMenu(5))[1], "[x]Author Name");

    CChoix* m339 = Menu(339);
    EXPECT_EQ(Textes(m339), (Liste{"[x] Drone", "-", "Export Preset"}));
    EXPECT_FALSE(m339->getEntry(2)->isEnabled());
}

TEST_F(MenusPreset, APresetPickedInAnyMenuLoadsAndTheRebuildMarksIt)
{
    ASSERT_TRUE(OuvreEtConstruit());
    // Bravo, Cid, Pluck through the group menu's sub-menus.
    Choisit(Menu(337)->getSubMenu(1)->getSubMenu(2), 1);
    EXPECT_EQ(plugin->chargements, (std::vector<std::tuple<int, int, int>>{{2, 1, 1}}));
    EXPECT_EQ(plugin->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe), 1);
    EXPECT_EQ(plugin->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauSousGroupe), 2);
    EXPECT_EQ(plugin->RetournePresetCourant(kTypePreset), 1);
    EXPECT_EQ(editeur->ReconstructionMenus(), 1);
    Idle();
    CChoix* m337 = Menu(337);
    EXPECT_EQ(Textes(m337)[1], "[x] Bravo");
    EXPECT_EQ(Textes(m337->getSubMenu(1)), (Liste{" Ann", " Bob", "[x] Cid"}));
    EXPECT_EQ(Textes(m337->getSubMenu(1)->getSubMenu(2)), (Liste{" Keys", "[x] Pluck"}));
    EXPECT_EQ(Textes(m337->getSubMenu(2)->getSubMenu(0)), (Liste{" Drone"}));
    EXPECT_EQ(Textes(m337)[5], "Delete : Bravo");
    EXPECT_EQ(Textes(Menu(338))[2], "[x] Cid");
    EXPECT_EQ(Textes(Menu(339)), (Liste{" Keys", "[x] Pluck", "-", "Export Preset"}));

    // The sub-group menu's sub-menus pick in the current group, the preset menu in the current sub-group.
    Choisit(Menu(338)->getSubMenu(1), 0);
    Idle();
    EXPECT_EQ(Textes(Menu(339)), (Liste{"[x] Lead", "-", "Export Preset"}));
    Choisit(Menu(338)->getSubMenu(2), 0);
    Idle();
    Choisit(Menu(339), 1);
    EXPECT_EQ(plugin->RetournePresetCourant(kTypePreset), 1);
    Idle();
    EXPECT_EQ(Textes(Menu(339)), (Liste{" Keys", "[x] Pluck", "-", "Export Preset"}));
    // A cancelled pick loads nothing.
    plugin->chargements.clear();
    Choisit(Menu(337)->getSubMenu(0)->getSubMenu(0), -1);
    EXPECT_TRUE(plugin->chargements.empty());
}

TEST_F(MenusPreset, EachRebuildReleasesTheSubMenusOfTheLastOne)
{
    ASSERT_TRUE(OuvreEtConstruit());
    // The sub-menus attached to the frame, from the frame's own list.
    const auto attaches = [this]
    {
        std::vector<int> tags;
        frame->forEachChild(
            [&](CView* v)
            {
                if (auto* c = dynamic_cast<CChoix*>(v);
                    c && c->getViewSize().isEmpty() && c->getTag() != 401 && c->getTag() != 402)
                    tags.push_back(c->getTag());
            });
        std::sort(tags.begin(), tags.end());
        return tags;
    };
    // Groups, their sub-groups, menu 338's sub-group and the two sort menus.
    const std::vector<int> premiers = {331, 332, 497, 994, 994, 1491, 1491, 1492, 1493, 1988, 1988};
    EXPECT_EQ(attaches(), premiers);
    EXPECT_EQ(editeur->SousMenusPreset().size(), premiers.size());
    editeur->MiseAjourMenuPreset(1);
    Idle();
    EXPECT_EQ(attaches(), premiers);
    // Bank Bravo deleted: its four sub-menus go, Charlie takes its tags.
    plugin->EffaceBanque(CGestionPreset::kNiveauGroupe, 1);
    Idle();
    EXPECT_EQ(attaches(), (std::vector<int>{331, 332, 497, 994, 994, 1491, 1491}));
    EXPECT_EQ(editeur->SousMenusPreset().size(), 7u);
    // Pushes to the tags of released sub-menus reach nothing stale.
    for (int tag : premiers)
        editeur->MiseAjourComposantGraphique(tag, 0.0f);
    Idle();
}

TEST_F(MenusPreset, RebuildWaitsWhileAMenuIsOnScreen)
{
    ASSERT_TRUE(OuvreEtConstruit());
    const std::vector<CChoix*> avant = editeur->SousMenusPreset();
    Harnais::ChoixMenu(frame, Harnais::kMenuDessine);
    Menu(337)->popup(); // the drawn menu stays open
    ASSERT_NE(frame->getModalView(), nullptr);
    editeur->MiseAjourMenuPreset(1);
    Idle(3);
    EXPECT_EQ(editeur->ReconstructionMenus(), 1);
    EXPECT_EQ(editeur->SousMenusPreset(), avant);
    Harnais::Touche(frame, VirtualKey::Escape);
    Harnais::Avance(1000); // the menu's closing animation
    ASSERT_EQ(frame->getModalView(), nullptr);
    Idle();
    EXPECT_EQ(editeur->ReconstructionMenus(), 0);
    EXPECT_EQ(editeur->SousMenusPreset().size(), avant.size());
}

TEST_F(MenusPreset, DrawnMenuKeepsUseFactoryMarkBesideTheCurrentBank)
{
    ASSERT_TRUE(OuvreEtConstruit());
    CChoix* m337 = Menu(337);
    const Liste avant = Textes(m337);
    ASSERT_EQ(avant[12], "[x]Use Factory");
    // another bank made the menu's value: the drawn menu marks that entry for the pop-up only
    m337->COptionMenu::setValue(1.0f);
    Harnais::ChoixMenu(frame, Harnais::kMenuDessine);
    m337->popup();
    ASSERT_NE(frame->getModalView(), nullptr);
    Liste affiche = avant;
    affiche[1] = "[x] Bravo";
    EXPECT_EQ(Textes(m337), affiche);
    Harnais::Touche(frame, VirtualKey::Escape);
    Harnais::Avance(1000);
    ASSERT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(Textes(m337), avant);
}

TEST_F(MenusPreset, DeleteBankIsOfferedOnlyForAUserBank)
{
    ASSERT_TRUE(OuvreEtConstruit());
    auto* chargeur = static_cast<CTeskVdChargeur*>(plugin.get());
    const struct
    {
        int usine;
        bool actif;
    } cas[] = {{0, true}, {1, false}, {0, true}};
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.usine);
        chargeur->usine = c.usine;
        editeur->MiseAjourMenuPreset(1);
        Idle();
        ASSERT_EQ(editeur->ReconstructionMenus(), 0);
        CMenuItem* efface = Menu(337)->getEntry(5);
        EXPECT_EQ(std::string(efface->getTitle()), "Delete : Charlie");
        EXPECT_EQ(efface->isEnabled(), c.actif);
    }
}

TEST_F(MenusPreset, ActionEntriesDecodeWithTheMenuOnScreen)
{
    ASSERT_TRUE(OuvreEtConstruit());
    Choisit(Menu(337)->getSubMenu(1)->getSubMenu(1), 0); // Bravo, Bob, Lead
    Idle();
    CChoix* m337 = Menu(337);
    const int G = 3;
    ASSERT_EQ(Textes(m337)[G + 2], "Delete : Bravo");
    // Picks of the separators and of the disabled entries do nothing.
    for (int entree : {G, G + 1, G + 3, G + 4, G + 6, G + 8, G + 10})
    {
        Choisit(m337, entree);
        EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteBank), 0) << entree;
        EXPECT_EQ(plugin->RetourneUseFactory(kTypePreset, 11), 1) << entree;
    }
    // The library now counts two groups, the menu on screen three: its "Use Factory" stays at G + 9.
    plugin->nbrGroupes = 2;
    Choisit(m337, G + 9);
    plugin->nbrGroupes = -1;
    EXPECT_EQ(plugin->RetourneUseFactory(kTypePreset, 11), 0);
    Idle();
    EXPECT_EQ(Textes(Menu(337))[G + 9], "Use Factory"); // factory presets hidden: no mark

    // Menu 338's "Delete  : Bob", confirmed, deletes that sub-group; a second confirm deletes nothing.
    ASSERT_EQ(Textes(Menu(338))[3 + 2], "Delete  : Bob");
    Choisit(Menu(338), 3 + 2);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteBank), 1);
    Envoie(kCONFIRME, kRelache);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteBank), 0);
    Idle();
    EXPECT_EQ(Textes(Menu(337)->getSubMenu(1)), (Liste{" Ann", " Cid"}));
    Envoie(kCONFIRME, kRelache);
    Idle();
    EXPECT_EQ(Textes(Menu(337)->getSubMenu(1)), (Liste{" Ann", " Cid"}));

    // "Delete : %s" of menu 337, confirmed, deletes the current bank's user presets.
    const std::string efface = Textes(Menu(337))[G + 2];
    Choisit(Menu(337), G + 2);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteBank), 1);
    Envoie(kCONFIRME, kRelache);
    Idle();
    EXPECT_EQ(plugin->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, -1), 2);
    const std::string banque = " " + efface.substr(std::strlen("Delete : "));
    for (const std::string& t : Textes(Menu(337)))
        EXPECT_FALSE(t.ends_with(banque)) << t;

    // "Import Bank" with the file dialog cancelled imports nothing and re-marks at once.
    Menu(337)->checkEntry(0, false);
    Menu(337)->checkEntry(1, false);
    Choisit(Menu(337), 2 + 5);
    EXPECT_EQ(editeur->ReconstructionMenus(), 0);
    EXPECT_EQ(plugin->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, -1), 2);
    const Liste apres = Textes(Menu(337));
    EXPECT_EQ(std::count_if(apres.begin(), apres.begin() + 2,
                            [](const std::string& t) { return t.starts_with("[x]"); }),
              1);
}

TEST_F(MenusPreset, ConfirmRunsEachPendingStepOnce)
{
    ASSERT_TRUE(OuvreEtConstruit());
    Choisit(Menu(337)->getSubMenu(1)->getSubMenu(2), 1); // Bravo, Cid, Pluck
    Idle();
    // The current preset.
    attentes->Attend(true, false);
    plugin->regles.clear();
    Envoie(kCONFIRME, kPresse); // pressed: nothing yet
    Idle();
    EXPECT_EQ(Textes(Menu(337)->getSubMenu(1)->getSubMenu(2)).size(), 2u);
    Envoie(kCONFIRME, kRelache);
    Idle();
    EXPECT_EQ(Textes(Menu(337)->getSubMenu(1)->getSubMenu(2)), (Liste{"[x] Keys"}));
    EXPECT_TRUE(plugin->regles.empty());
    // The bank and the selected sequencer tracks together.
    ASSERT_EQ(Textes(Menu(337))[3 + 2], "Delete : Bravo");
    Choisit(Menu(337), 3 + 2);
    attentes->Attend(false, true);
    Envoie(kCONFIRME, kRelache);
    EXPECT_EQ(plugin->regles, (std::vector<std::pair<int, float>>{{364, 1.0f}}));
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueDeleteBank), 0);
    Idle();
    EXPECT_EQ(plugin->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, -1), 2);
    for (const std::string& t : Textes(Menu(337)))
        EXPECT_FALSE(t.ends_with(" Bravo")) << t;
    // Every flag was cleared: a second confirm does nothing.
    plugin->regles.clear();
    Envoie(kCONFIRME, kRelache);
    Idle();
    EXPECT_TRUE(plugin->regles.empty());
    EXPECT_EQ(plugin->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, -1), 2);
}

TEST_F(MenusPreset, BankImportedThroughTheMenuAppearsAtTheNextIdle)
{
    ASSERT_TRUE(OuvreEtConstruit());
    Choisit(Menu(337)->getSubMenu(1)->getSubMenu(0), 0); // Bravo is current
    const std::string banque = (mDossier.Chemin() / "bravo.emvx").string();
    std::string chemin = banque, nom = "bravo";
    plugin->ExportBanque(chemin.data(), nom.data());
    plugin->EffaceBanque(CGestionPreset::kNiveauGroupe, 1);
    Idle();
    ASSERT_EQ(Textes(Menu(337)).size(), 2u + 12u);
    // "Import Bank" (two groups, so entry 2 + 5) through the file dialog, the file chosen by script.
    Script script;
    script.fichiers = {banque};
    editeur->SetFabriqueSelecteurs([&script](VSTGUI::CFrame*, bool ouvrir)
                                   { return std::make_unique<SelecteurScripte>(script, ouvrir); });
    ASSERT_EQ(Textes(Menu(337))[2 + 5], "Import Bank");
    Choisit(Menu(337), 2 + 5);
    EXPECT_EQ(script.journal.front(), "ouvre");
    EXPECT_EQ(script.vivants, 0);
    EXPECT_EQ(editeur->ReconstructionMenus(), 1);
    Idle();
    // The bank comes back under the name it was exported with.
    ASSERT_EQ(Textes(Menu(337)).size(), 3u + 12u);
    EXPECT_EQ(Textes(Menu(337))[2], " bravo");
    EXPECT_EQ(Textes(Menu(337)->getSubMenu(2)), (Liste{" Ann", " Bob", " Cid"}));
    EXPECT_EQ(Textes(Menu(337)->getSubMenu(2)->getSubMenu(0)), (Liste{" Bass"}));
}

TEST_F(MenusPreset, SortOrdersShapeTheMenusAndCarryTheirMarks)
{
    const Liste entrees = {"Bank Name",  "Author Name",  "Project Name", "Type Name",
                           "Style Name", "Feeling Name", "All Presets"};
    struct
    {
        int groupes, sousGroupes; // sort menu positions
        std::size_t nbrGroupes, nbrSousGroupes;
    } const cas[] = {
        {kTriTous, kTriTous, 1, 1},
        {CGestionPreset::kChampBanque, kTriType, 3, 1},
        {CGestionPreset::kChampAuteur, CGestionPreset::kChampBanque, 3, 3},
        {kTriType, CGestionPreset::kChampAuteur, 1, 3},
    };
    for (const auto& c : cas)
    {
        Trie(c.groupes, c.sousGroupes);
        ASSERT_TRUE(OuvreEtConstruit());
        const int G = static_cast<int>(c.nbrGroupes);
        const int S = static_cast<int>(c.nbrSousGroupes);
        EXPECT_EQ(Textes(Menu(337)).size(), c.nbrGroupes + 12) << c.groupes;
        EXPECT_EQ(Textes(Menu(338)).size(), c.nbrSousGroupes + 5) << c.sousGroupes;
        // Only the entry of the order in force is checked in each "Sort By ..." menu.
        for (auto [menu, position] : {std::pair{Menu(337)->getSubMenu(G + 7), c.groupes},
                                      std::pair{Menu(338)->getSubMenu(S + 4), c.sousGroupes}})
        {
            Liste attendu = entrees;
            attendu[static_cast<std::size_t>(position)] = "[x]" + attendu[static_cast<std::size_t>(position)];
            EXPECT_EQ(Textes(menu), attendu) << c.groupes << " " << c.sousGroupes;
        }
        editeur->close();
    }
    // No sort on either level: one group, one sub-group, every preset.
    Trie(kTriTous, kTriTous);
    ASSERT_TRUE(OuvreEtConstruit());
    EXPECT_EQ(Menu(337)->getSubMenu(0)->getSubMenu(0)->getNbEntries(),
              static_cast<int>(std::size(kBibliotheque)));
    EXPECT_EQ(Menu(339)->getNbEntries(), static_cast<int>(std::size(kBibliotheque)) + 2);
}

TEST_F(MenusPreset, MarksWaitForAPendingRebuildAndNothingActsWhileClosed)
{
    ASSERT_TRUE(OuvreEtConstruit());
    const Liste avant = Textes(Menu(339));
    plugin->ChangePreset(0); // Charlie has one preset: Drone again, but the load asks for a rebuild
    ASSERT_EQ(editeur->ReconstructionMenus(), 1);
    Menu(339)->checkEntry(0, false);
    editeur->CheckMenuGroupe2();
    EXPECT_EQ(Textes(Menu(339))[0], " Drone"); // the check pass waits for the rebuild
    Idle();
    EXPECT_EQ(Textes(Menu(339)), avant);
    // Re-marking the current preset alone.
    Menu(339)->checkEntry(0, false);
    editeur->MiseAjourMenuPreset(0);
    EXPECT_EQ(Textes(Menu(339)), avant);
    EXPECT_EQ(editeur->ReconstructionMenus(), 0);

    editeur->close();
    editeur->MiseAjourMenuPreset(1);
    editeur->RemoveAllMenuGroupe2();
    editeur->CheckMenuGroupe2();
    EXPECT_EQ(editeur->ReconstructionMenus(), 0);
    EXPECT_EQ(editeur->MenuPreset(337), nullptr);
    EXPECT_TRUE(editeur->SousMenusPreset().empty());
    ASSERT_TRUE(OuvreEtConstruit());
    EXPECT_EQ(Textes(Menu(339)), avant);
}

// A library listing no presets: only the actions, "Rename ..." marked and current.
class MenusPresetVides : public FixtureEditeur
{
};

TEST_F(MenusPresetVides, AnEmptyLibraryLeavesOnlyTheActions)
{
    ASSERT_TRUE(Ouvre());
    Idle();
    CChoix* m337 = editeur->MenuPreset(337);
    CChoix* m338 = editeur->MenuPreset(338);
    ASSERT_TRUE(m337 && m338);
    ASSERT_LT(plugin->RetourneNombreGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, -1), 0);
    const auto textes = [](COptionMenu* menu)
    {
        std::vector<std::string> t;
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
            t.push_back((menu->getEntry(i)->isChecked() ? "[x]" : "") +
                        std::string(menu->getEntry(i)->getTitle()));
        return t;
    };
    EXPECT_EQ(textes(m337), (Liste{"-", "[x]Rename ...", "Delete : -", "-", "Export Bank", "Import Bank", "-",
                                   "Sort By ...", "-", "Use Factory", "-", "More Sounds"}));
    EXPECT_EQ(textes(m338), (Liste{"-", "[x]Rename ...", "Delete  : -", "-", "Sort By ..."}));
    EXPECT_FALSE(m337->getEntry(2)->isEnabled()); // no bank to delete
    // The check pass makes "Rename ..." current as well (the plug-in's push of the positions may move it).
    editeur->CheckMenuGroupe2();
    EXPECT_EQ(m337->getCurrentIndex(true), 1);
    EXPECT_EQ(m338->getCurrentIndex(true), 1);
}

// Past 496 sub-groups a tag would name the next group's: the menus list no more, so every tag is unique.
TEST_F(MenusPresetVides, SubGroupsPastTheTagRangeAreLeftOut)
{
    plugin->nbrGroupes = 2;
    plugin->nbrSousGroupes = 600;
    plugin->nbrSousGroupesCourant = 600;
    ASSERT_TRUE(Ouvre());
    Idle();
    CChoix* m337 = editeur->MenuPreset(337);
    CChoix* m338 = editeur->MenuPreset(338);
    ASSERT_TRUE(m337 && m338);
    ASSERT_EQ(m337->getNbEntries(), 2 + 12);
    for (int g = 0; g < 2; ++g)
    {
        COptionMenu* groupe = m337->getSubMenu(g);
        ASSERT_EQ(groupe->getNbEntries(), 496);
        EXPECT_EQ(groupe->getSubMenu(495)->getTag(), 497 * (g + 2) + 495);
    }
    ASSERT_EQ(m338->getNbEntries(), 496 + 5);
    EXPECT_EQ(m338->getSubMenu(495)->getTag(), 497 + 495);
    // "Use Factory" sits after the groups the menu holds.
    EXPECT_EQ(editeur->ActionMenu337(2 + 9), TeskVdEdit::kUseFactory337);
    EXPECT_EQ(editeur->ActionMenu338(496 + 2), TeskVdEdit::kDelete338);
}
