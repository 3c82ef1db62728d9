// Voice positions: drift bounds, the exchange of home positions, trajectory speed and the return home,
// the smoothing of sources 157/158, and the getters the parameter model reads.

#include "MoteurFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
void Trames(CMoteurTest& t, int n)
{
    t.Rend(44 * n);
}
} // namespace

TEST(PositionsVoix, DriftStaysWithinItsBoundsAndMoves)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    m.SetSourceStereoSim(0.4f, 0.5f, 0);
    m.SetSourceStereoSim(0.95f, 0.5f, 1);
    m.SetStereoSimTypeVariation(1, 0);
    m.SetStereoSimVariation(0.6f, 1.0f);
    float minX = 1.0f, maxX = 0.0f, minY = 1.0f, maxY = 0.0f;
    for (int f = 0; f < 4000; ++f)
    {
        Trames(t, 1);
        const float x = m.GetMemoSourceX(0), y = m.GetMemoSourceY(0);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        ASSERT_GE(x, 0.1f - 1e-6f);
        ASSERT_LE(x, 0.7f + 1e-6f);
        ASSERT_GE(y, 0.35f - 1e-6f);
        ASSERT_LE(y, 0.65f + 1e-6f);
        ASSERT_LE(m.GetMemoSourceX(1), 0.9f + 1e-6f);
    }
    EXPECT_GT(maxX - minX, 0.05f);
    EXPECT_GT(maxY - minY, 0.01f);

    // With amount 0 the bounds collapse: home, limited to 0.1..0.9.
    m.SetStereoSimVariation(0.0f, 1.0f);
    Trames(t, 10);
    EXPECT_FLOAT_EQ(m.GetMemoSourceX(0), 0.4f);
    EXPECT_FLOAT_EQ(m.GetMemoSourceX(1), 0.9f);
    EXPECT_FLOAT_EQ(m.GetMemoSourceY(0), 0.5f);
    // Out-of-range voices read the centre; out-of-range settings are clamped.
    EXPECT_EQ(m.GetMemoSourceX(16), 0.5f);
    EXPECT_EQ(m.GetMemoModulY(-1), 0.5f);
    m.SetStereoSimVariation(std::nanf(""), 7.0f);
}

TEST(PositionsVoix, ExchangeTravelsBetweenHomePositions)
{
    CMoteurTest t(44100.0f, 4);
    CAlgoTeskVd& m = *t.moteur;
    const float homes[4][2] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.6f, 0.6f}, {0.9f, 0.8f}};
    for (int v = 0; v < 4; ++v)
        m.SetSourceStereoSim(homes[v][0], homes[v][1], v);
    m.SetStereoSimVariation(0.5f, 1.0f); // jump 3; a trip takes 1/k = 400 frames
    m.SetStereoSimTypeVariation(2, 0);
    std::vector<int> visites;
    for (int f = 0; f < 1300; ++f)
    {
        Trames(t, 1);
        for (int v = 0; v < 4; ++v)
            if (m.GetMemoSourceX(0) == homes[v][0] && m.GetMemoSourceY(0) == homes[v][1] &&
                (visites.empty() || visites.back() != v))
                visites.push_back(v);
    }
    EXPECT_EQ(visites, (std::vector<int>{0, 3, 2, 1}));
    // A type change puts every voice home.
    m.SetStereoSimTypeVariation(0, 0);
    EXPECT_EQ(m.GetMemoSourceX(0), homes[0][0]);
}

