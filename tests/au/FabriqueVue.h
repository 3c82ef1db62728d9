// The unit's view factory as a host finds it: the class name that property 31 gives, looked up through
// the component's class lookup (private property 64101).
#pragma once

#include "au/WrapperAu.h"
#include "platform/au/AUCocoaUIBase.h"
#include "platform/au/AudioUnitHote.h"

#include <string>

inline AUCocoaUIBase* FabriqueVue(AudioUnit u)
{
    AudioUnitCocoaViewInfo info{};
    UInt32 taille = sizeof info;
    if (AudioUnitGetProperty(u, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &info, &taille))
        return nullptr;
    const char* nom = CFStringGetCStringPtr(info.mCocoaAUViewClass[0], kCFStringEncodingUTF8);
    const std::string classe = nom ? nom : "";
    CFRelease(info.mCocoaAUViewClass[0]);
    CFRelease(info.mCocoaAUViewBundleLocation);
    AUClasseParNom parNom = nullptr;
    taille = sizeof parNom;
    if (AudioUnitGetProperty(u, WrapperAu::kPropertyClasseVue, kAudioUnitScope_Global, 0, &parNom, &taille))
        return nullptr;
    return parNom(classe.c_str());
}
