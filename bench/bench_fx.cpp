// Cost per 44-sample frame of the voice filter (per type), of each effect and of the room placer with
// 1, 8 and 16 sounding sources, at 44.1 and 96 kHz.

#include "effects/Chorus.h"
#include "effects/Delai.h"
#include "effects/Phaser.h"
#include "effects/Reverbe.h"
#include "effects/Stereo.h"
#include "filters/Filtrage12dB.h"
#include "filters/FiltreDynamique.h"
#include "filters/Surechantillonneur4.h"
#include "modules/TablesStatiques.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int kTrame = 44;

std::vector<float> Signal(int n)
{
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] = 0.5f * std::sin(0.05f * i) + 0.2f * std::sin(0.31f * i);
    return s;
}

// A frame source whose buffer changes every frame, like an oscillator's.
struct Source
{
    Source() : signal(Signal(kTrame * 64)) { echange.donnees = tampon; }
    void Suivante()
    {
        for (int i = 0; i < kTrame; ++i)
            tampon[i] = signal[static_cast<std::size_t>(position + i)];
        position = (position + kTrame) % (kTrame * 63);
    }
    std::vector<float> signal;
    float tampon[kTrame] = {};
    stEchangeAudio echange;
    int position = 0;
};

void FiltreVoixReglee(benchmark::State& state, float cutoff, float k, float drive)
{
    const int type = static_cast<int>(state.range(0));
    const float fe = static_cast<float>(state.range(1));
    CTablesStatiques tables;
    CFiltreDynamique f;
    f.Init(fe, kTrame, tables.GetPtrTable(kTableAtan), tables.GetPtrTable(kTablePow96));
    Source audio, enveloppe;
    f.ConnectionEntree(1, &audio.echange, 50, 0, 0);
    f.AmountConnectionEntree(50, 1, 0, 1.0f);
    // Argument 2: 1 modulates the cutoff every sample (as the default patch while its envelope moves),
    // 0 holds it (a held note once the envelope has settled).
    const bool module = state.range(2) != 0;
    f.ConnectionEntree(2, &enveloppe.echange, 64, 0, 0);
    f.AmountConnectionEntree(64, 2, 0, module ? 24.0f : 0.0f);
    f.GetStructureEchangeSortie();
    f.SetFiltre(cutoff, k, 0.0f, type, 1.0f, drive, 0);
    f.Actif(1);
    for (auto _ : state)
    {
        audio.Suivante();
        enveloppe.Suivante();
        f.Traitement();
        benchmark::ClobberMemory();
    }
    f.Fin();
}
void FiltreVoix(benchmark::State& state)
{
    FiltreVoixReglee(state, 800.0f, 2.5f, 0.3f);
}
BENCHMARK(FiltreVoix)->ArgsProduct({{8, 9, 10, 11}, {44100, 96000}, {1, 0}});

// The setting of the instrument's test patch: a 300 Hz ladder, resonance 1.5, no drive.
void FiltreVoixPatchTest(benchmark::State& state)
{
    FiltreVoixReglee(state, 300.0f, 1.5f, 0.0f);
}
BENCHMARK(FiltreVoixPatchTest)->Args({8, 44100, 0})->Args({8, 44100, 1});

// The low-pass ladder at resonance 2.5 with its cutoff driven by a control-rate LFO (one value a frame,
// a 2 Hz sine of +-12 semitones, as the LFOs' outputs give it): argument 0 the cutoff in Hz (800 at the
// rate, 8000 oversampled above 0.12 x rate at 44.1 kHz), 1 the sample rate.
void FiltreVoixLfoControle(benchmark::State& state)
{
    const float cutoff = static_cast<float>(state.range(0));
    const float fe = static_cast<float>(state.range(1));
    CTablesStatiques tables;
    CFiltreDynamique f;
    f.Init(fe, kTrame, tables.GetPtrTable(kTableAtan), tables.GetPtrTable(kTablePow96));
    Source audio;
    float valeur = 0.0f;
    stEchangeAudio lfo;
    lfo.donnees = &valeur;
    lfo.cadence = kCadenceControle;
    f.ConnectionEntree(1, &audio.echange, 50, 0, 0);
    f.AmountConnectionEntree(50, 1, 0, 1.0f);
    f.ConnectionEntree(2, &lfo, 64, 0, 0);
    f.AmountConnectionEntree(64, 2, 0, 12.0f);
    f.GetStructureEchangeSortie();
    f.SetFiltre(cutoff, 2.5f, 0.0f, 8, 1.0f, 0.3f, 0);
    f.Actif(1);
    const float pas = 2.0f * 3.14159265f * 2.0f * kTrame / fe;
    float phase = 0.0f;
    for (auto _ : state)
    {
        audio.Suivante();
        phase += pas;
        if (phase > 6.28318531f) phase -= 6.28318531f;
        valeur = std::sin(phase);
        f.Traitement();
        benchmark::ClobberMemory();
    }
    f.Fin();
}
BENCHMARK(FiltreVoixLfoControle)->ArgsProduct({{800, 8000}, {44100, 96000}});

