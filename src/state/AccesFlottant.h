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
