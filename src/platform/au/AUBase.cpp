#include "platform/au/AUBase.h"

#include <cstring>
#include <vector>

namespace
{
constexpr SInt32 kVersionEtat = 0;
constexpr UInt32 kTailleReference = sizeof(CFTypeRef);

// The base's parameter values in its state: pairs of id and value.
struct stValeurEtat
{
    AudioUnitParameterID id;
    AudioUnitParameterValue valeur;
};

CFNumberRef Nombre(SInt32 valeur)
{
    return CFNumberCreate(nullptr, kCFNumberSInt32Type, &valeur);
}

bool EstNombre32(CFTypeRef objet)
{
    return CFGetTypeID(objet) == CFNumberGetTypeID() &&
           CFNumberGetType(static_cast<CFNumberRef>(objet)) == kCFNumberSInt32Type;
}

SInt32 Valeur32(CFTypeRef objet)
{
    SInt32 v = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(objet), kCFNumberSInt32Type, &v);
    return v;
}
} // namespace

AUBase::AUBase(AudioComponentInstance instance, UInt32 entrees, UInt32 sorties, UInt32 groupes,
               UInt32 parties)
    : mInstance(instance), mGlobal(1), mEntrees(entrees), mSorties(sorties), mGroupes(groupes),
      mParties(parties)
{
    mPresetCourant = {-1, CFSTR("Untitled")};
}

AUBase::~AUBase()
{
    CFRelease(mPresetCourant.presetName);
}

std::vector<AUElement>* AUBase::Portee(AudioUnitScope portee)
{
    switch (portee)
    {
    case kAudioUnitScope_Global: return &mGlobal;
    case kAudioUnitScope_Input: return &mEntrees;
    case kAudioUnitScope_Output: return &mSorties;
    case kAudioUnitScope_Group: return &mGroupes;
    case kAudioUnitScope_Part: return &mParties;
    default: return nullptr;
    }
}

AUElement* AUBase::GetElement(AudioUnitScope portee, AudioUnitElement element)
{
    std::vector<AUElement>* elements = Portee(portee);
    return (elements && element < elements->size()) ? &(*elements)[element] : nullptr;
}

UInt32 AUBase::GetNumberOfElements(AudioUnitScope portee)
{
    std::vector<AUElement>* elements = Portee(portee);
    return elements ? static_cast<UInt32>(elements->size()) : 0;
}

void AUBase::SetNumberOfElements(AudioUnitScope portee, UInt32 nombre)
{
    std::vector<AUElement>* elements = Portee(portee);
    if (elements && portee != kAudioUnitScope_Global) elements->resize(nombre);
}

OSStatus AUBase::DoInitialize()
{
    if (mInitialise) return noErr;
    const OSStatus resultat = Initialize();
    if (resultat == noErr) mInitialise = true;
    return resultat;
}

void AUBase::DoCleanup()
{
    if (mInitialise) Cleanup();
    mInitialise = false;
}

OSStatus AUBase::DoReset(AudioUnitScope portee, AudioUnitElement element)
{
    return Reset(portee, element);
}

OSStatus AUBase::GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32&, Boolean&)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::GetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                              AudioUnitParameterValue& valeur)
{
    AUElement* e = GetElement(portee, element);
    if (!e) return Portee(portee) ? kAudioUnitErr_InvalidElement : kAudioUnitErr_InvalidScope;
    return e->GetParameter(id, valeur) ? noErr : kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::SetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                              AudioUnitParameterValue valeur, UInt32)
{
    AUElement* e = GetElement(portee, element);
    if (!e) return Portee(portee) ? kAudioUnitErr_InvalidElement : kAudioUnitErr_InvalidScope;
    e->SetParameter(id, valeur);
    return noErr;
}

OSStatus AUBase::Render(AudioUnitRenderActionFlags&, const AudioTimeStamp&, UInt32)
{
    return noErr;
}

OSStatus AUBase::GetParameterList(AudioUnitScope portee, AudioUnitParameterID* liste, UInt32& nombre)
{
    AUElement* e = GetElement(portee, 0);
    nombre = 0;
    if (!e) return noErr;
    for (const auto& [id, valeur] : e->Parametres())
    {
        if (liste) liste[nombre] = id;
        ++nombre;
    }
    return noErr;
}