// The ladder held above 0.12 x rate (oversampled), its cutoff modulated every sample (argument 1) or held.
void FiltreVoixHaut(benchmark::State& state)
{
    FiltreVoixReglee(state, 8000.0f, 2.5f, 0.3f);
}
BENCHMARK(FiltreVoixHaut)->Args({8, 44100, 0})->Args({8, 44100, 1});

// A voice's filter at 44.1 kHz with its audio source at full amount; its output taken, not yet active.
void InitVoix(CFiltreDynamique& f, Source& a, CTablesStatiques& tables)
{
    f.Init(44100.0f, kTrame, tables.GetPtrTable(kTableAtan), tables.GetPtrTable(kTablePow96));
    f.ConnectionEntree(1, &a.echange, 50, 0, 0);
    f.AmountConnectionEntree(50, 1, 0, 1.0f);
    f.GetStructureEchangeSortie();
}

// The filters of voix voices (cutoffs spread over an octave from base), one frame each: together
// (TraitementGroupe, as the engine does) or one after another; on held notes (held ladders) or, with
// module, with their cutoffs modulated every sample by +-24 semitones (moving ladders, as while the
// envelopes move).
void GroupeVoix(benchmark::State& state, float base, bool ensemble, bool module = false, int voix = 16)
{
    CTablesStatiques tables;
    std::vector<CFiltreDynamique> filtres(voix);
    std::vector<Source> audio(voix), modulation(voix);
    std::vector<CFiltreDynamique*> groupe;
    for (int v = 0; v < voix; ++v)
    {
        CFiltreDynamique& f = filtres[static_cast<std::size_t>(v)];
        Source& a = audio[static_cast<std::size_t>(v)];
        InitVoix(f, a, tables);
        if (module)
        {
            Source& m = modulation[static_cast<std::size_t>(v)];
            m.position = (v * 3 * kTrame) % (kTrame * 63);
            f.ConnectionEntree(2, &m.echange, 64, 0, 0);
            f.AmountConnectionEntree(64, 2, 0, 24.0f);
        }
        f.SetFiltre(base * std::exp2(static_cast<float>(v) / voix), 1.5f, 0.0f, 8, 1.0f, 0.1f, 0);
        f.Actif(1);
        a.position = (v * 5 * kTrame) % (kTrame * 63);
        groupe.push_back(&f);
    }
    for (auto _ : state)
    {
        for (Source& a : audio)
            a.Suivante();
        if (module)
            for (Source& m : modulation)
                m.Suivante();
        if (ensemble)
            CFiltreDynamique::TraitementGroupe(groupe.data(), voix);
        else
            for (CFiltreDynamique* f : groupe)
                f->Traitement();
        benchmark::ClobberMemory();
    }
    for (CFiltreDynamique& f : filtres)
        f.Fin();
}

// From 300 Hz: argument 1 runs them together, 0 one after another.
void FiltreVoixGroupe(benchmark::State& state)
{
    GroupeVoix(state, 300.0f, state.range(0) != 0);
}
BENCHMARK(FiltreVoixGroupe)->Arg(0)->Arg(1);

// From 300 Hz, modulated every sample: argument 1 runs them together, 0 one after another.
void FiltreVoixGroupeModule(benchmark::State& state)
{
    GroupeVoix(state, 300.0f, state.range(0) != 0, true);
}
BENCHMARK(FiltreVoixGroupeModule)->Arg(0)->Arg(1);

