// The component over the fake plug-in: how rendering cuts and lays out the blocks, what reaches the
// plug-in's dispatcher for MIDI, notes, Reset and Initialize, the host callback table, parameter names,
// state refusals, property sizes, the binding per process and the close.
#include "FauxFixture.h"
#include "au/WrapperAu.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace
{
using AudioUnitRendu = FauxFixture;
using AudioUnitLiaison = FauxFixture;
using AudioUnitMidi = FauxFixture;
using AudioUnitRappelHote = FauxFixture;
using AudioUnitEtatFaux = FauxFixture;
using AudioUnitParametresFaux = FauxFixture;
using AudioUnitEntree = FauxFixture;

// A buffer list of `n` buffers of `canaux` channels and `octets` bytes each over `memoire`.
struct stListe
{
    std::vector<unsigned char> bloc;
    AudioBufferList* liste;
    stListe(UInt32 n, UInt32 canaux, UInt32 octets, std::vector<float>& memoire)
        : bloc(sizeof(AudioBufferList) + sizeof(AudioBuffer) * n),
          liste(reinterpret_cast<AudioBufferList*>(bloc.data()))
    {
        liste->mNumberBuffers = n;
        for (UInt32 i = 0; i < n; ++i)
            (&liste->mBuffers[0])[i] = {canaux, octets, memoire.data()};
    }
};

OSStatus RendListe(AudioUnit u, UInt32 trames, AudioBufferList* liste)
{
    AudioTimeStamp temps{};
    AudioUnitRenderActionFlags f = 0;
    return AudioUnitRender(u, &f, &temps, 0, trames, liste);
}

struct stEvenementsRecus
{
    std::vector<AudioUnitEvent> evenements;
    std::vector<float> valeurs;
    static void Recoit(void* d, void*, const AudioUnitEvent* e, UInt64, AudioUnitParameterValue v)
    {
        auto* r = static_cast<stEvenementsRecus*>(d);
        r->evenements.push_back(*e);
        r->valeurs.push_back(v);
    }
};

AUEventListenerRef Ecoute(AudioUnit u, stEvenementsRecus& recus)
{
    AUEventListenerRef ecouteur = nullptr;
    EXPECT_EQ(
        AUEventListenerCreate(&stEvenementsRecus::Recoit, &recus, nullptr, nullptr, 0.0f, 0.0f, &ecouteur),
        noErr);
    for (AudioUnitEventType type :
         {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
          kAudioUnitEvent_EndParameterChangeGesture})
    {
        AudioUnitEvent e{};
        e.mEventType = type;
        e.mArgument.mParameter = {u, kTousParametres, kAudioUnitScope_Global, 0};
        EXPECT_EQ(AUEventListenerAddEventType(ecouteur, nullptr, &e), noErr);
    }
    return ecouteur;
}
} // namespace

TEST_F(AudioUnitRendu, InterleavedCallsOf1024FramesAndSeparateBuffersInOneCall)
{
    AudioUnit u = Prepare(true);
    ASSERT_NE(u, nullptr);
    stSonAu s;
    AudioUnitRenderActionFlags drapeaux = kAudioUnitRenderAction_OutputIsSilence | 1u;
    ASSERT_EQ(RendUneFois(u, true, 2500, s, 0.5f, &drapeaux), noErr);
    EXPECT_EQ(drapeaux, 1u);
    ASSERT_EQ(mC->nombreTraitements, 3);
    EXPECT_EQ(mC->trames[0], 1024);
    EXPECT_EQ(mC->trames[1], 1024);
    EXPECT_EQ(mC->trames[2], 452);
    // Frame k left then right, in order across the three calls.
    for (int k = 0; k < 2500; ++k)
    {
        ASSERT_EQ(s.g[static_cast<size_t>(k)], static_cast<float>(k)) << k;
        ASSERT_EQ(s.d[static_cast<size_t>(k)], -static_cast<float>(k)) << k;
    }
    EXPECT_EQ(RendUneFois(u, true, 0, s), noErr);
    EXPECT_EQ(mC->nombreTraitements, 3);

    ASSERT_EQ(RendUneFois(u, false, 512, s), noErr);
    ASSERT_EQ(mC->nombreTraitements, 4);
    EXPECT_EQ(mC->trames[3], 512);
    EXPECT_EQ(s.g[0], 2500.0f);
    EXPECT_EQ(s.d[511], -3011.0f);
    // The wrapper never sends these: the plug-in plays without them.
    EXPECT_TRUE(Appels(effMainsChanged).empty());
    EXPECT_TRUE(Appels(effSetBlockSize).empty());
    EXPECT_TRUE(Appels(effSetProgram).empty());
    const auto frequence = Appels(effSetSampleRate);
    ASSERT_EQ(frequence.size(), 1u);
    EXPECT_EQ(frequence[0].opt, 48000.0f);
}

