// The component over the real VST bundle: its 29 host parameters with the plug-in's own names and values,
// three notes played through the MIDI selector against the same notes rendered by the VST directly, and
// the saved state with its restores.
#include "AuFixture.h"
#include "commun/MesuresAudio.h"
#include "hote/HoteVst.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
constexpr int kParametresHote = 29;
constexpr CFIndex kTailleChunk = 98368;
constexpr int kBloc = 512;

class AudioUnitPlugin : public AuFixture
{
protected:
    void SetUp() override
    {
        AuFixture::SetUp();
        InstalleVst(MORVEX_PLUGIN_PATH);
        ASSERT_TRUE(mDirect.Charge(CheminVstInstalle().string())) << mDirect.Erreur();
    }
    void TearDown() override
    {
        AuFixture::TearDown();
        for (AEffect* e : mEffets)
            mDirect.Ferme(e);
    }
    AEffect* CreeDirect()
    {
        AEffect* e = mDirect.Cree();
        if (e) mEffets.push_back(e);
        return e;
    }
    static std::vector<UInt8> Chunk(CFDictionaryRef etat)
    {
        auto donnees = static_cast<CFDataRef>(CFDictionaryGetValue(etat, CFSTR("data")));
        const UInt8* p = CFDataGetBytePtr(donnees);
        return std::vector<UInt8>(p, p + CFDataGetLength(donnees));
    }

    CHoteVst mDirect;
    std::vector<AEffect*> mEffets;
};
using AudioUnitNotes = AudioUnitPlugin;
using AudioUnitEtat = AudioUnitPlugin;

// The plug-in's own idle timer (0.2 s) reprograms the engine after a load; ten of its periods.
void AttendTimer()
{
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

size_t Attaque(const std::vector<float>& x, size_t debut)
{
    for (size_t i = debut; i < x.size(); ++i)
        if (std::fabs(x[i]) > 1e-3f) return i;
    return x.size();
}

bool ToutFini(const stSonAu& s)
{
    for (size_t i = 0; i < s.g.size(); ++i)
        if (!std::isfinite(s.g[i]) || !std::isfinite(s.d[i])) return false;
    return true;
}

void Ajoute(stSonAu& a, const stSonAu& b)
{
    a.g.insert(a.g.end(), b.g.begin(), b.g.end());
    a.d.insert(a.d.end(), b.d.begin(), b.d.end());
}

struct stEcouteurPropriete
{
    int appels = 0;
    static void Recoit(void* d, AudioUnit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement)
    {
        ++static_cast<stEcouteurPropriete*>(d)->appels;
    }
};
} // namespace

