#pragma once
// Definition of CAlgoTeskVd::Acces, included by the engine's own source files only.

#include "engine/AlgoTeskVd.h"
#include "engine/AttenteCourte.h"

template <auto M, class... A> CAlgoTeskVd::CAcces CAlgoTeskVd::Acces(A... a)
{
    const std::thread::id ici = std::this_thread::get_id();
    const int jeton = mJeton.load(std::memory_order_acquire);
    // Inside a block on the audio thread, or nested inside a change this thread is applying.
    if (jeton == 1 && mFilAudio.load(std::memory_order_relaxed) == ici) return CAcces(this, false, false);
    if (jeton == 2 && mFilProgrammation.load(std::memory_order_relaxed) == ici)
        return CAcces(this, false, false);
    // The audio thread between its blocks renders nothing meanwhile: it applies its changes at once.
    const bool filAudio = mFilAudio.load(std::memory_order_relaxed) == ici;
    CAttenteCourte attente;
    for (;;)
    {
        if (filAudio || !AudioRecent())
        {
            int libre = 0;
            if (mJeton.compare_exchange_strong(libre, 2, std::memory_order_acq_rel))
            {
                mFilProgrammation.store(ici, std::memory_order_relaxed);
                // What was queued before goes first.
                mFile.Execute(*this);
                return CAcces(this, false, true);
            }
        }
        if (mFile.template Poste<M>(a...)) return CAcces(this, true, false);
        // The queue is full while blocks render: wait for the audio thread to take some (the audio
        // thread itself between its blocks only yields).
        if (filAudio)
            std::this_thread::yield();
        else
            attente.Attend();
    }
}

// First statement of a setter F of the engine: queues the call and returns when it may not run now.
#define MORVEX_ACCES(F, ...)                                                                                 \
    const auto acces_ = Acces<&CAlgoTeskVd::F>(__VA_ARGS__);                                                 \
    if (acces_.Poste()) return
