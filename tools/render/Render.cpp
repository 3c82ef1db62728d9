// render: a command-line host that loads the built plug-in and renders notes or a MIDI file to a
// 32-bit float WAV file, then prints the peak, the RMS, any non-finite sample and the CPU time spent per
// second of audio.
//
//   render --plugin PATH --out FILE.wav [--rate HZ] [--block N] [--seconds S]
//          [--param INDEX=VALUE ...] [--note KEY:START:LENGTH:VELOCITY ...] [--midi FILE.mid] [--demo]
//
// Parameter settings are made once the plug-in runs, before the first note; a setting may also be
// timed, INDEX=VALUE@SECONDS.
#include "hote/HoteVst.h"
#include "render/FichierMidi.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace
{
void Usage()
{
    std::fprintf(stderr,
                 "usage: render --plugin PATH --out FILE.wav [--rate HZ] [--block N] [--seconds S]\n"
                 "              [--param INDEX=VALUE[@SECONDS] ...] [--note KEY:START:LENGTH:VELOCITY ...]\n"
                 "              [--midi FILE.mid] [--demo]\n");
}

// A stereo 32-bit float WAV file (format chunk and fact chunk, no peak chunk), written by libsndfile.
bool EcritWav(const std::string& chemin, const std::vector<float>& g, const std::vector<float>& d,
              int frequence)
{
    SF_INFO format{};
    format.samplerate = frequence;
    format.channels = 2;
    format.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(chemin.c_str(), SFM_WRITE, &format);
    if (!f) return false;
    sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    std::vector<float> entrelace(2 * g.size());
    for (std::size_t i = 0; i < g.size(); ++i)
    {
        entrelace[2 * i] = g[i];
        entrelace[2 * i + 1] = d[i];
    }
    const sf_count_t trames = static_cast<sf_count_t>(g.size());
    const bool ecrit = sf_writef_float(f, entrelace.data(), trames) == trames;
    return sf_close(f) == 0 && ecrit;
}

struct stReglage
{
    double secondes;
    int index;
    float valeur;
};

// The demo phrase: four bars of chords, a bass line under them and a gliding lead on top, on a playable
// patch (oscillator 1 at full level, oscillator 2 following the keyboard, 12 voices, delay, chorus and
// reverb on, a light glide).
void Demo(std::vector<stMessageDate>& messages, std::vector<stReglage>& reglages)
{
    const stReglage patch[] = {{0, 165, 1.0f},  {0, 166, 1.0f}, {0, 170, 1.0f}, {0, 33, 0.35f},
                               {0, 304, 11.0f}, {0, 34, 0.55f}, {0, 37, 0.35f}, {0, 42, 0.45f},
                               {0, 246, 1.0f},  {0, 61, 0.25f}, {0, 20, 1.0f},  {0, 67, 0.2f},
                               {0, 21, 1.0f},   {0, 251, 1.0f}, {0, 163, 0.25f}};
    for (const stReglage& r : patch)
        reglages.push_back(r);
    auto note = [&](double debut, double longueur, int cle, int velocite)
    {
        messages.push_back(
            {debut, 0x90, static_cast<unsigned char>(cle), static_cast<unsigned char>(velocite)});
        messages.push_back({debut + longueur, 0x80, static_cast<unsigned char>(cle), 0});
    };
    const double mesure = 2.0; // seconds per bar at 120 BPM
    const int accords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};
    const int basses[4] = {45, 41, 43, 40};
    const int melodie[8] = {76, 74, 72, 74, 77, 76, 74, 71};
    for (int m = 0; m < 4; ++m)
    {
        const double t = 0.5 + m * mesure;
        for (int k = 0; k < 3; ++k)
            note(t, mesure * 0.95, accords[m][k], 80);
        note(t, 0.45, basses[m], 100);
        note(t + 1.0, 0.45, basses[m] + 12, 90);
        note(t + 0.5, 0.7, melodie[2 * m], 110);
        note(t + 1.25, 0.7, melodie[2 * m + 1], 110);
    }
}

double TempsCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
} // namespace

