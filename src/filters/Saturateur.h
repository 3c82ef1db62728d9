#pragma once
// CSaturateur: the two soft saturators of the voice filter, computed in single precision without a table
// so that loops over them vectorise and the filter's feedback loop stays short.
//
// Doux(z), the curve inside the ladder's loop: z - z^3 / 3 + z^5 / 20 for |z| <= sqrt 2, held at
// +-8 sqrt(2) / 15 (about 0.754) beyond. It is odd, of unit slope at 0, with the same cubic term as
// atan(z) (so a resonance settles at the level atan would give it), and monotonic: its slope is
// (1 - z^2 / 2)^2, which reaches 0 at the knee together with the second derivative, so the curve joins
// its bound smoothly. The bound keeps a self-oscillating loop at a steady level. A NaN passes through
// (the filter detects it in its states and restarts). The state-variable filter's loop takes DouxSvf, of
// the same bound, band-limited (DouxBorne).
//
// Atan(x): the arctangent in single precision (three-range reduction and a degree-9 odd polynomial,
// error about 1e-7), for the drive stage atan(d x) / atan(d). A NaN argument gives 0.

#include "modules/Numerique.h"

#include <cmath>
#include <emmintrin.h>

class CSaturateur
{
public:
    static constexpr float kGenou = 1.41421356f;  // sqrt 2: the loop curve is flat beyond
    static constexpr float kBorne = 0.754247233f; // its value there, 8 sqrt(2) / 15
    static constexpr float kC3 = 1.0f / 3.0f;
    static constexpr float kC5 = 1.0f / 20.0f;

    static float Doux(float z)
    {
        const float c = Genou(z);
        const float c2 = c * c;
        return c + c * c2 * (c2 * kC5 - kC3);
    }

    // z held to +-sqrt 2; the comparisons let a NaN through. The compiler may branch here: the
    // branches follow the signal's clipping, which changes a few times a period, and take the clamp off
    // the filter loop's sample-to-sample path (measured faster than min/max instructions).
    static float Genou(float z)
    {
        const float v = -kGenou > z ? -kGenou : z;
        return kGenou < v ? kGenou : v;
    }

    // The same curve in double precision, for the oversampled ladder whose small steps need the bits.
    static double Doux(double z)
    {
        const double v = -static_cast<double>(kGenou) > z ? -static_cast<double>(kGenou) : z;
        const double c = static_cast<double>(kGenou) < v ? static_cast<double>(kGenou) : v;
        const double c2 = c * c;
        return c + c * c2 * (c2 * static_cast<double>(kC5) - static_cast<double>(kC3));
    }

    // The curve inside the state-variable filter's loop: z - 2 z^5 / (5 g^4) + z^9 / (9 g^8) for |z| <= g,
    // g = 3 sqrt(2) / 4, held at +-32 g / 45 beyond: the same bound as Doux (8 sqrt(2) / 15), which
    // holds a self-oscillating loop as before, but of slope (1 - (z / g)^4)^2, so that at the levels a
    // note reaches in the loop (half the knee and less) it bends with z^5 instead of z^3 (its products
    // fold back from the fifth harmonic on, and weaker: at z = 0.5 it departs from z by 2 % against
    // Doux's 8 %). It joins its bound with zero first and second derivatives, as Doux does.
    static constexpr float kGenouSvf = 1.06066017f; // 3 sqrt(2) / 4
    static constexpr float kD5 = 0.316049383f;      // 2 / (5 g^4)
    static constexpr float kD9 = 0.0693661197f;     // 1 / (9 g^8)
    static double DouxSvf(double z)
    {
        constexpr double g = kGenouSvf;
        const double v = -g > z ? -g : z;
        const double c = g < v ? g : v;
        const double c4 = (c * c) * (c * c);
        return c + c * c4 * (c4 * static_cast<double>(kD9) - static_cast<double>(kD5));
    }

