#pragma once
// The room placer's still paths (CStereo, Stereo.h) for one SIMD target, written once over xsimd batches and
// built in one translation unit per target (StereoSse2.cpp, StereoAvx2.cpp, with -ffp-contract=off: no fused
// product and sum). Each lane is one sample: four a vector with SSE2, eight with AVX2, the same products and
// sums in the same order in every lane, so that every target gives the same bits. A frame's samples that fill
// no whole vector run four at a time, its last ones one by one.
#include "effects/StereoCibles.h"
#include "modules/Numerique.h"

#include <xsimd/xsimd.hpp>

#include <algorithm>
#include <cmath>

namespace stereo
{
// Of internal linkage in each target's translation unit: what StereoAvx2.cpp builds with -mavx2 must never
// stand in, at link time, for the baseline's.
namespace
{
template <class A> using tFloats = xsimd::batch<float, A>;

// x where kSeuilEtatEffet <= |x| < infinity, else 0 (a NaN included).
template <class A> inline tFloats<A> Nettoie(tFloats<A> x)
{
    const tFloats<A> a = xsimd::abs(x);
    return xsimd::select((a >= tFloats<A>(kSeuilEtatEffet)) & (a < tFloats<A>(INFINITY)), x,
                         tFloats<A>(0.0f));
}

inline float Nettoie(float x)
{
    const float a = std::fabs(x);
    return a >= kSeuilEtatEffet && a < INFINITY ? x : 0.0f;
}

// f(cible, i) over the len samples in vectors of the target A, then one of four (SSE2) when A is wider;
// returns the first sample left for the caller to run one by one.
template <class A, class F> [[gnu::always_inline]] inline int ParVecteurs(int len, F&& f)
{
    constexpr int kLargeur = static_cast<int>(tFloats<A>::size);
    int i = 0;
    for (; i + kLargeur <= len; i += kLargeur)
        f(A{}, i);
    if constexpr (kLargeur > 4)
        if (i + 4 <= len)
        {
            f(xsimd::sse2{}, i);
            i += 4;
        }
    return i;
}

template <class A> void Ecrit(const float* in, float* dst, int len)
{
    if (in == nullptr)
    {
        std::fill_n(dst, len, 0.0f);
        return;
    }
    int i = ParVecteurs<A>(len,
                           [&](auto cible, int j)
                           {
                               using tF = tFloats<decltype(cible)>;
                               Nettoie(tF::load_unaligned(in + j)).store_unaligned(dst + j);
                           });
    for (; i < len; ++i)
        dst[i] = Nettoie(in[i]);
}

// The N reads of one output added to it over len samples.
template <class A, int N> void Somme(const stTrameFixe::stSortie& s, int len)
{
    // Read field by field into registers: the writes through out could otherwise alias the record.
    const float* a[N];
    float g0[N], g1[N];
    for (int k = 0; k < N; ++k)
    {
        a[k] = s.lectures[k].a;
        g0[k] = s.lectures[k].g0;
        g1[k] = s.lectures[k].g1;
    }
    float* const out = s.out;
    auto vecteurs = [&](auto cible, int& i, int largeur)
    {
        using tF = tFloats<decltype(cible)>;
        tF v0[N], v1[N];
        for (int k = 0; k < N; ++k)
        {
            v0[k] = tF(g0[k]);
            v1[k] = tF(g1[k]);
        }
        for (; i + largeur <= len; i += largeur)
        {
            tF x = tF::load_unaligned(out + i);
            for (int k = 0; k < N; ++k)
                x = x + (v0[k] * tF::load_unaligned(a[k] + i) + v1[k] * tF::load_unaligned(a[k] + i - 1));
            x.store_unaligned(out + i);
        }
    };
    int i = 0;
    vecteurs(A{}, i, static_cast<int>(tFloats<A>::size));
    if constexpr (tFloats<A>::size > 4) vecteurs(xsimd::sse2{}, i, 4);
    for (; i < len; ++i)
    {
        float x = out[i];
        for (int k = 0; k < N; ++k)
            x += g0[k] * a[k][i] + g1[k] * a[k][i - 1];
        out[i] = x;
    }
}

template <class A> void Trame(const stTrameFixe& t)
{
    const int len = t.len;
    if (t.nbrEcrits[0] > 0) Ecrit<A>(t.entree, t.ecriture[0], t.nbrEcrits[0]);
    if (t.nbrEcrits[1] > 0)
        Ecrit<A>(t.entree != nullptr ? t.entree + t.nbrEcrits[0] : nullptr, t.ecriture[1], t.nbrEcrits[1]);
    for (int o = 0; o < t.nbrSorties; ++o)
    {
        const stTrameFixe::stSortie& s = t.sorties[o];
        switch (s.nbr)
        {
        case 0: break;
        case 1: Somme<A, 1>(s, len); break;
        case 2: Somme<A, 2>(s, len); break;
        case 3: Somme<A, 3>(s, len); break;
        case 4: Somme<A, 4>(s, len); break;
        case 5: Somme<A, 5>(s, len); break;
        case 6: Somme<A, 6>(s, len); break;
        case 7: Somme<A, 7>(s, len); break;
        case 8: Somme<A, 8>(s, len); break;
        case 9: Somme<A, 9>(s, len); break;
        default: Somme<A, stTrameFixe::kNbrLecturesMax>(s, len); break;
        }
    }
}

template <class A> void EcritGroupe(const stEcritureGroupe& g)
{
    const int len = g.len;
    float* dst[stEcritureGroupe::kNbrMax];
    const float* src[stEcritureGroupe::kNbrMax];
    int nbr = 0;
    for (int k = 0; k < g.nbr; ++k)
    {
        if (g.entrees[k] == nullptr)
            std::fill_n(g.lignes[k], len, 0.0f);
        else
            dst[nbr] = g.lignes[k], src[nbr++] = g.entrees[k];
    }
    float* const somme = g.somme;
    int i = ParVecteurs<A>(len,
                           [&](auto cible, int j)
                           {
                               using tF = tFloats<decltype(cible)>;
                               tF acc(0.0f);
                               for (int k = 0; k < nbr; ++k)
                               {
                                   const tF v = Nettoie(tF::load_unaligned(src[k] + j));
                                   v.store_unaligned(dst[k] + j);
                                   acc = acc + v;
                               }
                               acc.store_unaligned(somme + j);
                           });
    for (; i < len; ++i)
    {
        float acc = 0.0f;
        for (int k = 0; k < nbr; ++k)
        {
            const float v = Nettoie(src[k][i]);
            dst[k][i] = v;
            acc += v;
        }
        somme[i] = acc;
    }
}

template <class A> stNoyauxStereo Noyaux(const char* nom)
{
    stNoyauxStereo k;
    k.nom = nom;
    k.trame = &Trame<A>;
    k.ecritGroupe = &EcritGroupe<A>;
    return k;
}
} // namespace
} // namespace stereo