TEST(PositionsVoix, TrajectorySpeedHoldAndReturnHome)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    float tx[128] = {}, ty[128] = {};
    for (int k = 0; k < 10; ++k)
    {
        tx[k] = 0.03f * static_cast<float>(k);
        ty[k] = -0.02f * static_cast<float>(k);
    }
    tx[5] = std::nanf(""); // counts as home
    m.SetStereoSimVariation(0.0f, 1.0f);
    m.SetStereoSimTypeVariation(3, 0);
    for (int v = 0; v < 16; ++v)
        m.MajSourceTrajectoirePosition(v, 10, 0.5f, 0.5f, tx, ty);
    m.SetModulVariation(1.0f);
    m.SetModulTypeVariation(1, 1);
    for (int v = 0; v < 16; ++v)
        m.MajModulTrajectoirePosition(v, 10, 0.4f, 0.6f, tx, ty);
    m.MajSourceTrajectoirePosition(20, 10, 0.5f, 0.5f, tx, ty); // ignored

    m.TraitementNoteMidi(60, 1, 100);
    Trames(t, 1);
    // The voice that took the note: the one whose position left home.
    int voix = -1;
    Trames(t, 16); // 17 frames at 0.125 points each: point 2
    for (int v = 0; v < 16; ++v)
        if (m.GetMemoSourceX(v) != 0.5f) voix = v;
    ASSERT_GE(voix, 0);
    EXPECT_FLOAT_EQ(m.GetMemoSourceX(voix), 0.5f + 0.06f);
    EXPECT_FLOAT_EQ(m.GetMemoSourceY(voix), 0.5f - 0.04f);
    // Backwards on the modulation side: from point 9 down.
    EXPECT_FLOAT_EQ(m.GetMemoModulX(voix), 0.4f + 0.03f * 6.0f);
    Trames(t, 24); // point 5: not finite, so home
    EXPECT_FLOAT_EQ(m.GetMemoSourceX(voix), 0.5f);
    Trames(t, 200); // holds the last point while the note sounds
    EXPECT_FLOAT_EQ(m.GetMemoSourceX(voix), 0.5f + 0.27f);
    EXPECT_FLOAT_EQ(m.GetMemoModulY(voix), 0.6f);
    m.TraitementNoteMidi(60, 0, 0);
    Trames(t, 400);
    EXPECT_FLOAT_EQ(m.GetMemoSourceX(voix), 0.5f);
    EXPECT_FLOAT_EQ(m.GetMemoModulX(voix), 0.4f);
}

TEST(PositionsVoix, SmoothingOfSources157And158)
{
    CMoteurTest t;
    CAlgoTeskVd& m = *t.moteur;
    // Source 158 (horizontal) to voice 0's oscillator-1 pitch, with no amount: only its smoothing runs.
    m.GestionConnection(EActionConnection::Connection, 158, 0, 0.0f, 161, 0, 0, 0, 0);
    m.SetStick(0, 0.5f, 0.5f); // target 0 from 0.5: distance 0.5 glides with the 50 ms coefficient
    Trames(t, 1);
    const float c50 = 1.0f - std::exp(-1.0f / (50.0f * 44.1f));
    EXPECT_NEAR(m.CourantModul(1, 0), 0.5f * std::pow(1.0f - c50, 44.0f), 1e-4f);
    // A distance above 0.5 glides with the 10 ms coefficient.
    m.SetStick(0, 0.0f, 0.5f);
    const float depart = m.CourantModul(1, 0);
    Trames(t, 1);
    const float c10 = 1.0f - std::exp(-1.0f / (10.0f * 44.1f));
    EXPECT_NEAR(m.CourantModul(1, 0), -1.0f + (depart + 1.0f) * std::pow(1.0f - c10, 44.0f), 1e-3f);
    Trames(t, 2000);
    EXPECT_FLOAT_EQ(m.CourantModul(1, 0), -1.0f); // snapped
    // Source 157 unused: nothing moves.
    EXPECT_FLOAT_EQ(m.CourantModul(0, 0), 0.5f);
    // Removing the last connection zeroes the buffers once.
    m.GestionConnection(EActionConnection::Deconnection, 158, 0, 0.0f, 161, 0, 0, 0, 0);
    Trames(t, 1);
    stEchangeAudio* s = m.RechercheStructureEchange(158, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->donnees[0], 0.0f);
    m.LibereStructureEchangeSortie(158, 0);
}
