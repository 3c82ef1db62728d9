// The editor's thread rule under ThreadSanitizer: while another thread automates parameters and the
// timer ticks (loading programs and pushing the editor's refreshes, which become marks for its next
// idle), the audio thread renders with MIDI program changes and the editor is idled on its own thread,
// all at once: the refresh's engine queries (key lights, voice activity) read only what the engine
// publishes for them.
#include "FixtureEditeur.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
class EditeurConcurrence : public FixtureEditeur
{
};
} // namespace

TEST_F(EditeurConcurrence, IdlesAutomationProgramChangesAndRendering)
{
    ASSERT_TRUE(Ouvre());
    std::atomic<bool> fin{false};
    std::atomic<bool> finAudio{false};
    std::thread automation(
        [&]
        {
            for (int i = 0; !fin.load(); ++i)
            {
                plugin->setParameterAutomated(i % 8, static_cast<float>(i % 100) / 100.0f);
                plugin->setParameter(29 + i % 100, static_cast<float>(i % 10) / 10.0f);
                editeur->MiseAjourMenuPreset(1);
            }
        });
    std::thread audio(
        [&]
        {
            std::vector<float> g(256), d(256);
            float* sorties[2] = {g.data(), d.data()};
            for (int i = 0; !finAudio.load(); ++i)
            {
                VstMidiEvent e{};
                e.type = kVstMidiType;
                e.byteSize = sizeof e;
                e.midiData[0] = static_cast<char>(0xC0);
                e.midiData[1] = static_cast<char>(i % 3);
                unsigned char bloc[sizeof(VstEvents) + sizeof(VstEvent*)]{};
                auto* liste = reinterpret_cast<VstEvents*>(bloc);
                liste->numEvents = 1;
                liste->events[0] = reinterpret_cast<VstEvent*>(&e);
                if (i % 16 == 0) plugin->processEvents(liste);
                plugin->processReplacing(nullptr, sorties, 256);
            }
        });
    std::thread timer(
        [&]
        {
            while (!fin.load())
                plugin->TimerIdle().TickManuel();
        });
    for (int i = 0; i < 300; ++i)
        editeur->idle();
    finAudio.store(true);
    audio.join();
    fin.store(true);
    automation.join();
    timer.join();
    editeur->idle();
    editeur->close();
    SUCCEED();
}
