// The DC blocker's kernels for the SSE2 baseline (built with -ffp-contract=off).
#include "sources/BloqueurDcNoyau.h"

stNoyauxBloqueurDc NoyauxBloqueurDcSse2()
{
    return bloqueur_dc::Noyaux<xsimd::sse2>("sse2");
}
