// Project saves and loads from the host's main thread while the audio thread renders and plays notes
// and the timer ticks, with automation from a host thread or from the audio thread itself (hosts that play
// back automation send it with the block it belongs to). Run under ThreadSanitizer in CI: nothing may
// race, deadlock or crash.
#include "PluginFixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace
{
struct stCasAutomation
{
    const char* nom;
    int premier; // the automated indices, in turn: premier .. premier + nombre - 1
    int nombre;
    bool surFilAudio; // set from the audio thread between blocks, else from a host thread of its own
};

class ChunkConcurrence : public ::testing::TestWithParam<stCasAutomation>
{
};

TEST_P(ChunkConcurrence, SaveAndLoadWhileRenderingAndAutomating)
{
    const stCasAutomation& cas = GetParam();
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(false); // the timer ticks on its own thread
    AEffect* effet = createEffectInstance(&RappelSimule)->getAeffect();
    std::atomic<bool> fin{false};
    auto automatise = [&](int i)
    { effet->setParameter(effet, cas.premier + i % cas.nombre, static_cast<float>(i % 10) / 10.0f); };

    std::thread audio(
        [&]
        {
            std::vector<float> g(128), d(128);
            float* sorties[2] = {g.data(), d.data()};
            VstMidiEvent note{};
            note.type = kVstMidiType;
            note.byteSize = sizeof note;
            note.midiData[1] = 64;
            note.midiData[2] = 100;
            VstEvents evenements{};
            evenements.numEvents = 1;
            evenements.events[0] = reinterpret_cast<VstEvent*>(&note);
            for (int n = 0; !fin.load(); ++n)
            {
                note.midiData[0] = static_cast<char>(n % 2 ? 0x80 : 0x90);
                effet->dispatcher(effet, effProcessEvents, 0, 0, &evenements, 0.0f);
                effet->processReplacing(effet, nullptr, sorties, 128);
                if (cas.surFilAudio)
                    for (int k = 0; k < 8; ++k)
                        automatise(8 * n + k);
            }
        });
    std::thread automation(
        [&]
        {
            for (int i = 0; !fin.load() && !cas.surFilAudio; ++i)
                automatise(i);
        });

    for (int tour = 0; tour < 20; ++tour)
    {
        void* donnees = nullptr;
        const VstIntPtr n = effet->dispatcher(effet, effGetChunk, 0, 0, &donnees, 0.0f);
        std::vector<unsigned char> copie(static_cast<unsigned char*>(donnees),
                                         static_cast<unsigned char*>(donnees) + n);
        if (tour % 3 == 2) copie[4 + 4 * 11836] = 0xff; // a damaged chunk: the rejection path
        effet->dispatcher(effet, effSetChunk, 0, static_cast<VstIntPtr>(copie.size()), copie.data(), 0.0f);
    }
    fin.store(true);
    audio.join();
    automation.join();
    effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
    CTimerIdle::SetModeManuel(true);
}

constexpr int kHote = CTeskVd::kNbrParametresHote;
constexpr int kAutres = CTeskVd::kNbrParametres - kHote;

INSTANTIATE_TEST_SUITE_P(Automations, ChunkConcurrence,
                         ::testing::Values(stCasAutomation{"HostIndicesFromAHostThread", 0, kHote, false},
                                           stCasAutomation{"HostIndicesOnTheAudioThread", 0, kHote, true},
                                           stCasAutomation{"OtherIndicesOnTheAudioThread", kHote, kAutres,
                                                           true}),
                         [](const auto& info) { return std::string(info.param.nom); });
} // namespace
