// Restoring a project through the ABI: an instrument's own chunk reloads exactly in a new instance;
// damaged, foreign, swapped and short chunks end as the loader's rules say.
#include "HoteFixture.h"

#include "state/ZoneChunk.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace
{
using Octets = std::vector<unsigned char>;

constexpr std::size_t Record(int memoire, int flottant)
{
    return 4 + sizeof(ParamProgramme_2_0) * static_cast<std::size_t>(memoire) +
           4 * static_cast<std::size_t>(flottant);
}

void EcritFloat(Octets& o, std::size_t octet, float v)
{
    std::memcpy(o.data() + octet, &v, 4);
}
float LitFloat(const Octets& o, std::size_t octet)
{
    float v;
    std::memcpy(&v, o.data() + octet, 4);
    return v;
}
} // namespace

class ChunkChargement : public HoteFixture
{
protected:
    Octets Chunk(AEffect* effet)
    {
        void* donnees = nullptr;
        const VstIntPtr n = mHote.Dispatch(effet, effGetChunk, 0, 0, &donnees);
        EXPECT_EQ(n, 98368);
        const auto* p = static_cast<const unsigned char*>(donnees);
        return Octets(p, p + n);
    }
    void Charge(AEffect* effet, Octets o)
    {
        // The host's copy may sit anywhere: hand it over from an odd address.
        Octets tampon(o.size() + 1);
        std::memcpy(tampon.data() + 1, o.data(), o.size());
        EXPECT_EQ(mHote.Dispatch(effet, effSetChunk, 0, static_cast<VstIntPtr>(o.size()), tampon.data() + 1),
                  0);
    }
    // A project with many parameters away from their defaults, in both memories.
    void Regle(AEffect* effet)
    {
        for (int memoire = 1; memoire >= 0; --memoire)
        {
            effet->setParameter(effet, 318, static_cast<float>(memoire)); // the A/B selector
            for (int i = 0; i <= 317; ++i)
                if (i != 10 && i != 19 && i != 229 && i != 242 && i != 243 && i != 300 && i != 314 &&
                    i != 315)
                    effet->setParameter(effet, i, static_cast<float>((i * 37 + memoire * 11) % 100) / 99.0f);
        }
    }
};

TEST_F(ChunkChargement, OwnChunkReloadsExactlyInANewInstance)
{
    Regle(mEffet);
    const Octets sauve = Chunk(mEffet);
    EXPECT_EQ(LitFloat(sauve, 4 * 24533), 0.0f);

    AEffect* autre = mHote.Cree();
    ASSERT_NE(autre, nullptr);
    const Octets neuf = Chunk(autre);
    int changes = 0;
    for (std::size_t i = 0; i < sauve.size(); i += 4)
        changes += std::memcmp(&sauve[i], &neuf[i], 4) != 0 ? 1 : 0;
    ASSERT_GT(changes, 400); // the project really differs from a new instance
    Charge(autre, sauve);
    const Octets recharge = Chunk(autre);

    // What a load sets by itself: pitch-bend position (322) and sequencer record (334) of each memory,
    // the zoom fields (3421, 3422) it leaves at their reset, the pattern sort choice and
    // EXPRESSION_AS_AFTER; the options that the chunk does not carry; and the LFO types (129, 130) of
    // the current memory, whose triangles (179, 185) this project has off.
    std::set<std::size_t> fixes = {4 * 24546, 4 * 24560, Record(0, 129), Record(0, 130)};
    for (int f = 24534; f <= 24542; ++f)
        fixes.insert(4 * static_cast<std::size_t>(f));
    fixes.insert(4 * 24547);
    for (int m = 0; m < 2; ++m)
        for (int f : {322, 334, 3421, 3422})
            fixes.insert(Record(m, f));
    int differences = 0;
    for (std::size_t i = 0; i < sauve.size(); i += 4)
        if (!fixes.count(i) && std::memcmp(&sauve[i], &recharge[i], 4) != 0)
        {
            ADD_FAILURE() << "float " << i / 4 << ": " << LitFloat(sauve, i) << " became "
                          << LitFloat(recharge, i);
            if (++differences > 10) break;
        }
    EXPECT_EQ(LitFloat(recharge, 4 * 24546), 6.0f);
    EXPECT_EQ(LitFloat(recharge, Record(0, 129)), 1.0f);
    EXPECT_EQ(LitFloat(recharge, Record(0, 130)), 1.0f);
    // The reprogramming the load leaves to the plug-in's timer changes nothing more: the project the
    // host reads back at once is the one it saves later.
    AttendTimerPlugin();
    const Octets plusTard = Chunk(autre);
    for (std::size_t i = 0; i < recharge.size(); i += 4)
        if (std::memcmp(&recharge[i], &plusTard[i], 4) != 0)
        {
            ADD_FAILURE() << "float " << i / 4 << ": " << LitFloat(recharge, i) << " became "
                          << LitFloat(plusTard, i) << " after the timer";
            if (++differences > 10) break;
        }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(LitFloat(recharge, 0)), 0x40233333u);
    // The values the host sees agree too.
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(autre->getParameter(autre, i), mEffet->getParameter(mEffet, i)) << i;
    mHote.Ferme(autre);
}

