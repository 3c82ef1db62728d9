// The two-state switch: event sequences -> reports to the listener and drawn frames, for two and three
// frames, the right button, the Command default, updates held to the bins, inverse order, hover and the
// factory's frame zone moved by the offset point.
#include "gui/Switch.h"
#include "FixtureWidgets.h"

#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 412;
constexpr int kCote = 40;
constexpr uint8_t kBleuLook1 = 9;
const CPoint kPoint(20, 20);

class SwitchTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        for (int n : {2, 3, 4})
        {
            bandes.push_back(Bande(kCote, kCote, n));
            survols.push_back(Bande(kCote, kCote, n, kBleuLook1));
        }
        // records 0-2: 2, 3, 4 frames; 3: two frames in inverse order; 4: two frames with hover
        registre->switchs.emplace_back(bandes[0], nullptr, 2, 0, 0, nullptr, nullptr, nullptr);
        registre->switchs.emplace_back(bandes[1], nullptr, 3, 0, 0, nullptr, nullptr, nullptr);
        registre->switchs.emplace_back(bandes[2], nullptr, 4, 0, 0, nullptr, nullptr, nullptr);
        registre->switchs.emplace_back(bandes[0], nullptr, 2, 1, 0, nullptr, nullptr, nullptr);
        registre->switchs.emplace_back(bandes[0], survols[0], 2, 0, 1, nullptr, nullptr, nullptr);
        Ouvre();
    }
    CSwitch* Cree(int type, float valeur)
    {
        plugin.valeur = valeur;
        auto* s = registre->InitSwitch(0, 0, kTag, type, 0, 0, &ecouteur, nullptr);
        plugin.Appels();
        return s;
    }
    void Clic(MouseButton bouton = MouseButton::Left, Modifiers modifs = {})
    {
        Harnais::Presse(frame, kPoint, bouton, modifs);
        Harnais::Relache(frame, kPoint, bouton, modifs);
    }
    std::vector<std::string> Lu()
    {
        auto j = ecouteur.journal;
        ecouteur.journal.clear();
        return j;
    }

    std::vector<SharedPointer<CBitmap>> bandes, survols;
};

using Journal = std::vector<std::string>;

TEST_F(SwitchTest, TwoFramesToggleAtEachPress)
{
    auto* s = Cree(0, 0.0f);
    EXPECT_EQ(FrameA(20, 20), 0);
    Harnais::Presse(frame, kPoint);
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.75"}));
    EXPECT_EQ(FrameA(20, 20), 1);
    Harnais::Relache(frame, kPoint);
    EXPECT_EQ(Lu(), Journal{"fin"});
    Clic();
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.25", "fin"}));
    // the right button toggles and reports, and the release is not taken
    Clic(MouseButton::Right);
    EXPECT_EQ(Lu(), Journal{"valeur 0.75"});
    // Command: the toggle, then the default 0, shown as frame 0
    Clic(MouseButton::Left, Modifiers(ModifierKey::Control));
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.25", "valeur 0", "fin"}));
    EXPECT_EQ(s->getValue(), 0.0f);
    EXPECT_EQ(FrameA(20, 20), 0);
    EXPECT_TRUE(plugin.Appels().empty()); // two frames hand the plug-in no button state
}

TEST_F(SwitchTest, ThreeFramesShowThePressedFrameThenTheOppositeEnd)
{
    Cree(1, 0.1f);
    EXPECT_EQ(FrameA(20, 20), 0);
    Harnais::Presse(frame, kPoint);
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.5"}));
    EXPECT_EQ(FrameA(20, 20), 1);
    Harnais::Relache(frame, kPoint);
    EXPECT_EQ(Lu(), (Journal{"valeur 0.833333", "fin"}));
    EXPECT_EQ(FrameA(20, 20), 2);
    EXPECT_EQ(plugin.Appels(), (Journal{"IndiqueBoutons(2, 412)", "IndiqueBoutons(0, 412)"}));
    Clic();
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.5", "valeur 0.166667", "fin"}));
    // a cancelled press ends as a release would
    auto* s = static_cast<CSwitch*>(frame->getView(0));
    Harnais::Presse(frame, kPoint);
    s->onMouseCancel();
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.5", "valeur 0.833333", "fin"}));
}

