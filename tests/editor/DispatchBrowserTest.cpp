// The dispatch of the browser window's and the information panel's controls against the recording
// plug-in: buttons and switches (press or release), the tag menus (a known value against the new-value
// entry), the name fields (the name rule), favourites, and the saves in program and selection mode.
#include "FixtureBrowser.h"

#include <string>
#include <vstgui/lib/controls/cbuttons.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
using Automatises = std::vector<std::pair<int, float>>;
constexpr float kPresse = 0.75f;
constexpr float kRelache = 0.25f;

class DispatchBrowser : public FixtureBrowser
{
protected:
    void SetUp() override
    {
        FixtureBrowser::SetUp();
        Bibliotheque();
        ASSERT_TRUE(Ouvre());
    }
    // A push button or switch of `tag` reporting `valeur`.
    Automatises Bouton(int tag, float valeur)
    {
        plugin->automatises.clear();
        auto* c = new CKickButton(CRect(0, 0, 1, 1), editeur, tag, nullptr);
        c->setValue(valeur);
        editeur->valueChanged(c);
        c->forget();
        return plugin->automatises;
    }
    Automatises Texte(int tag, const std::string& texte)
    {
        plugin->automatises.clear();
        auto* edit = new CTextEdit(CRect(0, 0, 10, 10), editeur, tag, texte.c_str());
        editeur->valueChanged(edit);
        edit->forget();
        return plugin->automatises;
    }
    // A choice in one of the editor's own menus.
    Automatises Choix(CChoix* menu, int entree)
    {
        plugin->automatises.clear();
        menu->setValue(static_cast<float>(entree));
        editeur->valueChanged(menu);
        return plugin->automatises;
    }
    std::string NomProgramme() { return plugin->ParamToValue(356); }
    int IndexDe(const char* nom)
    {
        for (int i = 0; i < Vue()->getNbrItem(CViewPreset::kColonnePresets); ++i)
            if (std::strcmp(Vue()->NomPreset(i), nom) == 0) return i;
        return -1;
    }
};
} // namespace

TEST_F(DispatchBrowser, ButtonsAndSwitchesActOnPressOrOnRelease)
{
    struct
    {
        const char* cas;
        int mode; // -1: left as it is; 0 selection, 1 program
        int tag;
        float valeur;
        Automatises attendu;
        int ouvert, type; // the browser afterwards, and its kind
    } const cas[] = {
        {"kind switch released", -1, 465, kRelache, {}, 0, 0}, // no table loaded yet
        {"kind switch, presets", -1, 465, kPresse, {}, 1, 1},
        {"kind switch, patterns", -1, 466, kPresse, {}, 1, 24},
        {"close pressed", -1, 355, kPresse, {}, 1, 24},
        {"close released", -1, 355, kRelache, {}, 0, 24},
        {"program browser on press", -1, 346, kPresse, {{347, 1.0f}}, 1, 1},
        {"selection browser on release", -1, 464, kRelache, {{348, 1.0f}}, 1, 1},
        {"save, panel closed", -1, 343, kPresse, {{343, 1.0f}, {343, 0.0f}}, 1, 1},
        {"save released", -1, 343, kRelache, {}, 1, 1},
        {"rename field of the view", -1, 463, 0.4f, {{463, 0.4f}}, 1, 1},
        {"browser save, program mode", 1, 352, kRelache, {{343, 1.0f}, {343, 0.0f}}, 1, 1},
        {"browser save pressed", 1, 352, kPresse, {}, 1, 1},
    };
    for (const auto& c : cas)
    {
        if (c.mode >= 0) Mode(c.mode);
        EXPECT_EQ(Bouton(c.tag, c.valeur), c.attendu) << c.cas;
        EXPECT_EQ(editeur->BrowserOuvert(), c.ouvert) << c.cas;
        EXPECT_EQ(frame->isChild(editeur->FenetreBrowser()), c.ouvert != 0) << c.cas;
        EXPECT_EQ(Vue()->TypeAffiche(), c.type) << c.cas;
    }
    // The kind switches show which kind the window lists.
    editeur->Vide();
    Bouton(466, kPresse);
    EXPECT_EQ(editeur->Valeurs(465), std::vector<float>{0.0f});
    EXPECT_EQ(editeur->Valeurs(466), std::vector<float>{1.0f});
}

TEST_F(DispatchBrowser, InformationButtonOpensThePanelThenSavesANewPresetAndClosesIt)
{
    const int avant =
        plugin->RetourneNbrListePresetSelect(kType, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Bouton(344, kRelache);
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 0);
    Bouton(344, kPresse);
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 1);
    EXPECT_TRUE(frame->isChild(editeur->PanneauInformation()));
    Bouton(344, kPresse);
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 0);
    EXPECT_FALSE(frame->isChild(editeur->PanneauInformation()));
    EXPECT_EQ(
        plugin->RetourneNbrListePresetSelect(kType, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        avant + 1);
    // Save with the panel open saves the user preset and closes it.
    Bouton(344, kPresse);
    EXPECT_EQ(Bouton(343, kPresse), (Automatises{{343, 1.0f}, {343, 0.0f}}));
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 0);
}

