#pragma once
// CDiffusionSimple: a chain of Schroeder all-pass diffusers in series (w = x + g w[-M]; y = w[-M] - g w),
// each of unit gain at every frequency, which smear a signal into a dense burst without colouring it.
// The reverb runs four of them on its input; the room placer runs two chains as its diffusion stage.
// States are flushed below kSeuilEtatEffet (1e-15).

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
    // n samples in place. A block no longer than the shortest stage delay reads only what earlier blocks
    // wrote, so each stage runs over a whole block in turn (the same values as sample by sample).
    void TraitementBloc(float* x, int n);
    // True when everything the chain holds and has written for longer than its longest delay stayed
    // below the silence level (it then outputs silence for a silent input).
    bool Eteint() const { return silence > retardMaxEtages; }
    // Flushes and checks the lines' last values once per frame; a non-finite one clears the chain.
    void FinTrame();

private:
    CGestionFifo lignes[kNbrEtagesMax];
    int retards[kNbrEtagesMax] = {};
    int nbr = 0;
    int retardMinEtages = 1, retardMaxEtages = 1;
    int silence = 0; // samples since the last one at or above the silence level was written
    float gain = 0.5f;
    float dernier = 0.0f;
};
