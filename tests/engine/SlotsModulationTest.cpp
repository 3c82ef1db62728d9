// Front-panel modulation slots, the generic matrix and the pad axes: the route each slot makes in every
// state and model, the velocity rebuild between keyboard and sequencer velocity, and the pad conversion.

#include "MoteurFixture.h"

#include <gtest/gtest.h>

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
// Action, source, destination, sub-index, voices of each route change.
std::vector<std::vector<int>> Cles(const std::vector<stRoute>& j)
{
    std::vector<std::vector<int>> r;
    for (const stRoute& x : j)
        r.push_back({x.action, x.source, x.destination, x.sousIndex, x.voix});
    return r;
}
} // namespace

TEST(SlotsModulation, SwitchStatesDisconnectReconnectAndNegate)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    m.EffaceJournalRoutes();
    m.SetModulationLFO1(3, 0.5f, 2, 0);
    std::vector<stRoute> j = Journal(m);
    EXPECT_EQ(Cles(j), (std::vector<std::vector<int>>{{1, 107, 0, 161, -1}, {2, 107, 0, 161, -1}}));
    EXPECT_FLOAT_EQ(j[1].amount, 24.0f);
    m.SetModulationLFO1(3, 0.5f, 1, 0); // the other sign: disconnect, connect, negated amount
    j = Journal(m);
    EXPECT_EQ(Cles(j), (std::vector<std::vector<int>>{
                           {0, 107, 0, 161, -1}, {1, 107, 0, 161, -1}, {2, 107, 0, 161, -1}}));
    EXPECT_FLOAT_EQ(j[2].amount, -24.0f);
    m.SetModulationLFO1(3, 0.5f, 1, 0); // same state: amount only
    EXPECT_EQ(Cles(Journal(m)), (std::vector<std::vector<int>>{{2, 107, 0, 161, -1}}));
    // The amount setter: scaled slots follow, depth slots keep their table value.
    m.SetModulationLFO1(0, 0.5f, 2, 0);
    j = Journal(m);
    EXPECT_EQ(j.back().source, 76);
    EXPECT_EQ(j.back().destination, 235);
    EXPECT_FLOAT_EQ(j.back().amount, -1.0f);
    m.SetModulationAmountLFO1(0.25f);
    j = Journal(m);
    for (const stRoute& r : j)
        EXPECT_NE(r.destination, 235);
    for (const stRoute& r : j)
        if (r.destination == 0)
        {
            EXPECT_FLOAT_EQ(r.amount, -12.0f);
        }
    EXPECT_EQ(m.EtatSlotConnecte(0, 3), 1);
    // Off removes exactly what was connected; invalid slots and states change nothing.
    m.SetModulationLFO1(3, 0.5f, 0, 0);
    EXPECT_EQ(Cles(Journal(m)), (std::vector<std::vector<int>>{{0, 107, 0, 161, -1}}));
    m.SetModulationLFO1(8, 0.5f, 2, 0);
    m.SetModulationLFO1(2, 0.5f, 2, 0); // destination -1
    m.SetModulationLFO1(4, 0.5f, 3, 0);
    EXPECT_TRUE(Journal(m).empty());
}

TEST(SlotsModulation, Oscillator2DoublingAndTheNoiseLevelRule)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    for (int modele : {0, 1})
    {
        SCOPED_TRACE(modele);
        m.SetTypeModulation(modele);
        m.EffaceJournalRoutes();
        m.SetModulationVCO2(7, 0.5f, 2, 0);
        EXPECT_FLOAT_EQ(Journal(m).back().amount, modele == 0 ? 96.0f : 48.0f);
        m.SetModulationAmountVCO2(0.5f);
        for (const stRoute& r : Journal(m))
            if (r.destination == 271)
            {
                EXPECT_FLOAT_EQ(r.amount, modele == 0 ? 96.0f : 48.0f);
            }
        m.SetModulationVCO2(0, 0.5f, 2, 0); // destination 68: never doubled
        std::vector<stRoute> j = Journal(m);
        EXPECT_FLOAT_EQ(j.back().amount, -1.0f);
        EXPECT_EQ(j.back().source, modele == 0 ? 76 : 77);
        m.SetModulationVCO2(0, 0.5f, 0, 0);
        m.SetModulationVCO2(7, 0.5f, 0, 0);
        // Noise wheel depth route: model 1 takes source 77, model 0 source 76.
        m.SetModulationNoise(0, 0.5f, 2, 0);
        EXPECT_EQ(Journal(m).back().source, modele == 0 ? 76 : 77);
        m.SetModulationNoise(0, 0.5f, 0, 0);
        m.SetModulationNoise(1, 0.5f, 2, 1); // aftertouch: source 88, mode2 1
        j = Journal(m);
        EXPECT_EQ(j.back().source, 88);
        EXPECT_EQ(j[j.size() - 2].mode2, 1);
        m.SetModulationNoise(1, 0.5f, 0, 1);
        Journal(m);
    }
}