TEST_F(AudioUnitRendu, LayoutsItCannotFillAreRefused)
{
    AudioUnit u = Prepare(true);
    ASSERT_NE(u, nullptr);
    constexpr UInt32 kTrames = 64;
    std::vector<float> memoire(4 * kTrames, 0.0f);
    const struct
    {
        UInt32 tampons, canaux, octets;
        bool donnees;
    } cas[] = {
        {1, 1, 4 * kTrames, true},     // mono
        {1, 2, 8 * kTrames - 1, true}, // interleaved, one byte short
        {1, 2, 8 * kTrames, false},    // interleaved without data
        {2, 1, 4 * kTrames - 4, true}, // separate, one sample short
        {2, 1, 4 * kTrames, false},    // separate without data
        {3, 1, 4 * kTrames, true},     // three buffers
        {0, 2, 8 * kTrames, true},     // none
    };
    for (const auto& c : cas)
    {
        stListe l(c.tampons, c.canaux, c.octets, memoire);
        if (!c.donnees)
            for (UInt32 i = 0; i < c.tampons; ++i)
                (&l.liste->mBuffers[0])[i].mData = nullptr;
        EXPECT_EQ(RendListe(u, kTrames, l.liste), kAudioUnitErr_FormatNotSupported)
            << c.tampons << " " << c.octets;
    }
    EXPECT_EQ(mC->nombreTraitements, 0);
    // A format other than 32-bit float is refused before any rendering.
    AudioStreamBasicDescription entier = Format(true);
    entier.mFormatFlags = kAudioFormatFlagIsPacked;
    EXPECT_EQ(DonneFormat(u, entier), kAudioUnitErr_FormatNotSupported);
    AudioStreamBasicDescription seize = Format(true);
    seize.mBitsPerChannel = 16;
    EXPECT_EQ(DonneFormat(u, seize), kAudioUnitErr_FormatNotSupported);
    // A mono output does not initialise.
    AudioUnit mono = Ouvre();
    ASSERT_EQ(DonneFormat(mono, Format(false, 1)), noErr);
    EXPECT_EQ(AudioUnitInitialize(mono), kAudioUnitErr_FormatNotSupported);
}

TEST_F(AudioUnitLiaison, TwoInstancesBindOnceAndEachCreatesItsPlugin)
{
    AudioUnit premiere = Ouvre();
    ASSERT_NE(premiere, nullptr);
    // The bundle leaves its folder: the second instance does not look for it again.
    std::filesystem::rename(mDossier.Chemin() / "share/Teskwerk", mDossier.Chemin() / "share/Ailleurs");
    AudioUnit seconde = Ouvre();
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(mC->appelsEntree.load(), 2);
    EXPECT_EQ(mC->effetsVivants.load(), 2);
    EXPECT_EQ(Liste(premiere).size(), static_cast<size_t>(kParametresFaux));
    EXPECT_EQ(Liste(seconde).size(), static_cast<size_t>(kParametresFaux));
}

