// The modulated Hermite reads built for each SIMD target give the old four-lane reads' bits (HermiteQuatre,
// modules/Numerique.h): a line's reads at per-sample delays, and a chorus segment's voices read along their
// clamped ramps and mixed, on every length (whole vectors, groups of four, a partial group), with the
// integer delay standing or crossing inside a group, across the ring's wrap and at both clamps; the kernels
// the chorus and the late field go through are the best target this CPU runs, or the baseline under
// MORVEX_SIMD=sse2.
#include "effects/LectureHermiteCibles.h"
#include "modules/Numerique.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kMasque = 255;
constexpr int kLongueur = stSegmentChorus::kLongueurMax;
constexpr float kRetardMax = static_cast<float>(kMasque - 3);
constexpr float kVide = -7.0f; // what the outputs hold before a call

std::vector<float> Ligne(std::mt19937& alea)
{
    std::uniform_real_distribution<float> niveau(-1.0f, 1.0f);
    std::vector<float> t(kMasque + 1);
    for (float& v : t)
        v = niveau(alea);
    return t;
}

bool MemesBits(const std::vector<float>& x, const std::vector<float>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

class SimdDispatchHermite : public testing::TestWithParam<eCibleSimd>
{
protected:
    void SetUp() override
    {
        noyaux = NoyauxHermiteCible(GetParam());
        if (noyaux == nullptr)
            GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    }
    const stNoyauxHermite* noyaux = nullptr;
    std::mt19937 alea{41};
};

TEST_P(SimdDispatchHermite, LineReadsAsTheFourLaneReads)
{
    const std::vector<float> t = Ligne(alea);
    struct stCas
    {
        int len, position;
        float debut, pas; // delay d[i] = debut + i x pas, clamped to 2 .. kRetardMax
    };
    const stCas cas[] = {
        {64, 10, 37.25f, 0.0f},     // one integer delay over the block: consecutive taps
        {64, 10, 37.5f, 0.013f},    // crossing integers inside groups
        {64, 40, 20.9f, -0.031f},   // falling across integers
        {61, 250, 3.7f, 0.002f},    // taps wrapping the ring
        {13, 0, 2.0f, 0.0f},        // the shortest delay at the ring's start
        {7, 130, kRetardMax, 0.0f}, // the longest one
        {5, 200, 100.0f, -7.5f},    // integer jumps within a group, clamped at 2
        {1, 99, 12.125f, 0.0f},     // a single sample
        {40, 3, 31.999f, 0.0001f},  // just below an integer, crossing it
        {64, 255, 150.5f, 0.2f},    // every group from the last index of the ring on
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE("len " + std::to_string(c.len) + ", position " + std::to_string(c.position) +
                     ", delay " + std::to_string(c.debut));
        alignas(16) float d[kLongueur + 4];
        for (int i = 0; i < kLongueur + 4; ++i)
            d[i] = Borne(c.debut + static_cast<float>(i) * c.pas, 2.0f, kRetardMax);
        std::vector<float> attendu(kLongueur + 4, kVide), obtenu(kLongueur + 4, kVide);
        for (int i = 0; i < c.len; i += 4)
            _mm_storeu_ps(attendu.data() + i,
                          HermiteQuatre(t.data(), kMasque, c.position + i, _mm_load_ps(d + i)));
        noyaux->lectures(t.data(), kMasque, c.position, d, obtenu.data(), c.len);
        EXPECT_TRUE(MemesBits(obtenu, attendu)) << "nothing written past len rounded up to four";
    }
}

// The old chorus segment: each voice four samples at a time along its clamped ramp, then the mix.
void SegmentQuatre(const stSegmentChorus& s)
{
    alignas(16) float sortie[stSegmentChorus::kNbrVoix][kLongueur + 4];
    const __m128 min = _mm_set1_ps(2.0f), max = _mm_set1_ps(s.retardMax);
    const __m128 rang = _mm_setr_ps(1.0f, 2.0f, 3.0f, 4.0f);
    for (int v = 0; v < s.voix; ++v)
    {
        const __m128 debut = _mm_set1_ps(s.debut[v]), pas = _mm_set1_ps(s.pas[v]);
        for (int i = 0; i < s.len; i += 4)
        {
            const __m128 j = _mm_add_ps(_mm_set1_ps(static_cast<float>(s.j0 + i)), rang);
            const __m128 d = _mm_min_ps(_mm_max_ps(_mm_add_ps(debut, _mm_mul_ps(j, pas)), min), max);
            _mm_store_ps(sortie[v] + i, HermiteQuatre(s.ligne, s.masque, s.position + i, d));
        }
    }
    for (int i = 0; i < s.len; ++i)
        if (s.voix == 2)
        {
            s.l[i] = sortie[0][i];
            s.r[i] = sortie[1][i];
        }
        else
        {
            const float centre = stSegmentChorus::kGainCentre * sortie[1][i];
            s.l[i] = (sortie[0][i] + centre) * stSegmentChorus::kNormeTrois;
            s.r[i] = (sortie[2][i] + centre) * stSegmentChorus::kNormeTrois;
        }
}

TEST_P(SimdDispatchHermite, ChorusSegmentAsTheFourLaneVoices)
{
    const std::vector<float> t = Ligne(alea);
    struct stCas
    {
        int voix, len, j0, position;
        float debut[stSegmentChorus::kNbrVoix], pas[stSegmentChorus::kNbrVoix];
    };
    const stCas cas[] = {
        {2, 16, 0, 20, {140.2f, 180.7f, 0.0f}, {0.011f, -0.016f, 0.0f}},
        {3, 16, 0, 100, {104.0f, 110.3f, 115.9f}, {0.0f, 0.02f, -0.013f}}, // reads across the ring's wrap
        {3, 13, 3, 7, {30.5f, 99.99f, 3.1f}, {0.3f, 0.001f, -0.2f}},       // the third voice clamped at 2
        {2, 5, 11, 128, {250.0f, 240.0f, 0.0f}, {0.5f, 1.2f, 0.0f}},       // clamped at the longest delay
        {3, 64, 0, 61, {100.0f, 101.0f, 102.0f}, {0.0f, 0.0f, 0.0f}},      // a whole block, delays standing
        {2, 1, 15, 0, {18.6f, 44.4f, 0.0f}, {0.01f, -0.01f, 0.0f}},
        {3, 9, 7, 192, {64.95f, 65.05f, 65.0f}, {0.01f, -0.01f, 0.003f}},
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(std::to_string(c.voix) + " voices, len " + std::to_string(c.len) + ", j0 " +
                     std::to_string(c.j0) + ", position " + std::to_string(c.position));
        std::vector<float> attendu[2], obtenu[2];
        for (auto* v : {attendu, obtenu})
            v[0] = v[1] = std::vector<float>(kLongueur, kVide);
        stSegmentChorus s{.ligne = t.data(),
                          .masque = kMasque,
                          .position = c.position,
                          .retardMax = kRetardMax,
                          .debut = {c.debut[0], c.debut[1], c.debut[2]},
                          .pas = {c.pas[0], c.pas[1], c.pas[2]},
                          .j0 = c.j0,
                          .voix = c.voix,
                          .len = c.len,
                          .l = attendu[0].data(),
                          .r = attendu[1].data()};
        SegmentQuatre(s);
        s.l = obtenu[0].data();
        s.r = obtenu[1].data();
        noyaux->chorus(s);
        EXPECT_TRUE(MemesBits(obtenu[0], attendu[0])) << "nothing written past len";
        EXPECT_TRUE(MemesBits(obtenu[1], attendu[1]));
    }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchHermite, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchHermiteChoix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxHermiteChoisis().nom, NoyauxBloqueurDcChoisis().nom);
}
} // namespace
