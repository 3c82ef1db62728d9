// What the editor asks to redraw at each idle while the host automates (the rectangles the harness's
// windowless frame records): a value change redraws its control's rectangle alone, several changes of
// one control in one idle redraw it once, and a hidden window redraws nothing until it is seen again,
// then shows the state reached meanwhile.
#include "FixtureEditeur.h"

#include "state/IndexParametres.h"

#include <thread>
#include <vector>

using namespace VSTGUI;

namespace
{
class DessinIdle : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        ASSERT_TRUE(Ouvre());
        Idle(3); // the opening's full push, the first marks
        Harnais::RectanglesInvalides(frame);
    }
    CControl* Controle(int tag)
    {
        for (uint32_t i = 0; i < frame->getNbViews(); ++i)
            if (auto* c = dynamic_cast<CControl*>(frame->getView(i)); c && c->getTag() == tag) return c;
        return nullptr;
    }
    // The host's automation, from a thread of its own as hosts do, then one idle.
    std::vector<CRect> Automatise(const std::vector<std::pair<int, float>>& valeurs)
    {
        std::thread hote(
            [&]
            {
                for (auto [index, v] : valeurs)
                    plugin->setParameter(index, v);
            });
        hote.join();
        Idle(1);
        return Harnais::RectanglesInvalides(frame);
    }
};
} // namespace

TEST_F(DessinIdle, EachIdleRedrawsTheChangedControlsOnceEach)
{
    struct stCas
    {
        const char* nom;
        std::vector<std::pair<int, float>> valeurs;
        std::vector<int> redessines;
    };
    const stCas table[] = {
        {"one value", {{kKNOB_PLAYER1, 0.3f}}, {kKNOB_PLAYER1}},
        {"four values of one knob",
         {{kKNOB_PLAYER2, 0.1f}, {kKNOB_PLAYER2, 0.2f}, {kKNOB_PLAYER2, 0.3f}, {kKNOB_PLAYER2, 0.4f}},
         {kKNOB_PLAYER2}},
        {"two knobs, twice each",
         {{kKNOB_PLAYER3, 0.6f}, {kKNOB_PLAYER4, 0.6f}, {kKNOB_PLAYER3, 0.7f}, {kKNOB_PLAYER4, 0.7f}},
         {kKNOB_PLAYER3, kKNOB_PLAYER4}},
        {"the value it already shows", {{kKNOB_PLAYER1, 0.3f}}, {}},
    };
    for (const stCas& c : table)
    {
        SCOPED_TRACE(c.nom);
        const auto rectangles = Automatise(c.valeurs);
        ASSERT_EQ(rectangles.size(), c.redessines.size());
        for (std::size_t i = 0; i < c.redessines.size(); ++i)
        {
            CControl* controle = Controle(c.redessines[i]);
            ASSERT_NE(controle, nullptr);
            bool trouve = false;
            for (const CRect& r : rectangles)
                trouve |= r == controle->getViewSize();
            EXPECT_TRUE(trouve) << c.redessines[i];
        }
        EXPECT_TRUE(Automatise({}).empty()) << "the next quiet idle";
    }
}

TEST_F(DessinIdle, AHiddenWindowDrawsNothingAndCatchesUpWhenSeen)
{
    editeur->fenetreCachee = true;
    Idle(1);
    Harnais::RectanglesInvalides(frame);
    for (float v : {0.2f, 0.5f, 0.8f})
        EXPECT_TRUE(Automatise({{kKNOB_PLAYER1, v}, {kKNOB_PLAYER5, 1.0f - v}}).empty()) << v;
    // The controls follow all the same: only their drawing waits.
    EXPECT_FLOAT_EQ(Controle(kKNOB_PLAYER1)->getValueNormalized(), 0.8f);
    editeur->fenetreCachee = false;
    const auto rectangles = Automatise({});
    ASSERT_FALSE(rectangles.empty());
    CRect union_;
    for (const CRect& r : rectangles)
        union_.unite(r);
    EXPECT_EQ(union_, frame->getViewSize());
    EXPECT_TRUE(Automatise({}).empty());
}
