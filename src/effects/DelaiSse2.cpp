// The delay's one-pass block for the SSE2 baseline (built with -ffp-contract=off).
#include "effects/DelaiNoyau.h"

stNoyauxDelai NoyauxDelaiSse2()
{
    return delai::Noyaux<xsimd::sse2>("sse2");
}
