// The voice filter's lanes kernels for the SSE2 baseline (built with -ffp-contract=off).
#include "filters/FiltreDynamiqueNoyau.h"

stNoyauxFiltreDynamique NoyauxFiltreDynamiqueSse2()
{
    return filtreDynamique::Noyaux<xsimd::sse2>("sse2");
}
