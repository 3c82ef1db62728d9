// render: a command-line host that loads the built plug-in and renders notes or a MIDI file to a
// 32-bit float WAV file, then prints the peak, the RMS, any non-finite sample and the CPU time spent per
// second of audio.
//
//   render --plugin PATH --out FILE.wav [--rate HZ] [--block N] [--seconds S]
//          [--note KEY:START:LENGTH:VELOCITY ...] [--midi FILE.mid] [--demo]
#include "hote/HoteVst.h"
#include "render/FichierMidi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
void Usage()
{
    std::fprintf(stderr, "usage: render --plugin PATH --out FILE.wav [--rate HZ] [--block N] [--seconds S]\n"
                         "              [--note KEY:START:LENGTH:VELOCITY ...] [--midi FILE.mid] [--demo]\n");
}

bool EcritWav(const std::string& chemin, const std::vector<float>& g, const std::vector<float>& d, int frequence)
{
    FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const std::uint32_t n = static_cast<std::uint32_t>(g.size());
    const std::uint32_t octets = n * 2 * 4;
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + octets);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(3); // IEEE float
    u16(2);
    u32(static_cast<std::uint32_t>(frequence));
    u32(static_cast<std::uint32_t>(frequence) * 8);
    u16(8);
    u16(32);
    std::fwrite("data", 1, 4, f);
    u32(octets);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        std::fwrite(&g[i], 4, 1, f);
        std::fwrite(&d[i], 4, 1, f);
    }
    return std::fclose(f) == 0;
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
            messages.push_back({debut, 0x90, static_cast<unsigned char>(note & 127), static_cast<unsigned char>(velocite & 127)});
            messages.push_back({debut + longueur, 0x80, static_cast<unsigned char>(note & 127), 0});
        }
        else if (a == "--demo")
        {
            const int accord[] = {48, 55, 60, 64, 67, 72};
            for (int k = 0; k < 6; ++k)
            {
                messages.push_back({0.25 * k, 0x90, static_cast<unsigned char>(accord[k]), 96});
                messages.push_back({3.0, 0x80, static_cast<unsigned char>(accord[k]), 0});
            }
        }
        else
        {
            Usage();
            return 2;
        }
    }
    if (plugin.empty() || sortie.empty() || frequence < 8000 || frequence > 384000 || bloc < 1 || bloc > 65536)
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
    if (duree < 0)
        duree = (messages.empty() ? 1.0 : messages.back().secondes) + 2.0;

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
            const int delta = static_cast<int>(std::max<long long>(0, static_cast<long long>(m.secondes * frequence) - position));
            bloqueMessages.push_back({delta, m.statut, m.donnee1, m.donnee2});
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
