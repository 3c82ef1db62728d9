// The drive curves four at a time give the values of the single ones, and the voice filters of several
// voices run together (TraitementGroupe, the held and the moving low-pass ladders, at the rate and
// oversampled, four at a time in SIMD lanes) give each voice the same output bit for bit as running it alone,
// whatever the company: voices that glide, that are modulated, of another type, of another frame length,
// restarting after a NaN.
#include "filters/FiltreDynamique.h"
#include "filters/Saturateur.h"
#include "modules/SourceFactice.h"
#include "modules/TablesStatiques.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr int kTrames = 80;

struct stCasVoix
{
    int type;
    float cutoff, resonance, drive;
    int drivePre;
    float amplitude;
    int trame = 44;   // frame length
    int changeA = -1; // frame at which cutoff2 and resonance2 are set (a glide starts)
    float cutoff2 = 0.0f, resonance2 = 0.0f;
    int nanA = -1;       // frame whose input holds a NaN
    bool module = false; // cutoff modulated by a moving source
    float level = 1.0f;  // output level, and from frame changeA on level2 (when not 0)
    float level2 = 0.0f;
    float vitesse = 0.01f; // of the cutoff modulation, radians per sample
};

// Voices 10..12 have frames of 101 samples (a block of 64 and a tail of 37 in the lanes).
const stCasVoix kCas[] = {
    {8, 800.0f, 0.5f, 0.0f, 0, 0.5f},
    {8, 3000.0f, 3.9f, 0.5f, 0, 0.3f},
    {8, 200.0f, 2.0f, 0.8f, 1, 1.5f},
    {8, 12000.0f, 0.1f, 1.0f, 1, 3.0f},
    {8, 500.0f, 1.0f, 0.2f, 0, 0.8f, 44, 20, 5000.0f, 1.0f},
    {10, 1500.0f, 2.0f, 0.3f, 0, 0.5f},
    {8, 1000.0f, 1.0f, 0.0f, 0, 0.5f, 44, -1, 0.0f, 0.0f, 30},
    {8, 1000.0f, 1.0f, 0.0f, 0, 0.5f, 44, -1, 0.0f, 0.0f, -1, true},
    {8, 5000.0f, 3.0f, 0.1f, 0, 0.5f, 44, 40, 5000.0f, 0.5f},
    {9, 1000.0f, 1.0f, 0.0f, 0, 0.5f},
    {8, 2500.0f, 3.5f, 0.0f, 0, 1.0f, 101},
    {8, 150.0f, 0.3f, 0.6f, 1, 2.0f, 101, 50, 150.0f, 3.0f},
    {8, 7000.0f, 2.0f, 0.0f, 0, 0.2f, 101},
    {8, 600.0f, 3.0f, 0.3f, 0, 0.7f},
    {8, 9000.0f, 1.5f, 0.0f, 0, 0.4f},
    {8, 90.0f, 3.95f, 0.9f, 1, 1.0f},
    {8, 2000.0f, 0.8f, 0.2f, 0, 2.0f, 44, 60, 2000.0f, 2.0f},
    // Output levels: two so high that the folded curve is left out (with and without the output check),
    // one that changes mid-run.
    {8, 700.0f, 1.0f, 0.4f, 0, 1e-3f, 44, -1, 0.0f, 0.0f, -1, false, 3e38f},
    {8, 700.0f, 1.0f, 0.4f, 0, 1e-3f, 44, -1, 0.0f, 0.0f, -1, false, 1.5e38f},
    {8, 1200.0f, 2.0f, 0.7f, 0, 1.0f, 44, 25, 1200.0f, 2.0f, -1, false, 1.0f, 0.25f},
    // A glide across 0.12 x rate: the ladder starts running oversampled and hands over.
    {8, 4000.0f, 2.0f, 0.3f, 0, 0.5f, 44, 10, 8000.0f, 2.0f},
    // Moving ladders (cutoff modulated every sample): drive after and before, near self-oscillation, a
    // NaN, frames of 101 samples with a glide on top, a modulation that takes the cutoff across 0.12 x
    // rate, and a modulated state-variable filter beside them.
    {8, 300.0f, 1.5f, 0.0f, 0, 0.8f, 44, -1, 0.0f, 0.0f, -1, true},
    {8, 2500.0f, 3.8f, 0.5f, 0, 0.6f, 44, -1, 0.0f, 0.0f, -1, true},
    {8, 120.0f, 2.5f, 0.7f, 1, 1.2f, 44, -1, 0.0f, 0.0f, -1, true},
    {8, 1800.0f, 0.4f, 0.0f, 0, 2.5f, 44, -1, 0.0f, 0.0f, 40, true},
    {8, 900.0f, 3.0f, 0.2f, 0, 0.5f, 101, -1, 0.0f, 0.0f, -1, true},
    {8, 400.0f, 1.0f, 0.3f, 0, 0.7f, 101, 30, 3000.0f, 3.5f, -1, true},
    {8, 4000.0f, 2.0f, 0.0f, 0, 0.4f, 44, -1, 0.0f, 0.0f, -1, true},
    {11, 1500.0f, 2.0f, 0.3f, 0, 0.5f, 44, -1, 0.0f, 0.0f, -1, true},
    // Moving ladders that stay above 0.12 x rate (oversampled): drive after and before, frames of 101, a
    // NaN.
    {8, 15000.0f, 2.0f, 0.3f, 0, 0.5f, 44, -1, 0.0f, 0.0f, -1, true},
    {8, 12000.0f, 3.9f, 0.5f, 1, 0.8f, 44, -1, 0.0f, 0.0f, -1, true},
    {8, 16000.0f, 1.0f, 0.0f, 0, 0.6f, 101, -1, 0.0f, 0.0f, -1, true},
    {8, 14000.0f, 2.5f, 0.2f, 0, 0.5f, 44, -1, 0.0f, 0.0f, 50, true},
    // Modulations across 0.12 x rate (handovers, both ladders moving): slow ones whose handovers finish
    // and start again (34 with the drive before, 35 with a NaN), fast ones that turn back mid-handover
    // (36 near self-oscillation in frames of 101).
    {8, 5000.0f, 2.0f, 0.3f, 0, 0.5f, 44, -1, 0.0f, 0.0f, -1, true, 1.0f, 0.0f, 0.001f},
    {8, 5500.0f, 3.7f, 0.6f, 1, 0.7f, 44, -1, 0.0f, 0.0f, -1, true, 1.0f, 0.0f, 0.0015f},
    {8, 4800.0f, 1.0f, 0.0f, 0, 0.6f, 44, -1, 0.0f, 0.0f, 45, true, 1.0f, 0.0f, 0.001f},
    {8, 4200.0f, 3.9f, 0.2f, 0, 0.4f, 101, -1, 0.0f, 0.0f, -1, true, 1.0f, 0.0f, 0.02f},
    {8, 3800.0f, 0.5f, 0.5f, 1, 0.8f, 44, -1, 0.0f, 0.0f, -1, true, 1.0f, 0.0f, 0.005f},
    // Held ladders above 0.12 x rate (oversampled): the drive after at 8x and before, near
    // self-oscillation, frames of 101, a NaN, a glide that settles above the threshold, a level change.
    {8, 10000.0f, 2.5f, 0.6f, 0, 0.6f},
    {8, 13000.0f, 3.9f, 0.2f, 1, 0.8f},
    {8, 8000.0f, 1.0f, 0.0f, 0, 0.5f, 101},
    {8, 11000.0f, 2.0f, 0.3f, 0, 0.5f, 44, -1, 0.0f, 0.0f, 40},
    {8, 9000.0f, 3.0f, 0.4f, 0, 0.7f, 44, 30, 17000.0f, 1.0f, -1, false, 1.0f, 0.5f},
    // Frames shorter than a vector of the coefficients, cutoffs and output stage along the frame, and frames
    // of a vector and a rest: moving at the rate with a loud drive after (outputs beyond the curve's first
    // range), oversampled, and held.
    {8, 700.0f, 2.0f, 0.8f, 0, 2.0f, 7, -1, 0.0f, 0.0f, -1, true},
    {8, 1000.0f, 3.0f, 0.9f, 0, 3.0f, 13, -1, 0.0f, 0.0f, -1, true},
    {8, 15000.0f, 2.0f, 0.6f, 0, 1.5f, 13, -1, 0.0f, 0.0f, -1, true},
    {8, 900.0f, 1.0f, 0.9f, 0, 3.0f, 13},
    // A held oversampled ladder that glides below 0.11 x rate: it leaves the oversampled lot, hands over and
    // is held at the rate.
    {8, 10000.0f, 2.0f, 0.3f, 0, 0.5f, 44, 30, 3000.0f, 2.0f},
};

