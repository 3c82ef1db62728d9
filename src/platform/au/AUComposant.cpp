#include "platform/au/AUComposant.h"
#include "platform/au/MusicDeviceBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace
{
struct stBloc
{
    AudioComponentPlugInInterface interface; // first: the block's address is `self`
    AUConstructeur construire;
    AudioComponentDescription description;
    AUBase* objet;
    void* stockage;
};

stBloc* Bloc(void* self)
{
    return static_cast<stBloc*>(self);
}
AUBase* Objet(void* self)
{
    return self ? Bloc(self)->objet : nullptr;
}
MusicDeviceBase* Instrument(void* self)
{
    return dynamic_cast<MusicDeviceBase*>(Objet(self));
}

OSStatus Ouvre(void* self, AudioComponentInstance instance)
{
    stBloc* bloc = Bloc(self);
    if (!bloc || bloc->objet) return kErrEchecSansCode;
    try
    {
        bloc->objet = bloc->construire(bloc->stockage, instance);
        bloc->objet->SetComponentDescription(bloc->description);
        bloc->objet->PostConstructor();
    }
    catch (...)
    {
        if (bloc->objet) bloc->objet->~AUBase();
        bloc->objet = nullptr;
        return kAudioUnitErr_FailedInitialization;
    }
    return noErr;
}

OSStatus Ferme(void* self)
{
    stBloc* bloc = Bloc(self);
    if (!bloc) return kErrEchecSansCode;
    if (bloc->objet)
    {
        bloc->objet->PreDestructor();
        bloc->objet->~AUBase();
    }
    std::free(bloc);
    return noErr;
}

// Every method refuses a block whose unit was not opened.
#define UNITE_OU_REFUS(u)                                                                                    \
    if (!(u)) return badComponentInstance

OSStatus Initialise(void* self)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DoInitialize();
}

OSStatus Desinitialise(void* self)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    u->DoCleanup();
    return noErr;
}

OSStatus InfoPropriete(void* self, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e, UInt32* t,
                       Boolean* m)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DispatchGetPropertyInfo(id, s, e, t, m);
}

OSStatus LitPropriete(void* self, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e, void* d,
                      UInt32* t)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DispatchGetProperty(id, s, e, d, t);
}

OSStatus EcritPropriete(void* self, AudioUnitPropertyID id, AudioUnitScope s, AudioUnitElement e,
                        const void* d, UInt32 t)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DispatchSetProperty(id, s, e, d, t);
}

OSStatus LitParametre(void* self, AudioUnitParameterID id, AudioUnitScope s, AudioUnitElement e,
                      AudioUnitParameterValue* v)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DispatchGetParameter(id, s, e, v);
}

OSStatus EcritParametre(void* self, AudioUnitParameterID id, AudioUnitScope s, AudioUnitElement e,
                        AudioUnitParameterValue v, UInt32 decalage)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DispatchSetParameter(id, s, e, v, decalage);
}

OSStatus Remet(void* self, AudioUnitScope s, AudioUnitElement e)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DoReset(s, e);
}

OSStatus AjouteEcouteur(void* self, AudioUnitPropertyID id, AudioUnitPropertyListenerProc p, void* d)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->AddPropertyListener(id, p, d);
}

OSStatus RetireEcouteur(void* self, AudioUnitPropertyID id, AudioUnitPropertyListenerProc p, void* d)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->RemovePropertyListener(id, p, d);
}

OSStatus Rend(void* self, AudioUnitRenderActionFlags* f, const AudioTimeStamp* t, UInt32 bus, UInt32 n,
              AudioBufferList* l)
{
    AUBase* u = Objet(self);
    UNITE_OU_REFUS(u);
    return u->DoRender(f, t, bus, n, l);
}

OSStatus EvenementMidi(void* self, UInt32 statut, UInt32 d1, UInt32 d2, UInt32 trame)
{
    MusicDeviceBase* u = Instrument(self);
    UNITE_OU_REFUS(u);
    return u->DoMIDIEvent(statut, d1, d2, trame);
}

OSStatus DebutNote(void* self, MusicDeviceInstrumentID i, MusicDeviceGroupID g, NoteInstanceID* n,
                   UInt32 decalage, const MusicDeviceNoteParams* p)
{
    MusicDeviceBase* u = Instrument(self);
    UNITE_OU_REFUS(u);
    return u->DoStartNote(i, g, n, decalage, p);
}

OSStatus FinNote(void* self, MusicDeviceGroupID g, NoteInstanceID n, UInt32 decalage)
{
    MusicDeviceBase* u = Instrument(self);
    UNITE_OU_REFUS(u);
    return u->DoStopNote(g, n, decalage);
}

template <class F> AudioComponentMethod Methode(F f)
{
    return reinterpret_cast<AudioComponentMethod>(f);
}

