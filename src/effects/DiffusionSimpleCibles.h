#pragma once
// The all-pass chain's kernels (CDiffusionSimple) for each SIMD target built in, and the ones chosen at run
// time: the best target this CPU runs, or the baseline when the environment says MORVEX_SIMD=sse2 (read
// once). The targets are those of the DC blocker's kernels (sources/BloqueurDcCibles.h).
#include "sources/BloqueurDcCibles.h"

// A block of n samples through every stage of the chain, in place: stage k reads its line retards[k] samples
// back, writes w = x + gain r (flushed below kSeuilEtatEffet) and passes r - gain w on. The lines are
// straight: sample i of the block is written at lignes[k][ecritures[k] + i] and reads
// lignes[k][ecritures[k] + i - retards[k]], both within the line for every i below n.
struct stEtagesDiffusion
{
    static constexpr int kNbrEtagesMax = 6;
    float* lignes[kNbrEtagesMax] = {};
    int ecritures[kNbrEtagesMax] = {}; // where each line's write of the block's first sample goes
    int retards[kNbrEtagesMax] = {};   // each at least 1
    int retardMin = 1;                 // the shortest of retards
    int nbr = 0;
    float gain = 0.0f;
    float* x = nullptr;
    int n = 0;
};

struct stNoyauxDiffusionSimple
{
    const char* nom = "";
    // Returns kEtagesAudible when a write reached the silence level, kEtagesAberrant when one reached 1e30
    // or was not finite (both bits can be set).
    int (*etages)(const stEtagesDiffusion& b) = nullptr;
};

inline constexpr int kEtagesAudible = 1;
inline constexpr int kEtagesAberrant = 2;
inline constexpr float kSeuilAberrant = 1e30f; // beyond any audio level

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxDiffusionSimple* NoyauxDiffusionSimpleCible(eCibleSimd t);
// The kernels CDiffusionSimple's blocks go through.
const stNoyauxDiffusionSimple& NoyauxDiffusionSimpleChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxDiffusionSimple NoyauxDiffusionSimpleSse2();
stNoyauxDiffusionSimple NoyauxDiffusionSimpleAvx2();
