// A MIDI event as the audio entry queues it, and the fixed-size queues that carry events between
// calls and threads without allocating.
#pragma once

#include <atomic>
#include <cstddef>

struct stEvenementMidi
{
    int note = 0;     // -1: all notes off, or a pedal-only event
    int velocite = 0; // 0: note off
    int delta = 0;    // sample offset inside the host block
    int canal = 0;
    int pedale = -1; // -1 none, 0 released, 1 pressed
};

// First-in first-out ring of a fixed capacity, for one thread.
template <std::size_t N> class CFileEvenements
{
public:
    bool Ajoute(const stEvenementMidi& e)
    {
        if (mNombre == N) return false;
        mTampon[(mDebut + mNombre) % N] = e;
        ++mNombre;
        return true;
    }
    bool Retire(stEvenementMidi& e)
    {
        if (mNombre == 0) return false;
        e = mTampon[mDebut];
        mDebut = (mDebut + 1) % N;
        --mNombre;
        return true;
    }
    std::size_t Nombre() const { return mNombre; }
    bool EstVide() const { return mNombre == 0; }
    void Vide() { mDebut = mNombre = 0; }

private:
    stEvenementMidi mTampon[N]{};
    std::size_t mDebut = 0;
    std::size_t mNombre = 0;
};

// Lock-free single-producer single-consumer ring: events produced on another thread (serialised by the
// plug-in's lock) and drained by the audio thread at a frame boundary, in arrival order.
template <std::size_t N> class CBoiteEvenements
{
    static_assert((N & (N - 1)) == 0, "capacity must be a power of two");

public:
    bool Ajoute(const stEvenementMidi& e)
    {
        const std::size_t ecriture = mEcriture.load(std::memory_order_relaxed);
        if (ecriture - mLecture.load(std::memory_order_acquire) == N) return false;
        mTampon[ecriture & (N - 1)] = e;
        mEcriture.store(ecriture + 1, std::memory_order_release);
        return true;
    }
    bool Retire(stEvenementMidi& e)
    {
        const std::size_t lecture = mLecture.load(std::memory_order_relaxed);
        if (lecture == mEcriture.load(std::memory_order_acquire)) return false;
        e = mTampon[lecture & (N - 1)];
        mLecture.store(lecture + 1, std::memory_order_release);
        return true;
    }

private:
    stEvenementMidi mTampon[N]{};
    std::atomic<std::size_t> mEcriture{0};
    std::atomic<std::size_t> mLecture{0};
};
