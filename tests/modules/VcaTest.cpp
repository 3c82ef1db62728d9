#include "modules/Vca1.h"
#include "modules/Vca2.h"
#include "modules/Vca3.h"
#include "modules/Vca4.h"
#include "modules/Vca6.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

constexpr int kF = 44;

// Connects a fake source to a module input and sets its amount under the same id.
template <typename M>
void Relie(M& module, int entree, CSourceFactice& s, int id, float amount, int mode1 = 0)
{
    ASSERT_EQ(module.ConnectionEntree(entree, s.Echange(), id, mode1, 0), 0);
    module.AmountConnectionEntree(id, entree, 0, amount);
}

// A CVca1 initialised, held and active, with every amount set right after connecting.
class Vca1Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vca.Init(44100.0f, kF);
        sortie = vca.GetStructureEchangeSortie();
    }
    void TearDown() override { vca.Fin(); }

    void Connecte(int entree, CSourceFactice& s, int id, float amount, int mode1 = 0, int mode2 = 0)
    {
        ASSERT_EQ(vca.ConnectionEntree(entree, s.Echange(), id, mode1, mode2), 0);
        vca.AmountConnectionEntree(id, entree, 0, amount);
    }
    // Runs frames and returns the last output sample.
    float Trames(int n)
    {
        for (int k = 0; k < n; ++k)
            vca.Traitement();
        return sortie->donnees[kF - 1];
    }

    CVca1 vca;
    stEchangeAudio* sortie = nullptr;
};

} // namespace

TEST(VcaFamille, CoefficientsFollowTheRate)
{
    struct Cas
    {
        float frequence, k2ms, k10ms, kTrame;
    };
    for (const Cas& c : {Cas{44100.0f, 0.0112738f, 0.0022650f, 0.0949574f},
                         Cas{48000.0f, 0.0103626f, 0.0020812f, 0.0875908f}})
    {
        CVca1 v1;
        v1.Init(44100.0f, kF);
        v1.ChgtFreq(c.frequence);
        CVca3 v3;
        v3.Init(c.frequence, kF);
        EXPECT_NEAR(v1.CoefLissage2ms(), c.k2ms, 5e-7f);
        EXPECT_NEAR(v1.CoefLissage10ms(), c.k10ms, 5e-7f);
        EXPECT_NEAR(v1.CoefLissageTrame(), c.kTrame, 5e-7f);
        EXPECT_EQ(v3.CoefLissage2ms(), v1.CoefLissage2ms());
        EXPECT_EQ(v3.CoefLissageTrame(), v1.CoefLissageTrame());
        v1.Fin();
        v3.Fin();
    }
}

TEST_F(Vca1Test, LevelStepGlidesFrameByFrame)
{
    CSourceFactice audio;
    audio.Constante(1.0f);
    Connecte(CVca1::kEntreeAudio, audio, 1, 1.0f);
    vca.Actif(1);
    EXPECT_FLOAT_EQ(Trames(1), 1.0f);
    vca.SetVolume(0.0f, CVca1::kSlotNiveau);
    // Each frame keeps 1 - kF of the gap: 0.905 after one frame, below 0.0001 after 93.
    float attendu = 1.0f;
    for (int trame = 1; trame <= 93; ++trame)
    {
        attendu *= 1.0f - vca.CoefLissageTrame();
        const float o = Trames(1);
        ASSERT_NEAR(o, attendu, 1e-5f) << trame;
        // Within a frame the level is constant.
        EXPECT_EQ(sortie->donnees[0], o);
    }
    EXPECT_NEAR(Trames(0), 0.0f, 1e-4f);
    EXPECT_GT(vca.Niveau(CVca1::kSlotNiveau), 0.0f);
}

