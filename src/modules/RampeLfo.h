#pragma once
// CRampeLfo: the phase machine the voice and global LFOs share. A master ramp falls continuously at
// penteDescente and jumps up twice per cycle:
//   falling part (etat 0): the triangle follows the ramp from +1 down to -1 (square value 1); at -1 the
//     ramp jumps by +2 and the rising part starts;
//   rising part (etat 1): the triangle rises at penteMontee (square value 0) while the ramp keeps falling
//     from +1 to seuilMontee, where it jumps back up by 1 - seuilMontee.
// The rising part lasts w / f and the falling part (1 - w) / f. Steps happen once per frame; a jump carries
// the overshoot over. When a frame step is longer than a part (very high rates, extreme widths), the ramp
// is wrapped back into its range instead of drifting away, and the triangle stays within -1..1.
//
// Also: AvanceSinusLfo, the table-read sine both LFOs use.

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

// Constants both LFOs share.
inline constexpr float kFrequenceMinLfo = 9.999999747378752e-06f;
inline constexpr float kFonduMinLfo = 0.01f;
inline constexpr float kSeuilFermetureLfo = 0.1f;

// One step of the random wave's logistic map, kept inside [kLogistiqueMin, kLogistiqueMax] so that it never
// sticks at 0 or 1.
inline double PasChaosLfo(double x)
{
    constexpr double kFacteur = 0.999999999999999;
    return std::clamp(4.0 * kFacteur * x * (1.0 - x), kLogistiqueMin, kLogistiqueMax);
}

class CRampeLfo
{
public:
    // Slopes and the rising threshold from the frequency f (Hz), its period (s) and the width w.
    void CalculPentes(float f, float periode, float w)
    {
        penteDescente = 2.0 * f / (1.0 - w);
        penteMontee = 2.0 * f / w;
        seuilBas = -1.0;
        seuilMontee = 1.0f - static_cast<float>(penteDescente) * periode * w;
    }

    void Avance(double dt) { rampe -= penteDescente * dt; }

    // Rising part: returns true when it ended in this step (rising to falling).
    bool PartieMontante(double dt)
    {
        if (etat != 1) return false;
        triangle = std::fmin(triangle + penteMontee * dt, 1.0);
        if (!(rampe < seuilMontee)) return false;
        valeurCarre = 1.0f;
        etat = 0;
        rampe += 1.0 - seuilMontee;
        if (rampe < seuilMontee) rampe = Replie(rampe, seuilMontee, 1.0);
        return true;
    }

    // Falling part: returns true when it ended in this step (falling to rising, a new cycle).
    bool PartieDescendante()
    {
        if (etat != 0) return false;
        triangle = std::fmax(rampe, -1.0);
        if (!(rampe < seuilBas)) return false;
        etat = 1;
        valeurCarre = 0.0f;
        rampe += 2.0;
        if (rampe < seuilBas) rampe = Replie(rampe, seuilBas, 1.0);
        return true;
    }

    double rampe = 0.0;
    double triangle = 0.0;
    double penteDescente = 0.0;
    double penteMontee = 0.0;
    double seuilBas = -1.0;
    double seuilMontee = 0.0;
    int etat = 0;
    float valeurCarre = 1.0f;

private:
    // Brings x back into [bas, haut) by whole spans; a non-finite x restarts at haut.
    static double Replie(double x, double bas, double haut)
    {
        const double span = haut - bas;
        if (!std::isfinite(x) || !(span > 0.0)) return haut;
        const double r = std::fmod(x - bas, span);
        return bas + (r < 0.0 ? r + span : r);
    }
};

// Advances a sine phase (in table points, kept in [0, nbrPoints)) by increment and reads the table with
// linear interpolation; finCycle tells whether the phase wrapped. A missing table reads 0.
inline double AvanceSinusLfo(float& phase, float increment, const double* valeurs, int nbrPoints,
                             bool& finCycle)
{
    if (valeurs == nullptr || nbrPoints <= 0)
    {
        finCycle = false;
        return 0.0;
    }
    const float n = static_cast<float>(nbrPoints);
    phase += increment;
    if (!std::isfinite(phase)) phase = 0.0f;
    phase -= n * std::trunc(phase / n);
    if (phase < 0.0f || phase >= n) phase = 0.0f;
    finCycle = increment > phase;
    const int i = static_cast<int>(phase);
    const double r = phase - static_cast<float>(i);
    return valeurs[i] * (1.0 - r) + valeurs[i + 1] * r;
}