// One voice's filter with its audio source (a deterministic noise) and its cutoff modulation.
struct stVoix
{
    stVoix(const stCasVoix& c, int graine)
        : cas(c), audio(c.trame), modulation(c.trame), etat(graine * 2654435761u + 1u)
    {
        filtre.Init(44100.0f, c.trame, tables.GetPtrTable(kTableAtan), tables.GetPtrTable(kTablePow96));
        filtre.ConnectionEntree(CFiltreDynamique::kEntreeAudio, &audio.echange, 50, 0, 0);
        filtre.AmountConnectionEntree(50, CFiltreDynamique::kEntreeAudio, 0, 1.0f);
        if (c.module)
        {
            filtre.ConnectionEntree(CFiltreDynamique::kEntreeCutoff, &modulation.echange, 64, 0, 0);
            filtre.AmountConnectionEntree(64, CFiltreDynamique::kEntreeCutoff, 0, 12.0f);
        }
        filtre.SetFiltre(c.cutoff, c.resonance, 0.0f, c.type, c.level, c.drive, c.drivePre);
        sortie = filtre.GetStructureEchangeSortie();
        filtre.Actif(1);
    }
    ~stVoix() { filtre.Fin(); }

    // The inputs of frame k.
    void Entree(int k)
    {
        if (k == cas.changeA)
            filtre.SetFiltre(cas.cutoff2, cas.resonance2, 0.0f, cas.type,
                             cas.level2 != 0.0f ? cas.level2 : cas.level, cas.drive, cas.drivePre);
        audio.Remplir(
            [&](int i)
            {
                etat = etat * 1664525u + 1013904223u;
                const float x = static_cast<float>(etat >> 8) * (2.0f / 16777216.0f) - 1.0f;
                return k == cas.nanA && i == 3 ? std::numeric_limits<float>::quiet_NaN() : cas.amplitude * x;
            });
        modulation.Remplir([&](int i)
                           { return std::sin(cas.vitesse * static_cast<float>(k * cas.trame + i)); });
    }

