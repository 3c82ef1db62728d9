#pragma once
// TanPi: tan(pi x) for a normalised frequency x = f / fs, the prewarped integrator gain of trapezoidal
// filters, read by linear interpolation from a process-wide table of 8192 steps over [0, 0.5). The
// argument is held to [0, 0.45] (cutoffs stay below 0.45 x the sample rate); within it the relative
// error stays below 1e-5. The table is built once, on first use, under the language's thread-safe
// initialisation of statics, and only read afterwards.
//
// TanPiFraction: the same gain as a fraction num / den, the [7/6] Pade approximant of the tangent at
// t = pi x: t (135135 - 17325 t^2 + 378 t^4 - t^6) / (135135 - 62370 t^2 + 3150 t^4 - 28 t^6), scaled so
// that both start at 1. Over [0, 0.45] its own relative error stays below 4e-9 and the float
// evaluation's below 1.1e-6 (most at the top, where the denominator falls to 0.17), 2e-7 for the one-pole
// gain: a little under the sine and cosine polynomials of the half angle with the double-angle formulas
// (1.3e-6 and 2.5e-7), in about half the operations. No table and no branch, so a loop over a frame of
// cutoffs vectorises. The caller divides as it needs: g = num / den, or the one-pole gain
// g / (1 + g) = num / (num + den) without forming g.

#include "modules/Numerique.h"

#include <cmath>

namespace tangente
{
inline constexpr int kPas = 8192;
inline constexpr float kMax = 0.45f;

struct stTable
{
    stTable()
    {
        for (int i = 0; i <= kPas; ++i)
            valeurs[i] = static_cast<float>(std::tan(kPi * 0.5 * i / kPas));
    }
    float valeurs[kPas + 1];
};

inline const stTable& Table()
{
    static const stTable table;
    return table;
}

// The approximant's coefficients: num = t (1 + t2 (kN1 + t2 (kN2 - t2 kN3))), den = 1 + t2 (kD1 + t2 (kD2 -
// t2 kD3)), shared by the SIMD targets' kernels that form it in lanes.
inline constexpr float kN1 = -1.28205128205e-1f, kN2 = 2.79720279720e-3f, kN3 = 7.40000740001e-6f;
inline constexpr float kD1 = -4.61538461538e-1f, kD2 = 2.33100233100e-2f, kD3 = 2.07200207200e-4f;
} // namespace tangente

inline float TanPi(float x)
{
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > tangente::kMax)
        x = tangente::kMax;
    const float position = x * (2.0f * tangente::kPas);
    const int i = static_cast<int>(position);
    const float f = position - static_cast<float>(i);
    const float* v = tangente::Table().valeurs;
    return v[i] + f * (v[i + 1] - v[i]);
}

inline void TanPiFraction(float x, float* num, float* den)
{
    if (!(x > 0.0f))
        x = 0.0f;
    else if (x > tangente::kMax)
        x = tangente::kMax;
    const float t = x * kPiFloat;
    const float t2 = t * t;
    using namespace tangente;
    *num = t * (1.0f + t2 * (kN1 + t2 * (kN2 - t2 * kN3)));
    *den = 1.0f + t2 * (kD1 + t2 * (kD2 - t2 * kD3));
}
