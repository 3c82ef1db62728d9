#include "au/WrapperAu.h"
#include "platform/au/AUEvenements.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr VstIntPtr kVersionHote = 7;
constexpr VstIntPtr kIdentifiantCourant = 1094800200;
constexpr const char* kFabricantHote = "Teskwerk";
constexpr VstIntPtr kTailleFenetreMin = 1;
constexpr VstIntPtr kTailleFenetreMax = 16384;
constexpr Float32 kNumerateurDefaut = 4.0f;
constexpr Float32 kNumerateurMax = 1024.0f;
constexpr UInt32 kDenominateurDefaut = 4;
} // namespace

VstIntPtr WrapperAu::StaticVstCallback(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                       void* ptr, float opt)
{
    switch (opcode)
    {
    case audioMasterVersion: return kVersionHote;
    case audioMasterCurrentId: return kIdentifiantCourant;
    case audioMasterGetVendorString:
        if (ptr) std::memcpy(ptr, kFabricantHote, std::strlen(kFabricantHote) + 1);
        return 0;
    case audioMasterAutomate:
    case audioMasterGetTime:
    case audioMasterSizeWindow:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        // Before loadInstrument stores the unit in the effect (during VSTPluginMain) there is no one to ask.
        if (!effet || !effet->user) return 0;
        return static_cast<WrapperAu*>(effet->user)->vstCallback(opcode, index, value, ptr, opt);
    default: return 0;
    }
}

VstIntPtr WrapperAu::NotifieParametre(AudioUnitEventType type, VstInt32 index)
{
    AudioUnitEvent evenement{};
    evenement.mEventType = type;
    evenement.mArgument.mParameter = {GetComponentInstance(), static_cast<AudioUnitParameterID>(index),
                                      kAudioUnitScope_Global, 0};
    return AUEventListenerNotify(nullptr, nullptr, &evenement);
}

VstIntPtr WrapperAu::vstCallback(VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float opt)
{
    // Automation and gestures count only for parameters the host has listed.
    const bool indexConnu = index >= 0 && index < mParameterCount.load();
    switch (opcode)
    {
    case audioMasterAutomate:
    {
        if (!indexConnu) return 0;
        const AudioUnitParameter parametre{GetComponentInstance(), static_cast<AudioUnitParameterID>(index),
                                           kAudioUnitScope_Global, 0};
        AUParameterSet(nullptr, nullptr, &parametre, opt, 0);
        return NotifieParametre(kAudioUnitEvent_ParameterValueChange, index);
    }
    case audioMasterBeginEdit:
        return indexConnu ? NotifieParametre(kAudioUnitEvent_BeginParameterChangeGesture, index) : 0;
    case audioMasterEndEdit:
        return indexConnu ? NotifieParametre(kAudioUnitEvent_EndParameterChangeGesture, index) : 0;
    case audioMasterSizeWindow:
        mEditorWidth.store(
            static_cast<std::int32_t>(std::clamp<VstIntPtr>(index, kTailleFenetreMin, kTailleFenetreMax)));
        mEditorHeight.store(
            static_cast<std::int32_t>(std::clamp<VstIntPtr>(value, kTailleFenetreMin, kTailleFenetreMax)));
        return 0;
    case audioMasterGetTime: return reinterpret_cast<VstIntPtr>(Temps());
    default: return 0;
    }
}

VstTimeInfo* WrapperAu::Temps()
{
    mTimeInfo.flags = 0;
    if (!HasBeatAndTempo()) return nullptr;
    Float64 temps = 0.0, tempo = 0.0;
    if (CallHostBeatAndTempo(&temps, &tempo) != noErr || !(tempo > 0.0)) return nullptr;
    mTimeInfo.tempo = tempo;
    mTimeInfo.ppqPos = temps;
    mTimeInfo.flags |= kVstPpqPosValid | kVstTempoValid;
    if (HasTransportState())
    {
        Boolean enLecture = false, change = false, enBoucle = false;
        Float64 echantillon = 0.0, debutBoucle = 0.0, finBoucle = 0.0;
        CallHostTransportState(&enLecture, &change, &echantillon, &enBoucle, &debutBoucle, &finBoucle);
        mTimeInfo.samplePos = echantillon;
        if (enLecture) mTimeInfo.flags |= kVstTransportPlaying;
    }
    if (HasMusicalTimeLocation())
    {
        UInt32 decalage = 0, denominateur = kDenominateurDefaut;
        Float32 numerateur = kNumerateurDefaut;
        Float64 premierTemps = 0.0;
        if (CallHostMusicalTimeLocation(&decalage, &numerateur, &denominateur, &premierTemps) == noErr)
        {
            const bool valide =
                std::isfinite(numerateur) && numerateur >= 1.0f && numerateur <= kNumerateurMax;
            mTimeInfo.timeSigNumerator = static_cast<VstInt32>(valide ? numerateur : kNumerateurDefaut);
            mTimeInfo.timeSigDenominator = static_cast<VstInt32>(denominateur);
            mTimeInfo.barStartPos = premierTemps;
            mTimeInfo.flags |= kVstBarsValid | kVstTimeSigValid;
        }
    }
    return &mTimeInfo;
}
