// The linear fader: the handle's place along the travel as drawn pixels, presses on and off the handle
// (jump, force jump off, beyond the travel), drag figures with fine mode, row mode painting neighbours,
// the default chords as proxy calls, the wheel, drawn mode and its resize, updates, looks and the factory.
#include "gui/BoutonLineaire.h"
#include "FixtureWidgets.h"

#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 20;
constexpr uint8_t kBleuPoignee = 50;
constexpr uint8_t kBleuRainure = 200;
constexpr float kFin = 20.0f;
constexpr int kX = 100, kY = 100;
using Journal = std::vector<std::string>;

class BoutonLineaireTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        poignee = Bande(20, 30, 1, kBleuPoignee);
        rainure = Bande(20, 200, 1, kBleuRainure);
        petite = Bande(20, 100, 1, kBleuRainure);
        large = Bande(100, 20, 1, kBleuRainure);
        // 0: vertical handle, travel 15..185; 1: drawn, vertical, travel 0..100; 2: drawn, horizontal
        registre->curseurs.emplace_back(poignee, rainure, 0, 0, 0, 0, kFin, 0);
        registre->curseurs.emplace_back(nullptr, petite, 0, 0, 0, 0, kFin, 0);
        registre->curseurs.emplace_back(nullptr, large, 0, 0, 0, 0, kFin, 1);
        Ouvre();
    }
    CBoutonLineaire* Cree(int type, float valeur)
    {
        plugin.valeur = valeur;
        auto* c = registre->InitBoutonLineaire(kX, kY, kTag, type, 0, 0, &ecouteur, nullptr);
        plugin.Appels();
        return c;
    }
    // The first and last rows of the handle in the column x = kX + 10.
    std::pair<int, int> Poignee()
    {
        auto image = Harnais::Dessine(frame);
        int haut = -1, bas = -1;
        for (int y = 0; y < 480; ++y)
            if (Harnais::Pixel(image, kX + 10, y).blue == kBleuPoignee)
            {
                if (haut < 0) haut = y;
                bas = y;
            }
        return {haut, bas};
    }
    void Glisse(CPoint de, CPoint a, MouseButton b = MouseButton::Left, Modifiers m = {})
    {
        Harnais::Presse(frame, de, b, m);
        Harnais::Deplace(frame, a, b, m);
        Harnais::Relache(frame, a, b, m);
    }
    Journal Lu()
    {
        auto j = ecouteur.journal;
        ecouteur.journal.clear();
        return j;
    }

    SharedPointer<CBitmap> poignee, rainure, petite, large;
};

TEST_F(BoutonLineaireTest, HandleFollowsTheTravelAndPressesOnItDoNotJump)
{
    auto* c = Cree(0, 1.0f);
    EXPECT_EQ(Poignee(), (std::pair<int, int>{kY, kY + 29})); // centre 15 below the top
    registre->MiseAjourComposantGraphique(kTag, 0.0f);
    EXPECT_EQ(Poignee(), (std::pair<int, int>{kY + 170, kY + 199})); // centre at 185
    Harnais::Presse(frame, CPoint(kX + 10, kY + 185));
    EXPECT_EQ(Lu(), Journal{"debut"});
    EXPECT_FLOAT_EQ(c->getValue(), 0.0f);
    Harnais::Deplace(frame, CPoint(kX + 10, kY + 184));
    EXPECT_NEAR(c->getValue(), 1.0f / 170, 1e-6);
    Harnais::Relache(frame, CPoint(kX + 10, kY + 184));
    EXPECT_EQ(plugin.Appels(),
              (Journal{"IndiqueBoutons(2, 20)", "IndiqueBoutons(2, 20)", "IndiqueBoutons(0, 20)"}));
}

TEST_F(BoutonLineaireTest, PressesOffTheHandle)
{
    auto* c = Cree(0, 1.0f);
    // a press off the handle jumps to the pointer
    Harnais::Presse(frame, CPoint(kX + 10, kY + 100)); // 85 along the travel
    EXPECT_NEAR(c->getValue(), 0.5f, 1e-6);
    Harnais::Relache(frame, CPoint(kX + 10, kY + 100));
    EXPECT_EQ(Lu(), (Journal{"valeur 0.5", "debut", "fin"}));
    // beyond the end: the end value, and dragging back counts only once inside the travel again
    Harnais::Presse(frame, CPoint(kX + 10, kY + 199));
    EXPECT_FLOAT_EQ(c->getValue(), 0.0f);
    Harnais::Deplace(frame, CPoint(kX + 10, kY + 190));
    EXPECT_FLOAT_EQ(c->getValue(), 0.0f);
    Harnais::Deplace(frame, CPoint(kX + 10, kY + 175));
    EXPECT_NEAR(c->getValue(), 10.0f / 170, 1e-6);
    Harnais::Relache(frame, CPoint(kX + 10, kY + 175));
    // force jump off: nothing until the pointer moves, then counted from the press point
    c->setForceInit(0);
    registre->MiseAjourComposantGraphique(kTag, 1.0f);
    Lu();
    Harnais::Presse(frame, CPoint(kX + 10, kY + 100));
    EXPECT_FLOAT_EQ(c->getValue(), 1.0f);
    Harnais::Deplace(frame, CPoint(kX + 10, kY + 117));
    EXPECT_NEAR(c->getValue(), 0.9f, 1e-6);
    Harnais::Relache(frame, CPoint(kX + 10, kY + 117));
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.9", "fin"}));
}

