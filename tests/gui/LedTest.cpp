// The LED: pushed values and lamp states -> drawn frames (held to the bin centres, inverse order), the
// left press that clears its parameter and the presses, drags and keys it does not take, looks, hiding
// and the factory's frame zone.
#include "gui/Led.h"
#include "FixtureWidgets.h"

#include <limits>
#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 37;
constexpr int kCote = 40;
constexpr uint8_t kBleuLook1 = 9;
const CPoint kPoint(20, 20);
using Journal = std::vector<std::string>;

class LedTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        bande = Bande(kCote, kCote, 2);
        look1 = Bande(kCote, kCote, 2, kBleuLook1);
        // record 0: two frames; 1: two frames in inverse order
        registre->leds.emplace_back(bande, look1, 2, 0, false, nullptr);
        registre->leds.emplace_back(bande, look1, 2, 1, false, nullptr);
        Ouvre();
    }
    CLed* Cree(int type, bool parametre)
    {
        auto* led = registre->InitLed(0, 0, kTag, type, &ecouteur, nullptr);
        if (parametre) led->setLedParametre(0);
        plugin.Appels();
        return led;
    }

    SharedPointer<CBitmap> bande, look1;
};

TEST_F(LedTest, ValuesAreHeldToTheBinsAndPickTheFrame)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Cas
    {
        int type;
        float valeur;
        int frame;
    };
    const Cas cas[] = {
        {0, 0.0f, 0}, {0, 0.24f, 0},         {0, 0.25f, 0}, {0, 0.75f, 1}, {0, 1.0f, 1},
        {0, kInf, 1}, {0, std::nanf(""), 0}, {0, -kInf, 0}, {1, 0.25f, 1}, {1, 1.0f, 0},
    };
    for (const Cas& c : cas)
    {
        // pushed in parameter mode, and read from the plug-in in the lamp-state mode
        for (bool parametre : {true, false})
        {
            plugin.etatLed = parametre ? 0.5f : c.valeur;
            auto* led = Cree(c.type, parametre);
            registre->MiseAjourComposantGraphique(kTag, parametre ? c.valeur : 0.5f);
            EXPECT_EQ(FrameA(20, 20), c.frame) << c.type << " " << c.valeur << " " << parametre;
            EXPECT_GE(led->getValue(), 0.25f);
            EXPECT_LE(led->getValue(), 0.75f);
            registre->removeParameterListener(kTag, led);
            frame->removeView(led);
        }
    }
    EXPECT_TRUE(ecouteur.journal.empty());
}

TEST_F(LedTest, LampStateIsReadAtEveryDrawWithoutAnUpdate)
{
    Cree(0, false);
    plugin.etatLed = 0.9f;
    EXPECT_EQ(FrameA(20, 20), 1);
    plugin.etatLed = 0.1f;
    EXPECT_EQ(FrameA(20, 20), 0);
    const Journal appels = plugin.Appels();
    ASSERT_FALSE(appels.empty());
    EXPECT_EQ(appels.front(), "GetEtatLed(37)");
    for (const std::string& a : appels)
        EXPECT_EQ(a, "GetEtatLed(37)"); // it reads the lamp, never writes it
}

TEST_F(LedTest, TheSameValueAgainDrawsNothing)
{
    Cree(0, true);
    registre->MiseAjourComposantGraphique(kTag, 0.75f);
    Harnais::Dessine(frame);
    Harnais::Avance(100);
    Harnais::RectanglesInvalides(frame);
    registre->MiseAjourComposantGraphique(kTag, 0.75f);
    Harnais::Avance(100);
    EXPECT_TRUE(Harnais::RectanglesInvalides(frame).empty());
    registre->MiseAjourComposantGraphique(kTag, 0.25f);
    Harnais::Avance(100);
    EXPECT_EQ(Harnais::RectanglesInvalides(frame).size(), 1u);
}

TEST_F(LedTest, OnlyALeftPressClearsTheParameter)
{
    auto* led = Cree(0, true);
    registre->MiseAjourComposantGraphique(kTag, 0.75f);
    struct Cas
    {
        MouseButton bouton;
        Journal appels;
    };
    const Cas cas[] = {
        {MouseButton::Left, {"setParameterAutomated(37, 0)"}},
        {MouseButton::Right, {}},
        {MouseButton::Middle, {}},
    };
    for (const Cas& c : cas)
    {
        Harnais::Presse(frame, kPoint, c.bouton);
        Harnais::Deplace(frame, CPoint(20, 5), c.bouton);
        Harnais::Relache(frame, CPoint(20, 5), c.bouton);
        EXPECT_EQ(plugin.Appels(), c.appels);
    }
    // a drag, the keys and the wheel leave the lamp alone; the listener never hears of it
    frame->setFocusView(led);
    Harnais::Touche(frame, VirtualKey::Return);
    Harnais::Touche(frame, VirtualKey::Up);
    Harnais::Molette(frame, kPoint, 1.0);
    EXPECT_FLOAT_EQ(led->getValue(), 0.75f);
    EXPECT_TRUE(ecouteur.journal.empty());
    CPoint ou(kPoint);
    EXPECT_EQ(led->onMouseDown(ou, CButtonState(kRButton)), kMouseEventNotHandled);
    EXPECT_EQ(led->onMouseUp(ou, CButtonState(kLButton)), kMouseEventNotHandled);
}

TEST_F(LedTest, LooksHidingAndTheFrameZone)
{
    auto* conteneur = new CViewContainer(CRect(200, 200, 400, 400));
    frame->addView(conteneur);
    auto* led = registre->InitLed(10, 10, kTag, 0, &ecouteur, conteneur);
    ASSERT_NE(led, nullptr);
    EXPECT_FALSE(led->getTransparency());
    EXPECT_EQ(led->getViewSize(), CRect(10, 10, 50, 50));
    // no offsets: the zone is the view rectangle moved by the offset point
    EXPECT_EQ(led->GetIndexVST(10, 10), -1);
    EXPECT_EQ(led->GetIndexVST(11, 10), kTag);
    EXPECT_EQ(led->GetIndexVST(50, 49), kTag);
    EXPECT_EQ(led->GetTagVST(), kTag);
    struct Cas
    {
        long look;
        CBitmap* fond;
    };
    const Cas cas[] = {{1, look1}, {3, look1}, {2, look1}, {-1, look1}, {0, bande}};
    for (const Cas& c : cas)
    {
        registre->ChangementTypeComposantGraphique(kTag, c.look);
        EXPECT_EQ(led->GetBackground(), c.fond) << c.look;
    }
    led->SetBitmap2(look1);
    registre->ChangementTypeComposantGraphique(kTag, 2);
    EXPECT_EQ(led->GetBackground(), look1);
    EXPECT_EQ(Harnais::Pixel(Harnais::Dessine(frame), 230, 230).blue, kBleuLook1);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_FALSE(conteneur->isChild(led));
    EXPECT_EQ(led->GetIndexVST(20, 20), -1);
    registre->AddRemoveComposant(kTag, 1);
    EXPECT_TRUE(conteneur->isChild(led));
    auto* copie = static_cast<CLed*>(led->newCopy());
    EXPECT_EQ(copie->GetIndexVST(20, 20), kTag);
    copie->forget();
    EXPECT_EQ(registre->InitLed(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(registre->InitLed(0, 0, kTag, -1, &ecouteur, nullptr), nullptr);
}
} // namespace
