// The phaser's kernels for AVX2 (built with -mavx2 -ffp-contract=off, no FMA).
#include "effects/PhaserNoyau.h"

stNoyauxPhaser NoyauxPhaserAvx2()
{
    return phaser::Noyaux<xsimd::avx2>("avx2");
}
