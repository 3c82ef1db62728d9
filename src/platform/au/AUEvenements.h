// Parameter events: a unit (or its host) sets a parameter with AUParameterSet and tells listeners of
// value changes and of the begin and end of an edit gesture with AUEventListenerNotify.
//
// Listeners are registered with the host's copy of this layer; a unit reaches them through its instance's
// delivery function, so a component and its host need not share a registry. Delivery is synchronous, on
// the notifying thread; a value change carries the parameter's value read back from the unit.
#pragma once

#include "platform/au/AudioComponent.h"

enum AudioUnitEventType : UInt32
{
    kAudioUnitEvent_ParameterValueChange = 0,
    kAudioUnitEvent_BeginParameterChangeGesture = 1,
    kAudioUnitEvent_EndParameterChangeGesture = 2,
};

struct AudioUnitEvent
{
    AudioUnitEventType mEventType;
    union
    {
        AudioUnitParameter mParameter;
    } mArgument;
};

using AUEventListenerRef = struct OpaqueAUEventListener*;
using AUEventListenerProc = void (*)(void* donnees, void* objet, const AudioUnitEvent* evenement,
                                     UInt64 heure, AudioUnitParameterValue valeur);

// Sets the parameter through the unit's own selector, then tells every listener but the sender.
OSStatus AUParameterSet(AUEventListenerRef emetteur, void* objetEmetteur, const AudioUnitParameter* parametre,
                        AudioUnitParameterValue valeur, UInt32 decalage);
OSStatus AUEventListenerNotify(AUEventListenerRef emetteur, void* objetEmetteur,
                               const AudioUnitEvent* evenement);

// The host's side: listeners and the events each one wants (a parameter id of kTousParametres for all of a
// unit's parameters in the scope and element).
constexpr AudioUnitParameterID kTousParametres = 0xFFFFFFFF;
OSStatus AUEventListenerCreate(AUEventListenerProc procedure, void* donnees, CFTypeRef boucle,
                               CFStringRef mode, Float32 intervalle, Float32 granularite,
                               AUEventListenerRef* ecouteur);
OSStatus AUEventListenerAddEventType(AUEventListenerRef ecouteur, void* objet,
                                     const AudioUnitEvent* evenement);
OSStatus AUListenerDispose(AUEventListenerRef ecouteur);
// The delivery function a host puts in the instances it makes.
void AULivreEvenementLocal(void* emetteur, void* objetEmetteur, const AudioUnitEvent* evenement);
