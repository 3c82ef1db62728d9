#include "au/VstInterface.h"
#include "platform/au/CoreServices.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr const char* kDossierFabricant = "Teskwerk";
constexpr const char* kDossierVst = "VST24";
constexpr const char* kNomBundle = "morvEX II player.vst";
constexpr UInt32 kTailleCheminInitiale = 128;
constexpr int kSortiesMax = 2;
constexpr int kEntreesMax = 4;
constexpr auto kPauseFermeture = std::chrono::seconds(2);

// Binding is rare and may come from several instances at once.
std::mutex sVerrouBinding;

// The folder's path, in a buffer that grows until the path fits whole (a reference holds at most
// kTailleCheminFSRef bytes).
bool CheminDossier(const FSRef& dossier, std::string& chemin)
{
    std::vector<UInt8> tampon(kTailleCheminInitiale);
    for (;;)
    {
        const OSStatus r = FSRefMakePath(&dossier, tampon.data(), static_cast<UInt32>(tampon.size()));
        if (r == noErr)
        {
            chemin = reinterpret_cast<const char*>(tampon.data());
            return true;
        }
        if (r != kErrCheminTropLong || tampon.size() >= static_cast<std::size_t>(kTailleCheminFSRef))
            return false;
        tampon.resize(2 * tampon.size());
    }
}

// One event in its own list.
VstIntPtr EnvoieEvenement(VstInterface& interface, VstMidiEvent& evenement)
{
    VstEvents liste{};
    liste.numEvents = 1;
    liste.events[0] = reinterpret_cast<VstEvent*>(&evenement);
    return interface.dispatch(0, effProcessEvents, 0, 0, &liste, 0.0f);
}
} // namespace

CFBundleRef VstInterface::myBundle = nullptr;
AEffect* (*VstInterface::vst_main)(audioMasterCallback) = nullptr;
SInt16 VstInterface::RezId = -1;

VstInterface::VstInterface()
    : mOutputs(new float* [kSortiesMax] {}), mInputs(new float* [kEntreesMax] {}),
      mEvents(new VstMidiEvent[kCapaciteEvenements]{})
{
}

VstInterface::~VstInterface()
{
    // No new processing call enters the plug-in once mLoaded is clear; one already inside is waited for.
    mLoaded.store(0);
    while (mEnTraitement.load() != 0)
        std::this_thread::yield();
    if (mEffect)
    {
        const ResFileRefNum sauve = CurResFile();
        UseResFile(RezId);
        mEffect->dispatcher(mEffect, effClose, 0, 0, nullptr, 0.0f);
        UseResFile(sauve);
        mEffect = nullptr;
        std::this_thread::sleep_for(kPauseFermeture);
    }
    delete[] mEvents;
    delete[] mOutputs;
    delete[] mInputs;
}

int VstInterface::loadBundle()
{
    FSRef dossier;
    if (FSFindFolder(kLocalDomain, kApplicationSupportFolderType, kDontCreateFolder, &dossier) != noErr)
        return kEchecBundle;
    std::string chemin;
    if (!CheminDossier(dossier, chemin)) return kEchecBundle;
    chemin += std::string("/") + kDossierFabricant + "/" + kDossierVst + "/" + kNomBundle;
    FSRef reference;
    Boolean estDossier = false;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(chemin.c_str()), &reference, &estDossier) != noErr ||
        !estDossier)
        return kEchecBundle;
    CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorDefault, &reference);
    CFBundleRef bundle = url ? CFBundleCreate(kCFAllocatorDefault, url) : nullptr;
    CFRelease(url);
    if (!bundle) return kEchecBundle;
    if (!CFBundleLoadExecutable(bundle))
    {
        CFRelease(bundle);
        return kEchecBundle;
    }
    // A bundle bound before without its entry point is replaced; its shared object stays loaded.
    CFRelease(myBundle);
    myBundle = bundle;
    RezId = CFBundleOpenBundleResourceMap(myBundle);
    vst_main = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(
        CFBundleGetFunctionPointerForName(myBundle, CFSTR("VSTPluginMain")));
    return kChargementReussi;
}

int VstInterface::loadInstrument(audioMasterCallback rappel, void* utilisateur)
{
    AEffect* (*entree)(audioMasterCallback) = nullptr;
    {
        std::lock_guard<std::mutex> verrou(sVerrouBinding);
        if (!vst_main)
        {
            const int resultat = loadBundle();
            if (resultat != kChargementReussi) return resultat;
        }
        entree = vst_main;
    }
    if (!entree) return kEchecObjet;
    const ResFileRefNum sauve = CurResFile();
    UseResFile(RezId);
    AEffect* effet = entree(rappel);
    UseResFile(sauve);
    if (!effet) return kEchecObjet;
    mEffect = effet;
    mEffect->user = utilisateur;
    mLoaded.store(1);
    return kChargementReussi;
}

