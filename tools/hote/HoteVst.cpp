#include "hote/HoteVst.h"

#include <cstring>
#include <dlfcn.h>

namespace
{
// The host callback has no user pointer before the effect exists; the host being created is kept here.
thread_local CHoteVst* tHoteEnCreation = nullptr;

// The effect's user pointer is published after VSTPluginMain returns while the plug-in's timer may
// already call back: it is written and read atomically, so the timer sees null or the host, whole.
std::atomic_ref<void*> Utilisateur(AEffect* effet)
{
    return std::atomic_ref<void*>(effet->user);
}
} // namespace

CHoteVst::~CHoteVst()
{
    if (mBibliotheque) dlclose(mBibliotheque);
}

bool CHoteVst::Charge(const std::string& chemin)
{
    mBibliotheque = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!mBibliotheque)
    {
        const char* e = dlerror();
        mErreur = e ? e : "dlopen failed";
        return false;
    }
    mEntree = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(mBibliotheque, "VSTPluginMain"));
    // Older plug-ins export only the alias "main".
    if (!mEntree) mEntree = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(mBibliotheque, "main"));
    if (!mEntree)
    {
        mErreur = "no VSTPluginMain";
        return false;
    }
    return true;
}

AEffect* CHoteVst::Cree()
{
    if (!mEntree) return nullptr;
    tHoteEnCreation = this;
    AEffect* effet = mEntree(&CHoteVst::Rappel);
    tHoteEnCreation = nullptr;
    if (effet) Utilisateur(effet).store(this, std::memory_order_release);
    return effet;
}

void CHoteVst::Ferme(AEffect* effet)
{
    if (effet) effet->dispatcher(effet, effClose, 0, 0, nullptr, 0.0f);
}

VstIntPtr CHoteVst::Rappel(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                           float opt)
{
    void* utilisateur = effet ? Utilisateur(effet).load(std::memory_order_acquire) : nullptr;
    CHoteVst* hote = utilisateur ? static_cast<CHoteVst*>(utilisateur) : tHoteEnCreation;
    return hote ? hote->Repond(effet, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr CHoteVst::Repond(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float opt)
{
    switch (opcode)
    {
    case audioMasterVersion: return mReglages.repondVersion ? kVstVersion : 0;
    case audioMasterAutomate:
    {
        std::lock_guard<std::mutex> verrou(mVerrouAutomations);
        mAutomations.push_back({index, opt});
        mGestes.push_back({opcode, index, opt});
        return 0;
    }
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    {
        std::lock_guard<std::mutex> verrou(mVerrouAutomations);
        mGestes.push_back({opcode, index, 0.0f});
        return 1;
    }
    case audioMasterWantMidi: ++mDemandesMidi; return 1;
    case audioMasterGetTime:
    {
        if (!mReglages.donneTemps) return 0;
        // One answer per calling thread: it stays valid for that thread until its next query.
        thread_local VstTimeInfo temps;
        temps = VstTimeInfo{};
        temps.sampleRate = 44100.0;
        temps.tempo = mReglages.tempo;
        temps.flags =
            (mReglages.tempoValide ? kVstTempoValid : 0) | (mReglages.enLecture ? kVstTransportPlaying : 0);
        return reinterpret_cast<VstIntPtr>(&temps);
    }
    case audioMasterGetSampleRate:
    case audioMasterGetBlockSize: return 0;
    case audioMasterGetCurrentProcessLevel: return mReglages.niveauTraitement;
    case audioMasterGetVendorString:
        if (ptr)
            std::snprintf(static_cast<char*>(ptr), kVstMaxVendorStrLen, "%s", mReglages.fabricant.c_str());
        return 1;
    case audioMasterGetProductString:
        if (ptr)
            std::snprintf(static_cast<char*>(ptr), kVstMaxProductStrLen, "%s", mReglages.produit.c_str());
        return 1;
    case audioMasterUpdateDisplay: ++mMisesAJour; return 1;
    default: return 0;
    }
}

std::vector<CHoteVst::stAutomation> CHoteVst::Automations() const
{
    std::lock_guard<std::mutex> verrou(mVerrouAutomations);
    return mAutomations;
}

std::vector<CHoteVst::stGeste> CHoteVst::Gestes() const
{
    std::lock_guard<std::mutex> verrou(mVerrouAutomations);
    return mGestes;
}

VstIntPtr CHoteVst::Dispatch(AEffect* effet, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                             float opt)
{
    return effet->dispatcher(effet, opcode, index, value, ptr, opt);
}

std::string CHoteVst::Texte(AEffect* effet, VstInt32 opcode, VstInt32 index)
{
    // Hosts give far more room than the plug-in may use; the rest stays visible as 'x' marks.
    char tampon[256];
    std::memset(tampon, 'x', sizeof tampon);
    tampon[sizeof tampon - 1] = 0;
    effet->dispatcher(effet, opcode, index, 0, tampon, 0.0f);
    return tampon;
}

void CHoteVst::EnvoieMidi(AEffect* effet, const std::vector<stMessage>& messages)
{
    std::vector<VstMidiEvent> evenements(messages.size());
    std::vector<unsigned char> bloc(sizeof(VstEvents) + sizeof(VstEvent*) * messages.size());
    VstEvents* liste = reinterpret_cast<VstEvents*>(bloc.data());
    liste->numEvents = static_cast<VstInt32>(messages.size());
    liste->reserved = 0;
    for (std::size_t i = 0; i < messages.size(); ++i)
    {
        VstMidiEvent& e = evenements[i];
        e = VstMidiEvent{};
        e.type = kVstMidiType;
        e.byteSize = sizeof(VstMidiEvent);
        e.deltaFrames = messages[i].delta;
        e.flags = 0;
        e.midiData[0] = static_cast<char>(messages[i].statut);
        e.midiData[1] = static_cast<char>(messages[i].donnee1);
        e.midiData[2] = static_cast<char>(messages[i].donnee2);
        EvenementsDeListe(liste)[i] = reinterpret_cast<VstEvent*>(&e);
    }
    effet->dispatcher(effet, effProcessEvents, 0, 0, liste, 0.0f);
}

void CHoteVst::Rend(AEffect* effet, std::vector<float>& gauche, std::vector<float>& droite, int n)
{
    gauche.assign(static_cast<std::size_t>(n), 0.5f);
    droite.assign(static_cast<std::size_t>(n), 0.5f);
    float* sorties[2] = {gauche.data(), droite.data()};
    effet->processReplacing(effet, nullptr, sorties, n);
}
