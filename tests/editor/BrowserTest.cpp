// The preset browser window and the information panel: built at every opening and never attached, their
// widgets in place, the field menus filled from the library and following the browser's selection, the
// save buttons' looks, the twelve field menus through sort changes and an import, the idle following a
// click in the browser view, and open/close cycles with the panels shown or not.
#include "../gui/SelecteurScripte.h"
#include "FixtureBrowser.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/AfficheTexte.h"
#include "gui/SwitchXPos.h"
#include "gui/TypeAfficheTexte.h"
#include "gui/TypeChoix.h"
#include "gui/TypeKick.h"
#include "gui/TypeSwitchXPos.h"
#include "presets/GestionPreset.h"

#include <cstdlib>
#include <set>
#include <thread>
#include <typeinfo>
#include <vstgui/lib/cbitmap.h>
#include <vstgui/lib/controls/cbuttons.h>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
class Browser : public FixtureBrowser
{
protected:
    void SetUp() override
    {
        FixtureBrowser::SetUp();
        Bibliotheque();
    }
};

enum eGenre
{
    kSwitchXPos,
    kKick,
    kEdit,
    kMenu,
    kTexte
};
struct stWidgetAttendu
{
    eGenre genre;
    int tag, x, y, descripteur;
};

bool EstDuGenre(CView* v, eGenre g)
{
    switch (g)
    {
    case kSwitchXPos: return dynamic_cast<CSwitchXPos*>(v) != nullptr;
    case kKick: return dynamic_cast<CKick*>(v) != nullptr;
    case kEdit: return dynamic_cast<CEditTexte*>(v) != nullptr;
    case kMenu: return dynamic_cast<CChoix*>(v) != nullptr;
    case kTexte: return dynamic_cast<CAfficheTexte*>(v) != nullptr;
    }
    return false;
}

// The background a descriptor of the widget's kind gives.
CBitmap* FondDescripteur(CTeskVdInterfaceGUI* f, eGenre g, int d)
{
    switch (g)
    {
    case kSwitchXPos: return f->GetTypeSwitchXPos(d)->bitmap;
    case kKick: return f->GetTypeKick(d)->bitmap;
    case kMenu: return f->GetTypeChoix(d)->fond;
    case kEdit:
    case kTexte: return f->GetTypeAfficheTexte(d)->fond;
    }
    return nullptr;
}

void VerifieWidgets(CTeskVdInterfaceGUI* fabrique, CViewContainer* panneau, uint32_t premier,
                    const std::vector<stWidgetAttendu>& attendus)
{
    ASSERT_EQ(panneau->getNbViews(), premier + attendus.size());
    for (std::size_t i = 0; i < attendus.size(); ++i)
    {
        const stWidgetAttendu& a = attendus[i];
        auto* c = dynamic_cast<CControl*>(panneau->getView(premier + static_cast<uint32_t>(i)));
        ASSERT_NE(c, nullptr) << i;
        EXPECT_TRUE(EstDuGenre(c, a.genre)) << a.tag << " is a " << typeid(*c).name();
        EXPECT_EQ(c->getTag(), a.tag) << i;
        EXPECT_EQ(c->getViewSize().getTopLeft(), CPoint(a.x, a.y)) << a.tag;
        EXPECT_EQ(c->getBackground(), FondDescripteur(fabrique, a.genre, a.descripteur)) << a.tag << " " << i;
    }
}
} // namespace

