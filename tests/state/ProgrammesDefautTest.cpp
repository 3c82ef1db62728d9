#include "state/ProgrammesDefaut.h"
#include "state/PlagesChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
class ProgrammesDefautTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(zone.get(), 0, sizeof(*zone));
        std::memset(table.get(), 0, sizeof(*table));
        options.NumInstance = 4711;
    }
    void Reinitialise(int totale)
    {
        CProgrammesDefaut::InitTotalePresetDefault(*zone, *table, totale, options);
    }

    std::unique_ptr<ZoneChunk_2_0> zone = std::make_unique<ZoneChunk_2_0>();
    std::unique_ptr<ParamProgramme_2_0> table = std::make_unique<ParamProgramme_2_0>();
    stOptionsPresetDefaut options;
};

struct CasDefaut
{
    int Flottant;
    float Valeur;
};

const CasDefaut sDefauts[] = {
    {0, 1},        {1, 0.5f},     {11, 0.5f},     {12, 0},        {13, 0},       {14, 0.5f},    {17, 0},
    {20, 0.5f},    {21, 0},       {58, 0},        {59, 1},        {60, 1},       {61, 0},       {67, 1},
    {85, 0.5f},    {87, 0},       {89, 0.5f},     {93, 0.5f},     {98, 0.5f},    {99, 0},       {123, 0.5f},
    {129, 1},      {130, 1},      {131, 0},       {157, 0.5f},    {215, 1},      {285, 1},      {313, 0},
    {314, 1},      {315, 0.5f},   {316, 1},       {317, 0.5f},    {319, 0.5f},   {320, 0},      {322, 0.5f},
    {328, 0.5f},   {339, 0.5f},   {3412, 1},      {3421, 1},      {3422, 0.5f},  {3423, 0.5f},  {3424, 0},
    {3426, 0.5f},  {3433, 0.5f},  {3434, 0},      {3436, 0.5f},   {3473, 0.5f},  {7603, 0.5f},  {7638, 0.5f},
    {11756, 0.2f}, {11774, 1},    {11775, 0.1f},  {11779, 1},     {11781, 0.2f}, {11782, 0.7f}, {11784, 0.1f},
    {11786, 0.5f}, {11791, 0.5f}, {11798, 0.33f}, {11799, 0.25f}, {11800, 0.2f}, {11803, 0.3f}, {11836, 0.5f},
    {11844, 9},    {11845, 10},   {11846, 1},     {11847, 5},     {11848, 2},    {11849, 6},    {11850, 4},
    {11851, 8},
};
} // namespace

TEST_F(ProgrammesDefautTest, TableHoldsTheBuiltInValues)
{
    Reinitialise(1);
    for (const CasDefaut& c : sDefauts)
        EXPECT_FLOAT_EQ(table->Valeurs[c.Flottant], c.Valeur) << "table float " << c.Flottant;
    EXPECT_STREQ(table->SequenceAccord, "00c7");
}

TEST_F(ProgrammesDefautTest, FullResetBuildsBothNamedProgramsWithAcurrent)
{
    Reinitialise(1);
    EXPECT_FLOAT_EQ(zone->Version, 2.55f);
    EXPECT_EQ(zone->SelecteurAB, 0.0f);
    EXPECT_EQ(zone->TriPresetSousGroupe, 3.0f);
    EXPECT_EQ(zone->TriPresetGroupe, 0.0f);
    EXPECT_EQ(zone->TriPatternSousGroupe, 3.0f);
    EXPECT_EQ(zone->TriPatternGroupe, 0.0f);
    EXPECT_STREQ(zone->Programmes[0].NomProgramme, "morvEX II004711A");
    EXPECT_STREQ(zone->Programmes[1].NomProgramme, "morvEX II004711B");
    for (const ParamProgramme_2_0& p : zone->Programmes)
    {
        EXPECT_EQ(p.Valeurs[317], 0.5f);
        EXPECT_EQ(p.Valeurs[11844], 9.0f);
        EXPECT_EQ(p.Valeurs[66], 0.0f); // never copied from the table
        EXPECT_STREQ(p.SequenceAccord, "00c7");
        EXPECT_STREQ(p.InfoPresetCourant.Nom, "default");
        EXPECT_EQ(p.InfoPresetCourant.Identificateur, -1);
        EXPECT_STREQ(p.InfoPatternCourant.Nom, "- Init -");
        EXPECT_STREQ(p.InfoPatternCourant.Banque, "FactorySeq");
        EXPECT_STREQ(p.InfoPatternCourant.Auteur, "Teskwerk");
        EXPECT_STREQ(p.InfoPatternCourant.Feeling, "-Init-");
        EXPECT_STREQ(p.InfoPatternCourant.DateCreation, " 07/06/2008");
        EXPECT_EQ(p.InfoPatternCourant.Identificateur, 47599254);
        EXPECT_FLOAT_EQ(p.InfoPatternCourant.Pitch, 261.62f);
        EXPECT_EQ(p.InfoPatternCourant.FreqEch, -1);
        for (int n = 138; n <= 312; ++n)
            ASSERT_EQ(p.Valeurs[n], 0.0f) << n;
    }
}

