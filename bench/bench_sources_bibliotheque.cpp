// Cost of one 44-sample frame of the library's heavier sources: the FM oscillator with eight operators in a
// chain (with and without modulation low-passes, which are recomputed at every drifting sample), and the
// chaos oscillator's three models at a low and a high pitch.

#include "modules/TablesStatiques.h"
#include "sources/Chaos.h"
#include "sources/OscFM.h"

#include <benchmark/benchmark.h>

namespace
{

void FmChaine(benchmark::State& state)
{
    const bool filtres = state.range(0) != 0;
    CTablesStatiques tables;
    COscFM fm;
    fm.Init(44100.0f, 1, tables.GetPtrTable(kTableSinus));
    fm.GetStructureEchangeSortie(0);
    fm.SetFrequence(220.0f, 0);
    fm.SetFrequence(330.0f, 1);
    for (int op = 0; op < COscFM::kNbrOperateurs; ++op)
    {
        fm.DetuneOperator(op, 0.0f);
        fm.RatioOperator(op, 1.0f + op);
        if (op + 1 < COscFM::kNbrOperateurs) fm.LevelOperator(op, op + 1, 0.3f);
        fm.CutoffRatioOperator(op, 4.0f, filtres ? 1 : 0);
    }
    fm.LevelOperator(7, 8, 1.0f);
    fm.Actif(1);
    for (auto _ : state)
    {
        fm.Traitement();
        benchmark::ClobberMemory();
    }
    fm.Fin();
}
BENCHMARK(FmChaine)->Arg(0)->Arg(1);

void ChaosModele(benchmark::State& state)
{
    CChaos chaos;
    chaos.Init(44100.0f, 44);
    chaos.GetStructureEchangeSortie(0);
    chaos.SetTypeAlgo(static_cast<int>(state.range(0)));
    chaos.SetFrequence(static_cast<float>(state.range(1)));
    chaos.ForceOnOf(1);
    chaos.Actif(1);
    for (auto _ : state)
    {
        chaos.Traitement();
        benchmark::ClobberMemory();
    }
    chaos.Fin();
}
BENCHMARK(ChaosModele)
    ->ArgsProduct({{CChaos::kType2Masses, CChaos::kTypeLorenz, CChaos::kTypeRossler}, {110, 3000}});

} // namespace