TEST_F(Browser, OpenBuildsBothPanelsDetachedWithTheirWidgets)
{
    ASSERT_TRUE(Ouvre());
    CViewContainerDrag* fenetre = editeur->FenetreBrowser();
    CViewContainer* info = editeur->PanneauInformation();
    ASSERT_NE(fenetre, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(frame->isChild(fenetre, true));
    EXPECT_FALSE(frame->isChild(info, true));
    EXPECT_EQ(fenetre->getParentView(), nullptr);
    EXPECT_EQ(editeur->BrowserOuvert(), 0);
    EXPECT_EQ(editeur->PanneauInformationAffiche(), 0);

    // Both centred on the background, under the top bar and lower down.
    const CCoord largeurFond = frame->getWidth();
    EXPECT_EQ(fenetre->getViewSize().left,
              static_cast<int>(largeurFond) / 2 - static_cast<int>(fenetre->getWidth()) / 2);
    EXPECT_EQ(fenetre->getViewSize().top, 30);
    EXPECT_EQ(info->getViewSize().left,
              static_cast<int>(largeurFond) / 2 - static_cast<int>(info->getWidth()) / 2);
    EXPECT_EQ(info->getViewSize().top, 100);

    // The browser view first, over the whole window, then the widgets in their order.
    auto* vue = dynamic_cast<CViewPreset*>(fenetre->getView(0));
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vue, editeur->VuePreset());
    EXPECT_EQ(vue->getTag(), 463);
    EXPECT_EQ(vue->getViewSize(), CRect(0, 0, fenetre->getWidth(), fenetre->getHeight()));
    VerifieWidgets(
        editeur->Fabrique(), fenetre, 1,
        {{kSwitchXPos, 347, 32, 53, 28},   {kSwitchXPos, 348, 32, 84, 29},   {kKick, 353, 426, 84, 18},
         {kKick, 352, 541, 84, 22},        {kKick, 353, 426, 84, 24},        {kKick, 352, 541, 84, 25},
         {kKick, 352, 436, 86, 23},        {kKick, 354, 68, 129, 19},        {kKick, 355, 874, 129, 20},
         {kSwitchXPos, 465, 436, 129, 26}, {kSwitchXPos, 466, 506, 129, 27}, {kEdit, 387, 168, 91, 1},
         {kMenu, 388, 168, 59, 0},         {kMenu, 389, 302, 59, 0},         {kMenu, 391, 436, 59, 0},
         {kMenu, 390, 570, 59, 0},         {kMenu, 392, 703, 59, 0},         {kMenu, 393, 837, 59, 0},
         {kTexte, 378, 837, 91, 1},        {kTexte, 379, 703, 91, 1}});
    VerifieWidgets(editeur->Fabrique(), info, 0,
                   {{kKick, 403, 400, 75, 4},
                    {kKick, 345, 400, 115, 18},
                    {kEdit, 356, 250, 97, 4},
                    {kMenu, 381, 250, 122, 0},
                    {kMenu, 382, 250, 147, 0},
                    {kMenu, 384, 250, 172, 0},
                    {kMenu, 383, 250, 197, 0},
                    {kMenu, 385, 250, 222, 0},
                    {kMenu, 386, 250, 247, 0},
                    {kTexte, 378, 250, 272, 4},
                    {kTexte, 379, 250, 297, 4}});

    // Registered: the plug-in's pushes reach the hidden widgets.
    auto* kind = dynamic_cast<CControl*>(fenetre->getView(11));
    editeur->MiseAjourComposantGraphique(466, 0.0f);
    const float avant = kind->getValue();
    editeur->MiseAjourComposantGraphique(466, 1.0f);
    EXPECT_NE(kind->getValue(), avant);
    EXPECT_EQ(editeur->MenuSequenceur(), nullptr);
}

TEST_F(Browser, InformationMenusListTheLibraryAndFollowTheCurrentProgram)
{
    ASSERT_TRUE(Ouvre());
    CChoix* banques = editeur->MenuInformation(kBanque);
    std::vector<std::pair<std::string, bool>> attendu;
    char t[128];
    for (int i = 0; i < plugin->RetourneNbrListeChamp(kTypePreset, 0); ++i)
    {
        plugin->RetourneNomListeChamp(kTypePreset, 0, t, i);
        attendu.emplace_back(std::strcmp(t, "Factory") == 0 ? std::string(" Factory") : std::string(" ") + t,
                             std::strcmp(t, "Factory") != 0);
    }
    attendu.emplace_back(" New Bank ...", true);
    EXPECT_EQ(Entrees(banques), attendu);
    EXPECT_GE(Position(0, "Leads"), 0);
    EXPECT_EQ(Entrees(editeur->MenuInformation(kProjet)).back(),
              (std::pair<std::string, bool>{" New Project ..", true}));

    // Every menu's current entry is the current program's value.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(editeur->MenuInformation(c)->getValue(), static_cast<int>(plugin->getParameter(381 + c)))
            << c;

    // Loading a preset of another bank (a double click in the browser view) moves the bank menu there.
    Vue()->InitTablePresetMajCurrent(kTypePreset);
    for (auto [nom, banque] : {std::pair{"Solo Lead", "Leads"}, std::pair{"Sub Bass", "Basses"}})
    {
        plugin->chargements.clear();
        Selectionne({nom}, true);
        ASSERT_EQ(plugin->chargements.size(), 1u) << nom;
        // The recording plug-in only notes the load: it is made here.
        const auto [sousGroupe, groupe, position] = plugin->chargements[0];
        plugin->CTeskVd::ChangeGroupePreset(sousGroupe, groupe, position);
        EXPECT_EQ(static_cast<int>(banques->getValue()), Position(0, banque)) << nom;
    }
    EXPECT_FALSE(frame->isChild(editeur->PanneauInformation(), true));
}

