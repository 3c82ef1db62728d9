// The controller map on its own: the slot table, binding with 16 places per controller, learn, the
// glide with its fixed coefficients and snap, the compaction of the glide list, and the bounds rules.
#include "plugin/TableMidi.h"
#include "state/IndexParametres.h"
#include "state/TableMotsCles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct stPassage
{
    int index;
    float valeur;
    float brute;
};

// Runs one glide step and answers what it wrote.
std::vector<stPassage> Pas(CTableMidi& table)
{
    std::vector<stPassage> ecrits;
    table.Pas([&](int index, float valeur, float brute) { ecrits.push_back({index, valeur, brute}); });
    return ecrits;
}

std::string MotCle(int index)
{
    const stMotCle* e = CTableMotsCles::ParIndex(index);
    return e != nullptr && e->MotCle != nullptr ? e->MotCle : "";
}

std::vector<int> Ligne(const CTableMidi& table, int controleur)
{
    std::vector<int> places;
    for (int p = 0; p < CTableMidi::kPlacesParControleur; ++p)
        places.push_back(table.Place(controleur, p));
    return places;
}
} // namespace

TEST(ControleMidiTable, SlotRunsNameTheirKeywords)
{
    struct Plage
    {
        int premier, dernier;
        const char *motPremier, *motDernier;
    };
    const Plage plages[] = {
        {0, 17, "COARSE_TUNE_OSCILLATEUR1", "ADSR2_RELEASE"},
        {18, 19, "VOLUME_GENERAL", "GLOBAL_TUNE"},
        {20, 33, "LFO1_RATE", "SOURCE2_AMOUNT"},
        {34, 36, "PITCH_BEND", "CLOCK_RATE"},
        {37, 120, "GLIDE", "VITESSE_RANDOM_DYNAMIQUE"},
        {121, 134, "ARP_SWING", "EQ_GAIN2"},
        {135, 136, "VOLUME1_3_OSCILLATEUR1", "VOLUME2_3_OSCILLATEUR1"},
        {137, 142, "DETUNE_OSCILLATEUR2", "VOLUME2_3_NOISE"},
        {143, 143, "PRE_FILTER_DRIVE", "PRE_FILTER_DRIVE"},
        {144, 144, "ADSR_KEY_TRACK", "ADSR_KEY_TRACK"},
        {145, 145, "ADSR2_LOOP", "ADSR2_LOOP"},
        {146, 146, "ADSR2_TIME_FACTOR", "ADSR2_TIME_FACTOR"},
        {147, 147, "ADSR2_KEY_TRACK", "ADSR2_KEY_TRACK"},
        {148, 148, "TYPE_FILTRE_PARAM", "TYPE_FILTRE_PARAM"},
        {149, 199, "STEREO_ON", "SOURCE2_DESTINATION4"},
        {200, 205, "ARP_ON", "CLOCK_RATE_SYNC"},
        {206, 226, "SEQUENCER_REC", "DELAY_SYNCHRO"},
        {227, 228, "DELAY_ON", "CHORUS_ON"},
        {229, 229, "CHORUS_TYPE", "CHORUS_TYPE"},
        {230, 230, "KEYB_HOLD", "KEYB_HOLD"},
        {231, 231, "MURS_SPACE", "MURS_SPACE"},
        {232, 232, "PHASER_ON", "PHASER_ON"},
        {233, 233, "ADSR_TIME_FACTOR", "ADSR_TIME_FACTOR"},
        {234, 234, "EQ_ON", "EQ_ON"},
        {235, 236, "EQ_F1_ON", "EQ_F2_ON"},
        {237, 237, "VITESSE_RANDOM_MODUL", "VITESSE_RANDOM_MODUL"},
    };
    int attendu = 0;
    for (const Plage& p : plages)
    {
        SCOPED_TRACE(p.premier);
        EXPECT_EQ(p.premier, attendu);
        EXPECT_EQ(MotCle(CTableMidi::IndexMidifiable(p.premier)), p.motPremier);
        EXPECT_EQ(MotCle(CTableMidi::IndexMidifiable(p.dernier)), p.motDernier);
        for (int s = p.premier; s < p.dernier; ++s)
            EXPECT_EQ(CTableMidi::IndexMidifiable(s + 1), CTableMidi::IndexMidifiable(s) + 1);
        attendu = p.dernier + 1;
    }
    EXPECT_EQ(attendu, CTableMidi::kNbrMidifiables);
}