int main(int argc, char** argv)
{
    std::string plugin, sortie, midi;
    int frequence = 48000;
    int bloc = 256;
    double duree = -1.0;
    std::vector<stMessageDate> messages;
    std::vector<stReglage> reglages;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        auto valeur = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--plugin")
            plugin = valeur();
        else if (a == "--out")
            sortie = valeur();
        else if (a == "--rate")
            frequence = std::atoi(valeur().c_str());
        else if (a == "--block")
            bloc = std::atoi(valeur().c_str());
        else if (a == "--seconds")
            duree = std::atof(valeur().c_str());
        else if (a == "--midi")
            midi = valeur();
        else if (a == "--note")
        {
            int note = 60, velocite = 100;
            double debut = 0, longueur = 1;
            if (std::sscanf(valeur().c_str(), "%d:%lf:%lf:%d", &note, &debut, &longueur, &velocite) != 4)
            {
                Usage();
                return 2;
            }
            messages.push_back({debut, 0x90, static_cast<unsigned char>(note & 127),
                                static_cast<unsigned char>(velocite & 127)});
            messages.push_back({debut + longueur, 0x80, static_cast<unsigned char>(note & 127), 0});
        }
        else if (a == "--param")
        {
            stReglage r{0.0, 0, 0.0f};
            const std::string texte = valeur();
            const int lus = std::sscanf(texte.c_str(), "%d=%f@%lf", &r.index, &r.valeur, &r.secondes);
            if (lus < 2 || r.index < 0 || r.index > 496 || !std::isfinite(r.valeur) || r.secondes < 0)
            {
                Usage();
                return 2;
            }
            reglages.push_back(r);
        }
        else if (a == "--demo")
            Demo(messages, reglages);
        else
        {
            Usage();
            return 2;
        }
    }
    if (plugin.empty() || sortie.empty() || frequence < 8000 || frequence > 384000 || bloc < 1 ||
        bloc > 65536)
    {
        Usage();
        return 2;
    }
    if (!midi.empty())
    {
        std::string erreur;
        if (!LectureFichierMidi(midi, messages, erreur))
        {
            std::fprintf(stderr, "render: %s\n", erreur.c_str());
            return 1;
        }
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const stMessageDate& a, const stMessageDate& b) { return a.secondes < b.secondes; });
    if (duree < 0) duree = (messages.empty() ? 1.0 : messages.back().secondes) + 2.0;

    CHoteVst hote;
    if (!hote.Charge(plugin))
    {
        std::fprintf(stderr, "render: %s\n", hote.Erreur().c_str());
        return 1;
    }
    AEffect* effet = hote.Cree();
    if (!effet)
    {
        std::fprintf(stderr, "render: the plug-in refused to start\n");
        return 1;
    }
    hote.Reglages().donneTemps = true;
    hote.Dispatch(effet, effOpen);
    hote.Dispatch(effet, effSetSampleRate, 0, 0, nullptr, static_cast<float>(frequence));
    hote.Dispatch(effet, effSetBlockSize, 0, bloc);
    hote.Dispatch(effet, effMainsChanged, 0, 1);
    // Settings at time 0 are the patch the timeline plays: they are made before the start-up, as a host
    // restores a project's parameters before it plays, so the reprogramming they cause is not counted
    // as rendering.
    std::stable_sort(reglages.begin(), reglages.end(),
                     [](const stReglage& a, const stReglage& b) { return a.secondes < b.secondes; });
    std::size_t prochainReglage = 0;
    for (; prochainReglage < reglages.size() && reglages[prochainReglage].secondes <= 0.0; ++prochainReglage)
        effet->setParameter(effet, reglages[prochainReglage].index, reglages[prochainReglage].valeur);
    // Start-up: the plug-in fades its output out, stays silent until its timer (0.2 s, wall time) has
    // reprogrammed the engine from the loaded program and the settings above, then fades in. A renderer
    // far faster than real time renders the fade-out and lets that tick pass before the timeline starts.
    {
        std::vector<float> ag, ad;
        hote.Rend(effet, ag, ad, frequence / 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        hote.Rend(effet, ag, ad, frequence / 4);
    }

    const long long total = static_cast<long long>(duree * frequence);
    std::vector<float> g, d, tg, td;
    g.reserve(static_cast<std::size_t>(total));
    d.reserve(static_cast<std::size_t>(total));
    std::size_t prochain = 0;
    double cpu = 0.0;
    for (long long position = 0; position < total; position += bloc)
    {
        const int n = static_cast<int>(std::min<long long>(bloc, total - position));
        std::vector<CHoteVst::stMessage> bloqueMessages;
        while (prochain < messages.size() &&
               static_cast<long long>(messages[prochain].secondes * frequence) < position + n)
        {
            const auto& m = messages[prochain++];
            const int delta = static_cast<int>(
                std::max<long long>(0, static_cast<long long>(m.secondes * frequence) - position));
            bloqueMessages.push_back({delta, m.statut, m.donnee1, m.donnee2});
        }
        while (prochainReglage < reglages.size() &&
               static_cast<long long>(reglages[prochainReglage].secondes * frequence) < position + n)
        {
            const stReglage& r = reglages[prochainReglage++];
            effet->setParameter(effet, r.index, r.valeur);
        }
        const double avant = TempsCpu();
        hote.EnvoieMidi(effet, bloqueMessages);
        hote.Rend(effet, tg, td, n);
        cpu += TempsCpu() - avant;
        g.insert(g.end(), tg.begin(), tg.end());
        d.insert(d.end(), td.begin(), td.end());
    }
    hote.Dispatch(effet, effMainsChanged, 0, 0);
    hote.Ferme(effet);

    double crete = 0.0, somme = 0.0;
    long long nonFinis = 0;
    for (std::size_t i = 0; i < g.size(); ++i)
        for (float v : {g[i], d[i]})
        {
            if (!std::isfinite(v))
            {
                ++nonFinis;
                continue;
            }
            crete = std::max(crete, static_cast<double>(std::fabs(v)));
            somme += static_cast<double>(v) * v;
        }
    const double rms = g.empty() ? 0.0 : std::sqrt(somme / (2.0 * static_cast<double>(g.size())));
    if (!EcritWav(sortie, g, d, frequence))
    {
        std::fprintf(stderr, "render: cannot write %s\n", sortie.c_str());
        return 1;
    }
    std::printf("samples %zu  rate %d  block %d\n", g.size(), frequence, bloc);
    std::printf("peak %.6f  rms %.6f  non-finite %lld\n", crete, rms, nonFinis);
    std::printf("cpu %.6f s per second of audio\n", duree > 0 ? cpu / duree : 0.0);
    return nonFinis ? 3 : 0;
}
