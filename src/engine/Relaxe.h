#pragma once
// CRelaxe<T>: a value written by the audio thread (or by the thread applying an engine change) and read
// whole by another thread (the editor idle, the parameter model, a chunk save). Every access is a relaxed
// atomic load or store, which costs a plain move on x86-64, so the value can sit in arrays the frame
// loop walks. A read-and-clear flag uses Echange.

#include <atomic>

template <class T> class CRelaxe
{
    static_assert(std::atomic<T>::is_always_lock_free, "a relaxed value never takes a lock");

public:
    CRelaxe() = default;
    CRelaxe(T v) : valeur(v) {}
    CRelaxe(const CRelaxe&) = delete;
    CRelaxe& operator=(const CRelaxe&) = delete;

    operator T() const { return valeur.load(std::memory_order_relaxed); }
    CRelaxe& operator=(T v)
    {
        valeur.store(v, std::memory_order_relaxed);
        return *this;
    }
    // Stores v and returns the value it replaced, as one indivisible step.
    T Echange(T v) { return valeur.exchange(v, std::memory_order_acq_rel); }

private:
    std::atomic<T> valeur{};
};
