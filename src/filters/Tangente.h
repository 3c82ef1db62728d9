#pragma once
// TanPi: tan(pi x) for a normalised frequency x = f / fs, the prewarped integrator gain of trapezoidal
// filters, read by linear interpolation from a process-wide table of 8192 steps over [0, 0.5). The
// argument is held to [0, 0.45] (cutoffs stay below 0.45 x the sample rate); within it the relative
// error stays below 1e-5. The table is built once, on first use, under the language's thread-safe
// initialisation of statics, and only read afterwards.
//
// TanPiFraction: the same gain as a fraction num / den = sin(pi x) / cos(pi x), from short polynomials of
// the half angle (sine and cosine on [0, pi / 4], error about 1e-7) and the double-angle formulas, with
// no table and no branch, so a loop over a frame of cutoffs vectorises. The caller divides as it needs:
// g = num / den, or the one-pole gain g / (1 + g) = num / (num + den) without forming g.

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
    const float h = x * 1.57079632679f; // half the angle pi x, at most 0.707
    const float h2 = h * h;
    const float s = h + h * h2 * ((-1.9515295891e-4f * h2 + 8.3321608736e-3f) * h2 - 1.6666654611e-1f);
    const float c =
        1.0f - 0.5f * h2 +
        h2 * h2 * ((2.443315711809948e-5f * h2 - 1.388731625493765e-3f) * h2 + 4.166664568298827e-2f);
    *num = 2.0f * s * c;
    *den = (c - s) * (c + s);
}
