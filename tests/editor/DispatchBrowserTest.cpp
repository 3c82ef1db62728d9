// The dispatch of the browser window's and the information panel's controls against the recording
// plug-in: buttons and switches (press or release), the tag menus (a known value against the new-value
// entry), the name fields (the name rule), favourites, the saves in program and selection mode, and the
// name entry that the new-value entries and the new-preset button open; the pattern menu's delete and
// import entries.
#include "../gui/SelecteurScripte.h"
#include "FixtureBrowser.h"
#include "state/IndexParametres.h"

#include <array>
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
    const int avant = plugin->RetourneNbrListePresetSelect(kTypePreset, nullptr, nullptr, nullptr, nullptr,
                                                           nullptr, nullptr);
    Bouton(344, kRelache);
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 0);
    Bouton(344, kPresse);
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 1);
    EXPECT_TRUE(frame->isChild(editeur->PanneauInformation()));
    Bouton(344, kPresse);
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 0);
    EXPECT_FALSE(frame->isChild(editeur->PanneauInformation()));
    EXPECT_EQ(plugin->RetourneNbrListePresetSelect(kTypePreset, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr),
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
    const int banques = plugin->RetourneNbrListeChamp(kTypePreset, 0);
    const int leads = Position(0, "Leads");
    ASSERT_GE(leads, 0);
    // The information panel's bank menu.
    CChoix* info = editeur->MenuInformation(kBanque);
    EXPECT_EQ(Choix(info, leads), (Automatises{{381, static_cast<float>(leads)}}));
    EXPECT_EQ(Choix(info, banques), Automatises{}); // the new-value entry

    // The browser's author menu in program mode sends the field's parameter of the shown kind.
    editeur->OpenViewPreset(kTypePreset);
    Mode(1);
    CChoix* auteurs = editeur->MenuBrowser(kAuteur);
    const int bob = Position(1, "Bob");
    EXPECT_EQ(Choix(auteurs, bob), (Automatises{{382, static_cast<float>(bob)}}));
    EXPECT_EQ(Choix(auteurs, plugin->RetourneNbrListeChamp(kTypePreset, 1)), Automatises{});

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
    editeur->OpenViewPreset(kTypePreset);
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
    editeur->OpenViewPreset(kTypePreset);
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
    editeur->OpenViewPreset(kTypePreset);
    Mode(0);
    Selectionne({"Warm Pad", "Glass Pad"});
    editeur->UpdateMenuField(kTypePreset); // several ticked: the save-several button
    ASSERT_EQ(SavesAttaches(), std::vector<int>{23});
    Choix(editeur->MenuBrowser(kAuteur), Position(1, "Cid"));
    EXPECT_EQ(Bouton(352, kRelache), Automatises{});
    EXPECT_EQ(editeur->MenusChampsRemplis(), 0);
    Vue()->InitTablePresetMajCurrent(kTypePreset);
    Selectionne({"Warm Pad", "Glass Pad"});
    EXPECT_EQ(Vue()->IsMultiple(1), Position(1, "Cid"));
}

namespace
{
// Records what the name entry tells the library, then lets the library do it.
class PluginChamps : public CTeskVdEnregistreur
{
public:
    using Base = CTeskVdEnregistreur;
    void ChangeNomPreset(int k, char* t) override
    {
        Passe("name", k, t, [&] { Base::ChangeNomPreset(k, t); });
    }
    void NouveauPreset(int k, int g) override
    {
        Passe("new", k, "", [&] { Base::NouveauPreset(k, g); });
    }
    void ChangeNomBanque(int k, char* t) override
    {
        Passe("bank", k, t, [&] { Base::ChangeNomBanque(k, t); });
    }
    void ChangeNomAuteur(int k, char* t) override
    {
        Passe("author", k, t, [&] { Base::ChangeNomAuteur(k, t); });
    }
    void ChangeNomFeeling(int k, char* t) override
    {
        Passe("feeling", k, t, [&] { Base::ChangeNomFeeling(k, t); });
    }
    void ChangeNomProjet(int k, char* t) override
    {
        Passe("project", k, t, [&] { Base::ChangeNomProjet(k, t); });
    }
    template <class Suite> void Passe(const char* quoi, int type, const char* t, Suite suite)
    {
        appels.push_back(std::string(quoi) + " " + std::to_string(type) + (*t ? " " : "") + t);
        suite();
    }
    std::vector<std::string> appels;
};
class EditeurAttentesNom : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    // The indices of the name entry's pending flags that are set.
    std::vector<int> Attentes() const
    {
        std::vector<int> r;
        for (int i = 0; i < kNbrAttentesNom; ++i)
            if (mAttentesNom[i]) r.push_back(i);
        return r;
    }
};

