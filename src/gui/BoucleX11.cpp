#include "gui/BoucleX11.h"

#include <algorithm>
#include <chrono>

const VSTGUI::SharedPointer<CBoucleX11>& CBoucleX11::Instance()
{
    static const VSTGUI::SharedPointer<CBoucleX11> boucle = VSTGUI::makeOwned<CBoucleX11>();
    return boucle;
}

bool CBoucleX11::registerEventHandler(int fd, VSTGUI::X11::IEventHandler* gestionnaire)
{
    if (!gestionnaire) return false;
    gestionnaires.push_back({fd, gestionnaire});
    return true;
}

namespace
{
// Marks every entry of the element as removed; the sweep after the pass erases them.
template <typename Entree, typename Element>
bool Marque(std::vector<Entree>& liste, Element Entree::*champ, Element e)
{
    bool trouve = false;
    for (auto& entree : liste)
        if (entree.*champ == e)
        {
            entree.*champ = nullptr;
            trouve = true;
        }
    return trouve;
}
} // namespace

bool CBoucleX11::unregisterEventHandler(VSTGUI::X11::IEventHandler* gestionnaire)
{
    const bool trouve = Marque(gestionnaires, &Gestionnaire::gestionnaire, gestionnaire);
    // The last handler is VSTGUI's display connection, which goes when its last frame closes. A timer
    // still listed then can no longer take itself back (VSTGUI's timers need the connection to do so):
    // it is dropped, so that no later pump reaches one that has since been freed.
    if (trouve && NbrGestionnaires() == 0)
        for (auto& t : timers)
            t.timer = nullptr;
    if (!enPompe) Balaie();
    return trouve;
}

bool CBoucleX11::registerTimer(uint64_t intervalleMs, VSTGUI::X11::ITimerHandler* timer)
{
    if (!timer) return false;
    const uint64_t intervalle = std::max<uint64_t>(intervalleMs, 1);
    timers.push_back({intervalle, MaintenantMs() + intervalle, timer});
    return true;
}

bool CBoucleX11::unregisterTimer(VSTGUI::X11::ITimerHandler* timer)
{
    const bool trouve = Marque(timers, &Timer::timer, timer);
    if (!enPompe) Balaie();
    return trouve;
}

void CBoucleX11::Pompe()
{
    if (enPompe) return;
    enPompe = true;
    // By index: a callback may append entries (they wait for the next pump's timers, but run now if
    // they are handlers, which is harmless).
    for (std::size_t i = 0; i < gestionnaires.size(); ++i)
        if (auto* g = gestionnaires[i].gestionnaire) g->onEvent();
    const uint64_t maintenant = MaintenantMs();
    const std::size_t nbrTimers = timers.size();
    for (std::size_t i = 0; i < nbrTimers; ++i)
    {
        if (!timers[i].timer || timers[i].prochain > maintenant) continue;
        timers[i].prochain = maintenant + timers[i].intervalle;
        timers[i].timer->onTimer();
    }
    enPompe = false;
    Balaie();
}

std::size_t CBoucleX11::NbrGestionnaires() const
{
    return static_cast<std::size_t>(
        std::count_if(gestionnaires.begin(), gestionnaires.end(), [](auto& g) { return g.gestionnaire; }));
}

std::size_t CBoucleX11::NbrTimers() const
{
    return static_cast<std::size_t>(
        std::count_if(timers.begin(), timers.end(), [](auto& t) { return t.timer; }));
}

uint64_t CBoucleX11::MaintenantMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CBoucleX11::Balaie()
{
    std::erase_if(gestionnaires, [](const Gestionnaire& g) { return g.gestionnaire == nullptr; });
    std::erase_if(timers, [](const Timer& t) { return t.timer == nullptr; });
}