TEST_F(AudioUnitLiaison, ClosingSendsOneEffCloseThenPausesTwoSeconds)
{
    AudioUnit u = Prepare(false);
    ASSERT_NE(u, nullptr);
    const auto debut = std::chrono::steady_clock::now();
    Ferme(u);
    const double duree = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_GE(duree, 2.0);
    EXPECT_EQ(Appels(effClose).size(), 1u);
    EXPECT_EQ(mC->effetsVivants.load(), 0);
}

TEST_F(AudioUnitMidi, EachMessageReachesThePluginAloneAndAtItsFrame)
{
    AudioUnit u = Ouvre();
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(DonneFormat(u, Format(false)), noErr);
    // MIDI before Initialize is refused and sends nothing.
    EXPECT_EQ(MusicDeviceMIDIEvent(u, 0x90, 60, 100, 0), kAudioUnitErr_Uninitialized);
    EXPECT_TRUE(Appels(effProcessEvents).empty());
    ASSERT_EQ(AudioUnitInitialize(u), noErr);
    const struct
    {
        UInt32 statut, d1, d2, trame;
        unsigned char attendu[3];
    } cas[] = {
        {0x91, 60, 100, 37, {0x91, 60, 100}}, // note-on at frame 37
        {0x81, 60, 100, 0, {0x81, 60, 0}},    // note-off: the velocity is not passed on
        {0x90, 62, 0, 5, {0x80, 62, 0}},      // note-on of velocity 0 is a note-off
        {0xB3, 7, 99, 0, {0xB3, 7, 99}},      // controller
        {0xE0, 0, 64, 0, {0xE0, 0, 64}},      // pitch bend
        {0x90, 200, 300, 0, {0x90, 72, 44}},  // data bytes keep their low 7 bits
    };
    for (const auto& c : cas)
    {
        const int avant = mC->nombreAppels;
        ASSERT_EQ(MusicDeviceMIDIEvent(u, c.statut, c.d1, c.d2, c.trame), noErr);
        const auto envois = Appels(effProcessEvents, avant);
        ASSERT_EQ(envois.size(), 1u) << c.statut;
        const VstMidiEvent& e = envois[0].evenement;
        EXPECT_EQ(envois[0].nombreEvenements, 1);
        EXPECT_EQ(e.type, kVstMidiType);
        EXPECT_EQ(e.byteSize, 24);
        EXPECT_EQ(e.deltaFrames, static_cast<VstInt32>(c.trame));
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(static_cast<unsigned char>(e.midiData[b]), c.attendu[b]) << c.statut << " byte " << b;
        EXPECT_EQ(e.midiData[3], 0);
    }
    // Notes: the pitch is the note's id; pitch and velocity held to 0..127; StopNote on channel 1.
    const struct
    {
        MusicDeviceGroupID groupe;
        float hauteur, velocite;
        unsigned char attendu[3];
    } notes[] = {
        {3, 60.7f, 99.9f, {0x93, 60, 99}},
        {19, 200.0f, -5.0f, {0x93, 127, 0}},
        {0, NAN, 64.0f, {0x90, 0, 64}},
    };
    for (const auto& n : notes)
    {
        const int avant = mC->nombreAppels;
        MusicDeviceNoteParams p{2, n.hauteur, n.velocite};
        NoteInstanceID id = 9999;
        ASSERT_EQ(MusicDeviceStartNote(u, 0, n.groupe, &id, 0, &p), noErr);
        EXPECT_EQ(id, n.attendu[1]);
        const auto envois = Appels(effProcessEvents, avant);
        ASSERT_EQ(envois.size(), 1u);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(static_cast<unsigned char>(envois[0].evenement.midiData[b]), n.attendu[b]) << b;
        const int avantFin = mC->nombreAppels;
        ASSERT_EQ(MusicDeviceStopNote(u, n.groupe, id, 0), noErr);
        const auto fins = Appels(effProcessEvents, avantFin);
        ASSERT_EQ(fins.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(fins[0].evenement.midiData[0]), 0x80);
        EXPECT_EQ(static_cast<unsigned char>(fins[0].evenement.midiData[1]), n.attendu[1]);
        EXPECT_EQ(fins[0].evenement.midiData[2], 0);
    }
    const int avant = mC->nombreAppels;
    ASSERT_EQ(MusicDeviceStopNote(u, 5, 0x1C5, 0), noErr);
    EXPECT_EQ(Appels(effProcessEvents, avant)[0].evenement.midiData[1], 0x45);
    // Reset restarts the engine through the private opcode -4.
    ASSERT_EQ(AudioUnitReset(u, kAudioUnitScope_Global, 0), noErr);
    EXPECT_EQ(Appels(-4).size(), 1u);
}