    // DouxSvf band-limited by the mean of its non-linear part r(z) = DouxSvf(z) - z over the straight
    // segment from the previous argument p to z: z + (R(z) - R(p)) / (z - p), R the antiderivative of r.
    // The linear part passes untouched (no delay, no averaging of the signal); r lags half a sample, and
    // what it raises above Nyquist is weighted by sinc(f / fe) before it folds back. For a slow input it is
    // DouxSvf; the output is held to the knee. Where both arguments lie under the knee the mean is the
    // divided difference of the polynomial R = -kD5 z^6 / 6 + kD9 z^10 / 10, written without a division
    // (a = z^2, b = p^2): (z + p) (-kD5 / 6 (a^2 + a b + b^2) + kD9 / 10 (a^4 + a^3 b + a^2 b^2 + a b^3 +
    // b^4)), exact however close z and p are.
    static float DouxBorne(float z, float p)
    {
        if (std::fabs(z) <= kGenouSvf && std::fabs(p) <= kGenouSvf)
        {
            // kD10 t5 - kD6 t3 as t3 (kD10 a^2 - kD6) + kD10 (a b^3 + b^4): the terms off t3 are formed
            // beside it, so the loop's sample-to-sample path is no longer than the degree-5 curve's.
            const float a = z * z, b = p * p, b2 = b * b;
            const float t3 = a * (a + b) + b2;
            const float facteur = (a * a) * kD10 - kD6;
            const float reste = (a * (b2 * b) + b2 * b2) * kD10;
            return Borne(z + (z + p) * (t3 * facteur + reste));
        }
        return Borne(MoyenneRestePlein(z, p));
    }

    // y held to +-kGenouSvf: the mean form is z plus a bounded mean, which a loop that swings far from one
    // sample to the next (negative damping at the top resonance) would let grow without end; between
    // arguments under the knee it stays within the knee, so only such swings meet the bound. The
    // comparisons let a NaN through.
    static float Borne(float y)
    {
        const float v = -kGenouSvf > y ? -kGenouSvf : y;
        return kGenouSvf < v ? kGenouSvf : v;
    }

    // The antiderivative of r = DouxSvf - z, null at 0: -kD5 z^6 / 6 + kD9 z^10 / 10 under the knee, and
    // beyond it, where DouxSvf holds at +-kBorne, kBorne |z| - z^2 / 2 plus a constant (the two join at
    // the knee). The constant is taken from the polynomial at the knee so that the two pieces join to the
    // last bit of the single-precision knee and bound (the difference of R over close arguments magnifies
    // a gap).
    static double PrimitiveReste(double z)
    {
        const double z2 = z * z;
        if (std::fabs(z) <= static_cast<double>(kGenouSvf)) return PrimitivePolynome(z2);
        constexpr double g = kGenouSvf, b = kBorne;
        return b * (std::fabs(z) - g) - 0.5 * (z2 - g * g) + PrimitivePolynome(g * g);
    }
    static constexpr double PrimitivePolynome(double z2)
    {
        const double z6 = z2 * z2 * z2;
        return z6 * (z2 * z2 * static_cast<double>(kD10) - static_cast<double>(kD6));
    }

    static constexpr float kD6 = kD5 / 6.0f;
    static constexpr float kD10 = kD9 / 10.0f;
    static constexpr double kEcartMin = 1e-6; // closer arguments take r at their midpoint

private:
    // DouxBorne where an argument lies beyond the knee (or is not finite: a NaN passes through), in
    // double so that the difference of R keeps its bits; r is twice differentiable (Doux joins its bound
    // with zero first and second derivatives), so its value at the midpoint of close arguments is their
    // mean to within r'' (z - p)^2 / 24.
    static float MoyenneRestePlein(float z, float p)
    {
        const double zd = z, pd = p, d = zd - pd;
        if (std::fabs(d) < kEcartMin)
        {
            const double m = 0.5 * (zd + pd);
            return static_cast<float>(zd + (DouxSvf(m) - m));
        }
        return static_cast<float>(zd + (PrimitiveReste(zd) - PrimitiveReste(pd)) / d);
    }

public:
    // The mean over [p, x] of the odd polynomial c3 t^3 + c5 t^5 + c7 t^7 + c9 t^9: the divided difference
    // of its antiderivative, (x + p) (c3 / 4 T2 + c5 / 6 T3 + c7 / 8 T4 + c9 / 10 T5) with
    // Tj = (x^2j - p^2j) / (x^2 - p^2) formed by Horner's rule in x^2 and p^2, so exact however close x
    // and p are. For the output stage's first range (its curve there is c1 x plus this polynomial).
    static float MoyennePolynomeImpair(float x, float p, float c3, float c5, float c7, float c9)
    {
        const float a = x * x, b = p * p;
        const float t2 = a + b, b2 = b * b;
        const float t3 = a * t2 + b2, t4 = a * t3 + b2 * b, t5 = a * t4 + b2 * b2;
        return (x + p) * (c3 * 0.25f * t2 + c5 * (1.0f / 6.0f) * t3 + c7 * 0.125f * t4 + c9 * 0.1f * t5);
    }

