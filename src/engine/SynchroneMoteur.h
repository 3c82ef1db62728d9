// Definition of CAlgoTeskVd::Synchrone, included by the engine's own source files only.
#pragma once

#include "engine/AlgoTeskVd.h"
#include "engine/AttenteCourte.h"

template <class F> void CAlgoTeskVd::Synchrone(F&& f)
{
    const std::thread::id ici = std::this_thread::get_id();
    const int jeton = mJeton.load(std::memory_order_acquire);
    if ((jeton == 1 && mFilAudio.load(std::memory_order_relaxed) == ici) ||
        (jeton == 2 && mFilProgrammation.load(std::memory_order_relaxed) == ici))
    {
        f();
        return;
    }
    CAttenteCourte attente;
    for (;;)
    {
        if (!AudioRecent())
        {
            int libre = 0;
            if (mJeton.compare_exchange_strong(libre, 2, std::memory_order_acq_rel))
            {
                mFilProgrammation.store(ici, std::memory_order_relaxed);
                mFile.Execute(*this);
                f();
                mFilProgrammation.store(std::thread::id{}, std::memory_order_relaxed);
                mJeton.store(0, std::memory_order_release);
                return;
            }
        }
        // Frames render: once the audio thread has applied everything queued so far, the planes can be
        // read or written beside it.
        if (mFile.Vide())
        {
            f();
            return;
        }
        attente.Attend();
    }
}
