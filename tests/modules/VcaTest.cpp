#include "modules/Vca1.h"
#include "modules/Vca2.h"
#include "modules/Vca3.h"
#include "modules/Vca4.h"
#include "modules/Vca6.h"

#include "modules/SourceFactice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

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

namespace
{
// A modulation or audio connection of a fast-path case: none, per-sample, or control-rate.
enum class EConnexion
{
    Aucune,
    Echantillon,
    Controle,
    Constante // per-sample, every sample the same, the record saying so
};

struct stConnexionCas
{
    EConnexion genre = EConnexion::Aucune;
    float amount = 1.0f;
    int mode1 = 0;
    int mode2 = 0;
};

// Frame k of source s: a varied signal, with a NaN and an infinity in two frames when `nonFinis`.
void RemplitSource(CSourceFactice& s, int n, int source, int k, bool nonFinis)
{
    for (int i = 0; i < n; ++i)
        s[i] = std::sin(0.37f * static_cast<float>(i + 3 * k) + static_cast<float>(source)) *
               (0.6f + 0.1f * static_cast<float>(source));
    if (nonFinis && k == 5) s[1] = std::numeric_limits<float>::quiet_NaN();
    if (nonFinis && k == 9) s[n - 1] = -std::numeric_limits<float>::infinity();
}

// Every sample of two frames equal bit for bit.
void ExpectMemesBits(const float* a, const float* b, int n, int trame)
{
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(a[i]), std::bit_cast<uint32_t>(b[i]))
            << "frame " << trame << " sample " << i;
}
// Frame k through the fast module v[0] and the general one v[1]: same cadence, same samples bit for bit.
template <typename V> void TrameComparee(V (&v)[2], stEchangeAudio* (&sortie)[2], int n, int k)
{
    v[0].Traitement();
    v[1].Traitement();
    ASSERT_EQ(sortie[0]->cadence, sortie[1]->cadence);
    ExpectMemesBits(sortie[0]->donnees, sortie[1]->donnees, n, k);
}
} // namespace

