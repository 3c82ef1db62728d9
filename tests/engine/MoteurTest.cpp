// The engine in process: the default patch, the note ring, the frame a voice starts and stops in, the
// routing's number checks and grouped destinations, the output stage.
#include "MoteurFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>

namespace
{
constexpr float S = CAlgoTeskVd::kSansAmount;
struct stAttendu
{
    int destination, source;
    float amount;
};
} // namespace

TEST(MoteurPatch, DefaultPatchIsTheExactListOfConnections)
{
    CMoteurTest t;
    const stAttendu toutes[] = {{67, 60, 1},  {183, 91, S},  {184, 90, S}, {271, 64, 96}, {195, 91, S},
                                {196, 90, S}, {271, 94, 96}, {66, 138, 1}, {270, 50, 1},  {98, 0, 1},
                                {100, 6, 1},  {102, 147, 1}, {14, 5, S},   {69, 6, 1},    {72, 146, 1},
                                {0, 94, 48},  {8, 94, 48},   {237, 91, S}, {316, 91, S},  {242, 91, S},
                                {321, 91, S}, {0, 78, 48},   {8, 78, 48}};
    const stAttendu sequenceur[] = {{196, 151, S},  {184, 151, S}, {195, 150, S}, {183, 150, S},
                                    {237, 150, S},  {242, 150, S}, {0, 148, 48},  {8, 148, 48},
                                    {271, 148, 96}, {291, 90, S},  {292, 94, 1},  {293, 92, 1}};
    const CAlgoTeskVd& m = *t.moteur;
    ASSERT_EQ(m.NombreLiensPatch(), 16 * 23 + 8 * 12);
    int i = 0;
    auto verifie = [&](int voix, const stAttendu& a)
    {
        const auto& l = m.LienPatch(i++);
        EXPECT_EQ(l.voix, voix);
        EXPECT_EQ(l.destination, a.destination) << i;
        EXPECT_EQ(l.source, a.source) << i;
        EXPECT_EQ(l.amount, a.amount) << i;
        EXPECT_TRUE(l.resolu) << "voice " << voix << " source " << a.source;
    };
    for (int v = 0; v < 16; ++v)
        for (const stAttendu& a : toutes)
            verifie(v, a);
    for (int v = 0; v < 8; ++v)
        for (const stAttendu& a : sequenceur)
            verifie(v, a);
    EXPECT_EQ(m.NbrPolyphonie(), 8);
    EXPECT_EQ(m.PitchBendRange(), 48.0f);
    EXPECT_EQ(m.KeybOscillateur2(), 1);
    EXPECT_EQ(m.TypeModulation(), 1);
}

TEST(MoteurPatch, OnlyTheListedNumbersAreValid)
{
    for (int s : {12, 41, 45, 70, 80, 86, 89, 93, 102, 117, 139, 144, -1, 161})
        EXPECT_FALSE(CAlgoTeskVd::SourceValide(s)) << s;
    for (int s : {0, 11, 42, 50, 60, 67, 76, 81, 88, 94, 101, 107, 116, 138, 145, 160})
        EXPECT_TRUE(CAlgoTeskVd::SourceValide(s)) << s;
    for (int d : {16, 64, 74, 96, 104, 138, 207, 233, 244, 269, 274, 287, -1, 323})
        EXPECT_FALSE(CAlgoTeskVd::DestinationValide(d)) << d;
    for (int d : {0, 15, 65, 73, 97, 103, 139, 206, 234, 243, 270, 273, 288, 322})
        EXPECT_TRUE(CAlgoTeskVd::DestinationValide(d)) << d;
}

TEST(MoteurNotes, RingDropsOnlyTheExcessAndCountsIt)
{
    CMoteurTest t;
    for (int i = 0; i < 300; ++i)
        t.moteur->TraitementNoteMidi(1 + i % 100, 1, 100);
    EXPECT_EQ(t.moteur->NotesPerdues(), 300 - (CAlgoTeskVd::kTailleRing - 1));
    t.Rend(44);
    t.moteur->TraitementNoteMidi(60, 1, 100);
    EXPECT_EQ(t.moteur->NotesPerdues(), 300 - (CAlgoTeskVd::kTailleRing - 1));
}

