// The delay's one-pass block for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as SSE2).
#include "effects/DelaiNoyau.h"

stNoyauxDelai NoyauxDelaiAvx2()
{
    return delai::Noyaux<xsimd::avx2>("avx2");
}
