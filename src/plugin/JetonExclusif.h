// Exclusive access to data shared with the audio thread without a lock the audio thread could wait on:
// the audio thread only ever tries to take the token and puts its work off when it is taken; other
// threads wait their turn, which lasts at most one short operation of the audio thread.
#pragma once

#include <atomic>
#include <thread>

class CJetonExclusif
{
public:
    bool Essaie()
    {
        bool libre = false;
        return mPris.compare_exchange_strong(libre, true, std::memory_order_acquire,
                                             std::memory_order_relaxed);
    }
    void Attend()
    {
        while (!Essaie())
            std::this_thread::yield();
    }
    void Libere() { mPris.store(false, std::memory_order_release); }

private:
    std::atomic<bool> mPris{false};
};

// Holds the token for a scope, waiting for it: for threads other than the audio thread.
class CAccesExclusif
{
public:
    explicit CAccesExclusif(CJetonExclusif& jeton) : mJeton(jeton) { mJeton.Attend(); }
    ~CAccesExclusif() { mJeton.Libere(); }
    CAccesExclusif(const CAccesExclusif&) = delete;
    CAccesExclusif& operator=(const CAccesExclusif&) = delete;

private:
    CJetonExclusif& mJeton;
};
