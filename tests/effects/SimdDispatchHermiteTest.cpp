// The modulated Hermite reads built for each SIMD target give the old four-lane reads' bits (HermiteQuatre,
// modules/Numerique.h): a line's reads at per-sample delays, and a chorus block's voices read along each
// segment's clamped ramp and mixed as the old code read the segments one by one, on every length (whole
// vectors, groups of four, a partial group, segments of one sample), with the integer delay standing or
// crossing inside a group, across the ring's wrap and at both clamps; the kernels the chorus and the late
// field go through are the best target this CPU runs, or the baseline under MORVEX_SIMD=sse2.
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
constexpr int kLongueur = stBlocChorus::kLongueurMax;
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

// The old chorus segment: each voice four samples at a time along its clamped ramp, then the mix, into
// l and r from the line's write index p.
void SegmentQuatre(const stBlocChorus& b, const stBlocChorus::stSegment& g, int p, float* l, float* r)
{
    alignas(16) float sortie[stBlocChorus::kNbrVoix][kLongueur + 4];
    const __m128 min = _mm_set1_ps(2.0f), max = _mm_set1_ps(b.retardMax);
    const __m128 rang = _mm_setr_ps(1.0f, 2.0f, 3.0f, 4.0f);
    for (int v = 0; v < b.voix; ++v)
    {
        const __m128 debut = _mm_set1_ps(g.debut[v]), pas = _mm_set1_ps(g.pas[v]);
        for (int i = 0; i < g.len; i += 4)
        {
            const __m128 j = _mm_add_ps(_mm_set1_ps(static_cast<float>(g.j0 + i)), rang);
            const __m128 d = _mm_min_ps(_mm_max_ps(_mm_add_ps(debut, _mm_mul_ps(j, pas)), min), max);
            _mm_store_ps(sortie[v] + i, HermiteQuatre(b.ligne, b.masque, p + i, d));
        }
    }
    for (int i = 0; i < g.len; ++i)
        if (b.voix == 2)
        {
            l[i] = sortie[0][i];
            r[i] = sortie[1][i];
        }
        else
        {
            const float centre = stBlocChorus::kGainCentre * sortie[1][i];
            l[i] = (sortie[0][i] + centre) * stBlocChorus::kNormeTrois;
            r[i] = (sortie[2][i] + centre) * stBlocChorus::kNormeTrois;
        }
}

TEST_P(SimdDispatchHermite, ChorusBlockAsTheFourLaneVoicesSegmentBySegment)
{
    const std::vector<float> t = Ligne(alea);
    struct stCas
    {
        int voix, position, j0; // j0: where the first segment starts in its own
        std::vector<int> longueurs;
        float debut[stBlocChorus::kNbrVoix], pas[stBlocChorus::kNbrVoix]; // of the first segment
        float virage; // each segment's step from the previous one's plus this (a sway's turn)
    };
    const stCas cas[] = {
        {2, 20, 0, {16, 16, 16, 16}, {140.2f, 180.7f, 0.0f}, {0.011f, -0.016f, 0.0f}, -0.002f},
        {3, 100, 4, {12, 16, 16}, {104.0f, 110.3f, 115.9f}, {0.0f, 0.02f, -0.013f}, 0.004f}, // across the
                                                                                             // wrap
        {3, 7, 3, {13}, {30.5f, 99.99f, 3.1f}, {0.3f, 0.001f, -0.2f}, 0.0f}, // the third voice clamped at 2
        {2, 128, 11, {5, 13, 13, 13, 7}, {250.0f, 240.0f, 0.0f}, {0.5f, 1.2f, 0.0f}, -0.3f}, // and the
                                                                                             // longest
        {3, 61, 0, {64}, {100.0f, 101.0f, 102.0f}, {0.0f, 0.0f, 0.0f}, 0.0f}, // delays standing
        {2, 0, 15, {1}, {18.6f, 44.4f, 0.0f}, {0.01f, -0.01f, 0.0f}, 0.0f},
        {3, 192, 7, {9, 1, 1, 2, 3, 16, 5}, {64.95f, 65.05f, 65.0f}, {0.01f, -0.01f, 0.003f}, 0.02f},
    };
    for (const stCas& c : cas)
    {
        SCOPED_TRACE(std::to_string(c.voix) + " voices, " + std::to_string(c.longueurs.size()) +
                     " segments, position " + std::to_string(c.position));
        std::vector<float> attendu[2], obtenu[2];
        for (auto* v : {attendu, obtenu})
            v[0] = v[1] = std::vector<float>(kLongueur, kVide);
        stBlocChorus b;
        b.ligne = t.data();
        b.masque = kMasque;
        b.position = c.position;
        b.retardMax = kRetardMax;
        b.voix = c.voix;
        stBlocChorus::stSegment g{.debut = {c.debut[0], c.debut[1], c.debut[2]},
                                  .pas = {c.pas[0], c.pas[1], c.pas[2]},
                                  .j0 = c.j0,
                                  .len = 0};
        for (int len : c.longueurs)
        {
            if (b.nbrSegments > 0)
            {
                // From where the previous segment ended.
                for (int v = 0; v < stBlocChorus::kNbrVoix; ++v)
                {
                    g.debut[v] += static_cast<float>(g.j0 + g.len) * g.pas[v];
                    g.pas[v] += c.virage;
                }
                g.j0 = 0;
            }
            g.len = len;
            SegmentQuatre(b, g, c.position + b.len, attendu[0].data() + b.len, attendu[1].data() + b.len);
            b.segments[b.nbrSegments++] = g;
            b.len += len;
        }
        b.l = obtenu[0].data();
        b.r = obtenu[1].data();
        noyaux->chorus(b);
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
