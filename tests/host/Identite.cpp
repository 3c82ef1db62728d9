// What a host sees of the plug-in through the ABI alone: identity, capabilities, pins, vendor-specific
// properties, private opcodes, silence, scans and repeated creation.
#include "HoteFixture.h"
#include "commun/FichierTexte.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
// The names of the global symbols a shared object defines in its dynamic symbol table.
std::set<std::string> SymbolesExportes(const std::string& chemin)
{
    const std::string o = LitFichier(chemin);
    std::set<std::string> noms;
    if (o.size() < sizeof(Elf64_Ehdr)) return noms;
    Elf64_Ehdr entete;
    std::memcpy(&entete, o.data(), sizeof entete);
    std::vector<Elf64_Shdr> sections(entete.e_shnum);
    for (int i = 0; i < entete.e_shnum; ++i)
        std::memcpy(&sections[i], o.data() + entete.e_shoff + i * entete.e_shentsize, sizeof(Elf64_Shdr));
    for (const auto& s : sections)
    {
        if (s.sh_type != SHT_DYNSYM) continue;
        const Elf64_Shdr& chaines = sections[s.sh_link];
        for (std::size_t k = 0; k < s.sh_size / sizeof(Elf64_Sym); ++k)
        {
            Elf64_Sym sym;
            std::memcpy(&sym, o.data() + s.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
            const int lien = ELF64_ST_BIND(sym.st_info);
            if (sym.st_shndx != SHN_UNDEF && (lien == STB_GLOBAL || lien == STB_WEAK))
                noms.insert(o.data() + chaines.sh_offset + sym.st_name);
        }
    }
    return noms;
}

VstIntPtr HoteMuet(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float)
{
    return 0;
}
} // namespace

TEST(Exportations, OnlyTheEntryAndItsAlias)
{
    const auto noms = SymbolesExportes(MORVEX_PLUGIN_PATH);
    EXPECT_EQ(noms, (std::set<std::string>{"VSTPluginMain", "main"}));
}

using Identite = HoteFixture;

TEST_F(Identite, RecordAndCounts)
{
    EXPECT_EQ(mEffet->magic, kEffectMagic);
    EXPECT_EQ(mEffet->uniqueID, CCONST('V', 'D', 'i', 'p'));
    EXPECT_EQ(mEffet->numPrograms, 1);
    EXPECT_EQ(mEffet->numParams, 29);
    EXPECT_EQ(mEffet->numInputs, 0);
    EXPECT_EQ(mEffet->numOutputs, 2);
    EXPECT_EQ(mEffet->flags,
              effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsIsSynth);
    EXPECT_NE(mEffet->processReplacing, nullptr);
    EXPECT_NE(mEffet->process, nullptr);
}