TEST(ControleMidiTable, EveryAssignableIndexHasExactlyOneSlot)
{
    const std::set<int> exclus = {0,  1,   2,   3,   4,   5,   6,   7,   25,  26,
                                  27, 160, 161, 162, 163, 164, 167, 251, 252, 253};
    int assignables = 0;
    for (int index = -1; index < 497; ++index)
    {
        const int s = CTableMidi::EmplacementMidi(index);
        if (index < 0 || index >= 258 || exclus.count(index) != 0)
        {
            EXPECT_EQ(s, -1) << index;
            continue;
        }
        ASSERT_GE(s, 0) << index;
        EXPECT_EQ(CTableMidi::IndexMidifiable(s), index);
        ++assignables;
    }
    EXPECT_EQ(assignables, CTableMidi::kNbrMidifiables);
    EXPECT_EQ(CTableMidi::EmplacementMidi(29), 0);
    EXPECT_EQ(CTableMidi::EmplacementMidi(145), 237);
    EXPECT_EQ(CTableMidi::IndexMidifiable(0), 29);
    EXPECT_EQ(CTableMidi::IndexMidifiable(237), 145);
    EXPECT_EQ(CTableMidi::IndexMidifiable(-1), -1);
    EXPECT_EQ(CTableMidi::IndexMidifiable(238), -1);
    EXPECT_EQ(CTableMidi::IndexMidifiable(239), -1);
}

TEST(ControleMidiTable, SixteenPlacesPerControllerAndTheSeventeenthIsNotDriven)
{
    CTableMidi table;
    for (int s = 0; s < 17; ++s)
        EXPECT_TRUE(table.Lie(s, 7));
    std::vector<int> seize;
    for (int s = 0; s < 16; ++s)
        seize.push_back(s);
    EXPECT_EQ(Ligne(table, 7), seize);
    EXPECT_EQ(table.Controle(16), 7); // the editor still shows the controller

    table.Message(7, 127);
    const auto ecrits = Pas(table);
    ASSERT_EQ(ecrits.size(), 16u);
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(ecrits[static_cast<std::size_t>(s)].index, CTableMidi::IndexMidifiable(s));

    // Moving slot 3 elsewhere frees its place; slot 3 is then driven by 9 alone.
    EXPECT_TRUE(table.Lie(3, 9));
    EXPECT_EQ(table.Place(7, 3), -1);
    EXPECT_EQ(table.Place(9, 0), 3);
    // Binding a slot to the controller it has frees its place and takes the first free one again.
    EXPECT_TRUE(table.Lie(10, 7));
    EXPECT_EQ(table.Place(7, 3), 10);
    EXPECT_EQ(table.Place(7, 10), -1);
}

TEST(ControleMidiTable, UnbindingStopsTheGlideAndLiberationClearsTheController)
{
    CTableMidi table;
    table.Lie(0, 20);
    table.Lie(1, 20);
    table.Lie(2, 21);
    for (int c : {20, 21})
    {
        table.Message(c, 0);
        table.Message(c, 127); // a second message before the step: the entry glides
    }
    Pas(table);
    ASSERT_EQ(table.NbrLissage(), 2);

    EXPECT_TRUE(table.Lie(0, -1));
    EXPECT_EQ(table.Controle(0), -1);
    EXPECT_EQ(Ligne(table, 20)[0], -1);
    EXPECT_EQ(Ligne(table, 20)[1], 1);
    ASSERT_EQ(table.NbrLissage(), 1);
    EXPECT_EQ(table.ControleLissage(0), 21);

    EXPECT_TRUE(table.Libere(21));
    EXPECT_EQ(table.Controle(2), -1);
    EXPECT_EQ(table.NbrLissage(), 0);
    EXPECT_FALSE(table.Pilote(21));
    EXPECT_TRUE(table.Pilote(20));

    table.Efface();
    for (int s = 0; s < CTableMidi::kNbrMidifiables; ++s)
        EXPECT_EQ(table.Controle(s), -1);
    for (int c = 0; c < CTableMidi::kNbrControleurs; ++c)
        EXPECT_FALSE(table.Pilote(c));
}