    void Garde() { rendu.insert(rendu.end(), sortie->donnees, sortie->donnees + cas.trame); }

    stCasVoix cas;
    CTablesStatiques tables;
    CFiltreDynamique filtre;
    CSourceFactice audio, modulation;
    stEchangeAudio* sortie = nullptr;
    uint32_t etat;
    std::vector<float> rendu;
};

std::vector<float> Seule(int v)
{
    stVoix voix(kCas[v], v);
    for (int k = 0; k < kTrames; ++k)
    {
        voix.Entree(k);
        voix.filtre.Traitement();
        voix.Garde();
    }
    return voix.rendu;
}

class FiltreDynamiqueGroupe : public ::testing::TestWithParam<std::vector<int>>
{
};
} // namespace

TEST_P(FiltreDynamiqueGroupe, EachVoiceMatchesItsOwnTraitementBitForBit)
{
    const std::vector<int>& membres = GetParam();
    std::vector<std::unique_ptr<stVoix>> voix;
    std::vector<CFiltreDynamique*> filtres;
    for (int v : membres)
    {
        voix.push_back(std::make_unique<stVoix>(kCas[v], v));
        filtres.push_back(&voix.back()->filtre);
    }
    for (int k = 0; k < kTrames; ++k)
    {
        for (auto& p : voix)
            p->Entree(k);
        CFiltreDynamique::TraitementGroupe(filtres.data(), static_cast<int>(filtres.size()));
        for (auto& p : voix)
            p->Garde();
    }
    for (std::size_t j = 0; j < membres.size(); ++j)
    {
        const int v = membres[j];
        const std::vector<float> attendu = Seule(v);
        const std::vector<float>& obtenu = voix[j]->rendu;
        ASSERT_EQ(obtenu.size(), attendu.size());
        double energie = 0.0;
        for (std::size_t i = 0; i < attendu.size(); ++i)
        {
            ASSERT_EQ(std::bit_cast<uint32_t>(obtenu[i]), std::bit_cast<uint32_t>(attendu[i]))
                << "voice " << v << " sample " << i;
            energie += static_cast<double>(attendu[i]) * attendu[i];
        }
        EXPECT_GT(energie, 1e-3) << "voice " << v; // a filter that sounds
    }
}

