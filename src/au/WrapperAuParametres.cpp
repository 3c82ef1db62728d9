#include "au/WrapperAu.h"

#include "platform/vst/OpcodesPrives.h"

#include <cstring>

namespace
{
// The plug-in writes its parameter names into this much room; the unit keeps what fits its name field.
constexpr int kTailleNomPlugin = 256;
constexpr AudioUnitParameterValue kMinimum = 0.0f;
constexpr AudioUnitParameterValue kMaximum = 1.0f;
constexpr AudioUnitParameterValue kDefaut = 0.0f;
constexpr unsigned char kRemplacementAscii = '?';

// The name as UTF-8, else with every byte outside ASCII replaced.
CFStringRef NomCF(const char* nom)
{
    if (CFStringRef chaine = CFStringCreateWithCString(kCFAllocatorDefault, nom, kCFStringEncodingUTF8))
        return chaine;
    char ascii[kTailleNomParametre];
    std::size_t i = 0;
    for (; nom[i] && i + 1 < sizeof ascii; ++i)
        ascii[i] = static_cast<unsigned char>(nom[i]) < 0x80 ? nom[i] : static_cast<char>(kRemplacementAscii);
    ascii[i] = 0;
    return CFStringCreateWithCString(kCFAllocatorDefault, ascii, kCFStringEncodingASCII);
}
} // namespace

OSStatus WrapperAu::GetParameterList(AudioUnitScope portee, AudioUnitParameterID* liste, UInt32& nombre)
{
    if (portee != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
    if (!mVstInterface) return AUInstrumentBase::GetParameterList(portee, liste, nombre);
    const int n = mVstInterface->getNumParameters();
    nombre = static_cast<UInt32>(n > 0 ? n : 0);
    if (liste)
    {
        mParameterCount.store(static_cast<std::int32_t>(nombre));
        for (UInt32 i = 0; i < nombre; ++i)
            liste[i] = i;
    }
    return noErr;
}

OSStatus WrapperAu::GetParameterInfo(AudioUnitScope portee, AudioUnitParameterID id,
                                     AudioUnitParameterInfo& info)
{
    if (portee != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
    if (!mVstInterface) return AUInstrumentBase::GetParameterInfo(portee, id, info);
    if (id >= static_cast<AudioUnitParameterID>(mVstInterface->getNumParameters()))
        return kAudioUnitErr_InvalidPropertyValue;
    info = AudioUnitParameterInfo{};
    char nom[kTailleNomPlugin] = {};
    dispatch(0, effGetParamName, static_cast<long>(id), 0, nom, 0.0f);
    nom[kTailleNomParametre - 1] = 0;
    std::memcpy(info.name, nom, kTailleNomParametre);
    dispatch(0, kOpcodePriveInfoParametre, static_cast<long>(id), 0, nullptr, 0.0f);
    info.unit = kAudioUnitParameterUnit_Generic;
    info.minValue = kMinimum;
    info.maxValue = kMaximum;
    info.defaultValue = kDefaut;
    info.cfNameString = NomCF(info.name);
    info.flags = kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable;
    if (info.cfNameString)
        info.flags |= kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease;
    return noErr;
}

OSStatus WrapperAu::GetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                                 AudioUnitParameterValue& valeur)
{
    if (portee != kAudioUnitScope_Global || element != 0 || !mVstInterface)
        return AUInstrumentBase::GetParameter(id, portee, element, valeur);
    if (id >= static_cast<AudioUnitParameterID>(mVstInterface->getNumParameters()))
        return kAudioUnitErr_InvalidPropertyValue;
    valeur = mVstInterface->getParameter(static_cast<long>(id));
    return noErr;
}

OSStatus WrapperAu::SetParameter(AudioUnitParameterID id, AudioUnitScope portee, AudioUnitElement element,
                                 AudioUnitParameterValue valeur, UInt32 decalage)
{
    if (portee != kAudioUnitScope_Global || element != 0 || !mVstInterface)
        return AUInstrumentBase::SetParameter(id, portee, element, valeur, decalage);
    if (id >= static_cast<AudioUnitParameterID>(mVstInterface->getNumParameters()))
        return kAudioUnitErr_InvalidPropertyValue;
    mVstInterface->setParameter(static_cast<long>(id), valeur);
    return noErr;
}
