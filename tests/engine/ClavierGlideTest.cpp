// Glide, key tracking, controller outputs and the keyboards' module protocol.
#include "ClavierFixture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr int kMonoDerniere = 6;

// A control-rate source holding one value, to feed the keyboard's inputs.
struct SourceControle
{
    explicit SourceControle(float v)
    {
        std::fill_n(valeur, 44, v);
        echange.cadence = kCadenceControle;
        echange.donnees = valeur;
    }
    float valeur[44];
    stEchangeAudio echange;
};

class Glide : public ClavierFixture
{
protected:
    // Mono last priority with portamento on for every voice; the glide change is settled by one frame.
    void Mono(float tempsMs, int glissando = 0, int portamento = 1)
    {
        g.TypeClavier(0, kMonoDerniere, 1);
        g.SetGlide(tempsMs, portamento, 0, glissando, 0, -1, -1);
        Trame();
    }
    // Frames from the note-on frame (counted) until voice 0's pitch reaches the target; -1 if it never does.
    int TramesJusqua(float cible, int maximum = 100000)
    {
        for (int n = 1; n <= maximum; ++n)
        {
            Trame();
            if (k().PitchGlisse(0) == cible) return n;
        }
        return -1;
    }
};

TEST_F(Glide, MonoGlideRisesByTheRateAndStopsExactlyOnTheNote)
{
    Mono(10.0f);
    On(60);
    Trame();
    EXPECT_FLOAT_EQ(k().PitchGlisse(0), 60.0f);
    On(72);
    Trame();
    // 12.7 semitones per 10 ms: 1.27 semitones per frame of 44 samples at 44.1 kHz, scaled by the frames
    // per millisecond (44.1 / 44) so that the time is in milliseconds whatever the rate.
    const float pas = 1.27f * 44.0f / 44.1f;
    EXPECT_NEAR(k().PitchGlisse(0), 60.0f + pas, 1e-4f);
    EXPECT_NEAR(Suivi1(0), pas / 48.0f, 1e-5f);
    EXPECT_EQ(TramesJusqua(72.0f), 9); // the 10th frame, counting the note-on frame
    EXPECT_FLOAT_EQ(Suivi1(0), 12.0f / 48.0f);
    Trame();
    EXPECT_FLOAT_EQ(k().PitchGlisse(0), 72.0f);
}

TEST_F(Glide, GlideTimeDoesNotDependOnTheSampleRate)
{
    for (float fe : {44100.0f, 96000.0f})
    {
        Prepare(fe);
        Mono(100.0f);
        On(60);
        Trame();
        On(72);
        const int trames = TramesJusqua(72.0f);
        ASSERT_GT(trames, 0);
        const double ms = trames * 44.0 / (fe / 1000.0);
        EXPECT_NEAR(ms, 100.0 * 12.0 / 12.7, 44.0 / (fe / 1000.0)) << fe;
    }
}

TEST_F(Glide, RateChangeKeepsTheGlideRateOfTheNewRate)
{
    Prepare(96000.0f);
    g.SetGlide(250.0f, 1, 0, 0, 0, -1, -1);
    const float aNouveau = k().VitesseGlide(3);
    Prepare(44100.0f);
    g.SetGlide(250.0f, 1, 0, 0, 0, -1, -1);
    g.ChgtFreq(96000.0f);
    EXPECT_FLOAT_EQ(k().VitesseGlide(3), aNouveau);
    g.SetGlide(0.0f, 1, 0, 0, 0, -1, -1);
    EXPECT_FLOAT_EQ(k().VitesseGlide(3), 1.0f);
}

