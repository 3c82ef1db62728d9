#include "modules/TablesStatiques.h"
#include "modules/OptimFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace
{

struct CasTable
{
    int index;
    int nbrPoints;
    double plage;
    double valeurMin;
    double valeurMax;
    double decalage;
};

double Puissance(double x)
{
    return std::pow(kDemiTonTables, x);
}

const CasTable kCasTables[] = {
    {kTableSinus, 8192, 0.0, 0.0, 0.0, 0.0},
    {kTableAtan, 16385, 14.0, -1.0, 1.0, 0.0},
    {kTableAtanFaible, 16385, 0.5, std::atan(-0.3), std::atan(0.7), 0.2},
    {kTablePow48, 16385, 96.0, Puissance(-96), Puissance(96), 0.0},
    {kTablePow96, 16385, 192.0, Puissance(-192), Puissance(192), 0.0},
    {kTablePow4, 16385, 8.0, Puissance(-8), Puissance(8), 0.0},
    {kTableSinusLarge, 65536, 0.0, 0.0, 0.0, 0.0},
};

} // namespace

TEST(TablesStatiques, DescriptorsMatchTheirRows)
{
    CTablesStatiques tables;
    for (const CasTable& c : kCasTables)
    {
        const stTable* t = tables.GetPtrTable(c.index);
        ASSERT_NE(t, nullptr) << c.index;
        ASSERT_NE(t->valeurs, nullptr) << c.index;
        EXPECT_EQ(t->nbrPoints, c.nbrPoints) << c.index;
        EXPECT_EQ(t->indexMax, c.nbrPoints - 1) << c.index;
        EXPECT_EQ(t->plage, c.plage) << c.index;
        EXPECT_EQ(t->invDeuxPlage, c.plage > 0 ? 1.0 / (2.0 * c.plage) : 0.0) << c.index;
        EXPECT_EQ(t->valeurMin, c.valeurMin) << c.index;
        EXPECT_EQ(t->valeurMax, c.valeurMax) << c.index;
        EXPECT_EQ(t->decalage, c.decalage) << c.index;
        // Guard entry: the periodic tables repeat entry 0, the clamped ones their last point.
        const double attendu = c.plage > 0 ? t->valeurs[t->nbrPoints - 1] : t->valeurs[0];
        EXPECT_EQ(t->valeurs[t->nbrPoints], attendu) << c.index;
    }
    EXPECT_EQ(tables.GetPtrTable(7), nullptr);
    EXPECT_EQ(tables.GetPtrTable(-1), nullptr);
    EXPECT_EQ(tables.GetPtrTable(std::numeric_limits<int>::min()), nullptr);
}

TEST(TablesStatiques, EntriesFollowTheirCurves)
{
    CTablesStatiques tables;
    const double* sinus = tables.GetPtrTable(kTableSinus)->valeurs;
    EXPECT_EQ(sinus[0], 0.0);
    EXPECT_EQ(sinus[8192], 0.0);
    EXPECT_EQ(sinus[2048], 1.0);
    EXPECT_NEAR(sinus[6144], -1.0, 1e-15);
    const double* large = tables.GetPtrTable(kTableSinusLarge)->valeurs;
    EXPECT_EQ(large[16384], 1.0);
    EXPECT_EQ(large[65536], 0.0);

    const double* atan = tables.GetPtrTable(kTableAtan)->valeurs;
    EXPECT_EQ(atan[8192], 0.0);
    EXPECT_EQ(atan[16384], std::atan(14.0));
    EXPECT_EQ(atan[0], -std::atan(14.0));
    const double* faible = tables.GetPtrTable(kTableAtanFaible)->valeurs;
    EXPECT_EQ(faible[8192], std::atan(0.2));
    EXPECT_DOUBLE_EQ(faible[16384], std::atan(0.7));

    struct CasPuissance
    {
        int index;
        double demiTons;
    };
    for (const CasPuissance& c :
         {CasPuissance{kTablePow48, 96}, CasPuissance{kTablePow96, 192}, CasPuissance{kTablePow4, 8}})
    {
        const double* v = tables.GetPtrTable(c.index)->valeurs;
        EXPECT_EQ(v[8192], 1.0) << c.index;
        EXPECT_DOUBLE_EQ(v[16384], Puissance(c.demiTons)) << c.index;
        EXPECT_DOUBLE_EQ(v[0], Puissance(-c.demiTons)) << c.index;
        EXPECT_DOUBLE_EQ(v[12288], Puissance(c.demiTons / 2)) << c.index;
    }
}

TEST(TablesStatiques, LookupsInterpolateAndClamp)
{
    CTablesStatiques tables;
    const stTable& sinus = *tables.GetPtrTable(kTableSinus);
    for (double phase : {0.0, 0.1, 0.25, 0.77, 0.99999, -0.3, 7.4})
        EXPECT_NEAR(LectureTablePeriodique(sinus, phase), std::sin(2 * std::numbers::pi * phase), 1e-6)
            << phase;
    EXPECT_EQ(LectureTablePeriodique(sinus, std::numeric_limits<double>::quiet_NaN()), 0.0);

    const stTable& atan = *tables.GetPtrTable(kTableAtan);
    for (double x : {-13.9, -1.0, 0.0, 0.3, 5.0, 13.99})
        EXPECT_NEAR(LectureTableBornee(atan, x), std::atan(x), 1e-6) << x;
    EXPECT_EQ(LectureTableBornee(atan, 14.0), std::atan(14.0)); // last point, reads the guard entry
    EXPECT_EQ(LectureTableBornee(atan, 20.0), 1.0);
    EXPECT_EQ(LectureTableBornee(atan, -20.0), -1.0);
    EXPECT_EQ(LectureTableBornee(atan, std::numeric_limits<double>::quiet_NaN()), -1.0);

    const stTable& pow96 = *tables.GetPtrTable(kTablePow96);
    for (double x : {-150.0, -12.0, 0.0, 12.0, 191.9})
        EXPECT_NEAR(LectureTableBornee(pow96, x) / Puissance(x), 1.0, 1e-5) << x;
}