TEST_F(Vca1Test, OutputGainGlidesPerSampleWithTenMilliseconds)
{
    CSourceFactice audio;
    audio.Constante(1.0f);
    Connecte(CVca1::kEntreeAudio, audio, 1, 1.0f);
    vca.Actif(1);
    vca.SetVolume(0.0f, CVca1::kSlotGain);
    vca.Traitement();
    const float k = vca.CoefLissage10ms();
    EXPECT_NEAR(sortie->donnees[0], 1.0f - k, 1e-6f);
    EXPECT_NEAR(sortie->donnees[43], std::pow(1.0f - k, 44.0f), 1e-5f);
    // 10 ms at 44.1 kHz is 441 samples: about 1/e after ten frames.
    Trames(9);
    EXPECT_NEAR(sortie->donnees[43], std::exp(-1.0f), 0.01f);
}

TEST_F(Vca1Test, FirstVoiceVcaGivesAudioTimesEnvelope)
{
    vca.SetVolume(1.0f, 0);
    vca.SetVolume(0.0f, 6);
    vca.SetVolume(1.0f, 7);
    CSourceFactice audio, env;
    audio.Remplir([](int i) { return std::sin(0.3f * i); });
    env.Controle(0.6f);
    Connecte(CVca1::kEntreeAudio, audio, 10, 1.0f);
    Connecte(CVca1::kEntreeCommun, env, 20, 1.0f);
    vca.Actif(1);
    Trames(3);
    for (int i = 0; i < kF; ++i)
        EXPECT_NEAR(sortie->donnees[i], audio[i] * 0.6f, 1e-6f) << i;
}

TEST_F(Vca1Test, LevelLawsOfTheVersion)
{
    struct Cas
    {
        int version;
        float facteur;
    };
    for (const Cas& c : {Cas{1, 0.0f}, Cas{0, -0.5f}})
    {
        CVca1 v;
        v.Init(44100.0f, kF);
        stEchangeAudio* s = v.GetStructureEchangeSortie();
        v.SetVersion(c.version);
        v.SetVolume(0.5f, CVca1::kSlotNiveau);
        CSourceFactice audio, lfo;
        audio.Constante(1.0f);
        lfo.Constante(-1.0f);
        Relie(v, CVca1::kEntreeAudio, audio, 1, 1.0f);
        Relie(v, CVca1::kEntreeNiveau, lfo, 2, 1.0f);
        v.Actif(1);
        v.Traitement();
        EXPECT_NEAR(s->donnees[10], c.facteur, 1e-6f) << c.version;
        v.Fin();
    }
}

TEST_F(Vca1Test, ControlTargetCombinesByMode2InTableOrder)
{
    struct Cas
    {
        float v1;
        int mode2_1;
        float v2;
        int mode2_2;
        float cible;
    };
    for (const Cas& c : {Cas{0.5f, 0, 0.2f, 1, 0.2f}, Cas{0.2f, 1, 0.5f, 0, 0.1f},
                         Cas{0.2f, 1, 0.3f, 1, 0.5f}, Cas{0.5f, 0, 0.4f, 0, 0.2f}})
    {
        CVca1 v;
        v.Init(44100.0f, kF);
        stEchangeAudio* s = v.GetStructureEchangeSortie();
        CSourceFactice audio, a, b;
        audio.Constante(1.0f);
        a.Controle(c.v1);
        b.Controle(c.v2);
        Relie(v, CVca1::kEntreeAudio, audio, 1, 1.0f);
        v.ConnectionEntree(CVca1::kEntreeCommun, a.Echange(), 2, 0, c.mode2_1);
        v.ConnectionEntree(CVca1::kEntreeCommun, b.Echange(), 3, 0, c.mode2_2);
        v.AmountConnectionEntree(2, CVca1::kEntreeCommun, 0, 1.0f);
        v.AmountConnectionEntree(3, CVca1::kEntreeCommun, 0, 1.0f);
        v.SetVolume(0.0f, CVca1::kSlotCommun);
        v.Actif(1); // arms the slow-smoothing reset: the control value jumps to its target
        v.Traitement();
        EXPECT_NEAR(s->donnees[0], c.cible, 1e-6f);
        EXPECT_NEAR(s->donnees[43], c.cible, 1e-6f);
        v.Fin();
    }
}

