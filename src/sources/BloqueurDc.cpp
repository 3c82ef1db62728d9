#include "sources/BloqueurDc.h"

#include "sources/BloqueurDcCibles.h"

const stNoyauxBloqueurDc* NoyauxBloqueurDcCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxBloqueurDc, NoyauxBloqueurDcSse2, NoyauxBloqueurDcAvx2>(t);
}

const stNoyauxBloqueurDc& NoyauxBloqueurDcChoisis()
{
    return NoyauxChoisisDe<stNoyauxBloqueurDc, NoyauxBloqueurDcSse2, NoyauxBloqueurDcAvx2>();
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
