// The MIDI settings panel over the real plug-in: built once, detached, at its centred place; its
// parameter menu's categories and names; opened by the learn chord on a knob with that parameter's name;
// the controller field binding and unbinding through typed text; a category pick selecting its position;
// the close button; the map's export then import through the panel's buttons and a scripted file chooser.
#include "FixtureEditeur.h"
#include "editor/TablesMidiPanneau.h"
#include "editor/TeskVdInterfaceGUI.h"
#include "gui/AfficheTexte.h"
#include "gui/BoutonRotatif.h"
#include "gui/Choix.h"
#include "gui/EditTexte.h"
#include "gui/EvenementsWidget.h"
#include "gui/GestionBitMap.h"
#include "gui/SwitchXPos.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vstgui/lib/controls/cknob.h>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;

namespace
{
constexpr int kParametreMix = 8; // the first entry of "Mix Levels", position 18
constexpr int kPositionMix = 18;
constexpr int kEffacements = 8; // more than the field's longest text in these tests

// The editor with a file chooser that answers the test's path (or a cancel) and records its calls.
class EditeurFichier : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    int OpenDialogBox(char* out, bool ouvre, int, int) override
    {
        ouvertures.push_back(ouvre);
        if (chemin.empty()) return -1;
        std::snprintf(out, kTailleNom, "%s", chemin.c_str());
        return 1;
    }
    std::string chemin;
    std::vector<bool> ouvertures;
};

class PanneauMidi : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        fichier = new EditeurFichier(plugin.get(), 2);
        plugin->RemplaceEditeur(fichier);
        editeur = fichier;
        ASSERT_TRUE(Ouvre());
        panneau = editeur->PanneauMidi();
        ASSERT_NE(panneau, nullptr);
    }
    template <typename T = CView> T* Vue(CViewContainer* conteneur, int tag) const
    {
        for (uint32_t i = 0; i < conteneur->getNbViews(); ++i)
        {
            auto* c = dynamic_cast<CControl*>(conteneur->getView(i));
            if (c && c->getTag() == tag) return dynamic_cast<T*>(c);
        }
        return nullptr;
    }
    // The centre of a panel widget in frame coordinates.
    CPoint Centre(int tag) const
    {
        CRect r = Vue(panneau, tag)->getViewSize();
        r.offset(panneau->getViewSize().getTopLeft());
        return r.getCenter();
    }
    void Clic(CPoint point, Modifiers modifs = {})
    {
        Harnais::Presse(frame, point, MouseButton::Left, modifs);
        Harnais::Relache(frame, point, MouseButton::Left, modifs);
    }
    // The learn chord as this platform gives it: Ctrl+Alt with the left button.
    void Apprend(int tag)
    {
        Modifiers chord;
        chord.add(ModifierKey::Control);
        chord.add(ModifierKey::Alt);
        Clic(Vue(frame, tag)->getViewSize().getCenter(), chord);
    }
    void Tape(const std::u32string& texte)
    {
        Clic(Centre(kCONTROLEUR_MIDI_SELECTION));
        ASSERT_EQ(frame->getFocusView(), Vue(panneau, kCONTROLEUR_MIDI_SELECTION));
        // clears what the field shows, wherever the click left the cursor
        for (int i = 0; i < kEffacements; ++i)
        {
            Harnais::Touche(frame, VirtualKey::Back);
            Harnais::Touche(frame, VirtualKey::Delete);
        }
        for (char32_t c : texte)
            Harnais::Touche(frame, VirtualKey::None, c);
        Harnais::Touche(frame, VirtualKey::Return);
    }
    std::string NomAffiche()
    {
        Harnais::Dessine(frame); // the display fetches its text at each draw
        return Vue<CAfficheTexte>(panneau, kTEXTE_PARAMETRE_MIDI_SELECTION)->TexteCompose();
    }
    // The name the panel shows for a position: its own table's, else the parameter's.
    std::string NomParametre(int position)
    {
        if (const char* nom = TablesMidiPanneau::NomPosition(position)) return nom;
        return plugin->ParamName(plugin->getIndexMidifiable(position), 0);
    }
    // A name a musician reads: words of letters (digits and '/' between them), no keyword identifier and
    // not the plug-in's placeholder.
    static bool EnMots(const std::string& nom)
    {
        const bool minuscules =
            std::any_of(nom.begin(), nom.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        return minuscules && nom != "DEFAULT" && nom.find('_') == std::string::npos &&
               nom.find("  ") == std::string::npos && nom.front() != ' ' && nom.back() != ' ';
    }
    bool Attache() const { return panneau->getParentView() == frame; }

    EditeurFichier* fichier = nullptr;
    CViewContainer* panneau = nullptr;
};