TEST_F(DispatchBrowser, CloseButtonAndClosingEverythingCloseTheInformationPanel)
{
    for (const bool parBouton : {true, false})
    {
        Bouton(344, kPresse);
        ASSERT_EQ(editeur->PanneauInformationAffiche(), 1) << parBouton;
        if (parBouton)
            Bouton(403, kRelache);
        else
            editeur->FermetureDialogueOuverts();
        EXPECT_EQ(editeur->PanneauInformationAffiche(), 0) << parBouton;
        EXPECT_FALSE(frame->isChild(editeur->PanneauInformation())) << parBouton;
    }
}

TEST_F(DispatchBrowser, TagMenusSendKnownValuesAndKeepTheNewValueEntry)
{
    const int banques = plugin->RetourneNbrListeChamp(kType, 0);
    const int leads = Position(0, "Leads");
    ASSERT_GE(leads, 0);
    // The information panel's bank menu.
    CChoix* info = editeur->MenuInformation(kBanque);
    EXPECT_EQ(Choix(info, leads), (Automatises{{381, static_cast<float>(leads)}}));
    EXPECT_EQ(Choix(info, banques), Automatises{}); // the new-value entry

    // The browser's author menu in program mode sends the field's parameter of the shown kind.
    editeur->OpenViewPreset(kType);
    Mode(1);
    CChoix* auteurs = editeur->MenuBrowser(kAuteur);
    const int bob = Position(1, "Bob");
    EXPECT_EQ(Choix(auteurs, bob), (Automatises{{382, static_cast<float>(bob)}}));
    EXPECT_EQ(Choix(auteurs, plugin->RetourneNbrListeChamp(kType, 1)), Automatises{});

    // In selection mode it fills the author filter and shows the entry again.
    Mode(0);
    auteurs->SetOtherString(1, "Multiple");
    EXPECT_EQ(Choix(auteurs, bob), Automatises{});
    EXPECT_STREQ(editeur->Champ(1), "Bob");
    EXPECT_EQ(auteurs->AutreTexte(), nullptr);
    EXPECT_EQ(auteurs->getCurrentIndex(true), bob);
    EXPECT_EQ(Choix(auteurs, auteurs->getNbEntries() - 1), Automatises{});
    EXPECT_STREQ(editeur->Champ(1), "Bob");
}

TEST_F(DispatchBrowser, NameFieldsTakeOnlyTextsThatPassTheNameRule)
{
    struct
    {
        std::string texte;
        bool pris;
    } const cas[] = {
        {"Bass (Mono) 2", true},        {"Bass.2", false},
        {"Rock'n'Roll", false},         {"", false},
        {std::string(63, 'a'), true},   {std::string(64, 'b'), false},
        {std::string(300, 'c'), false},
    };
    for (const auto& c : cas)
    {
        const std::string avant = NomProgramme();
        Texte(356, c.texte);
        EXPECT_EQ(NomProgramme(), c.pris ? c.texte : avant) << c.texte;
    }
    // The browser's name field: the name filter in selection mode, the shown kind's program in program mode.
    editeur->OpenViewPreset(kType);
    Mode(0);
    Texte(387, "Night Pad");
    EXPECT_STREQ(editeur->Champ(6), "Night Pad");
    Texte(387, "Bad.Name");
    EXPECT_STREQ(editeur->Champ(6), "Night Pad");
    Mode(1);
    Texte(387, "Day Pad");
    EXPECT_EQ(NomProgramme(), "Day Pad");
    EXPECT_STREQ(editeur->Champ(6), "Night Pad");
}

TEST_F(DispatchBrowser, FavouriteSwitchesMarkTheSelectedPresetAndClearEachOther)
{
    editeur->OpenViewPreset(kType);
    Mode(0);
    Selectionne({"Solo Lead"});
    struct
    {
        int tag;
        float valeur;
        int marque;
        std::vector<float> autre; // the push to the other switch
    } const cas[] = {
        {368, 1.0f, 1, {0.0f}},
        {368, 0.0f, 0, {}},
        {369, 1.0f, -1, {0.0f}},
        {369, 0.2f, 0, {}},
    };
    for (const auto& c : cas)
    {
        Selectionne({"Solo Lead"});
        editeur->Vide();
        Bouton(c.tag, c.valeur);
        EXPECT_EQ(Vue()->Favori(IndexDe("Solo Lead")), c.marque) << c.tag << " " << c.valeur;
        EXPECT_EQ(editeur->Valeurs(c.tag == 368 ? 369 : 368), c.autre) << c.tag;
    }
}

TEST_F(DispatchBrowser, SaveInSelectionModeRetagsTheSelectedPresets)
{
    editeur->OpenViewPreset(kType);
    Mode(0);
    Selectionne({"Warm Pad", "Glass Pad"});
    editeur->UpdateMenuField(kType); // several ticked: the save-several button
    ASSERT_EQ(SavesAttaches(), std::vector<int>{23});
    Choix(editeur->MenuBrowser(kAuteur), Position(1, "Cid"));
    EXPECT_EQ(Bouton(352, kRelache), Automatises{});
    EXPECT_EQ(editeur->MenusChampsRemplis(), 0);
    Vue()->InitTablePresetMajCurrent(kType);
    Selectionne({"Warm Pad", "Glass Pad"});
    EXPECT_EQ(Vue()->IsMultiple(1), Position(1, "Cid"));
}