class DispatchNom : public DispatchBrowser
{
protected:
    void SetUp() override
    {
        FixtureBrowser::SetUp();
        champs = RemplacePlugin<PluginChamps>();
        attentes = new EditeurAttentesNom(plugin.get(), 2);
        plugin->RemplaceEditeur(attentes);
        editeur = attentes;
        Bibliotheque();
        ASSERT_TRUE(Ouvre());
    }
    enum eMenu
    {
        kInfo,
        kProgramme,
        kSelection
    };
    CChoix* Menu(eMenu m, int champ)
    {
        if (m == kInfo) return editeur->MenuInformation(champ);
        editeur->OpenViewPreset(kTypePreset);
        Mode(m == kProgramme ? 1 : 0);
        return editeur->MenuBrowser(champ);
    }
    // Chooses the menu's new-value entry.
    CChoix* NouvelleValeur(eMenu m, int champ)
    {
        CChoix* menu = Menu(m, champ);
        EXPECT_NE(menu, nullptr);
        if (menu) Choix(menu, menu->getNbEntries() - 1);
        return menu;
    }
    static std::string Courant(CChoix* menu)
    {
        const int i = menu->getCurrentIndex(true);
        return i >= 0 ? menu->getEntry(i)->getTitle().getString() : std::string();
    }
    int Affiche() const { return editeur->DialogueAffiche(TeskVdEdit::kDialogueEditNom); }

    PluginChamps* champs = nullptr;
    EditeurAttentesNom* attentes = nullptr;
};
} // namespace

TEST_F(DispatchNom, NewValueEntriesWaitForTheNameEntryThenTellTheLibrary)
{
    editeur->ConstructionEditNom();
    struct
    {
        const char* cas;
        eMenu menu;
        int champ;
        int attente; // the pending flag the entry sets
        const char* texte;
        std::vector<std::string> appels;
        const char* filtre; // the field's browser filter afterwards (nullptr: unchanged); for these four
                            // fields the filter's index is the menu's
    } const cas[] = {
        {"information bank", kInfo, kBanque, 1, "Strings", {"bank 1 Strings"}, nullptr},
        {"information feeling", kInfo, kFeeling, 5, "Dark", {"feeling 1 Dark"}, nullptr},
        {"program author", kProgramme, kAuteur, 2, "Zed", {"author 1 Zed"}, nullptr},
        {"selection project", kSelection, kProjet, 12, "Live Set", {}, "Live Set"},
        {"selection bank", kSelection, kBanque, 7, "Keys", {}, "Keys"},
    };
    for (const auto& c : cas)
    {
        champs->appels.clear();
        CChoix* menu = NouvelleValeur(c.menu, c.champ);
        ASSERT_NE(menu, nullptr) << c.cas;
        EXPECT_EQ(Affiche(), 1) << c.cas;
        EXPECT_EQ(attentes->Attentes(), std::vector<int>{c.attente}) << c.cas;
        if (c.menu == kInfo)
        {
            EXPECT_EQ(std::string(editeur->EditNom()->getText()), "-") << c.cas;
        }
        Texte(363, "Bad.Name"); // refused: the request stays
        EXPECT_EQ(attentes->Attentes(), std::vector<int>{c.attente}) << c.cas;
        const std::string avant = editeur->Champ(c.champ);
        Texte(363, c.texte);
        EXPECT_EQ(champs->appels, c.appels) << c.cas;
        EXPECT_EQ(Courant(menu), c.texte) << c.cas;
        EXPECT_EQ(editeur->Champ(c.champ), std::string(c.filtre ? c.filtre : avant.c_str())) << c.cas;
        EXPECT_EQ(Affiche(), 0) << c.cas;
        EXPECT_TRUE(attentes->Attentes().empty()) << c.cas;
    }
    // The new-preset button names the preset it then makes.
    champs->appels.clear();
    Bouton(345, kPresse);
    EXPECT_EQ(attentes->Attentes(), std::vector<int>{0});
    Texte(363, "Night Pad");
    EXPECT_EQ(champs->appels, (std::vector<std::string>{"name 1 Night Pad", "new 1"}));
    EXPECT_TRUE(attentes->Attentes().empty());
}