TEST_F(Browser, InformationMenusTakeANewValueAtTheirNextRefill)
{
    ASSERT_TRUE(Ouvre());
    const std::size_t avant = Entrees(editeur->MenuInformation(kAuteur)).size();
    Enregistre({{"Tape Keys", "Keys", "Dee"}});
    EXPECT_EQ(Entrees(editeur->MenuInformation(kAuteur)).size(), avant); // not before the refill
    editeur->RemplissageMenusInformation();
    const auto auteurs = Entrees(editeur->MenuInformation(kAuteur));
    ASSERT_EQ(auteurs.size(), avant + 1);
    EXPECT_EQ(auteurs[static_cast<std::size_t>(Position(1, "Dee"))].first, " Dee");
    EXPECT_EQ(auteurs.back().first, " New Author ..");
    // Every rebuild of the preset menus refills them too.
    Enregistre({{"Glass Keys", "Keys", "Eve"}});
    editeur->ConstructionMenuGroupe2();
    EXPECT_EQ(Entrees(editeur->MenuInformation(kAuteur)).size(), avant + 2);
}

TEST_F(Browser, FieldMenusNameFieldAndSaveButtonsFollowTheSelection)
{
    ASSERT_TRUE(Ouvre());
    Mode(0);
    editeur->OpenViewPreset(kTypePreset);
    ASSERT_EQ(editeur->BrowserOuvert(), 1);
    ASSERT_TRUE(frame->isChild(editeur->FenetreBrowser()));
    auto nom = [this] { return editeur->NomBrowser()->getText().getString(); };
    auto face = [this](int menu)
    {
        const char* t = editeur->MenuBrowser(menu)->AutreTexte();
        return std::string(t ? t : "(entry)");
    };

    // The browser's bank menu: the library's banks, then its own new-value entry.
    const auto banques = Entrees(editeur->MenuBrowser(kBanque));
    ASSERT_FALSE(banques.empty());
    EXPECT_EQ(banques[static_cast<std::size_t>(Position(0, "Leads"))],
              (std::pair<std::string, bool>{" Leads", true}));
    EXPECT_EQ(banques.back().first, " New Bank ..");

    // Nothing selected in selection mode.
    ClicTous();
    ASSERT_LT(Vue()->IsPresetSelected(), 0);
    editeur->UpdateMenuField(kTypePreset);
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(face(m), "Unknown") << m;
    EXPECT_EQ(nom(), "No Preset Selected");
    EXPECT_EQ(SavesAttaches(), std::vector<int>{});

    // One user preset.
    Selectionne({"Glass Pad"});
    editeur->UpdateMenuField(kTypePreset);
    EXPECT_EQ(nom(), "Glass Pad");
    EXPECT_EQ(face(kBanque), "(entry)");
    EXPECT_EQ(editeur->MenuBrowser(kBanque)->getCurrentIndex(true), Position(0, "Pads"));
    EXPECT_EQ(editeur->MenuBrowser(kAuteur)->getCurrentIndex(true), Position(1, "Bob"));
    EXPECT_EQ(SavesAttaches(), (std::vector<int>{18, 22}));

    // Three presets of one author in three banks.
    Selectionne({"Warm Pad", "Solo Lead", "Deep Bass"});
    editeur->UpdateMenuField(-1);
    EXPECT_EQ(face(kAuteur), "(entry)");
    EXPECT_EQ(editeur->MenuBrowser(kAuteur)->getCurrentIndex(true), Position(1, "Ann"));
    EXPECT_EQ(face(kBanque), "Multiple");
    EXPECT_EQ(face(kProjet), "(entry)");
    EXPECT_EQ(nom(), "Multi Selection");
    EXPECT_EQ(SavesAttaches(), std::vector<int>{23});

    // Another kind than the view's: nothing changes.
    Selectionne({"Glass Pad"});
    editeur->UpdateMenuField(24);
    EXPECT_EQ(nom(), "Multi Selection");
    EXPECT_EQ(SavesAttaches(), std::vector<int>{23});

    // Program mode (the plug-in refreshes the browser as the mode switches) on a user preset.
    Mode(1);
    EXPECT_EQ(SavesAttaches(), (std::vector<int>{24, 25}));
    EXPECT_EQ(face(kBanque), "(entry)");
    EXPECT_FALSE(nom().empty());

    // Closing the window through its button detaches it; the next refresh leaves the buttons alone.
    auto* ferme = new CKickButton(CRect(0, 0, 1, 1), editeur, 355, nullptr);
    ferme->setValue(0.25f);
    editeur->valueChanged(ferme);
    ferme->forget();
    EXPECT_EQ(editeur->BrowserOuvert(), 0);
    EXPECT_FALSE(frame->isChild(editeur->FenetreBrowser()));
    Mode(0);
    EXPECT_EQ(SavesAttaches(), (std::vector<int>{24, 25}));
}

