// The frames of several oscillators in one group step (their plain steps side by side in SIMD lanes) give
// what each oscillator's frame in turn gives, bit for bit, on every SIMD target this CPU runs: free and
// synced ones mixed in one group, corners every sample and every few hundred, the sine on and off, the
// width gliding, pitch changes, and oscillators that stop and start on the way.
#include "OscillateurBanc.h"
#include "sources/OscillateurGroupeCibles.h"
#include "sources/OscillateurInterne.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace banc;

namespace
{
struct stVoix
{
    float hz, width;
    bool derive, sinus;
    bool esclave; // hard-synced to the first oscillator (the others only copy its sync frame)
};

constexpr stVoix kVoix[] = {
    {1500.0f, 0.25f, true, false, false},  {440.0f, 0.25f, true, false, false},
    {16000.0f, 0.0f, false, true, false}, {97.0f, 0.6f, true, true, false},
    {3000.0f, 0.9f, false, false, true},  {40.0f, 0.45f, true, false, false},
    {1234.0f, 0.55f, false, true, false}, {6000.0f, 0.1f, true, false, false},
    {220.0f, 0.75f, true, false, false},
};
constexpr int kNbrVoix = static_cast<int>(std::size(kVoix));
constexpr int kTrames = 400;

struct stRendu
{
    std::vector<uint32_t> mix, sinus;
    std::vector<int> synchro;
};

// Renders the oscillators of kVoix for kTrames frames, each frame in turn (noyaux null) or in one group
// step through the kernels given, from the same state of the process-wide drift sequence.
stRendu Joue(const stNoyauxOscillateurGroupe* noyaux)
{
    oscillateur::sValeurAleatFreq.store(0.3, std::memory_order_relaxed);
    std::vector<std::unique_ptr<COsc>> o;
    std::vector<stEchangeAudio*> sinus;
    for (const stVoix& v : kVoix)
    {
        o.push_back(std::make_unique<COsc>(44100.0f, v.hz, v.width, v.derive));
        if (v.sinus)
        {
            o.back()->osc.SetFormeOnde(1, 0, 0, 0, 1, 0);
            o.back()->osc.SetLevel(0.5f, 1);
        }
        sinus.push_back(o.back()->osc.GetStructureEchangeSortie(COscillateur::kSortieSinus));
    }
    stEchangeAudio* synchro = o[0]->osc.GetStructureEchangeSortie(COscillateur::kSortieSynchro);
    for (int k = 1; k < kNbrVoix; ++k)
    {
        o[k]->osc.ConnectionEntree(COscillateur::kEntreeSynchro, synchro, 5, 0, 0);
        o[k]->osc.SetSynchro(kVoix[k].esclave ? 1 : 0);
    }
    stRendu r;
    for (int t = 0; t < kTrames; ++t)
    {
        if (t == 60) o[1]->osc.SetWidth(0.7f, 0, 0); // glides over many frames: runs of one step
        if (t == 90) o[5]->osc.Actif(0);
        if (t == 130) o[5]->osc.Actif(1);
        if (t == 170)
            for (auto& x : o)
                x->osc.SetFrequence(1.3f * x->osc.GetFrequence());
        if (t == 220) o[2]->osc.SetFormeOnde(1, 0, 0, 0, 0, 0); // the sine off, then on again
        if (t == 260) o[2]->osc.SetFormeOnde(1, 0, 0, 0, 1, 0);
        if (t == 300)
        {
            o[4]->osc.SetSynchro(0);
            o[1]->osc.SetSynchro(1); // reads the sync frames copied while it ran free
        }
        if (noyaux == nullptr)
            for (auto& x : o)
                x->Trame();
        else
        {
            COscillateur* groupe[kNbrVoix];
            int n = 0;
            for (auto& x : o)
                if (x->osc.OnOff()) groupe[n++] = &x->osc;
            COscillateur::TraitementGroupe(groupe, n, noyaux);
        }
        for (int k = 0; k < kNbrVoix; ++k)
            for (int i = 0; i < kTrame; ++i)
            {
                r.mix.push_back(std::bit_cast<uint32_t>(o[k]->sortie->donnees[i]));
                r.sinus.push_back(std::bit_cast<uint32_t>(sinus[k]->donnees[i]));
            }
        r.synchro.insert(r.synchro.end(), synchro->donneesEntieres, synchro->donneesEntieres + kTrame);
    }
    return r;
}

class OscillateurGroupe : public testing::TestWithParam<eCibleSimd>
{
};
} // namespace

TEST_P(OscillateurGroupe, GroupStepGivesEachFrameInTurnBitForBit)
{
    const stNoyauxOscillateurGroupe* k = NoyauxOscillateurGroupeCible(GetParam());
    if (k == nullptr) GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    const stRendu seuls = Joue(nullptr);
    const stRendu groupe = Joue(k);
    ASSERT_EQ(groupe.mix.size(), seuls.mix.size());
    for (std::size_t i = 0; i < seuls.mix.size(); ++i)
    {
        const auto ou = [i] { return testing::Message() << "frame " << i / (kNbrVoix * kTrame) << " oscillator "
                                                        << i / kTrame % kNbrVoix << " sample " << i % kTrame; };
        ASSERT_EQ(groupe.mix[i], seuls.mix[i]) << ou();
        ASSERT_EQ(groupe.sinus[i], seuls.sinus[i]) << ou();
    }
    EXPECT_EQ(groupe.synchro, seuls.synchro);
    // The oscillators sound (a silent render would compare equal too).
    double energie = 0.0;
    for (uint32_t x : seuls.mix)
        energie += static_cast<double>(std::bit_cast<float>(x)) * std::bit_cast<float>(x);
    EXPECT_GT(energie / static_cast<double>(seuls.mix.size()), 1e-3);
}

// The kernels the group step goes through are the best target this CPU runs, or the baseline under
// MORVEX_SIMD=sse2, as the DC blocker's.
TEST(OscillateurGroupeChoix, ChosenKernelsFollowTheDispatch)
{
    const stNoyauxOscillateurGroupe* avx2 = NoyauxOscillateurGroupeCible(eCibleSimd::Avx2);
    const char* attendu = SimdLimiteeALaBase() || avx2 == nullptr ? "sse2" : "avx2";
    EXPECT_STREQ(NoyauxOscillateurGroupeChoisis().nom, attendu);
    EXPECT_EQ(NoyauxOscillateurGroupeChoisis().voies, std::string(attendu) == "avx2" ? 4 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cibles, OscillateurGroupe, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });
