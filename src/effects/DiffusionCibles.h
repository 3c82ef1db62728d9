#pragma once
// The late field's kernels for each SIMD target built in, and the ones chosen at run time: the best
// target this CPU runs, or the baseline when the environment says MORVEX_SIMD=sse2 (read once). The
// targets are those of the DC blocker's kernels (sources/BloqueurDcCibles.h).
#include "sources/BloqueurDcCibles.h"

// One block of the late field: its outputs, the damping low-passes, the gains, the Hadamard mixing, the
// input and the writes of len samples, from the block's reads of each line.
struct stMelangeDiffusion
{
    static constexpr int kNbrLignes = 8;
    // The reads of line k for the block's samples, readable in groups of four past len: straight in the
    // line where the block's reads do not wrap, else a copy; none reaches a sample the block writes.
    const float* lectures[kNbrLignes] = {};
    float* l = nullptr; // the outputs (y0 + y4) - (y2 + y6) and (y1 + y5) - (y3 + y7), len samples each
    float* r = nullptr;
    float* etatsPasseBas = nullptr; // the kNbrLignes low-pass states, carried on
    float coef = 1.0f, retenue = 0.0f;
    const float* gains = nullptr;   // kNbrLignes decay gains
    const float* entrees = nullptr; // the input, read in groups of four past len
    float* lignes = nullptr;        // the lines, of masque + 1 samples each, one after the other
    int masque = 0;
    int position = 0; // where the block's first sample is written
    int len = 0;
};

struct stNoyauxDiffusion
{
    const char* nom = "";
    // Returns the last sample of the block at or above the silence level on some line, or -1.
    int (*melange)(const stMelangeDiffusion& c) = nullptr;
};

inline constexpr float kNorme = 0.35355339f; // 1 / sqrt(8)

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxDiffusion* NoyauxDiffusionCible(eCibleSimd t);
// The kernels CDiffusion's blocks go through.
const stNoyauxDiffusion& NoyauxDiffusionChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxDiffusion NoyauxDiffusionSse2();
stNoyauxDiffusion NoyauxDiffusionAvx2();
