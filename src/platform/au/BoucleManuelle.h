// A run loop on a manual clock: time moves only when the host (or a test) advances it, and every timer
// that falls due on the way fires in time order, at its own due times (ties in the order scheduled).
#pragma once

#include "platform/au/BoucleExecution.h"

#include <vector>

class BoucleManuelle : public BoucleExecution
{
public:
    int Programme(double intervalle, Rappel rappel, void* donnees) override;
    void Invalide(int minuterie) override;

    // Moves the clock on by `secondes`, firing what falls due.
    void Avance(double secondes);
    double Maintenant() const { return mMaintenant; }
    // The timers still valid.
    int NombreMinuteries() const;

private:
    struct stMinuterie
    {
        int handle;
        double intervalle;
        double echeance;
        Rappel rappel;
        void* donnees;
        bool valide;
    };

    std::vector<stMinuterie> mMinuteries;
    double mMaintenant = 0.0;
    int mDernierHandle = 0;
};
