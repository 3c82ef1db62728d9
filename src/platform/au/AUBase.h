// The base of an Audio Unit: its scopes and elements, stream formats, initialisation, rendering into
// output 0, the property calls and their listeners, the base's own parameter store and class-info state,
// the host's tempo and transport callbacks, and the component's description.
//
// The selectors of the component (AUComposant.h) call the Dispatch and Do operations below, which check
// what every unit checks (initialisation, scopes, elements, the caller's data sizes) before they call the
// virtual operations a unit overrides. Property calls, initialisation and listeners belong to the host's
// main thread; rendering to its render thread.
#pragma once

#include "platform/au/AUElement.h"
#include "platform/au/CoreAudioTypes.h"

#include <vector>

class AUBase
{
public:
    // The largest render call a unit accepts, in frames.
    static constexpr UInt32 kMaxFramesPerSlice = 4096;

    AUBase(AudioComponentInstance instance, UInt32 entrees, UInt32 sorties, UInt32 groupes = 0,
           UInt32 parties = 0);
    AUBase(const AUBase&) = delete;
    AUBase& operator=(const AUBase&) = delete;

    // The operations a unit overrides.
    virtual ~AUBase();
    virtual void PostConstructor() {}
    virtual void PreDestructor() {}
    virtual UInt32 Version() { return 0x10000; }
    virtual OSStatus Initialize() { return noErr; }
    virtual void Cleanup() {}
    virtual OSStatus Reset(AudioUnitScope, AudioUnitElement) { return noErr; }
    // Answered by the unit or kAudioUnitErr_InvalidProperty, in which case the base answers.
    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32& taille,
                                     Boolean& modifiable);
    virtual OSStatus GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void* donnees);
    virtual OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void* donnees,
                                 UInt32 taille);
    virtual OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                                  AudioUnitParameterValue& valeur);
    virtual OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                                  AudioUnitParameterValue valeur, UInt32 decalage);
    virtual OSStatus Render(AudioUnitRenderActionFlags& drapeaux, const AudioTimeStamp& temps, UInt32 trames);
    // count = the number of parameters; the ids are written when the list is not null.
    virtual OSStatus GetParameterList(AudioUnitScope portee, AudioUnitParameterID* liste, UInt32& nombre);
    virtual OSStatus GetParameterInfo(AudioUnitScope portee, AudioUnitParameterID id,
                                      AudioUnitParameterInfo& info);
    // The class-info state: a dictionary the caller owns.
    virtual OSStatus SaveState(CFPropertyListRef* etat);
    virtual OSStatus RestoreState(CFPropertyListRef etat);
    // outStrings null asks only whether the parameter has value strings.
    virtual OSStatus GetParameterValueStrings(AudioUnitScope, AudioUnitParameterID, CFTypeRef* textes);
    virtual UInt32 GetUIComponentDescs(AudioComponentDescription*) { return 0; }
    virtual bool SupportsTail() { return false; }
    virtual bool StreamFormatWritable(AudioUnitScope, AudioUnitElement) { return !mInitialise; }
    // The channel configurations (0 when any is accepted); the table stays the unit's.
    virtual UInt32 SupportedNumChannels(const AUChannelInfo** configurations);

    // What the selectors call.
    OSStatus DoInitialize();
    void DoCleanup();
    OSStatus DoReset(AudioUnitScope portee, AudioUnitElement element);
    OSStatus DispatchGetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32* taille,
                                     Boolean* modifiable);
    OSStatus DispatchGetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void* donnees,
                                 UInt32* taille);
    OSStatus DispatchSetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void* donnees,
                                 UInt32 taille);
    OSStatus DispatchGetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement,
                                  AudioUnitParameterValue*);
    OSStatus DispatchSetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement,
                                  AudioUnitParameterValue, UInt32 decalage);
    OSStatus DoRender(AudioUnitRenderActionFlags* drapeaux, const AudioTimeStamp* temps, UInt32 bus,
                      UInt32 trames, AudioBufferList* liste);
    OSStatus AddPropertyListener(AudioUnitPropertyID, AudioUnitPropertyListenerProc, void* donnees);
    OSStatus RemovePropertyListener(AudioUnitPropertyID, AudioUnitPropertyListenerProc, void* donnees);

    // Tells the listeners of a property that it changed.
    void PropertyChanged(AudioUnitPropertyID propriete, AudioUnitScope portee, AudioUnitElement element);

    // The current preset (property 36); setting it retains the name and tells the property's listeners.
    const AUPreset& GetCurrentPreset() const { return mPresetCourant; }
    void SetCurrentPreset(SInt32 numero, CFStringRef nom);

    bool IsInitialized() const { return mInitialise; }
    AudioComponentInstance GetComponentInstance() const { return mInstance; }
    const AudioComponentDescription& GetComponentDescription() const { return mDescription; }
    void SetComponentDescription(const AudioComponentDescription& description) { mDescription = description; }

    // Elements of a scope; null for a scope or element that does not exist.
    AUElement* GetElement(AudioUnitScope portee, AudioUnitElement element);
    AUElement* Output(AudioUnitElement element) { return GetElement(kAudioUnitScope_Output, element); }
    UInt32 GetNumberOfElements(AudioUnitScope portee);
    void SetNumberOfElements(AudioUnitScope portee, UInt32 nombre);

    // The host's callbacks; each answers kAudioUnitErr_CannotDoInCurrentContext when the host gave none.
    bool HasBeatAndTempo() const { return mRappelsHote.beatAndTempoProc != nullptr; }
    bool HasTransportState() const { return mRappelsHote.transportStateProc != nullptr; }
    bool HasMusicalTimeLocation() const { return mRappelsHote.musicalTimeLocationProc != nullptr; }
    OSStatus CallHostBeatAndTempo(Float64* temps, Float64* tempo);
    OSStatus CallHostTransportState(Boolean* enLecture, Boolean* change, Float64* echantillon,
                                    Boolean* enBoucle, Float64* debutBoucle, Float64* finBoucle);
    OSStatus CallHostMusicalTimeLocation(UInt32* decalage, Float32* numerateur, UInt32* denominateur,
                                         Float64* premierTempsMesure);

    // The class-info dictionary: "version" 0, "type", "subtype" and "manufacturer" of the component, "data"
    // and "name", in that order; null when an object cannot be made.
    CFMutableDictionaryRef NouvelEtat(CFDataRef donnees, CFStringRef nom) const;
    // Checks the keys of a class-info dictionary that are present before anything is changed: "version",
    // "subtype" and "manufacturer" 32-bit numbers, "name" a string (else
    // kAudioUnitErr_InvalidPropertyValue), "data" a data object (else kErrEchecSansCode). With a "version",
    // it must be 0 and "subtype" and "manufacturer" must be the component's (else
    // kAudioUnitErr_InvalidPropertyValue).
    OSStatus VerifieEtat(CFDictionaryRef etat) const;

private:
    std::vector<AUElement>* Portee(AudioUnitScope portee);
    OSStatus TailleProprieteBase(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32& taille,
                                 Boolean& modifiable);
    OSStatus LitProprieteBase(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void* donnees);
    OSStatus EcritProprieteBase(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void* donnees,
                                UInt32 taille);

    struct stEcouteur
    {
        AudioUnitPropertyID propriete;
        AudioUnitPropertyListenerProc procedure;
        void* donnees;
    };

    AudioComponentInstance mInstance;
    AudioComponentDescription mDescription{};
    bool mInitialise = false;
    std::vector<AUElement> mGlobal, mEntrees, mSorties, mGroupes, mParties;
    HostCallbackInfo mRappelsHote{};
    AUPreset mPresetCourant{};
    std::vector<stEcouteur> mEcouteurs;
};
