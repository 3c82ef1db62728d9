// Random picks answer listed numbers, the first one in a library of one or two, and -1 when there is
// nothing to pick from.
#include "BibliothequeFixture.h"

class BibliothequeAleatoire : public BibliothequeFixture
{
};

TEST_F(BibliothequeAleatoire, PicksAnswerListedPresetsOrMinusOne)
{
    EXPECT_EQ(mGestion->LoadPatchRandom(), -1);
    EXPECT_EQ(mGestion->LoadPatchSmart(), -1);
    EcritPreset(1004, {.nom = "A"});
    EcritPreset(1009, {.nom = "B"});
    mGestion->InitImageDisquePresets();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(mGestion->LoadPatchRandom(), 1004);
    for (int n = 1010; n < 1030; ++n)
        EcritPreset(n, {.nom = "P" + std::to_string(n), .type = n % 2 ? "Pad" : "Lead"});
    mGestion->InitImageDisquePresets();
    // One sub-group under the default grouping, then one per type.
    for (int tri : {3, 6})
    {
        mGestion->ChangementTriGroupe(7, tri);
        for (int i = 0; i < 200; ++i)
        {
            EXPECT_TRUE(mGestion->MapPresets().contains(mGestion->LoadPatchRandom()));
            EXPECT_TRUE(mGestion->MapPresets().contains(mGestion->LoadPatchSmart())) << tri;
        }
    }
}
