// empreinte: renders fixed phrases through the plug-in object in this process, with its idle timer
// driven by hand, and prints one line per render: a 64-bit FNV-1a hash of the output samples' bytes,
// the peak and the RMS. Two builds that print the same lines render identically, bit for bit; a
// refactoring that must not change the sound is checked by comparing the lines before and after it.
//
//   empreinte > avant.txt; (change, rebuild); empreinte | diff avant.txt -
//
// The phrases: the playable test patch (oscillator 1 at full level, oscillator 2 following the
// keyboard) playing chords and a line; the demo patch of tools/render (glide, delay, chorus, reverb);
// and a patch drawn from a fixed pseudo-random sequence over the first parameters, which reaches the
// filters, envelopes, LFOs and effects the two others leave at rest; then the voice filter's paths one
// by one: a held low-pass above the oversampling threshold, envelope sweeps of the low-pass across it
// (the handover, both ways, on every note), the band-pass and the high-pass, each with the phrase's
// chords so that several voices' filters run together.
//
//   empreinte --banque SHARE
//
// then also renders every factory preset of SHARE/Teskwerk/morvEX II (a folder of XDG_DATA_DIRS: a
// build's share/), each loaded by bank select and program change as a host sends them, playing the
// phrase's first two bars: one line a preset, named by its position in the bank's name order. The
// Release build's profile training runs this form, so that what it counts is what the presets play.
#include "platform/TimerIdle.h"
#include "plugin/TeskVd.h"
#include "state/IndexParametres.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
VstIntPtr Rappel(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    static VstTimeInfo temps{};
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterGetTime)
    {
        temps = VstTimeInfo{};
        temps.tempo = 120.0;
        temps.flags = kVstTempoValid;
        return reinterpret_cast<VstIntPtr>(&temps);
    }
    return 0;
}

struct stNoteJouee
{
    double debut, longueur;
    int cle, velocite;
};

struct stRendu
{
    const char* nom;
    float frequence;
    int bloc;
    double duree;
    std::vector<std::pair<int, float>> reglages;
    std::vector<stNoteJouee> notes;
    int programme = -1; // a bank position loaded before the phrase, or none
};

VstMidiEvent Midi(int delta, int statut, int donnee1, int donnee2)
{
    VstMidiEvent m{};
    m.type = kVstMidiType;
    m.byteSize = sizeof(VstMidiEvent);
    m.deltaFrames = delta;
    m.midiData[0] = static_cast<char>(statut);
    m.midiData[1] = static_cast<char>(donnee1);
    m.midiData[2] = static_cast<char>(donnee2);
    return m;
}

// Events to the plug-in in one list, as a host sends them before a block.
void Envoie(AEffect* effet, std::vector<VstMidiEvent>& e)
{
    if (e.empty()) return;
    std::vector<unsigned char> liste(sizeof(VstEvents) + sizeof(VstEvent*) * (e.size() + 2));
    auto* evenements = reinterpret_cast<VstEvents*>(liste.data());
    evenements->numEvents = static_cast<VstInt32>(e.size());
    for (std::size_t i = 0; i < e.size(); ++i)
        evenements->events[i] = reinterpret_cast<VstEvent*>(&e[i]);
    effet->dispatcher(effet, effProcessEvents, 0, 0, evenements, 0.0f);
}

// The MIDI events of the phrase that fall in [position, position + n), in time order.
std::vector<VstMidiEvent> EvenementsDuBloc(const std::vector<stNoteJouee>& notes, float frequence,
                                           long long position, int n)
{
    std::vector<VstMidiEvent> e;
    auto ajoute = [&](double secondes, int statut, int cle, int velocite)
    {
        const long long ech = static_cast<long long>(secondes * frequence);
        if (ech < position || ech >= position + n) return;
        e.push_back(Midi(static_cast<int>(ech - position), statut, cle, velocite));
    };
    for (const stNoteJouee& note : notes)
    {
        ajoute(note.debut, 0x90, note.cle, note.velocite);
        ajoute(note.debut + note.longueur, 0x80, note.cle, 0);
    }
    std::stable_sort(e.begin(), e.end(),
                     [](const VstMidiEvent& a, const VstMidiEvent& b)
                     { return a.deltaFrames < b.deltaFrames; });
    return e;
}

