// Cost of one frame of each modulation module, of the noise source, and of one voice's envelopes, LFOs
// and VCAs wired as the voice wires them, at 44.1 and 96 kHz.

#include "modules/Enveloppe.h"
#include "modules/Lfo.h"
#include "modules/LfoMono.h"
#include "modules/TablesStatiques.h"
#include "modules/Vca1.h"
#include "modules/Vca2.h"
#include "modules/Vca3.h"
#include "modules/Vca4.h"
#include "modules/Vca6.h"
#include "sources/Noise.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

constexpr int kF = 44;

// A per-sample source and a control-rate source standing in for oscillators and envelopes.
struct stSources
{
    stSources() : audio(kF), controle(kF, 0.5f)
    {
        for (int i = 0; i < kF; ++i)
            audio[static_cast<std::size_t>(i)] = std::sin(0.1f * static_cast<float>(i));
        echAudio.donnees = audio.data();
        echAudio.polarite = kPolariteBipolaire;
        echControle.donnees = controle.data();
        echControle.cadence = kCadenceControle;
    }
    std::vector<float> audio;
    std::vector<float> controle;
    stEchangeAudio echAudio;
    stEchangeAudio echControle;
};

float Frequence(const benchmark::State& state)
{
    return static_cast<float>(state.range(0));
}

// Runs one frame of the module per iteration, then releases it.
template <typename M> void Mesure(benchmark::State& state, M& module)
{
    for (auto _ : state)
    {
        module.Traitement();
        benchmark::ClobberMemory();
    }
    module.Fin();
}

template <typename V> void PrepareVca(V& vca, stSources& s, int entreeAudio, int nbrCanaux, int entreeCommun)
{
    vca.GetStructureEchangeSortie();
    for (int k = 0; k < nbrCanaux; ++k)
    {
        vca.ConnectionEntree(entreeAudio + k, &s.echAudio, 1, 0, 0);
        vca.AmountConnectionEntree(1, entreeAudio + k, 0, 0.8f);
        vca.ConnectionEntree(k, &s.echControle, 2, 0, 0);
        vca.AmountConnectionEntree(2, k, 0, 1.0f);
    }
    vca.ConnectionEntree(entreeCommun, &s.echControle, 3, 0, 0);
    vca.AmountConnectionEntree(3, entreeCommun, 0, 1.0f);
    vca.Actif(1);
}

void BM_Vca1(benchmark::State& state)
{
    stSources s;
    CVca1 v;
    v.Init(Frequence(state), kF);
    PrepareVca(v, s, CVca1::kEntreeAudio, 1, CVca1::kEntreeCommun);
    Mesure(state, v);
}

template <typename V> void BM_Mixeur(benchmark::State& state)
{
    stSources s;
    V v;
    v.Init(Frequence(state), kF);
    PrepareVca(v, s, V::kPremiereEntreeAudio, V::kNbrCanaux, V::kEntreeCommun);
    Mesure(state, v);
}

// An envelope on output 24 with a trigger and a gate input, as the voice connects it.
struct stBancEnveloppe
{
    explicit stBancEnveloppe(float fe) : trig(kF, 0.0f), gate(kF, 1.0f)
    {
        echTrig.donnees = trig.data();
        echGate.donnees = gate.data();
        e.Init(fe, kF);
        e.GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
        e.ConnectionTrigg(CEnveloppe::kEntreeTrigger, &echTrig, 1);
        e.ConnectionTrigg(CEnveloppe::kEntreeGate, &echGate, 2);
    }
    ~stBancEnveloppe() { e.Fin(); }
    void Programme(float attaque, float decay, float sustain, float release, int cycle)
    {
        e.TempsAttaque(attaque);
        e.TempsDecay(decay);
        e.NiveauSustain(sustain);
        e.TempsRelease(release);
        e.SetOrdre(0, 1, 1, cycle, cycle);
    }
    std::vector<float> trig, gate;
    stEchangeAudio echTrig, echGate;
    CEnveloppe e;
};

// Frames of an envelope struck every 200 frames, its gate held for the first `tenu` of them.
void FrappeEnveloppe(benchmark::State& state, stBancEnveloppe& b, int tenu)
{
    int trame = 0;
    for (auto _ : state)
    {
        b.trig[0] = (trame % 200 == 0) ? 1.0f : 0.0f;
        b.gate[0] = (trame % 200 < tenu) ? 1.0f : 0.0f;
        ++trame;
        benchmark::DoNotOptimize(b.e.Traitement());
    }
}

