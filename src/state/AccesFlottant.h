// Reads and writes of record and option floats that other threads may touch at the same time.
// The zone stays a plain byte-exact array; each access is a relaxed atomic one.
#pragma once

#include <atomic>

inline float LireFlottant(const float& f)
{
    return std::atomic_ref<float>(const_cast<float&>(f)).load(std::memory_order_relaxed);
}

inline void EcrireFlottant(float& f, float v)
{
    std::atomic_ref<float>(f).store(v, std::memory_order_relaxed);
}

// A run of record floats copied to or from a plain buffer (the engine's side of a copy), float by float.
inline void LireFlottants(const float* f, float* copie, int n)
{
    for (int i = 0; i < n; ++i)
        copie[i] = LireFlottant(f[i]);
}

inline void EcrireFlottants(float* f, const float* copie, int n)
{
    for (int i = 0; i < n; ++i)
        EcrireFlottant(f[i], copie[i]);
}
