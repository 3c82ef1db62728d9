// The oscillator group's kernels for AVX2 (built with -mavx2 -ffp-contract=off, no FMA).
#include "sources/OscillateurGroupeNoyau.h"

stNoyauxOscillateurGroupe NoyauxOscillateurGroupeAvx2()
{
    return oscillateur_groupe::Noyaux<xsimd::avx2>("avx2");
}
