// The multi-position selector: press tables -> selected values, reports and proxy calls for stepping,
// discontinue, patch mode, lines, direct drags, the momentary two-position press, the Option recall of
// other schemes, fall-through outside the zone, a zone too small, hiding and keys.
#include "gui/SwitchXPos.h"
#include "FixtureWidgets.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 13;
constexpr int kLargeur = 40;
using Journal = std::vector<std::string>;

enum Record
{
    kVertical4, // n 4, zone 80 high, stepping
    kVertical4Direct,
    kLignes6,    // horizontal, n 6, 60 x 60, direct
    kDeuxDirect, // n 2, 40 high, direct
    kEtroit,     // n 4, zone 20 wide inside the 40-wide view
    kTropPetit,  // n 4, zone 2 high
};

class SwitchXPosTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        quatre = Bande(kLargeur, 80, 4);
        six = Bande(60, 60, 6);
        deux = Bande(kLargeur, 40, 2);
        auto& r = registre->selecteurs;
        r.emplace_back(quatre, nullptr, 4, 0, 0, -1, -1, 0, 0, 0);
        r.emplace_back(quatre, nullptr, 4, 0, 0, -1, -1, 1, 0, 0);
        r.emplace_back(six, nullptr, 6, 0, 0, -1, -1, 1, 1, 0);
        r.emplace_back(deux, nullptr, 2, 0, 0, -1, -1, 1, 0, 0);
        r.emplace_back(quatre, nullptr, 4, 0, 0, 10, -1, 0, 0, 0);
        r.emplace_back(quatre, nullptr, 4, 0, 0, -1, 1, 0, 0, 0);
        derriere = new Derriere;
        frame->addView(derriere);
        Ouvre();
    }
    CSwitchXPos* Cree(Record r, float valeur)
    {
        if (selecteur)
        {
            registre->removeParameterListener(kTag, selecteur);
            frame->removeView(selecteur);
        }
        plugin.valeur = valeur;
        selecteur = registre->InitSwitchXPos(0, 0, kTag, r, 0, 0, &ecouteur, nullptr);
        plugin.Appels();
        ecouteur.journal.clear();
        return selecteur;
    }
    void Clic(CPoint p, MouseButton bouton = MouseButton::Left, Modifiers modifs = {})
    {
        Harnais::Presse(frame, p, bouton, modifs);
        Harnais::Relache(frame, p, bouton, modifs);
    }
    Journal Lu()
    {
        auto j = ecouteur.journal;
        ecouteur.journal.clear();
        return j;
    }

    SharedPointer<CBitmap> quatre, six, deux;
    Derriere* derriere = nullptr;
    CSwitchXPos* selecteur = nullptr;
};

TEST_F(SwitchXPosTest, SteppingPressesSelectOrStep)
{
    struct Cas
    {
        float debut;
        int y;
        int discontinu;
        int patch;
        float attendue;
    };
    const Cas cas[] = {
        {0.375f, 5, 0, 0, 0.875f},  {0.375f, 45, 0, 0, 0.625f},
        {0.375f, 75, 0, 0, 0.125f}, {0.875f, 5, 0, 0, 0.125f}, // the last position wraps
        {0.875f, 75, 1, 0, 0.125f}, {0.125f, 5, 1, 0, 0.375f}, // discontinue: every press steps
        {0.375f, 30, 0, 1, 0.375f}, // patch mode: counted from the bottom, the current position stays
    };
    for (const Cas& c : cas)
    {
        auto* s = Cree(kVertical4, c.debut);
        s->ForceDiscontinue(c.discontinu);
        s->SetPatchWozl(c.patch);
        Clic(CPoint(20, c.y));
        EXPECT_FLOAT_EQ(s->getValue(), c.attendue) << c.debut << " " << c.y;
        char valeur[32];
        std::snprintf(valeur, sizeof valeur, "valeur %g", static_cast<double>(c.attendue));
        EXPECT_EQ(Lu(), (Journal{"debut", valeur, "fin"}));
        EXPECT_EQ(plugin.Appels(), (Journal{"IndiqueBoutons(2, 13)", "IndiqueBoutons(0, 13)"}));
        EXPECT_EQ(FrameA(20, 40), static_cast<int>(c.attendue * 4));
    }
}

TEST_F(SwitchXPosTest, LinesAndDirectDrags)
{
    auto* s = Cree(kLignes6, 0.0f);
    s->SetLineNumber(3);
    Clic(CPoint(45, 25)); // second line, second position
    EXPECT_FLOAT_EQ(s->getValue(), 7.0f / 12.0f);
    Cree(kVertical4Direct, 0.375f);
    Harnais::Presse(frame, CPoint(20, 5));
    Harnais::Deplace(frame, CPoint(20, 25));
    Harnais::Deplace(frame, CPoint(20, 65));
    Harnais::Relache(frame, CPoint(20, 65));
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.875", "valeur 0.625", "valeur 0.125", "fin"}));
}

TEST_F(SwitchXPosTest, FinePressOnTwoPositionsIsMomentary)
{
    struct Cas
    {
        int droitActif;
        int y;
        Journal journal;
        float finale;
    };
    const Cas cas[] = {
        // on the other position: shown while held (the move on the same point shows it again), restored
        {1, 5, {"debut", "valeur 0.75", "valeur 0.75", "valeur 0.25", "fin"}, 0.25f},
        // on the current position: kept at the press, flipped at the first move on the same point
        {1, 30, {"debut", "valeur 0.25", "valeur 0.75", "valeur 0.25", "fin"}, 0.25f},
        // the right button disabled (the default): a plain selection
        {0, 5, {"debut", "valeur 0.75", "fin"}, 0.75f},
    };
    for (const Cas& c : cas)
    {
        auto* s = Cree(kDeuxDirect, 0.25f);
        if (c.droitActif) s->DisableBoutonDroit(0);
        Harnais::Presse(frame, CPoint(20, c.y), MouseButton::Right);
        Harnais::Deplace(frame, CPoint(20, c.y), MouseButton::Right);
        Harnais::Relache(frame, CPoint(20, c.y), MouseButton::Right);
        EXPECT_EQ(Lu(), c.journal) << c.y;
        EXPECT_FLOAT_EQ(s->getValue(), c.finale);
    }
}

TEST_F(SwitchXPosTest, DefaultChordsAndTheOptionRecall)
{
    auto* s = Cree(kVertical4, 0.375f);
    Clic(CPoint(20, 45), MouseButton::Left, Modifiers(ModifierKey::Control));
    EXPECT_EQ(plugin.Appels(),
              (Journal{"IndiqueBoutons(34, 13)", "GetValeurDefaut(13)", "IndiqueBoutons(0, 13)"}));
    // the default value is sent inside the press's edit bracket, never before it
    EXPECT_EQ(Lu(), (Journal{"debut", "valeur 0.25", "valeur 0.625", "fin"}));
    plugin.schema = 7;
    plugin.defaut = 0.875f;
    Clic(CPoint(20, 45), MouseButton::Left, Modifiers(ModifierKey::Alt));
    EXPECT_EQ(plugin.Appels(), (Journal{"IndiqueBoutons(66, 13)", "GetValeurDefaut(13)"}));
    EXPECT_TRUE(Lu().empty());
    EXPECT_FLOAT_EQ(s->getValue(), 0.875f);
}

TEST_F(SwitchXPosTest, OutsideTheZoneFallsThroughAndSmallZonesChangeNothing)
{
    auto* s = Cree(kEtroit, 0.375f);
    Clic(CPoint(5, 45));
    EXPECT_EQ(derriere->presses, 1);
    Clic(CPoint(15, 45));
    EXPECT_EQ(derriere->presses, 1);
    EXPECT_FLOAT_EQ(s->getValue(), 0.625f);
    s = Cree(kTropPetit, 0.375f);
    Clic(CPoint(20, 40));
    EXPECT_EQ(derriere->presses, 1);
    EXPECT_FLOAT_EQ(s->getValue(), 0.375f);
    EXPECT_TRUE(Lu().empty());
    EXPECT_TRUE(plugin.Appels().empty());
}

TEST_F(SwitchXPosTest, HiddenAnswersNoHitTestAndKeysAreDeclined)
{
    auto* s = Cree(kVertical4, 0.375f);
    EXPECT_EQ(s->GetIndexVST(20, 40), kTag);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_EQ(s->GetIndexVST(20, 40), -1);
    registre->AddRemoveComposant(kTag, 1);
    EXPECT_EQ(s->GetIndexVST(20, 40), kTag);
    registre->MiseAjourComposantGraphique(kTag, std::nanf(""));
    EXPECT_FLOAT_EQ(s->getValue(), 0.125f);
    KeyboardEvent touche;
    touche.type = EventType::KeyDown;
    touche.virt = VirtualKey::Down;
    s->onKeyboardEvent(touche);
    EXPECT_FALSE(touche.consumed);
    EXPECT_FLOAT_EQ(s->getValue(), 0.125f);
}
// A copy of a selector in its frame: it stands alone (VSTGUI's switch copy used to crash here), with the
// original's value, zone and hit test.
TEST_F(SwitchXPosTest, ACopyOfAnAttachedSelectorStandsAlone)
{
    auto* s = Cree(kVertical4, 0.375f);
    auto* copie = static_cast<CSwitchXPos*>(s->newCopy());
    EXPECT_FALSE(copie->isAttached());
    EXPECT_FLOAT_EQ(copie->getValue(), 0.375f);
    EXPECT_EQ(copie->GetIndexVST(20, 40), kTag);
    copie->forget();
}
} // namespace