TEST_F(AudioUnitPlugin, ParametersAreThePluginsOwn)
{
    for (bool entrelace : {true, false})
    {
        AudioUnit u = Prepare(entrelace);
        ASSERT_NE(u, nullptr);
        AEffect* e = CreeDirect();
        ASSERT_NE(e, nullptr);
        const auto ids = Liste(u);
        ASSERT_EQ(ids.size(), static_cast<size_t>(kParametresHote));
        for (int i = 0; i < kParametresHote; ++i)
        {
            EXPECT_EQ(ids[static_cast<size_t>(i)], static_cast<AudioUnitParameterID>(i));
            AudioUnitParameterInfo info{};
            ASSERT_EQ(Info(u, static_cast<AudioUnitParameterID>(i), info), noErr);
            EXPECT_EQ(std::string(info.name), mDirect.Texte(e, effGetParamName, i)) << i;
            EXPECT_EQ(Texte(info.cfNameString), std::string(info.name));
            CFRelease(info.cfNameString);
            AudioUnitParameterValue v = -1.0f;
            ASSERT_EQ(
                AudioUnitGetParameter(u, static_cast<AudioUnitParameterID>(i), kAudioUnitScope_Global, 0, &v),
                noErr);
            EXPECT_EQ(v, e->getParameter(e, i)) << i;
            // A round trip reads what the plug-in keeps of the value.
            const float valeur = static_cast<float>(i + 1) / 31.0f;
            ASSERT_EQ(AudioUnitSetParameter(u, static_cast<AudioUnitParameterID>(i), kAudioUnitScope_Global,
                                            0, valeur, 0),
                      noErr);
            e->setParameter(e, i, valeur);
            ASSERT_EQ(
                AudioUnitGetParameter(u, static_cast<AudioUnitParameterID>(i), kAudioUnitScope_Global, 0, &v),
                noErr);
            EXPECT_EQ(v, e->getParameter(e, i)) << i;
        }
        // Outside the global scope, and past the count.
        AudioUnitParameterInfo info{};
        UInt32 taille = 0;
        EXPECT_EQ(AudioUnitGetPropertyInfo(u, kAudioUnitProperty_ParameterList, kAudioUnitScope_Output, 0,
                                           &taille, nullptr),
                  kAudioUnitErr_InvalidScope);
        EXPECT_EQ(Info(u, 0, info, kAudioUnitScope_Group), kAudioUnitErr_InvalidScope);
        EXPECT_EQ(Info(u, kParametresHote, info), kAudioUnitErr_InvalidPropertyValue);
        AudioUnitParameterValue v = 0.0f;
        EXPECT_EQ(AudioUnitGetParameter(u, kParametresHote, kAudioUnitScope_Global, 0, &v),
                  kAudioUnitErr_InvalidPropertyValue);
        EXPECT_EQ(AudioUnitSetParameter(u, kParametresHote, kAudioUnitScope_Global, 0, 0.5f, 0),
                  kAudioUnitErr_InvalidPropertyValue);
        // The base's own store answers the group scope.
        EXPECT_EQ(AudioUnitGetParameter(u, 0, kAudioUnitScope_Group, 3, &v), kAudioUnitErr_InvalidParameter);
        Ferme(u);
    }
}

