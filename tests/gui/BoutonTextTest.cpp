// The text button: its text for a table of values, the blank box and the grey veil as drawn pixels, the
// drag figures with fine mode and the Shift change mid-drag, the default chords in both shortcut schemes
// as proxy calls, the wheel (also in grey mode), updates held to [0, 1], the factory's rectangles and a
// move.
#include "gui/BoutonText.h"
#include "FixtureWidgets.h"

#include <limits>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 5;
constexpr float kFin = 10.0f;
const CPoint kCoin(100, 100);
const CPoint kCentre(130, 110);
using Journal = std::vector<std::string>;

class BoutonTextTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        fond = Bande(60, 20, 1);
        look1 = Bande(60, 20, 1, 9);
        registre->boutonsTexte.emplace_back(fond, look1, kFin, 0);
        registre->boutonsTexte.emplace_back(fond, look1, kFin, 1);
        bouton = registre->InitBoutonText(kCoin.x, kCoin.y, kTag, 0, 0, 0, &ecouteur, nullptr);
        ASSERT_NE(bouton, nullptr);
        Ouvre();
        plugin.Appels();
    }
    void Valeur(float v)
    {
        registre->MiseAjourComposantGraphique(kTag, v);
        ecouteur.journal.clear();
    }
    void Glisse(CPoint deplacement, MouseButton b = MouseButton::Left, Modifiers m = {})
    {
        Harnais::Presse(frame, kCentre, b, m);
        for (int i = 1; i <= 5; ++i)
            Harnais::Deplace(frame, kCentre + CPoint(deplacement.x * i / 5, deplacement.y * i / 5), b, m);
        Harnais::Relache(frame, kCentre + deplacement, b, m);
    }

    SharedPointer<CBitmap> fond, look1;
    CBoutonText* bouton = nullptr;
};

TEST_F(BoutonTextTest, TextIsThePercentTruncatedToATenth)
{
    struct Cas
    {
        float valeur;
        const char* texte;
    };
    const Cas cas[] = {
        {1.0f, "100"},   {0.5f, "50.0"}, {0.12349f, "12.3"}, {0.99999f, "99.9"},
        {0.001f, "0.1"}, {0.0f, "0.0"},  {-3.0f, "0.0"},     {std::nanf(""), "0.0"},
    };
    for (const Cas& c : cas)
    {
        char texte[CBoutonText::kTailleTexte];
        CBoutonText::Texte(c.valeur, texte);
        EXPECT_STREQ(texte, c.texte) << c.valeur;
    }
}

TEST_F(BoutonTextTest, BlankAtZeroAndGreyModeAreDrawn)
{
    auto* blanc = registre->InitBoutonText(300, 100, kTag + 1, 1, 0, 0, &ecouteur, nullptr);
    registre->MiseAjourComposantGraphique(kTag + 1, 0.0f);
    CColor c = Harnais::Pixel(Harnais::Dessine(frame), 302, 102);
    EXPECT_GT(c.red, 10); // a faint white box on black
    EXPECT_LT(c.red, 40);
    EXPECT_EQ(c.red, c.blue);
    registre->MiseAjourComposantGraphique(kTag + 1, 0.001f);
    EXPECT_EQ(Harnais::Pixel(Harnais::Dessine(frame), 302, 102).red, 0); // text now, no box
    // no bitmap is drawn, and grey mode veils the whole rectangle
    EXPECT_EQ(Harnais::Pixel(Harnais::Dessine(frame), 102, 102).green, 0);
    bouton->setModeGris(1);
    bouton->invalid();
    c = Harnais::Pixel(Harnais::Dessine(frame), 102, 102);
    EXPECT_GT(c.red, 10);
    EXPECT_EQ(blanc->getValue(), 0.001f);
}