TEST(SlotsModulation, GenericMatrixSourcesFollowTheModel)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    struct Cas
    {
        int modele, entreeSource, entreeDestination;
        int source, destination, voix, mode1;
    };
    const Cas cas[] = {
        {0, 1, 10, 61, 271, -1, 0},  {1, 1, 10, 61, 271, -1, 0},  {0, 1, 14, 61, 97, -1, 0},
        {1, 1, 14, 62, 97, -1, 0},   {0, 2, 14, 65, 97, -1, 0},   {1, 2, 14, 66, 97, -1, 0},
        {1, 10, 9, 77, 65, -1, 0},   {1, 2, 19, 66, 235, -1, 2},  {0, 2, 19, 65, 235, -1, 0},
        {0, 8, 10, 148, 271, -8, 0}, {0, 9, 10, 149, 271, -8, 0}, {0, 6, 24, 107, 297, 0, 0},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(testing::Message() << c.modele << " " << c.entreeSource << " " << c.entreeDestination);
        m.SetTypeModulation(c.modele);
        m.EffaceJournalRoutes();
        m.SetModulationSource1(2, c.entreeSource, c.entreeDestination, 0.5f, 2);
        std::vector<stRoute> j = Journal(m);
        ASSERT_EQ(j.size(), 2u);
        EXPECT_EQ(j[0].action, 1);
        EXPECT_EQ(j[0].source, c.source);
        EXPECT_EQ(j[0].destination, c.destination);
        EXPECT_EQ(j[0].sousIndex, 1610 + 2 * 161);
        EXPECT_EQ(j[0].voix, c.voix);
        EXPECT_EQ(j[0].mode1, c.mode1);
        m.SetModulationSource1(2, c.entreeSource, c.entreeDestination, 0.5f, 0);
        j = Journal(m);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0].action, 0);
        EXPECT_EQ(j[0].source, c.source);
    }
    // Amounts: scale 48 for the cutoff, negated at state 1; source 2 has its own sub-indices.
    m.SetModulationSource2(1, 6, 10, 0.5f, 1);
    std::vector<stRoute> j = Journal(m);
    EXPECT_EQ(j.back().sousIndex, 2254 + 161);
    EXPECT_FLOAT_EQ(j.back().amount, -24.0f);
    m.SetModulationAmountSource2(1, 6, 10, 0.25f);
    EXPECT_FLOAT_EQ(Journal(m).back().amount, -12.0f);
    // Entries that name nothing.
    for (int e : {0, 17, 20, 22, -1})
        m.SetModulationSource1(0, e, 10, 0.5f, 2);
    m.SetModulationSource1(0, 6, 0, 0.5f, 2);
    m.SetModulationSource1(0, 6, 47, 0.5f, 2);
    m.SetModulationSource1(4, 6, 10, 0.5f, 2);
    EXPECT_TRUE(Journal(m).empty());
}