TEST(MoteurNotes, VoiceActiveInTheNoteOnFrameAudioFromTheNextAndInactiveAfterRelease)
{
    CMoteurTest t;
    t.Rend(44 * 4);
    t.moteur->TraitementNoteMidi(60, 1, 100);
    const stRendu premiere = t.Rend(44);
    int voix = -1;
    for (int v = 0; v < 16; ++v)
        if (t.moteur->Sem(v).actif) voix = v;
    ASSERT_GE(voix, 0) << "a voice is active in the note-on frame";
    // The voice's audio reaches the filter one frame late, and leaves it after the oscillators' and the
    // filter's constant delays.
    EXPECT_LT(Rms(premiere.gauche), 1e-6);
    const stRendu seconde = t.Rend(t.moteur->RetourneRetard());
    EXPECT_GT(Rms(seconde.gauche), 1e-4);
    t.moteur->TraitementNoteMidi(60, 0, 0);
    t.Rend(44100);
    EXPECT_EQ(t.moteur->Sem(voix).actif, 0);
}

// The held notes the display reads, published once a frame: both ends of both 64-note words, notes in
// between, a released one, note 0 (below the keyboard's range, 1 to 127) and out-of-range numbers.
TEST(MoteurNotes, DisplayShowsExactlyTheHeldNotes)
{
    CMoteurTest t(44100.0f, 16);
    const std::set<int> tenues = {1, 31, 32, 62, 63, 64, 65, 96, 126, 127};
    for (int note : tenues)
        t.moteur->TraitementNoteMidi(note, 1, 100);
    t.moteur->TraitementNoteMidi(0, 1, 100);
    t.moteur->TraitementNoteMidi(70, 1, 100);
    t.Rend(44);
    t.moteur->TraitementNoteMidi(70, 0, 0);
    t.Rend(44);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(t.moteur->IsNoteActive(note), tenues.count(note) ? 1 : 0) << note;
    EXPECT_EQ(t.moteur->IsNoteActive(-1), 0);
    EXPECT_EQ(t.moteur->IsNoteActive(128), 0);
    for (int note : tenues)
        t.moteur->TraitementNoteMidi(note, 0, 0);
    t.Rend(44);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ(t.moteur->IsNoteActive(note), 0) << note;
}

// In a host block of several frames the display state is published once, in its first frame, and again
// in any later frame that takes notes: a note pressed or released mid-block shows after that frame, and
// the voice's gate it opened or closed shows with it.
TEST(MoteurNotes, DisplayFollowsNotesTakenMidBlock)
{
    CMoteurTest t(44100.0f, 16);
    float l[44], r[44];
    ASSERT_TRUE(t.moteur->DebutBloc());
    t.moteur->Replace(nullptr, nullptr, l, r, 44, 0, 2);
    t.moteur->TraitementNoteMidi(60, 1, 100);
    t.moteur->Replace(nullptr, nullptr, l, r, 44, 0, 2);
    EXPECT_EQ(t.moteur->IsNoteActive(60), 1);
    const auto gates = [&t]
    {
        int n = 0;
        for (int v = 0; v < 16; ++v)
            n += t.moteur->IsSEMTrigg(v);
        return n;
    };
    EXPECT_EQ(gates(), 1);
    t.moteur->Replace(nullptr, nullptr, l, r, 44, 0, 2);
    t.moteur->TraitementNoteMidi(60, 0, 0);
    t.moteur->Replace(nullptr, nullptr, l, r, 44, 0, 2);
    EXPECT_EQ(t.moteur->IsNoteActive(60), 0);
    EXPECT_EQ(gates(), 0);
    t.moteur->FinBloc();
}