namespace
{
// A library whose bank list is "Factory" and one user bank, and whose author list is empty.
class PluginListes : public CTeskVdEnregistreur
{
public:
    static constexpr const char* kBanques[] = {"Factory", "Pads"};
    int RetourneNbrListeChamp(int type, int code) override
    {
        if (code == 0) return static_cast<int>(std::size(kBanques));
        return code == 1 ? 0 : CTeskVdEnregistreur::RetourneNbrListeChamp(type, code);
    }
    void RetourneNomListeChamp(int type, int code, char* texte, int i) override
    {
        if (code == 0 && i >= 0 && i < static_cast<int>(std::size(kBanques)))
            std::strcpy(texte, kBanques[i]);
        else
            CTeskVdEnregistreur::RetourneNomListeChamp(type, code, texte, i);
    }
};
class BrowserListes : public FixtureBrowser
{
protected:
    void SetUp() override
    {
        FixtureBrowser::SetUp();
        RemplacePlugin<PluginListes>();
        ASSERT_TRUE(Ouvre());
    }
};
} // namespace

TEST_F(BrowserListes, FactoryBankIsDisabledAndAnEmptyFieldKeepsItsNewValueEntry)
{
    using Liste = std::vector<std::pair<std::string, bool>>;
    editeur->OpenViewPreset(kTypePreset);
    editeur->RemplissageMenusInformation();
    EXPECT_EQ(Entrees(editeur->MenuInformation(kBanque)),
              (Liste{{" Factory", false}, {" Pads", true}, {" New Bank ...", true}}));
    EXPECT_EQ(Entrees(editeur->MenuBrowser(kBanque)),
              (Liste{{"Factory", false}, {" Pads", true}, {" New Bank ..", true}}));
    EXPECT_EQ(Entrees(editeur->MenuInformation(kAuteur)), (Liste{{" New Author ..", true}}));
    EXPECT_EQ(Entrees(editeur->MenuBrowser(kAuteur)), (Liste{{" New Author ..", true}}));
}