// CVca1 with one per-sample audio connection and each modulation input empty or holding one per-sample
// connection runs in one pass; its output must be the general path's bit for bit.
TEST(VcaCheminRapide, Vca1SinglePassEqualsTheGeneralPath)
{
    struct Cas
    {
        int nbrEch;
        int version;
        float niveau0, niveauCommun, gain;
        stConnexionCas mod0, mod1;
        bool nonFinis;
    };
    const stConnexionCas aucune{};
    const stConnexionCas produit{EConnexion::Echantillon, 0.8f, 0, 0};
    const stConnexionCas additif{EConnexion::Echantillon, 0.7f, 0, 1};
    const stConnexionCas bipolaire{EConnexion::Echantillon, 0.9f, 1, 1};
    const stConnexionCas controle{EConnexion::Controle, 0.5f, 0, 0};
    const stConnexionCas constante{EConnexion::Constante, 1.0f, 0, 0};
    const stConnexionCas constanteAdditive{EConnexion::Constante, 0.6f, 1, 1};
    const Cas cas[] = {
        {44, 0, 1.0f, 0.0f, 1.0f, aucune, produit, false},   // the voice's output stage
        {44, 0, 1.0f, 1.0f, 1.0f, aucune, aucune, false},    // both stages skipped
        {44, 0, 0.5f, 0.3f, 0.7f, aucune, aucune, false},    // both scaled, output gain
        {45, 1, 0.5f, 0.0f, 1.0f, bipolaire, additif, true}, // product law, a frame not a multiple of 4
        {7, 0, 0.8f, 0.2f, 1.0f, additif, produit, true},
        {44, 1, 1.0f, 0.0f, 0.5f, produit, aucune, false},
        {44, 2, -0.4f, 0.6f, 1.0f, bipolaire, bipolaire, true},
        {44, 0, 1.0f, 0.0f, 1.0f, controle, produit, false}, // general path in both
        {44, 0, 1.0f, 0.0f, 1.0f, aucune, constante, true},  // the output stage on a settled envelope
        {45, 1, 0.5f, 0.4f, 0.8f, constante, constanteAdditive, true},
        {44, 2, 0.7f, 0.0f, 1.0f, constanteAdditive, produit, false},
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cas));
        CVca1 v[2];
        CSourceFactice audio(c.nbrEch), m0(c.nbrEch), m1(c.nbrEch);
        stEchangeAudio* sortie[2];
        for (int r = 0; r < 2; ++r)
        {
            v[r].Init(44100.0f, c.nbrEch);
            v[r].CheminGeneral(r == 1);
            v[r].SetVersion(c.version);
            v[r].SetVolume(c.niveau0, CVca1::kSlotNiveau);
            v[r].SetVolume(c.niveauCommun, CVca1::kSlotCommun);
            v[r].SetVolume(c.gain, CVca1::kSlotGain);
            sortie[r] = v[r].GetStructureEchangeSortie();
            ASSERT_EQ(v[r].ConnectionEntree(CVca1::kEntreeAudio, audio.Echange(), 1, 0, 0), 0);
            v[r].AmountConnectionEntree(1, CVca1::kEntreeAudio, 0, 0.9f);
            const stConnexionCas* mods[2] = {&c.mod0, &c.mod1};
            CSourceFactice* sources[2] = {&m0, &m1};
            for (int k = 0; k < 2; ++k)
                if (mods[k]->genre != EConnexion::Aucune)
                {
                    ASSERT_EQ(v[r].ConnectionEntree(k, sources[k]->Echange(), 2 + k, mods[k]->mode1,
                                                    mods[k]->mode2),
                              0);
                    v[r].AmountConnectionEntree(2 + k, k, 0, mods[k]->amount);
                }
            v[r].Actif(1);
        }
        for (int k = 0; k < 24; ++k)
        {
            RemplitSource(audio, c.nbrEch, 0, k, c.nonFinis);
            RemplitSource(m0, c.nbrEch, 1, k, c.nonFinis);
            RemplitSource(m1, c.nbrEch, 2, k, c.nonFinis);
            if (c.mod0.genre == EConnexion::Controle) m0.Controle(0.4f);
            const stConnexionCas* mods[2] = {&c.mod0, &c.mod1};
            CSourceFactice* sources[2] = {&m0, &m1};
            for (int j = 0; j < 2; ++j)
                if (mods[j]->genre == EConnexion::Constante)
                {
                    // A new value every few frames, a non-finite one once.
                    const float x = c.nonFinis && k == 13 ? std::numeric_limits<float>::infinity()
                                                          : 0.2f + 0.15f * static_cast<float>(k / 3 + j);
                    sources[j]->Constante(x);
                    sources[j]->echange.constante = 1;
                }
            if (k == 8)
                for (auto& x : v)
                {
                    // Amounts, levels and the output gain glide from here.
                    x.AmountConnectionEntree(1, CVca1::kEntreeAudio, 0, 0.3f);
                    x.SetVolume(c.niveau0 * 0.5f, CVca1::kSlotNiveau);
                    x.SetVolume(c.niveauCommun + 0.25f, CVca1::kSlotCommun);
                    x.SetVolume(c.gain * 0.25f, CVca1::kSlotGain);
                }
            ASSERT_NO_FATAL_FAILURE(TrameComparee(v, sortie, c.nbrEch, k));
        }
        for (auto& x : v)
            x.Fin();
    }
}

