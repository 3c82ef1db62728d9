// pairs: the cost of this instrument against other VST 2.4 instruments, all loaded in one process and
// rendered on one thread, taking turns block by block.
//
//   pairs --plugin NAME=PATH [--plugin NAME=PATH ...] [--runs 5] [--seconds 6] [--rates 44100,48000,96000]
//         [--block 512] [--case NAME ...] [--dry] [--also NAME=PATH ...] [--core N] [--list]
//
// The first plug-in is the reference: every ratio is its cost over another's. For each case and rate, a
// run creates a fresh instance of every plug-in, pre-rolls them together in real time (so that work a
// plug-in leaves to its own timer, such as a start-up program change, is done before timing starts),
// then renders them in lockstep: every block goes through every instance, the order rotating by one
// each block, and each processReplacing call is timed with the calling thread's CPU clock. A run gives
// one ratio per peer; the table shows the median over the runs of those per-run ratios (the machine is
// shared and its speed drifts between runs, so a ratio of medians would mean less). Costs are CPU
// seconds per second of audio. --list prints every plug-in's parameter names and ends.
//
// --dry adds a second copy of the reference, right after it, that plays the same test patch without its
// effects in the same turns, so one run gives both "with effects" and "dry" against every peer. The
// whole process runs on one core (--core N; by default the highest core it may run on), so every
// plug-in, and the threads it starts, shares that core's caches and clock.
//
// --also NAME=PATH loads another build of this instrument (an older tree built in a folder of its own)
// that plays the same test patch, with its own dry copy under --dry, in the same turns: the columns
// then add the reference's cost over that build's (and the dry copies' likewise), so that a change is
// measured against the build before it in one run, under the same drift.
#include "hote/HoteVst.h"
#include "state/IndexParametres.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Host time every instance renders in real time before the timed part; the instrument's start-up
// waits for two ticks of its 0.2 s timer.
constexpr double kSecondesPreRoulage = 0.6;
// The playing cases retrigger their notes with this period; each note is held for the gate.
constexpr double kPeriodeRejeu = 0.25;
constexpr double kDureeNote = 0.2;
constexpr int kPremiereCle = 48;
constexpr int kEcartCles = 3;
constexpr int kVelocite = 100;
constexpr unsigned char kNoteOn = 0x90;
constexpr unsigned char kNoteOff = 0x80;

// Settings of the reference instrument: the playable test patch (both oscillators and the mixer on,
// polyphony 16) and, with effects, its delay, chorus, phaser, EQ (both bands, gains 0.5, which is 0 dB;
// held-1-eq at 0.7, +2 dB, where the bands filter) and reverb
// switched on.
constexpr float kPolyphonie16 = 15.0f; // the polyphony parameter counts voices from 0
constexpr float kGainEq = 0.5f;
constexpr float kGainEqRelief = 0.7f; // +2 dB: the bands filter
const std::vector<std::pair<int, float>> kPatchTest = {{kVOLUME1_3_OSCILLATEUR1, 1.0f},
                                                       {kVOLUME2_3_OSCILLATEUR1, 1.0f},
                                                       {kKEYB_OFF_OSCILLATEUR2, 1.0f},
                                                       {kNBR_VOICE_POLYPHONY, kPolyphonie16}};
const std::vector<std::pair<int, float>> kEffets = {
    {kDELAY_ON, 1.0f}, {kCHORUS_ON, 1.0f}, {kPHASER_ON, 1.0f}, {kEQ_ON, 1.0f},
    {kEQ_F1_ON, 1.0f}, {kEQ_F2_ON, 1.0f},  {kREVERB_ON, 1.0f},
};
// The reference's amplitude envelope (envelope 1) release; its host name is empty, so it is not found
// by name.
constexpr int kReleaseReference = kADSR1_RELEASE;

struct stCas
{
    const char* nom;
    int notes;
    bool rejoue;            // retriggered every kPeriodeRejeu instead of held
    bool releaseCourte;     // the amplitude envelope's release set short where a plug-in names it
    bool effets;            // the reference's effects on
    float gainEq = kGainEq; // both EQ bands' gain parameter, with effects
};

const stCas kCas[] = {
    {"held-1", 1, false, false, true},      {"held-8", 8, false, false, true},
    {"held-16", 16, false, false, true},    {"play-1-short", 1, true, true, true},
    {"play-8-short", 8, true, true, true},  {"play-16-short", 16, true, true, true},
    {"play-1-own", 1, true, false, true},   {"play-8-own", 8, true, false, true},
    {"play-16-own", 16, true, false, true}, {"idle-fx", 0, false, false, true},
    {"idle-nofx", 0, false, false, false},  {"held-1-eq", 1, false, false, true, kGainEqRelief},
};

