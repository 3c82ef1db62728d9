// The step-sequencer display: the layout of rows, beats and steps per beat as hit rectangles; clicks as
// sent values and shown states by button; the zoom mapping; the drawn states, beat lines and division
// marks; the scope's points; out-of-range setters and the copy.
#include "gui/AffichageStepSeq.h"
#include "FixtureWidgets.h"

#include <vstgui/lib/coffscreencontext.h>

using namespace VSTGUI;
using BandesNumerotees::Bande;

namespace
{
constexpr int kTag = 40;
constexpr int kX = 100, kY = 100;
constexpr int kLignes = 2, kCapacite = 8;
using Journal = std::vector<std::string>;

class AffichageStepSeqTest : public FixtureWidgets
{
protected:
    void SetUp() override
    {
        FixtureWidgets::SetUp();
        fond = Bande(400, 100, 1, 1);
        registre->pas.emplace_back(fond, kLignes, kCapacite, 0);
        Ouvre();
        s = registre->InitAffichageStepSeq(kX, kY, kTag, 0, &ecouteur, nullptr);
        // 2 beats of 200 px, rows of 50 px: steps of 50 px, 40 px bands from x 5, rows from y 5, 40 high
        s->SetNbrBeat(2);
        for (int k = 0; k < kCapacite; ++k)
            for (int r = 0; r < kLignes; ++r)
                s->SetTagStep(10 * r + k, k, r);
        plugin.Appels();
    }
    CColor Couleur(int x, int y)
    {
        s->invalid();
        return Harnais::Pixel(Harnais::Dessine(frame), kX + x, kY + y);
    }

