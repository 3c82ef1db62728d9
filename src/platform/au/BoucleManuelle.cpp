#include "platform/au/BoucleManuelle.h"

#include <algorithm>

namespace
{
// Due times are compared with this slack, so that ten steps of 0.01 s reach a timer due at 0.1 s.
constexpr double kToleranceEcheance = 1e-9;
} // namespace

int BoucleManuelle::Programme(double intervalle, Rappel rappel, void* donnees)
{
    if (!(intervalle > 0.0) || !rappel) return 0;
    mMinuteries.push_back({++mDernierHandle, intervalle, mMaintenant + intervalle, rappel, donnees, true});
    return mDernierHandle;
}

void BoucleManuelle::Invalide(int minuterie)
{
    for (stMinuterie& m : mMinuteries)
        if (m.handle == minuterie) m.valide = false;
}

int BoucleManuelle::NombreMinuteries() const
{
    return static_cast<int>(
        std::count_if(mMinuteries.begin(), mMinuteries.end(), [](const stMinuterie& m) { return m.valide; }));
}

void BoucleManuelle::Avance(double secondes)
{
    const double fin = mMaintenant + secondes;
    for (;;)
    {
        // The earliest valid timer due by the end. A callback may schedule or invalidate timers (the
        // vector may grow), so the search runs again after each firing and keeps an index.
        std::size_t prochaine = mMinuteries.size();
        for (std::size_t i = 0; i < mMinuteries.size(); ++i)
        {
            const stMinuterie& m = mMinuteries[i];
            if (m.valide && m.echeance <= fin + kToleranceEcheance &&
                (prochaine == mMinuteries.size() ||
                 m.echeance < mMinuteries[prochaine].echeance - kToleranceEcheance))
                prochaine = i;
        }
        if (prochaine == mMinuteries.size()) break;
        stMinuterie& m = mMinuteries[prochaine];
        mMaintenant = std::max(mMaintenant, m.echeance);
        m.echeance += m.intervalle;
        const Rappel rappel = m.rappel;
        void* donnees = m.donnees;
        rappel(donnees);
    }
    mMaintenant = fin;
    std::erase_if(mMinuteries, [](const stMinuterie& m) { return !m.valide; });
}
