#include "sources/BloqueurDc.h"

#include "sources/BloqueurDcCibles.h"

#include <xsimd/xsimd.hpp>

#include <cstdlib>
#include <cstring>

namespace
{
// xsimd's dispatch walks the targets from the best down to the first this CPU runs.
struct stChoix
{
    stNoyauxBloqueurDc operator()(xsimd::avx2) const { return NoyauxBloqueurDcAvx2(); }
    stNoyauxBloqueurDc operator()(xsimd::sse2) const { return NoyauxBloqueurDcSse2(); }
};

bool LimiteeALaBase()
{
    const char* v = std::getenv("MORVEX_SIMD");
    return v != nullptr && std::strcmp(v, "sse2") == 0;
}

stNoyauxBloqueurDc Choisis()
{
    if (LimiteeALaBase()) return xsimd::dispatch<xsimd::arch_list<xsimd::sse2>>(stChoix{})();
    return xsimd::dispatch<xsimd::arch_list<xsimd::avx2, xsimd::sse2>>(stChoix{})();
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

const stNoyauxBloqueurDc* NoyauxBloqueurDcCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxBloqueurDc, NoyauxBloqueurDcSse2, NoyauxBloqueurDcAvx2>(t);
}

const stNoyauxBloqueurDc& NoyauxBloqueurDcChoisis()
{
    static const stNoyauxBloqueurDc choisis = Choisis();
    return choisis;
}

eCibleSimd CibleSimdChoisie()
{
    static const eCibleSimd cible =
        std::strcmp(NoyauxBloqueurDcChoisis().nom, NomCibleSimd(eCibleSimd::Avx2)) == 0 ? eCibleSimd::Avx2
                                                                                        : eCibleSimd::Sse2;
    return cible;
}

void PrepareBloqueurDc(stCoefsBloqueurDc& c, float a)
{
    c.a = a;
    c.b = 1.0f - a;
    double p = 1.0;
    for (float& puissance : c.puissances)
    {
        p *= a;
        puissance = static_cast<float>(p);
    }
    c.a2 = c.puissances[1];
}

void BloqueurDcBlocs(float* x, int n, const stCoefsBloqueurDc& c, float& etat)
{
    NoyauxBloqueurDcChoisis().blocs(x, n, c, etat);
}

void BloqueurDcOnde(const double* onde, float* y, int n, const stCoefsBloqueurDc& c, float& etat)
{
    NoyauxBloqueurDcChoisis().onde(onde, y, n, c, etat);
}

void BloqueurDcOndeNettoie(const double* onde, double* nettoie, float* y, int n, const stCoefsBloqueurDc& c,
                           float& etat)
{
    NoyauxBloqueurDcChoisis().ondeNettoie(onde, nettoie, y, n, c, etat);
}

void BloqueurDcSerie(float* x, int n, float a, float& etat)
{
    const float b = 1.0f - a;
    float s = etat;
    for (int i = 0; i < n; ++i)
    {
        s = a * s + b * x[i];
        x[i] -= s;
    }
    etat = s;
}
