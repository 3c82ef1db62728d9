// Bounded repeats of what hostile hosts do, for the sanitizer runs: instances created and closed at
// random points of the plug-in's timer period on two threads, and mutated chunks handed to setChunk.
// The assertion is that nothing crashes, leaks or races, and that the sound stays finite.
#include "HoteFixture.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int kCyclesParFil = 50;    // 100 create/destroy cycles over two threads
constexpr int kPeriodeTimerMs = 200; // the plug-in's idle timer period
constexpr int kChunksMutes = 1000;
constexpr int kTranchesChunks = 5;
constexpr int kBloc = 256;

bool Fini(const std::vector<float>& g, const std::vector<float>& d)
{
    for (std::size_t i = 0; i < g.size(); ++i)
        if (!std::isfinite(g[i]) || !std::isfinite(d[i])) return false;
    return true;
}
} // namespace

using Endurance = HoteFixture;

TEST_F(Endurance, InstancesClosedAtRandomPointsOfTheTimerPeriod)
{
    auto cycles = [this](unsigned graine)
    {
        std::mt19937 aleatoire(graine);
        std::uniform_int_distribution<int> attente(0, kPeriodeTimerMs + kPeriodeTimerMs / 10);
        std::vector<float> g, d;
        for (int i = 0; i < kCyclesParFil; ++i)
        {
            AEffect* e = mHote.Cree();
            ASSERT_NE(e, nullptr);
            mHote.Dispatch(e, effOpen);
            mHote.Dispatch(e, effMainsChanged, 0, 1);
            if (i % 2) mHote.Rend(e, g, d, kBloc);
            std::this_thread::sleep_for(std::chrono::milliseconds(attente(aleatoire)));
            mHote.Ferme(e);
        }
    };
    std::thread a(cycles, 1u);
    std::thread b(cycles, 2u);
    a.join();
    b.join();
}

// The mutated chunks in shards that ctest runs side by side (alone, the sweep is the ThreadSanitizer run's
// longest test): every shard draws the whole sequence of chunks from the one seed and loads its share.
class EnduranceChunks : public HoteFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(EnduranceChunks, MutatedChunksLoadWithoutHarm)
{
    void* donnees = nullptr;
    const VstIntPtr taille = Dispatch(effGetChunk, 0, 0, &donnees);
    ASSERT_GT(taille, 0);
    const auto* p = static_cast<const unsigned char*>(donnees);
    const std::vector<unsigned char> origine(p, p + taille);
    Dispatch(effMainsChanged, 0, 1);

    std::mt19937 aleatoire(17);
    const float extremes[] = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              3.4e38f,
                              -1e30f,
                              1e-40f,
                              -1.0f,
                              1e9f};
    const int debut = kChunksMutes * GetParam() / kTranchesChunks,
              fin = kChunksMutes * (GetParam() + 1) / kTranchesChunks;
    std::vector<float> g, d;
    for (int n = 0; n < fin; ++n)
    {
        std::vector<unsigned char> chunk = origine;
        const int mutations = 1 + static_cast<int>(aleatoire() % 64);
        for (int m = 0; m < mutations; ++m)
        {
            const std::size_t place = aleatoire() % (chunk.size() / 4);
            if (aleatoire() % 2)
                std::memcpy(chunk.data() + 4 * place, &extremes[aleatoire() % std::size(extremes)], 4);
            else
                chunk[4 * place + aleatoire() % 4] ^= static_cast<unsigned char>(1u << (aleatoire() % 8));
        }
        // Now and then a truncated chunk, down to a few bytes.
        if (n % 10 == 0) chunk.resize(4 + aleatoire() % chunk.size());
        if (n < debut) continue;
        Dispatch(effSetChunk, 0, static_cast<VstIntPtr>(chunk.size()), chunk.data());
        void* relu = nullptr;
        EXPECT_EQ(Dispatch(effGetChunk, 0, 0, &relu), taille);
        if (n % 100 == 0)
        {
            mHote.Rend(mEffet, g, d, kBloc);
            EXPECT_TRUE(Fini(g, d)) << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tranches, EnduranceChunks, ::testing::Range(0, kTranchesChunks));
