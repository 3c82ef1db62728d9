// A host session that plays: the plug-in started at a rate and block size, its start-up fade let pass,
// and the playable test patch set through parameters (oscillator 1 at full level, oscillator 2 following
// the keyboard, a chosen polyphony). Measures of what it renders: level, pitch, spectral centroid.
#pragma once

#include "HoteFixture.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

struct stSon
{
    std::vector<float> g, d;
};

class JoueFixture : public HoteFixture
{
protected:
    void Demarre(float frequence = 44100.0f, int bloc = 512, int polyphonie = 8)
    {
        mFrequence = frequence;
        mBloc = bloc;
        Dispatch(effOpen);
        Dispatch(effSetSampleRate, 0, 0, nullptr, frequence);
        Dispatch(effSetBlockSize, 0, bloc);
        Dispatch(effMainsChanged, 0, 1);
        // The start-up fade: out, silent until the timer's first reprogramming, then in.
        Rend(static_cast<int>(frequence / 4));
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        Rend(static_cast<int>(frequence / 4));
        Param(165, 1.0f);
        Param(166, 1.0f);
        Param(170, 1.0f);
        Param(304, static_cast<float>(polyphonie - 1));
    }
    void Param(int index, float valeur) { mEffet->setParameter(mEffet, index, valeur); }
    float LitParam(int index) { return mEffet->getParameter(mEffet, index); }
    void Note(int note, int velocite, int delta = 0)
    {
        mHote.EnvoieMidi(mEffet, {{delta, static_cast<unsigned char>(velocite ? 0x90 : 0x80),
                                   static_cast<unsigned char>(note), static_cast<unsigned char>(velocite)}});
    }
    void Midi(unsigned char statut, unsigned char d1, unsigned char d2) { mHote.EnvoieMidi(mEffet, {{0, statut, d1, d2}}); }
    // Renders n samples in blocks of the session's size.
    stSon Rend(int n)
    {
        stSon s;
        std::vector<float> g, d;
        for (int p = 0; p < n; p += mBloc)
        {
            mHote.Rend(mEffet, g, d, std::min(mBloc, n - p));
            s.g.insert(s.g.end(), g.begin(), g.end());
            s.d.insert(s.d.end(), d.begin(), d.end());
        }
        return s;
    }
    int Ech(double secondes) const { return static_cast<int>(secondes * mFrequence); }

    float mFrequence = 44100.0f;
    int mBloc = 512;
};

inline double Rms(const std::vector<float>& x, size_t debut = 0, size_t fin = 0)
{
    if (fin == 0 || fin > x.size()) fin = x.size();
    double s = 0.0;
    for (size_t i = debut; i < fin; ++i)
        s += static_cast<double>(x[i]) * x[i];
    return fin > debut ? std::sqrt(s / static_cast<double>(fin - debut)) : 0.0;
}

inline bool ToutFini(const stSon& s)
{
    for (size_t i = 0; i < s.g.size(); ++i)
        if (!std::isfinite(s.g[i]) || !std::isfinite(s.d[i])) return false;
    return true;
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
    double maximum = 0.0;
    for (int lag = lagMin; lag <= lagMax; ++lag)
        maximum = std::max(maximum, r[static_cast<size_t>(lag)]);
    for (int lag = lagMin; lag <= lagMax; ++lag)
    {
        const double a = r[static_cast<size_t>(lag - 1)], b = r[static_cast<size_t>(lag)], c = r[static_cast<size_t>(lag + 1)];
        if (b >= a && b >= c && b >= 0.9 * maximum)
        {
            const double delta = 0.5 * (a - c) / (a - 2.0 * b + c);
            return fe / (lag + (std::isfinite(delta) ? delta : 0.0));
        }
    }
    return 0.0;
}

inline double Cents(double f, double reference) { return 1200.0 * std::log2(f / reference); }

// Spectral centroid of a Hann-windowed stretch (plain DFT, n up to a few thousand).
inline double Centroide(const std::vector<float>& x, double fe, size_t debut, size_t n)
{
    double num = 0.0, den = 0.0;
    for (size_t k = 1; k < n / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < n; ++i)
        {
            const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n));
            const double a = 2.0 * M_PI * static_cast<double>(k * i) / static_cast<double>(n);
            re += w * x[debut + i] * std::cos(a);
            im -= w * x[debut + i] * std::sin(a);
        }
        const double m = std::sqrt(re * re + im * im);
        num += m * static_cast<double>(k) * fe / static_cast<double>(n);
        den += m;
    }
    return den > 0.0 ? num / den : 0.0;
}