TEST_F(Glide, GlissandoHandsOnWholeSemitones)
{
    Mono(50.0f, 1);
    On(60);
    Trame();
    On(64);
    bool fraction = false;
    for (int n = 0; n < 40; ++n)
    {
        Trame();
        const float demiTons = Suivi1(0) * 48.0f;
        EXPECT_FLOAT_EQ(demiTons, std::round(demiTons));
        fraction = fraction || k().PitchGlisse(0) != std::floor(k().PitchGlisse(0));
    }
    EXPECT_TRUE(fraction);
    EXPECT_FLOAT_EQ(Suivi1(0), 4.0f / 48.0f);
}

TEST_F(Glide, WithoutPortamentoThePitchJumpsAndAReleasedVoiceKeepsItsTracking)
{
    Mono(10.0f, 0, 0);
    On(60);
    Trame();
    Off(60);
    On(67);
    Trame();
    EXPECT_FLOAT_EQ(k().PitchGlisse(0), 67.0f);
    EXPECT_FLOAT_EQ(Suivi1(0), 7.0f / 48.0f);
    Off(67);
    Trame();
    EXPECT_FLOAT_EQ(Suivi1(0), 7.0f / 48.0f);
}

TEST_F(Glide, AReleaseMidGlideCompletesTheGlide)
{
    Mono(100.0f);
    On(60);
    Trame();
    Off(60);
    On(72);
    for (int n = 0; n < 3; ++n)
        Trame();
    Off(72);
    EXPECT_EQ(Gate(0), 0.0f);
    const float avant = k().PitchGlisse(0);
    EXPECT_LT(avant, 72.0f);
    EXPECT_GT(TramesJusqua(72.0f, 1000), 0);
    EXPECT_FLOAT_EQ(Suivi1(0), 12.0f / 48.0f);
}

TEST_F(Glide, GlideTimeModulationStretchesTheGlide)
{
    SourceControle sc(1.0f);
    stEchangeAudio& source = sc.echange;
    EXPECT_EQ(k().ConnectionEntree(CClavier::kEntreeModTempsGlide, &source, 304, 0, 0, 0), 0);
    EXPECT_EQ(k().ConnectionEntree(CClavier::kEntreeModTempsGlide, &source, 305, 0, 0, 0), 1);
    k().AmountConnectionEntree(304, CClavier::kEntreeModTempsGlide, 0, 1.0f, 0); // m = 1: twice as long
    Mono(50.0f);
    On(60);
    Trame();
    On(72);
    const int lent = TramesJusqua(72.0f);
    k().DeconnectionEntree(CClavier::kEntreeModTempsGlide, 304, 0);
    Off(60);
    On(60);
    const int normal = TramesJusqua(60.0f);
    EXPECT_NEAR(static_cast<double>(lent) / normal, 2.0, 0.1);
}

