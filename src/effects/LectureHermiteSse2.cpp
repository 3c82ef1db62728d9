// The modulated Hermite reads for the SSE2 baseline (built with -ffp-contract=off).
#include "effects/LectureHermiteNoyau.h"

stNoyauxHermite NoyauxHermiteSse2()
{
    return hermite::Noyaux<xsimd::sse2>("sse2");
}
