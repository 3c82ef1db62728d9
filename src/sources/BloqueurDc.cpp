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
} // namespace

void BloqueurDcBlocs(float* x, int n, float a, float& etat)
{
    const float b = 1.0f - a;
    // The powers of a in double, each rounded once.
    double p[9] = {1.0};
    for (int k = 1; k <= 8; ++k)
        p[k] = p[k - 1] * a;
    const auto f = [&p](int k) { return static_cast<float>(p[k]); };
    const __m128 va = _mm_set1_ps(a), va2 = _mm_set1_ps(f(2)), vb = _mm_set1_ps(b);
    const __m128 puissances = _mm_setr_ps(a, f(2), f(3), f(4));     // a^(j+1), j = 0..3
    const __m128 puissances8 = _mm_setr_ps(f(5), f(6), f(7), f(8)); // a^(j+1), j = 4..7
    __m128 e = _mm_set1_ps(etat);
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        const __m128 v0 = _mm_loadu_ps(x + i), v1 = _mm_loadu_ps(x + i + 4);
        const __m128 c0 = SommePrefixe(v0, vb, va, va2);
        const __m128 c1 = _mm_add_ps(SommePrefixe(v1, vb, va, va2), _mm_mul_ps(puissances, DernierePartout(c0)));
        const __m128 e0 = _mm_add_ps(_mm_mul_ps(puissances, e), c0);
        const __m128 e1 = _mm_add_ps(_mm_mul_ps(puissances8, e), c1);
        _mm_storeu_ps(x + i, _mm_sub_ps(v0, e0));
        _mm_storeu_ps(x + i + 4, _mm_sub_ps(v1, e1));
        e = DernierePartout(e1);
    }
    if (i + 4 <= n)
    {
        const __m128 v0 = _mm_loadu_ps(x + i);
        const __m128 e0 = _mm_add_ps(_mm_mul_ps(puissances, e), SommePrefixe(v0, vb, va, va2));
        _mm_storeu_ps(x + i, _mm_sub_ps(v0, e0));
        e = DernierePartout(e0);
        i += 4;
    }
    float s = _mm_cvtss_f32(e);
    for (; i < n; ++i)
    {
        s = a * s + b * x[i];
        x[i] -= s;
    }
    etat = s;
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