TEST_F(DispatchNom, SaveWaitsWhileATagValueIsBeingTyped)
{
    editeur->ConstructionEditNom();
    const Automatises sauve{{343, 1.0f}, {343, 0.0f}};
    NouvelleValeur(kInfo, kAuteur);
    EXPECT_EQ(Bouton(343, kPresse), Automatises{});
    Texte(363, "Zed");
    EXPECT_EQ(Bouton(343, kPresse), sauve);
    // A filter's new value does not hold the save back.
    NouvelleValeur(kSelection, kAuteur);
    ASSERT_EQ(attentes->Attentes(), std::vector<int>{8});
    EXPECT_EQ(Bouton(343, kPresse), sauve);
}

TEST_F(DispatchNom, WithoutANameEntryNewValueEntriesOpenNothing)
{
    // A plain open never builds the name entry.
    ASSERT_EQ(editeur->Dialogue(TeskVdEdit::kDialogueEditNom), nullptr);
    for (const eMenu m : {kInfo, kProgramme, kSelection})
        for (int c = kBanque; c <= kProjet; ++c)
        {
            NouvelleValeur(m, c);
            EXPECT_EQ(Affiche(), 0) << m << " " << c;
            EXPECT_TRUE(attentes->Attentes().empty()) << m << " " << c;
        }
    Bouton(345, kPresse);
    EXPECT_TRUE(attentes->Attentes().empty());
    champs->appels.clear();
    Texte(363, "Strings");
    EXPECT_TRUE(champs->appels.empty());
    EXPECT_EQ(Bouton(343, kPresse), (Automatises{{343, 1.0f}, {343, 0.0f}}));
}

namespace
{
// Records the pattern imports and deletes the editor asks for (the deletes are not made).
class PluginPatterns : public CTeskVdEnregistreur
{
public:
    int ImportSequencer(char* chemin) override
    {
        imports.emplace_back(chemin);
        return CTeskVdEnregistreur::ImportSequencer(chemin);
    }
    void EffacePreset(int type, int sousGroupe, int groupe, int position) override
    {
        effaces.push_back({type, sousGroupe, groupe, position});
    }
    std::vector<std::string> imports;
    std::vector<std::array<int, 4>> effaces;
};

class DispatchPattern : public DispatchBrowser
{
protected:
    void SetUp() override
    {
        FixtureBrowser::SetUp();
        patterns = RemplacePlugin<PluginPatterns>();
        editeur->SetFabriqueSelecteurs([this](VSTGUI::CFrame*, bool ouvrir)
                                       { return std::make_unique<SelecteurScripte>(script, ouvrir); });
        ASSERT_TRUE(Ouvre());
        n = plugin->RetourneNombreGroupe(kTypePattern, 7, 0);
    }
    int Confirmation() const { return editeur->DialogueAffiche(TeskVdEdit::kDialogueDeletePreset); }

    PluginPatterns* patterns = nullptr;
    Script script;
    int n = 0; // the pattern menu's entries follow its n sub-group sub-menus
};
} // namespace

