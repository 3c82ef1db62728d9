// The room placer's still-path kernels built for each SIMD target write a source's input and add its paths'
// reads to its outputs as a plain per-sample reference does, bit for bit: every frame length (whole vectors,
// a group of four, a partial group), one to ten reads an output, one output or two, writes across the line's
// end, reads of the samples just written, no input, values to flush, infinities and NaN; a still group's
// inputs go to their lines and their sums likewise. The kernels the room placer goes through are the best
// target this CPU runs, or the baseline under MORVEX_SIMD=sse2.
#include "effects/StereoCibles.h"
#include "modules/Numerique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kTaille = 128; // the line, a power of two
constexpr int kPas = 68;     // room for the longest frame
constexpr float kInfini = std::numeric_limits<float>::infinity();

float Nettoie(float x)
{
    const float a = std::fabs(x);
    return a >= kSeuilEtatEffet && a < kInfini ? x : 0.0f;
}

bool MemesBits(const std::vector<float>& x, const std::vector<float>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

struct stCas
{
    int len, position; // the frame's first write index in the line
    int lectures[2];   // reads of each output (the second unused with one output)
    int sorties;
    float echelle; // of the inputs: 1 loud, 1e-15 around the flush level
    bool entree;   // false: no input (zeros)
};

struct stEtat
{
    std::vector<float> ligne = std::vector<float>(kTaille);
    std::vector<float> sorties[2] = {std::vector<float>(kPas), std::vector<float>(kPas)};
};

// Each read k of output o at a delay (1 + 7 k + 3 o) % 40 + 1 from the frame's first write, wrapped into the
// line only when it does not cross its end (the kernels are given no wrapping read).
int Retard(int o, int k)
{
    return (1 + 7 * k + 3 * o) % 40 + 1;
}

class SimdDispatchStereo : public testing::TestWithParam<eCibleSimd>
{
};

TEST_P(SimdDispatchStereo, WritesAndStillReadsAsSampleBySample)
{
    const stNoyauxStereo* noyaux = NoyauxStereoCible(GetParam());
    if (noyaux == nullptr)
        GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(52);
    std::uniform_real_distribution<float> niveau(-1.0f, 1.0f);
    const stCas cas[] = {{1, 60, {1, 0}, 1, 1.0f, true},    {3, 126, {2, 3}, 2, 1.0f, true},
                         {4, 50, {5, 5}, 2, 1.0f, true},    {7, 123, {10, 0}, 1, 1.0f, true},
                         {8, 64, {4, 1}, 2, 1.0f, true},    {12, 120, {6, 7}, 2, 1.0f, true},
                         {15, 80, {8, 9}, 2, 1.0f, true},   {44, 100, {5, 5}, 2, 1.0f, true},
                         {44, 90, {10, 0}, 1, 1.0f, true},  {61, 70, {3, 2}, 2, 1.0f, true},
                         {64, 64, {0, 5}, 2, 1.0f, true},   {44, 110, {5, 5}, 2, 1.0f, false},
                         {37, 41, {5, 4}, 2, 1e-15f, true}, {20, 127, {9, 1}, 2, 1e-15f, true}};
    for (const stCas& c : cas)
    {
        SCOPED_TRACE("len " + std::to_string(c.len) + ", position " + std::to_string(c.position) +
                     ", reads " + std::to_string(c.lectures[0]) + " " + std::to_string(c.lectures[1]));
        stEtat depart;
        for (float& v : depart.ligne)
            v = niveau(alea);
        for (auto& s : depart.sorties)
            for (float& v : s)
                v = niveau(alea);
        std::vector<float> entree(kPas);
        for (float& x : entree)
            x = c.echelle * niveau(alea);
        entree[5] = kInfini;
        entree[6] = -kInfini;
        entree[9] = std::numeric_limits<float>::quiet_NaN();
        entree[10] = -kSeuilEtatEffet;                      // kept
        entree[13] = std::nextafter(kSeuilEtatEffet, 0.0f); // flushed
        stLectureFixe lectures[2][stTrameFixe::kNbrLecturesMax];
        int indices[2][stTrameFixe::kNbrLecturesMax];
        for (int o = 0; o < c.sorties; ++o)
            for (int k = 0; k < c.lectures[o]; ++k)
            {
                int j = (c.position - Retard(o, k)) & (kTaille - 1);
                if (j < 1 || j + c.len - 1 >= kTaille) j = 1 + (j % (kTaille - c.len)); // not across the end
                indices[o][k] = j;
                lectures[o][k] = {nullptr, niveau(alea), niveau(alea)};
            }

        // The kernels: the writes first, then the reads, which may reach them.
        stEtat obtenu = depart;
        stTrameFixe t;
        const int avantFin = std::min(c.len, kTaille - c.position);
        t.entree = c.entree ? entree.data() : nullptr;
        t.ecriture[0] = obtenu.ligne.data() + c.position;
        t.nbrEcrits[0] = avantFin;
        t.ecriture[1] = obtenu.ligne.data();
        t.nbrEcrits[1] = c.len - avantFin;
        t.nbrSorties = c.sorties;
        t.len = c.len;
        for (int o = 0; o < c.sorties; ++o)
        {
            t.sorties[o].out = obtenu.sorties[o].data();
            t.sorties[o].nbr = c.lectures[o];
            for (int k = 0; k < c.lectures[o]; ++k)
            {
                t.sorties[o].lectures[k] = lectures[o][k];
                t.sorties[o].lectures[k].a = obtenu.ligne.data() + indices[o][k];
            }
        }
        noyaux->trame(t);

        // Sample by sample.
        stEtat attendu = depart;
        for (int i = 0; i < c.len; ++i)
            attendu.ligne[static_cast<std::size_t>((c.position + i) & (kTaille - 1))] =
                c.entree ? Nettoie(entree[static_cast<std::size_t>(i)]) : 0.0f;
        for (int o = 0; o < c.sorties; ++o)
            for (int i = 0; i < c.len; ++i)
            {
                float x = attendu.sorties[o][static_cast<std::size_t>(i)];
                for (int k = 0; k < c.lectures[o]; ++k)
                {
                    const float* a = attendu.ligne.data() + indices[o][k] + i;
                    x += lectures[o][k].g0 * a[0] + lectures[o][k].g1 * a[-1];
                }
                attendu.sorties[o][static_cast<std::size_t>(i)] = x;
            }
        EXPECT_TRUE(MemesBits(obtenu.ligne, attendu.ligne));
        EXPECT_TRUE(MemesBits(obtenu.sorties[0], attendu.sorties[0])) << "samples past len left as they were";
        EXPECT_TRUE(MemesBits(obtenu.sorties[1], attendu.sorties[1]));
    }
}

TEST_P(SimdDispatchStereo, GroupWritesAndSumsAsSampleBySample)
{
    const stNoyauxStereo* noyaux = NoyauxStereoCible(GetParam());
    if (noyaux == nullptr)
        GTEST_SKIP() << "this CPU does not run the " << NomCibleSimd(GetParam()) << " kernels";
    std::mt19937 alea(53);
    std::uniform_real_distribution<float> niveau(-1.0f, 1.0f);
    struct stGroupe
    {
        int nbr, len;
        unsigned sansEntree; // one bit per member without input
        float echelle;
    };
    const stGroupe groupes[] = {{1, 44, 0, 1.0f},     {2, 3, 1, 1.0f},        {3, 12, 2, 1.0f},
                                {16, 44, 0, 1.0f},    {16, 61, 0x8001, 1.0f}, {5, 7, 0x1f, 1.0f},
                                {9, 64, 0x40, 1e-15f}};
    for (const stGroupe& c : groupes)
    {
        SCOPED_TRACE("members " + std::to_string(c.nbr) + ", len " + std::to_string(c.len));
        std::vector<std::vector<float>> entrees(static_cast<std::size_t>(c.nbr), std::vector<float>(kPas));
        for (auto& e : entrees)
        {
            for (float& x : e)
                x = c.echelle * niveau(alea);
            e[2] = std::numeric_limits<float>::quiet_NaN();
            e[11] = kInfini;
            e[1] = kSeuilEtatEffet;                        // kept
            e[4] = -std::nextafter(kSeuilEtatEffet, 0.0f); // flushed
        }
        std::vector<std::vector<float>> lignes(static_cast<std::size_t>(c.nbr),
                                               std::vector<float>(kPas, 3.0f));
        std::vector<float> somme(kPas, 5.0f);
        stEcritureGroupe g;
        g.nbr = c.nbr;
        g.len = c.len;
        g.somme = somme.data();
        for (int k = 0; k < c.nbr; ++k)
        {
            g.entrees[k] =
                (c.sansEntree >> k & 1) != 0 ? nullptr : entrees[static_cast<std::size_t>(k)].data();
            g.lignes[k] = lignes[static_cast<std::size_t>(k)].data();
        }
        noyaux->ecritGroupe(g);

        std::vector<std::vector<float>> lignesAttendues(lignes.size(), std::vector<float>(kPas, 3.0f));
        std::vector<float> sommeAttendue(kPas, 5.0f);
        for (int i = 0; i < c.len; ++i)
        {
            const auto u = static_cast<std::size_t>(i);
            float acc = 0.0f;
            for (int k = 0; k < c.nbr; ++k)
            {
                const auto e = static_cast<std::size_t>(k);
                const float v = g.entrees[k] != nullptr ? Nettoie(entrees[e][u]) : 0.0f;
                lignesAttendues[e][u] = v;
                if (g.entrees[k] != nullptr) acc += v;
            }
            sommeAttendue[u] = acc;
        }
        for (std::size_t k = 0; k < lignes.size(); ++k)
            EXPECT_TRUE(MemesBits(lignes[k], lignesAttendues[k])) << "member " << k;
        EXPECT_TRUE(MemesBits(somme, sommeAttendue));
    }
}

INSTANTIATE_TEST_SUITE_P(Cibles, SimdDispatchStereo, testing::ValuesIn(kCiblesSimd),
                         [](const testing::TestParamInfo<eCibleSimd>& i) { return NomCibleSimd(i.param); });

TEST(SimdDispatchStereoChoix, TheDcBlockersTarget)
{
    EXPECT_STREQ(NoyauxStereoChoisis().nom, NoyauxBloqueurDcChoisis().nom);
}
} // namespace