TEST_F(AudioUnitRappelHote, AnswersItsTableAndTellsTheHostOfListedParameters)
{
    AudioUnit u = Prepare(false);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(AppelleHote(audioMasterVersion), 7);
    EXPECT_EQ(AppelleHote(audioMasterCurrentId), 1094800200);
    char fabricant[kVstMaxVendorStrLen];
    std::memset(fabricant, 'x', sizeof fabricant);
    EXPECT_EQ(AppelleHote(audioMasterGetVendorString, 0, 0, fabricant), 0);
    EXPECT_STREQ(fabricant, "Teskwerk");
    EXPECT_EQ(AppelleHote(audioMasterGetProductString, 0, 0, fabricant), 0);
    EXPECT_EQ(AppelleHote(audioMasterWantMidi), 0);

    stEvenementsRecus recus;
    AUEventListenerRef ecouteur = Ecoute(u, recus);
    // Before the host has listed the parameters, automation is ignored.
    const int ecritures = mC->nombreEcritures;
    EXPECT_EQ(AppelleHote(audioMasterAutomate, 1, 0, nullptr, 0.25f), 0);
    EXPECT_EQ(mC->nombreEcritures, ecritures);
    EXPECT_TRUE(recus.evenements.empty());

    ASSERT_EQ(Liste(u).size(), static_cast<size_t>(kParametresFaux));
    EXPECT_EQ(AppelleHote(audioMasterAutomate, 1, 0, nullptr, 0.25f), noErr);
    // The unit's SetParameter gives the value to the plug-in once more; listeners hear of it.
    EXPECT_EQ(mC->nombreEcritures, ecritures + 1);
    EXPECT_EQ(mC->valeurs[1], 0.25f);
    ASSERT_FALSE(recus.evenements.empty());
    for (size_t i = 0; i < recus.evenements.size(); ++i)
    {
        EXPECT_EQ(recus.evenements[i].mEventType, kAudioUnitEvent_ParameterValueChange);
        EXPECT_EQ(recus.evenements[i].mArgument.mParameter.mParameterID, 1u);
        EXPECT_EQ(recus.valeurs[i], 0.25f);
    }
    recus.evenements.clear();
    EXPECT_EQ(AppelleHote(audioMasterBeginEdit, 2), noErr);
    EXPECT_EQ(AppelleHote(audioMasterEndEdit, 2), noErr);
    ASSERT_EQ(recus.evenements.size(), 2u);
    EXPECT_EQ(recus.evenements[0].mEventType, kAudioUnitEvent_BeginParameterChangeGesture);
    EXPECT_EQ(recus.evenements[1].mEventType, kAudioUnitEvent_EndParameterChangeGesture);
    EXPECT_EQ(recus.evenements[1].mArgument.mParameter.mParameterID, 2u);
    // Indices outside the list are ignored.
    recus.evenements.clear();
    for (VstInt32 index : {kParametresFaux, -1, 1 << 30})
    {
        EXPECT_EQ(AppelleHote(audioMasterAutomate, index, 0, nullptr, 0.5f), 0);
        EXPECT_EQ(AppelleHote(audioMasterBeginEdit, index), 0);
        EXPECT_EQ(AppelleHote(audioMasterEndEdit, index), 0);
    }
    EXPECT_TRUE(recus.evenements.empty());
    EXPECT_EQ(mC->nombreEcritures, ecritures + 1);
    EXPECT_EQ(AUListenerDispose(ecouteur), noErr);

    // Time: tempo, beat, transport and metre from the host's callbacks.
    mTemps = {120.0, 2.5, true, 960.0, 3.0f, 4};
    const auto* temps = reinterpret_cast<const VstTimeInfo*>(AppelleHote(audioMasterGetTime));
    ASSERT_NE(temps, nullptr);
    EXPECT_EQ(temps->tempo, 120.0);
    EXPECT_EQ(temps->ppqPos, 2.5);
    EXPECT_EQ(temps->samplePos, 960.0);
    EXPECT_EQ(temps->timeSigNumerator, 3);
    EXPECT_EQ(temps->timeSigDenominator, 4);
    EXPECT_EQ(temps->barStartPos, 8.0);
    EXPECT_EQ(temps->flags,
              kVstPpqPosValid | kVstTempoValid | kVstTransportPlaying | kVstBarsValid | kVstTimeSigValid);
    mTemps.enLecture = false;
    temps = reinterpret_cast<const VstTimeInfo*>(AppelleHote(audioMasterGetTime));
    ASSERT_NE(temps, nullptr);
    EXPECT_EQ(temps->flags & kVstTransportPlaying, 0);
    mTemps.tempo = 0.0;
    EXPECT_EQ(AppelleHote(audioMasterGetTime), 0);
    mTemps.tempo = NAN;
    EXPECT_EQ(AppelleHote(audioMasterGetTime), 0);
    // A unit whose host gives no callbacks answers no time.
    AudioUnit sans = Ouvre();
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(AppelleHote(audioMasterGetTime), 0);

    // The editor's size as the view factory reads it through the private property: the default until the
    // plug-in sizes its window, then held to 1 .. 16384.
    WrapperAu* instrument = nullptr;
    UInt32 taille = sizeof instrument;
    ASSERT_EQ(AudioUnitGetProperty(sans, kProprieteInstance, kAudioUnitScope_Global, 0, &instrument, &taille),
              noErr);
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(instrument->EditorWidth(), 599);
    EXPECT_EQ(instrument->EditorHeight(), 791);
    EXPECT_EQ(AppelleHote(audioMasterSizeWindow, 100000, -5), 0);
    EXPECT_EQ(instrument->EditorWidth(), 16384);
    EXPECT_EQ(instrument->EditorHeight(), 1);
    EXPECT_EQ(AppelleHote(audioMasterSizeWindow, 640, 480), 0);
    EXPECT_EQ(instrument->EditorWidth(), 640);
    EXPECT_EQ(instrument->EditorHeight(), 480);
}

