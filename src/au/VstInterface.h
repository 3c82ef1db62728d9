// VstInterface: the binding of the Audio Unit to the VST 2.4 plug-in. The bundle
// <local Application Support>/Teskwerk/VST24/morvEX II player.vst is bound once per process (its shared
// object loaded and VSTPluginMain found, never unloaded); each instance creates its own plug-in object
// through it and forwards dispatcher calls, parameters and processing to that object's AEffect.
//
// Until an instance is loaded, every forwarding call answers without calling the plug-in (dispatch -1,
// 0 parameters, parameter 0.0, getSize 2). While no binding succeeded, each new instance tries again.
// Destruction waits for a processing call in flight to leave the plug-in before effClose, then pauses
// 2 s so that a host's late calls into the closing plug-in find nothing.
//
// A timed ring holds 256 MIDI events for later processing calls: an event for a full ring is dropped and
// counted; due events are sent oldest first at the next call, the others count down by the frames
// processed and keep their order. The ring belongs to one thread (nothing in this system fills it).
#pragma once

#include "platform/au/CoreFoundation.h"
#include "platform/vst/AEffect.h"

#include <atomic>
#include <cstdint>

class VstInterface
{
public:
    static constexpr int kCapaciteEvenements = 256;
    // The byte size the wrapper writes in the MIDI events it builds.
    static constexpr VstInt32 kTailleEvenementMidi = 24;
    enum : int
    {
        kChargementReussi = 0,
        kEchecBundle = 1,
        kEchecObjet = 2,
    };

    VstInterface();
    ~VstInterface();
    VstInterface(const VstInterface&) = delete;
    VstInterface& operator=(const VstInterface&) = delete;

    static int loadBundle();
    int loadInstrument(audioMasterCallback rappel, void* utilisateur);
    VstIntPtr dispatch(int negate, long opcode, long index, VstIntPtr value, void* ptr, float opt);
    void processReplacing(float* in0, float* in1, float** outputs, int frames);
    void processReplacingSideChain(float* in0, float* in1, float* in2, float* in3, float** outputs,
                                   int frames);
    // 0 with the editor's size, or 2 (nothing written) when not loaded or when the plug-in gives no size.
    int getSize(int& largeur, int& hauteur);
    int getNumParameters();
    float getParameter(long index);
    void setParameter(long index, float value);
    void processMidi(unsigned char status, unsigned char channel, unsigned char data1, unsigned char data2,
                     long deltaFrames);
    void sendVstEvent(int frames);
    void popAllEvents();
    bool IsParameterSwitch(long index);
    static int releaseBundle() { return 0; }

    bool EstCharge() const { return mLoaded.load() != 0; }
    int EvenementsPerdus() const { return mEvenementsPerdus; }
    int EvenementsEnAttente() const { return mEventCount; }

private:
    void Traite(float** outputs, int frames);

    // Process-wide binding.
    static CFBundleRef myBundle;
    static AEffect* (*vst_main)(audioMasterCallback);
    static SInt16 RezId;

    float** mOutputs;
    float** mInputs;
    VstMidiEvent* mEvents;
    std::int32_t mEventCapacity = kCapaciteEvenements;
    std::int32_t mEventRead = 0;
    std::int32_t mEventWrite = 0;
    std::int32_t mEventCount = 0;
    std::atomic<std::int32_t> mLoaded{0};
    AEffect* mEffect = nullptr;
    // Processing calls between their test of mLoaded and their return.
    std::atomic<int> mEnTraitement{0};
    int mEvenementsPerdus = 0;
};
