// CDriveAvant: the drive before the filter at four times the rate, band-limited.
#include "filters/DriveAvant.h"

#include "filters/Saturateur.h"

#include <cmath>
#include <emmintrin.h>

namespace
{
// atan(a) / a, without a division in the arctangent's first range.
float AtanSurArgument(float a)
{
    if (std::fabs(a) <= CSaturateur::kAtanPetit)
    {
        const float z = a * a;
        return 1.0f +
               ((((CSaturateur::kA9 * z + CSaturateur::kA7) * z + CSaturateur::kA5) * z + CSaturateur::kA3) *
                z);
    }
    return CSaturateur::Atan(a) / a;
}

// ln(1 + b) / b (b > -1), its series for small b.
float LogSurArgument(float b)
{
    if (std::fabs(b) < 1e-3f) return 1.0f + b * (-0.5f + b * (1.0f / 3.0f - 0.25f * b));
    return std::log1p(b) / b;
}

// ln(y) of four y > 0 (finite): y = 2^e m with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m - 1) / (m + 1))
// from its odd series to t^9 (|t| <= 0.172: relative error below 1e-9), e ln 2 in two parts.
__m128 Log4(__m128 y)
{
    const __m128i bits = _mm_castps_si128(y);
    __m128i e = _mm_sub_epi32(_mm_srli_epi32(bits, 23), _mm_set1_epi32(127));
    __m128 m = _mm_castsi128_ps(
        _mm_or_si128(_mm_and_si128(bits, _mm_set1_epi32(0x007FFFFF)), _mm_set1_epi32(0x3F800000)));
    const __m128 grand = _mm_cmpgt_ps(m, _mm_set1_ps(1.41421356f));
    m = _mm_sub_ps(m, _mm_and_ps(grand, _mm_mul_ps(m, _mm_set1_ps(0.5f))));
    e = _mm_sub_epi32(e, _mm_castps_si128(grand));
    const __m128 un = _mm_set1_ps(1.0f);
    const __m128 t = _mm_div_ps(_mm_sub_ps(m, un), _mm_add_ps(m, un));
    const __m128 t2 = _mm_mul_ps(t, t);
    __m128 p = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(1.0f / 9.0f), t2), _mm_set1_ps(1.0f / 7.0f));
    p = _mm_add_ps(_mm_mul_ps(p, t2), _mm_set1_ps(1.0f / 5.0f));
    p = _mm_add_ps(_mm_mul_ps(p, t2), _mm_set1_ps(1.0f / 3.0f));
    p = _mm_add_ps(_mm_mul_ps(p, t2), un);
    const __m128 lnm = _mm_mul_ps(_mm_add_ps(t, t), p);
    const __m128 ef = _mm_cvtepi32_ps(e);
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(ef, _mm_set1_ps(0.693145751953125f)), lnm),
                      _mm_mul_ps(ef, _mm_set1_ps(1.428606765330187e-06f)));
}

// a ? x : y, lane by lane (a a mask).
__m128 Choisit(__m128 a, __m128 x, __m128 y)
{
    return _mm_or_ps(_mm_and_ps(a, x), _mm_andnot_ps(a, y));
}

// The mean of four segments (u the arguments, v the previous ones, h = u - v, each 1 + u v > 0), before
// the norm: LogSurArgument's ln(1 + b) from ln(1 + b rounded) and the rounding's first-order correction.
__m128 Moyenne4(__m128 u, __m128 v)
{
    const __m128 un = _mm_set1_ps(1.0f), signe = _mm_set1_ps(-0.0f);
    const __m128 h = _mm_sub_ps(u, v), s = _mm_add_ps(u, v);
    const __m128 rq = _mm_div_ps(un, _mm_add_ps(un, _mm_mul_ps(u, v)));
    const __m128 rw = _mm_div_ps(un, _mm_add_ps(un, _mm_mul_ps(v, v)));
    // atan(a) / a.
    const __m128 a = _mm_mul_ps(h, rq);
    const __m128 petitA = _mm_cmple_ps(_mm_andnot_ps(signe, a), _mm_set1_ps(CSaturateur::kAtanPetit));
    const __m128 z = _mm_mul_ps(a, a);
    __m128 pa = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(CSaturateur::kA9), z), _mm_set1_ps(CSaturateur::kA7));
    pa = _mm_add_ps(_mm_mul_ps(pa, z), _mm_set1_ps(CSaturateur::kA5));
    pa = _mm_add_ps(_mm_mul_ps(pa, z), _mm_set1_ps(CSaturateur::kA3));
    pa = _mm_add_ps(un, _mm_mul_ps(pa, z));
    const __m128 ta = Choisit(petitA, pa, _mm_div_ps(CSaturateur::Atan4(a), a));
    // ln(1 + b) / b.
    const __m128 b = _mm_mul_ps(_mm_mul_ps(h, s), rw);
    const __m128 petitB = _mm_cmplt_ps(_mm_andnot_ps(signe, b), _mm_set1_ps(1e-3f));
    const __m128 serie = _mm_add_ps(
        un, _mm_mul_ps(b, _mm_add_ps(_mm_set1_ps(-0.5f),
                                     _mm_mul_ps(b, _mm_sub_ps(_mm_set1_ps(1.0f / 3.0f),
                                                              _mm_mul_ps(_mm_set1_ps(0.25f), b))))));
    const __m128 y = _mm_add_ps(un, b);
    const __m128 correction = _mm_div_ps(_mm_sub_ps(b, _mm_sub_ps(y, un)), y);
    const __m128 lb = _mm_div_ps(_mm_add_ps(Log4(y), correction), b);
    const __m128 tb = Choisit(petitB, serie, lb);
    const __m128 terme = _mm_sub_ps(_mm_mul_ps(_mm_mul_ps(v, ta), rq),
                                    _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(_mm_set1_ps(0.5f), s), tb), rw));
    return _mm_add_ps(CSaturateur::Atan4(u), terme);
}

