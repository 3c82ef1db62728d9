// The late field's mixing kernels for the SSE2 baseline (built with -ffp-contract=off).
#include "effects/DiffusionNoyau.h"

stNoyauxDiffusion NoyauxDiffusionSse2()
{
    return diffusion::Noyaux<xsimd::sse2>("sse2");
}
