#pragma once
// CLfoSin: a sine LFO by a rotating phasor (a complex multiply per sample), renormalised once per frame
// so its amplitude never drifts. It gives the sine and, for free, the cosine of the same phase.

#include "modules/Numerique.h"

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
        omega = kDeuxPi * hz / fe;
        pasCos = std::cos(omega);
        pasSin = std::sin(omega);
        sautCos = std::cos(omega * saut);
        sautSin = std::sin(omega * saut);
        avanceN = 0;
    }

    // Step count of Saut (at least 1).
    void SetSaut(int pas)
    {
        saut = pas < 1 ? 1 : pas;
        sautCos = std::cos(omega * saut);
        sautSin = std::sin(omega * saut);
    }

    // Phase in radians (0: sine at 0, rising).
    void SetPhase(double phase)
    {
        c = std::cos(phase);
        s = std::sin(phase);
    }

    double Sinus() const { return s; }

    // The sine one sample before the current phase (that of the sample last returned by Suivant).
    float Precedent() const { return static_cast<float>(s * pasCos - c * pasSin); }

    // Advances by the step count of SetSaut at once and returns Precedent() there: a control-rate
    // reading of the last sample of the stretch skipped.
    float Saut()
    {
        const double nc = c * sautCos - s * sautSin;
        s = s * sautCos + c * sautSin;
        c = nc;
        return Precedent();
    }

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
        if (n != avanceN)
        {
            // Skipping frames asks for the same count again and again: its rotation is kept.
            const double a = omega * static_cast<double>(n);
            avanceCos = std::cos(a);
            avanceSin = std::sin(a);
            avanceN = n;
        }
        const double nc = c * avanceCos - s * avanceSin;
        s = s * avanceCos + c * avanceSin;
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
    int saut = 1;
    double sautCos = 1.0, sautSin = 0.0;
    int avanceN = 0; // sample count of the kept rotation of Avance
    double avanceCos = 1.0, avanceSin = 0.0;
    double c = 1.0, s = 0.0;
};

// For LFOs read at control points (Saut) with linear moves in between: moves a segment grid of pas
// samples on by n samples without producing them, as n processed samples would. reste is the count of
// samples left in the current segment; nouveau() starts the next segment (and sets reste to pas);
// sauter(k) moves the LFOs on by k samples at once and marks the next segment to start from rest. Only
// the last whole segment and the one the n-th sample falls in are computed.
template <typename FSauter, typename FNouveau>
void AvanceSegments(int n, int pas, int& reste, FSauter&& sauter, FNouveau&& nouveau)
{
    const int dans = n < reste ? n : reste;
    reste -= dans;
    n -= dans;
    if (n <= 0) return;
    const int segments = (n - 1) / pas; // whole segments before the last one begins
    if (segments > 1) sauter((segments - 1) * pas);
    if (segments > 0) nouveau(); // it gives the values the next segment moves from
    n -= segments * pas;
    nouveau();
    reste -= n;
}