// A mixer sends its channels without level modulation and with a single per-sample connection into the mix
// in one pass; the mix must be the general path's bit for bit, whatever channels take the general path
// between them.
TEST(VcaCheminRapide, MixerSinglePassEqualsTheGeneralPath)
{
    struct Canal
    {
        EConnexion audio;
        int connexions; // audio connections
        float niveau;
        EConnexion modulation;
    };
    struct Cas
    {
        int nbrEch;
        int version;
        bool commun;
        Canal canaux[6];
    };
    constexpr EConnexion A = EConnexion::Aucune, E = EConnexion::Echantillon, C = EConnexion::Controle;
    const Cas cas[] = {
        {44, 0, false, {{E, 1, 1.0f, A}, {E, 1, 0.5f, A}, {E, 1, 0.0f, A}}}, // the voice's mixer
        {44, 1, true, {{E, 1, 0.0f, A}, {E, 1, 0.0f, A}, {E, 1, 0.0f, A}}},  // every channel at level 0
        {45, 2, true, {{E, 1, 0.7f, A}, {E, 2, 0.5f, A}, {E, 1, 0.3f, A}}},  // two connections in the middle
        {7, 0, false, {{E, 2, 0.7f, E}, {E, 1, 0.5f, A}, {E, 1, 0.3f, C}}},  // general first and last
        {44,
         3,
         false,
         {{E, 1, 0.9f, A},
          {C, 1, 0.5f, A},
          {E, 1, 0.4f, A},
          {A, 0, 1.0f, A},
          {E, 1, 0.0f, E},
          {E, 1, -0.6f, A}}},
    };
    auto lance = [](auto type, const Cas& c)
    {
        using V = typename decltype(type)::type;
        V v[2];
        std::vector<std::unique_ptr<CSourceFactice>> sources;
        for (int k = 0; k < 2 * V::kNbrCanaux + 1; ++k)
            sources.push_back(std::make_unique<CSourceFactice>(c.nbrEch));
        stEchangeAudio* sortie[2];
        for (int r = 0; r < 2; ++r)
        {
            v[r].Init(48000.0f, c.nbrEch);
            v[r].CheminGeneral(r == 1);
            v[r].SetVersion(c.version);
            sortie[r] = v[r].GetStructureEchangeSortie();
            for (int k = 0; k < V::kNbrCanaux; ++k)
            {
                const Canal& ca = c.canaux[k];
                v[r].SetVolume(ca.niveau, k);
                for (int j = 0; j < ca.connexions; ++j)
                {
                    ASSERT_EQ(v[r].ConnectionEntree(V::kPremiereEntreeAudio + k,
                                                    sources[2 * k + j % 2]->Echange(), 10 * k + j, 0, 0),
                              0);
                    v[r].AmountConnectionEntree(10 * k + j, V::kPremiereEntreeAudio + k, 0, 0.8f - 0.1f * j);
                }
                if (ca.modulation != EConnexion::Aucune)
                {
                    ASSERT_EQ(v[r].ConnectionEntree(k, sources[2 * k + 1]->Echange(), 100 + k, 1, 0), 0);
                    v[r].AmountConnectionEntree(100 + k, k, 0, 0.6f);
                }
            }
            if (c.commun)
            {
                ASSERT_EQ(v[r].ConnectionEntree(V::kEntreeCommun, sources.back()->Echange(), 200, 0, 0), 0);
                v[r].AmountConnectionEntree(200, V::kEntreeCommun, 0, 0.5f);
            }
            v[r].Actif(1);
        }
        for (int k = 0; k < 20; ++k)
        {
            for (int s = 0; s < static_cast<int>(sources.size()); ++s)
                RemplitSource(*sources[static_cast<std::size_t>(s)], c.nbrEch, s, k, false);
            for (int j = 0; j < V::kNbrCanaux; ++j)
            {
                if (c.canaux[j].audio == EConnexion::Controle) sources[2 * j]->Controle(0.3f);
                if (c.canaux[j].modulation == EConnexion::Controle) sources[2 * j + 1]->Controle(0.45f);
            }
            if (k == 6)
                for (auto& x : v)
                    for (int j = 0; j < V::kNbrCanaux; ++j)
                    {
                        x.SetVolume(0.5f * c.canaux[j].niveau + 0.1f, j);
                        x.AmountConnectionEntree(10 * j, V::kPremiereEntreeAudio + j, 0, 0.2f);
                    }
            ASSERT_NO_FATAL_FAILURE(TrameComparee(v, sortie, c.nbrEch, k));
        }
        for (auto& x : v)
            x.Fin();
    };
    for (const Cas& c : cas)
    {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cas));
        if (c.canaux[3].audio == EConnexion::Aucune && c.canaux[4].audio == EConnexion::Aucune)
            lance(std::type_identity<CVca3>{}, c);
        else
            lance(std::type_identity<CVca6>{}, c);
    }
}