// From 15 kHz, modulated every sample, so every frame's top cutoff stays above 0.12 x rate (moving
// oversampled ladders): argument 1 runs them together, 0 one after another.
void FiltreVoixGroupeModuleHaut(benchmark::State& state)
{
    GroupeVoix(state, 15000.0f, state.range(0) != 0, true);
}
BENCHMARK(FiltreVoixGroupeModuleHaut)->Arg(0)->Arg(1);

// From 3 kHz, modulated every sample across 0.12 x rate, so that every voice is always handing over
// between its two ladders (both moving): argument 1 runs them together, 0 one after another.
void FiltreVoixGroupeModuleRelais(benchmark::State& state)
{
    GroupeVoix(state, 3000.0f, state.range(0) != 0, true);
}
BENCHMARK(FiltreVoixGroupeModuleRelais)->Arg(0)->Arg(1);

// From 6 kHz, all above 0.12 x rate (oversampled, each on its own inside the group), run together.
void FiltreVoixGroupeHaut(benchmark::State& state)
{
    GroupeVoix(state, 6000.0f, true);
}
BENCHMARK(FiltreVoixGroupeHaut);

// Held voices together, as many as the argument, from 300 Hz (0) or from 6 kHz (1, oversampled): up to
// eight fill one or two vectors, whose ladders run on their loop's latency.
void FiltreVoixGroupePeu(benchmark::State& state)
{
    GroupeVoix(state, state.range(1) != 0 ? 6000.0f : 300.0f, true, false, static_cast<int>(state.range(0)));
}
BENCHMARK(FiltreVoixGroupePeu)->ArgsProduct({{4, 8}, {0, 1}});

// Held voices together, as many as the argument, from 3050 Hz: the top one of eight and the top three of
// sixteen lie above 0.12 x rate (oversampled), the others at the rate, as sixteen held notes of the test
// patch fall; the oversampled ones' one vector runs in the loop of those at the rate.
void FiltreVoixGroupeMelange(benchmark::State& state)
{
    GroupeVoix(state, 3050.0f, true, false, static_cast<int>(state.range(0)));
}
BENCHMARK(FiltreVoixGroupeMelange)->Arg(8)->Arg(16);

template <typename F> void Effet(benchmark::State& state, F&& traite)
{
    std::vector<float> l = Signal(kTrame), r = Signal(kTrame);
    for (auto _ : state)
    {
        traite(l.data(), r.data());
        benchmark::DoNotOptimize(l.data());
        benchmark::ClobberMemory();
    }
}

void Delai(benchmark::State& state)
{
    CDelai d;
    d.Init(static_cast<float>(state.range(0)), kTrame);
    d.SetTemps(375.0f, 500.0f, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0);
    d.SetLevel(0.6f, 0.5f, 0.2f, 0.2f);
    d.SetDryWet(0.4f);
    Effet(state, [&](float* l, float* r) { d.TraitementStereo(nullptr, nullptr, l, r, l, r, kTrame, 0); });
    d.Fin();
}
BENCHMARK(Delai)->Arg(44100)->Arg(96000);

void Chorus(benchmark::State& state)
{
    CChorus c;
    c.Init(static_cast<float>(state.range(0)), kTrame);
    c.SetParamChorus(10.0f, 0.6f, static_cast<int>(state.range(1)), 0, 1.0f);
    c.SetDryWet(0.5f);
    c.SetFreqChorus(0.8f);
    Effet(state, [&](float* l, float* r) { c.Traitement(l, r, l, r, kTrame); });
    c.Fin();
}
BENCHMARK(Chorus)->ArgsProduct({{44100, 96000}, {0, 2}});

void Phaser(benchmark::State& state)
{
    CTablesStatiques tables;
    CPhaser p;
    p.Init(static_cast<float>(state.range(0)), tables.GetPtrTable(kTableSinus), kTrame, 0);
    p.setParametre(3000.0f, 0.7f, 0.5f, 0.5f, 0.5f);
    p.SetDryWet(0.5f);
    Effet(state, [&](float* l, float* r) { p.TraitementStereo(l, r, l, r, kTrame); });
    p.Fin();
}
BENCHMARK(Phaser)->Arg(44100)->Arg(96000);

