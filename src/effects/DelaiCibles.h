#pragma once
// The delay's one-pass block for each SIMD target built in, and the one chosen at run time: the best target
// this CPU runs, or the baseline when the environment says MORVEX_SIMD=sse2 (read once). The targets are
// those of the DC blocker's kernels (sources/BloqueurDcCibles.h).
#include "sources/BloqueurDcCibles.h"

// One block of both sides of the delay with settled times (CDelai::BlocStereoFondu): reads through each
// side's four-tap filter, feedback, low-pass, limiter, writes and the dry/wet mix of len samples.
struct stBlocDelai
{
    struct stCote
    {
        const float* lecture = nullptr; // x0 of the block's first read
        float* ecriture = nullptr;      // the block's first write
        float poids[4] = {};            // of the taps x[1] (the newer), x[0], x[-1], x[-2]
        float feedback = 0.0f, croise = 0.0f;
        const float* entree = nullptr;
        float* sortie = nullptr; // may be entree
        float passeBas = 0.0f;   // the feedback low-pass state, carried on
        bool fort = false;       // set when a write reaches the silence level
        float derniere = 0.0f;   // the block's last read
    };
    stCote cotes[2];
    float coefPasseBas = 1.0f;
    float wet = 0.0f;
    int len = 0;
};

struct stNoyauxDelai
{
    const char* nom = "";
    void (*bloc)(stBlocDelai& b) = nullptr;
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxDelai* NoyauxDelaiCible(eCibleSimd t);
// The kernels the delay's blocks go through.
const stNoyauxDelai& NoyauxDelaiChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxDelai NoyauxDelaiSse2();
stNoyauxDelai NoyauxDelaiAvx2();