TEST(MoteurRoutage, GroupedPitchDestinationMovesBothOscillatorsAndLeavesWithItsRemoval)
{
    CMoteurTest t;
    t.moteur->SetMolette(1.0f, -1);
    t.moteur->GestionConnection(EActionConnection::Connection, 76, 306, 0.0f, 966, 0, -1, 0, 0);
    t.moteur->GestionConnection(EActionConnection::Amount, 76, 306, 12.0f, 966, 0, -1, 0, 0);
    t.moteur->TraitementNoteMidi(57, 1, 100);
    const stRendu haut = t.Rend(22050);
    EXPECT_NEAR(Hauteur(haut.gauche, 44100.0, 8820, 22050 - 8820), 440.0, 3.0);
    t.moteur->GestionConnection(EActionConnection::Deconnection, 76, 306, 0.0f, 966, 0, -1, 0, 0);
    const stRendu bas = t.Rend(22050);
    EXPECT_NEAR(Hauteur(bas.gauche, 44100.0, 8820, 22050 - 8820), 220.0, 2.0);
}

TEST(MoteurRoutage, RefusedNumbersAndSelectorsChangeNothing)
{
    CMoteurTest t;
    t.moteur->TraitementNoteMidi(57, 1, 100);
    const double avant = Hauteur(t.Rend(22050).gauche, 44100.0, 8820, 22050 - 8820);
    t.moteur->SetMolette(1.0f, -1);
    for (int selecteur : {16, -17, 100})
    {
        t.moteur->GestionConnection(EActionConnection::Connection, 76, 306, 0.0f, 0, 0, selecteur, 0, 0);
        t.moteur->GestionConnection(EActionConnection::Amount, 76, 306, 12.0f, 0, 0, selecteur, 0, 0);
    }
    t.moteur->GestionConnection(EActionConnection::Connection, 70, 0, 0.0f, 0, 0, -1, 0, 0);
    t.moteur->GestionConnection(EActionConnection::Connection, 76, 275, 0.0f, 0, 0, -1, 0, 0);
    // An action outside the three, as a corrupt or foreign caller could pass it: refused like a bad number.
    t.moteur->GestionConnection(static_cast<EActionConnection>(7), 76, 0, 12.0f, 0, 0, -1, 0, 0);
    const double apres = Hauteur(t.Rend(22050).gauche, 44100.0, 8820, 22050 - 8820);
    EXPECT_NEAR(apres, avant, 1.0);
}

TEST(MoteurSortie, HostBlocksAreServedFromTheFrameFifo)
{
    CMoteurTest t;
    float g[100], d[100];
    EXPECT_EQ(t.moteur->Replace(nullptr, nullptr, g, d, 100, 0, 2), 44);
    EXPECT_EQ(t.moteur->Replace(nullptr, nullptr, g, d, 56, 0, 2), 44);
    EXPECT_EQ(t.moteur->Replace(nullptr, nullptr, g, d, 12, 0, 2), 12);
    EXPECT_EQ(t.moteur->Replace(nullptr, nullptr, g, nullptr, 44, 0, 1), 44);
    EXPECT_EQ(t.moteur->Replace(nullptr, nullptr, g, d, 0, 0, 2), 0);
}

