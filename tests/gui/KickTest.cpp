// The kick button: clicks with either button -> exactly 0.75 then 0.25 and the proxy's button state, the
// middle button declined, cancel, updates as drawn frames, inverse order, index reporting, keys.
#include "gui/Kick.h"
#include "FixtureWidgets.h"

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 416;
constexpr int kCote = 40;
const CPoint kPoint(20, 20);
using Journal = std::vector<std::string>;

enum Record
{
    kNormal,
    kInverse,
    kTroisFrames,
};

class KickTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        deux = Bande(kCote, kCote, 2);
        trois = Bande(kCote, kCote, 3);
        registre->kicks.emplace_back(deux, nullptr, 2, 0, 0, nullptr, nullptr, nullptr);
        registre->kicks.emplace_back(deux, nullptr, 2, 1, 0, nullptr, nullptr, nullptr);
        registre->kicks.emplace_back(trois, nullptr, 3, 0, 0, nullptr, nullptr, nullptr);
        Ouvre();
    }
    CKick* Cree(Record r, int rapporte = 0)
    {
        auto* k = registre->InitKick(0, 0, rapporte, kTag, r, 0, 0, &ecouteur, nullptr);
        plugin.Appels();
        return k;
    }
    Journal Lu()
    {
        auto j = ecouteur.journal;
        ecouteur.journal.clear();
        return j;
    }

    SharedPointer<CBitmap> deux, trois;
};

TEST_F(KickTest, AClickReportsPressedThenReleased)
{
    struct Cas
    {
        MouseButton bouton;
        const char* presse;
    };
    const Cas cas[] = {{MouseButton::Left, "IndiqueBoutons(2, 416)"},
                       {MouseButton::Right, "IndiqueBoutons(8, 416)"}};
    Cree(kNormal);
    for (const Cas& c : cas)
    {
        Harnais::Presse(frame, kPoint, c.bouton);
        EXPECT_EQ(FrameA(20, 20), 1);
        Harnais::Deplace(frame, CPoint(300, 300), c.bouton); // off the button: still pressed
        Harnais::Deplace(frame, kPoint, c.bouton);
        EXPECT_EQ(FrameA(20, 20), 1);
        Harnais::Relache(frame, CPoint(300, 300), c.bouton);
        EXPECT_EQ(Lu(), (Journal{"valeur 0.75", "debut", "valeur 0.25", "fin"}));
        EXPECT_EQ(plugin.Appels(), (Journal{c.presse, "IndiqueBoutons(0, 416)"}));
        EXPECT_EQ(FrameA(20, 20), 0);
    }
    // the middle button alone changes nothing: no report, no button state, drawn released
    Harnais::Presse(frame, kPoint, MouseButton::Middle);
    Harnais::Relache(frame, kPoint, MouseButton::Middle);
    EXPECT_TRUE(Lu().empty());
    EXPECT_TRUE(plugin.Appels().empty());
    EXPECT_EQ(FrameA(20, 20), 0);
    // a cancelled press ends released, and says so
    auto* k = static_cast<CKick*>(frame->getView(0));
    Harnais::Presse(frame, kPoint);
    k->onMouseCancel();
    EXPECT_EQ(Lu(), (Journal{"valeur 0.75", "debut", "valeur 0.25", "fin"}));
    KeyboardEvent touche;
    touche.type = EventType::KeyDown;
    touche.virt = VirtualKey::Return;
    k->onKeyboardEvent(touche);
    EXPECT_FALSE(touche.consumed);
    EXPECT_TRUE(Lu().empty());
}

TEST_F(KickTest, UpdatesAndInverseOrderAsDrawnFrames)
{
    struct Cas
    {
        Record r;
        float valeur;
        int frame;
        float tenue;
    };
    const Cas cas[] = {
        {kNormal, 0.6f, 1, 0.75f},   {kNormal, 0.0f, 0, 0.25f},   {kNormal, std::nanf(""), 0, 0.25f},
        {kInverse, 0.25f, 1, 0.25f}, {kInverse, 0.75f, 0, 0.75f}, {kTroisFrames, 1.0f, 2, 0.75f},
    };
    for (const Cas& c : cas)
    {
        auto* k = Cree(c.r);
        registre->MiseAjourComposantGraphique(kTag, c.valeur);
        EXPECT_EQ(FrameA(20, 20), c.frame) << c.r << " " << c.valeur;
        EXPECT_FLOAT_EQ(k->getValue(), c.tenue);
        registre->removeParameterListener(kTag, k);
        frame->removeView(k);
    }
}

TEST_F(KickTest, IndexReportingIsAskedFor)
{
    auto* muet = Cree(kNormal, 0);
    auto* parlant = Cree(kNormal, 1);
    EXPECT_EQ(muet->GetIndexVST(20, 20), -1);
    EXPECT_EQ(parlant->GetIndexVST(20, 20), kTag);
    EXPECT_EQ(parlant->GetIndexVST(0, 20), -1); // the frame zone is moved by the offset point (1, 0)
    EXPECT_EQ(parlant->GetIndexVST(40, 20), kTag);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_EQ(parlant->GetIndexVST(20, 20), -1);
    EXPECT_EQ(registre->InitKick(0, 0, 1, kTag, 3, 0, 0, &ecouteur, nullptr), nullptr);
}
} // namespace
