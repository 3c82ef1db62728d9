// The chunk load inside the plug-in object: the verdict it keeps, the flags it leaves, the loading
// version, the sequencer planes that a save right after a load must not overwrite, and a project that
// the timer's reprogramming after the load leaves as the load left it.
#include "PluginFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

class ChunkPlugin : public PluginFixture
{
protected:
    std::vector<unsigned char> Chunk() { return Chunk(*mPlugin); }
    static std::vector<unsigned char> Chunk(CTeskVd& plugin)
    {
        void* donnees = nullptr;
        const VstInt32 n = plugin.getChunk(&donnees, false);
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

TEST_F(ChunkPlugin, ReloadedProjectIsFinalWhenTheLoadReturns)
{
    // The full reprogramming a load leaves to the timer writes into the current memory: the LFO type
    // (record floats 129, 130) becomes 1.0 while that LFO's triangle (179, 185) is off, and the macro
    // knobs program their targets, which rewrites two envelope attacks of the default memory B. A host
    // that reads the project back before that tick, or saves it then, must get what it gets after it.
    constexpr float kTypeSauve1 = 0.53f, kTypeSauve2 = 0.91f;
    struct stCas
    {
        float selecteur; // 0 for memory A current, 1 for B
        float triangle1, triangle2;
        float attendu1, attendu2; // the current memory's types once loaded
    };
    const stCas cas[] = {
        {0.0f, 0.2f, 0.4f, 1.0f, 1.0f},
        {0.0f, 0.7f, 0.4f, kTypeSauve1, 1.0f},
        {0.0f, 1.0f, 0.5f, kTypeSauve1, kTypeSauve2},
        {1.0f, 0.0f, 0.3f, 1.0f, 1.0f},
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(testing::Message()
                     << "memory " << c.selecteur << ", triangles " << c.triangle1 << " " << c.triangle2);
        auto source = Cree();
        for (float memoire : {1.0f, 0.0f})
        {
            source->setParameter(kSELECTEUR_AB, memoire);
            source->setParameter(kLFO1_TRIANGLE, c.triangle1);
            source->setParameter(kLFO2_TRIANGLE, c.triangle2);
            source->setParameter(kTYPE_LFO1_SINE_TRI, kTypeSauve1);
            source->setParameter(kTYPE_LFO2_SINE_TRI, kTypeSauve2);
        }
        source->setParameter(kSELECTEUR_AB, c.selecteur);
        std::vector<unsigned char> sauve = Chunk(*source);

        auto charge = Cree();
        ASSERT_EQ(charge->setChunk(sauve.data(), static_cast<VstInt32>(sauve.size()), false), 0);
        const std::vector<unsigned char> avant = Chunk(*charge);
        charge->TimerIdle().TickManuel();
        ASSERT_EQ(charge->ReprogrammationDemandee(), 0);
        const std::vector<unsigned char> apres = Chunk(*charge);
        ASSERT_EQ(avant.size(), apres.size());
        int differences = 0;
        for (std::size_t i = 0; i < avant.size() && differences < 10; i += 4)
            if (std::memcmp(&avant[i], &apres[i], 4) != 0)
            {
                float a, b;
                std::memcpy(&a, &avant[i], 4);
                std::memcpy(&b, &apres[i], 4);
                ADD_FAILURE() << "the tick changed float " << i / 4 << ": " << a << " became " << b;
                ++differences;
            }

        const int courante = c.selecteur < 0.5f ? 0 : 1;
        const ParamProgramme_2_0* p = charge->Zone()->Programmes;
        EXPECT_EQ(p[courante].Valeurs[129], c.attendu1);
        EXPECT_EQ(p[courante].Valeurs[130], c.attendu2);
        // The other memory is not the one being programmed: it keeps the saved types.
        EXPECT_EQ(p[1 - courante].Valeurs[129], kTypeSauve1);
        EXPECT_EQ(p[1 - courante].Valeurs[130], kTypeSauve2);
        EXPECT_EQ(charge->getParameter(kTYPE_LFO1_SINE_TRI), c.attendu1);
    }
}