TEST_F(Identite, StringsAndVersions)
{
    EXPECT_EQ(mHote.Texte(mEffet, effGetEffectName), "morvEX II");
    EXPECT_EQ(mHote.Texte(mEffet, effGetVendorString), "Teskwerk");
    EXPECT_EQ(mHote.Texte(mEffet, effGetProductString), "Teskwerk morvEX II ");
    EXPECT_EQ(Dispatch(effGetVendorVersion), 1);
    EXPECT_EQ(Dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(Dispatch(effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ(Dispatch(effCanBeAutomated, 3), 1);
    EXPECT_EQ(Dispatch(effGetInputProperties, 0, 0, nullptr), 0);
    EXPECT_EQ(Dispatch(effGetProgram), 0);
    EXPECT_EQ(mHote.Texte(mEffet, effGetParamLabel, 0), "");
}

TEST_F(Identite, CanDo)
{
    struct
    {
        const char* texte;
        VstIntPtr reponse;
    } cas[] = {{"NKSCallbacks", 1},      {"receiveVstEvents", 1}, {"receiveVstMidiEvent", 1}, {"2in2out", 1},
               {"1in1out", 1},           {"1in2out", 1},          {"sendVstEvents", -1},      {"", -1},
               {"receiveVstEventsX", -1}};
    for (const auto& c : cas)
        EXPECT_EQ(Dispatch(effCanDo, 0, 0, const_cast<char*>(c.texte)), c.reponse) << c.texte;
    // A text without a terminator within 64 bytes is read no further and is no capability.
    std::vector<char> long_(200, 'a');
    EXPECT_EQ(Dispatch(effCanDo, 0, 0, long_.data()), -1);
    EXPECT_EQ(Dispatch(effCanDo, 0, 0, nullptr), -1);
}

TEST_F(Identite, OutputPins)
{
    for (int pin = 0; pin < 2; ++pin)
    {
        VstPinProperties p;
        std::memset(&p, 0x55, sizeof p);
        ASSERT_EQ(Dispatch(effGetOutputProperties, pin, 0, &p), 1);
        EXPECT_STREQ(p.label, pin == 0 ? "morvEX II 1" : "morvEX II 2");
        EXPECT_EQ(p.flags, kVstPinIsActive | kVstPinIsStereo);
        EXPECT_EQ(static_cast<unsigned char>(p.shortLabel[0]), 0x55) << "fields beyond label and flags stay";
    }
    VstPinProperties p{};
    EXPECT_EQ(Dispatch(effGetOutputProperties, 2, 0, &p), 0);
    EXPECT_EQ(Dispatch(effGetOutputProperties, -1, 0, &p), 0);
}

TEST_F(Identite, ProgramNames)
{
    EXPECT_EQ(mHote.Texte(mEffet, effGetProgramName), "-");
    char texte[64] = "unchanged";
    EXPECT_EQ(Dispatch(effGetProgramNameIndexed, 1, 0, texte), 0);
    EXPECT_STREQ(texte, "unchanged");
    EXPECT_EQ(Dispatch(effGetProgramNameIndexed, 0, 0, texte), 1);
    EXPECT_STREQ(texte, "-");
}

TEST_F(Identite, VendorSpecificProperties)
{
    auto indice = [](int genre, int propriete) { return static_cast<VstInt32>((genre << 16) | propriete); };
    constexpr int NI = 0x4E49, Ni = 0x4E69, ni = 0x6E69;
    struct stInfo
    {
        std::uint64_t taille;
        bool reglable;
    };
    struct
    {
        int propriete;
        std::uint64_t taille;
        bool reglable;
    } infos[] = {{12, 4, false}, {13, 4, true}, {28, 1, false}, {32, 8, true}};
    for (const auto& c : infos)
    {
        stInfo info{99, true};
        ASSERT_EQ(Dispatch(effVendorSpecific, indice(Ni, c.propriete), 0, &info), 1) << c.propriete;
        EXPECT_EQ(info.taille, c.taille) << c.propriete;
        EXPECT_EQ(info.reglable, c.reglable) << c.propriete;
    }
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(Ni, 12), 0, nullptr), 1);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(Ni, 99), 0, nullptr), 0);

    std::uint64_t lu = 0;
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(NI, 32), 0, &lu), 1);
    EXPECT_EQ(lu, 1u);
    std::uint32_t modes = 0;
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(NI, 12), 0, &modes), 1);
    EXPECT_EQ(modes, 3u);
    unsigned char octet = 0;
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(NI, 28), 0, &octet), 1);
    EXPECT_EQ(octet, 1);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(NI, 32), 0, nullptr), 0);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(NI, 5), 0, &lu), 0);

    std::uint64_t valeur = 7;
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(ni, 32), 8, &valeur), 1);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(ni, 32), 4, &valeur), 0);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(ni, 13), 4, &valeur), 1);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(ni, 13), 4, nullptr), 0);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(ni, 12), 4, &valeur), 0);
    EXPECT_EQ(Dispatch(effVendorSpecific, indice(0x1234, 12), 4, &valeur), 0);
}

TEST_F(Identite, PrivateOpcodesWithNullPointerTouchNothing)
{
    // Two reach the editor, closed here: its mouse entry answers 1, its hit test "nothing" (-1).
    for (VstInt32 opcode = -30; opcode <= -1; ++opcode)
        EXPECT_EQ(Dispatch(opcode, 3, 0, nullptr, 0.5f), opcode == -2 ? 1 : opcode == -13 ? -1 : 0) << opcode;
}

TEST_F(Identite, PrivateOpcodesAnswers)
{
    float delai = 0.0f;
    EXPECT_EQ(Dispatch(-10, 0, 0, &delai), 0);
    EXPECT_NEAR(delai, 44.0f / 44100.0f, 1e-9f);

    char* texte = nullptr;
    EXPECT_EQ(Dispatch(-11, 0, 0, &texte, 0.5f), 0);
    ASSERT_NE(texte, nullptr);
    texte = nullptr;
    EXPECT_EQ(Dispatch(-12, 0, 0, &texte), 0);
    ASSERT_NE(texte, nullptr);

    char motCle[32];
    std::memset(motCle, 'x', sizeof motCle);
    EXPECT_EQ(Dispatch(-14, 496, 0, motCle), 0);
    EXPECT_LT(strnlen(motCle, sizeof motCle), sizeof motCle);

    std::vector<char> long_(300, 'K');
    EXPECT_EQ(Dispatch(-15, 0, 0, long_.data()), 0);
    EXPECT_EQ(Dispatch(-15, 0, 0, const_cast<char*>("NO_SUCH_KEYWORD")), 0);
    EXPECT_EQ(Dispatch(-21), 0);
    EXPECT_EQ(Dispatch(-4), 0);
    EXPECT_EQ(Dispatch(-17), 0);
}