TEST(TablesStatiques, InstancesShareOneCopyAndTheLastOneFreesIt)
{
    ASSERT_EQ(CTablesStatiques::NombreInstances(), 0);
    auto premier = std::make_unique<CTablesStatiques>();
    auto second = std::make_unique<CTablesStatiques>();
    EXPECT_EQ(CTablesStatiques::NombreInstances(), 2);
    for (int n = 0; n < kNbrTables; ++n)
        EXPECT_EQ(premier->GetPtrTable(n), second->GetPtrTable(n));
    const std::vector<double> copie(second->GetPtrTable(kTablePow96)->valeurs,
                                    second->GetPtrTable(kTablePow96)->valeurs + 16385);

    premier.reset();
    ASSERT_NE(second->GetPtrTable(kTableSinus)->valeurs, nullptr);
    EXPECT_EQ(second->GetPtrTable(kTableSinus)->valeurs[2048], 1.0);

    second.reset();
    EXPECT_EQ(CTablesStatiques::NombreInstances(), 0);

    CTablesStatiques nouveau;
    const stTable* t = nouveau.GetPtrTable(kTablePow96);
    ASSERT_NE(t->valeurs, nullptr);
    EXPECT_EQ(std::vector<double>(t->valeurs, t->valeurs + 16385), copie);
}

TEST(TablesStatiques, ConcurrentConstructionAndDestruction)
{
    ASSERT_EQ(CTablesStatiques::NombreInstances(), 0);
    CTablesStatiques temoin; // keeps the tables alive so every thread can read them
    std::vector<std::thread> fils;
    for (int f = 0; f < 6; ++f)
        fils.emplace_back(
            []
            {
                for (int k = 0; k < 40; ++k)
                {
                    CTablesStatiques t;
                    const stTable* sinus = t.GetPtrTable(kTableSinus);
                    EXPECT_EQ(sinus->valeurs[2048], 1.0);
                }
            });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(CTablesStatiques::NombreInstances(), 1);
}

TEST(TablesStatiques, ConcurrentFirstAndLastInstances)
{
    // Every thread may be the one that builds or frees: the count and the arrays stay consistent.
    ASSERT_EQ(CTablesStatiques::NombreInstances(), 0);
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back(
            []
            {
                for (int k = 0; k < 25; ++k)
                {
                    CTablesStatiques t;
                    EXPECT_EQ(t.GetPtrTable(kTableAtan)->valeurs[8192], 0.0);
                }
            });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(CTablesStatiques::NombreInstances(), 0);
    EXPECT_EQ(CTablesStatiques().GetPtrTable(kTableSinus)->nbrPoints, 8192);
}

TEST(OptimFunction, SemitonePowerAndFastExp2)
{
    COptimFunction f;
    f.Init();
    EXPECT_EQ(f.PowDouziemeDeux(12), std::pow(1.059463094, 12));
    EXPECT_LT(f.PowDouziemeDeux(12), 2.0);
    EXPECT_EQ(f.PowDouziemeDeuxPure(-7.5), f.PowDouziemeDeux(-7.5));

    struct Cas
    {
        double x, attendu;
    };
    for (const Cas& c : {Cas{0, 1.0}, Cas{0.5, 1.5}, Cas{-0.5, 0.75}, Cas{-1, 0.5}, Cas{3.25, 10.0},
                         Cas{10, 1024.0}, Cas{-3, 0.125}, Cas{-2.5, 0.1875}})
        EXPECT_EQ(f.fast_exp2(c.x), c.attendu) << c.x;
    // Outside the normal exponents the argument is clamped: results stay finite and positive.
    EXPECT_EQ(f.fast_exp2(-5000.0), std::ldexp(1.0, -1022));
    EXPECT_TRUE(std::isfinite(f.fast_exp2(5000.0)));
    EXPECT_GT(f.fast_exp2(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_NEAR(f.Atan(1.0), std::numbers::pi / 4, 1e-15);
}

TEST(OptimFunction, TestNanRapide)
{
    COptimFunction f;
    struct Cas
    {
        double x;
        int attendu;
    };
    for (const Cas& c : {Cas{0, 0}, Cas{14, 0}, Cas{-14, 0}, Cas{14.0016, 0}, Cas{14.01, 1}, Cas{-14.01, 1},
                         Cas{std::numeric_limits<double>::quiet_NaN(), 1}, Cas{1e30, 1}, Cas{-1e30, 1},
                         Cas{std::numeric_limits<double>::infinity(), 1}})
        EXPECT_EQ(f.testNanRapide(c.x), c.attendu) << c.x;
}
