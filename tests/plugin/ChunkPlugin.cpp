// The chunk load inside the plug-in object: the verdict it keeps, the flags it leaves, the loading
// version, and the sequencer planes that a save right after a load must not overwrite.
#include "PluginFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

class ChunkPlugin : public PluginFixture
{
protected:
    std::vector<unsigned char> Chunk()
    {
        void* donnees = nullptr;
        const VstInt32 n = mPlugin->getChunk(&donnees, false);
        const auto* p = static_cast<const unsigned char*>(donnees);
        return std::vector<unsigned char>(p, p + n);
    }
};

TEST_F(ChunkPlugin, LoadLeavesTheFlagsAsTheTimerExpectsThem)
{
    TermineDemarrage();
    std::vector<unsigned char> o = Chunk();
    float v = 1.5f;
    std::memcpy(o.data() + 4 + 4 * 11836, &v, 4); // KNOB_PLAYER1 out of range
    EXPECT_EQ(mPlugin->setChunk(o.data(), static_cast<VstInt32>(o.size()), false), 0);
    EXPECT_LT(mPlugin->StatusDernierChunk(), 1);
    EXPECT_EQ(mPlugin->ChangementProgramme(), 0);
    EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 1);
    v = 0.5f;
    std::memcpy(o.data() + 4 + 4 * 11836, &v, 4);
    mPlugin->setChunk(o.data(), static_cast<VstInt32>(o.size()), false);
    EXPECT_GE(mPlugin->StatusDernierChunk(), 1);
    EXPECT_EQ(mPlugin->VersionCopie(), 2.0f);
    EXPECT_EQ(mPlugin->ChargeurChunk().FormatChunk2, 1);
    // A chunk load has no fade: the output is not silenced while the timer has not run.
    Rend(4096);
    float crete = 0.0f;
    for (float x : mGauche)
        crete = std::max(crete, std::fabs(x));
    EXPECT_GT(crete, 0.5f);
    mPlugin->TimerIdle().TickManuel();
    EXPECT_EQ(mPlugin->ReprogrammationDemandee(), 0);
    EXPECT_EQ(mPlugin->Zone()->Programmes[0].Valeurs[11836], 0.5f);
}

TEST_F(ChunkPlugin, SaveBeforeTheReprogrammingKeepsTheLoadedPlanes)
{
    TermineDemarrage();
    std::vector<unsigned char> o = Chunk();
    const float etat = 1.0f, note = 0.9f;
    for (int s = 0; s < 4; ++s)
    {
        std::memcpy(o.data() + 4 + 4 * (340 + s), &note, 4);
        std::memcpy(o.data() + 4 + 4 * (2388 + s), &etat, 4);
    }
    mPlugin->setChunk(o.data(), static_cast<VstInt32>(o.size()), false);
    ASSERT_GE(mPlugin->StatusDernierChunk(), 1);
    const std::vector<unsigned char> sauve = Chunk();
    float lu;
    std::memcpy(&lu, sauve.data() + 4 + 4 * 340, 4);
    EXPECT_EQ(lu, 0.9f);
    std::memcpy(&lu, sauve.data() + 4 + 4 * 2391, 4);
    EXPECT_EQ(lu, 1.0f);
}