// An envelope cycling through its stages: retriggered every 200 frames.
void BM_Enveloppe(benchmark::State& state)
{
    stBancEnveloppe b(Frequence(state));
    b.Programme(5.0f, 50.0f, 0.5f, 100.0f, 0);
    FrappeEnveloppe(state, b, 120);
}

// The default patch's envelope 1: cycle mode with loop, attack 1 ms, release 10 ms, gate held.
void BM_EnveloppeCycle(benchmark::State& state)
{
    stBancEnveloppe b(Frequence(state));
    b.Programme(1.0f, 0.0f, 1.0f, 10.0f, 1);
    b.trig[0] = 1.0f;
    b.e.Traitement();
    b.trig[0] = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.e.Traitement());
}

// An envelope that moves every frame: a 3 s decay to 0, struck again every 200 frames (after its 1 ms
// attack, every frame is the decay's closed form).
void BM_EnveloppeDecay(benchmark::State& state)
{
    stBancEnveloppe b(Frequence(state));
    b.Programme(1.0f, 3000.0f, 0.0f, 100.0f, 0);
    FrappeEnveloppe(state, b, 200);
}

void BM_Lfo(benchmark::State& state)
{
    CTablesStatiques tables;
    CLfo l;
    l.Init(Frequence(state), tables.GetPtrTable(kTableSinus), kF, 0, 1, 0, 0);
    l.LfoFrequence(5.0f, 1.0);
    l.LfoWave(1, 1, 1, 0, 1, 1);
    for (int sortie : {CLfo::kSortieMix, CLfo::kSortieSinus, CLfo::kSortieCarre, CLfo::kSortieTriangle})
        l.GetStructureEchangeSortie(sortie);
    Mesure(state, l);
}

void BM_LfoMono(benchmark::State& state)
{
    CTablesStatiques tables;
    CLfoMono l;
    l.Init(Frequence(state), tables.GetPtrTable(kTableSinus), kF, 0, 1);
    l.LfoFrequence(5.0f, 1.0f);
    l.LfoWave(1, 1, 1, 0, 1, 1);
    for (int v = 0; v < CLfoMono::kNbrVoies; ++v)
        l.GetStructureEchangeSortie(CLfoMono::kSortieSomme, v);
    Mesure(state, l);
}

// The noise source with every voice active, white and pink held.
void BM_Noise(benchmark::State& state)
{
    CNoise n;
    n.Init(Frequence(state), kF);
    for (int v = 0; v < CNoise::kNbrVoies; ++v)
    {
        n.ActiveVoie(v, 1);
        n.GetStructureEchangeSortie(CNoise::kSortieSelection, v);
        n.GetStructureEchangeSortie(CNoise::kSortieRose, v);
    }
    Mesure(state, n);
}

