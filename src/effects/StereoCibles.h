#pragma once
// The room placer's still-path kernels for each SIMD target built in, and the ones chosen at run time: the
// best target this CPU runs, or the baseline when the environment says MORVEX_SIMD=sse2 (read once). The
// targets are those of the DC blocker's kernels (sources/BloqueurDcCibles.h).
#include "sources/BloqueurDcCibles.h"

// One still path's read: a[i] and a[i - 1] (the next older sample) with the linear interpolation's weights
// folded into its gain, g0 a[i] + g1 a[i - 1]. Left unset until placed: a frame's record is formed anew at
// every frame and only its first nbr reads are read.
struct stLectureFixe
{
    const float* a;
    float g0, g1; // gain x (1 - fraction), gain x fraction
};

// A frame of a still source (CStereo, Stereo.h): its input written to its line, then each output's still
// paths read (after the writes, which they may reach) and added to it in their order, sample by sample:
// out[i] = ((out[i] + (g0 a[i] + g1 a[i - 1])) + ...) for the reads of that output.
struct stTrameFixe
{
    static constexpr int kNbrSorties = 2;
    static constexpr int kNbrLecturesMax = 10; // both microphones' five paths into one output (mono)
    struct stSortie
    {
        float* out = nullptr;
        stLectureFixe lectures[kNbrLecturesMax];
        int nbr = 0;
    };
    // The input (null: zeros) written as len samples, non-finite and tiny ones as zeros: nbrEcrits[0] at
    // ecriture[0] (up to the line's end), the rest at ecriture[1] (its start). Both 0: nothing is written.
    const float* entree = nullptr;
    float* ecriture[2] = {};
    int nbrEcrits[2] = {};
    stSortie sorties[kNbrSorties];
    int nbrSorties = 0;
    int len = 0;
};

// Still sources on the same paths: each input (null: zeros) written to its line as stTrameFixe writes it
// and summed into somme[0..len) in the same pass, in the order of the inputs (the first one into 0). No
// line crosses its end over the len samples.
struct stEcritureGroupe
{
    static constexpr int kNbrMax = 16;
    const float* entrees[kNbrMax]; // the first nbr set, the rest never read
    float* lignes[kNbrMax];
    int nbr = 0;
    float* somme = nullptr;
    int len = 0;
};

struct stNoyauxStereo
{
    const char* nom = "";
    void (*trame)(const stTrameFixe& t) = nullptr;
    void (*ecritGroupe)(const stEcritureGroupe& g) = nullptr;
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxStereo* NoyauxStereoCible(eCibleSimd t);
// The kernels the room placer's still paths go through.
const stNoyauxStereo& NoyauxStereoChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxStereo NoyauxStereoSse2();
stNoyauxStereo NoyauxStereoAvx2();
