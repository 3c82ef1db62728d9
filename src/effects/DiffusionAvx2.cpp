// The late field's mixing kernels for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as
// SSE2).
#include "effects/DiffusionNoyau.h"

stNoyauxDiffusion NoyauxDiffusionAvx2()
{
    return diffusion::Noyaux<xsimd::avx2>("avx2");
}