TEST_F(Glide, KeyTrackingModulationShiftsTheTracking)
{
    SourceControle sc(0.5f);
    stEchangeAudio& source = sc.echange;
    k().ConnectionEntree(CClavier::kEntreeModSuivi, &source, 7, 1, 0, 0);
    k().AmountConnectionEntree(7, CClavier::kEntreeModSuivi, 0, 24.0f, 1);
    On(60);
    Trame();
    EXPECT_FLOAT_EQ(Suivi1(1), 12.0f / 48.0f);
    EXPECT_FLOAT_EQ(g.DonneesSortieVoie(CGestionClaviers::kSortieSuivi1 + 3, 1)[0], 12.0f / 48.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Controller outputs

TEST_F(ClavierFixture, BendUsesTheFastCoefficientForLargeJumpsThenTheSlowOneThenSnaps)
{
    stEchangeAudio* bend = g.GetStructureEchangeSortie(CClavier::kSortiePitchBend, 0, 0);
    ASSERT_NE(bend, nullptr);
    g.SetPitchBend(1.0f, -1);
    Trame();
    const double c10 = 1.0 - std::exp(-1.0 / (44.1 * 10.0));
    const double c50 = 1.0 - std::exp(-1.0 / (44.1 * 50.0));
    const double y1 = 1.0 - std::pow(1.0 - c10, 44);
    EXPECT_NEAR(bend->donnees[43], y1, 1e-4);
    int trames = 1;
    double y = y1;
    while (1.0 - y > 0.5)
    {
        Trame();
        y = 1.0 - (1.0 - y) * std::pow(1.0 - c10, 44);
        ++trames;
    }
    Trame();
    y = 1.0 - (1.0 - y) * std::pow(1.0 - c50, 44);
    EXPECT_NEAR(bend->donnees[43], y, 1e-4);
    for (int n = 0; n < 2000 && bend->donnees[0] != 1.0f; ++n)
        Trame();
    EXPECT_EQ(bend->donnees[0], 1.0f);
    EXPECT_EQ(bend->donnees[43], 1.0f);
}

TEST_F(ClavierFixture, BipolarWheelReadsZeroAtMidWheelAndWheelOutputsClearWhenReleased)
{
    stEchangeAudio* bipolaire = g.GetStructureEchangeSortie(CClavier::kSortieMoletteBipolaire, -1, 0);
    stEchangeAudio* molette = g.GetClavier(1)->GetStructureEchangeSortie(CClavier::kSortieMolette);
    g.GetClavier(1)->LibereStructureEchangeSortie(CClavier::kSortieMolette);
    g.SetMolette(0.5f, -1);
    for (int n = 0; n < 200; ++n)
        Trame();
    EXPECT_FLOAT_EQ(bipolaire->donnees[0], 0.0f);
    EXPECT_FLOAT_EQ(molette->donnees[0], 0.5f);
    g.LibereStructureEchangeSortie(CClavier::kSortieMoletteBipolaire, -1, 0);
    Trame();
    EXPECT_EQ(molette->donnees[0], 0.0f); // the wheel lost its only user with the bipolar output
    g.SetMolette(1.0f, -1);
    Trame();
    EXPECT_EQ(molette->donnees[0], 0.0f);
}

TEST_F(ClavierFixture, FootSwitchOutputFollowsOnlyWhileConnected)
{
    CClavier& k0 = k();
    stEchangeAudio* fs = k0.GetStructureEchangeSortie(CClavier::kSortieFootSwitch);
    k0.LibereStructureEchangeSortie(CClavier::kSortieFootSwitch);
    g.SetFootSwitch(1, -1, -1);
    Trame();
    EXPECT_EQ(fs->donnees[10], 0.0f);
    k0.GetStructureEchangeSortie(CClavier::kSortieFootSwitch);
    Trame();
    EXPECT_EQ(fs->donnees[10], 1.0f);
    k0.LibereStructureEchangeSortie(CClavier::kSortieFootSwitch);
    k0.LibereStructureEchangeSortie(CClavier::kSortieFootSwitch); // not below 0
    Trame();
    EXPECT_EQ(fs->donnees[10], 0.0f);
    k0.GetStructureEchangeSortie(CClavier::kSortieFootSwitch);
    Trame();
    EXPECT_EQ(fs->donnees[10], 1.0f);
}

TEST_F(ClavierFixture, AftertouchSmoothsOnlyWithUsersAndTheUserCountStopsAtZero)
{
    On(60); // voice 1
    stEchangeAudio* at = g.GetStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, -1, 1);
    g.GetStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, -1, 1);
    EXPECT_EQ(g.AfterTouchVoie(1).nbrUtilisateurs, 2);
    g.SetAfterTouch(1.0f, 60, -1);
    Trame();
    const float apresUne = at->donnees[43];
    EXPECT_GT(apresUne, 0.0f);
    EXPECT_LT(apresUne, 1.0f);
    for (int n = 0; n < 400; ++n)
        Trame();
    EXPECT_NEAR(at->donnees[43], 1.0f, 1e-3f);
    for (int n = 0; n < 3; ++n)
        g.LibereStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, -1, 1);
    EXPECT_EQ(g.AfterTouchVoie(1).nbrUtilisateurs, 0);
    Trame();
    EXPECT_EQ(at->donnees[0], 0.0f);
    EXPECT_EQ(g.AfterTouchVoie(1).brut, 0.0f);
}