TEST_F(ProgrammesDefautTest, PartialResetKeepsTheGlobalTuning)
{
    Reinitialise(1);
    zone->Programmes[0].Valeurs[317] = 0.8f;
    zone->Programmes[1].Valeurs[317] = 0.1f;
    Reinitialise(0);
    EXPECT_EQ(zone->Programmes[0].Valeurs[317], 0.8f);
    EXPECT_EQ(zone->Programmes[1].Valeurs[317], 0.1f);
}

TEST_F(ProgrammesDefautTest, DisplayAndLevelFollowTheTableOnlyWhenTheirOptionsAreOn)
{
    Reinitialise(1);
    ParamProgramme_2_0& a = zone->Programmes[0];
    a.Valeurs[326] = 2.0f;
    a.Valeurs[327] = 0.7f;
    a.Valeurs[332] = 1.0f;
    a.Valeurs[314] = 0.3f;
    options.GuiSuitPreset = false;
    options.NiveauSuitPreset = false;
    CProgrammesDefaut::PresetDefault(*zone, 0, *table, options);
    EXPECT_EQ(a.Valeurs[326], 2.0f);
    EXPECT_EQ(a.Valeurs[327], 0.7f);
    EXPECT_EQ(a.Valeurs[332], 1.0f);
    EXPECT_EQ(a.Valeurs[314], 0.3f);
    options.GuiSuitPreset = true;
    options.NiveauSuitPreset = true;
    CProgrammesDefaut::PresetDefault(*zone, 0, *table, options);
    EXPECT_EQ(a.Valeurs[326], 0.0f);
    EXPECT_EQ(a.Valeurs[314], 1.0f);
}

TEST_F(ProgrammesDefautTest, DefaultProgramsLieInsideTheLoaderRanges)
{
    Reinitialise(1);
    for (const ParamProgramme_2_0& p : zone->Programmes)
        for (const stPlageChunk& r : CPlagesChunk::Plages())
            for (int n = r.Debut; n <= r.Fin; ++n)
                ASSERT_TRUE(p.Valeurs[n] >= r.Min && p.Valeurs[n] <= r.Max) << n;
}

TEST_F(ProgrammesDefautTest, PerParameterDefaults)
{
    Reinitialise(1);
    EXPECT_EQ(CProgrammesDefaut::GetValeurDefaut(*table, 83), 0.0f); // SOURCE8_X has no default
    EXPECT_EQ(CProgrammesDefaut::GetValeurDefaut(*table, 82), 0.5f); // SOURCE7_X
    EXPECT_EQ(CProgrammesDefaut::GetValeurDefaut(*table, 258), 9.0f);
    EXPECT_EQ(CProgrammesDefaut::GetValeurDefaut(*table, 491), 0.5f);
    EXPECT_EQ(CProgrammesDefaut::GetValeurDefaut(*table, 9), 0.0f);
    EXPECT_FALSE(CProgrammesDefaut::SetValeurDefaut(*table, 600, 0.3f));
    EXPECT_FALSE(CProgrammesDefaut::SetValeurDefaut(*table, -1, 0.3f));
    EXPECT_FALSE(CProgrammesDefaut::SetValeurDefaut(*table, 295, 0.3f));
    EXPECT_TRUE(CProgrammesDefaut::SetValeurDefaut(*table, 34, 0.3f));
    EXPECT_EQ(table->Valeurs[8], 0.3f);
    EXPECT_EQ(CProgrammesDefaut::GetValeurDefaut(*table, 34), 0.3f);
}

TEST_F(ProgrammesDefautTest, StoringTheCurrentProgramAsDefaultSkipsTuningAndReserved)
{
    Reinitialise(1);
    ParamProgramme_2_0& a = zone->Programmes[0];
    a.Valeurs[34] = 0.9f;
    a.Valeurs[317] = 0.9f;
    a.Valeurs[136] = 3.0f;
    a.Valeurs[500] = 0.75f; // a sequencer step
    std::strcpy(a.SequenceAccord, "123");
    CProgrammesDefaut::MiseAJourTableValeurDefaut(*table, a);
    EXPECT_EQ(table->Valeurs[34], 0.9f);
    EXPECT_EQ(table->Valeurs[317], 0.5f);
    EXPECT_EQ(table->Valeurs[136], 0.0f);
    EXPECT_EQ(table->Valeurs[500], 0.75f);
    EXPECT_STREQ(table->SequenceAccord, "123");
}
