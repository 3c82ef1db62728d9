// The player panel as it opens: its widgets in creation order with tag, kind and position, the options
// menu's texts and check marks and the choices made in it, the arrow keys, and a picture of the panel.
#include "FixtureEditeur.h"
#include "editor/TeskVdInterface.h"
#include "gui/BoutonRotatif.h"
#include "gui/Choix.h"
#include "gui/ElementClavierNouveau.h"
#include "gui/Kick.h"
#include "gui/PopUp.h"
#include "gui/Switch.h"
#include "gui/SwitchXPos.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vstgui/lib/cfont.h>
#include <vstgui/lib/cstring.h>
#include <vstgui/lib/events.h>
#include <vstgui/lib/platform/iplatformfont.h>

using namespace VSTGUI;

namespace
{
enum eGenre
{
    Menu,
    Clavier,
    Interrupteur,
    Kick,
    Bouton,
    XPos
};

eGenre GenreDe(CView* v)
{
    if (dynamic_cast<CChoix*>(v)) return Menu;
    if (dynamic_cast<CElementClavierNouveau*>(v)) return Clavier;
    if (dynamic_cast<CSwitchXPos*>(v)) return XPos;
    if (dynamic_cast<CSwitch*>(v)) return Interrupteur;
    if (dynamic_cast<CKick*>(v)) return Kick;
    if (dynamic_cast<CBoutonRotatif*>(v)) return Bouton;
    return static_cast<eGenre>(-1);
}

struct stAttendu
{
    int tag;
    eGenre genre;
    int x, y;
};

// The panel at GUI size 2, effective positions (the y offset -11 applied below the top bar). The tuning
// knob, the modulation wheel, the hold switch and the assignment menus sit where they overlap nothing.
constexpr stAttendu kPanneau[] = {
    // the sub-menus' record has no background: they take no room, at the corner
    {400, Menu, 887, 0},         {402, Menu, 0, 0},     {401, Menu, 0, 0},    {414, Clavier, 121, 170},
    {412, Interrupteur, 952, 0}, {337, Menu, 68, 10},   {332, Menu, 2, 3},    {338, Menu, 272, 10},
    {331, Menu, 205, 3},         {339, Menu, 491, 10},  {416, Kick, 628, 0},  {417, Kick, 628, 14},
    {0, Bouton, 414, 50},        {1, Bouton, 414, 86},  {2, Bouton, 554, 50}, {3, Bouton, 554, 86},
    {4, Bouton, 695, 50},        {5, Bouton, 695, 86},  {6, Bouton, 834, 50}, {7, Bouton, 834, 86},
    {258, Menu, 460, 64},        {259, Menu, 460, 102}, {260, Menu, 600, 64}, {261, Menu, 600, 102},
    {262, Menu, 741, 64},        {263, Menu, 741, 102}, {264, Menu, 880, 64}, {265, Menu, 880, 102},
    {11, Bouton, 72, 184},       {10, Bouton, 36, 184}, {19, XPos, 12, 250},  {304, Menu, 140, 68},
    {178, XPos, 143, 101},       {8, Bouton, 27, 61},   {9, Bouton, 94, 72},  {13, XPos, 180, 81},
    {14, XPos, 195, 81},         {16, XPos, 210, 81},   {15, XPos, 225, 81},  {17, XPos, 240, 81},
    {12, Bouton, 274, 51},       {18, XPos, 288, 101},  {20, XPos, 335, 54},  {21, XPos, 367, 54},
    {22, XPos, 335, 88},         {23, XPos, 367, 88},
};

class PanneauPlayer : public FixtureEditeur
{
protected:
    CChoix* Menu(int tag)
    {
        for (uint32_t i = 0; i < frame->getNbViews(); ++i)
            if (auto* m = dynamic_cast<CChoix*>(frame->getView(i)); m && m->getTag() == tag) return m;
        return nullptr;
    }
    static std::vector<std::string> Textes(COptionMenu* m)
    {
        std::vector<std::string> t;
        for (int32_t i = 0; i < m->getNbEntries(); ++i)
        {
            CMenuItem* e = m->getEntry(i);
            t.push_back(e->isSeparator() ? "-" : e->getTitle().getString());
        }
        return t;
    }
    static bool Coche(COptionMenu* m, int i) { return m->getEntry(i)->isChecked(); }
    // A pick in menu `tag` as the widget reports it.
    void Choisit(int tag, int entree)
    {
        CChoix* m = tag == 401 ? editeur->MenuMisc() : tag == 402 ? editeur->MenuDisplay() : Menu(tag);
        ASSERT_NE(m, nullptr);
        m->setValue(static_cast<float>(entree));
        editeur->valueChanged(m);
    }
};
} // namespace

