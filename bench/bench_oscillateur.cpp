// Cost of one oscillator frame (44 samples): a mid note, a 16 kHz note (a corner every 1.4 samples, the
// worst case), a mid note with its shaped sine, a master/slave pair under hard sync, at 44.1 and 96 kHz;
// and the 32 oscillators of 16 voices at the pitches of a spread chord, per frame of all of them.

#include "modules/TablesStatiques.h"
#include "sources/Oscillateur.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
struct COscBanc
{
    COscBanc(float fs, float hz)
    {
        osc.Init(44100.0f, 1, tables.GetPtrTable(kTableSinus));
        osc.ChgtFreq(fs);
        osc.SetFrequence(hz);
        osc.SetWidth(0.25f, 0, 0);
        osc.SetFormeOnde(1, 0, 0, 0, 0, 0);
        osc.SetLevel(1.0f, 0);
        sortie = osc.GetStructureEchangeSortie(0);
        osc.Actif(1);
    }
    ~COscBanc() { osc.Fin(); }
    void Trame()
    {
        if (osc.OnOff()) osc.Traitement();
    }
    CTablesStatiques tables;
    COscillateur osc;
    stEchangeAudio* sortie = nullptr;
};

void Note(benchmark::State& state, float hz)
{
    COscBanc o(static_cast<float>(state.range(0)), hz);
    for (auto _ : state)
    {
        o.Trame();
        benchmark::DoNotOptimize(o.sortie->donnees[0]);
    }
    state.SetLabel("ns per frame");
}

void BM_OscillateurNoteMoyenne(benchmark::State& state)
{
    Note(state, 440.0f);
}
void BM_Oscillateur16kHz(benchmark::State& state)
{
    Note(state, 16000.0f);
}

void BM_OscillateurSinus(benchmark::State& state)
{
    COscBanc o(static_cast<float>(state.range(0)), 440.0f);
    o.osc.SetFormeOnde(1, 0, 0, 0, 1, 0);
    o.osc.SetLevel(1.0f, COscillateur::kSortieSinus);
    stEchangeAudio* sinus = o.osc.GetStructureEchangeSortie(COscillateur::kSortieSinus);
    for (auto _ : state)
    {
        o.Trame();
        benchmark::DoNotOptimize(sinus->donnees[0]);
    }
    state.SetLabel("ns per frame");
}

// Two oscillators per voice, slightly detuned, the voices three semitones apart from 130.8 Hz, at a width.
void Voix(benchmark::State& state, float width)
{
    constexpr int kNbr = 32;
    std::vector<std::unique_ptr<COscBanc>> o;
    for (int k = 0; k < kNbr; ++k)
    {
        o.push_back(std::make_unique<COscBanc>(
            44100.0f,
            130.8f * std::pow(2.0f, static_cast<float>(3 * (k / 2)) / 12.0f) * (k % 2 ? 1.003f : 1.0f)));
        o.back()->osc.SetWidth(width, 0, 0);
    }
    for (auto _ : state)
    {
        for (auto& b : o)
            b->Trame();
        benchmark::DoNotOptimize(o.back()->sortie->donnees[0]);
    }
    state.SetLabel("ns per frame of the 32 oscillators");
}

void BM_OscillateursVoix(benchmark::State& state)
{
    Voix(state, 0.25f);
}

void BM_OscillateurPaireSynchro(benchmark::State& state)
{
    const float fs = static_cast<float>(state.range(0));
    COscBanc maitre(fs, 220.0f), esclave(fs, 587.0f);
    esclave.osc.ConnectionEntree(COscillateur::kEntreeSynchro,
                                 maitre.osc.GetStructureEchangeSortie(COscillateur::kSortieSynchro), 5, 0, 0);
    esclave.osc.SetSynchro(1);
    for (auto _ : state)
    {
        maitre.Trame();
        esclave.Trame();
        benchmark::DoNotOptimize(esclave.sortie->donnees[0]);
    }
    state.SetLabel("ns per frame of the pair");
}
} // namespace

BENCHMARK(BM_OscillateurNoteMoyenne)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Oscillateur16kHz)->Arg(44100)->Arg(96000);
BENCHMARK(BM_OscillateurSinus)->Arg(44100);
BENCHMARK(BM_OscillateurPaireSynchro)->Arg(44100)->Arg(96000);
BENCHMARK(BM_OscillateursVoix);

namespace
{
// The 32 oscillators of the voices above at a width whose corners are steps alone (two per period), the
// shape of the instrument's test patch.
void BM_OscillateursVoixEchelons(benchmark::State& state)
{
    Voix(state, 0.35f);
}
} // namespace

BENCHMARK(BM_OscillateursVoixEchelons);
