// The room placer's still-path kernels for the SSE2 baseline (built with -ffp-contract=off).
#include "effects/StereoNoyau.h"

stNoyauxStereo NoyauxStereoSse2()
{
    return stereo::Noyaux<xsimd::sse2>("sse2");
}
