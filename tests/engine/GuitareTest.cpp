// CGuitare: channel-to-voice binding, note handling without priority, glide, the control-input voices, the
// last-note outputs, aftertouch, and index and life-cycle checks.
#include "engine/Guitare.h"
#include "engine/GestionClaviers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
constexpr int kNbrEch = 44;
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A source record with a frame the test writes, at control or sample rate.
struct Source
{
    explicit Source(float v, int32_t cadence = kCadenceControle)
    {
        Remplir(v);
        echange.cadence = cadence;
        echange.donnees = frame;
    }
    void Remplir(float v) { std::fill_n(frame, kNbrEch, v); }
    // 1 from sample `debut` up to (not including) `fin`, 0 elsewhere.
    void Creneau(int debut, int fin)
    {
        for (int i = 0; i < kNbrEch; ++i)
            frame[i] = (i >= debut && i < fin) ? 1.0f : 0.0f;
    }
    float frame[kNbrEch];
    stEchangeAudio echange;
};

class Guitare : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.Init(44100.0f, kNbrEch, nullptr, nullptr, 0);
        gt.Init(&g, nullptr, nullptr, 44100.0f, kNbrEch);
    }

    void On(int note, int canal, int velocite = 100) { gt.TraitementNote(stNote{note, 1, velocite, canal}); }
    void Off(int note, int canal) { gt.TraitementNote(stNote{note, 0, 0, canal}); }
    void Trame() { gt.LissageControles(); }
    void FinTrame()
    {
        gt.ReInitTrigg();
        g.ReInitTrigg();
    }
    float* Sortie(int sortie, int v) { return g.DonneesSortieVoie(sortie, v); }
    float Gate(int v) { return Sortie(CGestionClaviers::kSortieGate, v)[0]; }
    float Trigger(int v) { return Sortie(CGestionClaviers::kSortieTrigger, v)[0]; }
    float Suivi(int v, int k = 0) { return Sortie(CGestionClaviers::kSortieSuivi1 + k, v)[0]; }
    float VelociteSortie(int v) { return Sortie(CGestionClaviers::kSortieVelocite, v)[0]; }
    static float SuiviDe(float pitch) { return 0.25f * (pitch - 60.0f) * 0.0833333358f; }
    bool GateEntiere(int v, float valeur)
    {
        const float* d = Sortie(CGestionClaviers::kSortieGate, v);
        return std::all_of(d, d + kNbrEch, [valeur](float x) { return x == valeur; });
    }

    CGestionClaviers g;
    CGuitare gt;
};

// ---------------------------------------------------------------------------------------------------------
// Binding and notes

TEST_F(Guitare, VoicesOfAStringPlayEveryNoteOfThatChannelOnly)
{
    gt.AffectationSEM(5, 2);
    gt.AffectationSEM(3, 2);
    gt.AffectationSEM(1, 0);
    ASSERT_EQ(gt.NbrVoixCanal(), 3);
    EXPECT_EQ(gt.VoixCanal(0), 1);
    EXPECT_EQ(gt.VoixCanal(1), 3);
    EXPECT_EQ(gt.VoixCanal(2), 5);
    EXPECT_TRUE(gt.IsAlreadyAffected(3));
    EXPECT_FALSE(gt.IsAlreadyAffected(4));

    On(64, 2, 90);
    for (int v : {3, 5})
    {
        EXPECT_TRUE(GateEntiere(v, 1.0f)) << v;
        EXPECT_EQ(Trigger(v), 1.0f) << v;
        EXPECT_EQ(gt.NumeroNote(v), 64) << v;
    }
    EXPECT_EQ(Gate(1), 0.0f);
    Trame();
    EXPECT_FLOAT_EQ(gt.Pitch(3), 64.0f);
    EXPECT_FLOAT_EQ(Suivi(3), SuiviDe(64.0f));
    EXPECT_FLOAT_EQ(VelociteSortie(5), 2.0f * 90.0f / 127.0f);
    FinTrame();
    EXPECT_EQ(Trigger(3), 0.0f);
    EXPECT_TRUE(GateEntiere(3, 1.0f)) << "the gate lasts past the frame";

    On(70, 7); // no voice on that channel
    EXPECT_EQ(gt.NumeroNote(3), 64);
    Off(64, 2);
    EXPECT_TRUE(GateEntiere(3, 0.0f));
    EXPECT_TRUE(GateEntiere(5, 0.0f));
}

