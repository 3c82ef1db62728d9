#include "au/WrapperAu.h"

#include "au/IdentiteComposant.h"
#include "au/VstGuiCocoaInterface_MORVEXplay.h"
#include "au/VstGuiNSView_MORVEXplay.h"
#include "platform/vst/OpcodesPrives.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr UInt32 kVersionComposant = 0x20506; // 2.5.6
constexpr UInt32 kEntrees = 0;
constexpr UInt32 kSorties = 1;
constexpr UInt32 kGroupes = 16;
constexpr UInt32 kParties = 1;
constexpr UInt32 kCanauxSortie = 2;
constexpr const AUChannelInfo kConfigurations[] = {{0, static_cast<SInt16>(kCanauxSortie)}};
} // namespace

WrapperAu::WrapperAu(AudioComponentInstance instance)
    : AUInstrumentBase(instance, kEntrees, kSorties, kGroupes, kParties)
{
    SetCurrentPreset(-1, CFSTR("-Init-"));
}

WrapperAu::~WrapperAu() = default;

void WrapperAu::PostConstructor()
{
    if (!mVstInterface)
    {
        mVstInterface = std::make_unique<VstInterface>();
        if (mVstInterface->loadInstrument(&WrapperAu::StaticVstCallback, this) ==
            VstInterface::kChargementReussi)
            mPluginLoaded = 1;
    }
    SetNumberOfElements(kAudioUnitScope_Input, 0);
}

void WrapperAu::PreDestructor()
{
    const std::vector<VstGuiNSView_MORVEXplay*> vues = std::move(mVues);
    mVues.clear();
    for (VstGuiNSView_MORVEXplay* vue : vues)
        vue->UniteDetruite();
    mPluginLoaded = 0;
    mVstInterface.reset();
    AUInstrumentBase::PreDestructor();
}

void WrapperAu::AttacheVue(VstGuiNSView_MORVEXplay* vue)
{
    if (vue && std::find(mVues.begin(), mVues.end(), vue) == mVues.end()) mVues.push_back(vue);
}

void WrapperAu::DetacheVue(VstGuiNSView_MORVEXplay* vue)
{
    std::erase(mVues, vue);
}

UInt32 WrapperAu::Version()
{
    return kVersionComposant;
}

bool WrapperAu::InitCheckIO()
{
    UInt32 canaux = 0;
    for (UInt32 e = 0; e < GetNumberOfElements(kAudioUnitScope_Output); ++e)
        canaux += Output(e)->GetNumberOfChannels();
    return canaux == kCanauxSortie;
}

OSStatus WrapperAu::Initialize()
{
    (void)AUInstrumentBase::Initialize();
    if (!InitCheckIO()) return kAudioUnitErr_FormatNotSupported;
    if (Charge())
    {
        int largeur = 0, hauteur = 0;
        if (mVstInterface->getSize(largeur, hauteur) == 0)
        {
            mEditorWidth.store(largeur);
            mEditorHeight.store(hauteur);
        }
    }
    dispatch(0, effSetSampleRate, 0, 0, nullptr,
             static_cast<float>(Output(0)->GetStreamFormat().mSampleRate));
    return noErr;
}

OSStatus WrapperAu::Reset(AudioUnitScope, AudioUnitElement)
{
    if (Charge()) dispatch(0, kOpcodePriveRestart, 0, 0, nullptr, 0.0f);
    return noErr;
}

VstIntPtr WrapperAu::dispatch(int negate, long opcode, long index, VstIntPtr value, void* ptr, float opt)
{
    return Charge() ? mVstInterface->dispatch(negate, opcode, index, value, ptr, opt) : -1;
}

OSStatus WrapperAu::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32& taille,
                                    Boolean& modifiable)
{
    switch (id)
    {
    case kAudioUnitProperty_CocoaUI:
        taille = sizeof(AudioUnitCocoaViewInfo);
        modifiable = false;
        return noErr;
    case kPropertyWrapperAuInstance:
        taille = sizeof(WrapperAu*);
        modifiable = false;
        return noErr;
    case kPropertyClasseVue:
        taille = sizeof(AUClasseParNom);
        modifiable = false;
        return noErr;
    default: return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus WrapperAu::GetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, void* donnees)
{
    switch (id)
    {
    case kAudioUnitProperty_CocoaUI:
        return GetCustomCocoaUIViewInfos(static_cast<AudioUnitCocoaViewInfo*>(donnees));
    case kPropertyWrapperAuInstance:
    {
        WrapperAu* adresse = this;
        std::memcpy(donnees, &adresse, sizeof adresse);
        return noErr;
    }
    case kPropertyClasseVue:
    {
        const AUClasseParNom classe = &VstGuiCocoaInterface_MORVEXplay::ClasseParNom;
        std::memcpy(donnees, &classe, sizeof classe);
        return noErr;
    }
    default: return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus WrapperAu::GetCustomCocoaUIViewInfos(AudioUnitCocoaViewInfo* info)
{
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(CFSTR(kIdentifiantBundle));
    CFURLRef url = bundle ? CFBundleCopyBundleURL(bundle) : nullptr;
    if (!url) return kAudioUnitErr_CannotDoInCurrentContext;
    info->mCocoaAUViewBundleLocation = url;
    info->mCocoaAUViewClass[0] =
        CFStringCreateWithCString(kCFAllocatorDefault, kClasseVueCocoa, kCFStringEncodingUTF8);
    return noErr;
}

OSStatus WrapperAu::GetParameterValueStrings(AudioUnitScope, AudioUnitParameterID, CFTypeRef*)
{
    return kAudioUnitErr_InvalidProperty;
}

UInt32 WrapperAu::GetUIComponentDescs(AudioComponentDescription* descriptions)
{
    if (descriptions) descriptions[0] = {kTypeVueComposant, kSousTypeComposant, kFabricantComposant, 0, 0};
    return 1;
}

UInt32 WrapperAu::SupportedNumChannels(const AUChannelInfo** configurations)
{
    if (configurations) *configurations = kConfigurations;
    return static_cast<UInt32>(std::size(kConfigurations));
}
