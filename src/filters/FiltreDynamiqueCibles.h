#pragma once
// The voice filter's kernels for each SIMD target built in, and the ones chosen at run time: the target of
// the DC blocker's kernels (sources/BloqueurDcCibles.h), the best this CPU runs or the baseline when the
// environment says MORVEX_SIMD=sse2.
#include "sources/BloqueurDcCibles.h"

namespace filtreDynamique
{
struct stEtageSortie;
}
// One block of the held ladders' loop over L lanes side by side (LadderFixeVoix): bloc[L i + v] sample i of
// lane v, its scaled input, replaced by the output, for i = 0 .. m - 1, sample m the next input read ahead;
// coefs[j L + v] the lane's loop coefficients (stLadderTenu's members in order, j = 0 .. 8), q[j L + v] its
// states in observer form and t[v] its loop input, both moved on. All of them aligned to 32 bytes.
struct stBoucleTenue
{
    float* bloc;
    const float* coefs;
    float* q;
    float* t;
    int m;
};

struct stNoyauxFiltreDynamique
{
    static constexpr int kVecteursMax = 4;
    const char* nom = "";
    int largeur = 0; // double lanes a vector: 2 with SSE2, 4 with AVX2
    // ladders[N - 1]: the moving oversampled ladders of largeur x N voices at once in N vectors, voice k in
    // lane k % largeur of vector k / largeur: x[k] its oversampled frame (n samples, a multiple of four,
    // already times the input's scale; filtered in place), gains[k], ks[k], comp[k] its n / 4 coefficients at
    // the rate, each serving four steps, s[k] its stages' states. Each lane computes what
    // LadderVariable<double, kFacteurHaut> computes for its voice.
    void (*ladders[kVecteursMax])(float* const* x, const float* const* gains, const float* const* ks,
                                  const float* const* comp, int n, double* const* s) = {};
    // mobiles[i]: the moving ladders at the rate of 4 x 2^i voices at once, voice k in lane k % W of vector
    // k / W (W float lanes a vector: 4 with SSE2, 8 with AVX2; 4 voices in SSE2's vector on either): x[k] its
    // frame (n samples, already times the input's scale; filtered in place), gains[k], ks[k], comp[k] its
    // per-sample coefficients, s[k] its stages' states. Each lane computes what LadderVariable<float, 1>
    // computes for its voice.
    void (*mobiles[3])(float* const* x, const float* const* gains, const float* const* ks,
                       const float* const* comp, int n, float* const* s) = {};
    // The moving ladder's coefficients of n samples along the frame, one sample a lane: from the normalised
    // cutoff f[i] times echelleF (1 at the rate, 1 / kFacteurHaut oversampled) and the resonance reso[i], the
    // stage gain gains[i], the feedback's scale ks[i], the output gain comp[i] and the input's scale, written
    // into echelle[i] or, with echelle null, multiplied into out[i]. gains may be f and comp reso (in place).
    void (*coefs)(const float* f, const float* reso, int n, float echelleF, float* gains, float* ks,
                  float* comp, float* echelle, float* out) = nullptr;
    // The cutoffs of a frame's n samples, in place: f[i] times 1.059463094^mod[i] (mod[i] semitones held to
    // +-plage; mod null: none), held to 2 Hz .. frequenceMax and times invFe; the largest of them returned.
    float (*frequences)(float* f, const float* mod, int n, float plage, float frequenceMax,
                        float invFe) = nullptr;
    // The output stage over a frame (filtreDynamique::Sortie), eight samples a vector with AVX2.
    bool (*sortie)(float* x, int n, const filtreDynamique::stEtageSortie& e) = nullptr;
    // tenus[i]: the held ladders' loop over a block of 4 x 2^i lanes; tenusHaut[i] the same with a block of
    // four held oversampled lanes, four steps for each of the first's, run beside it in one loop.
    void (*tenus[3])(const stBoucleTenue& b) = {};
    void (*tenusHaut[3])(const stBoucleTenue& b, const stBoucleTenue& h) = {};
};

// The kernels built for target t, or nullptr when this CPU cannot run them.
const stNoyauxFiltreDynamique* NoyauxFiltreDynamiqueCible(eCibleSimd t);
// The kernels TraitementGroupe's moving oversampled ladders go through.
const stNoyauxFiltreDynamique& NoyauxFiltreDynamiqueChoisis();

// The kernels of each target, defined in its own translation unit.
stNoyauxFiltreDynamique NoyauxFiltreDynamiqueSse2();
stNoyauxFiltreDynamique NoyauxFiltreDynamiqueAvx2();