TEST(ControleMidiTable, LearnBindsEveryArmedSlotUpToFifteen)
{
    CTableMidi table;
    table.Apprend(4);
    table.Apprend(9);
    EXPECT_TRUE(table.ApprentissageArme());
    EXPECT_TRUE(table.Apprentissage(7));
    EXPECT_FALSE(table.ApprentissageArme());
    EXPECT_EQ(table.Controle(4), 7);
    EXPECT_EQ(table.Controle(9), 7);
    EXPECT_EQ(table.NbrApprentissage(), 0);
    // Disarmed, the next controller binds nothing.
    EXPECT_FALSE(table.Apprentissage(8));
    EXPECT_FALSE(table.Pilote(8));

    for (int s = 20; s < 40; ++s)
        table.Apprend(s);
    EXPECT_EQ(table.NbrApprentissage(), 15);
    table.Apprentissage(50);
    for (int s = 20; s < 35; ++s)
        EXPECT_EQ(table.Controle(s), 50) << s;
    for (int s = 35; s < 40; ++s)
        EXPECT_EQ(table.Controle(s), -1) << s;

    table.Apprend(60);
    table.ArreteApprentissage();
    EXPECT_FALSE(table.ApprentissageArme());
    EXPECT_FALSE(table.Apprentissage(51));
    EXPECT_EQ(table.Controle(60), -1);
}

TEST(ControleMidiTable, FirstValueJumpsLaterValuesGlideFastThenSlowAndSnap)
{
    CTableMidi table;
    table.Lie(0, 7);
    table.Message(7, 127);
    auto ecrits = Pas(table);
    ASSERT_EQ(ecrits.size(), 1u);
    EXPECT_EQ(ecrits[0].valeur, 1.0f);
    EXPECT_EQ(table.NbrLissage(), 0); // landed at once

    // A new value before the next step glides from 1.0 towards 64/127 = 0.5039: a distance of 0.5.
    table.Message(7, 127);
    table.Message(7, 64);
    const float cible = 64.0f * 0.007874016f;
    ecrits = Pas(table);
    EXPECT_NEAR(ecrits[0].valeur, 1.0f - 0.0224206f * (1.0f - cible), 1e-6f);
    int rapides = 1;
    int lents = 0;
    float precedent = ecrits[0].valeur;
    while (table.NbrLissage() > 0 && rapides + lents < 5000)
    {
        ecrits = Pas(table);
        ASSERT_EQ(ecrits.size(), 1u);
        const float v = ecrits[0].valeur;
        const float d = precedent - cible;
        if (table.NbrLissage() > 0)
        {
            const float k = d > 0.2f ? 0.0224206f : 0.00283045f;
            EXPECT_NEAR(precedent - v, k * d, 1e-6f);
        }
        (d > 0.2f ? rapides : lents) += 1;
        precedent = v;
    }
    EXPECT_EQ(precedent, cible); // snapped onto the target
    // ln(0.2/0.496)/ln(1-0.0224) = 40.1: 41 fast steps down to 0.196; ln(0.01/0.196)/ln(1-0.00283) = 1049.6.
    EXPECT_NEAR(rapides, 41, 2);
    EXPECT_NEAR(lents, 1050, 2);
}

TEST(ControleMidiTable, MessagesWhileGlidingMoveOnlyTheTarget)
{
    CTableMidi table;
    table.Lie(0, 7);
    table.Message(7, 0);
    table.Message(7, 127); // same block: the entry glides from 0 towards 1
    auto ecrits = Pas(table);
    EXPECT_NEAR(ecrits[0].valeur, 0.0224206f, 1e-6f);
    table.Message(7, 0);
    ecrits = Pas(table);
    EXPECT_NEAR(ecrits[0].valeur, 0.0224206f * (1.0f - 0.00283045f), 1e-6f);
    EXPECT_EQ(table.NbrLissage(), 1);
}

TEST(ControleMidiTable, FilterTypeTakesMenuPositions)
{
    CTableMidi table;
    const int emplacement = CTableMidi::EmplacementMidi(kTYPE_FILTRE_PARAM);
    ASSERT_EQ(emplacement, 148);
    table.Lie(emplacement, 74);
    const std::pair<int, float> cas[] = {{0, 0.0f},  {42, 0.0f}, {43, 1.0f},
                                         {84, 1.0f}, {85, 2.0f}, {127, 2.0f}};
    for (const auto& [valeur, menu] : cas)
    {
        table.Efface();
        table.Lie(emplacement, 74);
        table.Message(74, valeur);
        const auto ecrits = Pas(table);
        ASSERT_EQ(ecrits.size(), 1u);
        EXPECT_EQ(ecrits[0].index, kTYPE_FILTRE_PARAM);
        EXPECT_EQ(ecrits[0].valeur, menu) << valeur;
    }
}