TEST_F(PanneauMidi, BuiltDetachedAndCentredWithItsWidgetsInOrder)
{
    // 500 x 250 dialog bitmap, centred on the 980-pixel background at y 50
    EXPECT_EQ(panneau->getViewSize(), CRect(240, 50, 740, 300));
    EXPECT_FALSE(Attache());
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kPanneauMidi), 0);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    struct
    {
        int tag, x, y;
    } const attendus[] = {
        {439, 186, 64},  {437, 186, 90},  {438, 44, 142}, {484, 120, 142}, {485, 227, 142},
        {488, 328, 142}, {489, 413, 142}, {440, 73, 60},  {476, 0, 0},     {477, 0, 0},
        {478, 0, 0},     {479, 0, 0},     {480, 0, 0},    {481, 0, 0},     {403, 355, 44},
    };
    ASSERT_EQ(panneau->getNbViews(), std::size(attendus));
    for (uint32_t i = 0; i < panneau->getNbViews(); ++i)
    {
        SCOPED_TRACE(attendus[i].tag);
        auto* c = dynamic_cast<CControl*>(panneau->getView(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTag(), attendus[i].tag);
        EXPECT_EQ(c->getViewSize().getTopLeft(), CPoint(attendus[i].x, attendus[i].y));
        // the category sub-menus have no bitmap and show only inside the menu
        const bool sousMenu = attendus[i].tag >= 476 && attendus[i].tag <= 481;
        EXPECT_EQ(c->getViewSize().isEmpty(), sousMenu);
    }
    EXPECT_NE(Vue<CEditTexte>(panneau, 437), nullptr);
    // the menu starts on its second look (bitmap 59 at this GUI size)
    EXPECT_EQ(Vue<CChoix>(panneau, kMENU_MIDI)->getBackground(),
              CGestionBitMap::getBitmap(editeur->gestionFullReduced(59), 0, 0));
}

TEST_F(PanneauMidi, MenuListsTheCategoriesWithTheirParametersNames)
{
    struct
    {
        const char* titre;
        std::vector<int> positions;
    } const categories[] = {
        {"Oscillators", {0, 1, 135, 136, 2, 3, 4, 137, 138, 139, 140, 141, 142}},
        {"Filters", {5, 6, 7, 8, 9}},
        {"Envelopes", {10, 11, 12, 13, 14, 15, 16, 17}},
        {"LFO", {20, 21, 22, 150, 151, 152, 153, 154, 155, 23, 24, 25, 156, 157, 158, 159, 160, 161}},
        {"Mix Levels", {18, 19, 34, 35, 36, 37, 38}},
        {"FX", {39, 40, 41, 42, 43, 44, 45, 46, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134}},
    };
    auto* menu = Vue<CChoix>(panneau, kMENU_MIDI);
    ASSERT_EQ(menu->getNbEntries(), static_cast<int32_t>(std::size(categories)));
    editeur->OuvreDialogue(TeskVdEdit::kPanneauMidi);
    ASSERT_TRUE(Attache());
    for (int32_t c = 0; c < menu->getNbEntries(); ++c)
    {
        SCOPED_TRACE(categories[c].titre);
        CMenuItem* entree = menu->getEntry(c);
        EXPECT_EQ(entree->getTitle(), categories[c].titre);
        auto* sous = dynamic_cast<CChoix*>(entree->getSubmenu());
        ASSERT_NE(sous, nullptr);
        EXPECT_EQ(sous->getTag(), 476 + c);
        EXPECT_EQ(sous->GetTagGlobal(), kMENU_MIDI);
        ASSERT_EQ(sous->getNbEntries(), static_cast<int32_t>(categories[c].positions.size()));
        std::set<std::string> noms;
        for (std::size_t i = 0; i < categories[c].positions.size(); ++i)
        {
            const std::string nom = sous->getEntry(static_cast<int32_t>(i))->getTitle().getString();
            SCOPED_TRACE(nom);
            EXPECT_TRUE(EnMots(nom));
            EXPECT_TRUE(noms.insert(nom).second); // no two entries of a category read the same
            // the display shows the entry's text once its position is selected
            plugin->setMIDI_Index(categories[c].positions[i]);
            EXPECT_EQ(NomAffiche(), nom);
        }
    }
    EXPECT_EQ(plugin->getIndexMidi(kParametreMix), kPositionMix);
}