OSStatus AUBase::GetParameterInfo(AudioUnitScope, AudioUnitParameterID, AudioUnitParameterInfo&)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::GetParameterValueStrings(AudioUnitScope, AudioUnitParameterID, CFTypeRef*)
{
    return kAudioUnitErr_InvalidProperty;
}

UInt32 AUBase::SupportedNumChannels(const AUChannelInfo** configurations)
{
    if (configurations) *configurations = nullptr;
    return 0;
}

CFMutableDictionaryRef AUBase::NouvelEtat(CFDataRef donnees, CFStringRef nom) const
{
    CFMutableDictionaryRef etat = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks);
    CFNumberRef nombres[] = {Nombre(kVersionEtat), Nombre(static_cast<SInt32>(mDescription.componentType)),
                             Nombre(static_cast<SInt32>(mDescription.componentSubType)),
                             Nombre(static_cast<SInt32>(mDescription.componentManufacturer))};
    bool complet = etat && donnees && nom;
    for (CFNumberRef n : nombres)
        complet = complet && n;
    if (complet)
    {
        CFDictionarySetValue(etat, CFSTR("version"), nombres[0]);
        CFDictionarySetValue(etat, CFSTR("type"), nombres[1]);
        CFDictionarySetValue(etat, CFSTR("subtype"), nombres[2]);
        CFDictionarySetValue(etat, CFSTR("manufacturer"), nombres[3]);
        CFDictionarySetValue(etat, CFSTR("data"), donnees);
        CFDictionarySetValue(etat, CFSTR("name"), nom);
        complet = CFDictionaryGetCount(etat) == 6;
    }
    for (CFNumberRef n : nombres)
        CFRelease(n);
    if (!complet)
    {
        CFRelease(etat);
        return nullptr;
    }
    return etat;
}

OSStatus AUBase::VerifieEtat(CFDictionaryRef etat) const
{
    if (!etat || CFGetTypeID(etat) != CFDictionaryGetTypeID()) return kAudioUnitErr_InvalidPropertyValue;
    CFTypeRef version = CFDictionaryGetValue(etat, CFSTR("version"));
    CFTypeRef sousType = CFDictionaryGetValue(etat, CFSTR("subtype"));
    CFTypeRef fabricant = CFDictionaryGetValue(etat, CFSTR("manufacturer"));
    CFTypeRef nom = CFDictionaryGetValue(etat, CFSTR("name"));
    CFTypeRef donnees = CFDictionaryGetValue(etat, CFSTR("data"));
    for (CFTypeRef nombre : {version, sousType, fabricant})
        if (nombre && !EstNombre32(nombre)) return kAudioUnitErr_InvalidPropertyValue;
    if (nom && CFGetTypeID(nom) != CFStringGetTypeID()) return kAudioUnitErr_InvalidPropertyValue;
    if (version)
    {
        if (Valeur32(version) != kVersionEtat || !sousType || !fabricant ||
            static_cast<OSType>(Valeur32(sousType)) != mDescription.componentSubType ||
            static_cast<OSType>(Valeur32(fabricant)) != mDescription.componentManufacturer)
            return kAudioUnitErr_InvalidPropertyValue;
    }
    if (donnees && CFGetTypeID(donnees) != CFDataGetTypeID()) return kErrEchecSansCode;
    return noErr;
}

OSStatus AUBase::SaveState(CFPropertyListRef* sortie)
{
    if (!sortie) return kAudioUnitErr_InvalidParameter;
    *sortie = nullptr;
    std::vector<stValeurEtat> valeurs;
    for (const auto& [id, valeur] : mGlobal[0].Parametres())
        valeurs.push_back({id, valeur});
    CFDataRef donnees = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(valeurs.data()),
                                     static_cast<CFIndex>(valeurs.size() * sizeof(stValeurEtat)));
    CFMutableDictionaryRef etat = NouvelEtat(donnees, mPresetCourant.presetName);
    CFRelease(donnees);
    if (!etat) return kErrEchecSansCode;
    *sortie = etat;
    return noErr;
}

