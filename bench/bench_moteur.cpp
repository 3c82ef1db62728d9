// The engine's cost per second of audio: 16 held notes on the test patch with polyphony 16, with every
// effect off and on, against an engine with no note sounding; 1, 8 and 16 notes playing; and the cost of one
// frame that starts 16 notes on idle voices against one frame of 16 held voices.
#include "engine/AlgoTeskVd.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
void PatchTest(CAlgoTeskVd& m, bool effets, bool driveAvant = false)
{
    m.SetOscillateurCoarseTune(0, 1.0f);
    m.SetOscillateurCoarseTune(1, 1.0f);
    m.SetOscillateurLevel(0, 1.0f);
    m.SetOscillateurLevel(1, 0.5f);
    m.SetLevelNoise(0.0f); // the plug-in's default: noise level switches both off
    m.SetFiltreDynamique(0, 8, 4000.0f, 0.3f, 0.3f, 0.2f, 0.1f, driveAvant ? 1 : 0);
    m.SetEnveloppeSustain(0, 1.0f);
    m.ProgrammationVoix(16, 0, -1, 1);
    const int on = effets ? 1 : 0;
    m.SetDryWetDelai(0.3f, on);
    m.SetChorus(0.5f, 10.0f, 0.5f, 0.5f, 0, on);
    m.SetPhaser(on, 0.5f, 1000.0f, 0.5f, 0.5f, 0.3f, 0.5f);
    m.SetFiltre(0, 200.0f, 0.7f, 3.0f, on);
    m.SetFiltre(1, 5000.0f, 0.7f, 3.0f, on);
    m.SetEQ(on);
    m.SetReverbOn(on);
    m.SetByPassStereoSim(0);
}

// Renders one second at 44.1 kHz in host blocks of 512 samples per iteration; RenduDriveAvant with the
// patch's drive before the filter instead of after it.
void RenduSeconde(benchmark::State& state, bool driveAvant)
{
    const bool effets = state.range(0) != 0;
    const int notes = static_cast<int>(state.range(1));
    auto m = std::make_unique<CAlgoTeskVd>();
    m->Init(44100.0f);
    PatchTest(*m, effets, driveAvant);
    for (int k = 0; k < notes; ++k)
        m->TraitementNoteMidi(48 + 3 * k, 1, 100);
    std::vector<float> g(512), d(512);
    for (auto _ : state)
    {
        for (int bloc = 0; bloc < 44100 / 512 + 1; ++bloc)
            for (int p = 0; p < 512;)
                p += m->Replace(nullptr, nullptr, g.data() + p, d.data() + p, 512 - p, 0, 2);
        benchmark::DoNotOptimize(g.data());
    }
    state.SetLabel(std::string(effets ? "effects on" : "effects off") + ", notes " + std::to_string(notes));
    m->Fin();
}
void Rendu(benchmark::State& state)
{
    RenduSeconde(state, false);
}
void RenduDriveAvant(benchmark::State& state)
{
    RenduSeconde(state, true);
}
// Renders one second at 44.1 kHz per iteration, effects on, with range(0) notes playing: all of them
// struck again every 0.25 s and released 0.2 s after (the speed round's "playing" cases), so that their
// envelopes move.
void RenduJoue(benchmark::State& state)
{
    const int notes = static_cast<int>(state.range(0));
    constexpr int kPeriode = 11025, kGate = 8820; // 0.25 s, 0.2 s
    auto m = std::make_unique<CAlgoTeskVd>();
    m->Init(44100.0f);
    PatchTest(*m, true);
    std::vector<float> g(512), d(512);
    int position = 0;
    for (auto _ : state)
    {
        for (int bloc = 0; bloc < 44100 / 512 + 1; ++bloc)
        {
            for (int p = 0; p < 512;)
            {
                const int dans = position % kPeriode;
                if (dans == 0 || dans == kGate)
                    for (int k = 0; k < notes; ++k)
                        m->TraitementNoteMidi(48 + 3 * k, dans == 0 ? 1 : 0, dans == 0 ? 100 : 0);
                const int jusqua = dans < kGate ? kGate - dans : kPeriode - dans;
                const int fait =
                    m->Replace(nullptr, nullptr, g.data() + p, d.data() + p, std::min(512 - p, jusqua), 0, 2);
                p += fait;
                position += fait;
            }
        }
        benchmark::DoNotOptimize(g.data());
    }
    state.SetLabel("effects on, notes " + std::to_string(notes) + " playing");
    m->Fin();
}