TEST_F(Guitare, ANewNoteReplacesTheHeldOneAndAnyNoteOffReleases)
{
    gt.AffectationSEM(0, 0);
    On(60, 0);
    Trame();
    FinTrame();
    On(67, 0, 50);
    EXPECT_EQ(Trigger(0), 1.0f) << "retriggered";
    EXPECT_TRUE(GateEntiere(0, 1.0f)) << "without a release in between";
    EXPECT_EQ(gt.NumeroNote(0), 67);
    EXPECT_EQ(gt.Velocite(0), 50);
    Trame();
    EXPECT_FLOAT_EQ(gt.Pitch(0), 67.0f);
    FinTrame();

    Off(50, 0); // names another note
    EXPECT_FALSE(gt.NoteTenue(0));
    EXPECT_EQ(gt.Velocite(0), -1);
    EXPECT_TRUE(GateEntiere(0, 0.0f));
    EXPECT_EQ(Trigger(0), 0.0f);
}

TEST_F(Guitare, RebindingReleasesAHeldNoteAndUnbindingLeavesTheVoiceAtRest)
{
    gt.AffectationSEM(0, 0);
    On(72, 0);
    Trame();
    gt.AffectationSEM(0, 0); // the same string: nothing changes
    EXPECT_TRUE(gt.NoteTenue(0));
    EXPECT_EQ(Gate(0), 1.0f);

    gt.AffectationSEM(0, 1);
    EXPECT_FALSE(gt.NoteTenue(0));
    EXPECT_EQ(gt.Velocite(0), -1);
    EXPECT_FLOAT_EQ(gt.Pitch(0), 60.0f);
    EXPECT_EQ(Gate(0), 0.0f);

    On(72, 1);
    Trame();
    gt.LiberationSEM(0);
    EXPECT_EQ(Gate(0), 0.0f) << "no gate left open on an unbound voice";
    EXPECT_FALSE(gt.IsAlreadyAffected(0));
    EXPECT_EQ(gt.NbrVoixCanal(), 0);
    EXPECT_FLOAT_EQ(Suivi(0), 0.0f);
    On(74, 1);
    EXPECT_EQ(Gate(0), 0.0f);

    gt.AffectationSEM(0, 1); // back on the string, nothing held
    Trame();
    EXPECT_FLOAT_EQ(gt.Pitch(0), 60.0f);
    EXPECT_FLOAT_EQ(Suivi(0), 0.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Glide

TEST_F(Guitare, GlideRateFollowsTheSetterThatGaveTheTime)
{
    const float framesParMs = 44.1f / 44.0f;
    struct Cas
    {
        const char* nom;
        std::function<void(CGuitare&)> regle;
        float vitesse;
    };
    const std::vector<Cas> cas = {
        {"time 0", [](CGuitare& t) { t.SetPortamento(0, 0.0f, 1, 0, 0); }, 1.0f},
        {"plain time", [](CGuitare& t) { t.SetPortamento(0, 10.0f, 1, 0, 0); }, 1.27f},
        {"negative time", [](CGuitare& t) { t.SetPortamento(0, -5.0f, 1, 0, 0); }, 1.0f},
        {"time in frames",
         [](CGuitare& t)
         {
             t.SetPortamentoOnOff(0, 1);
             t.SetPortamentoTime(0, 10.0f);
         },
         12.7f / (10.0f * framesParMs)},
        {"time in frames, spread",
         [](CGuitare& t)
         {
             t.SetPortamentoOnOff(0, 1);
             t.SetReglage(0, 5.0f);
             t.SetPortamentoTime(0, 10.0f);
         },
         12.7f / (10.0f * 1.5f * framesParMs)},
        {"spread after the time",
         [](CGuitare& t)
         {
             t.SetPortamentoOnOff(0, 1);
             t.SetPortamentoTime(0, 10.0f);
             t.SetReglage(-1, 5.0f);
         },
         12.7f / (10.0f * 1.5f * framesParMs)},
    };
    for (const Cas& c : cas)
    {
        SetUp();
        gt.AffectationSEM(0, 0);
        c.regle(gt);
        EXPECT_NEAR(gt.VitesseGlide(0), c.vitesse, 1e-4f) << c.nom;
        On(72, 0);
        Trame();
        EXPECT_NEAR(gt.Pitch(0), 60.0f + 0.1f * c.vitesse * 12.0f, 1e-4f) << c.nom;
        EXPECT_NEAR(Suivi(0), SuiviDe(gt.Pitch(0)), 1e-6f) << c.nom;
    }
}

TEST_F(Guitare, ATimeOfZeroCoversTenPercentOfTheRemainingDistancePerFrame)
{
    gt.AffectationSEM(0, 0);
    gt.SetPortamento(0, 0.0f, 1, 0, 0);
    On(72, 0);
    double reste = 12.0;
    for (int n = 0; n < 20; ++n)
    {
        Trame();
        reste *= 0.9;
        EXPECT_NEAR(72.0 - gt.Pitch(0), reste, 1e-4) << n;
    }
    EXPECT_EQ(gt.GlideActif(0), 1);
}

TEST_F(Guitare, ShortTimesLandOnTheNoteInOneFrameWithoutOvershoot)
{
    for (float temps : {1e-6f, 0.01f, 0.5f})
        for (bool enTrames : {false, true})
        {
            SetUp();
            gt.AffectationSEM(0, 0);
            gt.SetPortamento(0, temps, 1, 0, 0);
            if (enTrames) gt.SetPortamentoTime(0, temps);
            On(72, 0);
            for (int n = 0; n < 3; ++n)
            {
                Trame();
                EXPECT_EQ(gt.Pitch(0), 72.0f) << temps << " " << enTrames << " frame " << n;
            }
        }
}

TEST_F(Guitare, AReleasedNoteGlidesToItsNumberThenRests)
{
    gt.AffectationSEM(0, 0);
    gt.SetPortamento(0, 0.0f, 1, 0, 0);
    On(72, 0);
    Trame();
    Off(72, 0);
    const float avant = gt.Pitch(0);
    Trame();
    EXPECT_GT(gt.Pitch(0), avant) << "the glide goes on after the release";

    gt.SetPortamento(0, 0.001f, 1, 0, 0);
    Trame();
    ASSERT_EQ(gt.Pitch(0), 72.0f);
    float* suivi = Sortie(CGestionClaviers::kSortieSuivi1, 0);
    suivi[0] = -5.0f;
    Trame();
    EXPECT_EQ(suivi[0], -5.0f) << "a voice at rest on its released note is left alone";
}

TEST_F(Guitare, GlissandoTracksWholeSemitonesWhileThePitchGlides)
{
    gt.AffectationSEM(0, 0);
    gt.SetPortamento(0, 0.0f, 1, 0, 1);
    On(72, 0);
    Trame();
    EXPECT_NEAR(gt.Pitch(0), 61.2f, 1e-4f);
    EXPECT_FLOAT_EQ(Suivi(0), SuiviDe(61.0f));
}

TEST_F(Guitare, TrackingOutputsFollowTheGlideOrTheTargetAsSelected)
{
    gt.AffectationSEM(0, 0);
    gt.SetPortamento(0, 0.0f, 1, 0, 0);
    gt.SetSelectPortamento(-1, 1, 0, 1, 0);
    gt.SetControllerRange(2.0f, 1.0f, 1.0f, 2.0f, 3.0f, 4.0f);
    On(72, 0);
    Trame();
    const float p = gt.Pitch(0);
    const float t = 72.0f;
    EXPECT_FLOAT_EQ(Suivi(0, 0), 0.25f * (p - 60.0f) * 0.0833333358f);
    EXPECT_FLOAT_EQ(Suivi(0, 1), 0.50f * (t - 60.0f) * 0.0833333358f);
    EXPECT_FLOAT_EQ(Suivi(0, 2), 0.75f * (gt.Pitch(0) - 60.0f) * 0.0833333358f);
    EXPECT_FLOAT_EQ(Suivi(0, 3), 1.00f * (t - 60.0f) * 0.0833333358f);

    gt.EnablePortamento(0);
    Trame();
    EXPECT_FLOAT_EQ(Suivi(0, 0), SuiviDe(t)) << "with portamento disabled every output follows the target";
}

TEST_F(Guitare, GlideAmountOffsetsTheNoteStartAndAlwaysGlides)
{
    struct Cas
    {
        int portamento;
        float amount;
        float depart; // pitch at the note start, from 60
    };
    for (const Cas& c : {Cas{0, 0.25f, 72.0f + 8.0f}, Cas{1, 0.25f, 60.0f + 8.0f}, Cas{0, 10.0f, 128.0f},
                         Cas{0, -10.0f, 0.0f}})
    {
        SetUp();
        gt.AffectationSEM(0, 0);
        gt.SetPortamento(0, 0.0f, c.portamento, 0, 0);
        gt.SetGlideAmount(0, 1, c.amount);
        On(72, 0);
        EXPECT_FLOAT_EQ(gt.Pitch(0), c.depart) << c.amount;
        Trame();
        EXPECT_NEAR(gt.Pitch(0), c.depart + 0.1f * (72.0f - c.depart), 1e-4f) << c.amount;
    }
}

TEST_F(Guitare, GlideSwitchInputMakesEveryVoiceGlide)
{
    gt.AffectationSEM(0, 0);
    gt.AffectationSEM(1, 1);
    Source bascule(0.2f);
    ASSERT_EQ(gt.ConnectionEntree(CGuitare::kEntreeGlideOnOff, &bascule.echange, 7, 0, 0, 0), 0);
    On(72, 0);
    On(48, 1);
    Trame();
    EXPECT_EQ(gt.GlideActif(1), 1);
    EXPECT_NEAR(gt.Pitch(0), 61.2f, 1e-4f);
    EXPECT_NEAR(gt.Pitch(1), 58.8f, 1e-4f);

    bascule.Remplir(0.1f);
    Trame();
    EXPECT_EQ(gt.GlideActif(0), 0);
    EXPECT_FLOAT_EQ(gt.Pitch(0), 72.0f);

    bascule.Remplir(1.0f);
    gt.DeconnectionEntree(CGuitare::kEntreeGlideOnOff, 7, 0);
    Trame();
    EXPECT_EQ(gt.GlideActif(1), 0);
}

TEST_F(Guitare, GlideTimeModulationReplacesTheRate)
{
    gt.AffectationSEM(0, 0);
    gt.SetPortamento(0, 10.0f, 1, 0, 0);
    Source mod(1.0f);
    ASSERT_EQ(gt.ConnectionEntree(CGuitare::kEntreeModTempsGlide, &mod.echange, 3, 0, 0, 0), 0);
    gt.AmountConnectionEntree(3, CGuitare::kEntreeModTempsGlide, 0, 5.0f, 0);
    On(72, 0);
    Trame();
    EXPECT_NEAR(gt.Pitch(0), 60.0f + 0.1f * (12.7f / 15.0f) * 12.0f, 1e-4f);

    gt.AmountConnectionEntree(3, CGuitare::kEntreeModTempsGlide, 0, -20.0f, 0); // time below 0
    const float avant = gt.Pitch(0);
    Trame();
    EXPECT_NEAR(gt.Pitch(0), avant + 0.1f * (72.0f - avant), 1e-4f) << "glides as a time of 0";
}

TEST_F(Guitare, PitchModulationMovesTheGlidedTrackingOnly)
{
    gt.AffectationSEM(0, 0);
    gt.SetSelectPortamento(0, 1, 0, 1, 1);
    Source mod(1.0f);
    ASSERT_EQ(gt.ConnectionEntree(CGuitare::kEntreeModPitch, &mod.echange, 4, 0, 0, 0), 0);
    gt.AmountConnectionEntree(4, CGuitare::kEntreeModPitch, 0, 2.0f, 0);
    On(64, 0);
    Trame();
    EXPECT_FLOAT_EQ(Suivi(0, 0), SuiviDe(66.0f));
    EXPECT_FLOAT_EQ(Suivi(0, 1), SuiviDe(64.0f));
}

TEST_F(Guitare, RateChangeRecomputesRatesGivenInMilliseconds)
{
    gt.SetPortamentoTime(0, 10.0f);
    gt.SetPortamento(1, 10.0f, 1, 0, 0);
    gt.ChgtFreq(96000.0f);
    EXPECT_NEAR(gt.VitesseGlide(0), 12.7f / (10.0f * 96.0f / 44.0f), 1e-4f);
    EXPECT_NEAR(gt.VitesseGlide(1), 1.27f, 1e-5f);
    gt.ChgtFreq(0.0f); // refused
    EXPECT_NEAR(gt.VitesseGlide(0), 12.7f / (10.0f * 96.0f / 44.0f), 1e-4f);
}

// ---------------------------------------------------------------------------------------------------------
// Voices driven by control inputs

class GuitareCv : public Guitare
{
protected:
    void SetUp() override
    {
        Guitare::SetUp();
        gt.AffectationSeqSEM(2, 0);
        ASSERT_EQ(gt.ConnectionEntree(CGuitare::kEntreeGate, &gate.echange, 1, 2, 0, 0), 0);
        ASSERT_EQ(gt.ConnectionEntree(CGuitare::kEntreeVelocite, &velocite.echange, 2, 2, 0, 0), 0);
        ASSERT_EQ(gt.ConnectionEntree(CGuitare::kEntreePitch, &pitch.echange, 3, 2, 0, 0), 0);
    }
    Source gate{0.0f, kCadenceEchantillon};
    Source velocite{0.5f};
    Source pitch{0.25f};
};

TEST_F(GuitareCv, GateEdgesStartAndEndTheNoteWithinTheFramePass)
{
    EXPECT_TRUE(gt.IsAlreadySeqAffected(2));
    ASSERT_EQ(gt.NbrVoixSeq(), 1);

    gate.Creneau(10, kNbrEch);
    Trame();
    EXPECT_TRUE(gt.GateCv(2));
    EXPECT_TRUE(GateEntiere(2, 1.0f));
    EXPECT_EQ(Trigger(2), 1.0f);
    EXPECT_EQ(gt.Velocite(2), 64);
    EXPECT_EQ(gt.NumeroNote(2), 72); // 60.5 + 48 x 0.25, truncated
    EXPECT_FLOAT_EQ(gt.Pitch(2), 72.0f);
    EXPECT_FLOAT_EQ(VelociteSortie(2), 2.0f * 64.0f / 127.0f);
    FinTrame();

    gate.Creneau(0, 5);
    Trame();
    EXPECT_FALSE(gt.GateCv(2));
    EXPECT_TRUE(GateEntiere(2, 0.0f));

    velocite.Remplir(0.75f);
    gate.Creneau(10, 30); // on and off in one frame
    Trame();
    EXPECT_EQ(gt.Velocite(2), 96);
    EXPECT_FALSE(gt.GateCv(2));
    EXPECT_TRUE(GateEntiere(2, 0.0f));

    gate.Remplir(0.5f); // exactly the threshold: no edge
    Trame();
    EXPECT_FALSE(gt.GateCv(2));
}

TEST_F(GuitareCv, OneSlotInputsRefuseASecondConnection)
{
    Source autre(1.0f);
    for (int entree : {CGuitare::kEntreeGate, CGuitare::kEntreeVelocite, CGuitare::kEntreePitch})
        EXPECT_EQ(gt.ConnectionEntree(entree, &autre.echange, 9, 2, 0, 0), kConnectionRefusee) << entree;
    Trame(); // the first gate (0 everywhere) is still the one read
    EXPECT_FALSE(gt.GateCv(2));

    gt.DeconnectionEntree(CGuitare::kEntreeGate, 1, 2);
    EXPECT_EQ(gt.ConnectionEntree(CGuitare::kEntreeGate, &autre.echange, 9, 2, 0, 0), kConnectionFaite);
    Trame();
    EXPECT_TRUE(gt.GateCv(2));
}

TEST_F(GuitareCv, ExtremeControlValuesGiveNotesAndVelocitiesInRange)
{
    for (float v : {-1e30f, kInf, kNan, 1e30f})
    {
        pitch.Remplir(v);
        velocite.Remplir(v);
        gate.Remplir(0.0f);
        Trame();
        gate.Remplir(1.0f);
        Trame();
        EXPECT_GE(gt.NumeroNote(2), 0) << v;
        EXPECT_LE(gt.NumeroNote(2), 127) << v;
        EXPECT_GE(gt.Velocite(2), 0) << v;
        EXPECT_LE(gt.Velocite(2), 128) << v;
        EXPECT_TRUE(std::isfinite(Suivi(2))) << v;
    }
}

TEST_F(GuitareCv, UnbindingASoundingVoiceClosesItsGate)
{
    gate.Remplir(1.0f);
    Trame();
    ASSERT_EQ(Gate(2), 1.0f);
    gt.LiberationSeqSEM(2);
    EXPECT_EQ(Gate(2), 0.0f);
    EXPECT_FALSE(gt.GateCv(2));
    EXPECT_EQ(gt.NbrVoixSeq(), 0);
    Trame();
    EXPECT_EQ(Gate(2), 0.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Module protocol

TEST_F(Guitare, ConnectionResultsForEveryInput)
{
    Source s(0.0f);
    struct Cas
    {
        int entree;
        int voie;
        int resultat;
    };
    const Cas cas[] = {
        {16, 0, 0}, {16, 0, 1},   {18, 15, 0},  {18, 15, 1},  {23, 4, 0},   {23, 4, 1},  {24, 4, 0},
        {24, 4, 1}, {25, 4, 0},   {25, 4, 1},   {17, 0, 0},   {17, 3, 0},   {19, 0, -1}, {26, 0, -1},
        {0, 0, -1}, {16, 16, -1}, {16, -1, -1}, {17, 16, -1}, {23, -5, -1}, {-1, 0, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(gt.ConnectionEntree(c.entree, &s.echange, 1, c.voie, 0, 0), c.resultat)
            << c.entree << " voice " << c.voie;
    EXPECT_EQ(gt.ConnectionEntree(16, nullptr, 2, 1, 0, 0), kConnectionRefusee);
}

TEST_F(Guitare, LastNoteOutputsWhileHeld)
{
    EXPECT_EQ(gt.GetStructureEchangeSortie(25), nullptr);
    EXPECT_EQ(gt.GetStructureEchangeSortie(29), nullptr);
    stEchangeAudio* trigg = gt.GetStructureEchangeSortie(CGuitare::kSortieTrigg);
    stEchangeAudio* suivi = gt.GetStructureEchangeSortie(CGuitare::kSortieSuivi);
    stEchangeAudio* velocite = gt.GetStructureEchangeSortie(CGuitare::kSortieVelocite);
    ASSERT_NE(trigg, nullptr);
    ASSERT_NE(suivi, nullptr);
    ASSERT_NE(velocite, nullptr);
    EXPECT_EQ(trigg->cadence, kCadenceControle);

    On(64, 5, 100); // no voice needs to be bound
    EXPECT_EQ(trigg->donnees[0], 1.0f);
    EXPECT_FLOAT_EQ(suivi->donnees[0], SuiviDe(64.0f));
    EXPECT_FLOAT_EQ(velocite->donnees[0], 2.0f * 100.0f / 127.0f);
    EXPECT_EQ(gt.DerniereNote(), 64);
    gt.ReInitTrigg();
    EXPECT_EQ(trigg->donnees[0], 0.0f);

    On(64, 5);
    Off(50, 5);
    EXPECT_EQ(gt.DerniereNote(), 64) << "only the last note's release counts";
    EXPECT_EQ(trigg->donnees[0], 1.0f);
    Off(64, 5);
    EXPECT_EQ(gt.DerniereNote(), -1);
    EXPECT_EQ(trigg->donnees[0], 0.0f);

    for (int sortie : {26, 27, 28, 27, 27, 29})
        gt.LibereStructureEchangeSortie(sortie);
    On(70, 5);
    EXPECT_EQ(gt.DerniereNote(), -1) << "without users nothing is written";
    EXPECT_FLOAT_EQ(suivi->donnees[0], SuiviDe(64.0f));
}

TEST_F(Guitare, AftertouchIsSmoothedForHeldVoicesWithAUser)
{
    gt.AffectationSEM(3, 1);
    gt.AffectationSEM(4, 2);
    g.GetStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, -1, 3);
    g.GetStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, -1, 4);
    On(60, 1);
    On(62, 2);

    gt.SetAfterTouch(0.5f, 60, 1);
    EXPECT_EQ(g.AfterTouchVoie(3).brut, 0.5f);
    EXPECT_EQ(g.AfterTouchVoie(4).brut, 0.0f);
    gt.SetAfterTouch(0.7f, 61, 1); // no voice holds that note
    gt.SetAfterTouch(0.7f, 62, 1); // the note is held on another channel
    EXPECT_EQ(g.AfterTouchVoie(3).brut, 0.5f);
    EXPECT_EQ(g.AfterTouchVoie(4).brut, 0.0f);
    gt.SetAfterTouch(0.8f, -1, 9); // channel pressure
    EXPECT_EQ(g.AfterTouchVoie(3).brut, 0.8f);
    EXPECT_EQ(g.AfterTouchVoie(4).brut, 0.8f);

    gt.SetAfterTouchRange(0.5f);
    Trame();
    const double k = 1.0 - std::exp(-1.0 / (44.1 * 30.0));
    const float* d = Sortie(CGestionClaviers::kSortieAfterTouch, 3);
    EXPECT_NEAR(d[0], 0.4 * k, 1e-6);
    EXPECT_NEAR(d[kNbrEch - 1], 0.4 * (1.0 - std::pow(1.0 - k, kNbrEch)), 1e-5);
    EXPECT_EQ(g.AfterTouchVoie(3).actif, 1);

    g.LibereStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, -1, 3);
    Trame();
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(g.AfterTouchVoie(3).actif, 0);
    EXPECT_EQ(g.AfterTouchVoie(3).brut, 0.0f);

    Off(62, 2);
    EXPECT_EQ(g.AfterTouchVoie(4).brut, 0.0f) << "a release clears the raw aftertouch";
}

// ---------------------------------------------------------------------------------------------------------
// Index checks, life cycle and extreme settings

TEST_F(Guitare, OutOfRangeIndicesDoNothing)
{
    gt.AffectationSEM(16, 0);
    gt.AffectationSEM(-1, 0);
    gt.AffectationSEM(0, 16);
    gt.AffectationSEM(0, -2);
    gt.AffectationSeqSEM(16, 0);
    gt.LiberationSEM(-3);
    gt.LiberationSeqSEM(99);
    EXPECT_EQ(gt.NbrVoixCanal(), 0);
    EXPECT_EQ(gt.NbrVoixSeq(), 0);
    EXPECT_FALSE(gt.IsAlreadyAffected(16));
    EXPECT_FALSE(gt.IsAlreadySeqAffected(-1));

    gt.AffectationSEM(15, 0);
    gt.TriggOnOff(16, 1);
    gt.TriggOnOff(-1, 1);
    gt.MajSuiviClavier(72.0f, 72.0f, 16);
    gt.SetPortamento(16, 0.0f, 1, 0, 1);
    gt.SetPortamentoTime(16, 5.0f);
    gt.SetPortamentoOnOff(16, 1);
    gt.SetGlideAmount(16, 1, 1.0f);
    gt.SetSelectPortamento(16, 0, 0, 0, 0);
    gt.SetReglage(16, 5.0f);
    gt.AmountConnectionEntree(1, 16, 0, 1.0f, 16);
    gt.DeconnectionEntree(16, 1, 16);
    On(128, 0);
    On(-4, 0);
    EXPECT_EQ(Gate(15), 0.0f);
    On(64, 0);
    Trame();
    EXPECT_EQ(gt.GlideActif(15), 0);
    EXPECT_FLOAT_EQ(gt.Pitch(15), 64.0f);
    EXPECT_FLOAT_EQ(gt.VitesseGlide(15), 1.0f);
    EXPECT_FLOAT_EQ(Suivi(15, 3), SuiviDe(64.0f));

    gt.SetPortamentoOnOff(-7, 1); // any negative voice: all 16
    Trame();
    EXPECT_EQ(gt.GlideActif(15), 1);
}

TEST(GuitareSansInit, EveryOperationIsHarmlessBeforeInitAndAfterFin)
{
    Source s(1.0f);
    CGestionClaviers gestion;
    gestion.Init(44100.0f, kNbrEch, nullptr, nullptr, 0);
    CGestionClaviers gestionSansInit;
    auto exerce = [&s](CGuitare& t)
    {
        EXPECT_EQ(t.GetStructureEchangeSortie(26), nullptr);
        EXPECT_EQ(t.ConnectionEntree(16, &s.echange, 1, 0, 0, 0), kConnectionRefusee);
        EXPECT_EQ(t.ConnectionEntree(17, &s.echange, 1, 0, 0, 0), kConnectionRefusee);
        t.LibereStructureEchangeSortie(26);
        t.AmountConnectionEntree(1, 16, 0, 1.0f, 0);
        t.DeconnectionEntree(16, 1, 0);
        t.AffectationSEM(0, 0);
        t.AffectationSeqSEM(1, 0);
        t.SetPortamento(-1, 5.0f, 1, 0, 0);
        t.SetPortamentoTime(-1, 5.0f);
        t.SetGlideAmount(-1, 1, 0.5f);
        t.SetReglage(-1, 1.0f);
        t.TraitementNote(stNote{64, 1, 100, 0});
        t.SetAfterTouch(0.5f, -1, 0);
        t.LissageControles();
        t.TraitementNote(stNote{64, 0, 0, 0});
        t.ReInitTrigg();
        t.LiberationSEM(0);
        t.LiberationSeqSEM(1);
        t.Fin();
    };
    CGuitare jamais;
    exerce(jamais);

    CGuitare finie;
    finie.Init(&gestion, nullptr, nullptr, 44100.0f, kNbrEch);
    finie.GetStructureEchangeSortie(26);
    finie.Fin();
    exerce(finie);
    EXPECT_EQ(gestion.DonneesSortieVoie(CGestionClaviers::kSortieGate, 0)[0], 0.0f);

    // A manager that was never initialised has no records to write.
    CGuitare orpheline;
    orpheline.Init(&gestionSansInit, nullptr, nullptr, 44100.0f, kNbrEch);
    orpheline.AffectationSEM(0, 0);
    orpheline.TraitementNote(stNote{64, 1, 100, 0});
    orpheline.SetAfterTouch(0.5f, -1, 0);
    orpheline.LissageControles();
    orpheline.LiberationSEM(0);
    CGuitare sansGestion;
    sansGestion.Init(nullptr, nullptr, nullptr, 44100.0f, kNbrEch);
    sansGestion.AffectationSEM(0, 0);
    sansGestion.TraitementNote(stNote{64, 1, 100, 0});
    sansGestion.LissageControles();
    EXPECT_FLOAT_EQ(sansGestion.Pitch(0), 64.0f);
}

TEST_F(Guitare, OutputsStayFiniteForExtremeSettings)
{
    Source enorme(1e30f);
    Source nan(kNan);
    const std::vector<std::function<void()>> reglages = {
        [&] { gt.SetPortamento(-1, kNan, 1, 0, 1); },
        [&] { gt.SetPortamento(-1, 1e-30f, 1, 0, 0); },
        [&] { gt.SetPortamentoTime(-1, kInf); },
        [&] { gt.SetPortamentoTime(-1, 1e-30f); },
        [&] { gt.SetGlideAmount(-1, 1, 1e30f); },
        [&] { gt.SetGlideAmount(-1, 1, kNan); },
        [&] { gt.SetControllerRange(kInf, kNan, 1.0f, 1.0f, 1.0f, 1.0f); },
        [&] { gt.SetAfterTouchRange(kNan); },
        [&] { gt.SetReglage(-1, -10.0f); },
        [&] { gt.SetReglage(-1, 1e30f); },
        [&] { gt.SetAfterTouch(kInf, -1, 0); },
        [&]
        {
            for (int v = 0; v < 4; ++v)
            {
                gt.ConnectionEntree(CGuitare::kEntreeModPitch, &enorme.echange, 5, v, 0, 0);
                gt.AmountConnectionEntree(5, CGuitare::kEntreeModPitch, 0, 1e30f, v);
                gt.ConnectionEntree(CGuitare::kEntreeModTempsGlide, &nan.echange, 6, v, 0, 0);
                gt.AmountConnectionEntree(6, CGuitare::kEntreeModTempsGlide, 0, 1.0f, v);
            }
        },
    };
    g.GetStructureEchangeSortie(CGestionClaviers::kSortieAfterTouch, -1, 0);
    for (int v = 0; v < 4; ++v)
        gt.AffectationSEM(v, v);
    for (std::size_t r = 0; r < reglages.size(); ++r)
    {
        reglages[r]();
        for (int v = 0; v < 4; ++v)
            On(20 + 30 * v, v);
        for (int n = 0; n < 5; ++n)
        {
            Trame();
            FinTrame();
        }
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_TRUE(std::isfinite(gt.Pitch(v))) << r;
            EXPECT_GE(gt.Pitch(v), 0.0f) << r;
            EXPECT_LE(gt.Pitch(v), 128.0f) << r;
            for (int sortie = 0; sortie < CGestionClaviers::kNbrSortiesVoie; ++sortie)
                for (int i = 0; i < kNbrEch; ++i)
                    ASSERT_TRUE(std::isfinite(Sortie(sortie, v)[i])) << r << " output " << sortie;
        }
    }
}

} // namespace