OSStatus AUBase::RestoreState(CFPropertyListRef objet)
{
    auto etat = static_cast<CFDictionaryRef>(objet);
    const OSStatus verification = VerifieEtat(etat);
    if (verification != noErr) return verification;
    if (auto donnees = static_cast<CFDataRef>(CFDictionaryGetValue(etat, CFSTR("data"))))
    {
        const CFIndex longueur = CFDataGetLength(donnees);
        if (longueur % static_cast<CFIndex>(sizeof(stValeurEtat)) != 0)
            return kAudioUnitErr_InvalidPropertyValue;
        std::vector<stValeurEtat> valeurs(static_cast<size_t>(longueur) / sizeof(stValeurEtat));
        if (longueur > 0)
            std::memcpy(valeurs.data(), CFDataGetBytePtr(donnees), static_cast<size_t>(longueur));
        for (const stValeurEtat& v : valeurs)
            mGlobal[0].SetParameter(v.id, v.valeur);
    }
    if (auto nom = static_cast<CFStringRef>(CFDictionaryGetValue(etat, CFSTR("name"))))
        SetCurrentPreset(-1, nom);
    return noErr;
}

void AUBase::SetCurrentPreset(SInt32 numero, CFStringRef nom)
{
    if (!nom || CFGetTypeID(nom) != CFStringGetTypeID()) return;
    CFRetain(nom);
    CFRelease(mPresetCourant.presetName);
    mPresetCourant = {numero, nom};
    PropertyChanged(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0);
}