// Renders n samples, whatever the engine's own split of them.
void Avance(CAlgoTeskVd& m, std::vector<float>& g, std::vector<float>& d, int n)
{
    for (int p = 0; p < n;)
    {
        const int morceau = std::min(n - p, static_cast<int>(g.size()));
        int fait = 0;
        while (fait < morceau)
            fait += m.Replace(nullptr, nullptr, g.data() + fait, d.data() + fait, morceau - fait, 0, 2);
        p += morceau;
    }
}

// One frame per iteration, effects on: with range(0) = 1 the frame in which 16 notes start on idle voices
// (between iterations, untimed, the notes are released and their voices rendered to silence), with 0 a
// frame of the same 16 voices held (their envelopes settled).
void TrameDebut(benchmark::State& state)
{
    const bool debut = state.range(0) != 0;
    constexpr int kNotes = 16;
    auto m = std::make_unique<CAlgoTeskVd>();
    m->Init(44100.0f);
    PatchTest(*m, true);
    m->SetEnveloppeRelease(0, 0.0f);
    m->SetEnveloppeRelease(1, 0.0f);
    const int trame = m->RetourneLongueurTrame();
    std::vector<float> g(512), d(512);
    auto notes = [&](int on)
    {
        for (int k = 0; k < kNotes; ++k)
            m->TraitementNoteMidi(48 + 3 * k, on, on ? 100 : 0);
    };
    // Half a second of frames (a whole number of them, so that every timed render is one frame).
    const int demiSeconde = 22050 / trame * trame;
    Avance(*m, g, d, demiSeconde);
    if (!debut)
    {
        notes(1);
        Avance(*m, g, d, 2 * demiSeconde);
    }
    for (auto _ : state)
    {
        if (debut)
        {
            state.PauseTiming();
            notes(1);
            state.ResumeTiming();
        }
        Avance(*m, g, d, trame);
        benchmark::DoNotOptimize(g.data());
        if (debut)
        {
            state.PauseTiming();
            notes(0);
            Avance(*m, g, d, demiSeconde);
            state.ResumeTiming();
        }
    }
    state.SetLabel(debut ? "frame starting 16 notes" : "frame of 16 held notes");
    m->Fin();
}
} // namespace

// Memory of one engine at 48 kHz (the object and what Init allocates), and eight engines playing at once.
void Memoire(benchmark::State& state)
{
    for (auto _ : state)
    {
        const size_t avant = mallinfo2().uordblks;
        auto m = std::make_unique<CAlgoTeskVd>();
        m->Init(48000.0f);
        const size_t apres = mallinfo2().uordblks;
        state.counters["MB"] = static_cast<double>(apres - avant) / (1024.0 * 1024.0);
        m->Fin();
    }
}

void HuitInstances(benchmark::State& state)
{
    std::vector<std::unique_ptr<CAlgoTeskVd>> moteurs;
    for (int i = 0; i < 8; ++i)
    {
        moteurs.push_back(std::make_unique<CAlgoTeskVd>());
        moteurs.back()->Init(44100.0f);
        PatchTest(*moteurs.back(), true);
        for (int k = 0; k < 16; ++k)
            moteurs.back()->TraitementNoteMidi(48 + 3 * k, 1, 100);
    }
    std::vector<float> g(512), d(512);
    for (auto _ : state)
        for (auto& m : moteurs)
            for (int bloc = 0; bloc < 44100 / 512 + 1; ++bloc)
                for (int p = 0; p < 512;)
                    p += m->Replace(nullptr, nullptr, g.data() + p, d.data() + p, 512 - p, 0, 2);
    for (auto& m : moteurs)
        m->Fin();
}

BENCHMARK(Memoire)->Iterations(1);
BENCHMARK(HuitInstances)->Unit(benchmark::kMillisecond);
BENCHMARK(Rendu)->Args({0, 16})->Args({1, 16})->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(RenduDriveAvant)->Args({0, 16})->Args({1, 16})->Unit(benchmark::kMillisecond);
BENCHMARK(RenduJoue)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(TrameDebut)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(400)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
