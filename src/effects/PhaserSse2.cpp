// The phaser's kernels for the SSE2 baseline (built with -ffp-contract=off).
#include "effects/PhaserNoyau.h"

stNoyauxPhaser NoyauxPhaserSse2()
{
    return phaser::Noyaux<xsimd::sse2>("sse2");
}
