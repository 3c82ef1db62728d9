// Loading chunks into the state zone: versions and layouts in both byte orders, the range checks,
// the text check, the migration of layout 1.0 and the envelope marker.
#include "state/Chunk.h"

#include "state/PlagesChunk.h"
#include "state/ProgrammesDefaut.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using Octets = std::vector<unsigned char>;

std::unique_ptr<ZoneChunk_2_0> ZoneDefaut()
{
    auto zone = std::make_unique<ZoneChunk_2_0>();
    auto table = std::make_unique<ParamProgramme_2_0>();
    std::memset(zone.get(), 0, sizeof *zone);
    std::memset(table.get(), 0, sizeof *table);
    CProgrammesDefaut::InitTotalePresetDefault(*zone, *table, 1, stOptionsPresetDefaut{});
    return zone;
}

Octets OctetsDe(const ZoneChunk_2_0& zone)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&zone);
    return Octets(p, p + sizeof zone);
}

void EcritFloat(Octets& o, std::size_t octet, float v)
{
    std::memcpy(o.data() + octet, &v, 4);
}
void EcritInt(Octets& o, std::size_t octet, int v)
{
    std::memcpy(o.data() + octet, &v, 4);
}

constexpr std::size_t Record(int memoire, int flottant)
{
    return 4 + sizeof(ParamProgramme_2_0) * static_cast<std::size_t>(memoire) +
           4 * static_cast<std::size_t>(flottant);
}
constexpr std::size_t Champ(int memoire, std::size_t decalage)
{
    return 4 + sizeof(ParamProgramme_2_0) * static_cast<std::size_t>(memoire) + decalage;
}
constexpr std::size_t Info(int memoire, std::size_t champ)
{
    return Champ(memoire, offsetof(ParamProgramme_2_0, InfoPresetCourant) + champ);
}

void Inverse4(Octets& o, std::size_t octet)
{
    std::swap(o[octet], o[octet + 3]);
    std::swap(o[octet + 1], o[octet + 2]);
}

// The chunk as a machine of the other byte order would have saved it: every number reversed, the
// texts as they are.
Octets InverseLayout2(Octets o)
{
    Inverse4(o, 0);
    for (int m = 0; m < 2; ++m)
    {
        for (int n = 0; n < FlottantProgramme::NombreFlottants; ++n)
            Inverse4(o, Record(m, n));
        for (std::size_t info : {offsetof(ParamProgramme_2_0, InfoPresetCourant),
                                 offsetof(ParamProgramme_2_0, InfoPatternCourant)})
        {
            Inverse4(o, Champ(m, info + offsetof(InfoPreset, Favori)));
            for (std::size_t c = offsetof(InfoPreset, Usine); c < offsetof(InfoPreset, Reserve); c += 4)
                Inverse4(o, Champ(m, info + c));
        }
        for (std::size_t c = offsetof(ParamProgramme_2_0, PresetEdite);
             c < offsetof(ParamProgramme_2_0, SequenceAccord); c += 4)
            Inverse4(o, Champ(m, c));
    }
    for (int f = 24533; f <= 24547; ++f)
        Inverse4(o, 4 * static_cast<std::size_t>(f));
    Inverse4(o, 4 * 24560);
    return o;
}

// A layout-1.0 chunk: zeros (all in range, texts empty) with a version.
Octets Layout1(float version)
{
    Octets o(CChunk::kTailleLayout1, 0);
    EcritFloat(o, 0, version);
    return o;
}

constexpr std::size_t Record1(int memoire, int flottant)
{
    return 4 + CChunk::kTailleMemoire1 * static_cast<std::size_t>(memoire) +
           4 * static_cast<std::size_t>(flottant);
}

Octets InverseLayout1(Octets o)
{
    Inverse4(o, 0);
    for (int m = 0; m < 2; ++m)
    {
        for (int n = 0; n < 3571; ++n)
            Inverse4(o, Record1(m, n));
        for (int n : {3692, 3693, 3702, 3703, 3707, 3708, 3709})
            Inverse4(o, Record1(m, n));
    }
    for (int f : {7501, 7511, 7512})
        Inverse4(o, 4 * static_cast<std::size_t>(f));
    return o;
}