TEST_F(Vca1Test, ControlRateModulationArrivesAsARamp)
{
    CSourceFactice audio, env;
    audio.Constante(1.0f);
    env.Controle(0.0f);
    Connecte(CVca1::kEntreeAudio, audio, 1, 1.0f);
    Connecte(CVca1::kEntreeCommun, env, 2, 1.0f);
    vca.SetVolume(0.0f, CVca1::kSlotCommun);
    vca.Actif(1);
    Trames(1);
    env.Controle(1.0f);
    Trames(1);
    const float k = vca.CoefLissage2ms();
    EXPECT_NEAR(sortie->donnees[0], k, 1e-6f);
    EXPECT_NEAR(sortie->donnees[43], 1.0f - std::pow(1.0f - k, 44.0f), 1e-5f);
    EXPECT_LT(sortie->donnees[0], sortie->donnees[43]);

    // ReinitLissageLent makes the next control value jump.
    env.Controle(0.25f);
    vca.ReinitLissageLent();
    Trames(1);
    EXPECT_NEAR(sortie->donnees[0], 0.25f, 1e-6f);
}

TEST_F(Vca1Test, SlowSmoothingResetStaysArmedWithFrameRateModulationOnly)
{
    CSourceFactice audio, lfo, env;
    audio.Constante(1.0f);
    lfo.Constante(0.5f);
    Connecte(CVca1::kEntreeAudio, audio, 1, 1.0f);
    Connecte(CVca1::kEntreeNiveau, lfo, 2, 1.0f);
    vca.SetVolume(0.0f, CVca1::kSlotCommun);
    vca.Actif(1); // arms it
    Trames(3);
    env.Controle(0.8f);
    Connecte(CVca1::kEntreeCommun, env, 3, 1.0f);
    Trames(1);
    // Still armed: the first control-rate value is taken at once.
    EXPECT_NEAR(sortie->donnees[0], 1.5f * 0.8f, 1e-5f);
}

TEST_F(Vca1Test, ControlRateAudioGivesAControlRateOutput)
{
    CSourceFactice a, b, echantillons;
    a.Controle(0.25f);
    b.Controle(0.5f);
    echantillons.Constante(0.1f);
    Connecte(CVca1::kEntreeAudio, a, 1, 1.0f);
    Connecte(CVca1::kEntreeAudio, b, 2, 1.0f);
    vca.SetVolume(0.5f, CVca1::kSlotNiveau);
    vca.SetVolume(0.5f, CVca1::kSlotGain);
    vca.Actif(1);
    Trames(1);
    EXPECT_EQ(sortie->cadence, kCadenceControle);
    EXPECT_NEAR(sortie->donnees[0], 0.75f * 0.5f * 0.5f, 1e-6f);
    Connecte(CVca1::kEntreeAudio, echantillons, 3, 1.0f);
    vca.AmountConnectionEntree(3, CVca1::kEntreeAudio, 0, 1.0f);
    Trames(1);
    EXPECT_EQ(sortie->cadence, kCadenceEchantillon);
}

TEST_F(Vca1Test, NewConnectionFadesInUnlessActivationSnapsIt)
{
    CSourceFactice audio;
    audio.Constante(1.0f);
    vca.Actif(1);
    Connecte(CVca1::kEntreeAudio, audio, 1, 1.0f);
    EXPECT_NEAR(Trames(1), vca.CoefLissageTrame(), 1e-6f);
    EXPECT_NEAR(Trames(1), 1.0f - std::pow(1.0f - vca.CoefLissageTrame(), 2.0f), 1e-6f);

    CVca1 v;
    v.Init(44100.0f, kF);
    stEchangeAudio* s = v.GetStructureEchangeSortie();
    Relie(v, CVca1::kEntreeAudio, audio, 1, 1.0f);
    v.Actif(1);
    v.Traitement();
    EXPECT_EQ(s->donnees[0], 1.0f);
    v.Fin();
}