void Egaliseur(benchmark::State& state)
{
    CFiltrage12dB sections[4];
    for (int k = 0; k < 4; ++k)
    {
        sections[k].Init(static_cast<float>(state.range(0)), kTrame);
        sections[k].SetTypeFiltre(k < 2 ? 11 : 10);
        sections[k].SetTableOn(1);
        sections[k].SetCorrection(1);
        sections[k].SetActif(1);
        sections[k].SetParamFiltre(k < 2 ? 300.0f : 8000.0f, 4.0f, 1.0f);
    }
    Effet(state,
          [&](float* l, float* r)
          {
              sections[0].Filtrage12dB(l, l, kTrame);
              sections[1].Filtrage12dB(r, r, kTrame);
              sections[2].Filtrage12dB(l, l, kTrame);
              sections[3].Filtrage12dB(r, r, kTrame);
          });
}
BENCHMARK(Egaliseur)->Arg(44100)->Arg(96000);

void Reverbe(benchmark::State& state)
{
    CReverbe rv;
    rv.Init(static_cast<float>(state.range(0)), kTrame);
    rv.SetModeDryWet(1);
    rv.SetTemps(20.0f);
    rv.SetLevel(0.6f, 0.4f, 0.25f, 0.75f, 110.0f);
    rv.SetDryWet(0.3f);
    std::vector<float> wl(kTrame), wr(kTrame);
    Effet(state, [&](float* l, float* r)
          { rv.TraitementStereo(nullptr, nullptr, l, r, wl.data(), wr.data(), kTrame, 0); });
    rv.Fin();
}
BENCHMARK(Reverbe)->Arg(44100)->Arg(96000);

// Delay, chorus, phaser and reverb in a row (the test patch's settings) on a silent input once their
// tails have died away: the cost of the effects while no note sounds.
void EffetsSilence(benchmark::State& state)
{
    const float fe = static_cast<float>(state.range(0));
    CTablesStatiques tables;
    CDelai d;
    CChorus c;
    CPhaser p;
    CReverbe rv;
    d.Init(fe, kTrame);
    d.SetTemps(375.0f, 500.0f, 0.0f, 1.0, 1.0, 0.0, 120.0, 0, 0);
    d.SetLevel(0.6f, 0.5f, 0.2f, 0.2f);
    d.SetDryWet(0.4f);
    c.Init(fe, kTrame);
    c.SetParamChorus(10.0f, 0.6f, 0, 0, 1.0f);
    c.SetDryWet(0.5f);
    c.SetFreqChorus(0.8f);
    p.Init(fe, tables.GetPtrTable(kTableSinus), kTrame, 0);
    p.setParametre(3000.0f, 0.7f, 0.5f, 0.5f, 0.5f);
    p.SetDryWet(0.5f);
    rv.Init(fe, kTrame);
    rv.SetTemps(20.0f);
    rv.SetLevel(0.6f, 0.4f, 0.25f, 0.75f, 110.0f);
    rv.SetDryWet(0.3f);
    std::vector<float> l = Signal(kTrame), r = Signal(kTrame), wl(kTrame), wr(kTrame);
    auto trame = [&]
    {
        d.TraitementStereo(nullptr, nullptr, l.data(), r.data(), l.data(), r.data(), kTrame, 0);
        c.Traitement(l.data(), r.data(), l.data(), r.data(), kTrame);
        p.TraitementStereo(l.data(), r.data(), l.data(), r.data(), kTrame);
        rv.TraitementStereo(nullptr, nullptr, l.data(), r.data(), wl.data(), wr.data(), kTrame, 0);
    };
    trame(); // one frame of signal, then a minute of silence for every tail to die away
    for (int k = 0; k < static_cast<int>(60.0f * fe) / kTrame; ++k)
    {
        std::fill(l.begin(), l.end(), 0.0f);
        std::fill(r.begin(), r.end(), 0.0f);
        trame();
    }
    for (auto _ : state)
    {
        std::fill(l.begin(), l.end(), 0.0f);
        std::fill(r.begin(), r.end(), 0.0f);
        trame();
        benchmark::DoNotOptimize(wl.data());
        benchmark::ClobberMemory();
    }
    d.Fin();
    c.Fin();
    p.Fin();
    rv.Fin();
}
BENCHMARK(EffetsSilence)->Arg(44100);

