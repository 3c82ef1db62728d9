// The oscillator's process-wide state under several rendering threads: the correction tables built on
// first use, and the shared drift state that every oscillator advances.

#include "OscillateurBanc.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace banc;

TEST(OscillateurConcurrence, TablesAndDriftAreSharedSafely)
{
    std::vector<const stFamilleCorrection*> vues(4);
    std::vector<std::thread> fils;
    for (int t = 0; t < 4; ++t)
        fils.emplace_back(
            [t, &vues]
            {
                vues[static_cast<std::size_t>(t)] =
                    &FamilleCorrectionPourFrequence(t % 2 ? 48000.0f : 96000.0f);
                COsc o(44100.0f, 440.0f + 100.0f * t, 0.25f, true, t + 1);
                for (int k = 0; k < 200; ++k)
                    o.Trame();
            });
    for (auto& fil : fils)
        fil.join();
    EXPECT_EQ(vues[1], vues[3]);
    EXPECT_EQ(vues[0], vues[2]);
    EXPECT_EQ(vues[1]->echelon[vues[1]->longueur - 1], 1.0f);
}