AudioComponentMethod Cherche(SInt16 selecteur)
{
    switch (selecteur)
    {
    case kAudioUnitInitializeSelect: return Methode(&Initialise);
    case kAudioUnitUninitializeSelect: return Methode(&Desinitialise);
    case kAudioUnitGetPropertyInfoSelect: return Methode(&InfoPropriete);
    case kAudioUnitGetPropertySelect: return Methode(&LitPropriete);
    case kAudioUnitSetPropertySelect: return Methode(&EcritPropriete);
    case kAudioUnitGetParameterSelect: return Methode(&LitParametre);
    case kAudioUnitSetParameterSelect: return Methode(&EcritParametre);
    case kAudioUnitResetSelect: return Methode(&Remet);
    case kAudioUnitAddPropertyListenerSelect: return Methode(&AjouteEcouteur);
    case kAudioUnitRemovePropertyListenerWithUserDataSelect: return Methode(&RetireEcouteur);
    case kAudioUnitRenderSelect: return Methode(&Rend);
    case kMusicDeviceMIDIEventSelect: return Methode(&EvenementMidi);
    case kMusicDeviceStartNoteSelect: return Methode(&DebutNote);
    case kMusicDeviceStopNoteSelect: return Methode(&FinNote);
    default: return nullptr;
    }
}

// Arguments of the Component Manager entry.
template <class T> T Arg(const ComponentParameters* p, int i)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(p->params[i]);
    else if constexpr (std::is_same_v<T, float>)
    {
        const auto bits = static_cast<std::uint32_t>(p->params[i]);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    else
        return static_cast<T>(p->params[i]);
}
} // namespace

AudioComponentPlugInInterface* AUNouveauBloc(std::size_t taille, std::size_t alignement,
                                             AUConstructeur construire,
                                             const AudioComponentDescription& description)
{
    // aligned_alloc wants a power of two and a size that is a multiple of it.
    const std::size_t a = std::max(alignof(std::max_align_t), alignement);
    auto arrondi = [a](std::size_t n) { return (n + a - 1) / a * a; };
    const std::size_t debut = arrondi(sizeof(stBloc));
    void* memoire = std::aligned_alloc(a, arrondi(debut + taille));
    if (!memoire) return nullptr;
    stBloc* bloc = new (memoire) stBloc{};
    bloc->interface = {&Ouvre, &Ferme, &Cherche, nullptr};
    bloc->construire = construire;
    bloc->description = description;
    bloc->stockage = static_cast<unsigned char*>(memoire) + debut;
    return &bloc->interface;
}

AUBase* AUObjetDuBloc(void* bloc)
{
    return Objet(bloc);
}

ComponentResult AUEntree(ComponentParameters* p, void* stockage, AudioComponentPlugInInterface* (*fabrique)())
{
    if (!p) return kAudioUnitErr_InvalidParameter;
    switch (p->what)
    {
    case kComponentOpenSelect:
    {
        auto instance = Arg<AudioComponentInstance>(p, 0);
        if (!instance || instance->marque != kMarqueInstance || instance->stockage)
            return kAudioUnitErr_InvalidParameter;
        AudioComponentPlugInInterface* bloc = fabrique();
        if (!bloc) return kAudioUnitErr_FailedInitialization;
        const OSStatus resultat = bloc->Open(bloc, instance);
        if (resultat != noErr)
        {
            bloc->Close(bloc);
            return resultat;
        }
        instance->stockage = bloc;
        if (!instance->plugIn) instance->plugIn = bloc;
        return noErr;
    }
    case kComponentCloseSelect: return stockage ? Ferme(stockage) : badComponentInstance;
    case kComponentCanDoSelect:
    {
        const auto selecteur = Arg<SInt16>(p, 0);
        return (selecteur >= kComponentVersionSelect && selecteur <= kComponentOpenSelect) ||
               Cherche(selecteur);
    }
    case kComponentVersionSelect:
        return Objet(stockage) ? static_cast<ComponentResult>(Objet(stockage)->Version())
                               : badComponentInstance;
    case kAudioUnitInitializeSelect: return Initialise(stockage);
    case kAudioUnitUninitializeSelect: return Desinitialise(stockage);
    case kAudioUnitGetPropertyInfoSelect:
        return InfoPropriete(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<UInt32>(p, 2),
                             Arg<UInt32*>(p, 3), Arg<Boolean*>(p, 4));
    case kAudioUnitGetPropertySelect:
        return LitPropriete(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<UInt32>(p, 2),
                            Arg<void*>(p, 3), Arg<UInt32*>(p, 4));
    case kAudioUnitSetPropertySelect:
        return EcritPropriete(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<UInt32>(p, 2),
                              Arg<const void*>(p, 3), Arg<UInt32>(p, 4));
    case kAudioUnitGetParameterSelect:
        return LitParametre(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<UInt32>(p, 2),
                            Arg<float*>(p, 3));
    case kAudioUnitSetParameterSelect:
        return EcritParametre(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<UInt32>(p, 2),
                              Arg<float>(p, 3), Arg<UInt32>(p, 4));
    case kAudioUnitResetSelect: return Remet(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1));
    case kAudioUnitRenderSelect:
        return Rend(stockage, Arg<AudioUnitRenderActionFlags*>(p, 0), Arg<const AudioTimeStamp*>(p, 1),
                    Arg<UInt32>(p, 2), Arg<UInt32>(p, 3), Arg<AudioBufferList*>(p, 4));
    case kMusicDeviceMIDIEventSelect:
        return EvenementMidi(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<UInt32>(p, 2),
                             Arg<UInt32>(p, 3));
    case kMusicDeviceStartNoteSelect:
        return DebutNote(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<NoteInstanceID*>(p, 2),
                         Arg<UInt32>(p, 3), Arg<const MusicDeviceNoteParams*>(p, 4));
    case kMusicDeviceStopNoteSelect:
        return FinNote(stockage, Arg<UInt32>(p, 0), Arg<UInt32>(p, 1), Arg<UInt32>(p, 2));
    default: return badComponentSelector;
    }
}
