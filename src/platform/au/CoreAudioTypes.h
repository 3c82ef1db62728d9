// Core Audio types and constants of the Audio Unit interface between a host and an instrument component:
// status codes, scopes and elements, parameters, buffers, time stamps, stream formats, channel
// configurations, component descriptions, presets, notes, host callbacks and the view information.
// The layouts are this layer's own; a host and a component that both use it agree on them.
#pragma once

#include "platform/au/CoreFoundation.h"

using AudioUnitScope = UInt32;
using AudioUnitElement = UInt32;
using AudioUnitPropertyID = UInt32;
using AudioUnitParameterID = UInt32;
using AudioUnitParameterValue = Float32;
using AudioUnitRenderActionFlags = UInt32;
using MusicDeviceInstrumentID = UInt32;
using MusicDeviceGroupID = UInt32;
using NoteInstanceID = UInt32;

using AudioComponentInstance = struct OpaqueAudioComponentInstance*;
using AudioUnit = AudioComponentInstance;

constexpr OSType FourCC(char a, char b, char c, char d)
{
    return (static_cast<OSType>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<OSType>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<OSType>(static_cast<unsigned char>(c)) << 8) |
           static_cast<OSType>(static_cast<unsigned char>(d));
}

// Status codes.
enum : OSStatus
{
    kAudioUnitErr_InvalidProperty = -10879,
    kAudioUnitErr_InvalidParameter = -10878,
    kAudioUnitErr_InvalidElement = -10877,
    kAudioUnitErr_NoConnection = -10876,
    kAudioUnitErr_FailedInitialization = -10875,
    kAudioUnitErr_TooManyFramesToProcess = -10874,
    kAudioUnitErr_FormatNotSupported = -10868,
    kAudioUnitErr_Uninitialized = -10867,
    kAudioUnitErr_InvalidScope = -10866,
    kAudioUnitErr_PropertyNotWritable = -10865,
    kAudioUnitErr_CannotDoInCurrentContext = -10863,
    kAudioUnitErr_InvalidPropertyValue = -10851,
    kErrEchecSansCode = -1,
};

enum : AudioUnitScope
{
    kAudioUnitScope_Global = 0,
    kAudioUnitScope_Input = 1,
    kAudioUnitScope_Output = 2,
    kAudioUnitScope_Group = 4,
    kAudioUnitScope_Part = 5,
};

enum : AudioUnitPropertyID
{
    kAudioUnitProperty_ClassInfo = 0,
    kAudioUnitProperty_ParameterList = 3,
    kAudioUnitProperty_ParameterInfo = 4,
    kAudioUnitProperty_StreamFormat = 8,
    kAudioUnitProperty_SupportedNumChannels = 13,
    kAudioUnitProperty_ParameterValueStrings = 16,
    kAudioUnitProperty_HostCallbacks = 27,
    kAudioUnitProperty_CocoaUI = 31,
    kAudioUnitProperty_PresentPreset = 36,
};

// Parameters.
enum : UInt32
{
    kAudioUnitParameterUnit_Generic = 0,
};
enum : UInt32
{
    kAudioUnitParameterFlag_CFNameRelease = 1u << 4,
    kAudioUnitParameterFlag_HasCFNameString = 1u << 27,
    kAudioUnitParameterFlag_IsReadable = 1u << 30,
    kAudioUnitParameterFlag_IsWritable = 1u << 31,
};
constexpr int kTailleNomParametre = 52;

struct AudioUnitParameterInfo
{
    char name[kTailleNomParametre];
    CFStringRef cfNameString; // released by the receiver when the flags hold CFNameRelease
    UInt32 unit;
    AudioUnitParameterValue minValue;
    AudioUnitParameterValue maxValue;
    AudioUnitParameterValue defaultValue;
    UInt32 flags;
};

struct AudioUnitParameter
{
    AudioUnit mAudioUnit;
    AudioUnitParameterID mParameterID;
    AudioUnitScope mScope;
    AudioUnitElement mElement;
};

// Buffers.
struct AudioBuffer
{
    UInt32 mNumberChannels;
    UInt32 mDataByteSize;
    void* mData;
};

// mNumberBuffers buffers follow one another; the record declares one.
struct AudioBufferList
{
    UInt32 mNumberBuffers;
    AudioBuffer mBuffers[1];
};

enum : AudioUnitRenderActionFlags
{
    kAudioUnitRenderAction_OutputIsSilence = 16,
};

enum : UInt32
{
    kAudioTimeStampSampleTimeValid = 1,
    kAudioTimeStampHostTimeValid = 2,
};

struct AudioTimeStamp
{
    Float64 mSampleTime;
    UInt64 mHostTime;
    UInt32 mFlags;
    UInt32 mReserved;
};

// Stream formats: linear PCM of 32-bit floats, interleaved or one buffer per channel.
constexpr OSType kAudioFormatLinearPCM = FourCC('l', 'p', 'c', 'm');
enum : UInt32
{
    kAudioFormatFlagIsFloat = 1u << 0,
    kAudioFormatFlagIsPacked = 1u << 3,
    kAudioFormatFlagIsNonInterleaved = 1u << 5,
};

struct AudioStreamBasicDescription
{
    Float64 mSampleRate;
    UInt32 mFormatID;
    UInt32 mFormatFlags;
    UInt32 mBytesPerPacket;
    UInt32 mFramesPerPacket;
    UInt32 mBytesPerFrame;
    UInt32 mChannelsPerFrame;
    UInt32 mBitsPerChannel;
    UInt32 mReserved;
};

// A supported channel configuration.
struct AUChannelInfo
{
    SInt16 inChannels;
    SInt16 outChannels;
};

struct AudioComponentDescription
{
    OSType componentType;
    OSType componentSubType;
    OSType componentManufacturer;
    UInt32 componentFlags;
    UInt32 componentFlagsMask;
};

struct AUPreset
{
    SInt32 presetNumber;
    CFStringRef presetName;
};

struct MusicDeviceNoteParams
{
    UInt32 argCount;
    Float32 mPitch;
    Float32 mVelocity;
};

// The editor view: the bundle that holds the view factory, and the factory's class name.
struct AudioUnitCocoaViewInfo
{
    CFURLRef mCocoaAUViewBundleLocation;
    CFStringRef mCocoaAUViewClass[1];
};
static_assert(sizeof(AudioUnitCocoaViewInfo) == 16);

// What the host tells the instrument of its tempo and transport.
using HostCallback_GetBeatAndTempo = OSStatus (*)(void* donneesHote, Float64* temps, Float64* tempo);
using HostCallback_GetMusicalTimeLocation = OSStatus (*)(void* donneesHote, UInt32* decalageProchainTemps,
                                                         Float32* numerateur, UInt32* denominateur,
                                                         Float64* premierTempsMesure);
using HostCallback_GetTransportState = OSStatus (*)(void* donneesHote, Boolean* enLecture, Boolean* change,
                                                    Float64* echantillonCourant, Boolean* enBoucle,
                                                    Float64* debutBoucle, Float64* finBoucle);

struct HostCallbackInfo
{
    void* hostUserData;
    HostCallback_GetBeatAndTempo beatAndTempoProc;
    HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
    HostCallback_GetTransportState transportStateProc;
};

using AudioUnitPropertyListenerProc = void (*)(void* donnees, AudioUnit unite, AudioUnitPropertyID propriete,
                                               AudioUnitScope portee, AudioUnitElement element);