TEST_F(AudioUnitLiaison, ADataFolderPathLongerThanTheFirstBufferStillBinds)
{
    // 300 bytes of folders above the maker's folder: the path grows until it fits.
    std::filesystem::path long_ = mDossier.Chemin() / "share";
    for (int k = 0; k < 10; ++k)
        long_ /= std::string(29, static_cast<char>('a' + k));
    const auto bundle = long_ / "Teskwerk/VST24/morvEX II player.vst/Contents/x86_64-linux";
    std::filesystem::create_directories(bundle);
    std::filesystem::copy_file(MORVEX_FAUX_PLUGIN, bundle / "morvEX II player.so");
    setenv("XDG_DATA_DIRS", long_.c_str(), 1);
    AudioUnit u = Ouvre();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(Liste(u).size(), static_cast<size_t>(kParametresFaux));
    // The fake installed by the fixture's folder was never loaded.
    EXPECT_EQ(mC->appelsEntree.load(), 0);
}

TEST_F(AudioUnitLiaison, APathThatDoesNotFitBindsNothing)
{
    // A data folder longer than any path: never cut, so nothing is found and nothing loaded.
    setenv("XDG_DATA_DIRS", ("/" + std::string(5000, 'x')).c_str(), 1);
    AudioUnit u = Ouvre();
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(Liste(u).empty());
    EXPECT_EQ(mC->appelsEntree.load(), 0);
}

