#include "state/ZoneChunk.h"
#include "state/PlagesChunk.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

TEST(ZoneChunk, VersionIsWrittenAsTheFloatOf255)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(FlottantZone::VersionCourante), 0x40233333u);
}

TEST(ZoneChunk, ProgramMemoriesStartWhereTheChunkLayoutSays)
{
    ZoneChunk_2_0 zone{};
    const auto* base = reinterpret_cast<const unsigned char*>(&zone);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&zone.Programmes[0].Valeurs[0]) - base, 4);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&zone.Programmes[1].Valeurs[0]) - base, 49068);
    // Float n of B is zone float 12267 + n.
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&zone.Programmes[1].Valeurs[5]) - base, 4 * (12267 + 5));
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&zone.Programmes[0].InfoPatternCourant) - base,
              4 + 48124);
}

struct CasBorne
{
    int Flottant;
    float Valeur;
    float Attendu;
};

class PlagesChunkBorne : public testing::TestWithParam<CasBorne>
{
};

TEST_P(PlagesChunkBorne, ForcesTheValueIntoItsLoaderRange)
{
    const CasBorne c = GetParam();
    EXPECT_FLOAT_EQ(CPlagesChunk::DansPlage(c.Flottant, c.Valeur), c.Attendu);
}

INSTANTIATE_TEST_SUITE_P(Table, PlagesChunkBorne,
                         testing::Values(CasBorne{11836, 1.5f, 1.0f},     // KNOB_PLAYER1
                                         CasBorne{11836, -0.5f, 0.0f},    //
                                         CasBorne{11836, 0.25f, 0.25f},   //
                                         CasBorne{125, 45.0f, 30.0f},     // ADSR_TIME_FACTOR
                                         CasBorne{81, 11.0f, 10.0f},      // filter type
                                         CasBorne{101, 49.0f, 49.0f},     // MENU_DESTINATION1
                                         CasBorne{101, 51.0f, 50.0f},     //
                                         CasBorne{11797, -3.0f, -1.0f},   // REVERB_ON
                                         CasBorne{11804, 1.5f, 1.5f},     // effects bypass
                                         CasBorne{3474, -2000.0f, -1000}, // trajectory point
                                         CasBorne{7571, 1e9f, 1024.0f},   // point count
                                         CasBorne{7639, 5000.0f, 4000.0f},
                                         CasBorne{322, 7.0f, 1.0f},    // pitch bend, set by the loader
                                         CasBorne{3421, 2.0f, 1.0f})); // not checked: normalised range

TEST(PlagesChunk, UncheckedFloatsHaveNoRange)
{
    for (int n : {111, 112, 113, 138, 312, 322, 330, 331, 334, 3421, 3422, 7589, 11760, 11805, 11835})
        EXPECT_EQ(CPlagesChunk::Plage(n), nullptr) << n;
    ASSERT_NE(CPlagesChunk::Plage(11851), nullptr);
    EXPECT_FALSE(CPlagesChunk::Plage(125)->Compte);
    EXPECT_TRUE(CPlagesChunk::Plage(3400)->Compte);
}