void Rend(const stRendu& r)
{
    // effClose deletes the plug-in object, as a host's close does.
    CTeskVd* plugin = new CTeskVd(&Rappel);
    AEffect* effet = plugin->getAeffect();
    effet->dispatcher(effet, effOpen, 0, 0, nullptr, 0.0f);
    effet->dispatcher(effet, effSetSampleRate, 0, 0, nullptr, r.frequence);
    effet->dispatcher(effet, effSetBlockSize, 0, r.bloc, nullptr, 0.0f);
    effet->dispatcher(effet, effMainsChanged, 0, 1, nullptr, 0.0f);
    for (const auto& [index, valeur] : r.reglages)
        effet->setParameter(effet, index, valeur);

    std::vector<float> g(static_cast<std::size_t>(r.bloc)), d(static_cast<std::size_t>(r.bloc));
    float* sorties[2] = {g.data(), d.data()};
    auto bloc = [&](int n) { effet->processReplacing(effet, nullptr, sorties, n); };
    const auto pendant = [&](int ech)
    {
        for (int p = 0; p < ech; p += r.bloc)
            bloc(std::min(r.bloc, ech - p));
    };
    // The start-up: the fade out, one reprogramming tick, then the phrase from the first sample heard.
    const int quart = static_cast<int>(r.frequence / 4);
    pendant(quart);
    plugin->TimerIdle().TickManuel();
    if (r.programme >= 0)
    {
        // Group 0, sub-group 0, then the program: a block, the tick that loads the preset, the fade out,
        // the tick that reprograms the engine, the fade in.
        std::vector<VstMidiEvent> e = {Midi(0, 0xB0, 0, 0), Midi(0, 0xB0, 32, 0),
                                       Midi(0, 0xC0, r.programme, 0)};
        Envoie(effet, e);
        bloc(r.bloc);
        plugin->TimerIdle().TickManuel();
        const int cinquieme = static_cast<int>(r.frequence / 5);
        pendant(cinquieme);
        plugin->TimerIdle().TickManuel();
        pendant(cinquieme);
    }

    std::uint64_t hash = 14695981039346656037ull;
    double crete = 0.0, somme = 0.0;
    const long long total = static_cast<long long>(r.duree * r.frequence);
    for (long long position = 0; position < total; position += r.bloc)
    {
        const int n = static_cast<int>(std::min<long long>(r.bloc, total - position));
        std::vector<VstMidiEvent> e = EvenementsDuBloc(r.notes, r.frequence, position, n);
        Envoie(effet, e);
        bloc(n);
        for (int i = 0; i < n; ++i)
            for (float v : {g[static_cast<std::size_t>(i)], d[static_cast<std::size_t>(i)]})
            {
                const auto* octets = reinterpret_cast<const unsigned char*>(&v);
                for (int k = 0; k < 4; ++k)
                    hash = (hash ^ octets[k]) * 1099511628211ull;
                crete = std::max(crete, static_cast<double>(std::fabs(v)));
                somme += static_cast<double>(v) * v;
            }
    }
    effet->dispatcher(effet, effMainsChanged, 0, 0, nullptr, 0.0f);
    effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
    std::printf("%-8s %016llx peak %.6f rms %.6f\n", r.nom, static_cast<unsigned long long>(hash), crete,
                std::sqrt(somme / (2.0 * static_cast<double>(total))));
}

std::vector<stNoteJouee> Phrase()
{
    std::vector<stNoteJouee> notes;
    const double mesure = 2.0;
    const int accords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 55, 59}};
    const int basses[4] = {45, 41, 43, 40};
    const int melodie[8] = {76, 74, 72, 74, 77, 76, 74, 71};
    for (int m = 0; m < 4; ++m)
    {
        const double t = 0.5 + m * mesure;
        for (int k = 0; k < 3; ++k)
            notes.push_back({t, mesure * 0.95, accords[m][k], 80});
        notes.push_back({t, 0.45, basses[m], 100});
        notes.push_back({t + 1.0, 0.45, basses[m] + 12, 90});
        notes.push_back({t + 0.5, 0.7, melodie[2 * m], 110});
        notes.push_back({t + 1.25, 0.7, melodie[2 * m + 1], 110});
    }
    return notes;
}
} // namespace

// The number of presets in a bank folder (its information files preset0000.inf, ...).
int NombrePresets(const std::filesystem::path& banque)
{
    int n = 0;
    std::error_code erreur;
    for (const auto& f : std::filesystem::directory_iterator(banque, erreur))
    {
        const std::string nom = f.path().filename().string();
        if (nom.rfind("preset", 0) == 0 && f.path().extension() == ".inf") ++n;
    }
    return n;
}

