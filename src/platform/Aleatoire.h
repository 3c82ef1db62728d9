// Random numbers for identities (instance numbers, preset identifiers): a generator seeded once per
// thread from the system's entropy source, so that instances created together draw different numbers.
#pragma once

#include <cstdint>

std::uint32_t TirageAleatoire();