TEST_F(DispatchPattern, DeleteEntryAsksTheConfirmationForTheCurrentPattern)
{
    // A plain open builds no delete confirmation: the entry opens nothing and nothing waits for it.
    Envoie(kMENU_PATTERN, static_cast<float>(n + 4));
    EXPECT_EQ(Confirmation(), 0);
    Bouton(kCONFIRME, kRelache);
    EXPECT_TRUE(patterns->effaces.empty());

    editeur->ConstructionConfirmationDeletePreset();
    Envoie(kMENU_PATTERN, static_cast<float>(n + 4));
    EXPECT_EQ(Confirmation(), 1);
    Bouton(kANNULE, kRelache);
    EXPECT_EQ(Confirmation(), 0);
    Bouton(kCONFIRME, kRelache);
    EXPECT_TRUE(patterns->effaces.empty());

    Envoie(kMENU_PATTERN, static_cast<float>(n + 4));
    Bouton(kCONFIRME, kPresse);
    EXPECT_TRUE(patterns->effaces.empty());
    Bouton(kCONFIRME, kRelache);
    const std::array<int, 4> courant{kTypePattern, plugin->RetourneGroupeCourant(kTypePattern, 7),
                                     plugin->RetourneGroupeCourant(kTypePattern, 8),
                                     plugin->RetournePresetCourant(kTypePattern)};
    EXPECT_EQ(patterns->effaces, (std::vector<std::array<int, 4>>{courant}));
    EXPECT_EQ(Confirmation(), 0);
    // Once done, a second confirm deletes nothing more; the preset library is never asked.
    Bouton(kCONFIRME, kRelache);
    EXPECT_EQ(patterns->effaces.size(), 1u);
}

TEST_F(DispatchPattern, ImportEntryImportsOnlyTheFileTheSelectorChose)
{
    const std::string banque = (mDossier.Chemin() / "grooves.seqvd").string();
    struct
    {
        const char* cas;
        std::vector<std::string> fichiers;
        std::vector<std::string> imports;
    } const cas[] = {
        {"cancelled", {}, {}},
        {"relative path", {"grooves.seqvd"}, {}},
        {"control byte", {"/tmp/a\n.seqvd"}, {}},
        {"too long", {"/" + std::string(300, 'p')}, {}},
        {"chosen", {banque}, {banque}},
    };
    editeur->ConstructionConfirmationDeletePreset();
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.cas);
        // An open confirmation is closed first, and its pending delete dropped.
        Envoie(kMENU_PATTERN, static_cast<float>(n + 4));
        ASSERT_EQ(Confirmation(), 1);
        script.fichiers = c.fichiers;
        script.journal.clear();
        patterns->imports.clear();
        Envoie(kMENU_PATTERN, static_cast<float>(n + 6));
        EXPECT_EQ(patterns->imports, c.imports);
        ASSERT_FALSE(script.journal.empty());
        EXPECT_EQ(script.journal.front(), "ouvre");
        EXPECT_EQ(script.vivants, 0);
        EXPECT_EQ(Confirmation(), 0);
        Bouton(kCONFIRME, kRelache);
        EXPECT_TRUE(patterns->effaces.empty());
    }
    // The other positions around them send nothing and import nothing.
    for (int position : {n + 3, n + 5, n + 7})
    {
        patterns->imports.clear();
        plugin->automatises.clear();
        Envoie(kMENU_PATTERN, static_cast<float>(position));
        EXPECT_TRUE(plugin->automatises.empty()) << position;
        EXPECT_TRUE(patterns->imports.empty()) << position;
        EXPECT_EQ(Confirmation(), 0) << position;
    }
}

TEST_F(DispatchNom, SaveAsMakesANewPresetInProgramModeAndATaggedCopyInSelectionMode)
{
    editeur->OpenViewPreset(kTypePreset);
    Mode(1);
    champs->appels.clear();
    Bouton(353, kPresse);
    EXPECT_TRUE(champs->appels.empty());
    Bouton(353, kRelache);
    EXPECT_EQ(champs->appels, std::vector<std::string>{"new 1"});
    EXPECT_EQ(editeur->MenusChampsRemplis(), 0);

    // Selection mode: a copy of the selected preset under the typed name, in the chosen bank.
    Mode(0);
    Selectionne({"Glass Pad"});
    editeur->UpdateMenuField(kTypePreset);
    Choix(editeur->MenuBrowser(kBanque), Position(0, "Leads"));
    Texte(387, "Glass Copy");
    champs->appels.clear();
    Bouton(353, kRelache);
    EXPECT_TRUE(champs->appels.empty());
    ASSERT_GE(IndexDe("Glass Copy"), 0);
    Selectionne({"Glass Copy"});
    EXPECT_EQ(Vue()->IsMultiple(0), Position(0, "Leads"));
    EXPECT_EQ(Vue()->IsMultiple(1), Position(1, "Bob"));
    Selectionne({"Glass Pad"});
    EXPECT_EQ(Vue()->IsMultiple(0), Position(0, "Pads"));
}
