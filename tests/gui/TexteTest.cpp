// The two text widgets: the display's prefix and value text fetched at draw time, cut at 255; the
// field's text from the plug-in at each update, focus at a press (also a second press while editing),
// the factory's colours, hiding, moving.
#include "FixtureWidgets.h"
#include "gui/AfficheTexte.h"
#include "gui/EditTexte.h"

#include <cstring>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 30;
const CColor kFond(10, 20, 30, 255);
const CColor kPolice(200, 210, 220, 255);

class TexteTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        fond = Bande(100, 20, 1);
        const std::string long_(300, 'p');
        registre->textes.emplace_back(fond, 0, nullptr, kPolice, kFond, "v = ");
        registre->textes.emplace_back(fond, 0, nullptr, kPolice, kFond, nullptr);
        registre->textes.emplace_back(fond, 0, nullptr, kPolice, kFond, long_.c_str());
        derriere = new Derriere;
        frame->addView(derriere);
        Ouvre();
    }
    SharedPointer<CBitmap> fond;
    Derriere* derriere = nullptr;
};

TEST_F(TexteTest, TheDisplayDrawsItsPrefixAndTheValueTextOfDrawTime)
{
    struct Cas
    {
        int type;
        std::string attendu;
    };
    const Cas cas[] = {{0, "v = reponse"}, {1, "reponse"}, {2, std::string(255, 'p')}};
    for (const Cas& c : cas)
    {
        auto* t = registre->InitAfficheTexte(0, 100 * c.type, kTag + c.type, c.type, &ecouteur, nullptr);
        EXPECT_EQ(t->getViewSize(), CRect(0, 100 * c.type, 100, 100 * c.type + 20));
        EXPECT_NE(t->getBackColor(), kFond); // not applied
        EXPECT_EQ(t->getFontColor(), kPolice);
        plugin.Appels();
        registre->MiseAjourComposantGraphique(kTag + c.type, 0.3f);
        Harnais::Dessine(frame);
        EXPECT_EQ(t->TexteCompose(), c.attendu);
        const auto appels = plugin.Appels();
        EXPECT_NE(
            std::find(appels.begin(), appels.end(), "ParamToValue(" + std::to_string(kTag + c.type) + ")"),
            appels.end());
        EXPECT_EQ(t->GetIndexVST(10, 100 * c.type + 10), -1);
    }
}

TEST_F(TexteTest, TheFieldShowsThePluginTextAndTakesEveryPress)
{
    auto* t = registre->InitEditTexte(10, 10, kTag, 1, &ecouteur, nullptr);
    EXPECT_EQ(t->getBackColor(), kFond);
    EXPECT_EQ(t->getText(), "");
    registre->MiseAjourComposantGraphique(kTag, 0.3f);
    EXPECT_EQ(t->getText(), "reponse");
    Harnais::Presse(frame, CPoint(20, 20));
    Harnais::Relache(frame, CPoint(20, 20));
    EXPECT_EQ(frame->getFocusView(), t);
    Harnais::Presse(frame, CPoint(30, 20));
    Harnais::Relache(frame, CPoint(30, 20));
    EXPECT_EQ(derriere->presses, 0);
    frame->setFocusView(nullptr);
    t->setNewPosition(50, 60);
    EXPECT_EQ(t->getViewSize(), CRect(50, 60, 150, 80));
    registre->AddRemoveComposant(kTag, 0);
    registre->AddRemoveComposant(kTag, 0);
    EXPECT_EQ(t->getParentView(), nullptr);
    registre->AddRemoveComposant(kTag, 1);
    EXPECT_EQ(t->getParentView(), frame);
}
} // namespace
