// The matrix menus changed from host automation and from the audio thread (as a bound controller's
// smoothing does) at once, with MIDI, timer ticks and rendering. Run under ThreadSanitizer: nothing may
// race, and afterwards the engine holds exactly the routes of the final menu values.
#include "PluginFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

TEST(ModulationConcurrence, MatrixMenusFromAutomationAndTheAudioThread)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(false);
    auto* plugin = static_cast<CTeskVd*>(createEffectInstance(&RappelSimule));
    ASSERT_NE(plugin, nullptr);
    AEffect* effet = plugin->getAeffect();
    for (int i = 221; i <= 228; ++i)
        effet->setParameter(effet, i, 1.0f);
    std::atomic<bool> fin{false};

    std::thread audio(
        [&]
        {
            float g[128], d[128];
            float* sorties[2] = {g, d};
            VstMidiEvent note{};
            note.type = kVstMidiType;
            note.byteSize = sizeof(VstMidiEvent);
            VstEvents evenements{};
            evenements.numEvents = 1;
            evenements.events[0] = reinterpret_cast<VstEvent*>(&note);
            int n = 0;
            while (!fin.load())
            {
                note.midiData[0] = static_cast<char>(n % 2 ? 0x80 : 0x90);
                note.midiData[1] = static_cast<char>(48 + n % 24);
                note.midiData[2] = 100;
                effet->dispatcher(effet, effProcessEvents, 0, 0, &evenements, 0.0f);
                effet->processReplacing(effet, nullptr, sorties, 128);
                effet->setParameter(effet, 273 + n % 6, static_cast<float>((n * 7) % 22));
                ++n;
            }
        });
    std::thread hote(
        [&]
        {
            int i = 0;
            while (!fin.load())
            {
                effet->setParameter(effet, 273 + i % 6, static_cast<float>((i * 5) % 32));
                effet->setParameter(effet, 221 + i % 8, i % 3 == 0 ? 0.5f : 1.0f);
                ++i;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    fin.store(true);
    audio.join();
    hote.join();
    // Let the engine see that no block renders, so that what follows applies at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    CAlgoTeskVd& m = plugin->Algo();
    const float sources[2] = {6.0f, 12.0f};                     // LFO 1, global LFO 2
    const float destinations[4] = {10.0f, 14.0f, 19.0f, 30.0f}; // cutoff, osc 1 level, LFO 1 amp, osc 2 pitch
    for (int j = 0; j < 2; ++j)
        effet->setParameter(effet, 273 + j, sources[j]);
    for (int k = 0; k < 4; ++k)
        effet->setParameter(effet, 275 + k, destinations[k]);
    for (int i = 221; i <= 228; ++i)
        effet->setParameter(effet, i, 1.0f);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m.EtatSourceConnecte(s, k), 2);
    // Switching everything off names exactly the final routes.
    m.EffaceJournalRoutes();
    for (int i = 221; i <= 228; ++i)
        effet->setParameter(effet, i, 0.0f);
    const int attenduesDestinations[4] = {271, 97, 235, 8};
    int offs = 0;
    for (int i = 0; i < m.NbrJournalRoutes(); ++i)
    {
        const CAlgoTeskVd::stRouteJournal& r = m.JournalRoute(i);
        if (r.action != 0) continue;
        ++offs;
        const int s = r.sousIndex >= 2254 ? 1 : 0;
        const int k = (r.sousIndex - (s ? 2254 : 1610)) / 161;
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4);
        EXPECT_EQ(r.destination, attenduesDestinations[k]);
        EXPECT_EQ(r.source, s == 0 ? 107 : 160);
    }
    EXPECT_EQ(offs, 8);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m.EtatSourceConnecte(s, k), 0);
    effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
}
