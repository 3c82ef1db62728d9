// Waiting for another thread's short operation without burning a core: a few yields first, then naps
// of a tenth of a millisecond. Never used on the audio thread.
#pragma once

#include <chrono>
#include <thread>

class CAttenteCourte
{
public:
    void Attend()
    {
        if (++mTours < kToursActifs)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

private:
    static constexpr int kToursActifs = 64;
    int mTours = 0;
};