TEST_F(ChunkChargement, CraftedChunksEndAsTheRulesSay)
{
    // A project whose second knob of memory A marks whether the chunk was taken.
    mEffet->setParameter(mEffet, 1, 0.3f);
    const Octets base = Chunk(mEffet);
    const float defaut = [&]
    {
        AEffect* neuf = mHote.Cree();
        const float v = neuf->getParameter(neuf, 1);
        mHote.Ferme(neuf);
        return v;
    }();
    ASSERT_NE(defaut, 0.3f);

    struct stCas
    {
        const char* nom;
        std::function<void(Octets&)> modifie;
        bool accepte;
    };
    const auto inverse = [](Octets& o)
    {
        // Every number reversed, as a machine of the other byte order saves it; the texts stay.
        auto retourne = [&](std::size_t k)
        {
            std::swap(o[k], o[k + 3]);
            std::swap(o[k + 1], o[k + 2]);
        };
        retourne(0);
        for (int m = 0; m < 2; ++m)
        {
            for (int n = 0; n < FlottantProgramme::NombreFlottants; ++n)
                retourne(Record(m, n));
            for (std::size_t info : {offsetof(ParamProgramme_2_0, InfoPresetCourant),
                                     offsetof(ParamProgramme_2_0, InfoPatternCourant)})
            {
                retourne(Record(m, 0) + info + offsetof(InfoPreset, Favori));
                for (std::size_t c = offsetof(InfoPreset, Usine); c < offsetof(InfoPreset, Reserve); c += 4)
                    retourne(Record(m, 0) + info + c);
            }
            for (std::size_t c = offsetof(ParamProgramme_2_0, PresetEdite);
                 c < offsetof(ParamProgramme_2_0, SequenceAccord); c += 4)
                retourne(Record(m, 0) + c);
        }
        for (int f = 24533; f <= 24547; ++f)
            retourne(4 * static_cast<std::size_t>(f));
    };
    const std::vector<stCas> cas = {
        {"as saved", [](Octets&) {}, true},
        {"other byte order", inverse, true},
        {"counted value out of range", [](Octets& o) { EcritFloat(o, Record(1, 11837), 1.5f); }, false},
        {"uncounted value out of range", [](Octets& o) { EcritFloat(o, Record(1, 125), 45.0f); }, true},
        {"text failing the check",
         [](Octets& o) { o[Record(0, 0) + offsetof(ParamProgramme_2_0, NomProgramme)] = '#'; }, false},
        {"unknown version", [](Octets& o) { EcritFloat(o, 0, 4.2f); }, false},
        {"version NaN", [](Octets& o) { EcritFloat(o, 0, std::bit_cast<float>(0x7fc00000u)); }, false},
        {"shorter than its layout", [](Octets& o) { o.resize(50000); }, false},
    };
    for (const stCas& c : cas)
    {
        Octets o = base;
        c.modifie(o);
        mEffet->setParameter(mEffet, 1, 0.6f);
        Charge(mEffet, o);
        const Octets apres = Chunk(mEffet);
        EXPECT_EQ(mEffet->getParameter(mEffet, 1), c.accepte ? 0.3f : defaut) << c.nom;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(LitFloat(apres, 0)), 0x40233333u) << c.nom;
        EXPECT_EQ(LitFloat(apres, 4 * 24546), 6.0f) << c.nom;
        EXPECT_EQ(LitFloat(apres, 4 * 24560), 0.0f) << c.nom;
        if (!c.accepte)
        {
            EXPECT_EQ(LitFloat(apres, 4 * 24533), 0.0f) << c.nom; // program A current
        }
    }
    // The uncounted value came through clamped.
    Octets o = base;
    EcritFloat(o, Record(0, 125), 45.0f);
    Charge(mEffet, o);
    EXPECT_EQ(LitFloat(Chunk(mEffet), Record(0, 125)), 30.0f);
}