struct stChargement
{
    int status;
    std::unique_ptr<ZoneChunk_2_0> zone;
    CChunk chunk;
};

stChargement Charge(const Octets& o)
{
    stChargement r{0, ZoneDefaut(), {}};
    r.status = r.chunk.Charge(*r.zone, o.data(), o.size());
    return r;
}

const ParamProgramme_2_0& A(const stChargement& c)
{
    return c.zone->Programmes[0];
}
} // namespace

TEST(Chunk, ItsOwnChunkReloadsExactly)
{
    // Every checked float at a value of its own, inside its range.
    auto source = ZoneDefaut();
    std::uint32_t graine = 1;
    for (int m = 0; m < 2; ++m)
        for (const stPlageChunk& p : CPlagesChunk::Plages())
            for (int n = p.Debut; n <= p.Fin; ++n)
            {
                graine = graine * 1103515245u + 12345u;
                const float u = static_cast<float>((graine >> 8) & 0xffff) / 65535.0f;
                source->Programmes[m].Valeurs[n] = std::floor(p.Min + u * (std::min(p.Max, 128.0f) - p.Min));
                if (p.Max <= 1.0f) source->Programmes[m].Valeurs[n] = p.Min + u * (p.Max - p.Min);
            }
    source->SelecteurAB = 1.0f;
    source->TriPresetSousGroupe = 5.0f;
    std::strcpy(source->Programmes[1].InfoPresetCourant.Auteur, "Someone (2) & co.");
    source->Programmes[1].InfoPresetCourant.Identificateur = 1210104237;
    source->Programmes[1].InfoPresetCourant.Usine = 2;
    source->Programmes[1].InfoPresetCourant.Favori = -1;
    std::strcpy(source->Programmes[0].SequenceAccord, "C E G");
    CChunk::MarqueEnveloppes(*source);
    Octets o = OctetsDe(*source);

    stChargement c = Charge(o);
    ASSERT_GE(c.status, 1);
    EXPECT_TRUE(c.chunk.EnveloppesSeparees);
    // What the load sets by itself, whatever the chunk says.
    for (int m = 0; m < 2; ++m)
    {
        ParamProgramme_2_0& p = source->Programmes[m];
        p.Valeurs[FlottantProgramme::PitchBend] = 0.5f;
        p.Valeurs[FlottantProgramme::SequencerRec] = 0.0f;
    }
    source->TriPatternGroupe = 6.0f;
    const Octets charge = OctetsDe(*c.zone);
    const Octets attendu = OctetsDe(*source);
    for (std::size_t i = 0; i < attendu.size(); ++i)
        ASSERT_EQ(charge[i], attendu[i]) << "byte " << i;
}

