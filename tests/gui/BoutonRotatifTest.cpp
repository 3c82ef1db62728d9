// The rotary knob through the harness: hit circle and wheel zone with fall-through to the view behind,
// drag figures with fine mode and the Shift change mid-drag, the modifier chords (recall, store, MIDI
// learn) as proxy calls, the wheel, plug-in updates as drawn frames, the factory's rectangles, hiding.
#include "gui/BoutonRotatif.h"
#include "FixtureWidgets.h"
#include "gui/EvenementsWidget.h"

#include <limits>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 3;
constexpr int kFrames = 65;
constexpr int kCote = 40;
constexpr float kFin = 2.0f;
const CPoint kCoin(100, 100);
const CPoint kCentre(120, 120);

class BoutonRotatifTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        bande = Bande(kCote, kCote, kFrames);
        registre->boutons.emplace_back(bande, nullptr, kFrames, false, -1, -1, -1, -1, kFin, 0);
        registre->boutons.emplace_back(bande, nullptr, kFrames, false, -1, -1, -1, -1, kFin, 1);
        derriere = new Derriere;
        frame->addView(derriere);
        bouton = registre->InitBoutonRotatif(kCoin.x, kCoin.y, kTag, 0, 0, 0, &ecouteur, nullptr);
        ASSERT_NE(bouton, nullptr);
        Ouvre();
        plugin.Appels();
    }
    void Valeur(float v)
    {
        registre->MiseAjourComposantGraphique(kTag, v);
        ecouteur.journal.clear();
    }

    SharedPointer<CBitmap> bande;
    Derriere* derriere = nullptr;
    CBoutonRotatif* bouton = nullptr;
};

TEST_F(BoutonRotatifTest, PressesOutsideTheCircleOrZoneFallThrough)
{
    struct Cas
    {
        CPoint decalage;
        bool roue;
        bool prise;
    };
    const Cas cas[] = {
        {{19, 0}, false, true},     {{0, -20}, false, true},  {{14, 14}, false, true}, // trunc(19.8) = 19
        {{-20, 0}, false, true},    {{15, 15}, false, false},                          // 21.2
        {{-19, -19}, false, false}, {{-19, -19}, true, true}, {{19, 19}, true, true},
    };
    for (const Cas& c : cas)
    {
        bouton->setModeRoue(c.roue);
        derriere->presses = 0;
        ecouteur.journal.clear();
        Harnais::Presse(frame, kCentre + c.decalage);
        Harnais::Relache(frame, kCentre + c.decalage);
        EXPECT_EQ(derriere->presses, c.prise ? 0 : 1) << c.decalage.x << "," << c.decalage.y;
        const std::vector<std::string> attendu =
            c.prise ? std::vector<std::string>{"debut", "fin"} : std::vector<std::string>{};
        EXPECT_EQ(ecouteur.journal, attendu);
    }
}

TEST_F(BoutonRotatifTest, DragFigures)
{
    struct Cas
    {
        float debut;
        CPoint deplacement;
        MouseButton bouton;
        Modifiers modifs;
        int inverse;
        float attendue;
    };
    const Cas cas[] = {
        {0.0f, {100, -100}, MouseButton::Left, {}, 0, 1.0f},
        {0.5f, {100, 100}, MouseButton::Left, {}, 0, 0.5f},
        {0.5f, {0, -50}, MouseButton::Left, {}, 0, 0.75f},
        {0.5f, {0, -50}, MouseButton::Left, {}, 1, 0.25f},
        {0.5f, {0, -50}, MouseButton::Right, {}, 0, 0.625f},
        {0.5f, {0, -50}, MouseButton::Left, Modifiers(ModifierKey::Shift), 0, 0.625f},
        {0.9f, {0, -50}, MouseButton::Left, {}, 0, 1.0f},
    };
    for (const Cas& c : cas)
    {
        bouton->setInversion(0, c.inverse);
        Valeur(c.debut);
        Harnais::Presse(frame, kCentre, c.bouton, c.modifs);
        for (int i = 1; i <= 5; ++i)
            Harnais::Deplace(frame, kCentre + CPoint(c.deplacement.x * i / 5, c.deplacement.y * i / 5),
                             c.bouton, c.modifs);
        Harnais::Relache(frame, kCentre + c.deplacement, c.bouton, c.modifs);
        EXPECT_NEAR(bouton->getValue(), c.attendue, 1e-5) << c.deplacement.y << " " << c.inverse;
        EXPECT_EQ(ecouteur.journal.front(), "debut");
        EXPECT_EQ(ecouteur.journal.back(), "fin");
        EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "fin"), 1);
    }
}