VstIntPtr VstInterface::dispatch(int negate, long opcode, long index, VstIntPtr value, void* ptr, float opt)
{
    if (!mEffect || !mLoaded.load()) return -1;
    const ResFileRefNum sauve = CurResFile();
    UseResFile(RezId);
    const auto code = static_cast<VstInt32>(negate ? -opcode : opcode);
    const VstIntPtr resultat =
        mEffect->dispatcher(mEffect, code, static_cast<VstInt32>(index), value, ptr, opt);
    UseResFile(sauve);
    return resultat;
}

void VstInterface::Traite(float** outputs, int frames)
{
    mEnTraitement.fetch_add(1);
    if (!mEffect || !mLoaded.load() || !outputs)
    {
        mEnTraitement.fetch_sub(1);
        popAllEvents();
        return;
    }
    mOutputs[0] = outputs[0];
    mOutputs[1] = outputs[1];
    sendVstEvent(frames);
    mEffect->processReplacing(mEffect, mInputs, mOutputs, frames);
    mEnTraitement.fetch_sub(1);
}

void VstInterface::processReplacing(float* in0, float* in1, float** outputs, int frames)
{
    mInputs[0] = in0;
    mInputs[1] = in1;
    mInputs[2] = nullptr;
    mInputs[3] = nullptr;
    Traite(outputs, frames);
}

void VstInterface::processReplacingSideChain(float* in0, float* in1, float* in2, float* in3, float** outputs,
                                             int frames)
{
    mInputs[0] = in0;
    mInputs[1] = in1;
    mInputs[2] = in2;
    mInputs[3] = in3;
    Traite(outputs, frames);
}

int VstInterface::getSize(int& largeur, int& hauteur)
{
    if (!mEffect || !mLoaded.load()) return kEchecObjet;
    ERect* rectangle = nullptr;
    dispatch(0, effEditGetRect, 0, 0, &rectangle, 0.0f);
    if (!rectangle || rectangle->right <= rectangle->left || rectangle->bottom <= rectangle->top)
        return kEchecObjet;
    largeur = rectangle->right - rectangle->left;
    hauteur = rectangle->bottom - rectangle->top;
    return 0;
}

int VstInterface::getNumParameters()
{
    return (mEffect && mLoaded.load()) ? mEffect->numParams : 0;
}

float VstInterface::getParameter(long index)
{
    if (!mEffect || !mLoaded.load()) return 0.0f;
    return mEffect->getParameter(mEffect, static_cast<VstInt32>(index));
}

void VstInterface::setParameter(long index, float value)
{
    if (mEffect && mLoaded.load()) mEffect->setParameter(mEffect, static_cast<VstInt32>(index), value);
}

void VstInterface::processMidi(unsigned char status, unsigned char channel, unsigned char data1,
                               unsigned char data2, long deltaFrames)
{
    if (mEventCount >= mEventCapacity)
    {
        ++mEvenementsPerdus;
        return;
    }
    VstMidiEvent& e = mEvents[mEventWrite];
    e = VstMidiEvent{};
    e.type = kVstMidiType;
    e.byteSize = kTailleEvenementMidi;
    e.deltaFrames = static_cast<VstInt32>(deltaFrames);
    e.midiData[0] = static_cast<char>(status + channel);
    e.midiData[1] = static_cast<char>(data1);
    e.midiData[2] = static_cast<char>(data2);
    mEventWrite = (mEventWrite + 1) % mEventCapacity;
    ++mEventCount;
}

void VstInterface::sendVstEvent(int frames)
{
    // Due events leave oldest first; the others move up, in their order, counted down by the frames.
    const std::int32_t nombre = mEventCount;
    std::int32_t gardes = 0;
    for (std::int32_t k = 0; k < nombre; ++k)
    {
        VstMidiEvent& e = mEvents[(mEventRead + k) % mEventCapacity];
        if (e.deltaFrames < frames)
            EnvoieEvenement(*this, e);
        else
        {
            VstMidiEvent garde = e;
            garde.deltaFrames -= frames;
            mEvents[(mEventRead + gardes) % mEventCapacity] = garde;
            ++gardes;
        }
    }
    mEventCount = gardes;
    mEventWrite = (mEventRead + gardes) % mEventCapacity;
}

void VstInterface::popAllEvents()
{
    mEventRead = 0;
    mEventWrite = 0;
    mEventCount = 0;
}

bool VstInterface::IsParameterSwitch(long index)
{
    (void)getParameter(index);
    return false;
}