    // The loop curve at the scale a: a Doux(x / a), unit slope at 0, bounded by about 0.754 a.
    static float Sature(float x, float a, float invA) { return a * Doux(x * invA); }

    // Atan's first range: for |x| <= tan(pi / 8) it is the odd polynomial alone (no division), and
    // AtanPetit gives the same value bit for bit (but for -0, which it takes to +0).
    static constexpr float kAtanPetit = 0.414213562373095f;
    static constexpr float kA3 = -3.33329491539e-1f, kA5 = 1.99777106478e-1f, kA7 = -1.38776856032e-1f,
                           kA9 = 8.05374449538e-2f; // r + kA3 r^3 + kA5 r^5 + kA7 r^7 + kA9 r^9
    static float AtanPetit(float r)
    {
        const float z = r * r;
        const float p = (((kA9 * z + kA7) * z + kA5) * z + kA3) * z;
        return r + r * p;
    }

    static float Atan(float x)
    {
        const float a = std::fabs(x);
        const bool grand = a > 2.414213562373095f; // tan(3 pi / 8)
        const bool moyen = a > kAtanPetit;         // tan(pi / 8)
        const float num = grand ? -1.0f : (moyen ? a - 1.0f : a);
        const float den = grand ? a : (moyen ? a + 1.0f : 1.0f);
        const float base = grand ? kPiSur2Float : (moyen ? kPiSur4Float : 0.0f);
        const float y = std::copysign(base + AtanPetit(num / den), x);
        return x == x ? y : 0.0f;
    }

    // AtanPetit of four values, the same bit for bit as AtanPetit of each.
    static __m128 AtanPetit4(__m128 r)
    {
        const __m128 z = _mm_mul_ps(r, r);
        __m128 p = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(kA9), z), _mm_set1_ps(kA7));
        p = _mm_add_ps(_mm_mul_ps(p, z), _mm_set1_ps(kA5));
        p = _mm_add_ps(_mm_mul_ps(p, z), _mm_set1_ps(kA3));
        p = _mm_mul_ps(p, z);
        return _mm_add_ps(r, _mm_mul_ps(r, p));
    }

    // Atan of four values, the same bit for bit as Atan of each: one division serves the three ranges
    // (the compiler, left to vectorise Atan, divides twice). The reduced argument is formed from masks
    // alone: (a - 1) / (a + 1) in the middle range with its parts masked to (0 - 1) / (a + 0) beyond and
    // to (a - 0) / (0 + 1) in the first range, the same quotients as Atan's (an infinite a included);
    // the base pi / 4 + pi / 4 of the last range is pi / 2 in single precision exactly.
    static __m128 Atan4(__m128 x)
    {
        const __m128 signe = _mm_set1_ps(-0.0f);
        const __m128 a = _mm_andnot_ps(signe, x);
        const __m128 grand = _mm_cmpgt_ps(a, _mm_set1_ps(2.414213562373095f));
        const __m128 moyen = _mm_cmpgt_ps(a, _mm_set1_ps(kAtanPetit));
        const __m128 un = _mm_set1_ps(1.0f);
        const __m128 num = _mm_sub_ps(_mm_andnot_ps(grand, a), _mm_and_ps(moyen, un));
        const __m128 den = _mm_add_ps(_mm_and_ps(moyen, a), _mm_andnot_ps(grand, un));
        const __m128 quart = _mm_set1_ps(kPiSur4Float);
        const __m128 base = _mm_add_ps(_mm_and_ps(moyen, quart), _mm_and_ps(grand, quart));
        const __m128 v = _mm_add_ps(base, AtanPetit4(_mm_div_ps(num, den)));
        const __m128 y = _mm_or_ps(_mm_andnot_ps(signe, v), _mm_and_ps(signe, x));
        return _mm_and_ps(_mm_cmpeq_ps(x, x), y);
    }
};
