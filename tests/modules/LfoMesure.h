#pragma once
// Helpers to measure frame-rate LFO outputs: one value per frame.

#include "modules/EchangeAudio.h"

#include <cmath>
#include <vector>

// Runs a module's Traitement `trames` times and records element 0 of a record after each frame.
template <typename M> std::vector<float> SerieTrames(M& module, const stEchangeAudio* s, int trames)
{
    std::vector<float> v;
    for (int k = 0; k < trames; ++k)
    {
        module.Traitement();
        v.push_back(s->donnees[0]);
    }
    return v;
}

// Frequency in Hz of a per-frame series from the mean distance between its upward crossings of `niveau`.
inline double FrequenceMesuree(const std::vector<float>& serie, double frequenceTrames, double niveau = 0.0)
{
    std::vector<double> passages;
    for (std::size_t k = 1; k < serie.size(); ++k)
        if (serie[k - 1] < niveau && serie[k] >= niveau)
        {
            const double frac = (niveau - serie[k - 1]) / (serie[k] - serie[k - 1]);
            passages.push_back(static_cast<double>(k - 1) + frac);
        }
    if (passages.size() < 2) return 0.0;
    const double periodeTrames =
        (passages.back() - passages.front()) / static_cast<double>(passages.size() - 1);
    return frequenceTrames / periodeTrames;
}

inline float Min(const std::vector<float>& v)
{
    float m = v.empty() ? 0.0f : v[0];
    for (float x : v)
        m = std::fmin(m, x);
    return m;
}

inline float Max(const std::vector<float>& v)
{
    float m = v.empty() ? 0.0f : v[0];
    for (float x : v)
        m = std::fmax(m, x);
    return m;
}