TEST_F(Vca1Test, HeldButInactiveOutputsZerosAndKeepsItsFrameAfterRelease)
{
    CSourceFactice audio;
    audio.Constante(0.7f);
    Connecte(CVca1::kEntreeAudio, audio, 1, 1.0f);
    vca.Actif(1);
    EXPECT_NEAR(Trames(1), 0.7f, 1e-6f);
    vca.Actif(0);
    EXPECT_EQ(sortie->donnees[5], 0.0f);
    vca.Actif(1);
    Trames(1);
    vca.LibereStructureEchangeSortie();
    EXPECT_EQ(vca.OnOff(), 0);
    EXPECT_NEAR(sortie->donnees[5], 0.7f, 1e-6f);
    // The owner stops calling Traitement once OnOff is 0; a stray call clears the frame once.
    vca.Traitement();
    EXPECT_EQ(sortie->donnees[5], 0.0f);
}

TEST_F(Vca1Test, BadInputsHaveDefinedOutcomes)
{
    CSourceFactice audio, mod;
    audio.Constante(1.0f);
    EXPECT_EQ(vca.ConnectionEntree(3, audio.Echange(), 1, 0, 0), 0);
    EXPECT_EQ(vca.ConnectionEntree(-1, audio.Echange(), 1, 0, 0), 0);
    vca.AmountConnectionEntree(1, 99, 0, 1.0f);
    vca.DeconnectionEntree(-4, 1);
    vca.SetVolume(std::numeric_limits<float>::quiet_NaN(), CVca1::kSlotNiveau);
    vca.SetVolume(2.0f, 3); // not a slot of CVca1
    CSortieModule synchro;
    synchro.InitSynchro(kF);
    EXPECT_EQ(vca.ConnectionEntree(CVca1::kEntreeAudio, &synchro.echange, 1, 0, 0), kConnectionRefusee);

    Connecte(CVca1::kEntreeAudio, audio, 1, 1.0f);
    mod.Constante(std::numeric_limits<float>::quiet_NaN());
    Connecte(CVca1::kEntreeNiveau, mod, 2, 1.0f);
    vca.Actif(1);
    Trames(2);
    // A NaN modulation counts as 0: factor g + 0.
    for (int i = 0; i < kF; ++i)
        ASSERT_EQ(sortie->donnees[i], 1.0f);
    EXPECT_EQ(vca.Niveau(CVca1::kSlotNiveau), 1.0f);
}

TEST(VcaMixeur, LawsOfTheVersion)
{
    struct Cas
    {
        int version;
        float m;
        float facteur; // with level g = 0.5
    };
    for (const Cas& c : {Cas{0, -1.5f, 0.5f - 1.5f}, Cas{1, -0.5f, 0.25f}, Cas{2, -1.5f, 0.0f},
                         Cas{2, 0.5f, 0.75f}, Cas{3, -0.25f, 0.375f}})
    {
        CVca3 v;
        v.Init(44100.0f, kF);
        stEchangeAudio* s = v.GetStructureEchangeSortie();
        v.SetVersion(c.version);
        v.SetVolume(0.5f, 1);
        CSourceFactice audio, mod;
        audio.Constante(1.0f);
        mod.Constante(c.m);
        Relie(v, CVca3::kPremiereEntreeAudio + 1, audio, 1, 1.0f);
        Relie(v, 1, mod, 2, 1.0f);
        v.Actif(1);
        v.Traitement();
        EXPECT_NEAR(s->donnees[7], c.facteur, 1e-6f) << c.version << " " << c.m;
        v.Fin();
    }
}

