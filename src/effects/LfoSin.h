#pragma once
// CLfoSin: a sine LFO by a rotating phasor (a complex multiply per sample), renormalised once per frame
// so its amplitude never drifts. It gives the sine and, for free, the cosine of the same phase.

#include <cmath>

class CLfoSin
{
public:
    void Init(float frequenceEch)
    {
        fe = frequenceEch > 1.0f && std::isfinite(frequenceEch) ? frequenceEch : 44100.0f;
        SetFrequence(frequence);
        SetPhase(0.0);
    }

    // Rate in Hz (clamped to 0 .. 0.45 x sample rate; a NaN counts as 0).
    void SetFrequence(double hz)
    {
        if (!(hz >= 0.0)) hz = 0.0;
        if (hz > 0.45 * fe) hz = 0.45 * fe;
        frequence = hz;
        omega = 2.0 * 3.14159265358979323846 * hz / fe;
        pasCos = std::cos(omega);
        pasSin = std::sin(omega);
    }

    // Phase in radians (0: sine at 0, rising).
    void SetPhase(double phase)
    {
        c = std::cos(phase);
        s = std::sin(phase);
    }

    double Sinus() const { return s; }
    double Cosinus() const { return c; }

    // Returns the sine at the current phase, then advances one sample.
    float Suivant()
    {
        const double sortie = s;
        const double nc = c * pasCos - s * pasSin;
        s = s * pasCos + c * pasSin;
        c = nc;
        return static_cast<float>(sortie);
    }

    // Advances n samples at once (as n calls of Suivant, without their outputs).
    void Avance(int n)
    {
        if (n <= 0) return;
        const double a = omega * static_cast<double>(n);
        const double ca = std::cos(a), sa = std::sin(a);
        const double nc = c * ca - s * sa;
        s = s * ca + c * sa;
        c = nc;
    }

    // Puts the phasor back on the unit circle (call once per frame).
    void Normalise()
    {
        const double r = std::sqrt(c * c + s * s);
        if (r > 0.0 && std::isfinite(r))
        {
            c /= r;
            s /= r;
        }
        else
            SetPhase(0.0);
    }

    double Frequence() const { return frequence; }

private:
    double fe = 44100.0;
    double frequence = 1.0;
    double omega = 0.0;
    double pasCos = 1.0, pasSin = 0.0;
    double c = 1.0, s = 0.0;
};