TEST_F(AudioUnitParametresFaux, NamesAreTerminatedAndReleasedByTheHost)
{
    const std::string longNom(60, 'n');
    const char* noms[] = {"Alpha", longNom.c_str(), "Caf\xE9"};
    std::copy(std::begin(noms), std::end(noms), mC->noms);
    AudioUnit u = Prepare(false);
    ASSERT_NE(u, nullptr);
    const struct
    {
        AudioUnitParameterID id;
        std::string nom, nomCF;
    } cas[] = {
        {0, "Alpha", "Alpha"}, {1, std::string(51, 'n'), std::string(51, 'n')}, {2, "Caf\xE9", "Caf?"}};
    for (const auto& c : cas)
    {
        AudioUnitParameterInfo info{};
        ASSERT_EQ(Info(u, c.id, info), noErr);
        EXPECT_EQ(std::string(info.name), c.nom);
        EXPECT_EQ(Texte(info.cfNameString), c.nomCF);
        EXPECT_EQ(info.flags, kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable |
                                  kAudioUnitParameterFlag_HasCFNameString |
                                  kAudioUnitParameterFlag_CFNameRelease);
        EXPECT_EQ(info.minValue, 0.0f);
        EXPECT_EQ(info.maxValue, 1.0f);
        EXPECT_EQ(CFGetRetainCount(info.cfNameString), 1);
        CFRelease(info.cfNameString);
    }
    // The private parameter-information opcode follows each name.
    EXPECT_EQ(Appels(-21).size(), 3u);
}

