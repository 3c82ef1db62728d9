// Project saves and loads from the host's main thread while the audio thread renders and plays notes
// and the timer ticks. Run under ThreadSanitizer in CI: nothing may race, deadlock or crash.
#include "PluginFixture.h"

#include <atomic>
#include <thread>
#include <vector>

TEST(ChunkConcurrence, SaveAndLoadWhileRendering)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(false); // the timer ticks on its own thread
    AEffect* effet = createEffectInstance(&RappelSimule)->getAeffect();
    std::atomic<bool> fin{false};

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
            }
        });
    std::thread automation(
        [&]
        {
            for (int i = 0; !fin.load(); ++i)
                effet->setParameter(effet, i % 29, static_cast<float>(i % 10) / 10.0f);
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