TEST_F(PanneauMidi, LearnChordOnAKnobOpensThePanelOnThatParameterOnce)
{
    // a plain click is no learn
    Clic(Vue(frame, kParametreMix)->getViewSize().getCenter());
    EXPECT_FALSE(Attache());
    Apprend(kParametreMix);
    EXPECT_TRUE(Attache());
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kPanneauMidi), 1);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 1);
    EXPECT_EQ(NomAffiche(), "Output Level");
    EXPECT_EQ(NomAffiche(), NomParametre(kPositionMix));
    // the plug-in pushed the selection's controller: unbound
    EXPECT_EQ(Vue<CEditTexte>(panneau, kCONTROLEUR_MIDI_SELECTION)->getText(), "None");
    // the chord again: still one panel on the frame
    const uint32_t vues = frame->getNbViews();
    plugin->IndiqueBoutons(EvenementsWidget::kCommande | EvenementsWidget::kToucheControl, kParametreMix);
    EXPECT_EQ(frame->getNbViews(), vues);
    // a parameter with no assignable position opens nothing and leaves the panel as it is
    editeur->OpenCloseFenetreMIDI(0, -1);
    EXPECT_FALSE(Attache());
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    plugin->IndiqueBoutons(EvenementsWidget::kCommande | EvenementsWidget::kToucheControl, 0);
    EXPECT_FALSE(Attache());
}

TEST_F(PanneauMidi, LearnChordOnEveryAssignableControlOpensThePanelOnItsName)
{
    int appris = 0;
    std::set<std::string> genres;
    for (uint32_t i = 0; i < frame->getNbViews(); ++i)
    {
        auto* c = dynamic_cast<CControl*>(frame->getView(i));
        if (!c || plugin->getIndexMidi(c->getTag()) < 0) continue;
        SCOPED_TRACE(c->getTag());
        Apprend(c->getTag());
        EXPECT_TRUE(Attache());
        EXPECT_EQ(NomAffiche(), NomParametre(plugin->getIndexMidi(c->getTag())));
        editeur->OpenCloseFenetreMIDI(0, -1);
        ++appris;
        genres.insert(typeid(*c).name());
    }
    // the player's 17 knobs and multi-position switches that the map can bind
    EXPECT_EQ(appris, 17);
    EXPECT_EQ(genres, (std::set<std::string>{typeid(CBoutonRotatif).name(), typeid(CSwitchXPos).name()}));
}

// Opened from the options menu (nothing selected then) its fields say so instead of staying empty.
TEST_F(PanneauMidi, OpenedFromTheOptionsMenuShowsTheSelectionsFields)
{
    constexpr int kMenuOptions = 400, kEntreeMidi = 3;
    auto* options = Vue<CChoix>(frame, kMenuOptions);
    ASSERT_NE(options, nullptr);
    options->setValue(static_cast<float>(kEntreeMidi));
    editeur->valueChanged(options);
    ASSERT_TRUE(Attache());
    EXPECT_EQ(Vue<CEditTexte>(panneau, kCONTROLEUR_MIDI_SELECTION)->getText(), "None");
    EXPECT_EQ(NomAffiche(), "Select a parameter");
}

TEST_F(PanneauMidi, TypedControllerBindsAndNoneUnbinds)
{
    Apprend(kParametreMix);
    ASSERT_TRUE(Attache());
    struct
    {
        std::u32string texte;
        float attendu; // getParameter(437) afterwards
    } const cas[] = {
        {U"64", 64.0f},   {U"128", 64.0f}, {U"-2", 64.0f}, {U"x", 64.0f},
        {U"None", -1.0f}, {U"7", 7.0f},    {U"-1", -1.0f},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(std::string(c.texte.begin(), c.texte.end()));
        Tape(c.texte);
        EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), c.attendu);
    }
    Tape(U"64");
    ASSERT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), 64.0f);
    // the binding is the selected position's: another position is still unbound
    plugin->setMIDI_Index(kPositionMix + 1);
    EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), -1.0f);
    plugin->setMIDI_Index(kPositionMix);
    EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), 64.0f);
}

TEST_F(PanneauMidi, CategoryPickSelectsItsPositionAndRefreshesTheFields)
{
    auto* menu = Vue<CChoix>(panneau, kMENU_MIDI);
    auto* filtres = dynamic_cast<CChoix*>(menu->getEntry(1)->getSubmenu());
    ASSERT_NE(filtres, nullptr);
    ASSERT_STREQ(menu->getEntry(1)->getTitle().data(), "Filters");
    plugin->setMIDI_Index(7);
    plugin->setParameterAutomated(kCONTROLEUR_MIDI_SELECTION, 21.0f);
    Apprend(kParametreMix);
    ASSERT_TRUE(Attache());
    editeur->Vide();
    // what the platform reports for the third entry of "Filters"
    menu->onOptionMenuSetPopupResult(menu, filtres, 2);
    EXPECT_EQ(plugin->indexMidi.back(), 7);
    EXPECT_EQ(editeur->pousses,
              (std::vector<EditeurTest::stPousse>{{kCONTROLEUR_MIDI_SELECTION, 21.0f},
                                                  {kTEXTE_PARAMETRE_MIDI_SELECTION, 0.0f}}));
    EXPECT_EQ(Vue<CEditTexte>(panneau, kCONTROLEUR_MIDI_SELECTION)->getText(), "21");
    EXPECT_EQ(NomAffiche(), NomParametre(7));
}

