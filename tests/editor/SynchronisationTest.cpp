// The plug-in's side of the editor refresh, against a recording editor: the pitch wheel's return, the
// key lights with and without hold, the full push, the per-index push table, the sequencer digits.
#include "FixtureEditeur.h"

#include "state/IndexParametres.h"

#include <cmath>
#include <vector>

namespace
{
class Synchronisation : public FixtureEditeur
{
protected:
    void SetUp() override
    {
        FixtureEditeur::SetUp();
        ASSERT_TRUE(Ouvre());
        Idle(1); // the opening's full push and the first marks
        editeur->Vide();
    }
    void Rend(int n)
    {
        std::vector<float> g(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
        float* sorties[2] = {g.data(), d.data()};
        plugin->processReplacing(nullptr, sorties, n);
    }
    // The pushes of MajGUIParametre(index, valeur) alone, the marks' settled first.
    std::vector<EditeurTest::stPousse> Pousse(int index, float valeur)
    {
        plugin->MajGUIParametre(index, valeur);
        editeur->Vide();
        plugin->MajGUIParametre(index, valeur);
        return editeur->pousses;
    }
};
} // namespace

TEST_F(Synchronisation, PitchWheelReturnsHalfwayEachIdleWhileNoButtonIsDown)
{
    plugin->IndiqueBoutons(2, kPITCH_BEND); // the wheel is touched
    plugin->setParameter(kPITCH_BEND, 1.0f);
    plugin->IdleFunction();
    EXPECT_FLOAT_EQ(plugin->getParameter(kPITCH_BEND), 1.0f); // the button is still down
    plugin->IndiqueBoutons(0, kPITCH_BEND);
    const float attendu[] = {0.75f, 0.625f, 0.5625f, 0.53125f};
    for (float v : attendu)
    {
        plugin->IdleFunction();
        EXPECT_FLOAT_EQ(plugin->getParameter(kPITCH_BEND), v);
    }
    for (int i = 0; i < 20; ++i)
        plugin->IdleFunction();
    EXPECT_EQ(plugin->getParameter(kPITCH_BEND), 0.5f);
}

TEST_F(Synchronisation, KeyLightsKeepReleasedKeysOnlyWithHold)
{
    for (float tenu : {0.0f, 1.0f})
    {
        SCOPED_TRACE(tenu);
        plugin->setParameter(kKEYB_HOLD, tenu);
        plugin->NoteOnOff(60, 1, 100);
        Rend(1024);
        plugin->IdleFunction();
        plugin->IdleFunction();
        editeur->Vide();
        plugin->NoteOnOff(62, 1, 100);
        Rend(1024);
        plugin->IdleFunction();
        int allumees = 0, eteintes = 0;
        for (auto [note, etat] : editeur->clavier)
        {
            allumees += etat == 1;
            eteintes += etat == 0;
            if (note == 62)
            {
                EXPECT_EQ(etat, 1);
            }
        }
        EXPECT_GE(allumees, 1);
        EXPECT_EQ(eteintes, tenu < 0.5f ? 128 - allumees : 0);
        plugin->NoteOnOff(60, 0, 0);
        plugin->NoteOnOff(62, 0, 0);
        Rend(1024);
        plugin->setParameter(kKEYB_HOLD, 0.0f);
        Rend(1024);
    }
}

TEST_F(Synchronisation, FullPushCoversTheProgramAndTheOptionsOnly)
{
    editeur->toutForce = true;
    plugin->IdleFunction();
    editeur->toutForce = false;
    std::vector<int> vus(TeskVdEdit::kTailleNom * 2, 0);
    for (const auto& p : editeur->pousses)
        if (p.tag >= 0 && p.tag < static_cast<int>(vus.size())) ++vus[static_cast<std::size_t>(p.tag)];
    for (int i : {0, 8, 11, 24, 28, 139, 258, 304, 330, 333})
        EXPECT_GT(vus[i], 0) << i;
    EXPECT_EQ(vus[kTYPE_FILTRE_PARAM], 0);
    EXPECT_GT(vus[kTEXTE_CHAMP_PREMIER], 0);
    // past the options only 356 is pushed (the sort choices refresh the preset menus' own tags)
    for (int i : {336, 364, 400, 412, 437, 438, 442, 460, 484, 496})
        EXPECT_EQ(vus[i], 0) << i;
}

TEST_F(Synchronisation, PerIndexPushFollowsItsTable)
{
    using P = EditeurTest::stPousse;
    plugin->setParameter(kTYPE_FILTRE_PARAM, 1.0f);
    plugin->setParameter(268, 0.2f);
    plugin->setParameter(kSELECTEUR_AB, 0.0f);
    const float v5 = plugin->getParameter(5);
    const float v0 = plugin->getParameter(0);
    const float v258 = plugin->getParameter(258);
    struct
    {
        int index;
        float valeur;
        std::vector<P> attendu;
    } const cas[] = {
        {5, 0.123f, {{5, v5}}}, // below 336: re-read, not the caller's value
        {174, 0.0f, {{25, 0.0f}, {26, 1.0f}, {27, 0.0f}}},
        {26, 0.0f, {{25, 0.0f}, {26, 1.0f}, {27, 0.0f}}},
        {72, 0.4f, {{457, 0.0f}}},
        {138, 0.4f, {{458, 0.0f}}},
        {461, 0.4f, {{457, 0.0f}}},
        {258, 0.0f, {{258, v258}, {0, v0}}},
        {268, 0.0f, {{268, 0.2f}, {436, 1.0f}}},
        {kSELECTEUR_AB, 0.0f, {{410, 1.0f}, {411, 0.0f}}},
        // the mode switches, then the browser's refresh clears its like and dislike switches
        {347, 0.0f, {{347, 1.0f}, {348, 0.0f}, {368, 0.0f}, {369, 0.0f}}},
        {348, 0.0f, {{347, 0.0f}, {348, 1.0f}, {368, 0.0f}, {369, 0.0f}}},
        {400, 0.77f, {{400, 0.77f}}}, // from 336 up: the caller's value
        {437, 64.0f, {{437, 64.0f}}},
    };
    for (const auto& c : cas)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Pousse(c.index, c.valeur), c.attendu);
    }
    Pousse(kSELECTEUR_AB, 0.0f);
    EXPECT_EQ(editeur->types, (std::vector<std::pair<int, int>>{{342, 0}}));
}

