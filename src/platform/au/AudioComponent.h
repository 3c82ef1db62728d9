// How a host and a component meet. The component's factory returns an interface block whose Open, Close
// and Lookup the host calls; Lookup hands out one method per selector, each taking the block as `self`.
// The older Component Manager entry takes a selector and its arguments in a ComponentParameters record.
// The host owns one OpaqueAudioComponentInstance per unit: the component reaches the unit's own selectors
// through it (AUParameterSet) and the host's event listeners through its delivery function.
#pragma once

#include "platform/au/CoreAudioTypes.h"

#include <cstdint>

struct AudioUnitEvent;

using AudioComponentMethod = OSStatus (*)(void* self, ...);

struct AudioComponentPlugInInterface
{
    OSStatus (*Open)(void* self, AudioComponentInstance instance);
    OSStatus (*Close)(void* self);
    AudioComponentMethod (*Lookup)(SInt16 selecteur);
    void* reserved;
};

using AudioComponentFactoryFunction = AudioComponentPlugInInterface* (*)(const AudioComponentDescription*);

constexpr UInt32 kMarqueInstance = FourCC('A', 'U', 'i', 'n');

struct OpaqueAudioComponentInstance
{
    UInt32 marque; // kMarqueInstance
    AudioComponentPlugInInterface* plugIn;
    void* stockage; // the Component Manager's instance storage
    // The host's delivery of a unit's events to its listeners; null when the host listens to none.
    void (*livreEvenement)(void* ecouteurEmetteur, void* objetEmetteur, const AudioUnitEvent* evenement);
};

// Selectors.
enum : SInt16
{
    kAudioUnitInitializeSelect = 0x0001,
    kAudioUnitUninitializeSelect = 0x0002,
    kAudioUnitGetPropertyInfoSelect = 0x0003,
    kAudioUnitGetPropertySelect = 0x0004,
    kAudioUnitSetPropertySelect = 0x0005,
    kAudioUnitGetParameterSelect = 0x0006,
    kAudioUnitSetParameterSelect = 0x0007,
    kAudioUnitResetSelect = 0x0009,
    kAudioUnitAddPropertyListenerSelect = 0x000A,
    kAudioUnitRemovePropertyListenerWithUserDataSelect = 0x0012,
    kAudioUnitRenderSelect = 0x000E,
    kMusicDeviceMIDIEventSelect = 0x0101,
    kMusicDeviceStartNoteSelect = 0x0105,
    kMusicDeviceStopNoteSelect = 0x0106,
    kComponentOpenSelect = -1,
    kComponentCloseSelect = -2,
    kComponentCanDoSelect = -3,
    kComponentVersionSelect = -4,
};

constexpr OSStatus badComponentSelector = -2147450871;
constexpr OSStatus badComponentInstance = -2147450880;

// The methods Lookup hands out, by selector.
using AudioUnitInitializeProc = OSStatus (*)(void* self);
using AudioUnitUninitializeProc = OSStatus (*)(void* self);
using AudioUnitGetPropertyInfoProc = OSStatus (*)(void* self, AudioUnitPropertyID, AudioUnitScope,
                                                  AudioUnitElement, UInt32* taille, Boolean* modifiable);
using AudioUnitGetPropertyProc = OSStatus (*)(void* self, AudioUnitPropertyID, AudioUnitScope,
                                              AudioUnitElement, void* donnees, UInt32* taille);
using AudioUnitSetPropertyProc = OSStatus (*)(void* self, AudioUnitPropertyID, AudioUnitScope,
                                              AudioUnitElement, const void* donnees, UInt32 taille);
using AudioUnitGetParameterProc = OSStatus (*)(void* self, AudioUnitParameterID, AudioUnitScope,
                                               AudioUnitElement, AudioUnitParameterValue* valeur);
using AudioUnitSetParameterProc = OSStatus (*)(void* self, AudioUnitParameterID, AudioUnitScope,
                                               AudioUnitElement, AudioUnitParameterValue valeur,
                                               UInt32 decalage);
using AudioUnitResetProc = OSStatus (*)(void* self, AudioUnitScope, AudioUnitElement);
using AudioUnitAddPropertyListenerProc = OSStatus (*)(void* self, AudioUnitPropertyID,
                                                      AudioUnitPropertyListenerProc, void* donnees);
using AudioUnitRemovePropertyListenerWithUserDataProc = AudioUnitAddPropertyListenerProc;
using AudioUnitRenderProc = OSStatus (*)(void* self, AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                                         UInt32 bus, UInt32 trames, AudioBufferList* liste);
using MusicDeviceMIDIEventProc = OSStatus (*)(void* self, UInt32 statut, UInt32 donnee1, UInt32 donnee2,
                                              UInt32 trameDebut);
using MusicDeviceStartNoteProc = OSStatus (*)(void* self, MusicDeviceInstrumentID, MusicDeviceGroupID,
                                              NoteInstanceID* note, UInt32 decalage,
                                              const MusicDeviceNoteParams*);
using MusicDeviceStopNoteProc = OSStatus (*)(void* self, MusicDeviceGroupID, NoteInstanceID, UInt32 decalage);

// The Component Manager entry: `what` is the selector, params[] its arguments in order (an integer or a
// pointer each; a float as its 32 bits). Open's argument is the host's instance, whose storage the entry
// sets; every other call passes that storage as the entry's second argument.
constexpr int kArgumentsComposantMax = 6;
struct ComponentParameters
{
    UInt8 flags;
    UInt8 paramSize;
    SInt16 what;
    UInt32 reserve;
    std::intptr_t params[kArgumentsComposantMax];
};
using ComponentResult = std::intptr_t;
using ComponentEntryFunction = ComponentResult (*)(ComponentParameters* parametres, void* stockage);