TEST_F(ClavierFixture, VelocityOutputsFollowTheVoiceLastUpdated)
{
    stEchangeAudio* derniere = k().GetStructureEchangeSortie(CClavier::kSortieVelociteDerniere);
    On(60, 127);
    On(64, 64);
    Trame();
    EXPECT_FLOAT_EQ(g.DonneesSortieVoie(CGestionClaviers::kSortieVelocite, 1)[0], 1.0f);
    EXPECT_FLOAT_EQ(g.DonneesSortieVoie(CGestionClaviers::kSortieVelocite, 2)[0], 64.0f / 127.0f);
    EXPECT_FLOAT_EQ(derniere->donnees[0], 64.0f / 127.0f);
}

TEST_F(ClavierFixture, OutputNumbersAndKeyboardIndicesAreChecked)
{
    EXPECT_EQ(g.GetStructureEchangeSortie(12, 2, 0), g.GetStructureEchangeSortie(12, 0, 0));
    EXPECT_NE(g.GetStructureEchangeSortie(12, 1, 0), g.GetStructureEchangeSortie(12, 0, 0));
    EXPECT_EQ(g.GetStructureEchangeSortie(12, -1, 0), g.GetStructureEchangeSortie(12, 1, 0));
    EXPECT_EQ(g.GetStructureEchangeSortie(4, 0, 16), nullptr);
    EXPECT_EQ(g.GetStructureEchangeSortie(4, 0, -1), nullptr);
    EXPECT_EQ(g.GetStructureEchangeSortie(17, 0, 0), nullptr);
    EXPECT_EQ(g.GetStructureEchangeSortie(23, 0, 0), nullptr);
    EXPECT_EQ(g.GetStructureEchangeSortie(4, -1, 3)->donnees, g.DonneesSortieVoie(4, 3));
    EXPECT_EQ(g.GetClavier(2), nullptr);
    EXPECT_EQ(g.IsSemTRiggered(16), 0);
    EXPECT_EQ(g.NumNoteTrig(99, 0), 0);
    g.TriggOnOff(0, 16, 1); // ignored
    g.SetModeTriphonique(2, 1);
    g.SetArpActif(2, 0);
    g.SetArpeggiatorChordSequence(-1, "0123456789abc0123456789abc0123456789");
    EXPECT_EQ(g.IsArpegiatorRunning(), 0);
}

TEST_F(ClavierFixture, NonFiniteControllerValuesAreIgnored)
{
    stEchangeAudio* bend = g.GetStructureEchangeSortie(CClavier::kSortiePitchBend, 0, 0);
    g.SetPitchBend(0.25f, -1);
    g.SetPitchBend(std::nanf(""), -1);
    g.SetMolette(INFINITY, -1);
    for (int n = 0; n < 2000; ++n)
        Trame();
    EXPECT_FLOAT_EQ(bend->donnees[0], 0.25f);
}

TEST_F(ClavierFixture, ReInitSuiviClearsTheTrackingOfEveryVoice)
{
    On(72);
    Trame();
    EXPECT_GT(Suivi1(1), 0.0f);
    g.ReInitSuivi(5);
    for (int v = 0; v < 16; ++v)
        for (int s = 5; s <= 8; ++s)
            EXPECT_EQ(g.DonneesSortieVoie(s, v)[0], 0.0f);
}