TEST_F(BoutonTextTest, DragFigures)
{
    struct Cas
    {
        float debut;
        CPoint deplacement;
        MouseButton bouton;
        Modifiers modifs;
        float attendue;
    };
    const Cas cas[] = {
        {0.2f, {0, -100}, MouseButton::Left, {}, 0.7f},
        {0.2f, {0, -100}, MouseButton::Left, Modifiers(ModifierKey::Shift), 0.25f},
        {0.2f, {0, -100}, MouseButton::Right, {}, 0.25f},
        {0.5f, {-30, -30}, MouseButton::Left, {}, 0.5f},
        {0.5f, {30, 0}, MouseButton::Left, {}, 0.65f},
        {0.9f, {0, -50}, MouseButton::Left, {}, 1.0f},
        {0.1f, {0, 50}, MouseButton::Left, {}, 0.0f},
    };
    for (const Cas& c : cas)
    {
        Valeur(c.debut);
        Glisse(c.deplacement, c.bouton, c.modifs);
        EXPECT_NEAR(bouton->getValue(), c.attendue, 1e-5) << c.debut << " " << c.deplacement.y;
        EXPECT_EQ(ecouteur.journal.front(), "debut");
        EXPECT_EQ(ecouteur.journal.back(), "fin");
        EXPECT_EQ(std::count(ecouteur.journal.begin(), ecouteur.journal.end(), "fin"), 1);
    }
    // Shift pressed mid-drag: no jump, then the fine speed
    Valeur(0.5f);
    Harnais::Presse(frame, kCentre);
    Harnais::Deplace(frame, kCentre - CPoint(0, 40));
    EXPECT_NEAR(bouton->getValue(), 0.7f, 1e-5);
    const Modifiers shift(ModifierKey::Shift);
    Harnais::Deplace(frame, kCentre - CPoint(0, 41), MouseButton::Left, shift);
    EXPECT_NEAR(bouton->getValue(), 0.705f, 1e-5);
    Harnais::Deplace(frame, kCentre - CPoint(0, 81), MouseButton::Left, shift);
    EXPECT_NEAR(bouton->getValue(), 0.725f, 1e-5);
    Harnais::Relache(frame, kCentre - CPoint(0, 81));
    // a press outside the rectangle is not taken, a cancel closes the gesture
    ecouteur.journal.clear();
    Harnais::Presse(frame, CPoint(99, 110));
    Harnais::Relache(frame, CPoint(99, 110));
    EXPECT_TRUE(ecouteur.journal.empty());
    Harnais::Presse(frame, kCentre);
    bouton->onMouseCancel();
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "fin"}));
}

TEST_F(BoutonTextTest, DefaultChordsAsProxyCalls)
{
    struct Cas
    {
        int schema;
        MouseButton bouton;
        Modifiers modifs;
        Journal appels;
        Journal journal;
        float valeur;
    };
    const Cas cas[] = {
        {0,
         MouseButton::Left,
         Modifiers(ModifierKey::Control),
         {"GetValeurDefaut(5)", "IndiqueBoutons(34, 5)", "IndiqueBoutons(0, 5)"},
         {"valeur 0.25", "debut", "fin"},
         0.25f},
        {0,
         MouseButton::Right,
         Modifiers(ModifierKey::Control),
         {"SetValeurDefaut(5, 0.6)", "IndiqueBoutons(40, 5)", "SetValeurDefaut(5, 0.6)",
          "IndiqueBoutons(0, 5)"},
         {"debut", "fin"},
         0.6f},
        {0,
         MouseButton::Left,
         Deux(ModifierKey::Control, ModifierKey::Alt),
         {"IndiqueBoutons(162, 5)", "IndiqueBoutons(0, 5)"},
         {"debut", "fin"},
         0.6f},
        {7,
         MouseButton::Left,
         Deux(ModifierKey::Control, ModifierKey::Shift),
         {"SetValeurDefaut(5, 0.6)", "IndiqueBoutons(50, 5)", "SetValeurDefaut(5, 0.6)",
          "IndiqueBoutons(0, 5)"},
         {"debut", "fin"},
         0.6f},
        {7,
         MouseButton::Left,
         Modifiers(ModifierKey::Alt),
         {"GetValeurDefaut(5)", "IndiqueBoutons(66, 5)", "GetValeurDefaut(5)", "IndiqueBoutons(0, 5)"},
         {"debut", "fin"},
         0.25f},
    };
    bouton->setDefaultValue(0.9f); // VSTGUI's own default never applies
    for (const Cas& c : cas)
    {
        plugin.schema = c.schema;
        Valeur(0.6f);
        plugin.Appels();
        Harnais::Presse(frame, kCentre, c.bouton, c.modifs);
        Harnais::Relache(frame, kCentre, c.bouton, c.modifs);
        EXPECT_EQ(plugin.Appels(), c.appels) << c.schema;
        EXPECT_EQ(ecouteur.journal, c.journal) << c.schema;
        EXPECT_FLOAT_EQ(bouton->getValue(), c.valeur);
    }
}

