#include "platform/TickCount.h"

#include <time.h>

std::uint32_t TickCount()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const std::uint64_t ticks =
        static_cast<std::uint64_t>(t.tv_sec) * 60u + static_cast<std::uint64_t>(t.tv_nsec) / 16666667u;
    return static_cast<std::uint32_t>(ticks);
}