void Piece(benchmark::State& state)
{
    const int actives = static_cast<int>(state.range(0));
    CStereo s;
    s.Init(static_cast<float>(state.range(1)), kTrame);
    s.SetByPassDiffusion(1);
    s.SetLeveldB(0.0f, 0.0f, 1);
    s.SetPositionMicro(0.5f, 0.0f, 0.5f, 0.0f, 0.0f);
    s.SetRoom(2, 340.0f, 1, 0.0f, 0);
    for (int v = 0; v < CStereo::kNbrSources; ++v)
        s.SetPositionSource(v / 15.0f, 0.5f, v);
    s.ReStart();
    std::vector<float> voix = Signal(kTrame), l(kTrame), r(kTrame);
    float* entrees[CStereo::kNbrSources] = {};
    for (int v = 0; v < actives; ++v)
        entrees[v] = voix.data();
    int image = 0;
    for (auto _ : state)
    {
        // Voices drift a little every frame, as the engine's position drift does.
        s.SetPositionSource(0.5f + 0.3f * std::sin(0.01f * image++), 0.5f, 0);
        s.TraitementGlueModif();
        s.Traitement(entrees, l.data(), r.data(), nullptr, nullptr, nullptr, nullptr, kTrame, nullptr);
        benchmark::DoNotOptimize(l.data());
    }
    s.Fin();
}
BENCHMARK(Piece)->ArgsProduct({{1, 8, 16}, {44100, 96000}});

// The test patch's room: every voice at the default position, still, both microphones on the front line;
// one sounding voice (a held note) or sixteen.
void PieceCentre(benchmark::State& state)
{
    CStereo s;
    s.Init(44100.0f, kTrame);
    s.SetByPassDiffusion(1);
    s.SetLeveldB(0.0f, 0.0f, 1);
    s.SetRoom(0, 550.0f, 1, 0.0f, 0);
    for (int v = 0; v < CStereo::kNbrSources; ++v)
        s.SetPositionSource(0.5f, 0.1f + 0.9f * 0.5f, v);
    s.ReStart();
    std::vector<float> voix = Signal(kTrame), l(kTrame), r(kTrame);
    float* entrees[CStereo::kNbrSources] = {};
    for (int v = 0; v < static_cast<int>(state.range(0)); ++v)
        entrees[v] = voix.data();
    for (auto _ : state)
    {
        s.TraitementGlueModif();
        s.Traitement(entrees, l.data(), r.data(), nullptr, nullptr, nullptr, nullptr, kTrame, nullptr);
        benchmark::DoNotOptimize(l.data());
    }
    s.Fin();
}
BENCHMARK(PieceCentre)->Arg(1)->Arg(16);

// The filters of 16 voices as the instrument's test patch holds them: a ladder near 300 Hz, resonance
// 1.5, no drive, the cutoff input holding a settled envelope (a per-sample source that stands still) and
// two control-rate sources (keyboard tracking), run together as the engine does.
void FiltreVoixGroupePatchTest(benchmark::State& state)
{
    constexpr int kVoix = 16;
    CTablesStatiques tables;
    std::vector<CFiltreDynamique> filtres(kVoix);
    std::vector<Source> audio(kVoix);
    std::vector<float> tenue(static_cast<std::size_t>(kVoix * kTrame));
    std::vector<float> controles(static_cast<std::size_t>(2 * kVoix));
    std::vector<stEchangeAudio> modulations(static_cast<std::size_t>(3 * kVoix));
    std::vector<CFiltreDynamique*> groupe;
    for (int v = 0; v < kVoix; ++v)
    {
        CFiltreDynamique& f = filtres[static_cast<std::size_t>(v)];
        Source& a = audio[static_cast<std::size_t>(v)];
        InitVoix(f, a, tables);
        std::fill_n(tenue.begin() + v * kTrame, kTrame, 0.05f);
        controles[static_cast<std::size_t>(2 * v)] = 0.01f * static_cast<float>(v);
        controles[static_cast<std::size_t>(2 * v + 1)] = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            stEchangeAudio& e = modulations[static_cast<std::size_t>(3 * v + k)];
            e.cadence = k == 0 ? kCadenceEchantillon : kCadenceControle;
            e.donnees = k == 0 ? &tenue[static_cast<std::size_t>(v * kTrame)]
                               : &controles[static_cast<std::size_t>(2 * v + k - 1)];
            f.ConnectionEntree(2, &e, 60 + k, 0, 0);
            f.AmountConnectionEntree(60 + k, 2, 0, 48.0f);
        }
        f.SetFiltre(300.0f, 1.5f, 0.0f, 8, 1.0f, 0.0f, 0);
        f.Actif(1);
        a.position = (v * 5 * kTrame) % (kTrame * 63);
        groupe.push_back(&f);
    }
    for (auto _ : state)
    {
        for (Source& a : audio)
            a.Suivante();
        CFiltreDynamique::TraitementGroupe(groupe.data(), kVoix);
        benchmark::ClobberMemory();
    }
    for (CFiltreDynamique& f : filtres)
        f.Fin();
}
BENCHMARK(FiltreVoixGroupePatchTest);
} // namespace