TEST_F(AudioUnitNotes, ThreeNotesSoundAsTheVstRenderedDirectly)
{
    // The test patch, set on a direct instance and carried to both players by its chunk.
    AEffect* source = CreeDirect();
    ASSERT_NE(source, nullptr);
    const struct
    {
        int index;
        float valeur;
    } patch[] = {{165, 1.0f}, {166, 1.0f}, {170, 1.0f}, {304, 7.0f}, {33, 0.0f}, {42, 0.2f}};
    for (const auto& p : patch)
        source->setParameter(source, p.index, p.valeur);
    void* octets = nullptr;
    const VstIntPtr taille = mDirect.Dispatch(source, effGetChunk, 0, 0, &octets);
    ASSERT_EQ(taille, kTailleChunk);
    std::vector<UInt8> chunk(static_cast<const UInt8*>(octets), static_cast<const UInt8*>(octets) + taille);

    // The VST as a host drives it, and the unit with nothing but what the wrapper sends.
    AEffect* direct = CreeDirect();
    ASSERT_NE(direct, nullptr);
    mDirect.Dispatch(direct, effOpen);
    mDirect.Dispatch(direct, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kFrequenceAu));
    mDirect.Dispatch(direct, effSetBlockSize, 0, kBloc);
    mDirect.Dispatch(direct, effMainsChanged, 0, 1);
    mDirect.Dispatch(direct, effSetChunk, 0, taille, chunk.data());
    AudioUnit u = Prepare(true);
    ASSERT_NE(u, nullptr);
    CFDictionaryRef sauve = Sauve(u);
    ASSERT_NE(sauve, nullptr);
    CFMutableDictionaryRef etat = CopieEtat(sauve);
    CFRelease(sauve);
    CFDataRef donnees = CFDataCreate(nullptr, chunk.data(), taille);
    CFDictionarySetValue(etat, CFSTR("data"), donnees);
    ASSERT_EQ(Restaure(u, etat), noErr);
    CFRelease(donnees);

    stSonAu sonDirect, sonAu;
    auto rendDirect = [&](int n)
    {
        for (int p = 0; p < n; p += kBloc)
        {
            stSonAu b;
            mDirect.Rend(direct, b.g, b.d, std::min(kBloc, n - p));
            Ajoute(sonDirect, b);
        }
    };
    auto rendLesDeux = [&](int n)
    {
        rendDirect(n);
        Ajoute(sonAu, Rend(u, true, n, kBloc));
    };
    const int quart = static_cast<int>(kFrequenceAu / 4);
    rendLesDeux(quart);
    AttendTimer();
    rendLesDeux(quart);

    const struct
    {
        int note;
        double frequence;
    } notes[] = {{57, 220.0}, {64, 329.63}, {69, 440.0}};
    const int tenue = static_cast<int>(0.6 * kFrequenceAu), relache = static_cast<int>(1.2 * kFrequenceAu);
    std::vector<size_t> debuts;
    for (const auto& n : notes)
    {
        debuts.push_back(sonAu.g.size());
        mDirect.EnvoieMidi(direct, {{0, 0x90, static_cast<unsigned char>(n.note), 100}});
        ASSERT_EQ(MusicDeviceMIDIEvent(u, 0x90, static_cast<UInt32>(n.note), 100, 0), noErr);
        rendLesDeux(tenue);
        mDirect.EnvoieMidi(direct, {{0, 0x80, static_cast<unsigned char>(n.note), 0}});
        ASSERT_EQ(MusicDeviceMIDIEvent(u, 0x80, static_cast<UInt32>(n.note), 0, 0), noErr);
        rendLesDeux(relache);
    }
    ASSERT_EQ(sonAu.g.size(), sonDirect.g.size());
    EXPECT_TRUE(ToutFini(sonAu));
    for (size_t k = 0; k < debuts.size(); ++k)
    {
        const size_t debut = debuts[k];
        const size_t milieu = debut + static_cast<size_t>(0.3 * kFrequenceAu);
        const double hauteurAu = Hauteur(sonAu.g, kFrequenceAu, milieu, 4096);
        const double hauteurDirecte = Hauteur(sonDirect.g, kFrequenceAu, milieu, 4096);
        EXPECT_NEAR(Cents(hauteurAu, notes[k].frequence), 0.0, 5.0) << notes[k].note;
        EXPECT_NEAR(Cents(hauteurAu, hauteurDirecte), 0.0, 5.0) << notes[k].note;
        const double rmsAu = Rms(sonAu.g, debut + 4800, debut + static_cast<size_t>(tenue));
        const double rmsDirect = Rms(sonDirect.g, debut + 4800, debut + static_cast<size_t>(tenue));
        ASSERT_GT(rmsDirect, 0.01) << notes[k].note;
        EXPECT_NEAR(20.0 * std::log10(rmsAu / rmsDirect), 0.0, 0.5) << notes[k].note;
        const size_t attaqueAu = Attaque(sonAu.g, debut), attaqueDirecte = Attaque(sonDirect.g, debut);
        EXPECT_LE(attaqueAu > attaqueDirecte ? attaqueAu - attaqueDirecte : attaqueDirecte - attaqueAu, 44u)
            << notes[k].note;
        // Silence after the release.
        const size_t fin = debut + static_cast<size_t>(tenue + relache);
        EXPECT_LT(Rms(sonAu.g, fin - 4800, fin), 1e-4) << notes[k].note;
        EXPECT_LT(Rms(sonAu.d, fin - 4800, fin), 1e-4) << notes[k].note;
    }
    CFRelease(etat);
}

