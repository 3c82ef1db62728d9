#include "platform/TimerIdle.h"

#include <chrono>

namespace
{
std::atomic<bool> sModeManuel{false};
}

CTimerIdle::~CTimerIdle()
{
    Arrete();
}

void CTimerIdle::SetModeManuel(bool manuel)
{
    sModeManuel.store(manuel);
}
bool CTimerIdle::ModeManuel()
{
    return sModeManuel.load();
}

bool CTimerIdle::Demarre(Procedure procedure, void* utilisateur, double periode)
{
    if (mActif || !procedure) return false;
    mProcedure = procedure;
    mUtilisateur = utilisateur;
    mPeriode = periode > 0.0 ? periode : 0.2;
    mArret.store(false);
    mActif = true;
    if (!sModeManuel.load()) mFil = std::thread([this] { Boucle(); });
    return true;
}

void CTimerIdle::Arrete()
{
    if (!mActif) return;
    {
        std::lock_guard<std::mutex> verrou(mAttente);
        mArret.store(true, std::memory_order_release);
    }
    mReveil.notify_all();
    if (mFil.joinable()) mFil.join();
    mActif = false;
}

void CTimerIdle::TickManuel()
{
    if (mActif && !ArretDemande() && mProcedure) mProcedure(mUtilisateur);
}

void CTimerIdle::DemandeTick()
{
    if (!mFil.joinable()) return;
    mTickDemande.store(true, std::memory_order_release);
    mReveil.notify_all();
}

void CTimerIdle::Boucle()
{
    const auto periode = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(mPeriode));
    auto prochain = std::chrono::steady_clock::now();
    while (!ArretDemande())
    {
        mTickDemande.store(false, std::memory_order_relaxed);
        mProcedure(mUtilisateur);
        // A tick asked for between two regular ones leaves the regular schedule as it was.
        const auto maintenant = std::chrono::steady_clock::now();
        if (maintenant >= prochain)
        {
            prochain += periode;
            if (prochain < maintenant)
                prochain = maintenant; // a late tick does not make the next ones come in a burst
        }
        std::unique_lock<std::mutex> verrou(mAttente);
        mReveil.wait_until(verrou, prochain,
                           [this] { return ArretDemande() || mTickDemande.load(std::memory_order_acquire); });
    }
}