TEST_F(Browser, AllTwelveFieldMenusFollowASortChangeAndAnImport)
{
    constexpr int kCodes[] = {0, 1, 5, 6, 4, 2}; // the library's field codes, in the menus' order
    Script script;
    editeur->SetFabriqueSelecteurs([&script](CFrame*, bool ouvrir)
                                   { return std::make_unique<SelecteurScripte>(script, ouvrir); });
    ASSERT_TRUE(Ouvre());
    editeur->OpenViewPreset(kTypePreset);
    Mode(1);
    Idle();
    // Every menu lists the library's values of its field once each, then its new-value entry; each
    // information menu's current entry is the program's value, each browser menu's the program's too.
    auto verifie = [this, &kCodes](const char* quand)
    {
        SCOPED_TRACE(quand);
        char t[128];
        for (int c = 0; c < 6; ++c)
        {
            const int n = plugin->RetourneNbrListeChamp(kTypePreset, kCodes[c]);
            for (bool info : {true, false})
            {
                const auto entrees = Entrees(info ? editeur->MenuInformation(c) : editeur->MenuBrowser(c));
                ASSERT_EQ(entrees.size(), static_cast<std::size_t>(n) + 1) << c;
                for (int i = 0; i < n; ++i)
                {
                    plugin->RetourneNomListeChamp(kTypePreset, kCodes[c], t, i);
                    const bool usine = std::strcmp(t, "Factory") == 0;
                    const std::string attendu = usine && !info ? std::string(t) : std::string(" ") + t;
                    EXPECT_EQ(entrees[static_cast<std::size_t>(i)], std::pair(attendu, !usine)) << c << info;
                }
                EXPECT_EQ(entrees.back().first.rfind(" New ", 0), 0u) << c;
            }
            EXPECT_EQ(editeur->MenuInformation(c)->getValue(),
                      static_cast<int>(plugin->getParameter(381 + c)))
                << c;
            EXPECT_EQ(editeur->MenuBrowser(c)->getCurrentIndex(true), Vue()->GetIndexChamp(kCodes[c])) << c;
        }
    };
    verifie("opened");
    for (int tri : {CGestionPreset::kChampAuteur, CGestionPreset::kChampBanque})
    {
        plugin->ChangementTriGroupe(kTypePreset, CGestionPreset::kNiveauGroupe, tri);
        Idle();
        verifie(tri == CGestionPreset::kChampAuteur ? "sorted by author" : "sorted by bank");
    }

    // A bank exported, deleted, then imported through the browser's import button.
    Enregistre({{"Tape Keys", "Keys", "Dee"}});
    const std::string fichier = (mDossier.Chemin() / "tape.emvx").string();
    std::string chemin = fichier, nom = "Tape";
    plugin->ExportBanque(chemin.data(), nom.data());
    plugin->EffaceBanque(CGestionPreset::kNiveauGroupe,
                         plugin->RetourneGroupeCourant(kTypePreset, CGestionPreset::kNiveauGroupe));
    Idle();
    ASSERT_LT(Position(1, "Dee"), 0);
    verifie("bank deleted");
    script.fichiers = {fichier};
    auto* import = new CKickButton(CRect(0, 0, 1, 1), editeur, 354, nullptr);
    import->setValue(0.25f);
    editeur->valueChanged(import);
    import->forget();
    ASSERT_GE(Position(0, "Tape"), 0);
    ASSERT_GE(Position(1, "Dee"), 0);
    // The browser's menus at once; the information panel's at the rebuild of the next idle.
    const auto auteurs = Entrees(editeur->MenuBrowser(kAuteur));
    EXPECT_EQ(auteurs[static_cast<std::size_t>(Position(1, "Dee"))].first, " Dee");
    Idle();
    verifie("bank imported");
}

TEST_F(Browser, IdleFollowsTheViewsSelectionAndHoversTheWindowsControls)
{
    for (int option : {326, 327, 328})
        plugin->setParameter(option, 1.0f);
    ASSERT_TRUE(Ouvre());
    Mode(0);
    editeur->OpenViewPreset(kTypePreset);
    Idle(); // the first idle's rebuild re-marks the current program
    auto nom = [this] { return editeur->NomBrowser()->getText().getString(); };
    const std::string avant = nom();
    ASSERT_NE(avant, "Glass Pad");
    // A value chosen in the bank menu and a typed name are the filters of the next save.
    CChoix* banques = editeur->MenuBrowser(kBanque);
    banques->setValue(static_cast<float>(Position(0, "Pads")));
    editeur->valueChanged(banques);
    auto* champ = new CTextEdit(CRect(0, 0, 10, 10), editeur, 387, "Soft");
    editeur->valueChanged(champ);
    champ->forget();
    ASSERT_STREQ(editeur->Champ(0), "Pads");
    ASSERT_STREQ(editeur->Champ(TeskVdEdit::kNbrChamps - 1), "Soft");

    // A click in the view changes nothing until the next idle, which follows it once.
    Selectionne({"Glass Pad"});
    EXPECT_EQ(nom(), avant);
    Idle();
    EXPECT_EQ(Vue()->modifie, 0);
    EXPECT_EQ(nom(), "Glass Pad");
    EXPECT_EQ(SavesAttaches(), (std::vector<int>{18, 22}));
    for (int c = 0; c < TeskVdEdit::kNbrChamps; ++c)
        EXPECT_STREQ(editeur->Champ(c), "") << c;
    editeur->NomBrowser()->setText("untouched");
    Idle(3);
    EXPECT_EQ(nom(), "untouched");

    // Off the editor's thread the idle does nothing: the click waits for the editor's own idle.
    Selectionne({"Warm Pad", "Solo Lead"});
    std::thread autre([this] { editeur->idle(); });
    autre.join();
    EXPECT_EQ(Vue()->modifie, 1);
    EXPECT_EQ(nom(), "untouched");
    Idle();
    EXPECT_EQ(nom(), "Multi Selection");

    // The mouse over the window's program-mode switch: the pop-up on the sixth idle, hidden once the
    // mouse leaves the window.
    CViewContainerDrag* fenetre = editeur->FenetreBrowser();
    CView* modeProgramme = fenetre->getView(1);
    ASSERT_EQ(dynamic_cast<CControl*>(modeProgramme)->getTag(), kVUE_PRESET_SAUVE);
    editeur->souris = modeProgramme->getViewSize().getCenter() + fenetre->getViewSize().getTopLeft();
    Idle(5);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
    Idle();
    EXPECT_EQ(editeur->PopUpAffiche(), 1);
    editeur->souris = CPoint(1, 1);
    Idle();
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
}