TEST_F(AudioUnitEtatFaux, ChunksTheStateCannotCarryAreRefused)
{
    AudioUnit u = Prepare(false);
    ASSERT_NE(u, nullptr);
    // Size 0: the base's own state.
    mC->tailleChunk = 0;
    OSStatus r = -99;
    CFDictionaryRef base = Sauve(u, &r);
    ASSERT_EQ(r, noErr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(CFDictionaryGetCount(base), 6);
    EXPECT_EQ(Texte(static_cast<CFStringRef>(CFDictionaryGetValue(base, CFSTR("name")))), "-Init-");
    CFRelease(base);
    const struct
    {
        VstIntPtr taille;
        bool sansDonnees;
    } cas[] = {{16 * 1024 * 1024 + 1, false}, {64, true}, {-1, false}, {-7, false}};
    for (const auto& c : cas)
    {
        mC->tailleChunk = c.taille;
        mC->chunkSansDonnees = c.sansDonnees;
        CFDictionaryRef etat = Sauve(u, &r);
        EXPECT_EQ(r, kErrEchecSansCode) << c.taille;
        EXPECT_EQ(etat, nullptr);
    }
    mC->tailleChunk = 16 * 1024 * 1024;
    mC->chunkSansDonnees = false;
    CFDictionaryRef grand = Sauve(u, &r);
    ASSERT_EQ(r, noErr);
    EXPECT_EQ(CFDataGetLength(static_cast<CFDataRef>(CFDictionaryGetValue(grand, CFSTR("data")))),
              16 * 1024 * 1024);
    CFRelease(grand);
}

TEST_F(AudioUnitEtatFaux, AStateOfWrongTypesChangesNothing)
{
    AudioUnit u = Prepare(false);
    ASSERT_NE(u, nullptr);
    mC->tailleChunk = 64;
    CFDictionaryRef etat = Sauve(u);
    ASSERT_NE(etat, nullptr);
    CFStringRef garde = CFStringCreateWithCString(nullptr, "Keep", kCFStringEncodingUTF8);
    CFMutableDictionaryRef bon = CopieEtat(etat, nullptr, "name", garde);
    ASSERT_EQ(Restaure(u, bon), noErr);
    ASSERT_EQ(NomPreset(u), "Keep");
    ASSERT_EQ(Appels(effSetChunk).size(), 1u);

    CFStringRef texte = CFStringCreateWithCString(nullptr, "0", kCFStringEncodingUTF8);
    const Float64 reel = 0.0;
    CFNumberRef nombreReel = CFNumberCreate(nullptr, kCFNumberFloat64Type, &reel);
    const SInt64 long64 = static_cast<SInt64>(FourCC('T', 'e', 's', 'k'));
    CFNumberRef nombre64 = CFNumberCreate(nullptr, kCFNumberSInt64Type, &long64);
    CFNumberRef un = Nombre32(1);
    CFNumberRef autreFabricant = Nombre32(static_cast<SInt32>(FourCC('O', 't', 'h', 'r')));
    std::vector<UInt8> enorme(16 * 1024 * 1024 + 1, 0);
    CFDataRef tropGrand = CFDataCreate(nullptr, enorme.data(), static_cast<CFIndex>(enorme.size()));
    const struct
    {
        const char* sans;
        const char* cle;
        CFTypeRef valeur;
        OSStatus attendu;
    } cas[] = {
        {nullptr, "version", texte, kAudioUnitErr_InvalidPropertyValue},
        {nullptr, "version", un, kAudioUnitErr_InvalidPropertyValue},
        {nullptr, "subtype", nombreReel, kAudioUnitErr_InvalidPropertyValue},
        {"subtype", nullptr, nullptr, kAudioUnitErr_InvalidPropertyValue},
        {nullptr, "manufacturer", nombre64, kAudioUnitErr_InvalidPropertyValue},
        {nullptr, "manufacturer", autreFabricant, kAudioUnitErr_InvalidPropertyValue},
        {nullptr, "name", un, kAudioUnitErr_InvalidPropertyValue},
        {nullptr, "data", texte, kErrEchecSansCode},
        {nullptr, "data", tropGrand, kErrEchecSansCode},
    };
    for (const auto& c : cas)
    {
        CFMutableDictionaryRef mauvais = CopieEtat(etat, c.sans, c.cle, c.valeur);
        EXPECT_EQ(Restaure(u, mauvais), c.attendu) << (c.cle ? c.cle : c.sans);
        EXPECT_EQ(NomPreset(u), "Keep");
        CFRelease(mauvais);
    }
    EXPECT_EQ(Appels(effSetChunk).size(), 1u);
    // Something that is not a dictionary.
    CFPropertyListRef pasDictionnaire = texte;
    EXPECT_EQ(AudioUnitSetProperty(u, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                                   &pasDictionnaire, sizeof pasDictionnaire),
              kAudioUnitErr_InvalidPropertyValue);
    for (CFTypeRef o :
         {CFTypeRef(texte), CFTypeRef(nombreReel), CFTypeRef(nombre64), CFTypeRef(un),
          CFTypeRef(autreFabricant), CFTypeRef(tropGrand), CFTypeRef(garde), CFTypeRef(bon), CFTypeRef(etat)})
        CFRelease(o);
}

TEST_F(AudioUnitEtatFaux, PropertyCallsCheckTheCallersSize)
{
    AudioUnit u = Prepare(false);
    ASSERT_NE(u, nullptr);
    char tampon[256] = {};
    const struct
    {
        AudioUnitPropertyID id;
        AudioUnitScope portee;
        UInt32 taille;
    } lectures[] = {
        {kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 4},
        {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, sizeof(AudioStreamBasicDescription) - 1},
        {kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, sizeof(AUPreset) - 1},
        {kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 4 * kParametresFaux - 1},
        {kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 15},
        {kProprieteInstance, kAudioUnitScope_Global, 4},
    };
    for (const auto& c : lectures)
    {
        UInt32 taille = c.taille;
        EXPECT_EQ(AudioUnitGetProperty(u, c.id, c.portee, 0, tampon, &taille),
                  kAudioUnitErr_InvalidPropertyValue)
            << c.id;
    }
    const struct
    {
        AudioUnitPropertyID id;
        AudioUnitScope portee;
        UInt32 taille;
    } ecritures[] = {
        {kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 4},
        {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, sizeof(AudioStreamBasicDescription) + 4},
        {kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 8},
        {kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 4},
    };
    for (const auto& c : ecritures)
        EXPECT_EQ(AudioUnitSetProperty(u, c.id, c.portee, 0, tampon, c.taille),
                  kAudioUnitErr_InvalidPropertyValue)
            << c.id;
    // The private property is the unit's address, 8 bytes, read only.
    void* adresse = nullptr;
    UInt32 taille = sizeof adresse;
    Boolean modifiable = true;
    ASSERT_EQ(
        AudioUnitGetPropertyInfo(u, kProprieteInstance, kAudioUnitScope_Global, 0, &taille, &modifiable),
        noErr);
    EXPECT_EQ(taille, 8u);
    EXPECT_FALSE(modifiable);
    ASSERT_EQ(AudioUnitGetProperty(u, kProprieteInstance, kAudioUnitScope_Global, 0, &adresse, &taille),
              noErr);
    EXPECT_NE(adresse, nullptr);
    // No value strings for any parameter.
    CFTypeRef textes = nullptr;
    taille = sizeof textes;
    EXPECT_EQ(AudioUnitGetProperty(u, kAudioUnitProperty_ParameterValueStrings, kAudioUnitScope_Global, 0,
                                   &textes, &taille),
              kAudioUnitErr_InvalidProperty);
    // One channel configuration: no input, two outputs.
    AUChannelInfo canaux[2] = {};
    taille = sizeof canaux;
    ASSERT_EQ(AudioUnitGetProperty(u, kAudioUnitProperty_SupportedNumChannels, kAudioUnitScope_Global, 0,
                                   canaux, &taille),
              noErr);
    EXPECT_EQ(taille, sizeof(AUChannelInfo));
    EXPECT_EQ(canaux[0].inChannels, 0);
    EXPECT_EQ(canaux[0].outChannels, 2);
}

TEST_F(AudioUnitEntree, TheComponentManagerFormOpensDrivesAndCloses)
{
    AudioComponentInstance instance = AUNouvelleInstance();
    auto appelle = [&](SInt16 selecteur, std::initializer_list<std::intptr_t> arguments)
    {
        ComponentParameters p{};
        p.what = selecteur;
        p.paramSize = static_cast<UInt8>(sizeof(std::intptr_t) * arguments.size());
        std::copy(arguments.begin(), arguments.end(), p.params);
        return mEntree(&p, instance->stockage);
    };
    ASSERT_EQ(appelle(kComponentOpenSelect, {reinterpret_cast<std::intptr_t>(instance)}), noErr);
    ASSERT_NE(instance->stockage, nullptr);
    EXPECT_EQ(appelle(kComponentVersionSelect, {}), 0x20506);
    EXPECT_EQ(appelle(kComponentCanDoSelect, {kMusicDeviceMIDIEventSelect}), 1);
    EXPECT_EQ(appelle(kComponentCanDoSelect, {0x0777}), 0);
    EXPECT_EQ(appelle(0x0777, {}), badComponentSelector);
    const AudioStreamBasicDescription format = Format(true);
    EXPECT_EQ(
        appelle(kAudioUnitSetPropertySelect, {kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                                              reinterpret_cast<std::intptr_t>(&format), sizeof format}),
        noErr);
    EXPECT_EQ(appelle(kAudioUnitInitializeSelect, {}), noErr);
    const float valeur = 0.75f;
    std::uint32_t bits;
    std::memcpy(&bits, &valeur, sizeof bits);
    EXPECT_EQ(appelle(kAudioUnitSetParameterSelect,
                      {0, kAudioUnitScope_Global, 0, static_cast<std::intptr_t>(bits), 0}),
              noErr);
    EXPECT_EQ(mC->valeurs[0], 0.75f);
    EXPECT_EQ(appelle(kMusicDeviceMIDIEventSelect, {0x90, 64, 90, 3}), noErr);
    ASSERT_EQ(Appels(effProcessEvents).size(), 1u);
    EXPECT_EQ(Appels(effProcessEvents)[0].evenement.deltaFrames, 3);
    EXPECT_EQ(appelle(kComponentCloseSelect, {}), noErr);
    EXPECT_EQ(Appels(effClose).size(), 1u);
    delete instance;
}
