// The recording plug-in whose host callback is the test's: the automation and edit gestures the
// plug-in sends to its host, in order, with the thread each came from.
#pragma once

#include "FixtureEditeur.h"

#include <thread>
#include <vector>

struct stAppelHote
{
    VstInt32 opcode;
    VstInt32 index;
    float valeur;
    std::thread::id fil;
    bool operator==(const stAppelHote&) const = default;
};

// Written by the plug-in's callback, read by the test once the plug-in's own threads are idle.
inline std::vector<stAppelHote> gAppelsHote;

inline VstIntPtr RappelEcoute(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float valeur)
{
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterAutomate || opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit)
        gAppelsHote.push_back({opcode, index, valeur, std::this_thread::get_id()});
    return 0;
}

class CTeskVdEcoute : public CTeskVdEnregistreur
{
public:
    CTeskVdEcoute() { audioMaster = &RappelEcoute; }
    ~CTeskVdEcoute() override { gAppelsHote.clear(); }
    // Loads for real what the editor picks.
    int ChangeGroupePreset(int sousGroupe, int groupe, int numero) override
    {
        CTeskVdEnregistreur::ChangeGroupePreset(sousGroupe, groupe, numero);
        return CTeskVd::ChangeGroupePreset(sousGroupe, groupe, numero);
    }
};