TEST(GestionClaviers, FinTwiceAndBeforeInitIsSafe)
{
    CGestionClaviers g;
    g.Fin();
    g.TraitementNote(stNote{60, 1, 100, 0});
    EXPECT_EQ(g.GetStructureEchangeSortie(4, 0, 0), nullptr);
    g.Init(48000.0f, 44, nullptr, nullptr, 0);
    EXPECT_NE(g.GetStructureEchangeSortie(4, 0, 0), nullptr);
    g.Fin();
    g.Fin();
    EXPECT_EQ(g.GetStructureEchangeSortie(4, 0, 0), nullptr);
    EXPECT_EQ(g.GetStructureEchangeSortie(12, 0, 0), nullptr);
    g.TraitementNote(stNote{60, 1, 100, 0});
    g.LissageControles(0, 1);
    g.ReInitTrigg();
}
} // namespace

// The glide pass is skipped while every voice is still and nothing it reads has been written, and a
// keyboard output's frame is not filled again with the value it holds: the voices' pitches, the
// key-tracking and velocity outputs and every keyboard output are the same, frame by frame, as with
// the pass and the fills run every frame, through notes held and released with and without glide, a
// glide that reaches its target after release, legato in mono, a glide amount, the drone, the glide
// command input, the arpeggiator and controllers moved, held and released by their users.
TEST(GlideRepos, SkippedPassesAndFillsGiveWhatEveryFrameGives)
{
    std::vector<float> releves[2];
    for (int passage = 0; passage < 2; ++passage)
    {
        CClavier::sPassageRepos = passage != 0;
        CGestionClaviers g;
        g.Init(44100.0f, 44, nullptr, nullptr, 0);
        for (int v = 0; v < 8; ++v)
            g.AffectationSEM(0, v);
        g.ProgrammationClavier(0, 1, 127, -1);
        g.TypeClavier(0, 0, 1);
        SourceControle commande(0.0f);
        g.GetClavier(0)->ConnectionEntree(CClavier::kEntreeGlideOnOff, &commande.echange, 3, 0, 0, 0);
        std::vector<const stEchangeAudio*> sorties;
        for (int sortie = CClavier::kSortiePression; sortie <= CClavier::kSortieFootSwitch; ++sortie)
            sorties.push_back(g.GetStructureEchangeSortie(sortie, 0, 0));
        sorties.push_back(g.GetStructureEchangeSortie(CClavier::kSortieTriggClavier, 0, 0));
        sorties.push_back(g.GetStructureEchangeSortie(CClavier::kSortieGateClavier, 0, 0));
        for (int trame = 0; trame < 900; ++trame)
        {
            if (trame == 10) g.TraitementNote(stNote{60, 1, 100, 0});
            if (trame == 40) g.TraitementNote(stNote{60, 0, 0, 0});
            if (trame == 60) g.SetGlide(80.0f, 1, 0, 0, 0, -1, -1);
            if (trame == 70) g.TraitementNote(stNote{67, 1, 90, 0});
            if (trame == 75) g.TraitementNote(stNote{67, 0, 0, 0});
            if (trame == 200) g.SetGlide(80.0f, 0, 0, 0, 0, -1, -1);
            if (trame == 220) std::fill_n(commande.valeur, 44, 1.0f);
            if (trame == 230) g.TraitementNote(stNote{48, 1, 70, 0});
            if (trame == 260) g.TraitementNote(stNote{48, 0, 0, 0});
            if (trame == 400) std::fill_n(commande.valeur, 44, 0.0f);
            if (trame == 420)
            {
                g.TypeClavier(0, kMonoDerniere, 1);
                g.SetGlide(40.0f, 1, 1, 1, 0, -1, -1);
                g.TraitementNote(stNote{50, 1, 100, 0});
            }
            if (trame == 440) g.TraitementNote(stNote{57, 1, 100, 0});
            if (trame == 470) g.TraitementNote(stNote{57, 0, 0, 0});
            if (trame == 480) g.TraitementNote(stNote{50, 0, 0, 0});
            if (trame == 560) g.SetGlideAmount(1, 0.25f, -1, -1);
            if (trame == 570) g.TraitementNote(stNote{62, 1, 100, 0});
            if (trame == 600) g.TraitementNote(stNote{62, 0, 0, 0});
            if (trame == 700) g.SetGlide(40.0f, 1, 0, 0, 1, -1, -1);
            if (trame == 800) g.SetGlide(40.0f, 1, 0, 0, 0, -1, -1);
            if (trame == 100) g.SetPitchBend(0.3f, 0);
            if (trame == 110) g.SetMolette(0.8f, 0);
            if (trame == 130) g.SetFootSwitch(1, 0, -1);
            if (trame == 150) g.SetPressure(0.5f, 0);
            if (trame == 300) g.SetMolette(0.0f, 0);
            if (trame == 320) g.SetFootSwitch(0, 0, -1);
            if (trame == 340) g.LibereStructureEchangeSortie(CClavier::kSortieMoletteBipolaire, 0, 0);
            if (trame == 360) g.GetStructureEchangeSortie(CClavier::kSortieMoletteBipolaire, 0, 0);
            if (trame == 380) g.LibereStructureEchangeSortie(CClavier::kSortiePitchBend, 0, 0);
            if (trame == 610)
            {
                g.TypeClavier(0, 0, 1);
                g.SetArpeggiator(0, 1, 0, 0, 0, 0, 2, 0, 5);
                g.SetArpeggiatorRate(0, 20.0f, 1.0, 120.0f, 0, 0.0f, 0.5f);
                g.TraitementNote(stNote{60, 1, 100, 0});
                g.TraitementNote(stNote{64, 1, 100, 0});
            }
            if (trame == 660)
            {
                g.TraitementNote(stNote{60, 0, 0, 0});
                g.TraitementNote(stNote{64, 0, 0, 0});
                g.SetArpeggiator(0, 0, 0, 0, 0, 0, 2, 0, 5);
            }
            g.LissageControles(0, 1);
            for (int v = 0; v < CGestionClaviers::kNbrVoix; ++v)
            {
                releves[passage].push_back(g.GetClavier(0)->PitchGlisse(v));
                releves[passage].push_back(g.LitSortieVoie(CGestionClaviers::kSortieSuivi1, v)[0]);
                releves[passage].push_back(g.LitSortieVoie(CGestionClaviers::kSortieVelocite, v)[0]);
                releves[passage].push_back(g.LitSortieVoie(CGestionClaviers::kSortieGate, v)[0]);
            }
            for (const stEchangeAudio* e : sorties)
                releves[passage].insert(releves[passage].end(), e->donnees, e->donnees + 44);
            g.ReInitTrigg();
        }
        g.Fin();
    }
    CClavier::sPassageRepos = true;
    ASSERT_EQ(releves[0].size(), releves[1].size());
    for (std::size_t i = 0; i < releves[0].size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(releves[0][i]), std::bit_cast<uint32_t>(releves[1][i]))
            << "value " << i;
}

