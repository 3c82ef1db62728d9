// Controller messages and glide steps on the audio thread while the editor and the timer rebind, learn,
// clear, save and reload the map. Run under ThreadSanitizer: nothing may race, deadlock or crash, and
// the map must come out consistent.
#include "PluginFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

TEST(ControleMidiConcurrence, AudioMessagesWhileTheMapChanges)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CTimerIdle::SetModeManuel(true);
    stHoteSimule hote;
    gHoteSimule = &hote;
    auto plugin = std::make_unique<CTeskVd>(&RappelSimule);
    std::atomic<bool> fin{false};
    std::atomic<long> blocs{0};

    std::thread audio(
        [&]
        {
            float g[600], d[600];
            float* sorties[2] = {g, d};
            int n = 0;
            while (!fin.load())
            {
                VstMidiEvent e[2]{};
                unsigned char bloc[sizeof(VstEvents) + 2 * sizeof(VstEvent*)];
                auto* liste = reinterpret_cast<VstEvents*>(bloc);
                liste->numEvents = 2;
                for (int i = 0; i < 2; ++i)
                {
                    e[i].type = kVstMidiType;
                    e[i].byteSize = sizeof(VstMidiEvent);
                    e[i].midiData[0] = static_cast<char>(0xB0);
                    e[i].midiData[1] = static_cast<char>(2 + (n + i) % 20);
                    e[i].midiData[2] = static_cast<char>((n * 13 + i * 64) % 128);
                    EvenementsDeListe(liste)[i] = reinterpret_cast<VstEvent*>(&e[i]);
                }
                plugin->processEvents(liste);
                plugin->processReplacing(nullptr, sorties, 1 + (n * 37) % 600);
                ++n;
                blocs.fetch_add(1);
            }
        });
    std::thread editeur(
        [&]
        {
            int i = 0;
            while (!fin.load())
            {
                const int s = (i * 7) % CTableMidi::kNbrMidifiables;
                switch (i % 8)
                {
                case 0:
                case 1: plugin->SetControlMidi(s, 2 + i % 20, -1); break;
                case 2: plugin->ApprentissageControlMIDI(s, -1); break;
                case 3:
                    plugin->setMIDI_Index(s);
                    plugin->setParameter(437, static_cast<float>(i % 30));
                    (void)plugin->getParameter(437);
                    break;
                case 4: plugin->LiberationControlMidi(2 + i % 20, -1); break;
                case 5: plugin->LissageControlMIDI_GUI(); break;
                case 6:
                    if (i % 64 == 6) plugin->DeAllocationControlMIDI();
                    break;
                default: plugin->SetControlMidi(s, -1, -1); break;
                }
                ++i;
            }
        });
    std::thread timer(
        [&]
        {
            while (!fin.load())
            {
                plugin->TimerIdle().TickManuel();
                if (plugin->CompteurIdle() == 0) plugin->LectureFichierMIDI(nullptr);
            }
        });
    // 20,000 blocks, or ten seconds on a slow (sanitised) build, whichever comes first.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (blocs.load() < 20000 && std::chrono::steady_clock::now() < limite)
        std::this_thread::yield();
    EXPECT_GT(blocs.load(), 100);
    fin.store(true);
    audio.join();
    editeur.join();
    timer.join();

    const CTableMidi& table = plugin->TableMidi();
    for (int c = 0; c < CTableMidi::kNbrControleurs; ++c)
        for (int p = 0; p < CTableMidi::kPlacesParControleur; ++p)
        {
            const int s = table.Place(c, p);
            if (s >= 0)
            {
                EXPECT_EQ(table.Controle(s), c);
            }
        }
    EXPECT_LE(table.NbrLissage(), CTableMidi::kMaxLissage);
    plugin.reset();
    gHoteSimule = nullptr;
}
