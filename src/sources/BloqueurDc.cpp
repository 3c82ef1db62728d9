#include "sources/BloqueurDc.h"

#include <emmintrin.h>

namespace
{
__m128 DernierePartout(__m128 x)
{
    return _mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 3, 3, 3));
}

// c(j) = sum over i <= j of a^(j-i) b v(i) in the four lanes: b v, then c += a x (c one lane up), then
// c += a^2 x (c two lanes up).
__m128 SommePrefixe(__m128 v, __m128 b, __m128 a, __m128 a2)
{
    __m128 c = _mm_mul_ps(b, v);
    c = _mm_add_ps(c, _mm_mul_ps(a, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(c), 4))));
    return _mm_add_ps(c, _mm_mul_ps(a2, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(c), 8))));
}

// The filter's inputs: floats as they stand, or the saw's wave v = 2 x onde - 0.5 rounded to float.
struct stEntreeFloat
{
    const float* x;
    __m128 Quatre(int i) const { return _mm_loadu_ps(x + i); }
    float Un(int i) const { return x[i]; }
};

struct stEntreeOnde
{
    const double* onde;
    __m128 Quatre(int i) const
    {
        const __m128d demi = _mm_set1_pd(0.5);
        __m128d x0 = _mm_loadu_pd(onde + i), x1 = _mm_loadu_pd(onde + i + 2);
        x0 = _mm_sub_pd(_mm_add_pd(x0, x0), demi);
        x1 = _mm_sub_pd(_mm_add_pd(x1, x1), demi);
        return _mm_movelh_ps(_mm_cvtpd_ps(x0), _mm_cvtpd_ps(x1));
    }
    float Un(int i) const { return static_cast<float>(2.0 * onde[i] - 0.5); }
};

// The saw's wave as above, each entry read setting another one of the ring, `nettoie` entries further, to 0.
struct stEntreeOndeNettoie
{
    const double* onde;
    double* nettoie;
    __m128 Quatre(int i) const
    {
        _mm_storeu_pd(nettoie + i, _mm_setzero_pd());
        _mm_storeu_pd(nettoie + i + 2, _mm_setzero_pd());
        return stEntreeOnde{onde}.Quatre(i);
    }
    float Un(int i) const
    {
        nettoie[i] = 0.0;
        return stEntreeOnde{onde}.Un(i);
    }
};

template <typename Entree> void Blocs(Entree entree, float* y, int n, const stCoefsBloqueurDc& c, float& etat)
{
    const float a = c.a, b = c.b;
    const __m128 va = _mm_set1_ps(a), va2 = _mm_set1_ps(c.a2), vb = _mm_set1_ps(b);
    const __m128 puissances = _mm_loadu_ps(c.puissances);      // a^(j+1), j = 0..3
    const __m128 puissances8 = _mm_loadu_ps(c.puissances + 4); // a^(j+1), j = 4..7
    __m128 e = _mm_set1_ps(etat);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m128 v0 = entree.Quatre(i), v1 = entree.Quatre(i + 4);
        const __m128 c0 = SommePrefixe(v0, vb, va, va2);
        const __m128 c1 =
            _mm_add_ps(SommePrefixe(v1, vb, va, va2), _mm_mul_ps(puissances, DernierePartout(c0)));
        const __m128 e0 = _mm_add_ps(_mm_mul_ps(puissances, e), c0);
        const __m128 e1 = _mm_add_ps(_mm_mul_ps(puissances8, e), c1);
        _mm_storeu_ps(y + i, _mm_sub_ps(v0, e0));
        _mm_storeu_ps(y + i + 4, _mm_sub_ps(v1, e1));
        e = DernierePartout(e1);
    }
    if (i + 4 <= n)
    {
        const __m128 v0 = entree.Quatre(i);
        const __m128 e0 = _mm_add_ps(_mm_mul_ps(puissances, e), SommePrefixe(v0, vb, va, va2));
        _mm_storeu_ps(y + i, _mm_sub_ps(v0, e0));
        e = DernierePartout(e0);
        i += 4;
    }
    float s = _mm_cvtss_f32(e);
    for (; i < n; ++i)
    {
        const float v = entree.Un(i);
        s = a * s + b * v;
        y[i] = v - s;
    }
    etat = s;
}
} // namespace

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
    Blocs(stEntreeFloat{x}, x, n, c, etat);
}

void BloqueurDcOnde(const double* onde, float* y, int n, const stCoefsBloqueurDc& c, float& etat)
{
    Blocs(stEntreeOnde{onde}, y, n, c, etat);
}

void BloqueurDcOndeNettoie(const double* onde, double* nettoie, float* y, int n, const stCoefsBloqueurDc& c,
                           float& etat)
{
    Blocs(stEntreeOndeNettoie{onde, nettoie}, y, n, c, etat);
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
