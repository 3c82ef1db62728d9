// The host's side of the selectors: making and disposing of a unit from a component's factory, and one
// function per selector, each looked up in the unit's interface block and called with it. A unit's own
// code reaches its selectors the same way through its instance.
#pragma once

#include "platform/au/AudioComponent.h"

// A new instance (owned by the caller until disposed) whose unit the factory makes and opens.
OSStatus AudioComponentInstanceNew(AudioComponentFactoryFunction fabrique,
                                   const AudioComponentDescription* description,
                                   AudioComponentInstance* instance);
OSStatus AudioComponentInstanceDispose(AudioComponentInstance instance);
// A new instance record for the Component Manager entry: the entry's Open fills it.
AudioComponentInstance AUNouvelleInstance();

OSStatus AudioUnitInitialize(AudioUnit unite);
OSStatus AudioUnitUninitialize(AudioUnit unite);
OSStatus AudioUnitGetPropertyInfo(AudioUnit unite, AudioUnitPropertyID id, AudioUnitScope portee,
                                  AudioUnitElement element, UInt32* taille, Boolean* modifiable);
OSStatus AudioUnitGetProperty(AudioUnit unite, AudioUnitPropertyID id, AudioUnitScope portee,
                              AudioUnitElement element, void* donnees, UInt32* taille);
OSStatus AudioUnitSetProperty(AudioUnit unite, AudioUnitPropertyID id, AudioUnitScope portee,
                              AudioUnitElement element, const void* donnees, UInt32 taille);
OSStatus AudioUnitGetParameter(AudioUnit unite, AudioUnitParameterID id, AudioUnitScope portee,
                               AudioUnitElement element, AudioUnitParameterValue* valeur);
OSStatus AudioUnitSetParameter(AudioUnit unite, AudioUnitParameterID id, AudioUnitScope portee,
                               AudioUnitElement element, AudioUnitParameterValue valeur, UInt32 decalage);
OSStatus AudioUnitReset(AudioUnit unite, AudioUnitScope portee, AudioUnitElement element);
OSStatus AudioUnitAddPropertyListener(AudioUnit unite, AudioUnitPropertyID id,
                                      AudioUnitPropertyListenerProc procedure, void* donnees);
OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit unite, AudioUnitPropertyID id,
                                                     AudioUnitPropertyListenerProc procedure, void* donnees);
OSStatus AudioUnitRender(AudioUnit unite, AudioUnitRenderActionFlags* drapeaux, const AudioTimeStamp* temps,
                         UInt32 bus, UInt32 trames, AudioBufferList* liste);
OSStatus MusicDeviceMIDIEvent(AudioUnit unite, UInt32 statut, UInt32 donnee1, UInt32 donnee2,
                              UInt32 trameDebut);
OSStatus MusicDeviceStartNote(AudioUnit unite, MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupe,
                              NoteInstanceID* note, UInt32 decalage, const MusicDeviceNoteParams* parametres);
OSStatus MusicDeviceStopNote(AudioUnit unite, MusicDeviceGroupID groupe, NoteInstanceID note,
                             UInt32 decalage);