TEST_F(Browser, OpenCloseCyclesReleaseThePanelsShownOrNot)
{
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        ASSERT_TRUE(Ouvre()) << cycle;
        if (cycle % 3 == 1)
        {
            editeur->OpenViewPreset(cycle % 2 ? 1 : 24);
            editeur->UpdateMenuField(-1); // detaches save buttons: the registry holds them
        }
        if (cycle % 3 == 2) editeur->OuvrePanneauInformation();
        editeur->close();
        EXPECT_EQ(editeur->FenetreBrowser(), nullptr);
        EXPECT_EQ(editeur->PanneauInformation(), nullptr);
    }
    // Every entry tests for the panels once closed.
    editeur->UpdateMenuField(1);
    editeur->MiseAJourInfoPresets();
    editeur->MiseAjourTableViewPreset(1);
    editeur->OpenViewPreset(1);
    editeur->MiseAjourMenuPresetSequencer(0);
    editeur->CheckMenuSequencer();
    editeur->FermePanneauInformation();
    EXPECT_EQ(editeur->BrowserOuvert(), 0);
}

TEST_F(Browser, PatternMenuRefreshAndCheckLeaveTheEditorAsItWas)
{
    ASSERT_TRUE(Ouvre());
    editeur->Vide();
    for (int reconstruction : {0, 1})
        editeur->MiseAjourMenuPresetSequencer(reconstruction);
    editeur->CheckMenuSequencer();
    EXPECT_EQ(editeur->MenuSequenceur(), nullptr);
    EXPECT_TRUE(editeur->pousses.empty());
    // A table reload with the window hidden changes nothing either.
    const int presets = Vue()->getNbrItem(CViewPreset::kColonnePresets);
    Enregistre({{"Late Pad", "Pads", "Ann"}});
    editeur->MiseAjourTableViewPreset(kTypePreset);
    EXPECT_EQ(Vue()->getNbrItem(CViewPreset::kColonnePresets), presets);
    EXPECT_EQ(editeur->BrowserOuvert(), 0);
}

TEST_F(Browser, PicturesOfBothPanelsAttachedToAFrameOfTheirOwn)
{
    ASSERT_TRUE(Ouvre());
    Vue()->InitTablePresetMajCurrent(kTypePreset);
    Selectionne({"Glass Pad"});
    editeur->UpdateMenuField(kTypePreset);
    const std::pair<CViewContainer*, const char*> panneaux[] = {
        {editeur->FenetreBrowser(), "editor-browser.png"},
        {editeur->PanneauInformation(), "editor-information.png"}};
    for (auto [panneau, nom] : panneaux)
    {
        const CRect place = panneau->getViewSize();
        const CRect origine(0, 0, place.getWidth(), place.getHeight());
        auto* cadre = new CFrame(origine, nullptr);
        ASSERT_TRUE(Harnais::OuvreHeadless(cadre));
        panneau->setViewSize(origine);
        panneau->setMouseableArea(origine);
        panneau->remember(); // the frame takes this reference and gives it back at removeView
        cadre->addView(panneau);
        auto image = Harnais::Dessine(cadre);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), place.getWidth()) << nom;
        // Drawn: more than the background's colour.
        std::set<uint32_t> couleurs;
        for (int y = 0; y < static_cast<int>(place.getHeight()); y += 7)
            for (int x = 0; x < static_cast<int>(place.getWidth()); x += 7)
            {
                const CColor c = Harnais::Pixel(image, x, y);
                couleurs.insert(static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue));
            }
        EXPECT_GT(couleurs.size(), 4u) << nom;
        if (const char* dossier = std::getenv("MORVEX_GUI_OUT"))
        {
            EXPECT_TRUE(Harnais::EcritPng(image, std::string(dossier) + "/" + nom));
        }
        cadre->setFocusView(nullptr);
        cadre->removeView(panneau, true);
        panneau->setViewSize(place);
        panneau->setMouseableArea(place);
        cadre->close();
    }
    EXPECT_FALSE(frame->isChild(editeur->FenetreBrowser(), true));
    EXPECT_FALSE(frame->isChild(editeur->PanneauInformation(), true));
}
