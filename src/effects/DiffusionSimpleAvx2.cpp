// The all-pass chain's block for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as SSE2).
#include "effects/DiffusionSimpleNoyau.h"

stNoyauxDiffusionSimple NoyauxDiffusionSimpleAvx2()
{
    return diffusion_simple::Noyaux<xsimd::avx2>("avx2");
}
