// Host automation from two threads, MIDI, timer ticks, dispatcher calls and rendering all at once.
// Run under ThreadSanitizer in CI: the assertion is that nothing races, deadlocks or crashes.
#include "PluginFixture.h"
#include "state/IndexParametres.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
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
            if (i % 16 == 0) effet->setParameter(effet, kSEQUENCER_PLAY, (i / 16) % 2 ? 1.0f : 0.0f);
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

// The editor's queries of the engine from the host's thread while the audio thread plays chords, records
// them into the sequencer and renders: the pads' arrangements (which voices are taken), the track
// selectors' recorded state, the sequencer program and the editor's idle (key lights, step lights). Each
// reads what the engine publishes, never the keyboards' or the sequencer's own state.
TEST(Concurrence, EditorQueriesWhileNotesPlayAndRecord)
{
    constexpr int kChoixArrangements = 6;
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(true);
    auto* plugin = static_cast<CTeskVd*>(createEffectInstance(&RappelSimule));
    ASSERT_NE(plugin, nullptr);
    AEffect* effet = plugin->getAeffect();
    effet->setParameter(effet, kSEQUENCER_REC, 1.0f);
    std::atomic<bool> fin{false};
    std::atomic<long> blocs{0};
    std::thread audio(
        [&]
        {
            float g[256], d[256];
            float* sorties[2] = {g, d};
            VstMidiEvent e[3]{};
            unsigned char bloc[sizeof(VstEvents) + 3 * sizeof(VstEvent*)]{};
            auto* liste = reinterpret_cast<VstEvents*>(bloc);
            liste->numEvents = 3;
            for (int n = 0; !fin.load(); ++n)
            {
                for (int k = 0; k < 3; ++k)
                {
                    e[k] = VstMidiEvent{};
                    e[k].type = kVstMidiType;
                    e[k].byteSize = sizeof e[k];
                    e[k].deltaFrames = 10 * k;
                    e[k].midiData[0] = static_cast<char>(n % 2 ? 0x80 : 0x90);
                    e[k].midiData[1] = static_cast<char>(48 + 4 * k + (n / 2) % 12);
                    e[k].midiData[2] = 100;
                    liste->events[k] = reinterpret_cast<VstEvent*>(&e[k]);
                }
                effet->dispatcher(effet, effProcessEvents, 0, 0, liste, 0.0f);
                effet->processReplacing(effet, nullptr, sorties, 256);
                blocs.fetch_add(1);
            }
        });
    // Until the audio thread has played a good many chords. The queries run much faster, and how much
    // faster depends on the machine's load (a loaded sanitizer run gave the audio thread 162 blocks in
    // 30,000 queries), so the bound is a time, not a count of queries.
    constexpr long kBlocs = 300;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int i = 0; blocs.load() < kBlocs && std::chrono::steady_clock::now() < limite; ++i)
    {
        plugin->setParameter(i % 2 ? kARRANGEMENT_SPACE : kARRANGEMENT_MODULE,
                             static_cast<float>(i % kChoixArrangements));
        (void)plugin->getParameter(kSEQUENCER_VOICE_SELECT1 + i % 8);
        // Recording on and off, and the polyphony, move voices between the keyboards and the sequencer
        // on the audio thread.
        if (i % 7 == 0) plugin->setParameter(kSEQUENCER_REC, (i / 7) % 2 ? 0.0f : 1.0f);
        if (i % 11 == 0) plugin->setParameter(kNBR_VOICE_POLYPHONY, static_cast<float>((i / 11) % 8) / 7.0f);
        plugin->IdleFunction();
        if (i % 50 == 0) plugin->TimerIdle().TickManuel();
    }
    fin.store(true);
    audio.join();
    EXPECT_GE(blocs.load(), kBlocs);
    effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
}
