// The all-pass chain's block for the SSE2 baseline (built with -ffp-contract=off).
#include "effects/DiffusionSimpleNoyau.h"

stNoyauxDiffusionSimple NoyauxDiffusionSimpleSse2()
{
    return diffusion_simple::Noyaux<xsimd::sse2>("sse2");
}
