// The 4x resampler's lanes kernels for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as
// SSE2).
#include "filters/Surechantillonneur4Noyau.h"

stNoyauxSurechantillonneur4 NoyauxSurechantillonneur4Avx2()
{
    return surechantillonneur4::Noyaux<xsimd::avx2>("avx2");
}
