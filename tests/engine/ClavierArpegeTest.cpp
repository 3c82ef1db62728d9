// The arpeggiator of keyboard 0: held keys to played notes and their times for every walk, octaves,
// swing, gate lengths, the step limit, the held-key update types, start and stop, the rate-change
// release, the poly chord transpositions and the voices-per-step limit.

#include "ClavierFixture.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace
{
constexpr double kMsParTrame = 44.0 / 44.1;
constexpr int kMonte = 0, kDescend = 1, kMonteDescend = 2, kAleatoire = 3;
} // namespace

class ArpFixture : public ClavierFixture
{
protected:
    struct stDepart
    {
        long trame;
        int note;
    };
    struct stDuree
    {
        int note;
        long trames;
    };

    // Mono or poly, a walk, octaves and type; 4 Hz, no swing, gate 0.5, free clock.
    void Arp(int poly, int direction, int octaves = 1, int type = 5)
    {
        g.SetArpeggiator(0, 1, poly, 0, 0, direction, octaves, 0, type);
        g.SetArpeggiatorRate(0, 4.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
    }
    // One frame of the keyboards with the sequencer's tick, recording note starts and gate lengths.
    void Trame(int tick = 0)
    {
        g.LissageControles(tick, 1);
        for (int v = 0; v < CGestionClaviers::kNbrVoix; ++v)
        {
            const bool gate = Gate(v) > 0.0f;
            if (Trigger(v) > 0.0f)
            {
                departs.push_back({t, g.NumNoteTrig(v, 0)});
                debut[v] = t;
                noteVoie[v] = g.NumNoteTrig(v, 0);
            }
            if (gateAvant[v] && !gate && debut[v] >= 0) durees.push_back({noteVoie[v], t - debut[v]});
            gateAvant[v] = gate;
        }
        g.ReInitTrigg();
        ++t;
    }
    void Trames(long n)
    {
        for (long i = 0; i < n; ++i)
            Trame();
    }
    std::vector<int> Notes(std::size_t premier = 0) const
    {
        std::vector<int> r;
        for (std::size_t i = premier; i < departs.size(); ++i)
            r.push_back(departs[i].note);
        return r;
    }
    int Sonnantes() const
    {
        int n = 0;
        for (bool b : gateAvant)
            n += b ? 1 : 0;
        return n;
    }

    long t = 0;
    std::vector<stDepart> departs;
    std::vector<stDuree> durees;
    long debut[CGestionClaviers::kNbrVoix] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int noteVoie[CGestionClaviers::kNbrVoix] = {};
    bool gateAvant[CGestionClaviers::kNbrVoix] = {};
};

TEST_F(ArpFixture, MonoWalksOverTheOctaves)
{
    struct Cas
    {
        const char* nom;
        int direction;
        int octaves;
        std::vector<int> attendu;
    };
    const Cas cas[] = {
        {"up, 2 octaves", kMonte, 2, {60, 64, 67, 72, 76, 79, 60, 64}},
        {"down, 2 octaves", kDescend, 2, {67, 64, 60, 79, 76, 72, 67, 64}},
        {"up-down", kMonteDescend, 1, {60, 64, 67, 64, 60, 64, 67, 64}},
        {"up-down, 2 octaves", kMonteDescend, 2, {60, 64, 67, 64, 72, 76, 79, 76}},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.nom);
        SetUp();
        departs.clear();
        Arp(0, c.direction, c.octaves);
        On(60);
        On(64);
        On(67);
        Trames(static_cast<long>(7.5 * 250.0 / kMsParTrame));
        EXPECT_EQ(Notes(), c.attendu);
    }
}

TEST_F(ArpFixture, StepTimesAndGateLengths)
{
    Arp(0, kMonte, 1);
    On(60);
    On(64);
    On(67);
    Trames(static_cast<long>(2100.0 / kMsParTrame));
    ASSERT_GE(departs.size(), 8u);
    EXPECT_EQ(departs[0].trame, 0); // the first step plays at once
    for (std::size_t i = 1; i < departs.size(); ++i)
        EXPECT_NEAR((departs[i].trame - departs[0].trame) * kMsParTrame, 250.0 * static_cast<double>(i), 1.0);
    ASSERT_GE(durees.size(), 7u);
    for (const stDuree& d : durees)
        EXPECT_NEAR(d.trames * kMsParTrame, 125.0, 2.0 * kMsParTrame);
}

TEST_F(ArpFixture, SwingAlternatesLongAndShortGaps)
{
    g.SetArpeggiator(0, 1, 0, 0, 0, kMonte, 1, 0, 5);
    g.SetArpeggiatorRate(0, 4.0f, 1.0, 120.0f, 0, 0.5f, 0.5f);
    On(60);
    On(64);
    Trames(static_cast<long>(1600.0 / kMsParTrame));
    ASSERT_GE(departs.size(), 6u);
    EXPECT_EQ(departs[0].trame, 0);
    for (std::size_t i = 1; i < departs.size(); ++i)
    {
        const double ecart = (departs[i].trame - departs[i - 1].trame) * kMsParTrame;
        EXPECT_NEAR(ecart, i % 2 == 1 ? 312.5 : 187.5, 1.5) << i;
    }
}