TEST_F(ChunkChargement, TinyOrMissingChunksChangeNothing)
{
    mEffet->setParameter(mEffet, 1, 0.3f);
    const Octets avant = Chunk(mEffet);
    unsigned char trois[3] = {0x33, 0x33, 0x23};
    EXPECT_EQ(Dispatch(effSetChunk, 0, 3, trois), 1);
    Dispatch(effSetChunk, 0, 98368, nullptr);
    Dispatch(effSetChunk, 0, -5, trois);
    EXPECT_EQ(Chunk(mEffet), avant);
    EXPECT_EQ(mEffet->getParameter(mEffet, 1), 0.3f);
}

namespace
{
// Plays a held C major chord once the start-up (or load) program change is over and returns the RMS
// level of its steady part.
double NiveauAccord(CHoteVst& hote, AEffect* effet)
{
    std::vector<float> g, d;
    hote.Dispatch(effet, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    hote.Dispatch(effet, effMainsChanged, 0, 1);
    hote.Rend(effet, g, d, 8192); // the program-change fade out
    AttendTimerPlugin();          // the timer reprograms the engine
    hote.Rend(effet, g, d, 8192); // and the fade back in
    hote.EnvoieMidi(effet, {{0, 0x90, 60, 100}, {0, 0x90, 64, 100}, {0, 0x90, 67, 100}});
    hote.Rend(effet, g, d, 22050);
    hote.Rend(effet, g, d, 88200);
    double somme = 0.0;
    for (std::size_t i = 0; i < g.size(); ++i)
        somme += static_cast<double>(g[i]) * g[i] + static_cast<double>(d[i]) * d[i];
    return std::sqrt(somme / (2.0 * static_cast<double>(g.size())));
}
} // namespace

TEST_F(ChunkChargement, HeldChordSoundsTheSameAfterTheReload)
{
    mEffet->setParameter(mEffet, 8, 0.8f); // output level
    const double avant = NiveauAccord(mHote, mEffet);
    const Octets sauve = Chunk(mEffet);
    AEffect* autre = mHote.Cree();
    ASSERT_NE(autre, nullptr);
    Charge(autre, sauve);
    const double apres = NiveauAccord(mHote, autre);
    mHote.Ferme(autre);
    ASSERT_GT(avant, 1e-4); // the chord is heard
    // Instances differ by their free-running phases and drift: their chord levels spread by about
    // 15 % either way. A reload that left the output faded, silent or on other programs shows far
    // beyond that.
    EXPECT_NEAR(apres, avant, 0.35 * avant);
}