OSStatus AUBase::TailleProprieteBase(AudioUnitPropertyID id, AudioUnitScope portee, AudioUnitElement element,
                                     UInt32& taille, Boolean& modifiable)
{
    const bool globale = portee == kAudioUnitScope_Global;
    modifiable = false;
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo:
        if (!globale) return kAudioUnitErr_InvalidScope;
        taille = kTailleReference;
        modifiable = true;
        return noErr;
    case kAudioUnitProperty_ParameterList:
    {
        UInt32 nombre = 0;
        const OSStatus resultat = GetParameterList(portee, nullptr, nombre);
        taille = nombre * static_cast<UInt32>(sizeof(AudioUnitParameterID));
        return resultat;
    }
    case kAudioUnitProperty_ParameterInfo: taille = sizeof(AudioUnitParameterInfo); return noErr;
    case kAudioUnitProperty_StreamFormat:
        if (portee != kAudioUnitScope_Input && portee != kAudioUnitScope_Output)
            return kAudioUnitErr_InvalidScope;
        if (!GetElement(portee, element)) return kAudioUnitErr_InvalidElement;
        taille = sizeof(AudioStreamBasicDescription);
        modifiable = StreamFormatWritable(portee, element);
        return noErr;
    case kAudioUnitProperty_SupportedNumChannels:
    {
        if (!globale) return kAudioUnitErr_InvalidScope;
        const UInt32 nombre = SupportedNumChannels(nullptr);
        if (nombre == 0) return kAudioUnitErr_InvalidProperty;
        taille = nombre * static_cast<UInt32>(sizeof(AUChannelInfo));
        return noErr;
    }
    case kAudioUnitProperty_ParameterValueStrings:
    {
        const OSStatus resultat = GetParameterValueStrings(portee, element, nullptr);
        taille = kTailleReference;
        return resultat;
    }
    case kAudioUnitProperty_HostCallbacks:
        if (!globale) return kAudioUnitErr_InvalidScope;
        taille = sizeof(HostCallbackInfo);
        modifiable = true;
        return noErr;
    case kAudioUnitProperty_PresentPreset:
        if (!globale) return kAudioUnitErr_InvalidScope;
        taille = sizeof(AUPreset);
        modifiable = true;
        return noErr;
    default: return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AUBase::LitProprieteBase(AudioUnitPropertyID id, AudioUnitScope portee, AudioUnitElement element,
                                  void* donnees)
{
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo: return SaveState(static_cast<CFPropertyListRef*>(donnees));
    case kAudioUnitProperty_ParameterList:
    {
        UInt32 nombre = 0;
        return GetParameterList(portee, static_cast<AudioUnitParameterID*>(donnees), nombre);
    }
    case kAudioUnitProperty_ParameterInfo:
        return GetParameterInfo(portee, element, *static_cast<AudioUnitParameterInfo*>(donnees));
    case kAudioUnitProperty_StreamFormat:
        *static_cast<AudioStreamBasicDescription*>(donnees) = GetElement(portee, element)->GetStreamFormat();
        return noErr;
    case kAudioUnitProperty_SupportedNumChannels:
    {
        const AUChannelInfo* configurations = nullptr;
        const UInt32 nombre = SupportedNumChannels(&configurations);
        if (configurations) std::memcpy(donnees, configurations, nombre * sizeof(AUChannelInfo));
        return noErr;
    }
    case kAudioUnitProperty_ParameterValueStrings:
        return GetParameterValueStrings(portee, element, static_cast<CFTypeRef*>(donnees));
    case kAudioUnitProperty_HostCallbacks:
        *static_cast<HostCallbackInfo*>(donnees) = mRappelsHote;
        return noErr;
    case kAudioUnitProperty_PresentPreset:
        *static_cast<AUPreset*>(donnees) = {mPresetCourant.presetNumber,
                                            static_cast<CFStringRef>(CFRetain(mPresetCourant.presetName))};
        return noErr;
    default: return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus AUBase::EcritProprieteBase(AudioUnitPropertyID id, AudioUnitScope portee, AudioUnitElement element,
                                    const void* donnees, UInt32 taille)
{
    UInt32 attendue = 0;
    Boolean modifiable = false;
    const OSStatus info = TailleProprieteBase(id, portee, element, attendue, modifiable);
    if (info != noErr) return info;
    if (!modifiable) return kAudioUnitErr_PropertyNotWritable;
    if (taille != attendue) return kAudioUnitErr_InvalidPropertyValue;
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo: return RestoreState(*static_cast<const CFPropertyListRef*>(donnees));
    case kAudioUnitProperty_StreamFormat:
    {
        const auto& format = *static_cast<const AudioStreamBasicDescription*>(donnees);
        if (!AUElement::FormatValide(format)) return kAudioUnitErr_FormatNotSupported;
        GetElement(portee, element)->SetStreamFormat(format);
        PropertyChanged(id, portee, element);
        return noErr;
    }
    case kAudioUnitProperty_HostCallbacks:
        mRappelsHote = *static_cast<const HostCallbackInfo*>(donnees);
        return noErr;
    case kAudioUnitProperty_PresentPreset:
    {
        const auto& preset = *static_cast<const AUPreset*>(donnees);
        if (!preset.presetName || CFGetTypeID(preset.presetName) != CFStringGetTypeID())
            return kAudioUnitErr_InvalidPropertyValue;
        SetCurrentPreset(preset.presetNumber, preset.presetName);
        return noErr;
    }
    default: return kAudioUnitErr_PropertyNotWritable;
    }
}

OSStatus AUBase::DispatchGetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope portee,
                                         AudioUnitElement element, UInt32* taille, Boolean* modifiable)
{
    UInt32 t = 0;
    Boolean m = false;
    OSStatus resultat = GetPropertyInfo(id, portee, element, t, m);
    if (resultat == kAudioUnitErr_InvalidProperty) resultat = TailleProprieteBase(id, portee, element, t, m);
    if (resultat != noErr) return resultat;
    if (taille) *taille = t;
    if (modifiable) *modifiable = m;
    return noErr;
}

OSStatus AUBase::DispatchGetProperty(AudioUnitPropertyID id, AudioUnitScope portee, AudioUnitElement element,
                                     void* donnees, UInt32* taille)
{
    UInt32 attendue = 0;
    const OSStatus info = DispatchGetPropertyInfo(id, portee, element, &attendue, nullptr);
    if (info != noErr) return info;
    if (!taille) return kAudioUnitErr_InvalidParameter;
    if (!donnees)
    {
        *taille = attendue;
        return noErr;
    }
    // The caller's room must hold the whole value.
    if (*taille < attendue) return kAudioUnitErr_InvalidPropertyValue;
    OSStatus resultat = GetProperty(id, portee, element, donnees);
    if (resultat == kAudioUnitErr_InvalidProperty) resultat = LitProprieteBase(id, portee, element, donnees);
    if (resultat == noErr) *taille = attendue;
    return resultat;
}