TEST(VcaMixeur, ModulationCombinesAsProductBelowVersionTwoAndAsSumFromIt)
{
    struct Cas
    {
        int version;
        float facteur;
    };
    // Two frame-rate connections of 0.5 and 0.25 (mode1 1 on the second maps it to -0.5 in a sum).
    for (const Cas& c : {Cas{0, 0.125f}, Cas{2, 0.0f}})
    {
        CVca4 v;
        v.Init(44100.0f, kF);
        stEchangeAudio* s = v.GetStructureEchangeSortie();
        v.SetVersion(c.version);
        v.SetVolume(0.0f, 0);
        CSourceFactice audio, a, b;
        audio.Constante(1.0f);
        a.Constante(0.5f);
        b.Constante(0.25f);
        Relie(v, CVca4::kPremiereEntreeAudio, audio, 1, 1.0f);
        v.ConnectionEntree(0, a.Echange(), 2, 0, 0);
        v.ConnectionEntree(0, b.Echange(), 3, 1, 0);
        v.AmountConnectionEntree(2, 0, 0, 1.0f);
        v.AmountConnectionEntree(3, 0, 0, 1.0f);
        v.Actif(1);
        v.Traitement();
        // version 0: g + m = 0 + 0.5 x 0.25; version 2: g max(0, 1 + m) with g = 0.
        EXPECT_NEAR(s->donnees[3], c.facteur, 1e-6f) << c.version;
        v.Fin();
    }
}

TEST(VcaMixeur, ChannelsMixAndAnUnconnectedChannelCostsNothing)
{
    CVca6 v;
    v.Init(48000.0f, kF);
    stEchangeAudio* s = v.GetStructureEchangeSortie();
    CSourceFactice a, b;
    a.Constante(0.25f);
    b.Constante(0.5f);
    Relie(v, CVca6::kPremiereEntreeAudio + 2, a, 1, 1.0f);
    Relie(v, CVca6::kPremiereEntreeAudio + 5, b, 2, 1.0f);
    v.SetVolume(0.5f, 5);
    v.Actif(1);
    v.Traitement();
    EXPECT_NEAR(s->donnees[0], 0.25f + 0.25f, 1e-6f);
    v.DeconnectionEntree(CVca6::kPremiereEntreeAudio + 2, 1);
    v.DeconnectionEntree(CVca6::kPremiereEntreeAudio + 5, 2);
    v.Traitement();
    for (int i = 0; i < kF; ++i)
        ASSERT_EQ(s->donnees[i], 0.0f);
    v.Fin();
}

TEST(VcaMixeur, CommonStageAppliesOnlyWithACommonConnectionAndGainOnlyAtActivation)
{
    CVca3 v;
    v.Init(44100.0f, kF);
    stEchangeAudio* s = v.GetStructureEchangeSortie();
    CSourceFactice audio, env;
    audio.Constante(1.0f);
    env.Controle(0.5f);
    Relie(v, CVca3::kPremiereEntreeAudio, audio, 1, 1.0f);
    v.SetVolume(0.0f, CVca3::kSlotCommun);
    v.SetVolume(0.5f, CVca3::kSlotGain);
    v.Actif(1);
    v.Traitement();
    EXPECT_EQ(s->donnees[0], 1.0f); // no common connection: common level and gain ignored

    Relie(v, CVca3::kEntreeCommun, env, 5, 1.0f);
    for (int k = 0; k < 20; ++k)
        v.Traitement();
    // Common factor (0 + 0.5) once the control value has settled, gain taken at activation.
    EXPECT_NEAR(s->donnees[43], 0.5f * 0.5f, 1e-4f);
    v.SetVolume(1.0f, CVca3::kSlotGain);
    v.Traitement();
    EXPECT_NEAR(s->donnees[43], 0.25f, 1e-4f); // not before the next activation
    v.Actif(0);
    v.Actif(1);
    v.Traitement();
    EXPECT_NEAR(s->donnees[43], 0.5f, 1e-4f);
    v.Fin();
}