TEST_F(PanneauPlayer, FortySixWidgetsInCreationOrderAtTheirPlaces)
{
    ERect* r = nullptr;
    ASSERT_TRUE(editeur->getRect(&r));
    CBitmap* fond = CGestionBitMap::getBitmap(40000, 0, 0);
    EXPECT_EQ(r->right - r->left, static_cast<int>(fond->getWidth()));
    EXPECT_EQ(r->bottom - r->top, static_cast<int>(fond->getHeight()));
    ASSERT_TRUE(Ouvre());
    ASSERT_EQ(frame->getNbViews(), std::size(kPanneau)); // the pop-up and the dialogs are detached
    for (uint32_t i = 0; i < std::size(kPanneau); ++i)
    {
        SCOPED_TRACE(i);
        const stAttendu& a = kPanneau[i];
        CView* v = frame->getView(i);
        auto* c = dynamic_cast<CControl*>(v);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getTag(), a.tag);
        EXPECT_EQ(GenreDe(v), a.genre);
        EXPECT_EQ(v->getViewSize().left, a.x);
        EXPECT_EQ(v->getViewSize().top, a.y);
        if (a.genre != eGenre::Menu)
        {
            EXPECT_GT(v->getViewSize().getWidth() * v->getViewSize().getHeight(), 0);
        }
    }
    // right after opening: the full push is asked once, no dialog, the pop-up exists off the frame
    EXPECT_EQ(editeur->TeskVdEdit::MustUpdateComposants(), 1);
    EXPECT_EQ(editeur->TeskVdEdit::MustUpdateComposants(), 0);
    EXPECT_EQ(editeur->IsFenetreOuverte(), 0);
    ASSERT_NE(editeur->PopUp(), nullptr);
    EXPECT_EQ(editeur->PopUp()->getParentView(), nullptr);
    EXPECT_EQ(editeur->ReconstructionMenus(), 1);
    editeur->close();
    EXPECT_EQ(editeur->Interface(), nullptr);
    EXPECT_EQ(editeur->Fabrique(), nullptr);
    EXPECT_EQ(editeur->GetIndexVST(420, 60), -1);
    editeur->close();
}

TEST_F(PanneauPlayer, MenusHoldTheirEntriesAndCurrentValues)
{
    plugin->setParameter(304, 7.0f);
    plugin->setParameter(258, 9.0f);
    ASSERT_TRUE(Ouvre());
    EXPECT_EQ(
        Textes(editeur->MenuOption()),
        (std::vector<std::string>{"Display", "Misc", "-", "Open MIDI settings panel", "-", "morvEX About"}));
    EXPECT_EQ(Textes(editeur->MenuDisplay()),
              (std::vector<std::string>{"Display low Frequency as BPM", "-", "GUI follows preset",
                                        "Output Level follows preset", "-", "PopUp On", "PopUp Name On",
                                        "PopUp Over On", "-", "GUI update : low", "GUI update : mid",
                                        "GUI update : fast", "-"}));
    EXPECT_EQ(
        Textes(editeur->MenuMisc()),
        (std::vector<std::string>{"Init settings from current settings", "-", "Midi Expression as AfterTouch",
                                  "-", "Wheel Incr : 0.01", "Wheel Incr : 0.05", "Wheel Incr : 0.1", "-",
                                  "Sustain Pedal Closed", "Sustain Pedal Opened"}));
    EXPECT_EQ(Menu(304)->getNbEntries(), 16);
    EXPECT_EQ(Menu(304)->getCurrentIndex(), 7); // "8"
    EXPECT_EQ(Menu(258)->getNbEntries(), 23);
    EXPECT_EQ(Menu(258)->getCurrentIndex(), 9); // "Filter Frequency"
    EXPECT_EQ(Textes(Menu(332)),
              (std::vector<std::string>{"Bank", "Author", "Project", "Type", "Style", "Feeling", "All"}));
    EXPECT_EQ(Menu(337)->getNbEntries(), 0); // the preset menus are filled later
}

