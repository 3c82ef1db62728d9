// The chunk a host saves: the state zone itself, with its version, selector, sort choices, options and
// the two default programs named after the instance.
#include "HoteFixture.h"

#include "state/ZoneChunk.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

using ChunkHote = HoteFixture;

TEST_F(ChunkHote, FreshInstanceHandsOutTheDefaultZone)
{
    void* donnees = nullptr;
    ASSERT_EQ(Dispatch(effGetChunk, 0, 0, &donnees), 98368);
    ASSERT_NE(donnees, nullptr);
    const auto* f = static_cast<const float*>(donnees);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f[0]), 0x40233333u);
    EXPECT_EQ(f[24533], 0.0f);
    EXPECT_EQ(f[24543], 3.0f);
    EXPECT_EQ(f[24544], 0.0f);
    EXPECT_EQ(f[24545], 3.0f);
    EXPECT_EQ(f[24546], 0.0f);
    EXPECT_EQ(f[24560], 0.0f); // EXPRESSION_AS_AFTER
    for (int option : {24536, 24537, 24538, 24539, 24540, 24547})
        EXPECT_EQ(f[option], 1.0f) << option;
    EXPECT_EQ(f[1 + 314], 1.0f);       // VOLUME_GENERAL of A
    EXPECT_EQ(f[12267 + 11844], 9.0f); // MEMU_PLAYER1 of B
    EXPECT_EQ(f[1 + 317], 0.5f);       // GLOBAL_TUNE after the full reset

    const auto* zone = static_cast<const ZoneChunk_2_0*>(donnees);
    const std::string a = zone->Programmes[0].NomProgramme;
    const std::string b = zone->Programmes[1].NomProgramme;
    // "morvEX II", the instance number with six digits, the memory's letter.
    ASSERT_EQ(a.size(), 16u) << a;
    EXPECT_EQ(a.substr(0, 9), "morvEX II");
    EXPECT_EQ(a.substr(9, 6).find_first_not_of("0123456789"), std::string::npos) << a;
    EXPECT_EQ(a.back(), 'A');
    EXPECT_EQ(b, a.substr(0, 15) + "B");
    EXPECT_STREQ(zone->Programmes[0].InfoPatternCourant.Banque, "FactorySeq");
    const auto* octets = static_cast<const unsigned char*>(donnees);
    for (std::size_t n = offsetof(ZoneChunk_2_0, Reserve98244); n < sizeof(ZoneChunk_2_0); ++n)
        ASSERT_EQ(octets[n], 0) << n;
}

TEST_F(ChunkHote, ChunkFollowsTheParameters)
{
    mEffet->setParameter(mEffet, 0, 0.25f);
    mEffet->setParameter(mEffet, 329, 1.0f);
    void* donnees = nullptr;
    ASSERT_EQ(Dispatch(effGetChunk, 0, 0, &donnees), 98368);
    const auto* f = static_cast<const float*>(donnees);
    EXPECT_EQ(f[1 + 11836], 0.25f);
    EXPECT_EQ(f[24541], 1.0f);
    // A bank and a program chunk are the same zone.
    void* programme = nullptr;
    EXPECT_EQ(Dispatch(effGetChunk, 1, 0, &programme), 98368);
    EXPECT_EQ(programme, donnees);
}

TEST_F(ChunkHote, TwoInstancesHaveTheirOwnZones)
{
    AEffect* autre = mHote.Cree();
    ASSERT_NE(autre, nullptr);
    mEffet->setParameter(mEffet, 34, 0.1f);
    autre->setParameter(autre, 34, 0.9f);
    EXPECT_EQ(mEffet->getParameter(mEffet, 34), 0.1f);
    EXPECT_EQ(autre->getParameter(autre, 34), 0.9f);
    mHote.Ferme(autre);
}
