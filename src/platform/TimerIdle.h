// The plug-in's idle timer: a thread of its own that calls a procedure at a fixed period, the first
// call at once, one call at a time. Tests switch the process to manual ticking and drive ticks by hand.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CTimerIdle
{
public:
    using Procedure = void (*)(void* utilisateur);

    CTimerIdle() = default;
    ~CTimerIdle();
    CTimerIdle(const CTimerIdle&) = delete;
    CTimerIdle& operator=(const CTimerIdle&) = delete;

    // Starts ticking every `periode` seconds (no thread in manual mode). Returns false when already running.
    bool Demarre(Procedure procedure, void* utilisateur, double periode);
    // Stops the timer and waits for a tick in progress to end. After it returns no tick runs.
    void Arrete();
    // True once Arrete has been asked: a tick waiting for a resource should give up.
    bool ArretDemande() const { return mArret.load(std::memory_order_acquire); }
    bool EstActif() const { return mActif; }
    // Asks the timer's thread for a tick at once, besides the regular ones; it does not wait and takes no
    // lock (a waiter asks again until the tick's work is seen). Nothing happens in manual mode.
    void DemandeTick();

    // Manual mode, for tests: timers started from now on create no thread; TickManuel runs one tick.
    static void SetModeManuel(bool manuel);
    static bool ModeManuel();
    void TickManuel();

private:
    void Boucle();

    Procedure mProcedure = nullptr;
    void* mUtilisateur = nullptr;
    double mPeriode = 0.2;
    bool mActif = false;
    std::atomic<bool> mArret{false};
    std::atomic<bool> mTickDemande{false};
    std::mutex mAttente;
    std::condition_variable mReveil;
    std::thread mFil;
};
