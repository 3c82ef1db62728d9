// A click on a switch as a host delivers it: inside the host's editor idle call (the frame's events are
// pumped there, with the plug-in's lock held). The host hears the gesture's begin, then its value, then
// its end, whether the press and the release come in one idle call or in two.
#include "HoteEcoute.h"
#include "state/IndexParametres.h"

#include <functional>
#include <vstgui/lib/cframe.h>

using namespace VSTGUI;

namespace
{
// The editor running the test's events inside the next idle the host asks for.
class EditeurDansHote : public EditeurTest
{
public:
    using EditeurTest::EditeurTest;
    void idle() override
    {
        if (auto f = std::move(pendant))
        {
            pendant = nullptr;
            f();
        }
        EditeurTest::idle();
    }
    std::function<void()> pendant;
};

class GesteHote : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        auto* p = RemplacePlugin<CTeskVdEcoute>();
        dansHote = new EditeurDansHote(p, 2);
        editeur = dansHote;
        p->RemplaceEditeur(editeur);
        ASSERT_TRUE(Ouvre());
        Idle();
        gAppelsHote.clear();
    }
    CPoint Centre(int tag) const
    {
        for (uint32_t i = 0; i < frame->getNbViews(); ++i)
            if (auto* c = dynamic_cast<CControl*>(frame->getView(i)); c && c->getTag() == tag)
                return c->getViewSize().getCenter();
        ADD_FAILURE() << "no control " << tag;
        return {};
    }
    // The host's editor idle, with `evenements` pumped inside it.
    void IdleHote(std::function<void()> evenements)
    {
        dansHote->pendant = std::move(evenements);
        plugin->dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    }

    EditeurDansHote* dansHote = nullptr;
};
} // namespace

TEST_F(GesteHote, ASwitchClickReachesTheHostAsBeginValueEnd)
{
    for (int tag : {kARP_ON, kDELAY_ON, kKEYB_HOLD})
        for (bool unSeulIdle : {true, false})
        {
            SCOPED_TRACE(testing::Message() << tag << (unSeulIdle ? " in one idle" : " in two idles"));
            gAppelsHote.clear();
            const CPoint centre = Centre(tag);
            if (unSeulIdle)
                IdleHote(
                    [&]
                    {
                        Harnais::Presse(frame, centre);
                        Harnais::Relache(frame, centre);
                    });
            else
            {
                IdleHote([&] { Harnais::Presse(frame, centre); });
                IdleHote([&] { Harnais::Relache(frame, centre); });
            }
            ASSERT_GE(gAppelsHote.size(), 3u);
            EXPECT_EQ(gAppelsHote.front().opcode, audioMasterBeginEdit);
            EXPECT_EQ(gAppelsHote.back().opcode, audioMasterEndEdit);
            for (std::size_t i = 1; i + 1 < gAppelsHote.size(); ++i)
                EXPECT_EQ(gAppelsHote[i].opcode, audioMasterAutomate) << i;
            for (const stAppelHote& a : gAppelsHote)
                EXPECT_EQ(a.index, tag);
            EXPECT_EQ(gAppelsHote[gAppelsHote.size() - 2].valeur, plugin->getParameter(tag));
        }
}
