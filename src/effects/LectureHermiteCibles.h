#pragma once
// The modulated Hermite reads of a delay line (the chorus's voices, the late field's swaying lines) for
// each SIMD target built in, and the ones chosen at run time: the best target this CPU runs, or the
// baseline when the environment says MORVEX_SIMD=sse2 (read once). The targets are those of the DC
// blocker's kernels (sources/BloqueurDcCibles.h). Every read is HermiteQuatre's (modules/Numerique.h) in its
// lane: the same bits on every target.
#include "sources/BloqueurDcCibles.h"

// A block of the chorus (CChorus::VoixBloc): one or more control segments in a row, over each of which
// every voice's delay moves linearly, clamped; the voices read the line, which the block's own samples
// are not yet written to, and are mixed into left and right.
struct stBlocChorus
{
    static constexpr int kNbrVoix = 3;
    static constexpr int kLongueurMax = 64; // samples in a block at most
    static constexpr float kGainCentre = 0.5f;
    static constexpr float kNormeTrois = 1.0f / 1.5f; // a side and half the centre

    // Voice v's delay at the segment's sample i is debut[v] + (j0 + i + 1) x pas[v].
    struct stSegment
    {
        float debut[kNbrVoix];
        float pas[kNbrVoix];
        int j0;
        int len;
    };

    const float* ligne = nullptr; // the line, a ring of masque + 1 samples
    int masque = 0;
    int position = 0;       // the write index before the block's first sample is written
    float retardMax = 2.0f; // the clamp of the delays, from 2
    int voix = 2;           // two voices: left, right; three: left, centre, right
    int nbrSegments = 0;
    int len = 0;        // the segments' samples in all
    float* l = nullptr; // the wet outputs, len samples each
    float* r = nullptr;
    stSegment segments[kLongueurMax]; // the first nbrSegments, in time order
};

struct stNoyauxHermite
{
    const char* nom = "";
    // The reads y[i] of a line (a ring of masque + 1 samples) for the samples i whose write index before
    // their own write is p + i, at the delays d[i] (2 .. masque - 3, clamped by the caller): n samples in
    // groups of four, so d is read and y written up to n rounded up to four.
    void (*lectures)(const float* ligne, int masque, int p, const float* d, float* y, int n) = nullptr;
    void (*chorus)(const stBlocChorus& b) = nullptr;
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxHermite* NoyauxHermiteCible(eCibleSimd t);
// The kernels the chorus and the late field go through.
const stNoyauxHermite& NoyauxHermiteChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxHermite NoyauxHermiteSse2();
stNoyauxHermite NoyauxHermiteAvx2();
