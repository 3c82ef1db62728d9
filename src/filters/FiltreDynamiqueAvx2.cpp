// The voice filter's lanes kernels for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as
// SSE2).
#include "filters/FiltreDynamiqueNoyau.h"

stNoyauxFiltreDynamique NoyauxFiltreDynamiqueAvx2()
{
    return filtreDynamique::Noyaux<xsimd::avx2>("avx2");
}
