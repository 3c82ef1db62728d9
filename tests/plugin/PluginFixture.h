// An in-process plug-in object with a manual idle timer, its own user folder, and a host callback that
// answers the time queries the audio entry makes.
#pragma once

#include "commun/DossierTemporaire.h"
#include "plugin/TeskVd.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct stHoteSimule
{
    double tempo = 120.0;
    bool tempoValide = true;
    bool enLecture = false;
    VstTimeInfo temps{};
};

inline stHoteSimule* gHoteSimule = nullptr;

inline VstIntPtr RappelSimule(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterGetTime && gHoteSimule)
    {
        gHoteSimule->temps = VstTimeInfo{};
        gHoteSimule->temps.tempo = gHoteSimule->tempo;
        gHoteSimule->temps.flags = (gHoteSimule->tempoValide ? kVstTempoValid : 0) |
                                   (gHoteSimule->enLecture ? kVstTransportPlaying : 0);
        return reinterpret_cast<VstIntPtr>(&gHoteSimule->temps);
    }
    return 0;
}

class PluginFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTimerIdle::SetModeManuel(true);
        mDossier.RedirigeXdg();
        gHoteSimule = &mHoteSimule;
        mPlugin = Cree();
    }
    void TearDown() override
    {
        mPlugin.reset();
        gHoteSimule = nullptr;
    }
    std::unique_ptr<CTeskVd> Cree() { return std::make_unique<CTeskVd>(&RappelSimule); }

    // Renders n samples; the outputs start filled with a marker so that unwritten samples show.
    void Rend(int n, CTeskVd* plugin = nullptr)
    {
        mGauche.assign(static_cast<std::size_t>(n), 99.0f);
        mDroite.assign(static_cast<std::size_t>(n), 99.0f);
        float* sorties[2] = {mGauche.data(), mDroite.data()};
        (plugin ? plugin : mPlugin.get())->processReplacing(nullptr, sorties, n);
    }
    // Runs the start-up cycle to its end: fade out, the reprogramming tick, fade in.
    void TermineDemarrage()
    {
        mPlugin->Algo().SetNiveauTest(1.0f);
        Rend(8192);
        mPlugin->TimerIdle().TickManuel();
        Rend(8192);
    }
#ifdef MORVEX_BANQUE_USINE
    // Copies the factory bank as the tree holds it into this test's data folder, where an instance
    // created afterwards lists it; returns the bank's folder there.
    std::filesystem::path InstalleBanqueUsine()
    {
        const std::filesystem::path usine = mDossier.Chemin() / "share/Teskwerk/morvEX II";
        std::filesystem::create_directories(usine.parent_path());
        std::filesystem::copy(MORVEX_BANQUE_USINE, usine, std::filesystem::copy_options::recursive);
        return usine;
    }
#endif
    void Evenements(const std::vector<std::array<int, 4>>& messages) // delta, status, d1, d2
    {
        std::vector<VstMidiEvent> e(messages.size());
        std::vector<unsigned char> bloc(sizeof(VstEvents) + sizeof(VstEvent*) * messages.size());
        auto* liste = reinterpret_cast<VstEvents*>(bloc.data());
        liste->numEvents = static_cast<VstInt32>(messages.size());
        for (std::size_t i = 0; i < messages.size(); ++i)
        {
            e[i] = VstMidiEvent{};
            e[i].type = kVstMidiType;
            e[i].byteSize = sizeof(VstMidiEvent);
            e[i].deltaFrames = messages[i][0];
            e[i].midiData[0] = static_cast<char>(messages[i][1]);
            e[i].midiData[1] = static_cast<char>(messages[i][2]);
            e[i].midiData[2] = static_cast<char>(messages[i][3]);
            EvenementsDeListe(liste)[i] = reinterpret_cast<VstEvent*>(&e[i]);
        }
        mPlugin->processEvents(liste);
    }

    CDossierTemporaire mDossier;
    stHoteSimule mHoteSimule;
    std::unique_ptr<CTeskVd> mPlugin;
    std::vector<float> mGauche, mDroite;
};