OSStatus AUBase::DispatchSetProperty(AudioUnitPropertyID id, AudioUnitScope portee, AudioUnitElement element,
                                     const void* donnees, UInt32 taille)
{
    if (!donnees) return kAudioUnitErr_InvalidParameter;
    const OSStatus resultat = SetProperty(id, portee, element, donnees, taille);
    if (resultat != kAudioUnitErr_InvalidProperty) return resultat;
    return EcritProprieteBase(id, portee, element, donnees, taille);
}

OSStatus AUBase::DispatchGetParameter(AudioUnitParameterID id, AudioUnitScope portee,
                                      AudioUnitElement element, AudioUnitParameterValue* valeur)
{
    if (!valeur) return kAudioUnitErr_InvalidParameter;
    return GetParameter(id, portee, element, *valeur);
}

OSStatus AUBase::DispatchSetParameter(AudioUnitParameterID id, AudioUnitScope portee,
                                      AudioUnitElement element, AudioUnitParameterValue valeur,
                                      UInt32 decalage)
{
    return SetParameter(id, portee, element, valeur, decalage);
}

OSStatus AUBase::DoRender(AudioUnitRenderActionFlags* drapeaux, const AudioTimeStamp* temps, UInt32 bus,
                          UInt32 trames, AudioBufferList* liste)
{
    if (!mInitialise) return kAudioUnitErr_Uninitialized;
    AUElement* sortie = Output(bus);
    if (!sortie) return kAudioUnitErr_InvalidElement;
    if (!drapeaux || !temps || !liste) return kAudioUnitErr_InvalidParameter;
    if (trames > kMaxFramesPerSlice) return kAudioUnitErr_TooManyFramesToProcess;
    sortie->SetBufferList(liste);
    const OSStatus resultat = Render(*drapeaux, *temps, trames);
    sortie->SetBufferList(nullptr);
    return resultat;
}

OSStatus AUBase::AddPropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc procedure,
                                     void* donnees)
{
    if (!procedure) return kAudioUnitErr_InvalidParameter;
    mEcouteurs.push_back({id, procedure, donnees});
    return noErr;
}

OSStatus AUBase::RemovePropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc procedure,
                                        void* donnees)
{
    std::erase_if(mEcouteurs, [&](const stEcouteur& e)
                  { return e.propriete == id && e.procedure == procedure && e.donnees == donnees; });
    return noErr;
}

void AUBase::PropertyChanged(AudioUnitPropertyID propriete, AudioUnitScope portee, AudioUnitElement element)
{
    // A listener may add or remove listeners: the list is walked on a copy.
    const std::vector<stEcouteur> ecouteurs = mEcouteurs;
    for (const stEcouteur& e : ecouteurs)
        if (e.propriete == propriete) e.procedure(e.donnees, mInstance, propriete, portee, element);
}

OSStatus AUBase::CallHostBeatAndTempo(Float64* temps, Float64* tempo)
{
    if (!mRappelsHote.beatAndTempoProc) return kAudioUnitErr_CannotDoInCurrentContext;
    return mRappelsHote.beatAndTempoProc(mRappelsHote.hostUserData, temps, tempo);
}

OSStatus AUBase::CallHostTransportState(Boolean* enLecture, Boolean* change, Float64* echantillon,
                                        Boolean* enBoucle, Float64* debutBoucle, Float64* finBoucle)
{
    if (!mRappelsHote.transportStateProc) return kAudioUnitErr_CannotDoInCurrentContext;
    return mRappelsHote.transportStateProc(mRappelsHote.hostUserData, enLecture, change, echantillon,
                                           enBoucle, debutBoucle, finBoucle);
}

OSStatus AUBase::CallHostMusicalTimeLocation(UInt32* decalage, Float32* numerateur, UInt32* denominateur,
                                             Float64* premierTempsMesure)
{
    if (!mRappelsHote.musicalTimeLocationProc) return kAudioUnitErr_CannotDoInCurrentContext;
    return mRappelsHote.musicalTimeLocationProc(mRappelsHote.hostUserData, decalage, numerateur, denominateur,
                                                premierTempsMesure);
}