// The editor's rectangle is its background's size; without a window the other editor calls do nothing.
TEST_F(Identite, EditorIsDeclared)
{
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->right, 980);
    EXPECT_EQ(rect->bottom, 320);
    EXPECT_EQ(Dispatch(effEditOpen, 0, 0, nullptr), 0);
    EXPECT_EQ(Dispatch(effEditClose), 0);
    EXPECT_EQ(Dispatch(effEditIdle), 0);
    EXPECT_EQ(Dispatch(effEditKeyDown, 'a', 0, nullptr, 0.0f), 0);
    EXPECT_EQ(Dispatch(effSetEditKnob, 0, 2), 1);
}

TEST_F(Identite, ResumeAsksForMidi)
{
    const int avant = mHote.NombreDemandesMidi();
    Dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(mHote.NombreDemandesMidi(), avant + 1);
    Dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(mHote.NombreDemandesMidi(), avant + 1);
}

TEST_F(Identite, SilenceForBlocksOfAnySize)
{
    Dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effMainsChanged, 0, 1);
    std::vector<float> g, d;
    for (int n : {100, 1, 44, 45, 512})
    {
        for (int bloc = 0; bloc < 20; ++bloc)
        {
            mHote.Rend(mEffet, g, d, n);
            for (int i = 0; i < n; ++i)
            {
                ASSERT_EQ(g[i], 0.0f) << n;
                ASSERT_EQ(d[i], 0.0f) << n;
            }
        }
    }
}

TEST_F(Identite, AccumulatingProcessAddsToTheOutputs)
{
    std::vector<float> g(300, 0.25f), d(300, -0.25f);
    float* sorties[2] = {g.data(), d.data()};
    mEffet->process(mEffet, nullptr, sorties, 300);
    EXPECT_EQ(g[299], 0.25f);
    EXPECT_EQ(d[0], -0.25f);
}

TEST_F(Identite, NonsenseSampleRatesAreIgnored)
{
    float delai = 0.0f;
    for (float frequence : {0.0f, -1.0f, 1.0f, 7999.0f, 1e9f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()})
    {
        Dispatch(effSetSampleRate, 0, 0, nullptr, frequence);
        Dispatch(-10, 0, 0, &delai);
        EXPECT_NEAR(delai, 44.0f / 44100.0f, 1e-9f) << frequence;
    }
    Dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    Dispatch(-10, 0, 0, &delai);
    EXPECT_NEAR(delai, 44.0f / 96000.0f, 1e-9f);
}

TEST(Entree, HostWithoutVersionGetsNoPlugin)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CHoteVst hote;
    ASSERT_TRUE(hote.Charge(MORVEX_PLUGIN_PATH));
    hote.Reglages().repondVersion = false;
    EXPECT_EQ(hote.Cree(), nullptr);
    auto* entree = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(
        dlsym(dlopen(MORVEX_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), "VSTPluginMain"));
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(entree(nullptr), nullptr);
    EXPECT_EQ(entree(&HoteMuet), nullptr);
}

TEST(Entree, ScanSequenceWithoutSampleRate)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CHoteVst hote;
    ASSERT_TRUE(hote.Charge(MORVEX_PLUGIN_PATH));
    for (int passe = 0; passe < 3; ++passe)
    {
        AEffect* effet = hote.Cree();
        ASSERT_NE(effet, nullptr);
        hote.Dispatch(effet, effOpen);
        EXPECT_EQ(hote.Dispatch(effet, effGetVstVersion), 2400);
        EXPECT_EQ(hote.Texte(effet, effGetEffectName), "morvEX II");
        hote.Texte(effet, effGetVendorString);
        hote.Dispatch(effet, effGetPlugCategory);
        hote.Dispatch(effet, effCanDo, 0, 0, const_cast<char*>("receiveVstMidiEvent"));
        hote.Dispatch(effet, effMainsChanged, 0, 0);
        hote.Ferme(effet);
    }
}

TEST(Entree, ManyInstancesCreatedAndDestroyed)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CHoteVst hote;
    ASSERT_TRUE(hote.Charge(MORVEX_PLUGIN_PATH));
    std::vector<float> g, d;
    for (int i = 0; i < 100; ++i)
    {
        AEffect* effet = hote.Cree();
        ASSERT_NE(effet, nullptr);
        hote.Dispatch(effet, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        hote.Dispatch(effet, effMainsChanged, 0, 1);
        hote.EnvoieMidi(effet, {{0, 0x90, 60, 100}});
        hote.Rend(effet, g, d, 64);
        hote.Ferme(effet);
    }
}

TEST(Entree, TwoInstancesAtOnce)
{
    CDossierTemporaire dossier;
    dossier.RedirigeXdg();
    CHoteVst hote;
    ASSERT_TRUE(hote.Charge(MORVEX_PLUGIN_PATH));
    AEffect* a = hote.Cree();
    AEffect* b = hote.Cree();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->object, b->object);
    hote.Ferme(a);
    EXPECT_EQ(hote.Texte(b, effGetEffectName), "morvEX II");
    hote.Ferme(b);
}
