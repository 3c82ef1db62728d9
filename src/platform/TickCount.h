// The system tick count in sixtieths of a second since an arbitrary start, wrapping at 2^32.
#pragma once

#include <cstdint>

std::uint32_t TickCount();
