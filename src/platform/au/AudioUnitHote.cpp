#include "platform/au/AudioUnitHote.h"
#include "platform/au/AUEvenements.h"

namespace
{
template <class P, class... A> OSStatus Appelle(AudioUnit unite, SInt16 selecteur, A... arguments)
{
    if (!unite || unite->marque != kMarqueInstance || !unite->plugIn) return badComponentInstance;
    const AudioComponentMethod methode = unite->plugIn->Lookup(selecteur);
    if (!methode) return badComponentSelector;
    return reinterpret_cast<P>(methode)(unite->plugIn, arguments...);
}
} // namespace

AudioComponentInstance AUNouvelleInstance()
{
    return new OpaqueAudioComponentInstance{kMarqueInstance, nullptr, nullptr, &AULivreEvenementLocal};
}

OSStatus AudioComponentInstanceNew(AudioComponentFactoryFunction fabrique,
                                   const AudioComponentDescription* description,
                                   AudioComponentInstance* instance)
{
    if (!fabrique || !instance) return kAudioUnitErr_InvalidParameter;
    *instance = nullptr;
    AudioComponentPlugInInterface* bloc = fabrique(description);
    if (!bloc) return kAudioUnitErr_FailedInitialization;
    AudioComponentInstance nouvelle = AUNouvelleInstance();
    nouvelle->plugIn = bloc;
    const OSStatus resultat = bloc->Open(bloc, nouvelle);
    if (resultat != noErr)
    {
        bloc->Close(bloc);
        delete nouvelle;
        return resultat;
    }
    *instance = nouvelle;
    return noErr;
}

OSStatus AudioComponentInstanceDispose(AudioComponentInstance instance)
{
    if (!instance || instance->marque != kMarqueInstance) return badComponentInstance;
    const OSStatus resultat = instance->plugIn ? instance->plugIn->Close(instance->plugIn) : noErr;
    delete instance;
    return resultat;
}

OSStatus AudioUnitInitialize(AudioUnit u)
{
    return Appelle<AudioUnitInitializeProc>(u, kAudioUnitInitializeSelect);
}

OSStatus AudioUnitUninitialize(AudioUnit u)
{
    return Appelle<AudioUnitUninitializeProc>(u, kAudioUnitUninitializeSelect);
}

OSStatus AudioUnitGetPropertyInfo(AudioUnit u, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e,
                                  UInt32* t, Boolean* m)
{
    return Appelle<AudioUnitGetPropertyInfoProc>(u, kAudioUnitGetPropertyInfoSelect, id, s, e, t, m);
}

OSStatus AudioUnitGetProperty(AudioUnit u, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e,
                              void* d, UInt32* t)
{
    return Appelle<AudioUnitGetPropertyProc>(u, kAudioUnitGetPropertySelect, id, s, e, d, t);
}

OSStatus AudioUnitSetProperty(AudioUnit u, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e,
                              const void* d, UInt32 t)
{
    return Appelle<AudioUnitSetPropertyProc>(u, kAudioUnitSetPropertySelect, id, s, e, d, t);
}

OSStatus AudioUnitGetParameter(AudioUnit u, AudioUnitParameterID id, AudioUnitScope s, AudioUnitElement e,
                               AudioUnitParameterValue* v)
{
    return Appelle<AudioUnitGetParameterProc>(u, kAudioUnitGetParameterSelect, id, s, e, v);
}

OSStatus AudioUnitSetParameter(AudioUnit u, AudioUnitParameterID id, AudioUnitScope s, AudioUnitElement e,
                               AudioUnitParameterValue v, UInt32 decalage)
{
    return Appelle<AudioUnitSetParameterProc>(u, kAudioUnitSetParameterSelect, id, s, e, v, decalage);
}

OSStatus AudioUnitReset(AudioUnit u, AudioUnitScope s, AudioUnitElement e)
{
    return Appelle<AudioUnitResetProc>(u, kAudioUnitResetSelect, s, e);
}

OSStatus AudioUnitAddPropertyListener(AudioUnit u, AudioUnitPropertyID id, AudioUnitPropertyListenerProc p,
                                      void* d)
{
    return Appelle<AudioUnitAddPropertyListenerProc>(u, kAudioUnitAddPropertyListenerSelect, id, p, d);
}

OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit u, AudioUnitPropertyID id,
                                                     AudioUnitPropertyListenerProc p, void* d)
{
    return Appelle<AudioUnitRemovePropertyListenerWithUserDataProc>(
        u, kAudioUnitRemovePropertyListenerWithUserDataSelect, id, p, d);
}

OSStatus AudioUnitRender(AudioUnit u, AudioUnitRenderActionFlags* f, const AudioTimeStamp* t, UInt32 bus,
                         UInt32 n, AudioBufferList* l)
{
    return Appelle<AudioUnitRenderProc>(u, kAudioUnitRenderSelect, f, t, bus, n, l);
}

OSStatus MusicDeviceMIDIEvent(AudioUnit u, UInt32 statut, UInt32 d1, UInt32 d2, UInt32 trame)
{
    return Appelle<MusicDeviceMIDIEventProc>(u, kMusicDeviceMIDIEventSelect, statut, d1, d2, trame);
}

OSStatus MusicDeviceStartNote(AudioUnit u, MusicDeviceInstrumentID i, MusicDeviceGroupID g, NoteInstanceID* n,
                              UInt32 decalage, const MusicDeviceNoteParams* p)
{
    return Appelle<MusicDeviceStartNoteProc>(u, kMusicDeviceStartNoteSelect, i, g, n, decalage, p);
}

OSStatus MusicDeviceStopNote(AudioUnit u, MusicDeviceGroupID g, NoteInstanceID n, UInt32 decalage)
{
    return Appelle<MusicDeviceStopNoteProc>(u, kMusicDeviceStopNoteSelect, g, n, decalage);
}
