// The oscillator group's kernels for the SSE2 baseline (built with -ffp-contract=off).
#include "sources/OscillateurGroupeNoyau.h"

stNoyauxOscillateurGroupe NoyauxOscillateurGroupeSse2()
{
    return oscillateur_groupe::Noyaux<xsimd::sse2>("sse2");
}
