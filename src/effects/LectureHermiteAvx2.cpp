// The modulated Hermite reads for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits as SSE2).
#include "effects/LectureHermiteNoyau.h"

stNoyauxHermite NoyauxHermiteAvx2()
{
    return hermite::Noyaux<xsimd::avx2>("avx2");
}
