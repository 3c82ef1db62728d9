// MIDI program changes on the audio thread, host reads of the list positions and preset texts, and
// rescans of the library, all at once over a small factory bank. Run under ThreadSanitizer in CI: the
// assertion is that nothing races, deadlocks or crashes.
#include "PluginFixture.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

TEST(BibliothequeConcurrence, ProgramChangesTextsAndRescansTogether)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    const auto usine = dossier.Chemin() / "share/Teskwerk/morvEX II";
    std::filesystem::create_directories(usine);
    for (int n = 0; n < 4; ++n)
    {
        char base[32];
        std::snprintf(base, sizeof base, "preset%.4d", n);
        std::ofstream(usine / (std::string(base) + ".inf"), std::ios::binary)
            << "!NOM_PRESET#Sound " << n << "#\n!NOM_BANQUE#Factory#\n!NOM_TYPE#" << (n % 2 ? "Pad" : "Bass")
            << "#\n!IDENTIFICATEUR#" << 100 + n << "#\n!USINE#01#\n!NUMERO_PRESET#" << n << "#\n";
        std::ofstream(usine / (std::string(base) + ".prt"), std::ios::binary)
            << "!VOLUME_GENERAL#5.000000e-01#\n";
    }
    CTimerIdle::SetModeManuel(false);
    auto* plugin = static_cast<CTeskVd*>(createEffectInstance(&RappelSimule));
    ASSERT_NE(plugin, nullptr);
    AEffect* effet = plugin->getAeffect();
    std::atomic<bool> fin{false};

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
            for (int n = 0; !fin.load(); ++n)
            {
                const unsigned char messages[][3] = {{0xB0, 0, 0},    {0xB0, 32, 0}, {0xC0, 1, 0},
                                                     {0x90, 60, 100}, {0xC0, 3, 0},  {0x80, 60, 0}};
                std::memcpy(e.midiData, messages[n % 6], 3);
                effet->dispatcher(effet, effProcessEvents, 0, 0, &liste, 0.0f);
                effet->processReplacing(effet, nullptr, sorties, 256);
                for (int i = 381; i <= 386; ++i)
                    (void)effet->getParameter(effet, i);
            }
        });
    std::thread hote(
        [&]
        {
            char texte[256];
            for (int i = 0; !fin.load(); ++i)
            {
                for (int index : {349, 350, 356, 370, 380, 381, 384})
                {
                    (void)effet->getParameter(effet, index);
                    plugin->getParameterDisplay(index, texte);
                }
                effet->dispatcher(effet, effGetProgramName, 0, 0, texte, 0.0f);
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
    std::thread rescans(
        [&]
        {
            while (!fin.load())
            {
                plugin->InitImageDisqueRecherchePreset();
                plugin->ChangeGroupePreset(0, 0, 2);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(2));
    fin.store(true);
    audio.join();
    hote.join();
    rescans.join();
    effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
    CTimerIdle::SetModeManuel(true);
}