TEST_F(Synchronisation, SequencerViewSendsTheClockCountAsDigits)
{
    // The digits show the count as the last rendered frame left it.
    std::vector<float> g(256), d(256);
    float* sorties[2] = {g.data(), d.data()};
    plugin->processReplacing(nullptr, sorties, 256);
    const int n = plugin->Algo().GetSeqCompteur(1);
    ASSERT_EQ(plugin->Algo().GetSeqCompteurAffiche(1), n);
    const auto p = Pousse(244, 0.0f);
    ASSERT_GE(p.size(), 3u);
    auto chiffre = [](int d) { return (static_cast<float>(d) + 0.5f) / 10.0f; };
    EXPECT_EQ(p[0].tag, 426);
    EXPECT_FLOAT_EQ(p[0].valeur, chiffre(n / 100));
    EXPECT_EQ(p[1].tag, 425);
    EXPECT_FLOAT_EQ(p[1].valeur, chiffre(n / 10 % 10));
    EXPECT_EQ(p[2].tag, 424);
    EXPECT_FLOAT_EQ(p[2].valeur, chiffre(n % 10));
}

TEST_F(Synchronisation, NoEditorObjectNoPush)
{
    plugin->RemplaceEditeur(nullptr);
    editeur = nullptr;
    plugin->MajGUIParametre(5, 0.5f);
    plugin->IdleFunction();
    SUCCEED();
}
