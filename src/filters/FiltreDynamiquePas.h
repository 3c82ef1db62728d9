#pragma once
// The moving and the held ladders' sample steps, templates over their arithmetic T: float or double for one
// voice (FiltreDynamiqueNoyaux.cpp), vectors of voices in lanes there and in the SIMD targets' kernels
// (FiltreDynamiqueNoyau.h, FiltreDynamiqueTenu.h), so that every lane computes what the single voice's step
// computes, bit for bit.
// Of internal linkage in each translation unit that includes it: the AVX2 unit's copies must never stand in,
// at link time, for the baseline's.
#include "filters/FiltreDynamiqueInterne.h"
#include "filters/Saturateur.h"

namespace filtreDynamique
{
namespace
{
// The moving ladder's arithmetic in T: float or double for one voice, each kind of lanes specialises it.
template <typename T> struct stArith
{
    static T De(float c) { return static_cast<T>(c); }
    static T Doux(T z) { return CSaturateur::Doux(z); }
};

// The moving ladder's coefficients of one sample in T, from the stage gain G, ks (see PasLadderVariable) and
// the output gain comp: the products of a step that read no state, formed once for the oversampled steps
// that share them (the four steps of a sample at the rate).
template <typename T> struct stPasLadder
{
    T G, G2, H, C0, C1, C2, kC0, kC1, kC2, kH, aG4, dG, dG2, dG3, dG4, comp;
};
template <typename T> [[gnu::always_inline]] inline stPasLadder<T> PasCoefs(T G, T ks, T comp)
{
    using M = stArith<T>;
    const T un = M::De(1.0f), A = M::De(kSaturationLadder), deuxA = M::De(2.0f * kSaturationLadder);
    const T H = un - G, G2 = G * G, G3 = G2 * G, G4 = G2 * G2;
    const T C0 = H * G3, C1 = H * G2, C2 = H * G;
    return {G,       G2,     H,      C0,        C1,         C2,         ks * C0,    ks * C1,
            ks * C2, ks * H, A * G4, deuxA * G, deuxA * G2, deuxA * G3, deuxA * G4, comp};
}

// One sample of the moving ladder, the same operations for one voice and for voices in lanes: x the
// input (already times invD / A), k the sample's coefficients (ks = k invD / A: the feedback's scale); s
// the stages' states, moved on; the output. The feedback sum is formed from the states each sample.
// Always inlined: called out of line for vectors of voices, it passed its operands through memory.
template <typename T> [[gnu::always_inline]] inline T PasLadderVariable(T s[4], T x, const stPasLadder<T>& k)
{
    using M = stArith<T>;
    const T deux = M::De(2.0f);
    const T somme = (k.C0 * s[0] + k.C1 * s[1]) + (k.C2 * s[2] + k.H * s[3]);
    const T t = x - ((k.kC0 * s[0] + k.kC1 * s[1]) + (k.kC2 * s[2] + k.kH * s[3]));
    const T u = M::Doux(t);
    const T r0 = k.H * s[0], r1 = k.H * (k.G * s[0] + s[1]), r2 = k.H * (k.G2 * s[0] + k.G * s[1] + s[2]);
    const T y = (k.aG4 * u + somme) * k.comp;
    s[0] = k.dG * u + (deux * r0 - s[0]);
    s[1] = k.dG2 * u + (deux * r1 - s[1]);
    s[2] = k.dG3 * u + (deux * r2 - s[2]);
    s[3] = k.dG4 * u + (deux * somme - s[3]);
    return y;
}

// The held ladder's coefficients of the loop as T values (float for one voice, vectors for voices in lanes).
template <typename T> struct stLadderTenu
{
    T echelle, d, b0, b1, b2, b3, ks, kappa, oU;
};
template <typename T, typename F> stLadderTenu<T> LadderTenu(F valeur)
{
    using C = stCoefsLadder;
    return {valeur([](const C& c) { return c.echelle; }), valeur([](const C& c) { return c.d; }),
            valeur([](const C& c) { return c.b[0]; }),    valeur([](const C& c) { return c.b[1]; }),
            valeur([](const C& c) { return c.b[2]; }),    valeur([](const C& c) { return c.b[3]; }),
            valeur([](const C& c) { return c.ks; }),      valeur([](const C& c) { return c.kappa; }),
            valeur([](const C& c) { return c.oU; })};
}

// CSaturateur::Genou on the held ladder's loop for one voice; voices in lanes overload it
// (FiltreDynamiqueTenu.h).
inline float GenouBoucle(float z)
{
    return CSaturateur::Genou(z);
}

// One sample of the held ladder, the same operations for one voice and for voices in lanes: from the
// loop input t and the states q, the output; t becomes the next sample's loop input (from the next
// scaled input suivant), q the next states.
template <typename T>
[[gnu::always_inline]] inline T PasLadderTenu(T& t, T suivant, T q[4], const stLadderTenu<T>& k, T c3, T c5)
{
    const T z = GenouBoucle(t);
    const T z2 = z * z;
    const T u = z + (z * z2) * (z2 * c5 - c3); // CSaturateur::Doux
    const T y = q[3] + k.oU * u;
    const T w = k.d * q[3] + q[2];
    t = (suivant - k.ks * w) - k.kappa * u;
    const T q0 = k.d * q[0] + k.b0 * u;
    const T q1 = (k.d * q[1] + q[0]) + k.b1 * u;
    const T q2 = (k.d * q[2] + q[1]) + k.b2 * u;
    q[3] = w + k.b3 * u;
    q[2] = q2;
    q[1] = q1;
    q[0] = q0;
    return y;
}

} // namespace
} // namespace filtreDynamique
