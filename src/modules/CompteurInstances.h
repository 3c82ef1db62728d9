#pragma once
// CCompteurInstances: the process-wide instance count a module class keeps (sCptInstance). Constructors
// and destructors may run on several host threads at once, so the count is a relaxed atomic; it never
// goes below 0. Tests reset it with Reinit so that their results do not depend on order.

#include <atomic>
#include <cstdint>

class CCompteurInstances
{
public:
    // Counts one instance and returns the count before it.
    int64_t Incremente() { return valeur.fetch_add(1, std::memory_order_relaxed); }

    // Uncounts one instance, never below 0.
    void Decremente()
    {
        int64_t v = valeur.load(std::memory_order_relaxed);
        while (v > 0 && !valeur.compare_exchange_weak(v, v - 1, std::memory_order_relaxed))
        {
        }
    }

    int64_t Valeur() const { return valeur.load(std::memory_order_relaxed); }
    void Reinit(int64_t v = 0) { valeur.store(v, std::memory_order_relaxed); }

private:
    std::atomic<int64_t> valeur{0};
};
