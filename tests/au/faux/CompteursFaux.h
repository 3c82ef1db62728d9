// What the fake plug-in records of the calls it receives, and how the harness steers it. The harness
// reaches the record through the fake's exported CompteursFaux(), in the same loaded object as the
// component's binding.
#pragma once

#include "platform/vst/AEffect.h"

#include <atomic>
#include <cstdint>

constexpr int kMaxAppelsFaux = 256;
constexpr int kParametresFaux = 3;

struct stAppelFaux
{
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
    VstInt32 nombreEvenements; // effProcessEvents
    VstMidiEvent evenement;    // its first event
    void* ptr;
};

struct stCompteursFaux
{
    std::atomic<int> appelsEntree{0};
    std::atomic<int> effetsVivants{0};
    // processReplacing: the frame count of each call, and the frames written so far.
    int nombreTraitements = 0;
    int trames[kMaxAppelsFaux]{};
    long tramesEcrites = 0;
    // Dispatcher calls, in order.
    int nombreAppels = 0;
    stAppelFaux appels[kMaxAppelsFaux]{};
    // setParameter calls.
    int nombreEcritures = 0;
    float valeurs[kParametresFaux]{};
    // Steering: the chunk handed out by effGetChunk (size, and whether a pointer comes with it), the
    // parameter names, and whether VSTPluginMain answers null.
    VstIntPtr tailleChunk = 0;
    bool chunkSansDonnees = false;
    const char* noms[kParametresFaux] = {"Alpha", "Beta", "Gamma"};
    bool entreeNulle = false;
    audioMasterCallback hote = nullptr;
    AEffect* dernierEffet = nullptr;
    // The editor's window, which effEditOpen puts into the window its pointer names (0 when no X server
    // could be reached), of this size.
    std::uint32_t fenetreEditeur = 0;
    static constexpr int kLargeurEditeur = 320;
    static constexpr int kHauteurEditeur = 240;
};

using CompteursFauxProc = stCompteursFaux* (*)();