TEST_F(ArpFixture, RandomWalkPlaysOnlyHeldKeysInTheOctaves)
{
    for (int poly : {0, 1})
    {
        SCOPED_TRACE(poly);
        SetUp();
        departs.clear();
        Arp(poly, kAleatoire, 3);
        if (poly) g.SetArpeggiatorChordSequence(0, "0");
        for (int n : {50, 53, 55, 57})
            On(n);
        Trames(static_cast<long>(40 * 250.0 / kMsParTrame));
        ASSERT_GE(departs.size(), 40u);
        std::set<int> vues;
        for (int note : Notes())
        {
            const int base = ((note - 50) % 12 + 12) % 12 + 50;
            const int octave = (note - base) / 12;
            EXPECT_TRUE(base == 50 || base == 53 || base == 55 || base == 57) << note;
            EXPECT_GE(octave, 0);
            EXPECT_LE(octave, 2);
            vues.insert(note);
        }
        EXPECT_GE(vues.size(), 4u);
    }
}

TEST_F(ArpFixture, StepLimitRestartsTheWalk)
{
    struct Cas
    {
        int direction;
        std::vector<int> attendu;
    };
    const Cas cas[] = {
        {kMonte, {60, 64, 60, 64, 60, 64}},
        {kDescend, {67, 64, 67, 64, 67, 64}},
        {kMonteDescend, {60, 64, 60, 64, 60, 64}},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.direction);
        SetUp();
        departs.clear();
        Arp(0, c.direction, 1);
        g.SetArpeggiatorNbrStep(0, 2);
        On(60);
        On(64);
        On(67);
        Trames(static_cast<long>(5.5 * 250.0 / kMsParTrame));
        EXPECT_EQ(Notes(), c.attendu);
    }
}

TEST_F(ArpFixture, HeldKeyUpdateTypes)
{
    // Types 4 and 5: releasing every key stops the notes at once; the next key starts a new pattern.
    for (int type : {4, 5})
    {
        SCOPED_TRACE(type);
        SetUp();
        departs.clear();
        Arp(0, kMonte, 1, type);
        On(60);
        On(64);
        Trames(static_cast<long>(1.5 * 250.0 / kMsParTrame)); // 60, 64
        Off(60);
        Off(64);
        Trame();
        EXPECT_EQ(Sonnantes(), 0);
        On(67);
        On(62);
        const std::size_t premier = departs.size();
        Trames(static_cast<long>(1.5 * 250.0 / kMsParTrame));
        EXPECT_EQ(Notes(premier), (std::vector<int>{62, 67}));
    }
    // Type 6: a key pressed while a pattern runs joins when the cycle ends.
    SetUp();
    departs.clear();
    Arp(0, kMonte, 1, 6);
    On(60);
    On(64);
    On(67);
    Trames(static_cast<long>(0.5 * 250.0 / kMsParTrame)); // 60
    On(62);
    Trames(static_cast<long>(6.0 * 250.0 / kMsParTrame));
    EXPECT_EQ(Notes(), (std::vector<int>{60, 64, 67, 60, 62, 64, 67}));
}

TEST_F(ArpFixture, StartReleasesNormalNotesAndStopReplaysHeldKeys)
{
    On(60);
    On(64);
    Trame();
    EXPECT_EQ(Sonnantes(), 2);
    Arp(0, kMonte, 1);
    departs.clear();
    Trame();
    // Only the arpeggiator's first note sounds; the keys stay held.
    EXPECT_EQ(Sonnantes(), 1);
    EXPECT_EQ(Notes(), (std::vector<int>{60}));
    EXPECT_EQ(k().NbrTouchesTenues(), 2);
    // A request that finds it running releases nothing.
    g.SetArpeggiator(0, 1, 0, 0, 0, kMonte, 1, 0, 5);
    Trames(10);
    EXPECT_EQ(Sonnantes(), 1);
    // Released keys do not sound on stop; held ones do.
    Off(60);
    On(67);
    Trames(300);
    g.SetArpeggiator(0, 0, 0, 0, 0, kMonte, 1, 0, 5);
    departs.clear();
    Trame();
    std::set<int> sonnantes;
    for (auto [v, note] : ClavierFixture::Sonnantes())
        sonnantes.insert(note);
    EXPECT_EQ(sonnantes, (std::set<int>{64, 67}));
}