// The equaliser as the engine runs it (two corrected shelves per channel), on a fresh frame of signal
// each time (an effect fed its own output in place would drift to a blown-up or silent signal):
// argument 0 the four sections one call at a time, 1 both channels' cascades side by side.
void EgaliseurTrame(benchmark::State& state)
{
    CFiltrage12dB sections[4]; // band A left, right, band B left, right
    for (int k = 0; k < 4; ++k)
    {
        sections[k].Init(44100.0f, kTrame);
        sections[k].SetTypeFiltre(k < 2 ? 11 : 10);
        sections[k].SetTableOn(1);
        sections[k].SetCorrection(1);
        sections[k].SetActif(1);
        sections[k].SetParamFiltre(k < 2 ? 300.0f : 8000.0f, 4.0f, 1.0f);
    }
    const bool ensemble = state.range(0) != 0;
    Source gauche, droite;
    droite.position = 7 * kTrame;
    CFiltrage12dB* g[2] = {&sections[0], &sections[2]};
    CFiltrage12dB* d[2] = {&sections[1], &sections[3]};
    for (auto _ : state)
    {
        gauche.Suivante();
        droite.Suivante();
        if (ensemble)
            CFiltrage12dB::FiltrageStereo(g, d, 2, gauche.tampon, droite.tampon, kTrame);
        else
            for (int b = 0; b < 2; ++b)
            {
                g[b]->Filtrage12dB(gauche.tampon, gauche.tampon, kTrame);
                d[b]->Filtrage12dB(droite.tampon, droite.tampon, kTrame);
            }
        benchmark::DoNotOptimize(gauche.tampon);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(EgaliseurTrame)->Arg(0)->Arg(1);

// The voice filter's 4x resampler alone: one 44-sample frame up to four times the rate and back down.
void Surechantillonneur(benchmark::State& state)
{
    CSurechantillonneur4 s;
    s.Init(kTrame);
    const std::vector<float> x = Signal(kTrame);
    std::vector<float> x4(4 * kTrame), y(kTrame);
    for (auto _ : state)
    {
        s.Monte(x.data(), kTrame, x4.data());
        s.Descend(x4.data(), kTrame, y.data());
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    s.Fin();
}
BENCHMARK(Surechantillonneur);

// The resamplers of state.range(1) voices, one 44-sample frame each up and back down: one after another
// (0) or side by side in the lanes of the chosen target's kernels (1).
void SurechantillonneurGroupe(benchmark::State& state)
{
    constexpr int kVoixMax = 16;
    const int kVoix = static_cast<int>(state.range(1));
    CSurechantillonneur4 s[kVoixMax];
    CSurechantillonneur4* ps[kVoixMax];
    const std::vector<float> x = Signal(kTrame);
    std::vector<float> x4(4 * kTrame * kVoixMax), y(kTrame * kVoixMax);
    const float* px[kVoixMax];
    float* px4[kVoixMax];
    float* py[kVoixMax];
    for (int v = 0; v < kVoix; ++v)
    {
        s[v].Init(kTrame);
        ps[v] = &s[v];
        px[v] = x.data();
        px4[v] = x4.data() + 4 * kTrame * v;
        py[v] = y.data() + kTrame * v;
    }
    for (auto _ : state)
    {
        if (state.range(0) == 0)
            for (int v = 0; v < kVoix; ++v)
            {
                s[v].Monte(px[v], kTrame, px4[v]);
                s[v].Descend(px4[v], kTrame, py[v]);
            }
        else
        {
            CSurechantillonneur4::MonteGroupe(ps, px, kTrame, px4, kVoix);
            CSurechantillonneur4::DescendGroupe(ps, px4, kTrame, py, kVoix);
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    for (int v = 0; v < kVoix; ++v)
        s[v].Fin();
}
BENCHMARK(SurechantillonneurGroupe)->ArgsProduct({{0, 1}, {2, 3, 4, 5, 6, 7, 8, 16}});
