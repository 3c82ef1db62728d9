#pragma once
// TanPi: tan(pi x) for a normalised frequency x = f / fs, the prewarped integrator gain of trapezoidal
// filters, read by linear interpolation from a process-wide table of 8192 steps over [0, 0.5). The
// argument is held to [0, 0.45] (cutoffs stay below 0.45 x the sample rate); within it the relative
// error stays below 1e-5. The table is built once, on first use, under the language's thread-safe
// initialisation of statics, and only read afterwards.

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
            valeurs[i] = static_cast<float>(std::tan(3.14159265358979323846 * 0.5 * i / kPas));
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
