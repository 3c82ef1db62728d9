// The effects chain as the engine runs it each frame: 16 voices through the room placer, then delay,
// chorus, phaser, the two-band EQ and the reverb added on top, at the rates a host may choose.

#include "effects/Chorus.h"
#include "effects/Delai.h"
#include "effects/Phaser.h"
#include "effects/Reverbe.h"
#include "effects/Stereo.h"
#include "filters/Filtrage12dB.h"
#include "filters/Mesures.h"
#include "modules/TablesStatiques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace mesures;

TEST(ChaineEffets, SixteenVoicesThroughEveryEffectStayFiniteAndFallSilent)
{
    constexpr int kTrame = 44;
    for (float fe : {44100.0f, 48000.0f, 192000.0f})
    {
        CTablesStatiques tables;
        CStereo stereo;
        CDelai delai;
        CChorus chorus;
        CPhaser phaser;
        CReverbe reverbe;
        CFiltrage12dB eq[4];
        delai.Init(fe, kTrame);
        chorus.Init(fe, kTrame);
        phaser.Init(fe, tables.GetPtrTable(kTableSinus), kTrame, 0);
        reverbe.Init(fe, kTrame);
        reverbe.SetModeDryWet(1);
        stereo.Init(fe, kTrame);
        stereo.SetByPassDiffusion(1);
        stereo.SetLeveldB(0.0f, 0.0f, 1);
        for (int k = 0; k < 4; ++k)
        {
            eq[k].Init(fe, kTrame);
            eq[k].SetTypeFiltre(k < 2 ? 11 : 10);
            eq[k].SetTableOn(1);
            eq[k].SetCorrection(1);
            eq[k].SetActif(1);
            eq[k].SetParamFiltre(k < 2 ? 100.0f : 10000.0f, 12.0f, 2.0f);
        }
        stereo.SetPositionMicro(0.3f, 0.0f, 0.7f, 0.0f, 0.5f);
        stereo.SetRoom(2, 155.0f, 1, 0.0f, 0);
        for (int v = 0; v < 16; ++v)
            stereo.SetPositionSource(v / 15.0f, 0.1f + 0.9f * (v % 4) / 3.0f, v);
        delai.SetTemps(1.0f, 1.0f, 0.0f, 1.0, -2.0, 0.0, 133.0, 1, 0);
        delai.SetLevel(0.99f, 0.99f, 0.0f, 0.0f);
        delai.SetDryWet(0.5f);
        chorus.SetParamChorus(10.0f, 1.0f, 2, 0, 1.0f);
        chorus.SetDryWet(0.5f);
        chorus.SetFreqChorus(3.0f);
        phaser.setParametre(8000.0f, 1.0f, 1.0f, 5.0f, 0.5f);
        phaser.SetDryWet(0.5f);
        reverbe.SetTemps(700.0f);
        reverbe.SetLevel(1.0f, 0.0f, 0.25f, 0.75f, 5.0f);
        reverbe.SetDryWet(1.0f);
        reverbe.SetTypeDiffusion(3.0f);

        std::vector<std::vector<float>> voix(16, std::vector<float>(kTrame));
        std::vector<float> l(kTrame), r(kTrame),
            w[4] = {std::vector<float>(kTrame), std::vector<float>(kTrame), std::vector<float>(kTrame),
                    std::vector<float>(kTrame)};
        const int trames = static_cast<int>(2.0f * fe) / kTrame;
        double crete = 0.0;
        int phase = 0;
        for (int t = 0; t < trames; ++t)
        {
            float* entrees[16] = {};
            if (t < trames / 4)
                for (int v = 0; v < 16; ++v)
                {
                    for (int i = 0; i < kTrame; ++i)
                        voix[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)] =
                            0.5f * std::sin(0.002f * (v + 1) * static_cast<float>(phase + i));
                    entrees[v] = voix[static_cast<std::size_t>(v)].data();
                }
            phase += kTrame;
            stereo.TraitementGlueModif();
            stereo.Traitement(entrees, l.data(), r.data(), w[0].data(), w[1].data(), w[2].data(), w[3].data(),
                              kTrame, nullptr);
            delai.TraitementStereo(nullptr, nullptr, l.data(), r.data(), l.data(), r.data(), kTrame, 0);
            chorus.Traitement(l.data(), r.data(), l.data(), r.data(), kTrame);
            phaser.TraitementStereo(l.data(), r.data(), l.data(), r.data(), kTrame);
            eq[0].Filtrage12dB(l.data(), l.data(), kTrame);
            eq[1].Filtrage12dB(r.data(), r.data(), kTrame);
            eq[2].Filtrage12dB(l.data(), l.data(), kTrame);
            eq[3].Filtrage12dB(r.data(), r.data(), kTrame);
            reverbe.TraitementStereo(nullptr, nullptr, l.data(), r.data(), w[0].data(), w[1].data(), kTrame,
                                     0);
            for (int i = 0; i < kTrame; ++i)
            {
                l[static_cast<std::size_t>(i)] += w[0][static_cast<std::size_t>(i)];
                r[static_cast<std::size_t>(i)] += w[1][static_cast<std::size_t>(i)];
            }
            ASSERT_TRUE(ToutFini(l)) << fe << " frame " << t;
            ASSERT_TRUE(ToutFini(r)) << fe << " frame " << t;
            crete = std::fmax(crete, std::fmax(Crete(l, 0, kTrame), Crete(r, 0, kTrame)));
        }
        EXPECT_LT(crete, 1000.0) << fe;
        // Everything restarts into silence, as the engine's Restart does.
        delai.Restart();
        chorus.Restart();
        reverbe.Restart();
        phaser.Restart();
        stereo.ReStart();
        for (auto& s : eq)
            s.ReStart();
        float* aucune[16] = {};
        stereo.Traitement(aucune, l.data(), r.data(), nullptr, nullptr, nullptr, nullptr, kTrame, nullptr);
        delai.TraitementStereo(nullptr, nullptr, l.data(), r.data(), l.data(), r.data(), kTrame, 0);
        chorus.Traitement(l.data(), r.data(), l.data(), r.data(), kTrame);
        phaser.TraitementStereo(l.data(), r.data(), l.data(), r.data(), kTrame);
        reverbe.TraitementStereo(nullptr, nullptr, l.data(), r.data(), w[0].data(), w[1].data(), kTrame, 0);
        EXPECT_EQ(Crete(l, 0, kTrame) + Crete(w[0], 0, kTrame), 0.0);
        delai.Fin();
        chorus.Fin();
        phaser.Fin();
        reverbe.Fin();
        stereo.Fin();
    }
}
