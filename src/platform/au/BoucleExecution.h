// The main-thread run loop a host runs for its views: repeating timers, each a callback with its data.
// A view schedules on the loop its host hands it; the loop's code is the host's, so a component with its
// own copy of this layer reaches the host's loop through the virtual calls.
#pragma once

class BoucleExecution
{
public:
    using Rappel = void (*)(void* donnees);

    virtual ~BoucleExecution() = default;
    // A repeating timer firing every `intervalle` seconds from now; its handle, never 0 (0 when refused).
    virtual int Programme(double intervalle, Rappel rappel, void* donnees) = 0;
    // The timer stops firing; an unknown or already invalidated handle is ignored.
    virtual void Invalide(int minuterie) = 0;
};
