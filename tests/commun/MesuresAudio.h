// Audio measures for tests: level and decibels, pitch (autocorrelation), cents, spectral centroid.
#pragma once

#include "commun/Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>
#include <vector>

inline double Rms(const std::vector<float>& x, size_t debut = 0, size_t fin = 0)
{
    if (fin == 0 || fin > x.size()) fin = x.size();
    double s = 0.0;
    for (size_t i = debut; i < fin; ++i)
        s += static_cast<double>(x[i]) * x[i];
    return fin > debut ? std::sqrt(s / static_cast<double>(fin - debut)) : 0.0;
}

// An amplitude ratio in dB, 20 log10 x (floored at -600 dB, so that silence measures as a number).
inline double DbAmplitude(double x)
{
    return 20.0 * std::log10(std::fmax(x, 1e-30));
}

// A power ratio in dB, 10 log10 x (an x of 0 gives about -3000 dB).
inline double DbPuissance(double rapportPuissance)
{
    return 10.0 * std::log10(rapportPuissance + 1e-300);
}

// Fundamental from the autocorrelation peak, refined by parabolic interpolation, searched between
// 50 Hz and 2 kHz.
inline double Hauteur(const std::vector<float>& x, double fe, size_t debut, size_t n)
{
    const int lagMin = static_cast<int>(fe / 2000.0), lagMax = static_cast<int>(fe / 50.0);
    std::vector<double> r(static_cast<size_t>(lagMax + 2), 0.0);
    for (int lag = lagMin - 1; lag <= lagMax + 1; ++lag)
    {
        double s = 0.0;
        for (size_t i = debut; i + static_cast<size_t>(lag) < debut + n; ++i)
            s += static_cast<double>(x[i]) * x[i + static_cast<size_t>(lag)];
        r[static_cast<size_t>(lag)] = s / static_cast<double>(n - static_cast<size_t>(lag));
    }
    // The first peak that reaches 90 % of the highest one: the period, not a multiple of it.
    auto pic = [&](int lag)
    {
        const double b = r[static_cast<size_t>(lag)];
        return b >= r[static_cast<size_t>(lag - 1)] && b >= r[static_cast<size_t>(lag + 1)];
    };
    double maximum = 0.0;
    for (int lag = lagMin; lag <= lagMax; ++lag)
        if (pic(lag)) maximum = std::max(maximum, r[static_cast<size_t>(lag)]);
    for (int lag = lagMin; lag <= lagMax; ++lag)
    {
        const double a = r[static_cast<size_t>(lag - 1)], b = r[static_cast<size_t>(lag)],
                     c = r[static_cast<size_t>(lag + 1)];
        if (b >= a && b >= c && b >= 0.9 * maximum)
        {
            const double delta = 0.5 * (a - c) / (a - 2.0 * b + c);
            return fe / (lag + (std::isfinite(delta) ? delta : 0.0));
        }
    }
    return 0.0;
}

inline double Cents(double f, double reference)
{
    return 1200.0 * std::log2(f / reference);
}

// Spectral centroid of a Hann-windowed stretch (magnitudes of bins 1 .. n/2 - 1).
inline double Centroide(const std::vector<float>& x, double fe, size_t debut, size_t n)
{
    std::vector<double> fenetre(n);
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n));
        fenetre[i] = w * x[debut + i];
    }
    const std::vector<std::complex<double>> spectre = fft::DirecteReelle(std::move(fenetre));
    double num = 0.0, den = 0.0;
    for (size_t k = 1; k < n / 2; ++k)
    {
        const double m = std::abs(spectre[k]);
        num += m * static_cast<double>(k) * fe / static_cast<double>(n);
        den += m;
    }
    return den > 0.0 ? num / den : 0.0;
}
