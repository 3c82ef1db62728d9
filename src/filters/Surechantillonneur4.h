#pragma once
// CSurechantillonneur4: four-times oversampling of a mono signal frame by frame, for a nonlinear stage
// that must not fold its harmonics back.
//
// Monte: zero insertion and the low-pass below, as four polyphase branches (each output sample reads
// kTapsPhase input samples), gain 4 so the level holds. Descend: the same low-pass, one output for every
// four input samples (the last of each four), kTaps products each. The low-pass is a Kaiser-windowed sinc
// (beta kBeta, kTaps taps at the high rate) cut at the low rate's Nyquist: flat within 0.001 dB up to
// 0.38 x the low rate, -1 dB at 0.45, -6 dB at 0.5, under -90 dB from 0.65; a harmonic at the high rate
// that lands there is gone once decimated. Both directions are linear-phase; up and down together delay
// by kRetard low-rate samples. Each direction keeps its own history between frames; Retient feeds the upward
// history without producing output, so a stage that starts oversampling sees its input's past.
//
// Init allocates for frames of up to n low-rate samples; the rest runs without allocation.

#include "modules/Tampon.h"

class CSurechantillonneur4
{
public:
    static constexpr int kFacteur = 4;
    static constexpr int kTapsPhase = 24;
    static constexpr int kTaps = kFacteur * kTapsPhase;
    static constexpr double kBeta = 9.0;
    // kTaps - 1 high-rate samples both ways, less the kFacteur - 1 by which each output is the last of
    // its four.
    static constexpr int kRetard = kTapsPhase - 1;

    void Init(int n);
    void Fin();
    void Efface();       // both histories to silence
    void EffaceSortie(); // the downward history only

    // x (n samples) into x4 (4 n samples).
    void Monte(const float* x, int n, float* x4);
    // The last samples of x times poids into the upward history, as Monte would have kept them.
    void Retient(const float* x, int n, float poids);
    // x4 (4 n samples) into y (n samples).
    void Descend(const float* x4, int n, float* y);

private:
    CTampon entree; // kTapsPhase - 1 samples of history, then the frame
    CTampon sortie; // kTaps - 1 samples of history, then the frame
    int capacite = 0;
};