TEST_F(PanneauPlayer, CheckMarksFollowTheOptions)
{
    struct
    {
        int parametre;
        float valeur;
        int menu; // 401 or 402
        std::vector<std::pair<int, bool>> marques;
    } const cas[] = {
        {326, 0.3f, 402, {{5, false}}},
        {328, 0.7f, 402, {{6, true}}},
        {330, 0.5f, 402, {{9, false}, {10, false}, {11, true}}},
        {330, 0.0f, 402, {{9, true}, {10, false}, {11, false}}},
        {330, 1.0f, 402, {{9, false}, {10, true}, {11, false}}},
        {321, 1.0f, 401, {{4, false}, {5, true}, {6, false}}},
        {333, 0.2f, 401, {{8, true}, {9, false}}},
        {333, 1.0f, 401, {{8, false}, {9, true}}},
        {322, 0.5f, 401, {{2, true}}},
        {323, 0.49f, 402, {{2, false}}},
    };
    ASSERT_TRUE(Ouvre());
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.parametre);
        plugin->setParameter(c.parametre, c.valeur);
        editeur->CheckMenuOption();
        COptionMenu* m = c.menu == 401 ? editeur->MenuMisc() : editeur->MenuDisplay();
        for (auto [entree, coche] : c.marques)
            EXPECT_EQ(Coche(m, entree), coche) << entree;
        EXPECT_FALSE(Coche(editeur->MenuOption(), 3));
        EXPECT_FALSE(Coche(editeur->MenuOption(), 5));
        EXPECT_FALSE(Coche(editeur->MenuMisc(), 0));
    }
}

TEST_F(PanneauPlayer, OptionChoicesSetTheirParametersWithoutTellingTheHost)
{
    struct
    {
        int menu, entree, parametre;
        float avant, apres;
    } const cas[] = {
        {402, 5, 326, 0.5f, 0.0f}, {402, 5, 326, 0.49f, 1.0f}, {401, 9, 333, 1.0f, 1.0f},
        {401, 6, 321, 0.0f, 2.0f}, {402, 11, 330, 0.0f, 2.0f}, {402, 0, 329, 0.0f, 1.0f},
        {401, 2, 322, 1.0f, 0.0f},
    };
    ASSERT_TRUE(Ouvre());
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.entree);
        plugin->setParameter(c.parametre, c.avant);
        plugin->automatises.clear();
        plugin->regles.clear();
        Choisit(c.menu, c.entree);
        EXPECT_EQ(plugin->regles, (std::vector<std::pair<int, float>>{{c.parametre, c.apres}}));
        EXPECT_TRUE(plugin->automatises.empty());
        EXPECT_EQ(plugin->OrigineAppel(), 1); // the editor's mark is not left behind
    }
    // the ticks follow the choice at once
    plugin->setParameter(321, 0.0f);
    Choisit(401, 5);
    EXPECT_TRUE(Coche(editeur->MenuMisc(), 5));
    EXPECT_FALSE(Coche(editeur->MenuMisc(), 4));
}