TEST(VcaMixeur, ControlRateAudioIsHeldOverTheFrame)
{
    CVca3 v;
    v.Init(44100.0f, kF);
    stEchangeAudio* s = v.GetStructureEchangeSortie();
    CSourceFactice c;
    c.Controle(0.3f); // stale elements hold 1234.5 and must not be read
    Relie(v, CVca3::kPremiereEntreeAudio, c, 1, 1.0f);
    v.Actif(1);
    v.Traitement();
    EXPECT_EQ(s->cadence, kCadenceEchantillon);
    for (int i = 0; i < kF; ++i)
        ASSERT_NEAR(s->donnees[i], 0.3f, 1e-6f);
    v.Fin();
}

TEST(Vca2, LawFlagsAndControlRateMix)
{
    struct Cas
    {
        int version;
        float m;
        float facteur; // level 0.5
    };
    for (const Cas& c :
         {Cas{0, 0.75f, 1.25f}, Cas{1, 0.5f, 0.75f}, Cas{2, 0.75f, 1.0f}, Cas{2, -0.75f, 0.0f}})
    {
        CVca2 v;
        v.Init(44100.0f, kF);
        stEchangeAudio* s = v.GetStructureEchangeSortie();
        v.SetVersion(c.version);
        v.SetVolume(0.5f, 0);
        CSourceFactice audio, mod;
        audio.Constante(1.0f);
        mod.Constante(c.m);
        Relie(v, CVca2::kPremiereEntreeAudio, audio, 1, 1.0f);
        Relie(v, 0, mod, 2, 1.0f);
        v.Actif(1);
        v.Traitement();
        EXPECT_NEAR(s->donnees[9], c.facteur, 1e-6f) << c.version << " " << c.m;
        v.Fin();
    }

    CVca2 v;
    v.Init(44100.0f, kF);
    stEchangeAudio* s = v.GetStructureEchangeSortie();
    CSourceFactice a, b, e;
    a.Controle(0.25f);
    b.Controle(0.5f);
    e.Constante(0.125f);
    v.ConnectionEntree(CVca2::kPremiereEntreeAudio, a.Echange(), 1, 0, 0);
    v.ConnectionEntree(CVca2::kPremiereEntreeAudio + 1, b.Echange(), 2, 0, 0);
    v.AmountConnectionEntree(1, CVca2::kPremiereEntreeAudio, 0, 1.0f);
    v.AmountConnectionEntree(2, CVca2::kPremiereEntreeAudio + 1, 0, 1.0f);
    v.Actif(1);
    v.Traitement();
    EXPECT_EQ(s->cadence, kCadenceControle);
    EXPECT_NEAR(s->donnees[0], 0.75f, 1e-6f);
    // A per-sample source on channel 0 makes the output per-sample again; channel 1's value is added.
    Relie(v, CVca2::kPremiereEntreeAudio, e, 3, 1.0f);
    for (int k = 0; k < 200; ++k)
        v.Traitement();
    EXPECT_EQ(s->cadence, kCadenceEchantillon);
    EXPECT_NEAR(s->donnees[20], 0.125f + 0.25f + 0.5f, 1e-4f);
    v.Fin();
}

TEST(VcaFamille, InstanceCountersFollowConstruction)
{
    CVca1::sCptInstance.Reinit();
    CVca6::sCptInstance.Reinit();
    {
        CVca1 a, b;
        CVca6 c;
        EXPECT_EQ(CVca1::sCptInstance.Valeur(), 2);
        EXPECT_EQ(CVca6::sCptInstance.Valeur(), 1);
    }
    EXPECT_EQ(CVca1::sCptInstance.Valeur(), 0);
    EXPECT_EQ(CVca6::sCptInstance.Valeur(), 0);
}