// Groups of every size the lanes meet: more than sixteen held ladders (voices repeated), nine to fifteen,
// five to eight, two to four (padded lanes), a single one left, frame lengths mixed and frames longer
// than a block.
INSTANTIATE_TEST_SUITE_P(
    Groupes, FiltreDynamiqueGroupe,
    ::testing::Values(
        std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, std::vector<int>{0, 1},
        std::vector<int>{0, 1, 2, 3, 6}, std::vector<int>{10, 11, 12}, std::vector<int>{12, 0, 10, 1, 11},
        std::vector<int>{3},
        std::vector<int>{0, 1, 2, 3, 13, 14, 15, 16, 6, 4, 8},
        std::vector<int>{17, 18, 19, 0, 1, 2, 3, 13, 14, 15},
        std::vector<int>{0,  1,  2,  3,  4,  5,  6, 7, 8, 9, 13, 14, 15, 16,
                         17, 18, 19, 10, 11, 12, 0, 1, 2, 3, 13, 14, 15, 16},
        // Moving ladders in lanes: sixteen and one left, nine,
        // five, two, frame lengths mixed, among held ones.
        std::vector<int>{21, 22, 23, 24, 27, 7, 21, 22, 23, 24, 27, 7, 21, 22, 23, 24, 27},
        std::vector<int>{21, 22, 23, 24, 27, 7, 21, 22, 23}, std::vector<int>{21, 22, 23, 24, 7},
        std::vector<int>{21, 22}, std::vector<int>{21, 25, 22, 26, 25, 26},
        std::vector<int>{0, 21, 1, 22, 2, 23, 3, 24, 4, 27, 28, 20, 8},
        // Moving oversampled ladders in lanes likewise.
        std::vector<int>{29, 30, 32, 29, 30, 32, 29, 30, 32, 29, 30, 32, 29, 30, 32, 29, 30},
        std::vector<int>{29, 30, 32, 29, 30}, std::vector<int>{29, 30},
        std::vector<int>{29, 31, 30, 32, 31, 27}, std::vector<int>{0, 21, 29, 1, 22, 30, 31, 2, 27, 32},
        // Handovers in lanes, among moving ladders of either kind and held ones, one of
        // another frame length.
        std::vector<int>{33, 34, 35, 37, 27, 33, 34, 35, 37, 27},
        std::vector<int>{33, 34, 21, 29, 35, 22, 30, 0, 37}, std::vector<int>{36, 26, 33, 34},
        std::vector<int>{27, 36, 35},
        // Held oversampled ladders in lanes: sixteen and two left, nine, five, two, among
        // held ones at the rate, moving ones and handovers.
        std::vector<int>{38, 39, 40, 41, 42, 14, 3, 38, 39, 40, 41, 42, 14, 3, 38, 39, 41, 42},
        std::vector<int>{38, 39, 41, 42, 14, 3, 38, 39, 41}, std::vector<int>{38, 39, 41, 42, 14},
        std::vector<int>{40, 12}, std::vector<int>{0, 38, 21, 29, 39, 33, 1, 41, 42, 14},
        // Frames of 7 and 13 samples: a vector's last lanes padded, among voices of 44.
        std::vector<int>{44, 45, 46, 44, 45, 46, 43, 21, 44, 43}));

// Every count of moving oversampled ladders from one to nine, and thirteen: the targets' vectors of two or
// four lanes, full and with their last lanes padded, a group split across calls, a last one alone.
std::vector<std::vector<int>> HautsMobiles()
{
    std::vector<std::vector<int>> r;
    for (int nombre : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13})
    {
        std::vector<int> membres;
        for (int k = 0; k < nombre; ++k)
            membres.push_back(k % 3 == 0 ? 29 : k % 3 == 1 ? 30 : 32);
        r.push_back(membres);
    }
    return r;
}
INSTANTIATE_TEST_SUITE_P(HautsMobiles, FiltreDynamiqueGroupe, ::testing::ValuesIn(HautsMobiles()));