TEST(ControleMidiTable, CompactionKeepsTheOrderOfLiveEntries)
{
    CTableMidi table;
    const int controleurs[] = {10, 11, 12, 13, 14};
    for (int i = 0; i < 5; ++i)
    {
        table.Lie(i, controleurs[i]);
        table.Message(controleurs[i], 0);
    }
    // 11 and 12 (adjacent) and 14 get a target within reach; 10 and 13 glide a long way.
    table.Message(10, 127);
    table.Message(11, 1);
    table.Message(12, 1);
    table.Message(13, 127);
    table.Message(14, 1);
    ASSERT_EQ(table.NbrLissage(), 5);
    Pas(table);
    ASSERT_EQ(table.NbrLissage(), 2);
    EXPECT_EQ(table.ControleLissage(0), 10);
    EXPECT_EQ(table.ControleLissage(1), 13);
    EXPECT_EQ(table.ValeurLissage(0), table.ValeurLissage(1));
    // A new controller takes the place after the live ones.
    table.Message(11, 127);
    ASSERT_EQ(table.NbrLissage(), 3);
    EXPECT_EQ(table.ControleLissage(2), 11);
}

TEST(ControleMidiTable, ArgumentsOutsideTheirRangesDoNothing)
{
    struct Cas
    {
        int emplacement, controleur;
    };
    const Cas liaisons[] = {{-1, 5}, {238, 5}, {1000, 5}, {0, -2}, {0, 128}, {0, 300}, {-2147483647 - 1, 0}};
    for (const Cas& c : liaisons)
    {
        CTableMidi table;
        table.Lie(0, 3);
        EXPECT_FALSE(table.Lie(c.emplacement, c.controleur)) << c.emplacement << " " << c.controleur;
        EXPECT_EQ(table.Controle(0), 3);
        EXPECT_EQ(table.Place(3, 0), 0);
        EXPECT_EQ(table.Place(3, 1), -1);
    }
    CTableMidi table;
    for (int s : {-1, 238, 5000})
    {
        EXPECT_EQ(table.Controle(s), -1);
        table.Apprend(s);
        EXPECT_FALSE(table.ApprentissageArme());
    }
    for (int c : {-1, 128, 1000})
    {
        EXPECT_FALSE(table.Libere(c));
        EXPECT_FALSE(table.Pilote(c));
        table.Message(c, 64);
        EXPECT_EQ(table.NbrLissage(), 0);
    }
    table.Apprend(2);
    EXPECT_FALSE(table.Apprentissage(128));
    EXPECT_TRUE(table.ApprentissageArme()); // still waiting for a real controller
    // Values outside 0..127 are taken at the nearest end.
    table.Lie(2, 5);
    table.Message(5, 1000);
    EXPECT_EQ(Pas(table)[0].valeur, 1.0f);
    table.Message(5, -50);
    table.Efface();
    table.Lie(2, 5);
    table.Message(5, -50);
    EXPECT_EQ(Pas(table)[0].valeur, 0.0f);
}

TEST(ControleMidiTable, LoadingRebuildsPlacesLowestSlotsFirst)
{
    int carte[CTableMidi::kNbrMidifiables];
    for (int& c : carte)
        c = -1;
    for (int s = 100; s < 117; ++s)
        carte[s] = 1;
    carte[5] = 74;
    carte[6] = 300; // outside the controllers: no binding
    carte[7] = -5;
    CTableMidi table;
    table.Lie(0, 2);
    table.Charge(carte);
    EXPECT_EQ(table.Controle(0), -1);
    EXPECT_FALSE(table.Pilote(2));
    EXPECT_EQ(table.Controle(5), 74);
    EXPECT_EQ(table.Place(74, 0), 5);
    EXPECT_EQ(table.Controle(6), -1);
    EXPECT_EQ(table.Controle(7), -1);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(table.Place(1, p), 100 + p);
    EXPECT_EQ(table.Controle(116), 1); // kept in the slot entry, not driven

    table.Reference(carte);
    EXPECT_FALSE(table.DiffereDeReference());
    table.Lie(5, -1);
    EXPECT_TRUE(table.DiffereDeReference());
}

TEST(ControleMidiTable, MovedParametersAreCollectedOnceUntilTheyMoveAgain)
{
    CTableMidi table;
    table.Lie(0, 7);
    table.Lie(1, 7);
    table.Lie(2, 8);
    int indices[CTableMidi::kNbrMidifiables];
    EXPECT_EQ(table.ParametresDeplaces(indices), 0);
    table.Message(7, 10);
    Pas(table);
    ASSERT_EQ(table.ParametresDeplaces(indices), 2);
    EXPECT_EQ(indices[0], CTableMidi::IndexMidifiable(0));
    EXPECT_EQ(indices[1], CTableMidi::IndexMidifiable(1));
    EXPECT_EQ(table.ParametresDeplaces(indices), 0);
}