TEST_F(BoutonTextTest, WheelAndGreyMode)
{
    plugin.increment = 0.05f;
    Valeur(0.5f);
    ASSERT_TRUE(Harnais::Molette(frame, kCentre, 1.0));
    EXPECT_FLOAT_EQ(bouton->getValue(), 0.55f);
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "valeur 0.55", "fin"}));
    bouton->onWheel(kCentre, kMouseWheelAxisY, 1.0f, CButtonState(kShift));
    EXPECT_FLOAT_EQ(bouton->getValue(), 0.555f);
    // grey mode swallows the press but not the wheel
    bouton->setModeGris(1);
    ecouteur.journal.clear();
    Harnais::Presse(frame, kCentre);
    Harnais::Relache(frame, kCentre);
    EXPECT_TRUE(ecouteur.journal.empty());
    EXPECT_TRUE(plugin.Appels().empty());
    Harnais::Molette(frame, kCentre, -1.0);
    EXPECT_FLOAT_EQ(bouton->getValue(), 0.505f);
}

TEST_F(BoutonTextTest, UpdatesLooksFactoryAndMove)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float entrees[] = {2.0f, -1.0f, std::nanf(""), kInf, -kInf, 0.3f};
    const float tenues[] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.3f};
    for (int i = 0; i < 6; ++i)
    {
        registre->MiseAjourComposantGraphique(kTag, entrees[i]);
        EXPECT_FLOAT_EQ(bouton->getValue(), tenues[i]);
    }
    EXPECT_TRUE(ecouteur.journal.empty());
    registre->ChangementTypeComposantGraphique(kTag, 1);
    EXPECT_EQ(bouton->GetBackground(), look1);
    registre->ChangementTypeComposantGraphique(kTag, 2);
    EXPECT_EQ(bouton->GetBackground(), look1);
    registre->ChangementTypeComposantGraphique(kTag, 0);
    EXPECT_EQ(bouton->GetBackground(), fond);
    // in a container the offsets place the hit zone in the frame
    auto* conteneur = new CViewContainer(CRect(200, 200, 400, 400));
    frame->addView(conteneur);
    auto* b = registre->InitBoutonText(10, 10, kTag + 2, 0, 20, 30, &ecouteur, conteneur);
    EXPECT_EQ(b->getViewSize(), CRect(10, 10, 70, 30));
    EXPECT_EQ(b->GetIndexVST(30, 40), kTag + 2);
    EXPECT_EQ(b->GetIndexVST(29, 40), -1);
    b->setNewPosition(15, 10);
    EXPECT_EQ(b->getViewSize(), CRect(15, 10, 75, 30));
    EXPECT_EQ(b->GetIndexVST(30, 40), -1);
    EXPECT_EQ(b->GetIndexVST(89, 59), kTag + 2);
    registre->AddRemoveComposant(kTag + 2, 0);
    EXPECT_EQ(b->GetIndexVST(50, 50), -1);
    EXPECT_EQ(registre->InitBoutonText(0, 0, kTag, 2, 0, 0, &ecouteur, nullptr), nullptr);
}
} // namespace