TEST_F(AudioUnitEtat, SavedStateRestoresOnAnotherUnit)
{
    AudioUnit u = Prepare(false);
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(AudioUnitSetParameter(u, 3, kAudioUnitScope_Global, 0, 0.3f, 0), noErr);
    CFDictionaryRef etat = Sauve(u);
    ASSERT_NE(etat, nullptr);
    // Exactly six keys, in this order.
    ASSERT_EQ(CFDictionaryGetCount(etat), 6);
    const void* cles[6];
    const void* valeurs[6];
    CFDictionaryGetKeysAndValues(etat, cles, valeurs);
    const char* attendues[] = {"version", "type", "subtype", "manufacturer", "data", "name"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Texte(static_cast<CFStringRef>(cles[i])), attendues[i]);
    const SInt32 nombres[] = {0, static_cast<SInt32>(FourCC('a', 'u', 'm', 'u')),
                              static_cast<SInt32>(FourCC('m', 'E', 'X', 'p')),
                              static_cast<SInt32>(FourCC('T', 'e', 's', 'k'))};
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(CFNumberGetType(static_cast<CFNumberRef>(valeurs[i])), kCFNumberSInt32Type);
        SInt32 v = -1;
        CFNumberGetValue(static_cast<CFNumberRef>(valeurs[i]), kCFNumberSInt32Type, &v);
        EXPECT_EQ(v, nombres[i]) << attendues[i];
    }
    EXPECT_EQ(CFDataGetLength(static_cast<CFDataRef>(valeurs[4])), kTailleChunk);
    EXPECT_EQ(Texte(static_cast<CFStringRef>(valeurs[5])), "-Init-");

    // A second unit restored from it hands out the same chunk, but for what a load sets.
    AudioUnit autre = Prepare(false);
    ASSERT_NE(autre, nullptr);
    stEcouteurPropriete ecouteur;
    ASSERT_EQ(AudioUnitAddPropertyListener(autre, kAudioUnitProperty_PresentPreset,
                                           &stEcouteurPropriete::Recoit, &ecouteur),
              noErr);
    CFStringRef nom = CFStringCreateWithCString(nullptr, "Named", kCFStringEncodingUTF8);
    CFMutableDictionaryRef nomme = CopieEtat(etat, nullptr, "name", nom);
    ASSERT_EQ(Restaure(autre, nomme), noErr);
    EXPECT_EQ(ecouteur.appels, 1);
    EXPECT_EQ(NomPreset(autre), "Named");
    AudioUnitParameterValue v = 0.0f;
    ASSERT_EQ(AudioUnitGetParameter(autre, 3, kAudioUnitScope_Global, 0, &v), noErr);
    EXPECT_EQ(v, 0.3f);
    CFDictionaryRef rendu = Sauve(autre);
    ASSERT_NE(rendu, nullptr);
    const auto avant = Chunk(etat), apres = Chunk(rendu);
    ASSERT_EQ(avant.size(), apres.size());
    size_t differents = 0;
    for (size_t i = 0; i < avant.size(); ++i)
        differents += avant[i] != apres[i];
    EXPECT_LT(differents, 64u);
    EXPECT_EQ(Texte(static_cast<CFStringRef>(CFDictionaryGetValue(rendu, CFSTR("name")))), "Named");

    // "version" 1 is refused; without "version" the chunk loads and the name stays; without "name" it is
    // "-Init-".
    CFNumberRef un = Nombre32(1);
    CFMutableDictionaryRef version1 = CopieEtat(etat, nullptr, "version", un);
    EXPECT_EQ(Restaure(autre, version1), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(NomPreset(autre), "Named");
    ASSERT_EQ(AudioUnitSetParameter(u, 3, kAudioUnitScope_Global, 0, 0.7f, 0), noErr);
    CFDictionaryRef etat07 = Sauve(u);
    CFMutableDictionaryRef sansVersion = CopieEtat(etat07, "version");
    EXPECT_EQ(Restaure(autre, sansVersion), noErr);
    ASSERT_EQ(AudioUnitGetParameter(autre, 3, kAudioUnitScope_Global, 0, &v), noErr);
    EXPECT_EQ(v, 0.7f);
    EXPECT_EQ(NomPreset(autre), "Named");
    EXPECT_EQ(ecouteur.appels, 1);
    CFMutableDictionaryRef sansNom = CopieEtat(etat, "name");
    EXPECT_EQ(Restaure(autre, sansNom), noErr);
    EXPECT_EQ(NomPreset(autre), "-Init-");
    EXPECT_EQ(ecouteur.appels, 2);
    ASSERT_EQ(AudioUnitGetParameter(autre, 3, kAudioUnitScope_Global, 0, &v), noErr);
    EXPECT_EQ(v, 0.3f);
    for (CFTypeRef o : {CFTypeRef(etat), CFTypeRef(nom), CFTypeRef(nomme), CFTypeRef(rendu), CFTypeRef(un),
                        CFTypeRef(version1), CFTypeRef(etat07), CFTypeRef(sansVersion), CFTypeRef(sansNom)})
        CFRelease(o);
}
