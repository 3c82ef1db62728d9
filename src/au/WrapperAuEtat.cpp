#include "au/WrapperAu.h"

OSStatus WrapperAu::SaveState(CFPropertyListRef* etat)
{
    if (!etat) return kAudioUnitErr_InvalidParameter;
    void* octets = nullptr;
    const VstIntPtr taille = dispatch(0, effGetChunk, 0, 0, &octets, 0.0f);
    if (taille == 0) return AUInstrumentBase::SaveState(etat);
    *etat = nullptr;
    if (taille < 0 || taille > kTailleChunkMax || !octets) return kErrEchecSansCode;
    CFDataRef donnees =
        CFDataCreate(kCFAllocatorDefault, static_cast<const UInt8*>(octets), static_cast<CFIndex>(taille));
    if (!donnees) return kErrEchecSansCode;
    CFMutableDictionaryRef dictionnaire = NouvelEtat(donnees, GetCurrentPreset().presetName);
    CFRelease(donnees);
    if (!dictionnaire) return kErrEchecSansCode;
    *etat = dictionnaire;
    return noErr;
}

OSStatus WrapperAu::RestoreState(CFPropertyListRef objet)
{
    if (!objet) return kAudioUnitErr_InvalidParameter;
    auto etat = static_cast<CFDictionaryRef>(objet);
    // Every check comes before any change, so a refused state leaves the name and the chunk as they were.
    const OSStatus verification = VerifieEtat(etat);
    if (verification != noErr) return verification;
    auto donnees = static_cast<CFDataRef>(CFDictionaryGetValue(etat, CFSTR("data")));
    if (donnees && CFDataGetLength(donnees) > kTailleChunkMax) return kErrEchecSansCode;
    if (CFDictionaryGetValue(etat, CFSTR("version")))
    {
        auto nom = static_cast<CFStringRef>(CFDictionaryGetValue(etat, CFSTR("name")));
        SetCurrentPreset(-1, nom ? nom : CFSTR("-Init-"));
    }
    if (!donnees) return noErr;
    const CFIndex longueur = CFDataGetLength(donnees);
    if (longueur > 0 && CFDataGetBytePtr(donnees))
        dispatch(0, effSetChunk, 0, static_cast<VstIntPtr>(longueur),
                 const_cast<UInt8*>(CFDataGetBytePtr(donnees)), 0.0f);
    return noErr;
}
