#pragma once
// CDriveAvant: the voice filter's drive before the filter, atan(d x) / atan(d) run at four times the rate
// and band-limited, so that the harmonics it raises do not fold back.
//
// The frame goes up through its own CSurechantillonneur4, the curve runs on every oversampled sample, and
// the frame comes down again in place: what the curve raises up to about three times the rate is taken
// away by the decimator before it could fold. What lies higher (a hard drive of a full-scale saw raises
// harmonics 60 dB down there) would fold from four times the rate into the band, so the curve is not
// sampled but averaged over the straight segment from each oversampled sample to the next (first-order
// antiderivative anti-aliasing): the mean of atan(d t) over [p, x] is (F(x) - F(p)) / (x - p) with
// F(x) = x atan(d x) - ln(1 + d^2 x^2) / (2 d), written so that it keeps its bits however close x and p
// are (DriveAvant.cpp tells how). The mean weighs what the curve raises by sinc(f / 4 fe) before it
// folds (-17 dB and more for what would fold into the band) and lags the curve's output by half an
// oversampled sample (an eighth of a sample at the rate); on a small signal it is the mean of two
// oversampled samples, cos(pi f / 4 fe): -0.04 dB at 5 kHz, -0.36 dB at 16 kHz, -0.56 dB at 20 kHz at
// 44.1 kHz.
//
// The resampling delays the frame by kRetard samples of the rate, the delay that every path of the filter
// has but for its 8x stage's: a filter whose drive runs here takes only that remainder from its own delay
// line, so the filter's delay is the same with the drive before the filter as without it.
//
// Retient feeds the upward histories without running the curve (a frame that the filter takes through
// its oversampled ladder instead, which runs the same curve at four times the rate), so that a path that
// comes back to this stage sees its input's past.
//
// Init allocates for frames of up to n low-rate samples; the rest runs without allocation.

#include "filters/Surechantillonneur4.h"
#include "modules/Tampon.h"

class CDriveAvant
{
public:
    static constexpr int kFacteur = CSurechantillonneur4::kFacteur;
    static constexpr int kRetard = CSurechantillonneur4::kRetard; // samples of the rate
    // The curve's last argument, carried from one sample to the next.
    struct stPrecedent
    {
        float x = 0.0f;
    };

    void Init(int n);
    void Fin();
    void Efface(); // every history to silence

    // x (n samples) through Courbe at four times the rate, in place, kRetard samples later.
    void Traite(float* x, int n, float d, float invNorm);

    // The last samples of x into the upward histories, as Traite would have kept them.
    void Retient(const float* x, int n) { surechantillonneur.Retient(x, n, 1.0f); }

    // The mean of atan(d t) / atan(d) (invNorm = 1 / atan(d)) over each segment from the previous sample
    // to x[i], in place; a sample that is not finite gives atan(d x) / atan(d) (0 for a NaN) and restarts
    // the segments from 0.
    static void Courbe(float* x, int n, float d, float invNorm, stPrecedent& p);

private:
    CSurechantillonneur4 surechantillonneur;
    CTampon travail; // the oversampled frame
    stPrecedent precedent;
};
