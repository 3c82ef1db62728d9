#pragma once
// The 4x resampler's kernels for each SIMD target built in, and the ones chosen at run time: the target of
// the DC blocker's kernels (sources/BloqueurDcCibles.h), the best this CPU runs or the baseline when the
// environment says MORVEX_SIMD=sse2.
#include "sources/BloqueurDcCibles.h"

namespace surechantillonneur4
{
// The lengths of the two stages and of the histories their branches read.
inline constexpr int kPrisesLarge = 89;                       // odd: 44 taps either side of its centre, at 2x
inline constexpr int kPrisesDemiBande = 23;                   // 4 k - 1: its centre and 6 taps either side
inline constexpr int kDemiLarge = (kPrisesLarge - 1) / 2;     // 44: the large stage's branches hold 45 and 44
inline constexpr int kDemiBande = (kPrisesDemiBande - 1) / 2; // 11, odd: the half-band's centre
inline constexpr int kBrancheBande = kDemiBande + 1;          // 12: its branch of non-zero taps
inline constexpr int kDecalageCentre = (kPrisesDemiBande + 1) / 4; // 6: where its delay branch reads
inline constexpr int kHistEntree = kDemiLarge;
inline constexpr int kHistEntree2 = kDemiBande;
inline constexpr int kHistPaires = kDemiBande;
inline constexpr int kHistImpaires = kDecalageCentre;
inline constexpr int kHistDescentePaire = kDemiLarge - 1;
inline constexpr int kHistDescenteImpaire = kDemiLarge;
// The longest frame (samples at the rate) the lanes kernels take; a longer one runs voice by voice.
inline constexpr int kTrameLanesMax = 128;

// The first halves of the symmetric branches: going up each sums to 1, going down the two branches of a
// stage sum to 1 together.
struct stPrises
{
    float montePaire[(kDemiLarge + 2) / 2], monteImpaire[(kDemiLarge + 1) / 2];
    float descendPaire[(kDemiLarge + 2) / 2], descendImpaire[(kDemiLarge + 1) / 2];
    float monteBande[(kBrancheBande + 1) / 2], descendBande[(kBrancheBande + 1) / 2];
};

// What the kernels read and write of one resampler: its buffers as CSurechantillonneur4 keeps them.
struct stVoie
{
    const float* entree; // kHistEntree samples of the input's past, then the frame's n
    float* entree2;      // the 2x history going up (kHistEntree2), replaced by the one the frame leaves
    float* paires;       // going down, the histories of the 4x samples of even and odd index
    float* impaires;
    float* descentePaire; // going down, the 2x histories of even and odd index
    float* descenteImpaire;
};
} // namespace surechantillonneur4

struct stNoyauxSurechantillonneur4
{
    const char* nom = "";
    int largeur = 0; // voices a call: 4 float lanes with SSE2, 8 with AVX2
    // The fewest voices a call takes (the rest of its lanes copies of the first), fewer running one by one:
    // with AVX2 a call costs about what six to eight voices alone do in bench_fx's SurechantillonneurGroupe,
    // but through the plug-in lots from five voices in lanes cost what lots from seven do (bench/README.md).
    int minimum = 0;
    // largeur voices side by side, voice l in lane l, each one's frame of n samples at the rate
    // (n <= kTrameLanesMax): monte reads v[l].entree and writes x4[l] (4 n samples) and v[l].entree2;
    // descend reads x4[l], writes y[l] (n samples) and the downward histories, which it moves on by the
    // frame. Each lane computes what CSurechantillonneur4's Monte and Descend compute for its voice.
    void (*monte)(const surechantillonneur4::stPrises& h, const surechantillonneur4::stVoie* v, int n,
                  float* const* x4) = nullptr;
    void (*descend)(const surechantillonneur4::stPrises& h, const surechantillonneur4::stVoie* v,
                    const float* const* x4, int n, float* const* y) = nullptr;
    // One voice's stages along its frame (CSurechantillonneur4's Monte and Descend;
    // Surechantillonneur4Noyau.h says what each reads and writes), travail a scratch of 2 m or 2 n samples.
    void (*monteLarge)(const surechantillonneur4::stPrises& h, const float* a, int m, float* x2,
                       float* travail) = nullptr;
    void (*monteBande)(const surechantillonneur4::stPrises& h, const float* b, int n2, float* x4,
                       float* travail) = nullptr;
    void (*descendBande)(const surechantillonneur4::stPrises& h, const float* p, const float* q, int n,
                         float* dp, float* di, float* travail) = nullptr;
    void (*descendLarge)(const surechantillonneur4::stPrises& h, const float* dp, const float* di, int n,
                         float* y) = nullptr;
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxSurechantillonneur4* NoyauxSurechantillonneur4Cible(eCibleSimd t);
// The kernels the voice filters' groups go through.
const stNoyauxSurechantillonneur4& NoyauxSurechantillonneur4Choisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxSurechantillonneur4 NoyauxSurechantillonneur4Sse2();
stNoyauxSurechantillonneur4 NoyauxSurechantillonneur4Avx2();
