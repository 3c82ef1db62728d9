// The DC blocker's kernels for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as SSE2).
#include "sources/BloqueurDcNoyau.h"

stNoyauxBloqueurDc NoyauxBloqueurDcAvx2()
{
    return bloqueur_dc::Noyaux<xsimd::avx2>("avx2");
}
