// Host automation from two threads, MIDI, timer ticks, dispatcher calls and rendering all at once.
// Run under ThreadSanitizer in CI: the assertion is that nothing races, deadlocks or crashes.
#include "PluginFixture.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
constexpr int kParametreSequenceurJoue = 238; // the sequencer's play state
} // namespace

TEST(Concurrence, AutomationMidiTimerAndRenderingTogether)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(false);
    // The transport plays: every block the audio thread reprograms the sequencer's play state, which
    // the automation below also sets.
    stHoteSimule hote;
    hote.enLecture = true;
    gHoteSimule = &hote;
    auto* plugin = static_cast<CTeskVd*>(createEffectInstance(&RappelSimule));
    ASSERT_NE(plugin, nullptr);
    AEffect* effet = plugin->getAeffect();
    std::atomic<bool> fin{false};
    std::atomic<long> blocs{0};

    std::thread audio(
        [&]
        {
            float g[256], d[256];
            float* sorties[2] = {g, d};
            VstMidiEvent e{};
            e.type = kVstMidiType;
            e.byteSize = sizeof e;
            VstEvents liste{};
            liste.numEvents = 1;
            liste.events[0] = reinterpret_cast<VstEvent*>(&e);
            int n = 0;
            while (!fin.load())
            {
                const unsigned char messages[][3] = {{0x90, 60, 100}, {0x80, 60, 0},   {0xB0, 1, 64},
                                                     {0xE0, 0, 64},   {0xB0, 64, 127}, {0xC0, 3, 0}};
                const auto& m = messages[n % 6];
                e.deltaFrames = n % 256;
                std::memcpy(e.midiData, m, 3);
                effet->dispatcher(effet, effProcessEvents, 0, 0, &liste, 0.0f);
                effet->processReplacing(effet, nullptr, sorties, 1 + (n * 37) % 256);
                ++n;
                blocs.fetch_add(1);
            }
        });
    auto automation = [&](int decalage)
    {
        int i = decalage;
        while (!fin.load())
        {
            effet->setParameter(effet, i % 29, static_cast<float>(i % 100) / 100.0f);
            if (i % 16 == 0) effet->setParameter(effet, kParametreSequenceurJoue, (i / 16) % 2 ? 1.0f : 0.0f);
            (void)effet->getParameter(effet, (i * 7) % 29);
            ++i;
        }
    };
    std::thread automate1(automation, 0);
    std::thread automate2(automation, 13);
    std::thread principal(
        [&]
        {
            int i = 0;
            char texte[256];
            while (!fin.load())
            {
                effet->dispatcher(effet, effGetParamDisplay, i % 29, 0, texte, 0.0f);
                void* chunk = nullptr;
                effet->dispatcher(effet, effGetChunk, 0, 0, &chunk, 0.0f);
                plugin->TraitEvenement(40 + i % 20, i % 2 ? 90 : 0, 0, -1, 0);
                if (i % 50 == 0)
                    effet->dispatcher(effet, effSetSampleRate, 0, 0, nullptr, i % 100 ? 48000.0f : 44100.0f);
                if (i % 20 == 0) effet->dispatcher(effet, effSetProgram, 0, i % 40 ? 0 : 0, nullptr, 0.0f);
                plugin->setProgram(i % 3 - 1);
                ++i;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(3));
    fin.store(true);
    audio.join();
    automate1.join();
    automate2.join();
    principal.join();
    EXPECT_GT(blocs.load(), 100);
    effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
    gHoteSimule = nullptr;
}

// A project with several synth tracks: hosts create instances on several threads while the instances
// already made run their timers, which advance process-wide state the constructors also advance.
TEST(Concurrence, InstancesCreatedOnSeveralThreadsWhileOthersTick)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(false);
    constexpr int kInstancesParFil = 3;
    auto cree = [&]
    {
        std::vector<AEffect*> effets;
        for (int i = 0; i < kInstancesParFil; ++i)
        {
            AudioEffect* e = createEffectInstance(&RappelSimule);
            ASSERT_NE(e, nullptr);
            AEffect* effet = e->getAeffect();
            effet->dispatcher(effet, effMainsChanged, 0, 1, nullptr, 0.0f);
            float g[256], d[256];
            float* sorties[2] = {g, d};
            effet->processReplacing(effet, nullptr, sorties, 256);
            effets.push_back(effet);
            std::this_thread::sleep_for(std::chrono::milliseconds(250)); // a timer tick or so
        }
        for (AEffect* effet : effets)
            effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
    };
    std::thread a(cree);
    std::thread b(cree);
    a.join();
    b.join();
}
