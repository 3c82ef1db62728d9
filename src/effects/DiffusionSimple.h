#pragma once
// CDiffusionSimple: a chain of Schroeder all-pass diffusers in series (w = x + g w[-M]; y = w[-M] - g w),
// each of unit gain at every frequency, which smear a signal into a dense burst without colouring it.
// The reverb runs four of them on its input; the room placer runs two chains as its diffusion stage.

#include "effects/GestionFifo.h"

class CDiffusionSimple
{
public:
    static constexpr int kNbrEtagesMax = 6;

    // Delays in ms, one per stage (at most kNbrEtagesMax), at a sample rate. Allocates the lines.
    void Init(float frequenceEch, const float* retardsMs, int nbrEtages);
    void Fin();
    void Effacer();

    // All-pass gain of every stage, clamped to -0.95 .. 0.95.
    void SetGain(float g);
    float GetGain() const { return gain; }

    float Traitement(float x);
    // Flushes and checks the lines' last values once per frame; a non-finite one clears the chain.
    void FinTrame();

private:
    CGestionFifo lignes[kNbrEtagesMax];
    int retards[kNbrEtagesMax] = {};
    int nbr = 0;
    float gain = 0.5f;
    float dernier = 0.0f;
};
