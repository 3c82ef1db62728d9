#pragma once
// A family of SIMD kernels chosen at run time: N is the table of a family's kernels, kSse2 and kAvx2 make
// it for each target (each in its own translation unit). xsimd's dispatch walks the targets from the best
// down to the first this CPU runs, or takes the baseline when the environment says MORVEX_SIMD=sse2.
#include "sources/BloqueurDcCibles.h"

#include <xsimd/xsimd.hpp>

namespace choix_simd
{
template <typename N, N (*kSse2)(), N (*kAvx2)()> struct stChoix
{
    N operator()(xsimd::avx2) const { return kAvx2(); }
    N operator()(xsimd::sse2) const { return kSse2(); }
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
template <typename N, N (*kSse2)(), N (*kAvx2)()> const N* Cible(eCibleSimd t)
{
    static const N sse2 = kSse2(), avx2 = kAvx2();
    if (t == eCibleSimd::Avx2) return xsimd::available_architectures().avx2 ? &avx2 : nullptr;
    return &sse2;
}

// The kernels chosen, once.
template <typename N, N (*kSse2)(), N (*kAvx2)()> const N& Choisis()
{
    using tChoix = stChoix<N, kSse2, kAvx2>;
    static const N choisis = SimdLimiteeALaBase()
                                 ? xsimd::dispatch<xsimd::arch_list<xsimd::sse2>>(tChoix{})()
                                 : xsimd::dispatch<xsimd::arch_list<xsimd::avx2, xsimd::sse2>>(tChoix{})();
    return choisis;
}
} // namespace choix_simd