TEST(Chunk, CheckedValuesDecideTheVerdict)
{
    struct stCas
    {
        const char* nom;
        std::function<void(Octets&)> modifie;
        bool accepte;
        std::function<void(const stChargement&)> verifie;
    };
    const auto texte = [](Octets& o, std::size_t octet, const char* t, std::size_t n)
    { std::memcpy(o.data() + octet, t, n); };
    const std::vector<stCas> cas = {
        {"counted value above its range", [](Octets& o) { EcritFloat(o, Record(0, 11836), 1.5f); }, false,
         [](const stChargement& c) { EXPECT_EQ(A(c).Valeurs[11836], 1.0f); }},
        {"counted NaN", [](Octets& o) { EcritFloat(o, Record(1, 8), std::nanf("")); }, false,
         [](const stChargement& c) { EXPECT_EQ(c.zone->Programmes[1].Valeurs[8], 0.0f); }},
        {"counted selector below range", [](Octets& o) { EcritFloat(o, 4 * 24533, -0.5f); }, false, nullptr},
        {"uncounted value is clamped", [](Octets& o) { EcritFloat(o, Record(0, 125), 45.0f); }, true,
         [](const stChargement& c) { EXPECT_EQ(A(c).Valeurs[125], 30.0f); }},
        {"uncounted NaN takes the minimum", [](Octets& o) { EcritFloat(o, Record(0, 332), std::nanf("")); },
         true, [](const stChargement& c) { EXPECT_EQ(A(c).Valeurs[332], 0.0f); }},
        {"point count above 128 is cut", [](Octets& o) { EcritFloat(o, Record(0, 7571), 1000.0f); }, true,
         [](const stChargement& c) { EXPECT_EQ(A(c).Valeurs[7571], 128.0f); }},
        {"point count above 1024", [](Octets& o) { EcritFloat(o, Record(0, 11740), 2000.0f); }, false,
         nullptr},
        {"apostrophe in an author",
         [&](Octets& o) { texte(o, Info(0, offsetof(InfoPreset, Auteur)), "l'ami", 6); }, false,
         [](const stChargement& c) { EXPECT_STREQ(A(c).InfoPresetCourant.Auteur, "error"); }},
        {"accented letter in a name",
         [&](Octets& o) { texte(o, Champ(0, offsetof(ParamProgramme_2_0, NomProgramme)), "caf\xe9", 5); },
         false, nullptr},
        {"63-character tag",
         [&](Octets& o) { texte(o, Info(1, offsetof(InfoPreset, Genre)), std::string(63, 'g').c_str(), 64); },
         true,
         [](const stChargement& c)
         { EXPECT_EQ(std::strlen(c.zone->Programmes[1].InfoPresetCourant.Genre), 63u); }},
        {"tag filling its field",
         [&](Octets& o) { texte(o, Info(1, offsetof(InfoPreset, Genre)), std::string(64, 'g').c_str(), 64); },
         false, nullptr},
        {"date filling its field",
         [&](Octets& o)
         { texte(o, Info(0, offsetof(InfoPreset, DateCreation)), std::string(16, '1').c_str(), 16); },
         false, nullptr},
        {"real identifier is kept",
         [](Octets& o) { EcritInt(o, Info(0, offsetof(InfoPreset, Identificateur)), 1210104237); }, true,
         [](const stChargement& c) { EXPECT_EQ(A(c).InfoPresetCourant.Identificateur, 1210104237); }},
        {"negative identifier becomes -1",
         [](Octets& o) { EcritInt(o, Info(0, offsetof(InfoPreset, Identificateur)), -5); }, true,
         [](const stChargement& c) { EXPECT_EQ(A(c).InfoPresetCourant.Identificateur, -1); }},
        {"negative number becomes 0",
         [](Octets& o) { EcritInt(o, Info(0, offsetof(InfoPreset, Numero)), -5); }, true,
         [](const stChargement& c) { EXPECT_EQ(A(c).InfoPresetCourant.Numero, 0); }},
        {"huge number becomes 0",
         [](Octets& o) { EcritInt(o, Info(0, offsetof(InfoPreset, Numero)), 200000); }, true,
         [](const stChargement& c) { EXPECT_EQ(A(c).InfoPresetCourant.Numero, 0); }},
        {"factory kind 4 and a disliked mark",
         [](Octets& o)
         {
             EcritInt(o, Info(0, offsetof(InfoPreset, Usine)), 4);
             EcritInt(o, Info(0, offsetof(InfoPreset, Favori)), -1);
         },
         true,
         [](const stChargement& c)
         {
             EXPECT_EQ(A(c).InfoPresetCourant.Usine, 4);
             EXPECT_EQ(A(c).InfoPresetCourant.Favori, -1);
         }},
        {"factory kind 9 is clamped", [](Octets& o) { EcritInt(o, Info(0, offsetof(InfoPreset, Usine)), 9); },
         true, [](const stChargement& c) { EXPECT_EQ(A(c).InfoPresetCourant.Usine, 4); }},
        {"counted edit flag",
         [](Octets& o) { EcritInt(o, Champ(0, offsetof(ParamProgramme_2_0, PresetEdite)), 2); }, false,
         nullptr},
        {"fixed fields",
         [](Octets& o)
         {
             EcritFloat(o, Record(0, 322), 0.9f);
             EcritFloat(o, Record(0, 334), 1.0f);
             EcritFloat(o, 4 * 24546, 2.0f);
             EcritInt(o, Info(0, offsetof(InfoPreset, FreqEch)), 48000);
         },
         true,
         [](const stChargement& c)
         {
             EXPECT_EQ(A(c).Valeurs[322], 0.5f);
             EXPECT_EQ(A(c).Valeurs[334], 0.0f);
             EXPECT_EQ(c.zone->TriPatternGroupe, 6.0f);
             EXPECT_EQ(A(c).InfoPresetCourant.FreqEch, -1);
             EXPECT_EQ(A(c).InfoPresetCourant.Pitch, 261.62f);
         }},
    };
    const Octets base = OctetsDe(*ZoneDefaut());
    for (const stCas& c : cas)
    {
        Octets o = base;
        c.modifie(o);
        const stChargement r = Charge(o);
        EXPECT_EQ(r.status >= 1, c.accepte) << c.nom << " status " << r.status;
        if (c.verifie) c.verifie(r);
        // The same chunk from a machine of the other byte order gives the same verdict.
        const stChargement inverse = Charge(InverseLayout2(o));
        EXPECT_EQ(inverse.status >= 1, c.accepte) << c.nom << " (reversed)";
        EXPECT_EQ(inverse.chunk.InversionOctets, 1) << c.nom;
        EXPECT_EQ(std::memcmp(inverse.zone.get(), r.zone.get(), sizeof(ZoneChunk_2_0)), 0) << c.nom;
    }
}

