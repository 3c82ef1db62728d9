// The Audio Unit's interleaved render path against the VST rendered directly: eight held notes on the
// same patch, one second of audio at 48 kHz in host blocks of 512 frames per iteration. The difference is
// the wrapper's cost (one copy per sample through its 1024-frame buffers, the selector calls). Everything
// runs under a temporary XDG folder, never the real home.
#include "commun/DossierTemporaire.h"
#include "hote/HoteVst.h"
#include "platform/au/AudioUnitHote.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <dlfcn.h>
#include <filesystem>
#include <thread>
#include <vector>

namespace
{
constexpr double kFrequence = 48000.0;
constexpr int kBloc = 512;
constexpr int kNotes = 8;
constexpr AudioComponentDescription kDescription{FourCC('a', 'u', 'm', 'u'), FourCC('m', 'E', 'X', 'p'),
                                                 FourCC('T', 'e', 's', 'k'), 0, 0};

struct stBanc
{
    CDossierTemporaire dossier;
    CHoteVst hote;
    std::vector<unsigned char> chunk;

    stBanc()
    {
        dossier.RedirigeXdg();
        const auto cible =
            dossier.Chemin() / "share/Teskwerk/VST24/morvEX II player.vst/Contents/x86_64-linux";
        std::filesystem::create_directories(cible);
        std::filesystem::copy_file(MORVEX_PLUGIN_PATH, cible / "morvEX II player.so");
        hote.Charge((cible / "morvEX II player.so").string());
        // The playable patch: oscillator 1 at full level, oscillator 2 following the keyboard, 8 voices.
        AEffect* source = hote.Cree();
        for (auto [index, valeur] : {std::pair{165, 1.0f}, {166, 1.0f}, {170, 1.0f}, {304, 7.0f}})
            source->setParameter(source, index, valeur);
        void* octets = nullptr;
        const auto taille = hote.Dispatch(source, effGetChunk, 0, 0, &octets);
        chunk.assign(static_cast<unsigned char*>(octets), static_cast<unsigned char*>(octets) + taille);
        hote.Ferme(source);
    }
};

stBanc& Banc()
{
    static stBanc banc;
    return banc;
}

// The plug-in's timer reprograms the engine after the load.
void AttendReprogrammation()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

void Direct(benchmark::State& state)
{
    stBanc& b = Banc();
    AEffect* e = b.hote.Cree();
    b.hote.Dispatch(e, effOpen);
    b.hote.Dispatch(e, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kFrequence));
    b.hote.Dispatch(e, effSetBlockSize, 0, kBloc);
    b.hote.Dispatch(e, effMainsChanged, 0, 1);
    b.hote.Dispatch(e, effSetChunk, 0, static_cast<VstIntPtr>(b.chunk.size()), b.chunk.data());
    std::vector<float> g(kBloc), d(kBloc);
    float* sorties[2] = {g.data(), d.data()};
    e->processReplacing(e, nullptr, sorties, kBloc);
    AttendReprogrammation();
    for (int k = 0; k < kNotes; ++k)
        b.hote.EnvoieMidi(e, {{0, 0x90, static_cast<unsigned char>(48 + 3 * k), 100}});
    for (auto _ : state)
    {
        for (int bloc = 0; bloc < static_cast<int>(kFrequence) / kBloc; ++bloc)
            e->processReplacing(e, nullptr, sorties, kBloc);
        benchmark::DoNotOptimize(g.data());
    }
    b.hote.Ferme(e);
}

void Entrelace(benchmark::State& state)
{
    stBanc& b = Banc();
    void* composant = dlopen(MORVEX_COMPOSANT_AU, RTLD_NOW | RTLD_LOCAL);
    auto fabrique = reinterpret_cast<AudioComponentFactoryFunction>(dlsym(composant, "WrapperAuFactory"));
    AudioUnit u = nullptr;
    if (!fabrique || AudioComponentInstanceNew(fabrique, &kDescription, &u) != noErr)
    {
        state.SkipWithError("the component does not open");
        return;
    }
    AudioStreamBasicDescription f{
        kFrequence, kAudioFormatLinearPCM, kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked, 8, 1, 8, 2, 32,
        0};
    AudioUnitSetProperty(u, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &f, sizeof f);
    AudioUnitInitialize(u);
    // The patch through the unit's state.
    CFPropertyListRef etat = nullptr;
    UInt32 taille = sizeof etat;
    AudioUnitGetProperty(u, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &etat, &taille);
    CFDataRef donnees = CFDataCreate(nullptr, b.chunk.data(), static_cast<CFIndex>(b.chunk.size()));
    CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(static_cast<CFDictionaryRef>(etat)),
                         CFSTR("data"), donnees);
    AudioUnitSetProperty(u, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &etat, sizeof etat);
    CFRelease(donnees);
    CFRelease(etat);
    std::vector<float> tampon(2 * kBloc);
    AudioBufferList liste{1, {{2, static_cast<UInt32>(tampon.size() * sizeof(float)), tampon.data()}}};
    AudioTimeStamp temps{};
    AudioUnitRenderActionFlags drapeaux = 0;
    AudioUnitRender(u, &drapeaux, &temps, 0, kBloc, &liste);
    AttendReprogrammation();
    for (int k = 0; k < kNotes; ++k)
        MusicDeviceMIDIEvent(u, 0x90, static_cast<UInt32>(48 + 3 * k), 100, 0);
    for (auto _ : state)
    {
        for (int bloc = 0; bloc < static_cast<int>(kFrequence) / kBloc; ++bloc)
            AudioUnitRender(u, &drapeaux, &temps, 0, kBloc, &liste);
        benchmark::DoNotOptimize(tampon.data());
    }
    AudioComponentInstanceDispose(u);
}
} // namespace

BENCHMARK(Direct)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Entrelace)->Unit(benchmark::kMillisecond)->MinTime(2.0);
