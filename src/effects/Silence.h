#pragma once
// What a frame of zeros does to a sleeping effect. An effect that sleeps (its input and every state it
// holds below the silence level) gives g x its input, the dry part; with an input of zeros (of either
// sign) that is the input itself, bit for bit, when g is finite and not negative. Such an effect's
// TrameSilencieuse(n) moves its state on as that frame would and leaves the frame as it is.

#include <cmath>

inline bool GardeLesZeros(float g)
{
    return std::isfinite(g) && g >= 0.0f;
}