int main(int argc, char** argv)
{
    std::string partage;
    if (argc == 3 && std::string(argv[1]) == "--banque")
        partage = std::filesystem::absolute(argv[2]).string();
    else if (argc != 1)
    {
        std::fprintf(stderr, "usage: empreinte [--banque SHARE]\n");
        return 2;
    }
    // Nothing of the real home folder is read or written.
    std::string dossier = (std::filesystem::temp_directory_path() / "morvex-empreinte-XXXXXX").string();
    if (!mkdtemp(dossier.data())) return 1;
    std::filesystem::create_directories(std::filesystem::path(dossier) / "config");
    std::filesystem::create_directories(std::filesystem::path(dossier) / "share");
    setenv("XDG_CONFIG_HOME", (std::filesystem::path(dossier) / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (std::filesystem::path(dossier) / "share").c_str(), 1);
    CTimerIdle::SetModeManuel(true);

    const std::vector<stNoteJouee> phrase = Phrase();
    stRendu essai{"essai", 44100.0f, 512, 9.0, {{165, 1.0f}, {166, 1.0f}, {170, 1.0f}, {304, 7.0f}}, phrase};
    Rend(essai);
    stRendu demo{"demo",
                 48000.0f,
                 256,
                 10.5,
                 {{165, 1.0f},
                  {166, 1.0f},
                  {170, 1.0f},
                  {33, 0.35f},
                  {304, 11.0f},
                  {34, 0.55f},
                  {37, 0.35f},
                  {42, 0.45f},
                  {246, 1.0f},
                  {61, 0.25f},
                  {20, 1.0f},
                  {67, 0.2f},
                  {21, 1.0f},
                  {251, 1.0f},
                  {163, 0.25f}},
                 phrase};
    Rend(demo);
    // Drawn patches: the sound parameters (oscillators, filter, envelopes, LFOs, modulation, effects,
    // the room) get values from a fixed sequence; what selects a mode of play (arpeggiator, sequencer,
    // play mode, display pages) keeps its default, and the test patch's levels and a polyphony of 8 go
    // on top so that something sounds.
    auto jeu = [](int index)
    {
        return (index >= 10 && index <= 19) || (index >= 229 && index <= 244) ||
               (index >= 258 && index <= 265) || index >= 293;
    };
    for (int graine = 1; graine <= 3; ++graine)
    {
        std::uint32_t x = 2463534242u * static_cast<std::uint32_t>(graine);
        const std::string nom = "tirage" + std::to_string(graine);
        stRendu tirage{nom.c_str(), 44100.0f, 128, 9.0, {}, phrase};
        for (int index = 9; index < 304; ++index)
        {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            if (!jeu(index)) tirage.reglages.push_back({index, static_cast<float>(x >> 8) / 16777216.0f});
        }
        for (auto r : std::vector<std::pair<int, float>>{
                 {8, 0.8f}, {164, 1.0f}, {165, 1.0f}, {166, 1.0f}, {170, 1.0f}, {304, 7.0f}})
            tirage.reglages.push_back(r);
        Rend(tirage);
    }
    // The voice filter. Cutoff positions: 0.7 is 1 kHz, 0.9 is 5 kHz, 1 is 18 kHz; at 44.1 kHz the
    // ladder goes oversampled above 5.3 kHz and comes back below 4.9 kHz. The envelope's amount is 96
    // semitones at full scale; the type is 0 (low-pass), 1 (band-pass) or 2 (high-pass).
    struct stFiltre
    {
        const char* nom;
        float type, cutoff, resonance, enveloppe, clavier, drive, drivePre;
    };
    const stFiltre filtres[] = {
        {"haut", 0.0f, 0.97f, 0.85f, 0.0f, 0.0f, 0.5f, 0.0f},
        {"relais", 0.0f, 0.7f, 0.7f, 0.4f, 0.3f, 0.3f, 0.0f},
        {"relaisp", 0.0f, 0.8f, 0.95f, 0.25f, 0.5f, 0.6f, 1.0f},
        {"bande", 1.0f, 0.75f, 0.6f, 0.3f, 0.3f, 0.4f, 0.0f},
        {"passhaut", 2.0f, 0.6f, 0.5f, 0.25f, 0.4f, 0.2f, 1.0f},
    };
    for (const stFiltre& f : filtres)
    {
        Rend({f.nom,
              44100.0f,
              256,
              9.0,
              {{kVOLUME1_3_OSCILLATEUR1, 1.0f},
               {kVOLUME2_3_OSCILLATEUR1, 1.0f},
               {kKEYB_OFF_OSCILLATEUR2, 1.0f},
               {kNBR_VOICE_POLYPHONY, 7.0f},
               {kTYPE_FILTRE_PARAM, f.type},
               {kFREQUENCE_FILTRE, f.cutoff},
               {kRESONNANCE_FILTRE, f.resonance},
               {kADSR2_AMOUNT_FILTRE, f.enveloppe},
               {kKEYB_AMOUNT_FILTRE, f.clavier},
               {kOVERDRIVE_FILTRE, f.drive},
               {kPRE_FILTER_DRIVE, f.drivePre},
               {kADSR2_ATTAQUE, 0.45f},
               {kADSR2_DECAY, 0.5f},
               {kADSR2_SUSTAIN, 0.2f},
               {kADSR2_RELEASE, 0.4f}},
              phrase});
    }
    if (!partage.empty())
    {
        // The factory bank from here on: the same phrase's first two bars, preset by preset, the library
        // sorted into one group and one sub-group ("All") so that program changes address the presets
        // by their positions in name order.
        setenv("XDG_DATA_DIRS", partage.c_str(), 1);
        const int nombre = NombrePresets(std::filesystem::path(partage) / "Teskwerk" / "morvEX II");
        constexpr int kProgrammesMidi = 128; // what a program change can address
        for (int position = 0; position < nombre && position < kProgrammesMidi; ++position)
        {
            const std::string nom = "preset" + std::to_string(position);
            stRendu preset{
                nom.c_str(),
                44100.0f,
                512,
                4.5,
                {{kOPTION_TRI_PRESET_GROUPE, kTRI_TOUS}, {kOPTION_TRI_PRESET_SOUS_GROUPE, kTRI_TOUS}},
                phrase};
            preset.programme = position;
            Rend(preset);
        }
    }
    std::error_code erreur;
    std::filesystem::remove_all(dossier, erreur);
    return 0;
}
