#include "modules/CiblesSimd.h"

#include <xsimd/xsimd.hpp>

#include <cstdlib>
#include <cstring>

namespace
{
bool LimiteeALaBase()
{
    const char* v = std::getenv("MORVEX_SIMD");
    return v != nullptr && std::strcmp(v, "sse2") == 0;
}
} // namespace

const char* NomCibleSimd(eCibleSimd t)
{
    return t == eCibleSimd::Avx2 ? "avx2" : "sse2";
}

bool CibleSimdDisponible(eCibleSimd t)
{
    return t != eCibleSimd::Avx2 || xsimd::available_architectures().avx2;
}

eCibleSimd CibleSimdChoisie()
{
    // The best target first, down to the baseline every x86_64 CPU runs.
    static const eCibleSimd cible =
        !LimiteeALaBase() && CibleSimdDisponible(eCibleSimd::Avx2) ? eCibleSimd::Avx2 : eCibleSimd::Sse2;
    return cible;
}