TEST_F(BoutonRotatifTest, ShiftMidDragChangesTheSpeedWithoutAJump)
{
    Valeur(0.5f);
    Harnais::Presse(frame, kCentre);
    Harnais::Deplace(frame, kCentre - CPoint(0, 40));
    EXPECT_NEAR(bouton->getValue(), 0.7f, 1e-5);
    const Modifiers shift(ModifierKey::Shift);
    Harnais::Deplace(frame, kCentre - CPoint(0, 41), MouseButton::Left, shift);
    EXPECT_NEAR(bouton->getValue(), 0.705f, 1e-5); // the step that brought Shift counts at the old speed
    Harnais::Deplace(frame, kCentre - CPoint(0, 80), MouseButton::Left, shift);
    EXPECT_NEAR(bouton->getValue(), 0.8025f, 1e-5);
    Harnais::Deplace(frame, kCentre - CPoint(0, 81));
    EXPECT_NEAR(bouton->getValue(), 0.805f, 1e-5);
    Harnais::Relache(frame, kCentre - CPoint(0, 81));
}

TEST_F(BoutonRotatifTest, ModifierChordsAsProxyCalls)
{
    struct Cas
    {
        int schema;
        Modifiers modifs;
        std::vector<std::string> appels;
        std::vector<std::string> journal;
        float valeur;
    };
    const Cas cas[] = {
        {0,
         Modifiers(ModifierKey::Control),
         {"GetValeurDefaut(3)", "IndiqueBoutons(34, 3)", "IndiqueBoutons(0, 3)"},
         {"valeur 0.25", "debut", "fin"},
         0.25f},
        {0,
         Deux(ModifierKey::Control, ModifierKey::Shift),
         {"SetValeurDefaut(3, 0.6)", "IndiqueBoutons(50, 3)", "SetValeurDefaut(3, 0.6)",
          "IndiqueBoutons(0, 3)"},
         {"debut", "fin"},
         0.6f},
        // the MIDI-learn chord: Ctrl+Alt is Command + Control key, neither default action
        {0,
         Deux(ModifierKey::Control, ModifierKey::Alt),
         {"IndiqueBoutons(162, 3)", "IndiqueBoutons(0, 3)"},
         {"debut", "fin"},
         0.6f},
        {0, {}, {"IndiqueBoutons(2, 3)", "IndiqueBoutons(0, 3)"}, {"debut", "fin"}, 0.6f},
        // another scheme: Option recalls at press and release without telling the listener
        {7,
         Modifiers(ModifierKey::Alt),
         {"GetValeurDefaut(3)", "IndiqueBoutons(66, 3)", "GetValeurDefaut(3)", "IndiqueBoutons(0, 3)"},
         {"debut", "fin"},
         0.25f},
    };
    bouton->setDefaultValue(0.9f); // VSTGUI's own default never applies
    for (const Cas& c : cas)
    {
        plugin.schema = c.schema;
        Valeur(0.6f);
        plugin.Appels();
        Harnais::Presse(frame, kCentre, MouseButton::Left, c.modifs);
        Harnais::Relache(frame, kCentre, MouseButton::Left, c.modifs);
        EXPECT_EQ(plugin.Appels(), c.appels) << c.schema;
        EXPECT_EQ(ecouteur.journal, c.journal) << c.schema;
        EXPECT_FLOAT_EQ(bouton->getValue(), c.valeur);
    }
}

TEST_F(BoutonRotatifTest, WheelStepsByTheIncrementAndFineDividesIt)
{
    Valeur(0.5f);
    ASSERT_TRUE(Harnais::Molette(frame, kCentre, 1.0));
    EXPECT_FLOAT_EQ(bouton->getValue(), 0.75f);
    EXPECT_EQ(ecouteur.journal, (std::vector<std::string>{"debut", "valeur 0.75", "fin"}));
    bouton->onWheel(kCentre, kMouseWheelAxisY, -1.0f, CButtonState(kShift));
    EXPECT_FLOAT_EQ(bouton->getValue(), 0.625f);
    // at the limit, on a knob drawn since its last change, the listener hears nothing
    Valeur(1.0f);
    Harnais::Dessine(frame);
    ecouteur.journal.clear();
    Harnais::Molette(frame, kCentre, 1.0);
    EXPECT_TRUE(ecouteur.journal.empty());
    // grey mode swallows the press but not the wheel
    bouton->setModeGris(1);
    Harnais::Presse(frame, kCentre);
    Harnais::Relache(frame, kCentre);
    EXPECT_TRUE(ecouteur.journal.empty());
    Harnais::Molette(frame, kCentre, -1.0);
    EXPECT_FLOAT_EQ(bouton->getValue(), 0.75f);
    EXPECT_EQ(derriere->presses, 0);
}

