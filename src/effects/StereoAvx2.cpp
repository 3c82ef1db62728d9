// The room placer's still-path kernels for AVX2 (built with -mavx2 -ffp-contract=off, no FMA: the same bits
// as SSE2).
#include "effects/StereoNoyau.h"

stNoyauxStereo NoyauxStereoAvx2()
{
    return stereo::Noyaux<xsimd::avx2>("avx2");
}