TEST(SlotsModulation, VelocityRoutesMoveBetweenKeyboardAndSequencer)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    m.EffaceJournalRoutes();
    m.SetModulationVelocite(5, 1.0f, 2, 0, 0); // slot 5, mode 0: destination 65
    std::vector<stRoute> j = Journal(m);
    for (const stRoute& r : j)
    {
        EXPECT_EQ(r.destination, 65);
        EXPECT_EQ(r.source, 92);
    }
    m.SetModulationVelocite(5, 1.0f, 0, 0, 0);
    m.SetModulationVelocite(5, 1.0f, 2, 1, 0); // mode 1: 67
    EXPECT_EQ(Journal(m).back().destination, 67);
    m.SetModulationVelocite(7, 1.0f, 2, 1, 0); // slot 7: nothing
    EXPECT_TRUE(Journal(m).empty());

    // Recording tracks 1 and 2: those voices leave the keyboard's list... and a forced rebuild moves
    // their velocity route to the sequencer's.
    m.SetSeqVoiceSelect(0, 1, 1, 0, 0, 0, 0, 0);
    m.SetSeqPlay(1);
    m.SetModulationVelocite(5, 1.0f, 2, 1, 1);
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(m.VelociteSequenceur(5, v), v == 1 || v == 2 ? 1 : 0) << v;
    j = Journal(m);
    int vers152 = 0;
    for (const stRoute& r : j)
        if (r.action == 1 && r.source == 152)
        {
            ++vers152;
            EXPECT_EQ(r.mode1, 2);
        }
    EXPECT_EQ(vers152, 2);
    // Back: the rebuild disconnects each voice's own route.
    m.SetSeqPlay(0);
    m.SetModulationVelocite(5, 1.0f, 2, 1, 1);
    j = Journal(m);
    int de152 = 0;
    for (const stRoute& r : j)
        de152 += r.action == 0 && r.source == 152 ? 1 : 0;
    EXPECT_EQ(de152, 2);
    EXPECT_EQ(m.VelociteSequenceur(5, 1), 0);
    m.SetModulationAmountVelocite(0.5f, 1);
    for (const stRoute& r : Journal(m))
        if (r.destination == 67)
        {
            EXPECT_FLOAT_EQ(r.amount, 0.5f);
        }
}

TEST(SlotsModulation, PadAxes)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    m.EffaceJournalRoutes();
    m.SetConnectionStickV(0, 10, 0.5f);
    EXPECT_EQ(Cles(Journal(m)),
              (std::vector<std::vector<int>>{{1, 157, 271, 966, -1}, {2, 157, 271, 966, -1}}));
    EXPECT_EQ(m.DestinationStick(0, 0), 271);
    m.SetConnectionStickV(0, 10, 0.25f); // same entry: amount only
    std::vector<stRoute> j = Journal(m);
    EXPECT_EQ(Cles(j), (std::vector<std::vector<int>>{{2, 157, 271, 966, -1}}));
    EXPECT_FLOAT_EQ(j[0].amount, 12.0f);
    m.SetConnectionStickH(3, 13, 1.0f); // any assignment but 0 is the second
    EXPECT_EQ(Journal(m)[0].sousIndex, 1449);
    m.SetConnectionStickV(0, 0, 0.5f); // entry 0 removes the route
    EXPECT_EQ(Cles(Journal(m)), (std::vector<std::vector<int>>{{0, 157, 271, 966, -1}}));
    EXPECT_EQ(m.DestinationStick(0, 0), -1);
    m.SetConnectionStickV(1, 47, 0.5f);
    m.SetConnectionStickV(1, -1, 0.5f);
    EXPECT_TRUE(Journal(m).empty());
}

TEST(SlotsModulation, TransformStickToMenuExamples)
{
    struct Cas
    {
        float index, amount, modele;
        float indexAttendu, amountAttendu, modeleAttendu;
    };
    const Cas cas[] = {
        {7.0f, 0.75f, 0.0f, 10.0f, 0.875f, 1.0f}, {7.0f, 0.75f, 1.0f, 10.0f, 0.75f, 1.0f},
        {1.0f, 0.75f, 0.0f, 0.0f, 0.5f, 1.0f},    {37.0f, 0.3f, 0.0f, 37.0f, 0.3f, 0.0f},
        {-1.0f, 0.3f, 0.0f, -1.0f, 0.3f, 0.0f},   {2.0f, 1.0f, 0.0f, 13.0f, 0.75f, 1.0f},
    };
    for (const Cas& c : cas)
    {
        float i = c.index, a = c.amount, mo = c.modele;
        CAlgoTeskVd::TransformStickToMenu(&i, &a, &mo);
        EXPECT_FLOAT_EQ(i, c.indexAttendu) << c.index;
        EXPECT_FLOAT_EQ(a, c.amountAttendu) << c.index;
        EXPECT_FLOAT_EQ(mo, c.modeleAttendu) << c.index;
    }
    float nan = std::nanf(""), a = 0.5f, mo = 0.0f;
    CAlgoTeskVd::TransformStickToMenu(&nan, &a, &mo);
    EXPECT_EQ(a, 0.5f);
    CAlgoTeskVd::TransformStickToMenu(nullptr, &a, &mo);
}