TEST(Chunk, VersionsDecideTheLayoutInBothByteOrders)
{
    struct stCas
    {
        float version;
        bool layout2; // the chunk is built in this layout
        bool reconnue;
        int format2;
        float versionCopie;
        float marque3;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<stCas> cas = {
        {1.0f, false, true, 0, 1.0f, 0.0f}, {1.5f, false, true, 0, 1.0f, 0.0f},
        {2.0f, false, true, 0, 2.0f, 0.0f}, {2.54f, false, true, 0, 2.0f, 0.0f},
        {2.55f, true, true, 1, 2.0f, 0.0f}, {2.8f, true, true, 1, 2.0f, 0.0f},
        {3.0f, false, true, 0, 2.0f, 1.0f}, {3.04f, false, true, 0, 2.0f, 1.0f},
        {3.05f, true, true, 1, 2.0f, 1.0f}, {3.9f, true, true, 1, 2.0f, 1.0f},
        {0.5f, true, false, 0, 0, 0},       {4.2f, true, false, 0, 0, 0},
        {nan, true, false, 0, 0, 0},        {inf, true, false, 0, 0, 0},
        {-inf, true, false, 0, 0, 0},       {3e30f, true, false, 0, 0, 0},
        {-2.55f, true, false, 0, 0, 0},
    };
    for (const stCas& c : cas)
        for (int inverse = 0; inverse < 2; ++inverse)
        {
            Octets o;
            if (c.layout2)
            {
                o = OctetsDe(*ZoneDefaut());
                EcritFloat(o, 0, c.version);
                if (inverse) o = InverseLayout2(o);
            }
            else
            {
                o = Layout1(c.version);
                if (inverse) o = InverseLayout1(o);
            }
            const stChargement r = Charge(o);
            SCOPED_TRACE(::testing::Message() << "version " << c.version << (inverse ? " reversed" : ""));
            if (!c.reconnue)
            {
                // Rubbish in both byte orders (a reversed 0.5 is no version either).
                EXPECT_EQ(r.status, CChunk::kErreurVersion);
                continue;
            }
            EXPECT_GE(r.status, 1);
            EXPECT_EQ(r.chunk.InversionOctets, inverse);
            EXPECT_EQ(r.chunk.FormatChunk2, c.format2);
            EXPECT_EQ(r.chunk.VersionCopie, c.versionCopie);
            EXPECT_EQ(r.chunk.MarqueVersion3, c.marque3);
        }
}

TEST(Chunk, EnvelopeTwoFollowsEnvelopeOneUnlessTheChunkSaysOtherwise)
{
    auto source = ZoneDefaut();
    for (ParamProgramme_2_0& p : source->Programmes)
    {
        p.Valeurs[125] = 7.0f;  // ADSR_TIME_FACTOR
        p.Valeurs[83] = 0.25f;  // ADSR_KEY_TRACK
        p.Valeurs[134] = 3.0f;  // ADSR2_TIME_FACTOR
        p.Valeurs[135] = 0.75f; // ADSR2_KEY_TRACK
    }
    const Octets sansMarque = OctetsDe(*source);
    CChunk::MarqueEnveloppes(*source);
    const Octets avecMarque = OctetsDe(*source);
    Octets v305 = sansMarque;
    EcritFloat(v305, 0, 3.05f);

    const std::vector<std::tuple<const char*, Octets, float, float>> cas = {
        {"2.55 without the marker", sansMarque, 7.0f, 0.25f},
        {"2.55 with the marker", avecMarque, 3.0f, 0.75f},
        {"3.05", v305, 3.0f, 0.75f},
    };
    for (const auto& [nom, o, temps, suivi] : cas)
    {
        const stChargement r = Charge(o);
        ASSERT_GE(r.status, 1) << nom;
        for (const ParamProgramme_2_0& p : r.zone->Programmes)
        {
            EXPECT_EQ(p.Valeurs[134], temps) << nom;
            EXPECT_EQ(p.Valeurs[135], suivi) << nom;
            EXPECT_EQ(p.Valeurs[125], 7.0f) << nom;
        }
    }
}

TEST(Chunk, LayoutOneIsMigrated)
{
    Octets o = Layout1(2.0f);
    EcritFloat(o, Record1(0, 3522), 1.0f);  // PHASER_ON
    EcritFloat(o, Record1(0, 3555), 0.7f);  // KNOB_PLAYER1
    EcritFloat(o, Record1(0, 3563), 12.0f); // MEMU_PLAYER1
    EcritFloat(o, Record1(0, 3474), 0.3f);  // MODULE1_0_X
    EcritFloat(o, Record1(0, 29), 0.6f);    // NOISE_WHEEL
    EcritFloat(o, Record1(0, 3521), 0.4f);  // ARP_GATE
    EcritFloat(o, Record1(0, 125), 5.0f);
    EcritInt(o, Record1(0, 3707), 12); // pattern number
    EcritInt(o, Record1(0, 3692), 1);  // factory kind
    EcritInt(o, Record1(0, 3693), 77); // preset number
    std::memcpy(o.data() + Record1(0, 3694), "Old name", 9);
    std::memcpy(o.data() + Record1(0, 3571) + offsetof(InfoPreset, Auteur), "Author", 7);
    std::memcpy(o.data() + Record1(0, 3710), "C E G", 6);
    EcritFloat(o, 4 * 7501, 1.0f); // selector
    EcritFloat(o, 4 * 7511, 4.0f); // sort choice
    o[30056] = 0xab;               // reserved bytes carried through
    for (int inverse = 0; inverse < 2; ++inverse)
    {
        SCOPED_TRACE(inverse ? "reversed" : "native");
        const stChargement r = Charge(inverse ? InverseLayout1(o) : o);
        ASSERT_GE(r.status, 1);
        const ParamProgramme_2_0& a = A(r);
        EXPECT_EQ(a.Valeurs[11780], 1.0f);
        EXPECT_FLOAT_EQ(a.Valeurs[11836], 0.7f);
        EXPECT_EQ(a.Valeurs[11844], 12.0f);
        EXPECT_FLOAT_EQ(a.Valeurs[7603], 0.3f);
        EXPECT_FLOAT_EQ(a.Valeurs[29], 0.6f);
        EXPECT_FLOAT_EQ(a.Valeurs[11779], 0.4f);
        EXPECT_EQ(a.Valeurs[134], 5.0f);
        for (int n = 11797; n <= 11804; ++n)
            EXPECT_EQ(a.Valeurs[n], 0.0f) << n;
        for (int n = 3474; n < 7570; ++n)
            ASSERT_EQ(a.Valeurs[n], 0.0f) << n;
        EXPECT_EQ(a.NumPresetSequencer, 12);
        EXPECT_EQ(a.InfoPatternCourant.Numero, 12);
        EXPECT_EQ(a.InfoPatternCourant.Identificateur, 47599254);
        EXPECT_EQ(a.InfoPresetCourant.Identificateur, -1);
        EXPECT_EQ(a.InfoPresetCourant.Usine, 1);
        EXPECT_EQ(a.InfoPresetCourant.Numero, 77);
        EXPECT_STREQ(a.NomProgramme, "Old name");
        EXPECT_STREQ(a.InfoPresetCourant.Auteur, "Author");
        EXPECT_STREQ(a.SequenceAccord, "C E G");
        EXPECT_EQ(r.zone->SelecteurAB, 1.0f);
        EXPECT_EQ(r.zone->TriPresetSousGroupe, 4.0f);
        EXPECT_EQ(r.zone->TriPatternSousGroupe, 6.0f);
        EXPECT_EQ(r.zone->TriPatternGroupe, 6.0f);
        EXPECT_EQ(r.zone->Reserve98192[0], 0xab);
    }

    // Version 1.x: no noise wheel, the gate fully open.
    EcritFloat(o, 0, 1.5f);
    const stChargement v15 = Charge(o);
    ASSERT_GE(v15.status, 1);
    EXPECT_EQ(A(v15).Valeurs[29], 0.0f);
    EXPECT_EQ(A(v15).Valeurs[11779], 1.0f);

    // A counted value out of range in the old layout rejects it too.
    EcritFloat(o, Record1(1, 3555), 2.0f);
    EXPECT_LT(Charge(o).status, 1);
}

TEST(Chunk, ShortChunksAreRefusedWithoutReadingPastThem)
{
    const Octets complet = OctetsDe(*ZoneDefaut());
    for (std::size_t taille :
         {std::size_t{3}, std::size_t{4}, std::size_t{30103}, std::size_t{30104}, std::size_t{98367}})
    {
        // Exactly `taille` bytes on the heap, so that a read past them is caught by the address checker.
        auto tampon = std::make_unique<unsigned char[]>(taille);
        std::memcpy(tampon.get(), complet.data(), taille);
        auto zone = ZoneDefaut();
        CChunk chunk;
        const int status = chunk.Charge(*zone, tampon.get(), taille);
        EXPECT_LT(status, 1) << taille;
    }
    // A layout-1.0 chunk needs only its 30,104 bytes.
    const Octets v1 = Layout1(1.0f);
    auto zone = ZoneDefaut();
    CChunk chunk;
    EXPECT_GE(chunk.Charge(*zone, v1.data(), v1.size()), 1);
    EXPECT_EQ(chunk.Charge(*zone, nullptr, 98368), CChunk::kErreurVersion);
}

TEST(Chunk, IntegerCheckBounds)
{
    CChunk c;
    int status = 1;
    EXPECT_EQ(c.CopieVerifInt(-5, &status, 0, -1, 0), 0);
    EXPECT_EQ(c.CopieVerifInt(100000, &status, 0, -1, 0), 100000);
    EXPECT_EQ(c.CopieVerifInt(100001, &status, 0, -1, 0), 0);
    EXPECT_EQ(c.CopieVerifInt(-7, &status, -1, -1, 0), -1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(c.CopieVerifInt(3, &status, 0, 1, 1), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(c.CopieVerifFloat(-3.0f, &status, 0, 1, 1), 0.0f);
    EXPECT_EQ(status, -1);
    c.InversionOctets = 1;
    EXPECT_EQ(c.EndianSwapInt(0x01020304), 0x04030201);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c.EndianSwapFloat(std::bit_cast<float>(0x40233333u))),
              0x33332340u);
}