TEST_F(PanneauPlayer, UpAndDownPressAndReleaseThePresetButtons)
{
    ASSERT_TRUE(Ouvre());
    struct
    {
        VirtualKey touche;
        int tag;
    } const cas[] = {{VirtualKey::Up, 416}, {VirtualKey::Down, 417}};
    for (const auto& c : cas)
    {
        plugin->automatises.clear();
        EXPECT_TRUE(editeur->onKeyDown(0, static_cast<VstInt32>(c.touche), 0.0f));
        EXPECT_EQ(plugin->automatises, (std::vector<std::pair<int, float>>{{c.tag, 1.0f}, {c.tag, 0.0f}}));
    }
    plugin->automatises.clear();
    EXPECT_FALSE(editeur->onKeyDown(0, static_cast<VstInt32>(VirtualKey::Left), 0.0f));
    EXPECT_TRUE(plugin->automatises.empty());
    editeur->close();
    EXPECT_FALSE(editeur->onKeyDown(0, static_cast<VstInt32>(VirtualKey::Up), 0.0f));
}

// With a menu on screen or the MIDI panel's controller field focused, Up and Down belong to them: the
// editor's key path (the host's effEditKeyDown) steps no preset and hands the key to the frame, where the
// menu moves its selection; with neither, the key steps the preset once.
TEST_F(PanneauPlayer, ArrowKeysStayWithAnOpenMenuOrTheFocusedField)
{
    ASSERT_TRUE(Ouvre());
    Idle(2);
    // what reaches the frame's keyboard dispatch
    struct CTemoin : IKeyboardHook
    {
        void onKeyboardEvent(KeyboardEvent& e, CFrame*) override
        {
            if (e.type == EventType::KeyDown) touches.push_back(e.virt);
        }
        std::vector<VirtualKey> touches;
    } temoin;
    frame->registerKeyboardHook(&temoin);
    CChoix* voix = nullptr;
    for (uint32_t i = 0; i < frame->getNbViews(); ++i)
        if (auto* m = dynamic_cast<CChoix*>(frame->getView(i)); m && m->getTag() == kNBR_VOICE_POLYPHONY)
            voix = m;
    ASSERT_NE(voix, nullptr);
    enum eTient
    {
        kRien,
        kMenu,
        kChamp
    };
    struct
    {
        eTient tient;
        const char* nom;
    } const cas[] = {{kRien, "nothing"}, {kMenu, "the polyphony menu"}, {kChamp, "the controller field"}};
    const auto touche = static_cast<VstInt32>(VirtualKey::Down);
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.nom);
        CView* champ = nullptr;
        if (c.tient == kMenu)
        {
            // the last entry chosen, so that the selection the key moves lands on another one
            plugin->setParameter(kNBR_VOICE_POLYPHONY, 1.0f);
            Idle(2);
            Harnais::ChoixMenu(frame, Harnais::kMenuDessine);
            voix->popup();
            ASSERT_NE(frame->getModalView(), nullptr);
        }
        if (c.tient == kChamp)
        {
            editeur->OuvreDialogue(TeskVdEdit::kPanneauMidi);
            CViewContainer* panneau = editeur->PanneauMidi();
            for (uint32_t i = 0; i < panneau->getNbViews(); ++i)
                if (auto* v = dynamic_cast<CControl*>(panneau->getView(i));
                    v && v->getTag() == kCONTROLEUR_MIDI_SELECTION)
                    champ = v;
            ASSERT_NE(champ, nullptr);
            frame->setFocusView(champ);
            ASSERT_EQ(frame->getFocusView(), champ);
        }
        plugin->automatises.clear();
        temoin.touches.clear();
        const float voixAvant = plugin->getParameter(kNBR_VOICE_POLYPHONY);
        editeur->onKeyDown(0, touche, 0.0f);
        if (c.tient == kRien)
        {
            EXPECT_EQ(plugin->automatises,
                      (std::vector<std::pair<int, float>>{{kPRESET_SUIVANT, 1.0f}, {kPRESET_SUIVANT, 0.0f}}));
            EXPECT_TRUE(temoin.touches.empty());
            continue;
        }
        EXPECT_TRUE(plugin->automatises.empty());
        // the field's text editor hands what it leaves to the frame again: the key may pass twice
        EXPECT_FALSE(temoin.touches.empty());
        EXPECT_EQ(std::count(temoin.touches.begin(), temoin.touches.end(), VirtualKey::Down),
                  static_cast<std::ptrdiff_t>(temoin.touches.size()));
        if (c.tient == kMenu)
        {
            // the key moved the menu's selection: Return now picks another entry than the current one
            Harnais::Touche(frame, VirtualKey::Return);
            Harnais::Avance(1000);
            Idle();
            EXPECT_EQ(frame->getModalView(), nullptr);
            EXPECT_NE(plugin->getParameter(kNBR_VOICE_POLYPHONY), voixAvant);
        }
        else
        {
            EXPECT_EQ(frame->getFocusView(), champ);
            frame->setFocusView(nullptr);
            editeur->FermeDialogue(TeskVdEdit::kPanneauMidi);
        }
    }
    frame->unregisterKeyboardHook(&temoin);
}

