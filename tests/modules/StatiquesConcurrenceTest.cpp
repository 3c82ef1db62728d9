// Process-wide statics written by constructors (instance counters, seed sequences) hold together when
// hosts construct and destroy instances on several threads at once.

#include "modules/Enveloppe.h"
#include "modules/Lfo.h"
#include "modules/LfoMono.h"
#include "modules/Vca1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr int kFils = 6;
constexpr int kParFil = 50;

// The first n values of the sequence, drawn one after the other.
std::vector<double> Orbite(int n)
{
    std::vector<double> v;
    double x = CSequenceLogistique::kDepart;
    for (int k = 0; k < n; ++k)
        v.push_back(x = CSequenceLogistique::Pas(x));
    return v;
}
} // namespace

TEST(StatiquesConcurrence, SeedsAreDistinctDrawsOfOneOrbit)
{
    CLfo::sValeurAleat.Reinit();
    CLfo::sCptInstance.Reinit();
    std::mutex verrou;
    std::vector<double> graines;
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back(
            [&]
            {
                std::vector<std::unique_ptr<CLfo>> lfos;
                for (int k = 0; k < kParFil; ++k)
                    lfos.push_back(std::make_unique<CLfo>());
                std::lock_guard<std::mutex> l(verrou);
                for (const auto& lfo : lfos)
                    graines.push_back(lfo->Graine());
            });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(CLfo::sCptInstance.Valeur(), 0);
    auto attendu = Orbite(kFils * kParFil);
    std::sort(attendu.begin(), attendu.end());
    std::sort(graines.begin(), graines.end());
    EXPECT_EQ(graines, attendu);
}

TEST(StatiquesConcurrence, InstanceCountersReturnToZero)
{
    CVca1::sCptInstance.Reinit();
    CEnveloppe::sCptInstance.Reinit();
    CLfoMono::sCptInstance.Reinit();
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back(
            []
            {
                for (int k = 0; k < kParFil; ++k)
                {
                    CVca1 v;
                    CEnveloppe e;
                    CLfoMono m;
                }
            });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(CVca1::sCptInstance.Valeur(), 0);
    EXPECT_EQ(CEnveloppe::sCptInstance.Valeur(), 0);
    EXPECT_EQ(CLfoMono::sCptInstance.Valeur(), 0);
}