TEST_F(PanneauMidi, CloseButtonClosesTheHelpPanelToo)
{
    editeur->Vide();
    auto* help = new CKnob(CRect(0, 0, 10, 10), editeur, kSWITCH_AIDE, nullptr, nullptr);
    help->setValue(1.0f);
    editeur->valueChanged(help);
    help->forget();
    ASSERT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueHelp), 1);
    Apprend(kParametreMix);
    ASSERT_TRUE(Attache());
    Clic(Centre(kFERMETURE));
    EXPECT_FALSE(Attache());
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kDialogueHelp), 0);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    // closing a closed panel changes nothing
    editeur->OpenCloseFenetreMIDI(0, -1);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
}

TEST_F(PanneauMidi, ExportThenImportRoundTripsTheMap)
{
    const std::filesystem::path carte = mDossier.Chemin() / "carte midi.txt";
    plugin->setMIDI_Index(kPositionMix);
    plugin->setParameterAutomated(kCONTROLEUR_MIDI_SELECTION, 64.0f);
    plugin->setMIDI_Index(5);
    plugin->setParameterAutomated(kCONTROLEUR_MIDI_SELECTION, 3.0f);

    // a cancelled chooser writes nothing
    Apprend(kParametreMix);
    Clic(Centre(kEXPORT_MIDI));
    EXPECT_FALSE(Attache()); // the buttons close the panel first
    EXPECT_FALSE(std::filesystem::exists(carte));

    fichier->chemin = carte.string();
    Apprend(kParametreMix);
    Clic(Centre(kEXPORT_MIDI));
    ASSERT_TRUE(std::filesystem::exists(carte));

    plugin->setMIDI_Index(5);
    plugin->setParameterAutomated(kCONTROLEUR_MIDI_SELECTION, -1.0f);
    plugin->setMIDI_Index(kPositionMix);
    plugin->setParameterAutomated(kCONTROLEUR_MIDI_SELECTION, 9.0f);
    Apprend(kParametreMix);
    Clic(Centre(kIMPORT_MIDI));
    EXPECT_FALSE(Attache());
    EXPECT_EQ(fichier->ouvertures, (std::vector<bool>{false, false, true}));
    plugin->setMIDI_Index(kPositionMix);
    EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), 64.0f);
    plugin->setMIDI_Index(5);
    EXPECT_EQ(plugin->getParameter(kCONTROLEUR_MIDI_SELECTION), 3.0f);
}

TEST_F(PanneauMidi, MenuShowsItsFirstLookOnceThePointerLeavesIt)
{
    Apprend(kParametreMix);
    ASSERT_TRUE(Attache());
    auto* menu = Vue<CChoix>(panneau, kMENU_MIDI);
    CBitmap* premier = CGestionBitMap::getBitmap(editeur->gestionFullReduced(58), 0, 0);
    CBitmap* second = CGestionBitMap::getBitmap(editeur->gestionFullReduced(59), 0, 0);
    ASSERT_NE(premier, second);
    const struct
    {
        CPoint souris;
        CBitmap* look;
    } etapes[] = {
        {Centre(kMENU_MIDI), second},
        {Centre(kFERMETURE), premier},
        {Centre(kFERMETURE), premier},
        {Centre(kMENU_MIDI), second},
    };
    for (const auto& e : etapes)
    {
        editeur->souris = e.souris;
        Idle();
        EXPECT_EQ(menu->getBackground(), e.look);
    }
}

TEST_F(PanneauMidi, NothingOpensAfterClose)
{
    Apprend(kParametreMix);
    ASSERT_TRUE(Attache());
    editeur->close(); // the panel goes with its menus while it is shown
    editeur->OpenCloseFenetreMIDI(1, kPositionMix);
    plugin->IndiqueBoutons(EvenementsWidget::kCommande | EvenementsWidget::kToucheControl, kParametreMix);
    EXPECT_EQ(editeur->PanneauMidi(), nullptr);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    // the next opening builds it again, closed
    ASSERT_TRUE(Ouvre());
    ASSERT_NE(editeur->PanneauMidi(), nullptr);
    EXPECT_EQ(editeur->DialogueAffiche(TeskVdEdit::kPanneauMidi), 0);
}
} // namespace
