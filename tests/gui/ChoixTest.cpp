// The option menu: selections by value (truncated, out of range kept), separators, the sub-menu levels,
// enabling, the other text and display modes as drawn, a pick in the menu and in a sub-menu, the style
// bits, tags, keys, moving and the factory's sizes.
#include "gui/Choix.h"
#include "FixtureWidgets.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 60;
using Journal = std::vector<std::string>;

class ChoixTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        fond = Bande(120, 20, 1);
        registre->menus.emplace_back(nullptr, 0, 0, kWhiteCColor, kBlackCColor, fond, nullptr, nullptr);
        registre->menus.emplace_back(nullptr, 0, 0, kWhiteCColor, kBlackCColor, nullptr, nullptr, nullptr);
        Ouvre();
    }
    CChoix* Cree(std::vector<const char*> entrees, float valeur = 0.0f, int type = 0)
    {
        plugin.valeur = valeur;
        return registre->InitChoix(10, 10, kTag, type, static_cast<long>(entrees.size()),
                                   const_cast<char**>(entrees.data()), &ecouteur, nullptr);
    }
    SharedPointer<CBitmap> fond;
};

TEST_F(ChoixTest, SelectionByValue)
{
    struct Cas
    {
        float valeur;
        int courante;
        float lue;
    };
    const Cas cas[] = {{2.7f, 2, 2.7f}, {5.0f, 2, 5.0f},          {-1.0f, 2, -1.0f}, {-0.5f, 0, -0.5f},
                       {1.0f, 1, 1.0f}, {std::nanf(""), 1, 1.0f}, {4.0f, 4, 4.0f}};
    auto* m = Cree({"a", "-", "c", "--", "e"});
    EXPECT_EQ(m->getCurrentIndex(true), 0);
    EXPECT_TRUE(m->getEntry(1)->isSeparator());
    EXPECT_FALSE(m->getEntry(3)->isSeparator());
    for (const Cas& c : cas)
    {
        registre->MiseAjourComposantGraphique(kTag, c.valeur);
        EXPECT_EQ(m->getCurrentIndex(true), c.courante) << c.valeur;
        EXPECT_FLOAT_EQ(m->getValue(), c.lue);
    }
    EXPECT_STREQ(m->GetItemName(2), "c");
    EXPECT_EQ(m->GetItemName(9), nullptr);
    auto* neuf = new CChoix(CRect(0, 0, 10, 10), nullptr, 1, nullptr, nullptr, nullptr, 0, 0, &proxy);
    frame->addView(neuf);
    EXPECT_EQ(neuf->getValue(), -1.0f);
}

TEST_F(ChoixTest, SubMenusCarryTheChoice)
{
    auto* m = Cree({"a", "b", "c"});
    auto* sous = new CChoix(CRect(), nullptr, 61, nullptr, nullptr, nullptr, 0, 0, &proxy);
    for (const char* t : {"s0", "s1", "s2", "s3", "s4", "s5"})
        sous->AjoutMenu(t, 1);
    m->AjoutSousMenu(sous, "groupe");
    sous->forget(); // the entry holds it
    registre->MiseAJourMenuSousMenu(kTag, 3.0f, 5.0f);
    EXPECT_EQ(m->getCurrentIndex(true), 3);
    EXPECT_EQ(sous->getCurrentIndex(true), 5);
    m->SetSousMenuDisplayMode(1, 0);
    EXPECT_FLOAT_EQ(m->getValueMenu(), 3.0f);
    EXPECT_FLOAT_EQ(m->getValueSousMenu(), 5.0f);
    registre->MiseAJourEnableMenu(kTag, 3.0f, 0);
    EXPECT_FALSE(m->getEntry(3)->isEnabled());
    EXPECT_FALSE(sous->getEntry(4)->isEnabled());
    EXPECT_TRUE(m->getEntry(2)->isEnabled());
    registre->MiseAJourEnableMenu(kTag, 9.0f, 0); // no such entry
    // a pick in the sub-menu, reported to the top menu by VSTGUI, goes to the sub-menu
    BandesNumerotees::Ecouteur ecouteurSous;
    sous->setListener(&ecouteurSous);
    EXPECT_TRUE(m->onOptionMenuSetPopupResult(m, sous, 2));
    EXPECT_EQ(ecouteurSous.journal, (Journal{"debut", "valeur 2", "fin"}));
    EXPECT_EQ(sous->getCurrentIndex(true), 2);
    EXPECT_TRUE(ecouteur.journal.empty());
    EXPECT_FALSE(m->onOptionMenuSetPopupResult(m, m, 1)); // a pick in the menu itself: VSTGUI's way
}

TEST_F(ChoixTest, APickReachesTheListener)
{
    auto* m = Cree({"a", "b", "c"});
    Harnais::ChoixMenu(frame, 2);
    Harnais::Presse(frame, CPoint(20, 15));
    Harnais::Relache(frame, CPoint(20, 15));
    EXPECT_EQ(m->getCurrentIndex(true), 2);
    EXPECT_EQ(ecouteur.journal, (Journal{"debut", "valeur 2", "fin"}));
}

TEST_F(ChoixTest, OtherTextStylesTagsAndMoves)
{
    EXPECT_EQ(CChoix::StyleVstgui(1024), COptionMenu::kCheckStyle);
    EXPECT_EQ(CChoix::StyleVstgui(1025), COptionMenu::kMultipleCheckStyle);
    EXPECT_EQ(CChoix::StyleVstgui(2048 | 4096), CParamDisplay::kNoTextStyle | CParamDisplay::kNoDrawStyle);
    auto* m = Cree({"a", "b"});
    m->SetOtherString(1, "Multiple");
    const std::string long_(600, 'x');
    m->SetOtherString(1, long_.c_str());
    m->SetOtherString(1, "Multiple");
    EXPECT_EQ(m->GetTagGlobal(), kTag);
    m->SetTagGlobal(7);
    EXPECT_EQ(m->GetTagGlobal(), 7);
    EXPECT_EQ(m->GetIndexVST(10, 10), kTag);
    m->setNewPosition(30, 40);
    m->setNewPosition(30, 40);
    EXPECT_EQ(m->getViewSize(), CRect(30, 40, 150, 60));
    EXPECT_EQ(m->GetIndexVST(10, 10), -1);
    EXPECT_EQ(m->GetIndexVST(30, 40), kTag);
    KeyboardEvent touche;
    touche.type = EventType::KeyDown;
    touche.virt = VirtualKey::Down;
    m->onKeyboardEvent(touche);
    EXPECT_FALSE(touche.consumed);
    auto* vide = Cree({"a"}, 0.0f, 1);
    EXPECT_EQ(vide->getViewSize(), CRect(0, 0, 0, 0));
    EXPECT_EQ(registre->InitChoix(0, 0, kTag, 5, 0, nullptr, &ecouteur, nullptr), nullptr);
    Harnais::Dessine(frame); // every draw path with the other text
}
} // namespace