// One voice's modulation and gain stages: two envelopes and two LFOs every frame, and the VCAs the voice
// runs while active (two CVca6 and two CVca4 initialised but not held, a CVca3 and three CVca1).
void BM_Voix(benchmark::State& state)
{
    const float fe = Frequence(state);
    CTablesStatiques tables;
    stSources s;
    std::vector<float> trig(kF, 0.0f), gate(kF, 1.0f);
    stEchangeAudio echTrig, echGate;
    echTrig.donnees = trig.data();
    echGate.donnees = gate.data();

    CEnveloppe env[2];
    CLfo lfo[2];
    CVca6 vca6[2];
    CVca4 vca4[2];
    CVca3 vca3;
    CVca1 vca1[3];
    stEchangeAudio* sortieEnv[2];
    stEchangeAudio* sortieLfo[2];
    for (int k = 0; k < 2; ++k)
    {
        env[k].Init(fe, kF);
        sortieEnv[k] = env[k].GetStructureEchangeSortie(CEnveloppe::kSortieEnveloppe);
        env[k].ConnectionTrigg(CEnveloppe::kEntreeTrigger, &echTrig, 1);
        env[k].ConnectionTrigg(CEnveloppe::kEntreeGate, &echGate, 2);
        env[k].TempsAttaque(5.0f);
        env[k].TempsDecay(50.0f);
        env[k].NiveauSustain(0.5f);
        env[k].TempsRelease(100.0f);
        env[k].SetOrdre(0, 1, 1, 0, k);
        lfo[k].Init(fe, tables.GetPtrTable(kTableSinus), kF, 0, 1, 0, 0);
        lfo[k].LfoFrequence(3.0f + static_cast<float>(k), 1.0);
        lfo[k].LfoWave(1, 0, 0, 0, 0, 0);
        sortieLfo[k] = lfo[k].GetStructureEchangeSortie(CLfo::kSortieMix);
        lfo[k].ConnectionTrigg(CLfo::kEntreeGate, &echGate, 2);
        vca6[k].Init(fe, kF);
        vca4[k].Init(fe, kF);
        vca6[k].Actif(1);
        vca4[k].Actif(1);
    }
    vca3.Init(fe, kF);
    PrepareVca(vca3, s, CVca3::kPremiereEntreeAudio, 3, CVca3::kEntreeCommun);
    vca3.ConnectionEntree(0, sortieLfo[0], 9, 0, 0);
    vca3.AmountConnectionEntree(9, 0, 0, 0.3f);
    for (auto& v : vca1)
    {
        v.Init(fe, kF);
        PrepareVca(v, s, CVca1::kEntreeAudio, 1, CVca1::kEntreeCommun);
    }
    vca1[0].ConnectionEntree(CVca1::kEntreeCommun, sortieEnv[0], 7, 0, 0);
    vca1[0].AmountConnectionEntree(7, CVca1::kEntreeCommun, 0, 1.0f);
    vca1[1].ConnectionEntree(CVca1::kEntreeNiveau, sortieLfo[1], 8, 0, 0);
    vca1[1].AmountConnectionEntree(8, CVca1::kEntreeNiveau, 0, 0.5f);

    int trame = 0;
    for (auto _ : state)
    {
        trig[0] = (trame % 200 == 0) ? 1.0f : 0.0f;
        gate[0] = (trame % 200 < 120) ? 1.0f : 0.0f;
        ++trame;
        for (auto& e : env)
            benchmark::DoNotOptimize(e.Traitement());
        for (auto& l : lfo)
            l.Traitement();
        for (auto& v : vca6)
            if (v.OnOff()) v.Traitement();
        for (auto& v : vca4)
            if (v.OnOff()) v.Traitement();
        vca3.Traitement();
        for (auto& v : vca1)
            v.Traitement();
        benchmark::ClobberMemory();
    }
    for (auto& e : env)
        e.Fin();
    for (auto& l : lfo)
        l.Fin();
    for (auto& v : vca6)
        v.Fin();
    for (auto& v : vca4)
        v.Fin();
    vca3.Fin();
    for (auto& v : vca1)
        v.Fin();
}

// The voice's mixer on the test patch: oscillators 1 and 2 per sample at levels 1 and 0.5, noise at level 0,
// nothing on the level and common inputs.
void BM_Vca3Voix(benchmark::State& state)
{
    stSources s;
    CVca3 v;
    v.Init(Frequence(state), kF);
    v.GetStructureEchangeSortie();
    for (int k = 0; k < 3; ++k)
    {
        v.ConnectionEntree(CVca3::kPremiereEntreeAudio + k, &s.echAudio, 1 + k, 0, 0);
        v.AmountConnectionEntree(1 + k, CVca3::kPremiereEntreeAudio + k, 0, 1.0f);
    }
    v.SetVolume(0.5f, 1);
    v.SetVolume(0.0f, 2);
    v.Actif(1);
    Mesure(state, v);
}

// The voice's output stage: the filter's audio, level 1, common level 0 with a per-sample envelope.
void BM_Vca1Sortie(benchmark::State& state)
{
    stSources s;
    std::vector<float> env(kF, 0.7f);
    stEchangeAudio echEnv;
    echEnv.donnees = env.data();
    CVca1 v;
    v.Init(Frequence(state), kF);
    v.GetStructureEchangeSortie();
    v.ConnectionEntree(CVca1::kEntreeAudio, &s.echAudio, 1, 0, 0);
    v.AmountConnectionEntree(1, CVca1::kEntreeAudio, 0, 1.0f);
    v.ConnectionEntree(CVca1::kEntreeCommun, &echEnv, 2, 0, 0);
    v.AmountConnectionEntree(2, CVca1::kEntreeCommun, 0, 1.0f);
    v.SetVolume(0.0f, CVca1::kSlotCommun);
    v.Actif(1);
    Mesure(state, v);
}

} // namespace

BENCHMARK(BM_Vca1)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Mixeur<CVca2>)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Mixeur<CVca3>)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Mixeur<CVca4>)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Mixeur<CVca6>)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Enveloppe)->Arg(44100)->Arg(96000);
BENCHMARK(BM_EnveloppeCycle)->Arg(44100)->Arg(96000);
BENCHMARK(BM_EnveloppeDecay)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Lfo)->Arg(44100)->Arg(96000);
BENCHMARK(BM_LfoMono)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Noise)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Voix)->Arg(44100)->Arg(96000);
BENCHMARK(BM_Vca3Voix)->Arg(44100);
BENCHMARK(BM_Vca1Sortie)->Arg(44100);
