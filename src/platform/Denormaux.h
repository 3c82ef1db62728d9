// Flushes denormal floats to zero (FTZ and DAZ) for the lifetime of the object, then restores the
// previous mode. The audio entry holds one for the duration of each block.
#pragma once

#include <xmmintrin.h>

class CDenormauxAZero
{
public:
    CDenormauxAZero() : mAncien(_mm_getcsr()) { _mm_setcsr(mAncien | kFtzDaz); }
    ~CDenormauxAZero() { _mm_setcsr(mAncien); }
    CDenormauxAZero(const CDenormauxAZero&) = delete;
    CDenormauxAZero& operator=(const CDenormauxAZero&) = delete;

private:
    static constexpr unsigned kFtzDaz = 0x8040;
    unsigned mAncien;
};
