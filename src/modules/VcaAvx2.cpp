// The VCAs' passes along a frame for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as
// SSE2).
#include "modules/VcaNoyau.h"

stNoyauxVca NoyauxVcaAvx2()
{
    return vca::Noyaux<xsimd::avx2>("avx2");
}