TEST_F(ArpFixture, RateChangeReleasesTheSoundingNote)
{
    Arp(0, kMonte, 1);
    On(60);
    Trame();
    EXPECT_EQ(Sonnantes(), 1);
    g.SetArpeggiatorRate(0, 2.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
    Trame();
    EXPECT_EQ(Sonnantes(), 0);
    // Poly as well.
    SetUp();
    Arp(1, kMonte, 1);
    On(60);
    On(64);
    Trame();
    EXPECT_EQ(Sonnantes(), 2);
    g.SetArpeggiatorRate(0, 2.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
    Trame();
    EXPECT_EQ(Sonnantes(), 0);
}

TEST_F(ArpFixture, PolyChordTranspositions)
{
    struct Cas
    {
        const char* texte;
        std::vector<int> attendu;
    };
    const Cas cas[] = {
        {"047", {60, 64, 64, 68, 67, 71, 60, 64}},
        {"abc", {70, 74, 71, 75, 72, 76, 70, 74}},
        {"", {60, 64, 60, 64, 60, 64, 60, 64}},    // empty counts as "0"
        {"0x?", {60, 64, 60, 64, 60, 64, 60, 64}}, // other characters count as 0
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(c.texte);
        SetUp();
        departs.clear();
        Arp(1, kMonte, 1);
        g.SetArpeggiatorChordSequence(0, c.texte);
        On(60);
        On(64);
        Trames(static_cast<long>(3.5 * 250.0 / kMsParTrame));
        std::vector<int> notes = Notes();
        for (std::size_t i = 0; i + 1 < notes.size(); i += 2)
            if (notes[i] > notes[i + 1]) std::swap(notes[i], notes[i + 1]);
        EXPECT_EQ(notes, c.attendu);
    }
    // A long text is cut at 31 characters and the walk stays inside it.
    SetUp();
    departs.clear();
    Arp(1, kDescend, 1);
    g.SetArpeggiatorChordSequence(0, std::string(40, '1').c_str());
    On(60);
    Trames(static_cast<long>(40 * 250.0 / kMsParTrame));
    for (int note : Notes())
        EXPECT_EQ(note, 61);
}

TEST_F(ArpFixture, PolyVoicesPerStepAndNoHangingNotes)
{
    g.TypeClavier(0, 0, 2); // two voices per note on eight voices: four keys per step
    g.SetArpeggiator(0, 1, 1, 0, 0, kMonte, 1, 0, 5);
    g.SetArpeggiatorRate(0, 20.0f, 1.0, 120.0f, 0, 0.9f, 0.97f); // gates longer than the short steps
    for (int n : {48, 50, 52, 53, 55, 57})
        On(n);
    std::size_t avant = 0;
    int maxSonnantes = 0;
    for (int i = 0; i < 2000; ++i)
    {
        Trame();
        if (departs.size() > avant)
        {
            std::set<int> notes;
            for (std::size_t j = avant; j < departs.size(); ++j)
                notes.insert(departs[j].note);
            EXPECT_LE(notes.size(), 4u);
            avant = departs.size();
        }
        maxSonnantes = std::max(maxSonnantes, Sonnantes());
    }
    EXPECT_LE(maxSonnantes, 8);
    // Switching off leaves exactly the held keys' voices.
    g.SetArpeggiator(0, 0, 1, 0, 0, kMonte, 1, 0, 5);
    for (int n : {48, 50, 52, 53, 55, 57})
        Off(n);
    Trame();
    EXPECT_EQ(Sonnantes(), 0);
}

TEST_F(ArpFixture, SequencerTicksAndStoppedClock)
{
    Arp(0, kMonte, 1);
    g.SetArpegiatorAutonome(0);
    On(60);
    On(64);
    Trames(600);
    EXPECT_TRUE(departs.empty()); // no tick, no step
    Trame(1);
    Trames(5);
    Trame(1);
    EXPECT_EQ(Notes(), (std::vector<int>{60, 64}));
    EXPECT_EQ(departs[1].trame - departs[0].trame, 6);

    // A frequency of 0 never ticks; its gate is the largest count. Non-finite settings are ignored.
    SetUp();
    departs.clear();
    Arp(0, kMonte, 1);
    g.SetArpeggiatorRate(0, 0.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
    EXPECT_EQ(k().ArpGateTrames(), std::numeric_limits<int>::max());
    On(60);
    Trames(100);
    EXPECT_TRUE(departs.empty());
    g.SetArpeggiatorRate(0, 4.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
    const int gate = k().ArpGateTrames();
    g.SetArpeggiatorRate(0, std::numeric_limits<float>::quiet_NaN(), 1.0, 120.0f, 0, 0.0f, 0.5f);
    g.SetArpeggiatorRate(0, 4.0f, 1.0, 120.0f, 0, std::numeric_limits<float>::infinity(), 0.5f);
    EXPECT_EQ(k().ArpGateTrames(), gate);
    // Synced: tempo 120, factor -2: 1 step per second.
    g.SetArpeggiatorRate(0, 9.0f, -2.0, 120.0f, 1, 0.0f, 0.5f);
    EXPECT_EQ(k().ArpGateTrames(), static_cast<int>(500.0 / kMsParTrame));
}
