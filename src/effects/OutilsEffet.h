#pragma once
// Small numeric helpers of the effects.

#include <cmath>

// x held to [bas, haut] (a NaN gives bas).
inline float Borne(float x, float bas, float haut)
{
    return x >= bas ? (x > haut ? haut : x) : bas;
}

// Coefficient k of the one-pole low-pass y += k (x - y) whose corner is at frequence Hz (held below
// 0.45 x the sample rate): k = 1 - exp(-2 pi f / fs), the pole matched to the analogue one.
inline float CoefUnPole(float frequence, float frequenceEch)
{
    const double f = std::fmin(std::fmax(static_cast<double>(frequence), 0.0), 0.45 * frequenceEch);
    return static_cast<float>(1.0 - std::exp(-2.0 * 3.14159265358979323846 * f / frequenceEch));
}