// A held note without glide writes the same tracking and velocity values every frame: the pass is skipped
// while they stand. Through two keyboards that list four voices both, notes held, the ranges changed, an
// after-touch user taken and released, a tracking modulation that moves, the tracking cleared, a note on
// the other keyboard, shared voices given back by one keyboard while the other holds three, and releases,
// every voice's pitch, tracking, velocity and after-touch and both keyboards' last-note outputs are the same
// bits, frame by frame, as with the pass run every frame.
TEST(GlideRepos, HeldNotesWithoutGlideSkipThePassAndWriteWhatEveryPassWrites)
{
    std::vector<float> releves[2];
    long long sautes = 0;
    for (int passage = 0; passage < 2; ++passage)
    {
        CClavier::sPassageRepos = passage != 0;
        CGestionClaviers g;
        g.Init(44100.0f, 44, nullptr, nullptr, 0);
        for (int v = 0; v < 8; ++v)
        {
            g.AffectationSEM(0, v);
            g.AffectationSEM(1, v + 4);
        }
        g.ProgrammationClavier(0, 1, 63, -1);
        g.ProgrammationClavier(1, 64, 127, -1);
        g.TypeClavier(-1, 0, 1);
        SourceControle modulation(0.0f);
        std::vector<const stEchangeAudio*> sorties;
        for (int clavier = 0; clavier < 2; ++clavier)
            for (int sortie : {CClavier::kSortieSuiviDerniere, CClavier::kSortieVelociteDerniere})
                sorties.push_back(g.GetStructureEchangeSortie(sortie, clavier, 0));
        constexpr int kIdModulation = 7;
        for (int trame = 0; trame < 700; ++trame)
        {
            // Keyboard 0 holds six notes (on voices 1 to 6, three of them listed by keyboard 1 too).
            if (trame >= 10 && trame < 16) g.TraitementNote(stNote{40 + 2 * (trame - 10), 1, 70 + trame, 0});
            if (trame == 100) g.SetControllerRange(1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 2.0f, 1.0f);
            if (trame == 150) g.GetStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, 0, 1);
            if (trame == 160) g.SetAfterTouch(0.7f, 40, 0);
            if (trame == 200) g.LibereStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, 0, 1);
            if (trame == 220)
            {
                g.GetClavier(0)->ConnectionEntree(CClavier::kEntreeModSuivi, &modulation.echange,
                                                  kIdModulation, 1, 0, 0);
                g.GetClavier(0)->AmountConnectionEntree(kIdModulation, CClavier::kEntreeModSuivi, 0, 0.5f, 1);
            }
            if (trame > 220 && trame < 260)
                std::fill_n(modulation.valeur, 44, 0.01f * static_cast<float>(trame - 220));
            if (trame == 260)
                g.GetClavier(0)->DeconnectionEntree(CClavier::kEntreeModSuivi, kIdModulation, 1);
            if (trame == 280) g.ReInitSuivi(0);
            // Keyboard 1 holds a note for a while, then gives back the voices it shares with keyboard 0.
            if (trame == 320) g.TraitementNote(stNote{70, 1, 90, 0});
            if (trame == 380) g.TraitementNote(stNote{70, 0, 0, 0});
            if (trame == 450)
                for (int v = 4; v < 8; ++v)
                    g.LiberationSEM(1, v);
            if (trame == 600)
                for (int n = 40; n < 52; n += 2)
                    g.TraitementNote(stNote{n, 0, 0, 0});
            g.LissageControles(0, 1);
            for (int v = 0; v < CGestionClaviers::kNbrVoix; ++v)
            {
                for (int clavier = 0; clavier < 2; ++clavier)
                    releves[passage].push_back(g.GetClavier(clavier)->PitchGlisse(v));
                for (int s = CGestionClaviers::kSortieSuivi1; s < CGestionClaviers::kSortieSuivi1 + 4; ++s)
                    releves[passage].push_back(g.LitSortieVoie(s, v)[0]);
                releves[passage].push_back(g.LitSortieVoie(CGestionClaviers::kSortieVelocite, v)[0]);
                const float* a = g.LitSortieVoie(CGestionClaviers::kSortieAfterTouch, v);
                releves[passage].insert(releves[passage].end(), a, a + 44);
            }
            for (const stEchangeAudio* e : sorties)
                releves[passage].push_back(e->donnees[0]);
            g.ReInitTrigg();
        }
        sautes = g.GetClavier(0)->GlidesSautesTest();
        g.Fin();
    }
    CClavier::sPassageRepos = true;
    // Keyboard 0's pass is skipped in the frames where neither keyboard wrote a record in the frame before
    // (with both holding notes, each one's writes wake the other's pass).
    EXPECT_GT(sautes, 400);
    ASSERT_EQ(releves[0].size(), releves[1].size());
    for (std::size_t i = 0; i < releves[0].size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(releves[0][i]), std::bit_cast<uint32_t>(releves[1][i]))
            << "value " << i;
}