// The value pop-up's hover test answers only for a control on screen: the widgets built but never shown
// (the browser window's, the closed MIDI panel's) keep their sensitive zones but never answer it, and every
// control of the panel that answers the plain hit test still answers it. Scanned on a grid of the panel.
TEST_F(PanneauPlayer, HoverAnswersOnlyControlsOnScreen)
{
    ASSERT_TRUE(Ouvre());
    Idle(2);
    std::set<int> aLEcran;
    const auto parcourt = [&](auto&& soi, CViewContainer* conteneur) -> void
    {
        for (uint32_t i = 0; i < conteneur->getNbViews(); ++i)
        {
            CView* v = conteneur->getView(i);
            if (!v->isVisible()) continue;
            if (auto* c = dynamic_cast<CControl*>(v)) aLEcran.insert(static_cast<int>(c->getTag()));
            if (auto* sous = v->asViewContainer()) soi(soi, sous);
        }
    };
    parcourt(parcourt, frame);
    constexpr int kPas = 3;
    std::set<int> attendus, repondus;
    int etrangers = 0;
    CPoint sousCache{-1, -1}; // a point where only a widget not on screen answers the plain hit test
    for (int y = 0; y < frame->getHeight(); y += kPas)
        for (int x = 0; x < frame->getWidth(); x += kPas)
        {
            const int tout = editeur->GetIndexVST(x, y);
            const int survol = editeur->IndexSurvole(x, y);
            if (aLEcran.count(tout)) attendus.insert(tout);
            if (tout != -1 && !aLEcran.count(tout) && survol == -1 && sousCache.x < 0)
                sousCache = CPoint(x, y);
            if (survol == -1) continue;
            repondus.insert(survol);
            if (!aLEcran.count(survol) && ++etrangers <= 5)
                ADD_FAILURE() << "at " << x << "," << y << " the hover names " << survol << ", not on screen";
        }
    EXPECT_EQ(etrangers, 0);
    EXPECT_FALSE(attendus.empty());
    for (int tag : attendus)
        EXPECT_TRUE(repondus.count(tag)) << tag << " no longer answers";
    // the idle shows no pop-up there
    ASSERT_GE(sousCache.x, 0);
    editeur->souris = sousCache;
    Idle(8);
    EXPECT_EQ(editeur->PopUpAffiche(), 0);
}

TEST_F(PanneauPlayer, DrawsThePanelWithItsValues)
{
    ASSERT_TRUE(Ouvre());
    Idle(2); // the full push reaches the widgets
    auto image = Harnais::Dessine(frame);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), frame->getWidth());
    EXPECT_GT(Harnais::Pixel(image, 200, 200).alpha, 0);
    if (const char* dossier = std::getenv("MORVEX_GUI_OUT"))
    {
        EXPECT_TRUE(Harnais::EcritPng(image, std::string(dossier) + "/editor-player.png"));
    }
}

