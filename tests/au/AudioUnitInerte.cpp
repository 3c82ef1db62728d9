// A unit whose VST bundle is missing or unusable opens inert and answers every call; a later instance
// binds again once the bundle is there.
#include "AuFixture.h"
#include "faux/CompteursFaux.h"

namespace
{
enum class Defaut
{
    Absent,
    Illisible,
    SansEntree,
    EntreeNulle,
};

class AudioUnitInerte : public AuFixture, public ::testing::WithParamInterface<Defaut>
{
protected:
    stCompteursFaux* Compteurs()
    {
        void* faux = dlopen(CheminVstInstalle().c_str(), RTLD_NOW | RTLD_LOCAL);
        auto compteurs = faux ? reinterpret_cast<CompteursFauxProc>(dlsym(faux, "CompteursFaux")) : nullptr;
        return compteurs ? compteurs() : nullptr;
    }
};
using AudioUnitVue = AuFixture;

std::string NomDefaut(const ::testing::TestParamInfo<Defaut>& i)
{
    const char* noms[] = {"Missing", "Unloadable", "WithoutEntry", "EntryAnswersNull"};
    return noms[static_cast<int>(i.param)];
}
} // namespace

TEST_P(AudioUnitInerte, TheUnitOpensAndAnswersWithoutPlugin)
{
    stCompteursFaux* faux = nullptr;
    switch (GetParam())
    {
    case Defaut::Absent: break;
    case Defaut::Illisible:
        std::filesystem::create_directories(CheminVstInstalle().parent_path());
        std::ofstream(CheminVstInstalle()) << "not a shared object";
        break;
    case Defaut::SansEntree: InstalleVst(MORVEX_FAUX_SANS_ENTREE); break;
    case Defaut::EntreeNulle:
        InstalleVst(MORVEX_FAUX_PLUGIN);
        faux = Compteurs();
        ASSERT_NE(faux, nullptr);
        faux->entreeNulle = true;
        break;
    }
    AudioUnit u = Prepare(true);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(Liste(u).empty());
    AudioUnitParameterInfo info{};
    EXPECT_EQ(Info(u, 0, info), kAudioUnitErr_InvalidPropertyValue);
    AudioUnitParameterValue valeur = 7.0f;
    EXPECT_EQ(AudioUnitGetParameter(u, 0, kAudioUnitScope_Global, 0, &valeur),
              kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(AudioUnitSetParameter(u, 0, kAudioUnitScope_Global, 0, 0.5f, 0),
              kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(MusicDeviceMIDIEvent(u, 0x90, 60, 100, 0), noErr);
    MusicDeviceNoteParams note{2, 60.0f, 100.0f};
    NoteInstanceID id = 0;
    EXPECT_EQ(MusicDeviceStartNote(u, 0, 0, &id, 0, &note), noErr);
    EXPECT_EQ(MusicDeviceStopNote(u, 0, id, 0), noErr);
    EXPECT_EQ(AudioUnitReset(u, kAudioUnitScope_Global, 0), noErr);
    OSStatus r = noErr;
    EXPECT_EQ(Sauve(u, &r), nullptr);
    EXPECT_EQ(r, kErrEchecSansCode);

    // A restore is checked and its name taken.
    CFMutableDictionaryRef etat = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks);
    CFNumberRef nombres[] = {Nombre32(0), Nombre32(static_cast<SInt32>(kDescriptionAu.componentSubType)),
                             Nombre32(static_cast<SInt32>(kDescriptionAu.componentManufacturer))};
    const UInt8 octets[4] = {1, 2, 3, 4};
    CFDataRef donnees = CFDataCreate(nullptr, octets, 4);
    CFStringRef nom = CFStringCreateWithCString(nullptr, "Held", kCFStringEncodingUTF8);
    CFDictionarySetValue(etat, CFSTR("version"), nombres[0]);
    CFDictionarySetValue(etat, CFSTR("subtype"), nombres[1]);
    CFDictionarySetValue(etat, CFSTR("manufacturer"), nombres[2]);
    CFDictionarySetValue(etat, CFSTR("data"), donnees);
    CFDictionarySetValue(etat, CFSTR("name"), nom);
    EXPECT_EQ(Restaure(u, etat), noErr);
    EXPECT_EQ(NomPreset(u), "Held");
    for (CFTypeRef o : {CFTypeRef(nombres[0]), CFTypeRef(nombres[1]), CFTypeRef(nombres[2]),
                        CFTypeRef(donnees), CFTypeRef(nom), CFTypeRef(etat)})
        CFRelease(o);

    // Interleaved: silence; separate buffers: left as they were.
    stSonAu s;
    ASSERT_EQ(RendUneFois(u, true, 300, s, 0.5f), noErr);
    for (size_t i = 0; i < s.g.size(); ++i)
    {
        ASSERT_EQ(s.g[i], 0.0f);
        ASSERT_EQ(s.d[i], 0.0f);
    }
    ASSERT_EQ(RendUneFois(u, false, 300, s, 0.5f), noErr);
    for (size_t i = 0; i < s.g.size(); ++i)
    {
        ASSERT_EQ(s.g[i], 0.5f);
        ASSERT_EQ(s.d[i], 0.5f);
    }

    // A later instance tries again: once the bundle is usable, it binds.
    switch (GetParam())
    {
    case Defaut::Absent:
    case Defaut::Illisible:
        InstalleVst(MORVEX_FAUX_PLUGIN);
        faux = Compteurs();
        break;
    case Defaut::EntreeNulle: faux->entreeNulle = false; break;
    case Defaut::SansEntree:
        // The object without an entry stays loaded at that path: the next instance finds no entry either.
        EXPECT_TRUE(Liste(Ouvre()).empty());
        return;
    }
    ASSERT_NE(faux, nullptr);
    AudioUnit seconde = Ouvre();
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(Liste(seconde).size(), static_cast<size_t>(kParametresFaux));
    EXPECT_EQ(faux->effetsVivants.load(), 1);
}

TEST_F(AudioUnitVue, ThePropertyNamesTheFactoryAndTheComponentsOwnBundle)
{
    AudioUnit u = Ouvre();
    ASSERT_NE(u, nullptr);
    AudioUnitCocoaViewInfo vue{};
    UInt32 taille = sizeof vue;
    Boolean modifiable = true;
    ASSERT_EQ(AudioUnitGetPropertyInfo(u, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &taille,
                                       &modifiable),
              noErr);
    EXPECT_EQ(taille, 16u);
    EXPECT_FALSE(modifiable);
    ASSERT_EQ(AudioUnitGetProperty(u, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &vue, &taille),
              noErr);
    EXPECT_EQ(Texte(vue.mCocoaAUViewClass[0]), "VstGuiCocoaInterface_MORVEXplay");
    char chemin[4096];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(vue.mCocoaAUViewBundleLocation, true,
                                                 reinterpret_cast<UInt8*>(chemin), sizeof chemin));
    const std::filesystem::path composant(MORVEX_COMPOSANT_AU);
    EXPECT_EQ(std::filesystem::path(chemin), composant.parent_path().parent_path().parent_path());
    CFRelease(vue.mCocoaAUViewBundleLocation);
    CFRelease(vue.mCocoaAUViewClass[0]);
}

INSTANTIATE_TEST_SUITE_P(Defauts, AudioUnitInerte,
                         ::testing::Values(Defaut::Absent, Defaut::Illisible, Defaut::SansEntree,
                                           Defaut::EntreeNulle),
                         NomDefaut);
