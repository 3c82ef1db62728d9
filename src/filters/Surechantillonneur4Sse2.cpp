// The 4x resampler's lanes kernels for the SSE2 baseline (built with -ffp-contract=off).
#include "filters/Surechantillonneur4Noyau.h"

stNoyauxSurechantillonneur4 NoyauxSurechantillonneur4Sse2()
{
    return surechantillonneur4::Noyaux<xsimd::sse2>("sse2");
}