// Each point of the panel belongs to at most one control, and the value pop-up names the control that
// takes a click there: no two controls' rectangles overlap, and a control's sensitive zone (which the
// pop-up asks) never reaches into another control.
TEST_F(PanneauPlayer, NoTwoControlsShareAPoint)
{
    ASSERT_TRUE(Ouvre());
    auto controlesDe = [](CViewContainer* conteneur)
    {
        std::vector<CControl*> v;
        for (uint32_t i = 0; i < conteneur->getNbViews(); ++i)
            if (auto* c = dynamic_cast<CControl*>(conteneur->getView(i)); c && !c->getViewSize().isEmpty())
                v.push_back(c);
        return v;
    };
    // the player panel and the MIDI settings panel, each in its own coordinates
    for (CViewContainer* panneau : {static_cast<CViewContainer*>(frame), editeur->PanneauMidi()})
    {
        ASSERT_NE(panneau, nullptr);
        const std::vector<CControl*> v = controlesDe(panneau);
        for (std::size_t i = 0; i < v.size(); ++i)
            for (std::size_t j = i + 1; j < v.size(); ++j)
            {
                const CRect &a = v[i]->getViewSize(), &b = v[j]->getViewSize();
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    << v[i]->getTag() << " and " << v[j]->getTag() << " overlap";
            }
    }
    const std::vector<CControl*> controles = controlesDe(frame);
    std::set<int> tagsPanneau;
    for (CControl* c : controles)
        tagsPanneau.insert(static_cast<int>(c->getTag()));
    int fautes = 0;
    for (int y = 0; y < frame->getHeight(); ++y)
        for (int x = 0; x < frame->getWidth(); ++x)
        {
            // the never-shown browser window's widgets answer too: only the panel's own tags count here
            const int tag = editeur->GetIndexVST(x, y);
            if (!tagsPanneau.count(tag)) continue;
            CControl* dessous = nullptr;
            for (CControl* c : controles)
                if (c->getViewSize().pointInside(CPoint(x, y))) dessous = c;
            if ((!dessous || dessous->getTag() != tag) && ++fautes <= 5)
                ADD_FAILURE() << "at " << x << "," << y << " the pop-up names " << tag
                              << " but the click goes to " << (dessous ? dessous->getTag() : -1);
        }
    EXPECT_EQ(fautes, 0);
}

// Every entry a menu of the panel can show on its face fits the face, in the face's font: the sort,
// assignment and polyphony menus and, once the first idle has filled them, the preset menus.
TEST_F(PanneauPlayer, MenuFacesHoldEveryEntryTheyCanShow)
{
    ASSERT_TRUE(Ouvre());
    Idle(2);
    int menus = 0;
    for (uint32_t i = 0; i < frame->getNbViews(); ++i)
    {
        auto* m = dynamic_cast<CChoix*>(frame->getView(i));
        if (!m || m->getViewSize().isEmpty() || (m->getStyle() & CParamDisplay::kNoTextStyle)) continue;
        ++menus;
        const auto police = m->getFont() ? m->getFont()->getPlatformFont() : nullptr;
        ASSERT_TRUE(police && police->getPainter());
        for (int32_t e = 0; e < m->getNbEntries(); ++e)
        {
            CMenuItem* entree = m->getEntry(e);
            if (!entree || entree->isSeparator() || entree->getSubmenu()) continue;
            const UTF8String titre(entree->getTitle());
            EXPECT_LE(police->getPainter()->getStringWidth(nullptr, titre.getPlatformString()),
                      m->getViewSize().getWidth())
                << "menu " << m->getTag() << ": \"" << titre.data() << "\"";
        }
    }
    EXPECT_EQ(menus, 14); // two sort, three preset and eight assignment menus, the polyphony menu
}