    SharedPointer<CBitmap> fond;
    CAffichageStepSeq* s = nullptr;
};

TEST_F(AffichageStepSeqTest, TheLayoutFollowsTheBeatsAndTheStepsPerBeat)
{
    EXPECT_EQ(registre->InitAffichageStepSeq(0, 0, kTag, 1, &ecouteur, nullptr), nullptr);
    EXPECT_EQ(s->getViewSize(), CRect(kX, kY, kX + 400, kY + 100));
    s->SetNbrStepBeat(3, 0, 0); // beat 0 of row 0: three steps a third of a beat wide
    struct Cas
    {
        int step, ligne;
        CRect zone;
    };
    const Cas cas[] = {
        {0, 0, {6, 5, 59, 45}},
        {1, 0, {72, 5, 126, 45}},
        {2, 0, {139, 5, 192, 45}},
        {3, 0, {205, 5, 245, 45}},
        {6, 0, {355, 5, 395, 45}}, // row 0 holds 7 steps
        {0, 1, {5, 55, 45, 95}},
        {7, 1, {355, 55, 395, 95}}, // row 1 holds 8
        {8, 1, {}},
        {0, 2, {}}, // outside the grid
    };
    for (const Cas& c : cas)
        EXPECT_EQ(s->ZoneStep(c.step, c.ligne), c.zone) << c.step << "," << c.ligne;
    // the positions stay those of the last full layout
    EXPECT_EQ(s->GetPositionStep(0, 0, 1), 55);
    EXPECT_EQ(s->GetPositionStep(1, 1, 1), 55);
    EXPECT_EQ(s->GetPositionStep(0, 0, 99), 0);
    s->SetNbrBeat(1);
    EXPECT_EQ(s->GetPositionStep(0, 0, 1), 146);          // one 400 px beat of 3 steps: x 13 + 133.3
    EXPECT_EQ(s->ZoneStep(3, 0), CRect(205, 5, 245, 45)); // steps past the layout keep their rectangles
    // no beats, a bad beat index or a steps count of 0 lay out nothing new and divide by nothing
    s->SetNbrBeat(0);
    s->SetNbrStepBeat(4, 9, 0);
    s->SetNbrStepBeat(0, 0, 1);
    EXPECT_EQ(s->ZoneStep(0, 0), CRect(13, 5, 119, 45));
    Couleur(0, 0);
}

TEST_F(AffichageStepSeqTest, AClickSendsTheToggledStateAndOnlyTheLeftButtonShowsIt)
{
    struct Cas
    {
        MouseButton bouton;
        Modifiers modifs;
        int avant, apres;
        const char* indique;
        const char* envoi;
    };
    const Cas cas[] = {
        {MouseButton::Left, {}, 0, 1, "IndiqueBoutons(2, 40)", "setParameterAutomated(11, 1)"},
        {MouseButton::Left, {}, 1, 0, "IndiqueBoutons(2, 40)", "setParameterAutomated(11, 0)"},
        {MouseButton::Right, {}, 0, 0, "IndiqueBoutons(8, 40)", "setParameterAutomated(11, 1)"},
        {MouseButton::Left, Modifiers(ModifierKey::Shift), 0, 1, "IndiqueBoutons(18, 40)",
         "setParameterAutomated(11, 1)"},
        {MouseButton::Left, {}, 2, 1, "IndiqueBoutons(2, 40)", "setParameterAutomated(11, 1)"},
    };
    const CPoint step1ligne1(kX + 75, kY + 75);
    for (const Cas& c : cas)
    {
        s->SetActifStep(c.avant, 1, 1);
        Harnais::Presse(frame, step1ligne1, c.bouton, c.modifs);
        Harnais::Relache(frame, step1ligne1, c.bouton, c.modifs);
        EXPECT_EQ(s->EtatStep(1, 1), c.apres);
        EXPECT_EQ(plugin.Appels(), (Journal{c.indique, c.envoi, "IndiqueBoutons(0, 40)"}));
    }
    // the edges of a step, and a gap between steps
    struct Bord
    {
        CPoint ou;
        bool touche;
    };
    const Bord bords[] = {{{kX + 55, kY + 75}, true},
                          {{kX + 95, kY + 75}, false},
                          {{kX + 75, kY + 55}, false},
                          {{kX + 75, kY + 95}, true},
                          {{kX + 50, kY + 75}, false}};
    for (const Bord& b : bords)
    {
        Harnais::Presse(frame, b.ou);
        Harnais::Relache(frame, b.ou);
        EXPECT_EQ(plugin.Appels().size(), b.touche ? 3u : 2u) << b.ou.x << "," << b.ou.y;
    }
    EXPECT_TRUE(ecouteur.journal.empty());
}

TEST_F(AffichageStepSeqTest, ZoomMapsAndClampsToTheWidth)
{
    struct Cas
    {
        float zoom, position;
        int x, dedans, dehors; // TraiteZoomInH(x), TraiteZoomOutH(x)
    };
    const Cas cas[] = {
        {0.5f, 0.7f, 123, 123, 123},       {1.0f, 1.0f, 400, 400, 400}, {2.0f, 1.0f, 200, 0, 300},
        {2.0f, 1.0f, 400, 400, 400},       {2.0f, 1.0f, 100, 0, 250},   {2.0f, 0.0f, 300, 400, 150},
        {std::nanf(""), 0.5f, 77, 77, 77},
    };
    for (const Cas& c : cas)
    {
        s->setZoom(c.zoom, c.position);
        EXPECT_EQ(s->TraiteZoomInH(c.x), c.dedans) << c.zoom << " " << c.position << " " << c.x;
        EXPECT_EQ(s->TraiteZoomOutH(c.x), c.dehors) << c.zoom << " " << c.position << " " << c.x;
    }
    // zoomed, the layout's rectangles follow: step 4 (x 205 to 245) of the right half
    s->setZoom(2.0f, 1.0f);
    s->SetNbrBeat(2);
    EXPECT_EQ(s->ZoneStep(4, 0), CRect(10, 5, 90, 45));
}

TEST_F(AffichageStepSeqTest, StatesBeatLinesAndDivisionMarksAreDrawn)
{
    struct Cas
    {
        int actif, surbrillance;
        CColor fond;
    };
    const Cas cas[] = {
        {0, 0, {80, 80, 80, 255}},
        {0, 1, {130, 130, 130, 255}},
        {1, 0, {143, 196, 231, 255}},
        {1, 1, {100, 100, 100, 255}},
    };
    for (const Cas& c : cas)
    {
        s->SetActifStep(c.actif, 2, 0);
        s->SetHighlightStep(2, 0, c.surbrillance);
        EXPECT_EQ(Couleur(112, 25), c.fond) << c.actif << c.surbrillance; // step 2 of row 0: x 105 to 145
    }
    EXPECT_EQ(Couleur(200, 50), kWhiteCColor); // the beat line between the beats
    EXPECT_EQ(Couleur(0, 50), kWhiteCColor);
    // step 0 of row 1 (x 5 to 45): no mark with 0 divisions, three at the band's quarters with 3
    s->SetDivisionStep(0, 0, 1);
    EXPECT_EQ(Couleur(25, 75), CColor(80, 80, 80, 255));
    s->SetDivisionStep(3, 0, 1);
    for (int x : {15, 25, 35})
        EXPECT_EQ(Couleur(x, 75), CColor(133, 133, 133, 255)) << x;
    EXPECT_EQ(Couleur(20, 75), CColor(80, 80, 80, 255));
    // out-of-range setters are ignored
    s->SetActifStep(1, kCapacite, 0);
    s->SetDivisionStep(1, -1, 0);
    s->SetTagStep(1, 0, kLignes);
    EXPECT_EQ(s->EtatStep(kCapacite, 0), 0);
    // a copy owns its steps
    auto* copie = static_cast<CAffichageStepSeq*>(s->newCopy());
    s->SetActifStep(0, 2, 0);
    EXPECT_EQ(copie->EtatStep(2, 0), 1);
    frame->addView(copie); // the copy starts detached, so it attaches
    EXPECT_EQ(copie->getParentView(), frame);
    Harnais::Dessine(frame);
    frame->removeView(copie);
}

TEST_F(AffichageStepSeqTest, TheScopeChainsPointImagesTowardEachSample)
{
    auto point = Bande(2, 2, 1, 200);
    // H 100: amplitude 33 about the middle 50; value 0.5 at y 34, -0.5 at y 67
    s->SetScope(point, {0.5f, 0.5f, 0.5f, -0.5f}, {1.0f, 1.0f, 0.0f, 1.0f}, 100);
    auto contexte = COffscreenContext::create(CPoint(400, 100), 1.0);
    contexte->beginDraw();
    s->AfficheScope(contexte);
    contexte->endDraw();
    auto image = shared(contexte->getBitmap());
    const auto bleu = [&](int x, int y) { return Harnais::Pixel(image, x, y).blue == 200; };
    EXPECT_TRUE(bleu(100, 33)); // sample 0, the point's top-left half a point above
    EXPECT_TRUE(bleu(99, 33));  // sample 1, one column left
    EXPECT_FALSE(bleu(98, 33)); // sample 2 at opacity 0
    // sample 3 at x 97 drops 33 px: a vertical run of points down from the pen
    for (int y : {40, 60, 66})
        EXPECT_TRUE(bleu(97, y)) << y;
    EXPECT_FALSE(bleu(97, 70));
    // a write position beyond the width starts at 0, where nothing is drawn
    s->SetScope(point, {0.5f}, {1.0f}, 400);
    s->AfficheScope(contexte);
}
} // namespace
