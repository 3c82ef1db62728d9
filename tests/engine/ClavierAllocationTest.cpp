// Voice allocation by play mode, unison, sustain and the voice list.
#include "ClavierFixture.h"

#include <iterator>
#include <string>

namespace
{
struct Evenement
{
    int note;
    int on;
};

struct CasAllocation
{
    const char* nom;
    int mode;
    int voixParNote;
    std::vector<Evenement> evenements;
    std::map<int, int> attendu; // gated voice -> note
    int notesSonnantes;
};

std::vector<Evenement> Appuis(std::initializer_list<int> notes)
{
    std::vector<Evenement> r;
    for (int n : notes)
        r.push_back({n, 1});
    return r;
}

std::vector<Evenement> operator+(std::vector<Evenement> a, const std::vector<Evenement>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const CasAllocation kCas[] = {
    {"CirculaireCommenceApresLaPosition", 0, 1, Appuis({60, 62, 64}), {{1, 60}, {2, 62}, {3, 64}}, 3},
    {"CirculaireVoleLaVoieSuivante",
     0,
     1,
     Appuis({60, 61, 62, 63, 64, 65, 66, 67, 68}),
     {{0, 67}, {1, 68}, {2, 61}, {3, 62}, {4, 63}, {5, 64}, {6, 65}, {7, 66}},
     8},
    {"CirculaireContinueApresUnRelachement",
     0,
     1,
     Appuis({60}) + std::vector<Evenement>{{60, 0}, {62, 1}},
     {{2, 62}},
     1},
    {"CirculaireUnissonDeux", 0, 2, Appuis({60, 62}), {{1, 60}, {2, 60}, {3, 62}, {4, 62}}, 2},
    {"ResetPrendLaPremiereLibre",
     2,
     1,
     Appuis({60, 62}) + std::vector<Evenement>{{60, 0}, {64, 1}},
     {{0, 64}, {1, 62}},
     2},
    {"ResetVoleLaPremiereVoiePourChaqueCopie",
     2,
     2,
     Appuis({60, 62, 64, 66, 68}),
     {{0, 68}, {1, 60}, {2, 62}, {3, 62}, {4, 64}, {5, 64}, {6, 66}, {7, 66}},
     4},
    {"FenetreSeptVoies",
     1,
     1,
     Appuis({60, 61, 62, 63, 64, 65, 66, 67}),
     {{0, 66}, {1, 60}, {2, 61}, {3, 62}, {4, 63}, {5, 64}, {6, 65}, {7, 67}},
     8},
    {"MemeNoteReprendSaVoie",
     3,
     1,
     Appuis({60, 62}) + std::vector<Evenement>{{60, 0}, {62, 0}, {62, 1}},
     {{1, 62}}, // 60 re-used voice 0 (released 60 after Init), 62 went to voice 1 and comes back to it
     1},
    {"AleatoireSuitLeGenerateur", 7, 1, Appuis({60, 62, 64}), {{2, 60}, {7, 62}, {1, 64}}, 3},
    {"MonoBasseGardeLaPlusBasse", 4, 1, Appuis({60, 64}), {{0, 60}}, 1},
    {"MonoBasseRelachementPasseALaTenue",
     4,
     1,
     Appuis({60, 64}) + std::vector<Evenement>{{60, 0}},
     {{0, 64}},
     1},
    {"MonoBasseDernierRelachement", 4, 1, Appuis({60, 64}) + std::vector<Evenement>{{60, 0}, {64, 0}}, {}, 0},
    {"MonoBasseNote127SansRienQuiSonne", 4, 1, Appuis({127}), {{0, 127}}, 1},
    {"MonoHauteSuitLaPlusHaute", 5, 1, Appuis({60, 64}), {{0, 64}}, 1},
    {"MonoHauteRevientALaPlusBasse", 5, 1, Appuis({60, 64}) + std::vector<Evenement>{{64, 0}}, {{0, 60}}, 1},
    {"MonoDerniereJoueChaqueNote", 6, 1, Appuis({60, 67, 64}), {{0, 64}}, 1},
    {"MonoDerniereRevientALaPlusBasseSansVoie",
     6,
     1,
     Appuis({60, 67, 64}) + std::vector<Evenement>{{64, 0}},
     {{0, 60}},
     1},
    {"MonoUnissonTrois", 6, 3, Appuis({60, 62}), {{0, 62}, {1, 62}, {2, 62}}, 1},
};

class Allocation : public ClavierFixture, public ::testing::WithParamInterface<CasAllocation>
{
};

TEST_P(Allocation, NotesLandOnTheirVoices)
{
    const CasAllocation& c = GetParam();
    g.TypeClavier(0, c.mode, c.voixParNote);
    for (const auto& e : c.evenements)
    {
        if (e.on)
            On(e.note);
        else
            Off(e.note);
        Trame();
    }
    EXPECT_EQ(Sonnantes(), c.attendu);
    EXPECT_EQ(k().NbrNotesSonnantes(), c.notesSonnantes);
}

INSTANTIATE_TEST_SUITE_P(ModesDeJeu, Allocation, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------------------------------------------------

TEST_F(ClavierFixture, StolenKeyTakesTheVoiceFreedByARelease)
{
    for (int n = 60; n <= 68; ++n)
        On(n); // 68 steals voice 1 from 60
    Off(62);   // voice 3 is freed; the held key without a voice (60) takes it, lowest first
    EXPECT_EQ(g.NumNoteTrig(3, 0), 60);
    EXPECT_GT(Gate(3), 0.0f);
    EXPECT_EQ(k().NbrNotesSonnantes(), 8);
}

TEST_F(ClavierFixture, MonoReleaseMovesTheGroupWithoutRetriggerAndTakesTheNoteOffVelocity)
{
    g.TypeClavier(0, 4, 1);
    On(60, 90);
    EXPECT_EQ(Declenchees(), std::vector<int>{0});
    On(64, 80);
    EXPECT_TRUE(Declenchees().empty());
    Off(60, 33);
    EXPECT_TRUE(Declenchees().empty());
    EXPECT_EQ(g.NumNoteTrig(0, 0), 64);
    EXPECT_EQ(k().VelociteVoie(0), 33);
}

TEST_F(ClavierFixture, MonoHighRetriggersUnlessLegato)
{
    g.TypeClavier(0, 5, 1);
    On(60);
    Declenchees();
    On(64);
    EXPECT_EQ(Declenchees(), std::vector<int>{0});
    Off(64);
    Off(60);
    g.SetLegato(1, 0);
    On(60); // nothing sounds: retriggered, pitch set at once
    EXPECT_EQ(Declenchees(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(k().PitchGlisse(0), 60.0f);
    On(64);
    EXPECT_TRUE(Declenchees().empty());
    EXPECT_EQ(g.NumNoteTrig(0, 0), 64);
}

TEST_F(ClavierFixture, SustainRetriggersTheSameVoiceAndReleasesPendingKeysOnPedalUp)
{
    g.SetFootSwitch(1, -1, -1);
    On(60);
    Off(60);
    EXPECT_EQ(Sonnantes(), (std::map<int, int>{{1, 60}}));
    Declenchees();
    On(60);
    EXPECT_EQ(Declenchees(), std::vector<int>{1});
    EXPECT_EQ(Sonnantes(), (std::map<int, int>{{1, 60}}));

    for (int n : {62, 64, 65, 67})
        On(n);
    for (int n : {64, 62, 67, 65})
        Off(n);
    // 60, released under sustain before it was pressed again, is still pending.
    EXPECT_EQ(k().NbrRelachementsEnAttente(), 5);
    EXPECT_EQ(k().NbrTouchesTenues(), 5);
    g.SetFootSwitch(0, -1, -1);
    EXPECT_TRUE(Sonnantes().empty());
    EXPECT_EQ(k().NbrTouchesTenues(), 0);
    EXPECT_EQ(k().NbrRelachementsEnAttente(), 0);
    EXPECT_EQ(k().NbrNotesSonnantes(), 0);
}

TEST_F(ClavierFixture, PendingReleaseOfAKeyClearedByAllNotesOffLeavesLaterKeysPlayable)
{
    g.SetFootSwitch(1, -1, -1);
    On(60);
    Off(60);
    Off(-1); // all notes off while the release is pending
    On(62);
    g.SetFootSwitch(0, -1, -1);
    EXPECT_EQ(Sonnantes().size(), 1u);
    Off(62);
    EXPECT_TRUE(Sonnantes().empty());
    EXPECT_EQ(k().NbrNotesSonnantes(), 0);
}

TEST_F(ClavierFixture, AllNotesOffReleasesEveryHeldKey)
{
    for (int n : {60, 64, 67})
        On(n);
    Off(-1);
    EXPECT_TRUE(Sonnantes().empty());
    EXPECT_EQ(k().NbrTouchesTenues(), 0);
    EXPECT_EQ(k().NbrNotesSonnantes(), 0);
    EXPECT_EQ(k().NoteBasse(), -1);
}

TEST_F(ClavierFixture, FilteredNotesChangeNothingButTheLowestNoteIsRecomputed)
{
    On(64);
    g.ProgrammationClavier(0, 40, 80, 3);
    g.TraitementNote(stNote{60, 1, 100, 2}); // wrong channel
    g.TraitementNote(stNote{90, 1, 100, 3}); // out of range
    g.TraitementNote(stNote{200, 1, 100, 3});
    Off(50); // not held
    EXPECT_EQ(Sonnantes(), (std::map<int, int>{{1, 64}}));
    EXPECT_EQ(k().NoteBasse(), 64);
    EXPECT_FLOAT_EQ(g.GetModuleNoteBasse(0), (64.0f - 60.0f) / 96.0f);
    EXPECT_FLOAT_EQ(g.GetModuleNoteBasse(2), 0.0f);
}

TEST_F(ClavierFixture, AftertouchReachesOnlyTheVoicesOfTheNote)
{
    On(60);
    On(64);
    g.SetAfterTouch(0.5f, 72, -1);
    EXPECT_EQ(g.AfterTouchVoie(1).brut, 0.0f);
    g.SetAfterTouch(0.5f, 60, -1);
    EXPECT_EQ(g.AfterTouchVoie(1).brut, 0.5f);
    EXPECT_EQ(g.AfterTouchVoie(2).brut, 0.0f);
    g.SetAfterTouch(0.25f, -1, -1);
    for (int v = 0; v < 8; ++v)
        EXPECT_EQ(g.AfterTouchVoie(v).brut, 0.25f);
    EXPECT_EQ(g.AfterTouchVoie(8).brut, 0.0f);
}

TEST_F(ClavierFixture, VoiceListGrowsShrinksAndStaysSorted)
{
    On(60); // voice 1
    On(62); // voice 2
    g.LiberationSEM(0, 2);
    EXPECT_EQ(Gate(2), 0.0f);
    EXPECT_FLOAT_EQ(k().PitchGlisse(2), 60.0f);
    EXPECT_EQ(g.IsAlreadyAffected(0, 2), 0);
    EXPECT_EQ(k().NbrSEM(), 7);
    for (int v : {15, 2, 9, 2, 99, -3})
        g.AffectationSEM(0, v);
    EXPECT_EQ(k().NbrSEM(), 10);
    for (int i = 1; i < k().NbrSEM(); ++i)
        EXPECT_LT(k().SEM(i - 1), k().SEM(i));
    for (int v = 0; v < 16; ++v)
        g.AffectationSEM(0, v);
    EXPECT_EQ(k().NbrSEM(), 16);
    g.LiberationSEM(0, 20); // outside the voices: nothing
    EXPECT_EQ(k().NbrSEM(), 16);
    EXPECT_EQ(g.IsAlreadyAffected(-1, 3), 0); // keyboard 1's answer
    EXPECT_EQ(g.IsAlreadyAffected(0, 3), 1);
    EXPECT_EQ(g.IsAlreadyAffected(2, 3), 0);
}

TEST_F(ClavierFixture, KeyboardWithoutVoicesOnlyDrivesItsOwnTriggerAndGate)
{
    CClavier& k1 = *g.GetClavier(1);
    stEchangeAudio* gate = k1.GetStructureEchangeSortie(CClavier::kSortieGateClavier);
    stEchangeAudio* trig = k1.GetStructureEchangeSortie(CClavier::kSortieTriggClavier);
    g.ProgrammationClavier(1, 1, 127, -1);
    On(60);
    EXPECT_EQ(gate->donnees[0], 1.0f);
    EXPECT_EQ(trig->donnees[0], 1.0f);
    Trame();
    EXPECT_EQ(trig->donnees[0], 0.0f);
    EXPECT_EQ(gate->donnees[0], 1.0f); // a key is held
    Off(60);
    Trame();
    EXPECT_EQ(gate->donnees[0], 0.0f);
}

TEST_F(ClavierFixture, TriggerLastsOneFrameWhileTheGateHolds)
{
    On(60);
    EXPECT_EQ(g.IsSemTRiggered(1), 1);
    EXPECT_EQ(g.IsSemNewNote(1), 1);
    Trame();
    EXPECT_EQ(g.IsSemTRiggered(1), 0);
    EXPECT_EQ(g.IsSemNewNote(1), 0);
    EXPECT_EQ(Gate(1), 1.0f);
    Trame();
    EXPECT_EQ(Gate(1), 1.0f);
    Off(60);
    EXPECT_EQ(Gate(1), 0.0f);
}

namespace
{
struct AppelActivite
{
    int voie;
    int on;
};
std::vector<AppelActivite> gAppels;
void EnregistreActivite(CSem*, int voie, int on)
{
    gAppels.push_back({voie, on});
}
} // namespace

TEST_F(ClavierFixture, MonoModesHoldTheirVoicesPermanentlyActiveAndShrinkingUnisonReleases)
{
    alignas(16) static char voixFictives[16];
    g.Fin();
    g.Init(44100.0f, 44, reinterpret_cast<CSem*>(voixFictives), nullptr, 0);
    g.SetActivitePermanente(EnregistreActivite);
    for (int v = 0; v < 8; ++v)
        g.AffectationSEM(0, v);
    g.ProgrammationClavier(0, 1, 127, -1);

    gAppels.clear();
    g.TypeClavier(0, 6, 3);
    int actives = 0;
    for (const auto& a : gAppels)
        actives += a.on;
    EXPECT_EQ(actives, 3);
    EXPECT_EQ(gAppels.back().voie, 2);
    EXPECT_EQ(gAppels.back().on, 1);

    On(60);
    EXPECT_EQ(Sonnantes().size(), 3u);
    g.TypeClavier(0, 6, 1);
    EXPECT_EQ(Sonnantes(), (std::map<int, int>{{0, 60}}));

    gAppels.clear();
    g.TypeClavier(0, 0, 1); // poly: no voice stays permanently active, and the mode change releases all
    for (const auto& a : gAppels)
        EXPECT_EQ(a.on, 0);
    EXPECT_TRUE(Sonnantes().empty());
}

TEST_F(ClavierFixture, SetOrdreSEMKeepsTheListSortedAndIgnoresLongTexts)
{
    g.SetOrdreSEM(0, "8765");
    g.SetOrdreSEM(0, "12345678912345678");
    g.SetOrdreSEM(0, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(k().SEM(i), i);
}
} // namespace

namespace
{
TEST(ClavierBatterie, PadsPlayTheirOwnVoiceWhateverTheVoiceList)
{
    CGestionClaviers g;
    g.Init(44100.0f, 44, nullptr, nullptr, 1);
    g.ProgrammationClavier(0, 1, 127, -1);
    auto gate = [&](int v) { return g.DonneesSortieVoie(CGestionClaviers::kSortieGate, v)[0]; };
    g.TraitementNote(stNote{36, 1, 90, 0});
    g.TraitementNote(stNote{51, 1, 70, 0});
    g.TraitementNote(stNote{52, 1, 70, 0}); // no pad: counted, no voice
    EXPECT_EQ(gate(0), 1.0f);
    EXPECT_EQ(gate(15), 1.0f);
    int nouveau = 0;
    EXPECT_EQ(g.IsNoteSansSEMActive(36, 0, &nouveau), 90);
    EXPECT_EQ(nouveau, 1);
    EXPECT_EQ(g.IsNoteSansSEMActive(36, 0, &nouveau), 90);
    EXPECT_EQ(nouveau, 0);
    g.TraitementNote(stNote{36, 0, 0, 0});
    EXPECT_EQ(gate(0), 0.0f);
    EXPECT_EQ(g.IsNoteSansSEMActive(36, 0, &nouveau), 0);
    g.TraitementNote(stNote{-1, 0, 0, 0});
    EXPECT_EQ(gate(15), 0.0f);
    EXPECT_EQ(g.GetClavier(0)->NbrNotesSonnantes(), 0);
}

TEST_F(ClavierFixture, KeyboardGateFollowsTheHeldKeysAndItsTriggerPulsesOnce)
{
    stEchangeAudio* gate = g.GetStructureEchangeSortie(CClavier::kSortieGateClavier, 0, 0);
    stEchangeAudio* trig = g.GetStructureEchangeSortie(CClavier::kSortieTriggClavier, 0, 0);
    On(60);
    On(64);
    EXPECT_EQ(trig->donnees[0], 1.0f);
    EXPECT_EQ(gate->donnees[0], 1.0f);
    Trame();
    EXPECT_EQ(trig->donnees[0], 0.0f);
    EXPECT_EQ(gate->donnees[0], 1.0f);
    Off(60);
    Trame();
    EXPECT_EQ(gate->donnees[0], 1.0f);
    Off(64);
    Trame();
    EXPECT_EQ(gate->donnees[0], 0.0f);
    EXPECT_EQ(g.GenereTriggClavier(0), 1);
    EXPECT_EQ(trig->donnees[0], 1.0f);
    EXPECT_EQ(g.IsSemTRiggered(0), 1);
    EXPECT_EQ(g.GenereTriggClavier(2), 0);
}
} // namespace

namespace
{
TEST_F(ClavierFixture, SimpleIntakeReplaysARepressedSustainedKeyAndClearsEverythingAtOnce)
{
    auto simple = [&](int note, int on) { g.TraitementNoteSimple(stNote{note, on, 100, 0}); };
    g.SetFootSwitch(1, -1, -1);
    simple(60, 1);
    simple(60, 0);
    EXPECT_EQ(k().NbrRelachementsEnAttente(), 1);
    simple(60, 1); // plays the key again and takes it off the pending list
    EXPECT_EQ(Sonnantes(), (std::map<int, int>{{1, 60}, {2, 60}}));
    EXPECT_EQ(k().NbrRelachementsEnAttente(), 0);
    g.SetFootSwitch(0, -1, -1);
    EXPECT_EQ(Sonnantes().size(), 2u);
    simple(64, 1);
    simple(-1, 0);
    EXPECT_TRUE(Sonnantes().empty());
    EXPECT_EQ(k().NbrTouchesTenues(), 0);
    EXPECT_EQ(k().NbrNotesSonnantes(), 0);
}

// The end-of-frame reset clears only the voices whose trigger or new-note flag was written since the
// last one: through notes struck, stolen, released and a keyboard trigger, every voice's flags read 0
// after each reset, as clearing all sixteen gives, and a frame that writes none leaves none to clear.
TEST_F(ClavierFixture, TriggerResetClearsTheMarkedVoicesToWhatClearingAllGives)
{
    const struct
    {
        int trame, note, on;
    } script[] = {{1, 60, 1}, {1, 64, 1}, {2, 67, 1}, {4, 60, 0}, {5, 72, 1}, {5, 74, 1}, {5, 76, 1},
                  {5, 77, 1}, {5, 79, 1}, {5, 81, 1}, {6, 83, 1}, {8, 64, 0}, {9, 60, 1}, {11, 67, 0}};
    size_t suivant = 0;
    for (int trame = 0; trame < 14; ++trame)
    {
        bool frappe = false;
        for (; suivant < std::size(script) && script[suivant].trame == trame; ++suivant)
        {
            frappe = frappe || script[suivant].on;
            script[suivant].on ? On(script[suivant].note) : Off(script[suivant].note);
        }
        if (trame == 10) g.GenereTriggClavier(0);
        g.LissageControles(0, 1);
        if (frappe)
        {
            EXPECT_NE(g.TriggsAEffacer(), 0u) << trame;
        }
        g.ReInitTrigg();
        EXPECT_EQ(g.TriggsAEffacer(), 0u) << trame;
        for (int v = 0; v < CGestionClaviers::kNbrVoix; ++v)
        {
            EXPECT_EQ(g.LitSortieVoie(CGestionClaviers::kSortieTrigger, v)[0], 0.0f) << trame << " " << v;
            EXPECT_EQ(g.IsSemNewNote(v), 0) << trame << " " << v;
        }
    }
}

// The voices' trigger and gate records share an announcing word: a voice's bit is clear only while its
// record holds 0, so that an envelope at rest may read the word instead. Checked wherever a voice may read
// the records (after the notes, after the frame's pass, after the reset) through notes struck, stolen and
// released, the sustain pedal, a mono mode, the arpeggiator and a keyboard trigger; a gate's bit goes
// once its note has ended.
TEST_F(ClavierFixture, AnnouncingWordIsClearOnlyForRecordsHolding0)
{
    int bitsVus = 0;
    auto verifie = [&](int trame)
    {
        for (int v = 0; v < CGestionClaviers::kNbrVoix; ++v)
            for (int s : {CGestionClaviers::kSortieTrigger, CGestionClaviers::kSortieGate})
            {
                const stEchangeAudio* e = g.GetStructureEchangeSortie(s, 0, v);
                ASSERT_NE(e->annonce, nullptr);
                if ((*e->annonce & e->bitAnnonce) != 0)
                    ++bitsVus;
                else
                    EXPECT_EQ(e->donnees[0], 0.0f) << "frame " << trame << " output " << s << " voice " << v;
            }
    };
    for (int trame = 0; trame < 400; ++trame)
    {
        if (trame < 120 && trame % 3 == 0) On(40 + (trame * 5) % 40, 30 + trame % 90);
        if (trame < 130 && trame % 4 == 1) Off(40 + ((trame - 1) * 5) % 40);
        if (trame == 40) g.SetFootSwitch(1, -1, -1);
        if (trame == 70) g.SetFootSwitch(0, -1, -1);
        if (trame == 130)
            for (int n = 40; n < 80; ++n)
                Off(n);
        if (trame == 140) g.TypeClavier(0, CClavier::kMonoDerniere, 1);
        if (trame >= 150 && trame < 200 && trame % 7 == 0) On(50 + trame % 12);
        if (trame >= 150 && trame < 205 && trame % 7 == 3) Off(50 + (trame - 3) % 12);
        if (trame == 210)
        {
            g.TypeClavier(0, CClavier::kPolyCirculaire, 1);
            g.SetArpeggiator(0, 1, 0, 0, 0, 0, 2, 0, 5);
            g.SetArpeggiatorRate(0, 20.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
            for (int n : {48, 52, 55})
                On(n);
        }
        if (trame == 300)
        {
            for (int n : {48, 52, 55})
                Off(n);
            g.SetArpeggiator(0, 0, 0, 0, 0, 0, 2, 0, 5);
        }
        if (trame == 320) g.GenereTriggClavier(0);
        verifie(trame);
        g.LissageControles(0, 1);
        verifie(trame);
        g.ReInitTrigg();
        verifie(trame);
    }
    EXPECT_GT(bitsVus, 0);
    EXPECT_EQ(g.NonNuls(), 0u);
}
} // namespace
