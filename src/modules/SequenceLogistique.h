#pragma once
// CSequenceLogistique: the process-wide logistic sequence from which each constructed LFO (and the chaos
// modulation source) draws its own values, to spread its rate and place its start values. Successive
// draws follow one orbit x' = (4 r) x (1 - x) with r = 0.999 taken in single precision, started at 0.2;
// an exact 0 is replaced by 1e-6 and an exact 1 by 0.999999. Constructors may run on several threads, so
// the state is a relaxed atomic advanced by compare-and-swap. Tests reset it with Reinit.

#include <atomic>

class CSequenceLogistique
{
public:
    static constexpr double kDepart = 0.2;
    static constexpr float kParametre = 0.999f;

    constexpr CSequenceLogistique() = default;

    // Advances the sequence and returns the new value.
    double Suivante()
    {
        double x = valeur.load(std::memory_order_relaxed);
        double suivante;
        do
        {
            suivante = Pas(x);
        } while (!valeur.compare_exchange_weak(x, suivante, std::memory_order_relaxed));
        return suivante;
    }

    static double Pas(double x)
    {
        const double c = static_cast<double>(4.0f * kParametre);
        double y = c * x * (1.0 - x);
        if (y == 0.0)
            y = 1e-6;
        else if (y == 1.0)
            y = 0.999999;
        return y;
    }

    double Valeur() const { return valeur.load(std::memory_order_relaxed); }
    void Reinit(double v = kDepart) { valeur.store(v, std::memory_order_relaxed); }

private:
    std::atomic<double> valeur{kDepart};
};
