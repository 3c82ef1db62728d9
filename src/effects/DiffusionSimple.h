#pragma once
// CDiffusionSimple: a chain of Schroeder all-pass diffusers in series (w = x + g w[-M]; y = w[-M] - g w),
// each of unit gain at every frequency, which smear a signal into a dense burst without colouring it.
// The reverb runs four of them on its input; the room placer runs two chains as its diffusion stage.
// States are flushed below kSeuilEtatEffet (1e-15).
//
// Each line is straight, of its delay plus a run of at least kReculMin samples: writes go forward, and a
// block that would pass the line's end first moves the last delay's worth of samples back to its start
// (once per run), so no read or write of a block wraps.

#include "effects/DiffusionSimpleCibles.h"
#include "modules/Tampon.h"

class CDiffusionSimple
{
public:
    static constexpr int kNbrEtagesMax = stEtagesDiffusion::kNbrEtagesMax;
    static constexpr int kReculMin = 512; // samples written between two moves back, at the least

    // Delays in ms, one per stage (at most kNbrEtagesMax), at a sample rate. Allocates the lines.
    void Init(float frequenceEch, const float* retardsMs, int nbrEtages);
    void Fin();
    void Effacer();

    // All-pass gain of every stage, clamped to -0.95 .. 0.95.
    void SetGain(float g);
    float GetGain() const { return etages.gain; }

    float Traitement(float x);
    // n samples in place, through the kernels of the chosen SIMD target (DiffusionSimpleCibles.h): the
    // same values as sample by sample.
    void TraitementBloc(float* x, int n);
    // True when everything the chain holds and has written for longer than its longest delay stayed
    // below the silence level (it then outputs silence for a silent input).
    bool Eteint() const { return silence > retardMaxEtages; }
    // Flushes and checks the lines' last values once per frame; a non-finite one clears the chain.
    void FinTrame();

private:
    // Makes room for len samples more in every line (len at most kReculMin).
    void Recule(int len);

    const stNoyauxDiffusionSimple* noyaux = nullptr;
    CTampon lignes[kNbrEtagesMax];
    // The stages' lines, write indices, delays and gain as the kernels read them (the block filled in at
    // each block).
    stEtagesDiffusion etages{.gain = 0.5f};
    int retardMaxEtages = 1;
    int silence = 0; // samples since the last one at or above the silence level was written
    float dernier = 0.0f;
};