TEST_F(BoutonLineaireTest, DragFiguresAndRowMode)
{
    struct Cas
    {
        MouseButton bouton;
        Modifiers modifs;
        int dy;
        float attendue;
    };
    // drawn mode, travel 100, every press jumps (to 0.5 here)
    const Cas cas[] = {
        {MouseButton::Left, {}, -50, 1.0f},
        {MouseButton::Left, {}, -20, 0.7f},
        {MouseButton::Left, Modifiers(ModifierKey::Shift), -50, 0.525f},
        {MouseButton::Right, {}, -50, 0.525f},
        {MouseButton::Left, {}, 30, 0.2f},
    };
    auto* c = Cree(1, 0.0f);
    const CPoint milieu(kX + 10, kY + 50);
    for (const Cas& k : cas)
    {
        Glisse(milieu, milieu + CPoint(0, k.dy), k.bouton, k.modifs);
        EXPECT_NEAR(c->getValue(), k.attendue, 1e-5) << k.dy;
        const Journal j = Lu();
        EXPECT_EQ(std::count(j.begin(), j.end(), "debut"), std::count(j.begin(), j.end(), "fin"));
    }
    // row mode: 45 px right paints parameter tag + 2, 19 px moves the fader itself
    c->setTypeSouris(CBoutonLineaire::kModeLigne, 20, 3, 0, 7);
    plugin.Appels();
    Glisse(milieu, milieu + CPoint(45, -20));
    EXPECT_FLOAT_EQ(c->getValue(), 0.5f);
    const Journal appels = plugin.Appels();
    EXPECT_NE(std::find(appels.begin(), appels.end(), "setParameter(22, 0.7)"), appels.end());
    Glisse(milieu, milieu + CPoint(-80, -20)); // k = -4: index -1 is outside the row
    for (const std::string& a : plugin.Appels())
        EXPECT_EQ(a.rfind("setParameter", 0), std::string::npos) << a;
    Glisse(milieu, milieu + CPoint(19, -20));
    EXPECT_NEAR(c->getValue(), 0.7f, 1e-5);
}

TEST_F(BoutonLineaireTest, DefaultChordsAsProxyCalls)
{
    auto* c = Cree(0, 0.5f);
    const CPoint centre(kX + 10, kY + 100); // on the handle at 0.5
    // scheme 0: Command+click recalls, reports it, and opens no gesture
    Harnais::Presse(frame, centre, MouseButton::Left, Modifiers(ModifierKey::Control));
    Harnais::Deplace(frame, centre - CPoint(0, 10), MouseButton::Left, Modifiers(ModifierKey::Control));
    Harnais::Relache(frame, centre, MouseButton::Left, Modifiers(ModifierKey::Control));
    EXPECT_EQ(Lu(), Journal{"valeur 0.25"});
    EXPECT_FLOAT_EQ(c->getValue(), 0.25f);
    EXPECT_EQ(plugin.Appels(), Journal{"GetValeurDefaut(20)"});
    // Command + right: stored at the press and after each drag step
    registre->MiseAjourComposantGraphique(kTag, 0.5f);
    Glisse(centre, centre - CPoint(0, 34), MouseButton::Right, Modifiers(ModifierKey::Control));
    EXPECT_EQ(plugin.Appels(),
              (Journal{"SetValeurDefaut(20, 0.5)", "IndiqueBoutons(40, 20)", "IndiqueBoutons(40, 20)",
                       "SetValeurDefaut(20, 0.51)", "IndiqueBoutons(0, 20)"}));
    // another scheme: Shift+Command stores, Option recalls without telling the listener
    plugin.schema = 7;
    Lu();
    Glisse(centre, centre, MouseButton::Left, Deux(ModifierKey::Control, ModifierKey::Shift));
    Glisse(centre, centre, MouseButton::Left, Modifiers(ModifierKey::Alt));
    EXPECT_EQ(plugin.Appels(),
              (Journal{"SetValeurDefaut(20, 0.51)", "IndiqueBoutons(50, 20)", "IndiqueBoutons(50, 20)",
                       "IndiqueBoutons(0, 20)", "GetValeurDefaut(20)", "IndiqueBoutons(66, 20)",
                       "IndiqueBoutons(66, 20)", "IndiqueBoutons(0, 20)"}));
    EXPECT_EQ(Lu(), (Journal{"debut", "fin", "valeur 0.5", "debut", "fin"})); // the recall moved the handle
}