// Every count of moving ladders at the rate from two to seventeen: the targets' vectors of four or eight
// lanes, one, two or four of them, full and with their last lanes padded, a last one alone.
std::vector<std::vector<int>> Mobiles()
{
    const int mobiles[] = {21, 22, 23, 24}; // frames of 44: one lot
    std::vector<std::vector<int>> r;
    for (int nombre = 2; nombre <= 17; ++nombre)
    {
        std::vector<int> membres;
        for (int k = 0; k < nombre; ++k)
            membres.push_back(mobiles[k % 4]);
        r.push_back(membres);
    }
    return r;
}
INSTANTIATE_TEST_SUITE_P(Mobiles, FiltreDynamiqueGroupe, ::testing::ValuesIn(Mobiles()));

// Every count of held ladders at the rate from one to seventeen, each with one to five held oversampled ones
// among them: up to four run in one vector in the loop of the last lanes at the rate, five (and those beside
// a last single one at the rate) in lanes of their own; one that leaves the oversampled lot midway; frames
// of 101 samples (a block of 64 and a tail of 37 in both loops); a first oversampled one of another frame
// length than those at the rate, which keeps the lots apart.
std::vector<std::vector<int>> TenusMelanges()
{
    const int aLaFrequence[] = {0, 1, 2, 13, 15, 16, 17, 18, 19, 6};
    const int hauts[] = {38, 39, 41, 3, 14, 47};
    std::vector<std::vector<int>> r;
    for (int nombre = 1; nombre <= 17; ++nombre)
    {
        std::vector<int> membres;
        for (int k = 0; k < nombre; ++k)
            membres.push_back(aLaFrequence[k % 10]);
        for (int j = 0; j < 1 + nombre % 5; ++j)
            membres.insert(membres.begin() + (3 * j) % static_cast<int>(membres.size() + 1),
                           hauts[(j + nombre) % 6]);
        r.push_back(membres);
    }
    r.push_back({10, 12, 11, 40});
    r.push_back({40, 38, 0, 1});
    return r;
}
INSTANTIATE_TEST_SUITE_P(TenusMelanges, FiltreDynamiqueGroupe, ::testing::ValuesIn(TenusMelanges()));

// Atan4 and AtanPetit4 give Atan and AtanPetit of each lane bit for bit (across the range boundaries, at
// zeros, infinities and NaN), and in the first range AtanPetit is Atan (the output stage takes either
// for a group of four samples).
TEST(SaturateurQuatre, LanesMatchTheSingleCurvesBitForBit)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<float> x = {0.0f,
                            -0.0f,
                            kInf,
                            -kInf,
                            std::numeric_limits<float>::quiet_NaN(),
                            1e-38f,
                            1e30f,
                            CSaturateur::kAtanPetit,
                            std::nextafter(CSaturateur::kAtanPetit, 1.0f),
                            2.414213562373095f,
                            std::nextafter(2.414213562373095f, 3.0f)};
    for (int k = -40000; k <= 40000; ++k)
        x.push_back(static_cast<float>(k) * 2.5e-4f + 1e-7f * static_cast<float>(k % 7));
    auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (std::size_t i = 0; i + 4 <= x.size(); ++i)
    {
        alignas(16) float a[4], p[4];
        const __m128 v = _mm_loadu_ps(&x[i]);
        _mm_store_ps(a, CSaturateur::Atan4(v));
        _mm_store_ps(p, CSaturateur::AtanPetit4(v));
        for (int j = 0; j < 4; ++j)
        {
            const float e = x[i + static_cast<std::size_t>(j)];
            ASSERT_EQ(bits(a[j]), bits(CSaturateur::Atan(e))) << e;
            if (e == e)
            {
                ASSERT_EQ(bits(p[j]), bits(CSaturateur::AtanPetit(e))) << e;
            }
            if (std::fabs(e) <= CSaturateur::kAtanPetit && e != 0.0f)
            {
                ASSERT_EQ(bits(CSaturateur::AtanPetit(e)), bits(CSaturateur::Atan(e))) << e;
            }
        }
    }
}
