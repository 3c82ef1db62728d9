#pragma once
// CSaturateur: the two soft saturators of the voice filter, computed in single precision without a table
// so that loops over them vectorise and the filter's feedback loop stays short.
//
// Doux(z), the curve inside the resonant loops: z - z^3 / 3 + z^5 / 20 for |z| <= sqrt 2, held at
// +-8 sqrt(2) / 15 (about 0.754) beyond. It is odd, of unit slope at 0, with the same cubic term as
// atan(z) (so a resonance settles at the level atan would give it), and monotonic: its slope is
// (1 - z^2 / 2)^2, which reaches 0 at the knee together with the second derivative, so the curve joins
// its bound smoothly. The bound keeps a self-oscillating loop at a steady level. A NaN passes through
// (the filter detects it in its states and restarts).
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

    // Doux band-limited by the mean of its non-linear part r(z) = Doux(z) - z over the straight segment
    // from the previous argument p to z: z + (R(z) - R(p)) / (z - p), R the antiderivative of r. The
    // linear part passes untouched (no delay, no averaging of the signal); r lags half a sample, and what
    // it raises above Nyquist is weighted by sinc(f / fe) before it folds back (-35 dB for a product that
    // folds to a sixtieth of the rate). For a slow input it is Doux; the output is held to the knee. Where
    // both arguments lie under the knee the mean is the divided difference of the polynomial R, written
    // without a division: (z + p) (-(z^2 + p^2) / 12 + (z^4 + z^2 p^2 + p^4) / 120), exact however close z
    // and p are.
    static float DouxBorne(float z, float p)
    {
        if (std::fabs(z) <= kGenou && std::fabs(p) <= kGenou)
        {
            const float z2 = z * z, p2 = p * p;
            const float q = (z2 * (z2 + p2) + p2 * p2) * kC120 - (z2 + p2) * kC12;
            return Borne(z + (z + p) * q);
        }
        return Borne(MoyenneRestePlein(z, p));
    }

    // y held to +-kGenou: the mean form is z plus a bounded mean, which a loop that swings far from one
    // sample to the next (negative damping at the top resonance) would let grow without end; between
    // arguments under the knee it stays within the knee, so only such swings meet the bound. The
    // comparisons let a NaN through.
    static float Borne(float y) { return Genou(y); }

    // The antiderivative of r = Doux - z, null at 0: -z^4 / 12 + z^6 / 120 under the knee, and beyond
    // it, where Doux holds at +-kBorne, kBorne |z| - z^2 / 2 - 1 / 3 (the two join at the knee).
    // The constant is taken from the polynomial at the knee so that the two pieces join to the last bit
    // of the single-precision knee and bound (the difference of R over close arguments magnifies a gap).
    static double PrimitiveReste(double z)
    {
        const double z2 = z * z;
        if (std::fabs(z) <= static_cast<double>(kGenou)) return PrimitivePolynome(z2);
        constexpr double g = kGenou, b = kBorne;
        return b * (std::fabs(z) - g) - 0.5 * (z2 - g * g) + PrimitivePolynome(g * g);
    }
    static constexpr double PrimitivePolynome(double z2)
    {
        return z2 * z2 * (z2 * static_cast<double>(kC120) - static_cast<double>(kC12));
    }

    static constexpr float kC12 = 1.0f / 12.0f;
    static constexpr float kC120 = 1.0f / 120.0f;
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
            return static_cast<float>(zd + (Doux(m) - m));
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
