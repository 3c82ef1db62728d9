// The control-change dispatch: parameters to the plug-in as automated changes, the group menus'
// sub-menu tags, the options menu's MIDI entry, the dialog buttons, and the MIDI panel's controller
// field and category menus; hostile texts are refused.
#include "FixtureEditeur.h"
#include "editor/TeskVdInterface.h"

#include <string>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
class Dispatch : public FixtureEditeur
{
protected:
    void Texte(int tag, const std::string& texte)
    {
        auto* edit = new CTextEdit(CRect(0, 0, 10, 10), editeur, tag, texte.c_str());
        editeur->valueChanged(edit);
        edit->forget();
    }
};
} // namespace

TEST_F(Dispatch, ParametersGoToThePluginAsAutomatedChanges)
{
    ASSERT_TRUE(Ouvre());
    plugin->automatises.clear();
    Envoie(5, 0.3f);
    EXPECT_EQ(plugin->automatises, (std::vector<std::pair<int, float>>{{5, 0.3f}}));
    plugin->automatises.clear();
    Envoie(490, 1.0f); // past table A
    EXPECT_EQ(plugin->automatises, (std::vector<std::pair<int, float>>{{490, 1.0f}}));
    editeur->close();
    plugin->automatises.clear();
    Envoie(5, 0.4f); // closed: nothing
    EXPECT_TRUE(plugin->automatises.empty());
}

TEST_F(Dispatch, GroupMenuTagsNameTheirGroupAndSubGroup)
{
    struct
    {
        int tag;
        float valeur;
        int groupes, sousGroupes, sousGroupesCourant;
        std::vector<std::tuple<int, int, int>> attendu; // sub-group, group, preset
    } const cas[] = {
        {1500, 2.0f, 2, 10, 1, {{9, 1, 2}}},   // 1500 = 3 x 497 + 9
        {1500, 2.0f, 1, 10, 1, {}},            // group 1 missing
        {1500, 2.0f, 2, 9, 1, {}},             // sub-group 9 missing
        {600, 0.0f, 5, 1, 104, {{103, 4, 0}}}, // 600 - 497: sub-group 103 of the current group (4)
        {600, 0.0f, 5, 1, 103, {}},
        {994, 3.0f, 0, 0, 0, {{0, 0, 3}}}, // empty counts count as one
    };
    ASSERT_TRUE(Ouvre());
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.tag);
        plugin->nbrGroupes = c.groupes;
        plugin->nbrSousGroupes = c.sousGroupes;
        plugin->nbrSousGroupesCourant = c.sousGroupesCourant;
        plugin->chargements.clear();
        Envoie(c.tag, c.valeur);
        EXPECT_EQ(plugin->chargements, c.attendu);
    }
}

TEST_F(Dispatch, MidiControllerFieldTakesNumbersAndNone)
{
    struct
    {
        std::string texte;
        std::vector<std::pair<int, float>> attendu;
    } const cas[] = {
        {"None", {{437, -1.0f}}},
        {"127", {{437, 127.0f}}},
        {"128", {}},
        {"-5", {}},
        {"1-2", {{437, 1.0f}}},
        {"-1", {{437, -1.0f}}},
        {"-", {}},
        {"--", {}},
        {"", {}},
        {"abc", {}},
        {std::string(300, '7'), {}},
    };
    ASSERT_TRUE(Ouvre());
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.texte.substr(0, 8));
        plugin->automatises.clear();
        Texte(437, c.texte);
        EXPECT_EQ(plugin->automatises, c.attendu);
    }
}

TEST_F(Dispatch, MidiSettingsEntryOpensThePanelWithNothingSelected)
{
    ASSERT_TRUE(Ouvre());
    Envoie(400, 3.0f);
    EXPECT_EQ(plugin->boutonsIndiques, (std::vector<std::pair<int, int>>{{160, 0}}));
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kPanneauMidi), 1);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 1);
    // the close button acts on release only, and the flag follows what is still shown
    Envoie(400, 5.0f); // about as well
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueAbout), 1);
    Envoie(403, 0.75f);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kPanneauMidi), 1);
    Envoie(403, 0.25f);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kPanneauMidi), 0);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueAbout), 0);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    // the help switch opens on press and closes otherwise
    Envoie(412, 1.0f);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueHelp), 1);
    Envoie(412, 0.0f);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueHelp), 0);
    EXPECT_EQ(frame->getNbViews(), 46u);
}

TEST_F(Dispatch, CategoryMenusSelectTheirAssignablePositions)
{
    struct
    {
        int tag, entree, position; // -1: ignored
    } const cas[] = {
        {476, 0, 0},    {476, 12, 142}, {476, 13, -1}, {477, 4, 9},    {477, 5, -1},  {478, 7, 17},
        {479, 17, 161}, {479, 18, -1},  {480, 6, 38},  {481, 19, 134}, {481, 20, -1}, {481, -1, -1},
    };
    ASSERT_TRUE(Ouvre());
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.tag * 100 + c.entree);
        plugin->indexMidi.clear();
        Envoie(c.tag, static_cast<float>(c.entree));
        if (c.position < 0)
            EXPECT_TRUE(plugin->indexMidi.empty());
        else
            EXPECT_EQ(plugin->indexMidi, std::vector<int>{c.position});
    }
}
