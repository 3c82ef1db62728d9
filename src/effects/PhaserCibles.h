#pragma once
// The phaser's kernels (its sweep points, a run's inputs and mix) for each SIMD target built in, and the ones
// chosen at run time, with the DC blocker's target (sources/BloqueurDcCibles.h): the best this CPU runs, or
// the baseline under MORVEX_SIMD=sse2.
#include "sources/BloqueurDcCibles.h"

// The sweep points of one frame before the tangent: from the LFO's sine s at each point, the exponent
// x = octaves x (1 - (1 + s) / 2) and the normalised frequency q = sweep x 2^x / fe, in double precision.
struct stPointsPhaser
{
    const double* sinus = nullptr; // nbr values, read in whole vectors of the target (up to 4 past nbr)
    double* exposants = nullptr;   // the exponents x, written likewise
    double* rapports = nullptr;    // the frequencies q, written likewise
    int nbr = 0;
    float octaves = 0.0f; // -amount x the sweep's octaves
    float sweep = 0.0f;
    float frequenceEch = 0.0f;
};

struct stNoyauxPhaser
{
    const char* nom = "";
    // 2^x through a polynomial (within a few tens of units in the last place of std::exp2 for x in [-5, 0])
    // and q as sweep / fe x 2^x, so that q may differ from the libm form's in its last bits: the caller
    // forms again the points whose q lies near the middle between two floats (PresDuMilieuFlottant) or
    // whose x lies outside [-5, 0].
    void (*points)(const stPointsPhaser& c) = nullptr;
    // n samples of each channel side by side in double precision, L0 R0 L1 R1 ..., a non-finite one as 0.
    void (*entrelace)(const float* l, const float* r, double* lr, int n) = nullptr;
    // The mix o = wet y + dry x of n interleaved pairs in double precision, each rounded once to a float,
    // into one channel each.
    void (*melange)(const double* y, const double* x, double wet, double dry, float* l, float* r,
                    int n) = nullptr;
};

// The largest vector of the targets, in doubles: the arrays of stPointsPhaser hold that many past nbr.
inline constexpr int kVecteurPhaser = 4;

// True when a positive q lies within 4096 units in its last place of the middle between two floats
// (or is no normal float): there a q a few units off may round to the other float.
bool PresDuMilieuFlottant(double q);

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxPhaser* NoyauxPhaserCible(eCibleSimd t);
// The kernels CPhaser goes through.
const stNoyauxPhaser& NoyauxPhaserChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxPhaser NoyauxPhaserSse2();
stNoyauxPhaser NoyauxPhaserAvx2();