// u atan(u) - ln(1 + u^2) / 2: d times the antiderivative of atan(d x) at u = d x.
float Primitive(float u)
{
    return u * CSaturateur::Atan(u) - 0.5f * std::log1p(u * u);
}
} // namespace

void CDriveAvant::Init(int n)
{
    const int m = n < 1 ? 1 : n;
    surechantillonneur.Init(m);
    travail.Alloue(kFacteur * m);
    Efface();
}

void CDriveAvant::Fin()
{
    surechantillonneur.Fin();
    travail.Libere();
}

void CDriveAvant::Efface()
{
    surechantillonneur.Efface();
    precedent = stPrecedent{};
}

void CDriveAvant::Traite(float* x, int n, float d, float invNorm)
{
    float* x4 = travail.Donnees();
    surechantillonneur.Monte(x, n, x4);
    Courbe(x4, kFacteur * n, d, invNorm, precedent);
    surechantillonneur.Descend(x4, n, x);
}

// With u = d x and v = d p, the mean is (G(u) - G(v)) / (u - v), G the antiderivative of atan. Written as
// atan(u) + v (atan(u) - atan(v)) / h - ln((1 + u^2) / (1 + v^2)) / (2 h), h = u - v, with
// atan(u) - atan(v) = atan(h / (1 + u v)) and the logarithm's argument 1 + h (u + v) / (1 + v^2), each
// quotient by h becomes a ratio atan(a) / a or ln(1 + b) / b that holds its bits however small h is:
// no branch for close arguments, single precision throughout. Where 1 + u v <= 0 (a jump across 0 of
// more than 2 / d) the arctangents' difference passes a branch of atan(h / (1 + u v)), and the divided
// difference is taken as it stands (h is then at least 2).
void CDriveAvant::Courbe(float* x, int n, float d, float invNorm, stPrecedent& p)
{
    float precedent = p.x;
    auto unEchantillon = [&](int i)
    {
        const float u = d * x[i], v = d * precedent;
        if (!std::isfinite(u))
        {
            x[i] = CSaturateur::Atan(u) * invNorm;
            precedent = 0.0f;
            return;
        }
        precedent = x[i];
        const float h = u - v, q = 1.0f + u * v;
        float moyenne;
        if (q > 0.0f)
        {
            const float w = 1.0f + v * v, s = u + v;
            moyenne = CSaturateur::Atan(u) + v * AtanSurArgument(h / q) / q -
                      0.5f * s * LogSurArgument(h * s / w) / w;
        }
        else
            moyenne = (Primitive(u) - Primitive(v)) / h;
        x[i] = moyenne * invNorm;
    };
    // Four samples at a time where each is finite and no segment jumps across 0, else one at a time.
    const __m128 vd = _mm_set1_ps(d), norme = _mm_set1_ps(invNorm), infini = _mm_set1_ps(INFINITY);
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 xs = _mm_loadu_ps(x + i);
        const __m128 ps =
            _mm_or_ps(_mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(xs), 4)), _mm_set_ss(precedent));
        const __m128 u = _mm_mul_ps(vd, xs), v = _mm_mul_ps(vd, ps);
        const __m128 fini = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), u), infini);
        const __m128 q = _mm_cmpgt_ps(_mm_add_ps(_mm_set1_ps(1.0f), _mm_mul_ps(u, v)), _mm_setzero_ps());
        if (_mm_movemask_ps(_mm_and_ps(fini, q)) != 0xF)
        {
            for (int k = i; k < i + 4; ++k)
                unEchantillon(k);
            continue;
        }
        precedent = x[i + 3];
        _mm_storeu_ps(x + i, _mm_mul_ps(Moyenne4(u, v), norme));
    }
    for (; i < n; ++i)
        unEchantillon(i);
    p.x = precedent;
}