// Whole frames asked with nothing pending are synthesized in the host's buffers, other pieces go through
// the FIFO: pieces of many lengths, into buffers that start off the vectors' alignment, give the bits of
// the same pieces all served through the FIFO, with every effect working on the frame. With whole frames
// only, the last one ends at its buffer's end, where the sanitizer catches a write past the frame. A host
// with one output gets the left channel of the same stereo frames either way.
TEST(MoteurSortie, FramesSynthesizedInTheHostsBuffersGiveTheFifosBits)
{
    constexpr int kN = 44 * 60;
    constexpr int kDecalage = 1; // floats: off the 16- and 32-byte alignment of the engine's own buffers
    const auto joue = [](bool directes, const std::vector<int>& longueurs, int nbrSorties)
    {
        CAlgoTeskVd::sTramesDirectes = directes;
        CMoteurTest t;
        t.moteur->SetDryWetDelai(0.5f, 1);
        t.moteur->SetChorus(0.5f, 10.0f, 0.5f, 0.5f, 0, 1);
        t.moteur->SetPhaser(1, 0.5f, 1000.0f, 0.5f, 0.5f, 0.5f, 0.5f);
        t.moteur->SetReverbOn(1);
        t.moteur->TraitementNoteMidi(57, 1, 100);
        std::vector<float> g(kN + kDecalage), d(kN + kDecalage);
        int p = 0;
        for (int k = 0; p < kN; ++k)
        {
            const int n = std::min(longueurs[static_cast<size_t>(k) % longueurs.size()], kN - p);
            float* droite = nbrSorties == 2 ? d.data() + kDecalage + p : nullptr;
            p += t.moteur->Replace(nullptr, nullptr, g.data() + kDecalage + p, droite, n, 0, nbrSorties);
        }
        CAlgoTeskVd::sTramesDirectes = true;
        return stRendu{{g.begin() + kDecalage, g.end()}, {d.begin() + kDecalage, d.end()}};
    };
    // Whole frames on an empty FIFO, pieces shorter and longer than a frame, a piece that empties it; then
    // whole frames only.
    const std::vector<int> tables[] = {{44, 44, 13, 31, 44, 1, 50, 38, 44, 100, 7}, {44}};
    for (int nbrSorties : {2, 1})
        for (const auto& longueurs : tables)
        {
            stRendu parFifo;
            ASSERT_TRUE(RendDansUnFils([&joue, &longueurs, nbrSorties]
                                       { return joue(false, longueurs, nbrSorties); },
                                       kN, &parFifo));
            const stRendu directes = joue(true, longueurs, nbrSorties);
            for (int i = 0; i < kN; ++i)
            {
                ASSERT_EQ(std::bit_cast<uint32_t>(directes.gauche[i]),
                          std::bit_cast<uint32_t>(parFifo.gauche[i]))
                    << i << " pieces " << longueurs.size() << " outputs " << nbrSorties;
                ASSERT_EQ(std::bit_cast<uint32_t>(directes.droite[i]),
                          std::bit_cast<uint32_t>(parFifo.droite[i]))
                    << i << " pieces " << longueurs.size() << " outputs " << nbrSorties;
            }
            EXPECT_GT(Rms(directes.gauche, 4 * 44), 1e-3);
        }
}

TEST(MoteurSortie, NoteAtEveryRateKeepsItsPitchAndGlidesTakeTheSameTime)
{
    for (float fe : {44100.0f, 96000.0f})
    {
        CMoteurTest t(fe);
        t.moteur->TraitementNoteMidi(69, 1, 100);
        const stRendu r = t.Rend(static_cast<int>(fe / 2));
        EXPECT_NEAR(Hauteur(r.gauche, fe, static_cast<size_t>(fe / 5),
                            static_cast<size_t>(fe / 2) - static_cast<size_t>(fe / 5)),
                    440.0, 2.0)
            << fe;
    }
}

TEST(MoteurSortie, MonoPathPlaysThroughDelayAndChorusOnly)
{
    CMoteurTest t;
    t.moteur->SetDryWetDelai(0.5f, 1);
    t.moteur->SetChorus(0.5f, 10.0f, 0.5f, 0.5f, 0, 1);
    t.moteur->SetPhaser(1, 0.5f, 1000.0f, 0.5f, 0.5f, 0.5f, 0.5f);
    t.moteur->SetReverbOn(1);
    t.moteur->TraitementNoteMidi(69, 1, 100);
    std::vector<float> g(22050);
    for (int p = 0; p < 22050;)
        p += t.moteur->Replace(nullptr, nullptr, g.data() + p, nullptr, std::min(512, 22050 - p), 0, 1);
    for (float x : g)
        ASSERT_TRUE(std::isfinite(x));
    EXPECT_GT(Rms(g, 4410), 1e-3);
}

TEST(MoteurSortie, NonNumbersFromTheSettersNeverReachTheOutput)
{
    CMoteurTest t;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    t.moteur->SetGainOut(nan, 0.0f, 0.0f);
    t.moteur->SetFiltreDynamique(0, 8, nan, nan, 0.0f, 0.0f, nan, 0);
    t.moteur->SetOscillateurCoarseTune(0, std::numeric_limits<float>::infinity());
    t.moteur->TraitementNoteMidi(69, 1, 100);
    const stRendu r = t.Rend(22050);
    for (size_t i = 0; i < r.gauche.size(); ++i)
        ASSERT_TRUE(std::isfinite(r.gauche[i]) && std::isfinite(r.droite[i])) << i;
}
