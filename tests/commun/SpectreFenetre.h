// Windowed power spectra for tests: a 4-term Blackman-Harris window, the power over its main lobe around
// a frequency, and the frequency of a peak.
#pragma once

#include "commun/Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace spectre
{
// Power spectrum (bins 0 .. n/2) of a signal under a 4-term Blackman-Harris window (side lobes -92 dB).
inline std::vector<double> Spectre(const std::vector<float>& s)
{
    const std::size_t n = s.size();
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = 2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n);
        const double w =
            0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        x[i] = s[i] * w;
    }
    fft::Directe(x);
    std::vector<double> p(n / 2 + 1);
    for (std::size_t i = 0; i <= n / 2; ++i)
        p[i] = std::norm(x[i]);
    return p;
}

// Power summed over the window's main lobe around a frequency.
inline double PuissanceAutour(const std::vector<double>& p, double frequence, double fs, int demiLargeur = 4)
{
    const double n = 2.0 * static_cast<double>(p.size() - 1);
    const long centre = std::lround(frequence / fs * n);
    double somme = 0.0;
    for (long b = centre - demiLargeur; b <= centre + demiLargeur; ++b)
        if (b >= 0 && b < static_cast<long>(p.size())) somme += p[static_cast<std::size_t>(b)];
    return somme;
}

// Frequency of the strongest peak between fMin and fMax, refined by a parabola through the log powers.
inline double FrequencePic(const std::vector<double>& p, double fs, double fMin, double fMax)
{
    const double n = 2.0 * static_cast<double>(p.size() - 1);
    const std::size_t b0 = static_cast<std::size_t>(std::max(1.0, fMin / fs * n));
    const std::size_t b1 =
        static_cast<std::size_t>(std::min(static_cast<double>(p.size() - 2), fMax / fs * n));
    std::size_t best = b0;
    for (std::size_t b = b0; b <= b1; ++b)
        if (p[b] > p[best]) best = b;
    const double a = std::log(p[best - 1] + 1e-300), b = std::log(p[best] + 1e-300),
                 c = std::log(p[best + 1] + 1e-300);
    const double d = 0.5 * (a - c) / (a - 2 * b + c);
    return (static_cast<double>(best) + d) * fs / n;
}

// The strongest fold-backs of a periodic tone of fundamental f0 (dB, relative to the fundamental's power):
// every harmonic above Nyquist folds to |k f0 - m fs|; those that land at least ecart Hz from a true
// harmonic (and from 0) are measured over the window's main lobe, the worst below `limite` and the worst
// from there to Nyquist.
struct stReplis
{
    double dessous = -400.0, dessus = -400.0;
};

inline stReplis ReplisPires(const std::vector<double>& p, double fs, double f0, double limite = 10000.0,
                            double ecart = 30.0)
{
    stReplis r;
    const double fondamental = PuissanceAutour(p, f0, fs);
    for (int k = 2; k * f0 < 40.0 * fs; ++k)
    {
        const double fh = k * f0;
        if (fh < 0.5 * fs) continue;
        const double fa = std::fabs(fh - std::round(fh / fs) * fs);
        if (fa < ecart || std::fabs(fa - std::round(fa / f0) * f0) < ecart) continue;
        const double niveau = 10.0 * std::log10(PuissanceAutour(p, fa, fs) / fondamental + 1e-300);
        double& pire = fa < limite ? r.dessous : r.dessus;
        pire = std::max(pire, niveau);
    }
    return r;
}
} // namespace spectre
