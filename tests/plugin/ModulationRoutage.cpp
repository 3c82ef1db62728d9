// Modulation routing programming through the parameter model: the matrix disconnects before it
// connects, pressure paths, the noise/LFO-2 exchange, the pads and the model switch round trip.

#include "PluginFixture.h"

#include <vector>

namespace
{
using stRoute = CAlgoTeskVd::stRouteJournal;

std::vector<stRoute> Journal(CAlgoTeskVd& m)
{
    std::vector<stRoute> r;
    for (int i = 0; i < m.NbrJournalRoutes(); ++i)
        r.push_back(m.JournalRoute(i));
    m.EffaceJournalRoutes();
    return r;
}
} // namespace

class ModulationRoutage : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        TermineDemarrage();
    }
    CAlgoTeskVd& m() { return mPlugin->Algo(); }
};

TEST_F(ModulationRoutage, MatrixDisconnectsUnderTheOldChoiceBeforeConnecting)
{
    mPlugin->setParameter(273, 6.0f); // LFO 1
    mPlugin->setParameter(274, 7.0f); // LFO 2
    mPlugin->setParameter(276, 3.0f); // slot 1: envelope 1 sustain (190)
    mPlugin->setParameter(222, 1.0f);
    mPlugin->setParameter(226, 1.0f);
    EXPECT_EQ(m().EtatSourceConnecte(0, 1), 2);
    EXPECT_EQ(m().EtatSourceConnecte(1, 1), 2);
    m().EffaceJournalRoutes();
    mPlugin->setParameter(276, 5.0f); // envelope 2 attack (200)
    std::vector<stRoute> j = Journal(m());
    int dernierOff = -1, premierOn = -1;
    for (int i = 0; i < static_cast<int>(j.size()); ++i)
    {
        if (j[i].action == 0 && j[i].destination == 190) dernierOff = i;
        if (j[i].action == 1 && j[i].destination == 200 && premierOn < 0) premierOn = i;
    }
    ASSERT_GE(dernierOff, 0);
    ASSERT_GE(premierOn, 0);
    EXPECT_LT(dernierOff, premierOn);
    int offs = 0;
    for (const stRoute& r : j)
        offs += r.action == 0 && r.destination == 190 ? 1 : 0;
    EXPECT_EQ(offs, 2); // both rows
    EXPECT_EQ(m().EtatSourceConnecte(0, 1), 2);
}

TEST_F(ModulationRoutage, PressurePathsAndTheNoiseLfo2Exchange)
{
    mPlugin->setParameter(216, 0.0f);
    mPlugin->setParameter(192, 1.0f);
    EXPECT_EQ(m().EtatSlotConnecte(0, 0), 1); // the wheel path takes the switch as on(…)
    EXPECT_EQ(m().EtatSlotConnecte(0, 1), 0); // pressure off
    mPlugin->setParameter(216, 1.0f);
    EXPECT_EQ(m().EtatSlotConnecte(0, 1), 1);

    mPlugin->setParameter(268, 0.0f);
    mPlugin->setParameter(202, 1.0f);         // second row, slot 4
    EXPECT_EQ(m().EtatSlotConnecte(2, 4), 2); // noise
    EXPECT_EQ(m().EtatSlotConnecte(1, 4), 0);
    m().EffaceJournalRoutes();
    mPlugin->setParameter(268, 1.0f); // LFO 2 takes the row: the noise row goes off first
    std::vector<stRoute> j = Journal(m());
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front().action, 0);
    EXPECT_EQ(j.front().source, 44);
    EXPECT_EQ(m().EtatSlotConnecte(2, 4), 0);
    EXPECT_EQ(m().EtatSlotConnecte(1, 4), 2);
}

TEST_F(ModulationRoutage, PadAmountsAndTheModelRoundTrip)
{
    mPlugin->setParameter(272, 0.0f);
    mPlugin->setParameter(279, 10.0f); // horizontal pad, assignment 0: cutoff
    mPlugin->setParameter(139, 0.25f);
    EXPECT_EQ(m().DestinationStick(1, 0), 271);
    m().EffaceJournalRoutes();
    mPlugin->setParameter(272, 1.0f);
    EXPECT_NEAR(mPlugin->getParameter(139), 0.625f, 1e-6f);
    std::vector<stRoute> j = Journal(m());
    bool vu = false;
    for (const stRoute& r : j)
        if (r.action == 2 && r.source == 158 && r.destination == 271)
        {
            vu = true;
            EXPECT_NEAR(r.amount, 0.25f * 48.0f, 1e-4f);
        }
    EXPECT_TRUE(vu);
    EXPECT_EQ(m().TypeModulation(), 0);
    mPlugin->setParameter(272, 0.0f);
    EXPECT_NEAR(mPlugin->getParameter(139), 0.25f, 1e-6f);
    EXPECT_EQ(m().TypeModulation(), 1);
    // A negative position survives the round trip through the unipolar form.
    mPlugin->setParameter(272, 1.0f);
    mPlugin->setParameter(139, 0.25f); // -0.5
    mPlugin->setParameter(272, 0.0f);
    EXPECT_NEAR(mPlugin->getParameter(139), 0.5f, 1e-6f);
    mPlugin->setParameter(272, 1.0f);
    EXPECT_NEAR(mPlugin->getParameter(139), 0.25f, 1e-6f);
}

TEST_F(ModulationRoutage, HostChangesAfterAReprogrammingStillApply)
{
    mPlugin->setParameter(194, 1.0f);
    EXPECT_EQ(m().EtatSlotConnecte(0, 3), 2);
    mPlugin->setParameter(195, 1.0f);
    EXPECT_EQ(m().EtatSlotConnecte(0, 4), 2);
    mPlugin->setParameter(194, 0.0f);
    EXPECT_EQ(m().EtatSlotConnecte(0, 3), 0);
}