struct stPlugin
{
    std::string nom, chemin;
    std::unique_ptr<CHoteVst> hote;
    bool reference = false; // plays the test patch: the first plug-in, and its dry copy
    bool sec = false;       // the reference's dry copy: the test patch without effects
    int build = 0;          // 0: the reference's build; k: the k-th --also build
};

std::string Minuscules(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The amplitude envelope's release, found by name: the first parameter whose name holds "release" and
// either "amp" or nothing that names another envelope. -1 when there is none.
int IndexRelease(CHoteVst& hote, AEffect* effet)
{
    int candidat = -1;
    for (int i = 0; i < effet->numParams; ++i)
    {
        const std::string nom = Minuscules(hote.Texte(effet, effGetParamName, i));
        if (nom.find("rel") == std::string::npos) continue;
        if (nom.find("amp") != std::string::npos) return i;
        if (candidat < 0 && nom.find("filt") == std::string::npos && nom.find("mod") == std::string::npos)
            candidat = i;
    }
    return candidat;
}

double TempsFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct stInstance
{
    CHoteVst* hote;
    AEffect* effet;
    std::vector<std::vector<float>> canaux;
    std::vector<float*> entrees, sorties;
    double temps = 0.0;
};

void Prepare(stInstance& inst, float frequence, int bloc)
{
    AEffect* e = inst.effet;
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, frequence);
    e->dispatcher(e, effSetBlockSize, 0, bloc, nullptr, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    e->dispatcher(e, effStartProcess, 0, 0, nullptr, 0.0f);
    const int n = std::max(e->numInputs, 0) + std::max(e->numOutputs, 0);
    inst.canaux.assign(static_cast<std::size_t>(n), std::vector<float>(static_cast<std::size_t>(bloc), 0.0f));
    for (int i = 0; i < n; ++i)
        (i < e->numInputs ? inst.entrees : inst.sorties)
            .push_back(inst.canaux[static_cast<std::size_t>(i)].data());
}

// The notes of a case that start or end in [position, position + n), as messages of the block.
std::vector<CHoteVst::stMessage> Messages(const stCas& c, float frequence, long long position, int n)
{
    std::vector<CHoteVst::stMessage> m;
    auto ajoute = [&](long long ech, unsigned char statut, int cle, int velocite)
    {
        if (ech >= position && ech < position + n)
            m.push_back({static_cast<int>(ech - position), statut, static_cast<unsigned char>(cle),
                         static_cast<unsigned char>(velocite)});
    };
    const long long periode = static_cast<long long>(kPeriodeRejeu * frequence);
    for (int k = 0; k < c.notes; ++k)
    {
        const int cle = kPremiereCle + kEcartCles * k;
        if (!c.rejoue)
        {
            ajoute(0, kNoteOn, cle, kVelocite);
            continue;
        }
        const long long gate = static_cast<long long>(kDureeNote * frequence);
        for (long long t = (position / periode) * periode; t < position + n; t += periode)
        {
            ajoute(t, kNoteOn, cle, kVelocite);
            ajoute(t + gate, kNoteOff, cle, 0);
        }
    }
    std::stable_sort(m.begin(), m.end(), [](const auto& a, const auto& b) { return a.delta < b.delta; });
    return m;
}

// One run of a case: the CPU seconds per second of audio of every plug-in, in the plug-ins' order.
std::vector<double> Run(std::vector<stPlugin>& plugins, const stCas& c, float frequence, int bloc,
                        double secondes)
{
    std::vector<stInstance> inst;
    for (stPlugin& p : plugins)
    {
        AEffect* e = p.hote->Cree();
        if (!e)
        {
            std::fprintf(stderr, "pairs: %s refused to create an instance\n", p.nom.c_str());
            std::exit(1);
        }
        inst.push_back({p.hote.get(), e, {}, {}, {}});
        Prepare(inst.back(), frequence, bloc);
    }
    // The reference's settings (and its dry copy's), before their start-up.
    for (std::size_t k = 0; k < inst.size(); ++k)
    {
        if (!plugins[k].reference) continue;
        AEffect* ref = inst[k].effet;
        for (const auto& [i, v] : kPatchTest)
            ref->setParameter(ref, i, v);
        if (c.effets && !plugins[k].sec)
        {
            for (const auto& [i, v] : kEffets)
                ref->setParameter(ref, i, v);
            for (const int i : {kEQ_GAIN1, kEQ_GAIN2})
                ref->setParameter(ref, i, c.gainEq);
        }
    }
    if (c.releaseCourte)
        for (std::size_t k = 0; k < inst.size(); ++k)
        {
            AEffect* e = inst[k].effet;
            if (const int i = plugins[k].reference ? kReleaseReference : IndexRelease(*inst[k].hote, e);
                i >= 0)
                e->setParameter(e, i, 0.0f);
        }

    auto rend = [&](stInstance& s, int n, bool chrono)
    {
        const double t0 = chrono ? TempsFil() : 0.0;
        s.effet->processReplacing(s.effet, s.entrees.data(), s.sorties.data(), n);
        if (chrono) s.temps += TempsFil() - t0;
    };
    const auto debut = std::chrono::steady_clock::now();
    const long long preRoulage = static_cast<long long>(kSecondesPreRoulage * frequence);
    for (long long p = 0; p < preRoulage; p += bloc)
    {
        for (stInstance& s : inst)
            rend(s, bloc, false);
        std::this_thread::sleep_until(
            debut + std::chrono::duration<double>(static_cast<double>(p + bloc) / frequence));
    }
    const long long total = static_cast<long long>(secondes * frequence);
    std::size_t tour = 0;
    for (long long position = 0; position < total; position += bloc, ++tour)
    {
        const int n = static_cast<int>(std::min<long long>(bloc, total - position));
        const std::vector<CHoteVst::stMessage> m = Messages(c, frequence, position, n);
        for (std::size_t k = 0; k < inst.size(); ++k)
        {
            stInstance& s = inst[(k + tour) % inst.size()];
            if (!m.empty()) s.hote->EnvoieMidi(s.effet, m);
            rend(s, n, true);
        }
    }
    std::vector<double> couts;
    for (stInstance& s : inst)
    {
        couts.push_back(s.temps / secondes);
        s.effet->dispatcher(s.effet, effStopProcess, 0, 0, nullptr, 0.0f);
        s.effet->dispatcher(s.effet, effMainsChanged, 0, 0, nullptr, 0.0f);
        s.hote->Ferme(s.effet);
    }
    return couts;
}

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

int Usage()
{
    std::fprintf(stderr, "usage: pairs --plugin NAME=PATH... [--runs N] [--seconds S] [--rates R,R] "
                         "[--block N] [--case NAME]... [--dry] [--also NAME=PATH]... [--core N] [--list]\n");
    return 2;
}

// Pins the process to one core: the given one, or the highest the process may run on (-1). Threads
// started afterwards, the plug-ins' own included, inherit it.
bool Epingle(int coeur)
{
    cpu_set_t permis;
    CPU_ZERO(&permis);
    if (sched_getaffinity(0, sizeof permis, &permis) != 0) return false;
    if (coeur < 0)
        for (int c = CPU_SETSIZE - 1; c >= 0 && coeur < 0; --c)
            if (CPU_ISSET(c, &permis)) coeur = c;
    if (coeur < 0 || coeur >= CPU_SETSIZE || !CPU_ISSET(coeur, &permis)) return false;
    cpu_set_t un;
    CPU_ZERO(&un);
    CPU_SET(coeur, &un);
    if (sched_setaffinity(0, sizeof un, &un) != 0) return false;
    std::fprintf(stderr, "pairs: pinned to core %d\n", coeur);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<stPlugin> plugins, autres;
    std::vector<float> frequences = {44100.0f, 48000.0f, 96000.0f};
    std::vector<std::string> choisis;
    int runs = 5, bloc = 512, coeur = -1;
    double secondes = 6.0;
    bool liste = false, sec = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        const bool suivant = i + 1 < argc;
        if ((a == "--plugin" || a == "--also") && suivant)
        {
            const std::string v = argv[++i];
            const std::size_t egal = v.find('=');
            if (egal == std::string::npos) return Usage();
            (a == "--plugin" ? plugins : autres)
                .push_back({v.substr(0, egal), v.substr(egal + 1), std::make_unique<CHoteVst>()});
        }
        else if (a == "--runs" && suivant)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--seconds" && suivant)
            secondes = std::max(0.1, std::atof(argv[++i]));
        else if (a == "--block" && suivant)
            bloc = std::clamp(std::atoi(argv[++i]), 16, 8192);
        else if (a == "--case" && suivant)
            choisis.push_back(argv[++i]);
        else if (a == "--rates" && suivant)
        {
            frequences.clear();
            for (char* t = std::strtok(argv[++i], ","); t; t = std::strtok(nullptr, ","))
                frequences.push_back(static_cast<float>(std::atof(t)));
        }
        else if (a == "--dry")
            sec = true;
        else if (a == "--core" && suivant)
            coeur = std::atoi(argv[++i]);
        else if (a == "--list")
            liste = true;
        else
            return Usage();
    }
    if (plugins.empty()) return Usage();
    // A case named wrong would otherwise leave the table without its rows and say nothing.
    for (const std::string& nom : choisis)
        if (std::none_of(std::begin(kCas), std::end(kCas), [&](const stCas& c) { return nom == c.nom; }))
        {
            std::fprintf(stderr, "pairs: no case named %s; the cases are:", nom.c_str());
            for (const stCas& c : kCas)
                std::fprintf(stderr, " %s", c.nom);
            std::fprintf(stderr, "\n");
            return 2;
        }
    plugins[0].reference = true;
    // The reference's builds right after it, each followed by its dry copy under --dry.
    autres.insert(autres.begin(), std::move(plugins[0]));
    plugins.erase(plugins.begin());
    std::vector<stPlugin> builds;
    for (std::size_t b = 0; b < autres.size(); ++b)
    {
        stPlugin& p = autres[b];
        p.reference = true;
        p.build = static_cast<int>(b);
        const std::string nom = p.nom, chemin = p.chemin;
        builds.push_back(std::move(p));
        if (sec)
            builds.push_back(
                {nom + "-dry", chemin, std::make_unique<CHoteVst>(), true, true, static_cast<int>(b)});
    }
    plugins.insert(plugins.begin(), std::make_move_iterator(builds.begin()),
                   std::make_move_iterator(builds.end()));
    if (!liste && !Epingle(coeur))
        std::fprintf(stderr, "pairs: could not pin to one core; running unpinned\n");
    for (stPlugin& p : plugins)
        if (!p.hote->Charge(p.chemin))
        {
            std::fprintf(stderr, "pairs: cannot load %s: %s\n", p.chemin.c_str(), p.hote->Erreur().c_str());
            return 1;
        }
    if (liste)
    {
        for (stPlugin& p : plugins)
        {
            AEffect* e = p.hote->Cree();
            if (!e) continue;
            e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
            std::printf("%s: %d parameters, amplitude release %d\n", p.nom.c_str(), e->numParams,
                        IndexRelease(*p.hote, e));
            for (int i = 0; i < e->numParams; ++i)
                std::printf("  %3d %s\n", i, p.hote->Texte(e, effGetParamName, i).c_str());
            p.hote->Ferme(e);
        }
        return 0;
    }

    // Columns: every plug-in's cost, then the ratio of each reference copy to each peer, then the
    // reference's build over every other build, copy for copy (with effects, dry).
    std::vector<std::pair<std::size_t, std::size_t>> quotients;
    for (std::size_t r = 0; r < plugins.size(); ++r)
        for (std::size_t k = 0; k < plugins.size(); ++k)
            if (plugins[r].reference && !plugins[k].reference) quotients.emplace_back(r, k);
    for (std::size_t r = 0; r < plugins.size(); ++r)
        for (std::size_t k = 0; k < plugins.size(); ++k)
            if (plugins[r].reference && plugins[r].build == 0 && plugins[k].reference &&
                plugins[k].build > 0 && plugins[k].sec == plugins[r].sec)
                quotients.emplace_back(r, k);
    std::printf("%-14s %6s", "case", "rate");
    for (const stPlugin& p : plugins)
        std::printf(" %10s", p.nom.substr(0, 10).c_str());
    for (const auto& [r, k] : quotients)
        std::printf(" %16s", (plugins[r].nom + "/" + plugins[k].nom).substr(0, 16).c_str());
    std::printf("\n");
    for (const stCas& c : kCas)
    {
        if (!choisis.empty() && std::find(choisis.begin(), choisis.end(), c.nom) == choisis.end()) continue;
        for (float f : frequences)
        {
            std::vector<std::vector<double>> couts(plugins.size());
            std::vector<std::vector<double>> ratios(quotients.size());
            for (int r = 0; r < runs; ++r)
            {
                const std::vector<double> run = Run(plugins, c, f, bloc, secondes);
                for (std::size_t k = 0; k < plugins.size(); ++k)
                    couts[k].push_back(run[k]);
                for (std::size_t q = 0; q < quotients.size(); ++q)
                {
                    const auto [i, j] = quotients[q];
                    ratios[q].push_back(run[j] > 0.0 ? run[i] / run[j] : 0.0);
                }
            }
            std::printf("%-14s %6.0f", c.nom, static_cast<double>(f));
            for (std::size_t k = 0; k < plugins.size(); ++k)
                std::printf(" %10.5f", Mediane(couts[k]));
            for (const std::vector<double>& r : ratios)
                std::printf(" %16.2f", Mediane(r));
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
