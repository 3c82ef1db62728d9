// The draggable container on a headless frame of 400 x 300: drag steps through the frame's own event
// entry, each one kept or dropped per axis against the frame's edges and the top bar.
#include "editor/ViewContainerDrag.h"
#include "../gui/EnvironnementGui.h"
#include "harnais/HarnaisGui.h"

#include <vstgui/lib/cframe.h>
#include <vstgui/lib/controls/cbuttons.h>

using namespace VSTGUI;

namespace
{
constexpr int kLargeurCadre = 400;
constexpr int kHauteurCadre = 300;
constexpr int kLargeur = 100;
constexpr int kHauteur = 50;

class FixtureDrag : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        frame = new CFrame(CRect(0, 0, kLargeurCadre, kHauteurCadre), nullptr);
        ASSERT_TRUE(Harnais::OuvreHeadless(frame));
    }
    void TearDown() override
    {
        frame->close();
        GuiFixture::TearDown();
    }
    CViewContainerDrag* Conteneur(CCoord gauche, CCoord haut)
    {
        auto* c = new CViewContainerDrag(CRect(gauche, haut, gauche + kLargeur, haut + kHauteur));
        frame->addView(c);
        return c;
    }
    // A press on the container's background, then one move of (dx, dy) with the button held.
    void Pas(CViewContainerDrag* c, CCoord dx, CCoord dy)
    {
        CPoint p = c->getViewSize().getTopLeft() + CPoint(kLargeur - 5, kHauteur - 5);
        Harnais::Presse(frame, p);
        ASSERT_TRUE(c->EnGlisse());
        Harnais::Deplace(frame, p + CPoint(dx, dy));
        Harnais::Relache(frame, p + CPoint(dx, dy));
    }
    CFrame* frame = nullptr;
};
} // namespace

TEST_F(FixtureDrag, StepsAreKeptOrDroppedPerAxisAtTheEdges)
{
    struct stCas
    {
        CCoord gauche, haut, dx, dy, gaucheAttendue, hautAttendu;
    };
    const stCas cas[] = {
        {2, 100, -5, 0, 2, 100},         // past the left edge: dropped, not stopped at 0
        {2, 100, -2, 0, 0, 100},         // exactly to the left edge
        {100, 35, 0, -10, 100, 35},      // above the top bar
        {100, 35, 0, -5, 100, 30},       // exactly to the top bar
        {2, 100, -5, 20, 2, 120},        // x dropped, y kept
        {295, 245, 10, -20, 295, 225},   // right edge: x dropped; y kept
        {100, 245, 10, 10, 110, 245},    // bottom edge: y dropped; x kept
        {100, 100, 0.9, -0.9, 100, 100}, // fractions truncate toward zero
        {100, 100, 30.7, 40.2, 130, 140},
    };
    for (const stCas& k : cas)
    {
        CViewContainerDrag* c = Conteneur(k.gauche, k.haut);
        Pas(c, k.dx, k.dy);
        EXPECT_EQ(c->getViewSize().left, k.gaucheAttendue) << k.gauche << "," << k.haut << " by " << k.dx;
        EXPECT_EQ(c->getViewSize().top, k.hautAttendu) << k.gauche << "," << k.haut << " by " << k.dy;
        EXPECT_EQ(c->getViewSize().getWidth(), kLargeur);
        EXPECT_EQ(c->getMouseableArea(), c->getViewSize());
        EXPECT_FALSE(c->EnGlisse());
        frame->removeView(c);
    }
}

TEST_F(FixtureDrag, ADroppedStepStillMovesTheLastPoint)
{
    CViewContainerDrag* c = Conteneur(2, 100);
    const CPoint p(90, 140);
    Harnais::Presse(frame, p);
    Harnais::Deplace(frame, p + CPoint(-5, 0)); // dropped
    Harnais::Deplace(frame, p + CPoint(-3, 0)); // +2 from the last point
    Harnais::Relache(frame, p + CPoint(-3, 0));
    EXPECT_EQ(c->getViewSize().left, 4);
}

TEST_F(FixtureDrag, AClickOnAChildNeverMovesTheContainer)
{
    CViewContainerDrag* c = Conteneur(100, 100);
    auto* enfant = new CKickButton(CRect(0, 0, 20, 20), nullptr, 1, nullptr);
    c->addView(enfant);
    Harnais::Presse(frame, CPoint(110, 110));
    EXPECT_FALSE(c->EnGlisse());
    Harnais::Deplace(frame, CPoint(150, 150));
    Harnais::Relache(frame, CPoint(150, 150));
    EXPECT_EQ(c->getViewSize().getTopLeft(), CPoint(100, 100));
}

TEST_F(FixtureDrag, AMoveWithoutAButtonEndsTheDrag)
{
    CViewContainerDrag* c = Conteneur(100, 100);
    CPoint p(190, 140);
    CButtonState gauche(kLButton);
    ASSERT_EQ(c->onMouseDown(p, gauche), kMouseEventHandled);
    ASSERT_TRUE(c->EnGlisse());
    // The release happened outside: the next move comes with no button.
    CPoint ailleurs(250, 200);
    c->onMouseMoved(ailleurs, CButtonState());
    EXPECT_FALSE(c->EnGlisse());
    c->onMouseMoved(ailleurs, gauche);
    EXPECT_EQ(c->getViewSize().getTopLeft(), CPoint(100, 100));
}

TEST_F(FixtureDrag, WithoutAFrameNoDragStarts)
{
    CViewContainerDrag seul(CRect(10, 40, 110, 90));
    CPoint p(50, 60);
    CButtonState gauche(kLButton);
    EXPECT_EQ(seul.onMouseDown(p, gauche), kMouseEventHandled);
    EXPECT_FALSE(seul.EnGlisse());
    CPoint loin(80, 90);
    seul.onMouseMoved(loin, gauche);
    EXPECT_EQ(seul.getViewSize().getTopLeft(), CPoint(10, 40));
}