TEST_F(SwitchTest, UpdatesAreHeldToTheBins)
{
    struct Cas
    {
        int type;
        float valeur;
        float tenue;
        int frame;
    };
    const Cas cas[] = {
        {2, 1.0f, 0.875f, 3}, {2, std::nanf(""), 0.125f, 0}, {2, -5.0f, 0.125f, 0},
        {2, 0.5f, 0.5f, 2},   {3, 0.75f, 0.75f, 0},          {3, 0.25f, 0.25f, 1},
    };
    for (const Cas& c : cas)
    {
        auto* s = Cree(c.type, 0.0f);
        registre->MiseAjourComposantGraphique(kTag, c.valeur);
        EXPECT_FLOAT_EQ(s->getValue(), c.tenue);
        EXPECT_EQ(FrameA(20, 20), c.frame) << c.type << " " << c.valeur;
        registre->removeParameterListener(kTag, s);
        frame->removeView(s);
    }
    EXPECT_TRUE(ecouteur.journal.empty());
}

TEST_F(SwitchTest, HoverShowsTheSecondLook)
{
    Cree(4, 0.75f);
    EXPECT_EQ(Harnais::Pixel(Harnais::Dessine(frame), 20, 20).blue, 0);
    Harnais::Deplace(frame, kPoint, MouseButton::None);
    EXPECT_EQ(Harnais::Pixel(Harnais::Dessine(frame), 20, 20).blue, kBleuLook1);
    EXPECT_EQ(FrameA(20, 20), 1);
    Harnais::Deplace(frame, CPoint(300, 300), MouseButton::None);
    EXPECT_EQ(Harnais::Pixel(Harnais::Dessine(frame), 20, 20).blue, 0);
}

TEST_F(SwitchTest, FrameZoneIsMovedByTheOffsetPoint)
{
    auto* conteneur = new CViewContainer(CRect(200, 200, 400, 400));
    frame->addView(conteneur);
    auto* s = registre->InitSwitch(10, 10, kTag, 0, 20, 30, &ecouteur, conteneur);
    EXPECT_EQ(s->getViewSize(), CRect(10, 10, 50, 50));
    EXPECT_EQ(s->GetIndexVST(31, 40), kTag);
    EXPECT_EQ(s->GetIndexVST(30, 40), -1);
    EXPECT_EQ(s->GetIndexVST(70, 79), kTag);
    EXPECT_EQ(registre->InitSwitch(0, 0, kTag, 9, 0, 0, &ecouteur, nullptr), nullptr);
}
// VSTGUI's switch copy invalidated the half-built copy, which carried the attached flag: newCopy of a
// switch in a container crashed.
TEST_F(SwitchTest, ACopyOfAnAttachedSwitchStandsAlone)
{
    auto* conteneur = new CViewContainer(CRect(200, 200, 400, 400));
    frame->addView(conteneur);
    auto* s = registre->InitSwitch(10, 10, kTag, 1, 20, 30, &ecouteur, conteneur);
    registre->MiseAjourComposantGraphique(kTag, 1.0f);
    auto* copie = static_cast<CSwitch*>(s->newCopy());
    EXPECT_FALSE(copie->isAttached());
    EXPECT_EQ(copie->getViewSize(), s->getViewSize());
    EXPECT_FLOAT_EQ(copie->getValue(), s->getValue());
    EXPECT_EQ(copie->GetIndexVST(31, 40), kTag);
    frame->addView(copie); // shown on its own, the same frame as the original
    EXPECT_EQ(FrameA(30, 30), FrameA(230, 230));
    frame->removeView(copie);
}
} // namespace
