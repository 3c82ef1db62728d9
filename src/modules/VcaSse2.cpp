// The VCAs' passes along a frame for the SSE2 baseline (built with -ffp-contract=off).
#include "modules/VcaNoyau.h"

stNoyauxVca NoyauxVcaSse2()
{
    return vca::Noyaux<xsimd::sse2>("sse2");
}
