#pragma once
// Measurement helpers shared by the filter and effect tests: test signals, levels, tone amplitudes and
// frequency estimates. Everything works on whole signals held in vectors.

#include "commun/MesuresAudio.h"
#include "modules/Numerique.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace mesures
{
using ::kPi;

inline std::vector<float> Sinus(double frequence, double fe, int n, double amplitude = 1.0)
{
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] =
            static_cast<float>(amplitude * std::sin(2.0 * kPi * frequence * i / fe));
    return s;
}

// Deterministic white noise in [-a, a].
inline std::vector<float> Bruit(int n, double amplitude = 1.0, uint32_t graine = 12345u)
{
    std::vector<float> s(static_cast<std::size_t>(n));
    uint32_t x = graine;
    for (auto& v : s)
    {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(amplitude * ((x >> 8) * (2.0 / 16777216.0) - 1.0));
    }
    return s;
}

// The shared level measures (commun/MesuresAudio.h), under this namespace's names as well.
using ::DbAmplitude;
using ::Rms;

// Sum of the samples over [debut, fin): the area of a smeared impulse.
inline double Somme(const std::vector<float>& s, int debut, int fin)
{
    double t = 0.0;
    for (int i = debut; i < fin; ++i)
        t += s[static_cast<std::size_t>(i)];
    return t;
}

inline double Crete(const std::vector<float>& s, int debut, int fin)
{
    double m = 0.0;
    for (int i = debut; i < fin; ++i)
        m = std::fmax(m, std::fabs(static_cast<double>(s[static_cast<std::size_t>(i)])));
    return m;
}

inline bool ToutFini(const std::vector<float>& s)
{
    for (float v : s)
        if (!std::isfinite(v)) return false;
    return true;
}

// True when no sample is a subnormal float.
inline bool SansDenormal(const std::vector<float>& s)
{
    for (float v : s)
        if (v != 0.0f && std::fpclassify(v) == FP_SUBNORMAL) return false;
    return true;
}

// Amplitude of the component at frequence over [debut, fin) (a single-bin correlation).
inline double Amplitude(const std::vector<float>& s, double frequence, double fe, int debut, int fin)
{
    double re = 0.0, im = 0.0;
    for (int i = debut; i < fin; ++i)
    {
        const double p = 2.0 * kPi * frequence * i / fe;
        re += s[static_cast<std::size_t>(i)] * std::cos(p);
        im += s[static_cast<std::size_t>(i)] * std::sin(p);
    }
    return 2.0 * std::sqrt(re * re + im * im) / (fin - debut);
}

// Frequency from the rising zero crossings over [debut, fin), interpolated between samples.
inline double FrequenceZeros(const std::vector<float>& s, double fe, int debut, int fin)
{
    double premier = -1.0, dernier = -1.0;
    int nbr = 0;
    for (int i = debut + 1; i < fin; ++i)
    {
        const float a = s[static_cast<std::size_t>(i - 1)], b = s[static_cast<std::size_t>(i)];
        if (a < 0.0f && b >= 0.0f)
        {
            const double t = (i - 1) + a / (a - b);
            if (premier < 0.0) premier = t;
            dernier = t;
            ++nbr;
        }
    }
    return nbr > 1 ? fe * (nbr - 1) / (dernier - premier) : 0.0;
}

// Lag within [min, max] where the autocorrelation of s (its mean removed) peaks.
inline int PeriodeAutocorrelation(const std::vector<double>& s, int min, int max)
{
    const int n = static_cast<int>(s.size());
    double moyenne = 0.0;
    for (double v : s)
        moyenne += v;
    moyenne /= n;
    int meilleur = min;
    double maxCorr = -1e300;
    for (int lag = min; lag <= max && lag < n; ++lag)
    {
        double c = 0.0;
        for (int i = 0; i + lag < n; ++i)
            c +=
                (s[static_cast<std::size_t>(i)] - moyenne) * (s[static_cast<std::size_t>(i + lag)] - moyenne);
        c /= (n - lag);
        if (c > maxCorr)
        {
            maxCorr = c;
            meilleur = lag;
        }
    }
    return meilleur;
}
} // namespace mesures
