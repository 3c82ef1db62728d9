// The harness as an Audio Unit host: a temporary XDG data folder that holds the VST bundle where the
// component looks for it, the built component loaded with dlopen, and units made, driven and disposed of
// through its factory and selectors only.
#pragma once

#include "commun/DossierTemporaire.h"
#include "platform/au/AUEvenements.h"
#include "platform/au/AudioUnitHote.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

constexpr AudioComponentDescription kDescriptionAu{FourCC('a', 'u', 'm', 'u'), FourCC('m', 'E', 'X', 'p'),
                                                   FourCC('T', 'e', 's', 'k'), 0, 0};
constexpr AudioUnitPropertyID kProprieteInstance = 64100;
constexpr Float64 kFrequenceAu = 48000.0;

// What the host tells the unit of its tempo and transport.
struct stTempsHote
{
    Float64 tempo = 120.0;
    Float64 temps = 0.0;
    bool enLecture = true;
    Float64 echantillon = 0.0;
    Float32 numerateur = 3.0f;
    UInt32 denominateur = 4;

    static OSStatus TempsEtTempo(void* d, Float64* temps, Float64* tempo)
    {
        auto* h = static_cast<stTempsHote*>(d);
        if (temps) *temps = h->temps;
        if (tempo) *tempo = h->tempo;
        return noErr;
    }
    static OSStatus Transport(void* d, Boolean* enLecture, Boolean* change, Float64* echantillon,
                              Boolean* boucle, Float64*, Float64*)
    {
        auto* h = static_cast<stTempsHote*>(d);
        if (enLecture) *enLecture = h->enLecture;
        if (change) *change = false;
        if (echantillon) *echantillon = h->echantillon;
        if (boucle) *boucle = false;
        return noErr;
    }
    static OSStatus Mesure(void* d, UInt32* decalage, Float32* numerateur, UInt32* denominateur,
                           Float64* premier)
    {
        auto* h = static_cast<stTempsHote*>(d);
        *decalage = 0;
        *numerateur = h->numerateur;
        *denominateur = h->denominateur;
        *premier = 8.0;
        return noErr;
    }
};

// Stereo rendered by a unit.
struct stSonAu
{
    std::vector<float> g, d;
};

class AuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDossier.RedirigeXdg();
        mComposant = dlopen(MORVEX_COMPOSANT_AU, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mComposant, nullptr) << dlerror();
        mFabrique = reinterpret_cast<AudioComponentFactoryFunction>(dlsym(mComposant, "WrapperAuFactory"));
        mEntree = reinterpret_cast<ComponentEntryFunction>(dlsym(mComposant, "WrapperAuEntry"));
        ASSERT_NE(mFabrique, nullptr);
        ASSERT_NE(mEntree, nullptr);
    }
    void TearDown() override
    {
        for (AudioUnit u : mUnites)
            AudioComponentInstanceDispose(u);
        mUnites.clear();
    }

    std::filesystem::path DossierBundle() const
    {
        return mDossier.Chemin() / "share/Teskwerk/VST24/morvEX II player.vst";
    }
    std::filesystem::path CheminVstInstalle() const
    {
        return DossierBundle() / "Contents/x86_64-linux/morvEX II player.so";
    }
    // Puts a shared object where the component loads the VST plug-in from.
    void InstalleVst(const std::string& source)
    {
        std::filesystem::create_directories(CheminVstInstalle().parent_path());
        std::filesystem::copy_file(source, CheminVstInstalle(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    AudioUnit Ouvre()
    {
        AudioUnit u = nullptr;
        EXPECT_EQ(AudioComponentInstanceNew(mFabrique, &kDescriptionAu, &u), noErr);
        if (u) mUnites.push_back(u);
        return u;
    }
    void Ferme(AudioUnit u)
    {
        std::erase(mUnites, u);
        AudioComponentInstanceDispose(u);
    }

    static AudioStreamBasicDescription Format(bool entrelace, UInt32 canaux = 2,
                                              Float64 frequence = kFrequenceAu)
    {
        AudioStreamBasicDescription f{};
        f.mSampleRate = frequence;
        f.mFormatID = kAudioFormatLinearPCM;
        f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked |
                         (entrelace ? 0u : +kAudioFormatFlagIsNonInterleaved);
        f.mBytesPerFrame = f.mBytesPerPacket = entrelace ? 4 * canaux : 4;
        f.mFramesPerPacket = 1;
        f.mChannelsPerFrame = canaux;
        f.mBitsPerChannel = 32;
        return f;
    }
    static OSStatus DonneFormat(AudioUnit u, const AudioStreamBasicDescription& f)
    {
        return AudioUnitSetProperty(u, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &f,
                                    sizeof f);
    }
    OSStatus DonneTemps(AudioUnit u, stTempsHote& temps, bool mesure = true)
    {
        HostCallbackInfo rappels{&temps, &stTempsHote::TempsEtTempo, mesure ? &stTempsHote::Mesure : nullptr,
                                 &stTempsHote::Transport};
        return AudioUnitSetProperty(u, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &rappels,
                                    sizeof rappels);
    }
    // Open, format, host callbacks and Initialize.
    AudioUnit Prepare(bool entrelace)
    {
        AudioUnit u = Ouvre();
        if (!u) return nullptr;
        EXPECT_EQ(DonneFormat(u, Format(entrelace)), noErr);
        EXPECT_EQ(DonneTemps(u, mTemps), noErr);
        EXPECT_EQ(AudioUnitInitialize(u), noErr);
        return u;
    }

    // One render call; buffers start at `fond`.
    static OSStatus RendUneFois(AudioUnit u, bool entrelace, UInt32 trames, stSonAu& son, float fond = 0.5f,
                                AudioUnitRenderActionFlags* drapeaux = nullptr)
    {
        AudioTimeStamp temps{};
        temps.mFlags = kAudioTimeStampSampleTimeValid;
        AudioUnitRenderActionFlags f = kAudioUnitRenderAction_OutputIsSilence;
        if (!drapeaux) drapeaux = &f;
        if (entrelace)
        {
            std::vector<float> tampon(2 * static_cast<size_t>(trames) + 1, fond);
            AudioBufferList liste{1, {{2, 8 * trames, tampon.data()}}};
            const OSStatus r = AudioUnitRender(u, drapeaux, &temps, 0, trames, &liste);
            son.g.resize(trames);
            son.d.resize(trames);
            for (UInt32 i = 0; i < trames; ++i)
            {
                son.g[i] = tampon[2 * i];
                son.d[i] = tampon[2 * i + 1];
            }
            return r;
        }
        son.g.assign(trames + 1, fond);
        son.d.assign(trames + 1, fond);
        std::vector<unsigned char> memoire(sizeof(AudioBufferList) + sizeof(AudioBuffer));
        auto* liste = reinterpret_cast<AudioBufferList*>(memoire.data());
        liste->mNumberBuffers = 2;
        liste->mBuffers[0] = {1, 4 * trames, son.g.data()};
        (&liste->mBuffers[0])[1] = {1, 4 * trames, son.d.data()};
        const OSStatus r = AudioUnitRender(u, drapeaux, &temps, 0, trames, liste);
        son.g.resize(trames);
        son.d.resize(trames);
        return r;
    }
    // n frames in calls of `bloc`, appended.
    static stSonAu Rend(AudioUnit u, bool entrelace, int n, int bloc)
    {
        stSonAu s, morceau;
        for (int p = 0; p < n; p += bloc)
        {
            const auto t = static_cast<UInt32>(std::min(bloc, n - p));
            EXPECT_EQ(RendUneFois(u, entrelace, t, morceau), noErr);
            s.g.insert(s.g.end(), morceau.g.begin(), morceau.g.end());
            s.d.insert(s.d.end(), morceau.d.begin(), morceau.d.end());
        }
        return s;
    }

    static std::vector<AudioUnitParameterID> Liste(AudioUnit u)
    {
        UInt32 taille = 0;
        EXPECT_EQ(AudioUnitGetPropertyInfo(u, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                                           &taille, nullptr),
                  noErr);
        std::vector<AudioUnitParameterID> ids(taille / sizeof(AudioUnitParameterID));
        if (!ids.empty())
        {
            EXPECT_EQ(AudioUnitGetProperty(u, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                                           ids.data(), &taille),
                      noErr);
        }
        return ids;
    }
    static OSStatus Info(AudioUnit u, AudioUnitParameterID id, AudioUnitParameterInfo& info,
                         AudioUnitScope portee = kAudioUnitScope_Global)
    {
        UInt32 taille = sizeof info;
        return AudioUnitGetProperty(u, kAudioUnitProperty_ParameterInfo, portee, id, &info, &taille);
    }
    static std::string Texte(CFStringRef s)
    {
        const char* c = CFStringGetCStringPtr(s, kCFStringEncodingUTF8);
        return c ? c : "";
    }
    static CFDictionaryRef Sauve(AudioUnit u, OSStatus* resultat = nullptr)
    {
        CFPropertyListRef etat = nullptr;
        UInt32 taille = sizeof etat;
        const OSStatus r =
            AudioUnitGetProperty(u, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &etat, &taille);
        if (resultat) *resultat = r;
        return static_cast<CFDictionaryRef>(etat);
    }
    static OSStatus Restaure(AudioUnit u, CFDictionaryRef etat)
    {
        CFPropertyListRef objet = etat;
        return AudioUnitSetProperty(u, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &objet,
                                    sizeof objet);
    }
    static std::string NomPreset(AudioUnit u)
    {
        AUPreset preset{};
        UInt32 taille = sizeof preset;
        EXPECT_EQ(AudioUnitGetProperty(u, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0,
                                       &preset, &taille),
                  noErr);
        const std::string nom = Texte(preset.presetName);
        CFRelease(preset.presetName);
        return nom;
    }

    CDossierTemporaire mDossier;
    void* mComposant = nullptr;
    AudioComponentFactoryFunction mFabrique = nullptr;
    ComponentEntryFunction mEntree = nullptr;
    std::vector<AudioUnit> mUnites;
    stTempsHote mTemps;
};

// A CFNumber of 32 bits, owned by the caller.
inline CFNumberRef Nombre32(SInt32 v)
{
    return CFNumberCreate(nullptr, kCFNumberSInt32Type, &v);
}

// A mutable copy of a state dictionary, without `sans` and with `cle` set to `valeur` when given.
inline CFMutableDictionaryRef CopieEtat(CFDictionaryRef etat, const char* sans = nullptr,
                                        const char* cle = nullptr, CFTypeRef valeur = nullptr)
{
    CFMutableDictionaryRef copie = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                             &kCFTypeDictionaryValueCallBacks);
    const CFIndex n = CFDictionaryGetCount(etat);
    std::vector<const void*> cles(static_cast<size_t>(n)), valeurs(static_cast<size_t>(n));
    CFDictionaryGetKeysAndValues(etat, cles.data(), valeurs.data());
    for (CFIndex i = 0; i < n; ++i)
        CFDictionarySetValue(copie, cles[static_cast<size_t>(i)], valeurs[static_cast<size_t>(i)]);
    if (sans)
    {
        CFStringRef k = CFStringCreateWithCString(nullptr, sans, kCFStringEncodingUTF8);
        CFDictionaryRemoveValue(copie, k);
        CFRelease(k);
    }
    if (cle && valeur)
    {
        CFStringRef k = CFStringCreateWithCString(nullptr, cle, kCFStringEncodingUTF8);
        CFDictionarySetValue(copie, k, valeur);
        CFRelease(k);
    }
    return copie;
}