TEST_F(BoutonLineaireTest, WheelUpdatesAndLooks)
{
    auto* c = Cree(0, 0.5f);
    plugin.increment = 0.05f;
    ASSERT_TRUE(Harnais::Molette(frame, CPoint(kX + 10, kY + 100), 1.0));
    EXPECT_FLOAT_EQ(c->getValue(), 0.55f);
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.55", "fin"}));
    c->onWheel(CPoint(kX + 10, kY + 100), kMouseWheelAxisY, 1.0f, CButtonState(kShift));
    EXPECT_FLOAT_EQ(c->getValue(), 0.5525f);
    Lu();
    const float entrees[] = {1.3f, -1.0f, std::nanf(""), 0.4f};
    const float tenues[] = {1.0f, 0.0f, 0.0f, 0.4f};
    for (int i = 0; i < 4; ++i)
    {
        registre->MiseAjourComposantGraphique(kTag, entrees[i]);
        EXPECT_FLOAT_EQ(c->getValue(), tenues[i]);
    }
    EXPECT_TRUE(Lu().empty());
    // a look with its image becomes the base's handle and sets the travel from it (60 high: 30..170)
    auto grande = Bande(20, 60, 1, kBleuPoignee);
    c->setImageBouton(1, nullptr);
    registre->ChangementTypeComposantGraphique(kTag, 1);
    EXPECT_EQ(c->getHandle(), poignee.get());
    c->setImageBouton(1, grande);
    registre->ChangementTypeComposantGraphique(kTag, 1);
    EXPECT_EQ(c->getHandle(), grande.get());
    registre->MiseAjourComposantGraphique(kTag, 1.0f);
    Harnais::Presse(frame, CPoint(kX + 10, kY + 100)); // off the drawn handle: jumps to (170 - 70) / 140
    Harnais::Relache(frame, CPoint(kX + 10, kY + 100));
    EXPECT_NEAR(c->getValue(), 0.5f, 1e-6);
    c->setColor(4, kRedCColor); // ignored
    auto copie = owned(c->newCopy());
    EXPECT_EQ(copie->getViewSize(), c->getViewSize());
}

TEST_F(BoutonLineaireTest, DrawnModeBarResizeAndFactory)
{
    auto* c = Cree(1, 0.75f);
    c->setColor(3, kRedCColor);
    auto image = Harnais::Dessine(frame);
    EXPECT_EQ(Harnais::Pixel(image, kX + 10, kY + 30).red, 255); // the bar from 25 down
    EXPECT_NE(Harnais::Pixel(image, kX + 10, kY + 20).red, 255);
    c->setNewSize(-1, 150);
    EXPECT_EQ(c->getViewSize(), CRect(kX, kY, kX + 20, kY + 150));
    Harnais::Presse(frame, CPoint(kX + 10, kY + 75));
    Harnais::Relache(frame, CPoint(kX + 10, kY + 75));
    EXPECT_NEAR(c->getValue(), 0.5f, 1e-6); // travel 150
    auto* b = Cree(0, 0.5f);
    b->setNewSize(50, 50); // handle mode: nothing
    EXPECT_EQ(b->getViewSize(), CRect(kX, kY, kX + 20, kY + 200));
    // the factory: groove size, frame zone moved by the offsets in a container, transparency
    auto* conteneur = new CViewContainer(CRect(200, 200, 400, 400));
    frame->addView(conteneur);
    auto* d = registre->InitBoutonLineaire(10, 10, kTag + 1, 2, 20, 30, &ecouteur, conteneur);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getViewSize(), CRect(10, 10, 110, 30));
    EXPECT_TRUE(d->getTransparency());
    EXPECT_EQ(d->GetIndexVST(30, 40), kTag + 1);
    EXPECT_EQ(d->GetIndexVST(29, 40), -1);
    d->setNewPosition(20, 10);
    EXPECT_EQ(d->GetIndexVST(40, 40), kTag + 1);
    EXPECT_EQ(d->GetIndexVST(39, 40), -1);
    EXPECT_EQ(registre->InitBoutonLineaire(0, 0, kTag, 3, 0, 0, &ecouteur, nullptr), nullptr);
}

TEST_F(BoutonLineaireTest, ATravelOfZeroTakesThePressAndChangesNothing)
{
    registre->curseurs.clear();
    auto registreVide = std::make_unique<RegistreTest>(frame);
    auto courte = Bande(20, 10, 1, kBleuRainure);
    registreVide->curseurs.emplace_back(nullptr, courte, 0, 20, 0, 0, kFin, 0);
    registreVide->setInterfaceEffetVst(&proxy);
    auto* c = registreVide->InitBoutonLineaire(kX, kY, kTag, 0, 0, 0, &ecouteur, nullptr);
    c->setValue(0.3f);
    Glisse(CPoint(kX + 5, kY + 5), CPoint(kX + 5, kY - 50));
    EXPECT_FLOAT_EQ(c->getValue(), 0.3f);
    EXPECT_TRUE(Lu().empty());
    Harnais::Dessine(frame);
    frame->removeView(c);
}
} // namespace