TEST_F(BoutonRotatifTest, WheelButtonsMapSuperToTheControlKey)
{
    MouseWheelEvent e;
    e.modifiers = Deux(ModifierKey::Super, ModifierKey::Shift);
    EXPECT_EQ(EvenementsWidget::BoutonsMolette(e)(), kShift | kApple);
    EXPECT_EQ(EvenementsWidget::Boutons(CButtonState(kLButton | kControl | kAlt))(),
              kLButton | kControl | kApple);
}

TEST_F(BoutonRotatifTest, UpdatesShowTheirFrame)
{
    const float infini = std::numeric_limits<float>::infinity();
    struct Cas
    {
        int type;
        float valeur;
        float tenue;
        int frameAttendue;
    };
    const Cas cas[] = {
        {0, 1.7f, 1.0f, 64},   {0, 0.5f, 0.5f, 32},   {0, -0.2f, 0.0f, 0},   {0, std::nanf(""), 0.0f, 0},
        {0, infini, 1.0f, 64}, {0, -infini, 0.0f, 0}, {1, 0.25f, 0.25f, 48},
    };
    for (const Cas& c : cas)
    {
        auto* b = registre->InitBoutonRotatif(300, 300, kTag + 1 + c.type, c.type, 0, 0, &ecouteur, nullptr);
        registre->MiseAjourComposantGraphique(kTag + 1 + c.type, c.valeur);
        EXPECT_FLOAT_EQ(b->getValue(), c.tenue);
        EXPECT_EQ(FrameA(320, 320), c.frameAttendue) << c.valeur;
        frame->removeView(b);
        registre->removeParameterListener(kTag + 1 + c.type, b);
    }
    EXPECT_TRUE(ecouteur.journal.empty());
}

TEST_F(BoutonRotatifTest, FactoryRectanglesAndCatalogueBounds)
{
    auto* conteneur = new CViewContainer(CRect(200, 200, 400, 400));
    frame->addView(conteneur);
    auto* dedans = registre->InitBoutonRotatif(10, 10, 40, 0, 20, 30, &ecouteur, conteneur);
    EXPECT_EQ(dedans->getViewSize(), CRect(10, 10, 50, 50));
    EXPECT_EQ(dedans->getParentView(), conteneur);
    EXPECT_EQ(dedans->GetIndexVST(30, 40), 40);
    EXPECT_EQ(dedans->GetIndexVST(69, 79), 40);
    EXPECT_EQ(dedans->GetIndexVST(70, 80), -1);
    EXPECT_EQ(dedans->GetIndexVST(10, 10), -1);
    auto* seul = registre->InitBoutonRotatif(10, 10, 41, 0, 20, 30, &ecouteur, nullptr);
    EXPECT_EQ(seul->getParentView(), frame);
    EXPECT_EQ(seul->GetIndexVST(10, 10), 41);
    EXPECT_EQ(seul->GetIndexVST(50, 50), -1);
    const int vues = static_cast<int>(frame->getNbViews());
    EXPECT_EQ(registre->InitBoutonRotatif(0, 0, 42, 2, 0, 0, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(registre->InitBoutonRotatif(0, 0, 42, -1, 0, 0, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(static_cast<int>(frame->getNbViews()), vues);
    EXPECT_EQ(registre->GetIndexVST(0, 0), -1);
}

TEST_F(BoutonRotatifTest, HiddenKnobAnswersNothingAndComesBack)
{
    Valeur(0.5f);
    EXPECT_EQ(FrameA(120, 120), 32);
    registre->AddRemoveComposant(kTag, 0);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_EQ(bouton->GetIndexVST(120, 120), -1);
    EXPECT_EQ(FrameA(120, 120), BandesNumerotees::kAucune);
    registre->MiseAjourComposantGraphique(kTag, 1.0f); // kept while hidden
    registre->AddRemoveComposant(kTag, 1);
    EXPECT_EQ(bouton->GetIndexVST(120, 120), kTag);
    EXPECT_EQ(FrameA(120, 120), 64);
    // hidden when the editor closes: the registry releases it (the leak checker sees it otherwise)
    registre->AddRemoveComposant(kTag, 0);
}

TEST_F(BoutonRotatifTest, CancelClosesTheGestureAndKeysAreDeclined)
{
    Valeur(0.5f);
    Harnais::Presse(frame, kCentre);
    plugin.Appels();
    bouton->onMouseCancel();
    bouton->onMouseCancel();
    EXPECT_EQ(ecouteur.journal, (std::vector<std::string>{"debut", "fin"}));
    EXPECT_EQ(plugin.Appels(), std::vector<std::string>{"IndiqueBoutons(0, 3)"});
    KeyboardEvent touche;
    touche.type = EventType::KeyDown;
    touche.virt = VirtualKey::Up;
    bouton->onKeyboardEvent(touche);
    EXPECT_FALSE(touche.consumed);
    EXPECT_FLOAT_EQ(bouton->getValue(), 0.5f);
}
} // namespace
