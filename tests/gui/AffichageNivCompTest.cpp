// The compressor level display: setter sequences as drawn curves and crosses (the shared ring, the two
// slots left out, the one-time clear), ignored indices, looks, the release report, hiding and the copy.
#include "gui/AffichageNivComp.h"
#include "FixtureWidgets.h"

#include <vstgui/lib/cviewcontainer.h>

using namespace VSTGUI;
using BandesNumerotees::Uni;

namespace
{
constexpr int kTag = 50;
constexpr int kX = 100, kY = 100;
constexpr int kTaille = 100;
using Journal = std::vector<std::string>;

class AffichageNivCompTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        fond = Uni(kTaille, kTaille, CColor(0, 0, 80, 255));
        registre->niveaux.emplace_back(fond, 2);
        registre->niveaux.emplace_back(fond, 12); // more rows than the display holds
        Ouvre();
        conteneur = new CViewContainer(CRect(0, 0, 400, 400));
        frame->addView(conteneur);
        a = registre->InitAffichageNivComp(kX, kY, kTag, 0, &ecouteur, conteneur);
    }
    // What is drawn about (x, y) of the picture: 'g' a green cross, 'n' a black curve, '.' the background.
    char Vu(int x, int y)
    {
        a->invalid();
        auto image = Harnais::Dessine(frame);
        int vert = 0, bleu = 255;
        for (int d = -1; d <= 1; ++d)
            for (int e = -1; e <= 1; ++e)
            {
                const CColor c = Harnais::Pixel(image, kX + x + d, kY + y + e);
                vert = std::max<int>(vert, c.green);
                bleu = std::min<int>(bleu, c.blue);
            }
        return vert > 100 ? 'g' : bleu < 40 ? 'n' : '.';
    }

    SharedPointer<CBitmap> fond;
    CViewContainer* conteneur = nullptr;
    CAffichageNivComp* a = nullptr;
};

TEST_F(AffichageNivCompTest, CurvesAndTheRingOfLevelPointsAreDrawn)
{
    EXPECT_EQ(a->getViewSize(), CRect(kX, kY, kX + kTaille, kY + kTaille));
    EXPECT_TRUE(a->getTransparency());
    EXPECT_EQ(Vu(50, 50), '.');
    EXPECT_EQ(Vu(1, 98), 'g'); // the fresh crosses, all at the lower left corner
    // row 0's curve through (0, 0.5), (0.5, 0.5), (1, 1): two segments; row 1 stays empty
    a->SetNbThrehold(0, 3);
    a->SetThreshold(0, 0, 0.0f, 0.5f);
    a->SetThreshold(0, 1, 0.5f, 0.5f);
    a->SetThreshold(0, 2, 1.0f, 1.0f);
    a->SetThreshold(1, 0, 0.2f, 0.8f);
    a->SetThreshold(8, 0, 0.5f, 0.1f); // ignored
    a->SetThreshold(0, 8, 0.5f, 0.1f);
    EXPECT_EQ(Vu(25, 50), 'n');
    EXPECT_EQ(Vu(75, 25), 'n');
    EXPECT_EQ(Vu(20, 20), '.');
    EXPECT_EQ(Vu(50, 90), '.');
    // three points into row 0: slots 0, 1, 2; the newest (2) and the one at the write position are left out
    struct Point
    {
        float x, y;
        int px, py;
    };
    const Point points[] = {{0.3f, 0.3f, 30, 70}, {0.6f, 0.6f, 60, 40}, {0.8f, 0.2f, 80, 80}};
    for (const Point& p : points)
        a->SetValueComp(0, p.x, p.y);
    a->SetValueComp(CAffichageNivComp::kLignesMax, 0.5f, 0.5f); // ignored
    EXPECT_EQ(a->PositionEcriture(), 3);
    EXPECT_EQ(Vu(30, 70), 'g');
    EXPECT_EQ(Vu(60, 40), 'g');
    EXPECT_EQ(Vu(80, 80), '.');
    // row 1 fed in turn takes the next slot: the write position is shared
    a->SetValueComp(1, 0.3f, 0.9f);
    EXPECT_EQ(a->PositionEcriture(), 4);
    for (int k = 0; k < 16; ++k)
        a->SetValueComp(0, 0.1f, 0.1f);
    EXPECT_EQ(a->PositionEcriture(), 0); // 20 calls later, back at slot 0
    // the first clear empties row 0 only, a second clear does nothing
    a->ReinitValueComp(0);
    a->SetValueComp(1, 0.6f, 0.6f);
    a->SetValueComp(1, 0.0f, 0.0f);
    a->ReinitValueComp(1);
    EXPECT_EQ(a->PositionEcriture(), 2);
    EXPECT_EQ(Vu(30, 70), '.');
    EXPECT_EQ(Vu(30, 10), 'g'); // row 1's point of slot 3, kept
}

TEST_F(AffichageNivCompTest, LooksReleasesHidingAndCopies)
{
    auto image1 = Uni(kTaille, kTaille, CColor(90, 0, 0, 255));
    a->ChangementTypeComposant(kTag, 1); // no image 1: unchanged
    EXPECT_EQ(a->getBackground(), fond.get());
    a->setImageBouton(1, image1);
    a->setImageBouton(3, image1); // ignored
    a->setImageBouton(2, nullptr);
    a->ChangementTypeComposant(kTag, 1);
    EXPECT_EQ(a->getBackground(), image1.get());
    EXPECT_EQ(Vu(50, 50), '.'); // the drawing keeps image 0
    plugin.Appels();
    Harnais::Presse(frame, CPoint(kX + 50, kY + 50));
    Harnais::Deplace(frame, CPoint(kX + 60, kY + 50));
    Harnais::Relache(frame, CPoint(kX + 60, kY + 50));
    EXPECT_EQ(plugin.Appels(), (Journal{"IndiqueBoutons(0, 50)"}));
    EXPECT_TRUE(ecouteur.journal.empty());
    // hidden and shown in its container, each once
    for (int affiche : {0, 0, 1, 1})
    {
        registre->AddRemoveComposant(kTag, affiche);
        EXPECT_EQ(a->getParentView(), affiche ? conteneur : nullptr);
    }
    EXPECT_EQ(conteneur->getNbViews(), 1u);
    auto* copie = static_cast<CAffichageNivComp*>(a->newCopy());
    EXPECT_EQ(copie->PositionEcriture(), a->PositionEcriture());
    frame->addView(copie); // the copy starts detached, so it attaches
    EXPECT_EQ(copie->getParentView(), frame);
    Harnais::Dessine(frame);
    frame->removeView(copie);
    // a record of twelve rows draws eight; an index outside the catalogue builds nothing
    auto* grand = registre->InitAffichageNivComp(0, 0, kTag + 1, 1, &ecouteur, nullptr);
    for (int r = 0; r < 12; ++r)
        grand->SetValueComp(r, 0.5f, 0.5f);
    EXPECT_EQ(grand->PositionEcriture(), 8);
    Harnais::Dessine(frame);
    EXPECT_EQ(registre->InitAffichageNivComp(0, 0, kTag, 2, &ecouteur, nullptr), nullptr);
}
} // namespace
