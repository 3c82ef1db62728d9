#include "au/VstGuiCocoaInterface_MORVEXplay.h"

#include "au/IdentiteComposant.h"
#include "au/WrapperAu.h"
#include "platform/au/AudioUnitHote.h"

#include <cstring>

CFStringRef VstGuiCocoaInterface_MORVEXplay::description()
{
    return CFStringCreateWithCString(kCFAllocatorDefault, kDescriptionVueCocoa, kCFStringEncodingUTF8);
}

NSView* VstGuiCocoaInterface_MORVEXplay::uiViewForAudioUnit(AudioUnit unite, NSSize, BoucleExecution* boucle)
{
    WrapperAu* wrapper = nullptr;
    UInt32 taille = sizeof wrapper;
    if (AudioUnitGetProperty(unite, WrapperAu::kPropertyWrapperAuInstance, kAudioUnitScope_Global, 0,
                             &wrapper, &taille) == noErr)
        PtrWrapperAu = wrapper;
    if (mVstGuiInterfaceView) return mVstGuiInterfaceView.get();
    // The editor's own size; the host's proposal is not used.
    NSRect cadre;
    if (PtrWrapperAu)
        cadre.size = {static_cast<double>(PtrWrapperAu->EditorWidth()),
                      static_cast<double>(PtrWrapperAu->EditorHeight())};
    mVstGuiInterfaceView = std::make_unique<VstGuiNSView_MORVEXplay>(cadre, PtrWrapperAu, boucle);
    NSRect editeur;
    if (!mVstGuiInterfaceView->DerniereSousVue(editeur)) return nullptr;
    mVstGuiInterfaceView->setFrame(editeur);
    return mVstGuiInterfaceView.get();
}

AUCocoaUIBase* VstGuiCocoaInterface_MORVEXplay::ClasseParNom(const char* nom)
{
    if (!nom || std::strcmp(nom, kClasseVueCocoa) != 0) return nullptr;
    return new VstGuiCocoaInterface_MORVEXplay();
}
