#pragma once
// The VCAs' passes along a frame (VcaCibles.h) for one SIMD target, written once over xsimd batches and built
// in one translation unit per target (VcaSse2.cpp, VcaAvx2.cpp, with -ffp-contract=off: no fused product and
// sum). Each lane is one sample: four a vector with SSE2, eight with AVX2, the same products and sums in the
// same order in every lane, so that every target gives the same bits. A frame's samples that fill no whole
// vector run four at a time, its last ones one by one.
#include "modules/ConversionsSimd.h"
#include "modules/Numerique.h"
#include "modules/VcaCibles.h"

#include <xsimd/xsimd.hpp>

#include <cfloat>

namespace vca
{
// Of internal linkage in each target's translation unit: what VcaAvx2.cpp builds with -mavx2 must never
// stand in, at link time, for the baseline's.
namespace
{
template <class A> using tFloats = xsimd::batch<float, A>;
template <class A> using tDoubles = xsimd::batch<double, A>;

// ZeroSiNonFini in every lane: |y| <= FLT_MAX is false for infinities and NaN.
template <class A> [[gnu::always_inline]] inline tFloats<A> Finis(tFloats<A> y)
{
    return xsimd::select(xsimd::abs(y) <= tFloats<A>(FLT_MAX), y, tFloats<A>(0.0f));
}

constexpr bool Module(EEtageVca e)
{
    return e == EEtageVca::Additive || e == EEtageVca::Produit;
}

// x g (1 + m) in double precision, rounded once to float: on a vector of samples, and on one.
template <class A> [[gnu::always_inline]] inline tFloats<A> Produit(tFloats<A> x, float g, tFloats<A> m)
{
    const tDoubles<A> un(1.0), gd(static_cast<double>(g));
    tDoubles<A> xb, xh, mb, mh;
    simd::Elargit(x, xb, xh);
    simd::Elargit(m, mb, mh);
    return simd::Arrondit(xb * (gd * (un + mb)), xh * (gd * (un + mh)));
}
[[gnu::always_inline]] inline float Produit(float x, float g, float m)
{
    return static_cast<float>(static_cast<double>(x) * (static_cast<double>(g) * (1.0 + m)));
}

// One stage on a vector of samples or on one: level g (gs as a float), modulation m.
template <EEtageVca E, class T> [[gnu::always_inline]] inline T Etage(T x, T g, float gs, T m)
{
    if constexpr (E == EEtageVca::Aucun)
        return x;
    else if constexpr (E == EEtageVca::Echelle)
        return x * g;
    else if constexpr (E == EEtageVca::Additive)
        return x * (g + m);
    else
        return Produit(x, gs, m);
}

template <class A, EEtageVca E0, EEtageVca E1> void ChaineEtages(const stChaineVca& c)
{
    // Read field by field into registers: the writes through o could otherwise alias the record.
    const float* const v = c.v;
    float* const o = c.o;
    const int n = c.n;
    const float w = c.w;
    const float g0 = c.etages[0].g, g1 = c.etages[1].g;
    const stTermeVca t0 = c.etages[0].t, t1 = c.etages[1].t;
    auto vecteurs = [&](auto cible, int& i)
    {
        using tF = tFloats<decltype(cible)>;
        constexpr int kLargeur = static_cast<int>(tF::size);
        const tF wv(w), g0v(g0), mul0(t0.mul), add0(t0.add), g1v(g1), mul1(t1.mul), add1(t1.add);
        for (; i + kLargeur <= n; i += kLargeur)
        {
            tF x = tF::load_unaligned(v + i) * wv;
            tF m0(0.0f), m1(0.0f);
            if constexpr (Module(E0)) m0 = Finis(tF::load_unaligned(t0.v + i) * mul0 + add0);
            if constexpr (Module(E1)) m1 = Finis(tF::load_unaligned(t1.v + i) * mul1 + add1);
            x = Etage<E0>(x, g0v, g0, m0);
            x = Etage<E1>(x, g1v, g1, m1);
            x.store_unaligned(o + i);
        }
    };
    int i = 0;
    vecteurs(A{}, i);
    if constexpr (tFloats<A>::size > 4) vecteurs(xsimd::sse2{}, i);
    for (; i < n; ++i)
    {
        float x = v[i] * w;
        float m0 = 0.0f, m1 = 0.0f;
        if constexpr (Module(E0)) m0 = ZeroSiNonFini(t0.v[i] * t0.mul + t0.add);
        if constexpr (Module(E1)) m1 = ZeroSiNonFini(t1.v[i] * t1.mul + t1.add);
        x = Etage<E0>(x, g0, g0, m0);
        x = Etage<E1>(x, g1, g1, m1);
        o[i] = x;
    }
}

template <class A, EEtageVca E0> void ChaineSeconde(const stChaineVca& c)
{
    switch (c.etages[1].e)
    {
    case EEtageVca::Aucun: ChaineEtages<A, E0, EEtageVca::Aucun>(c); break;
    case EEtageVca::Echelle: ChaineEtages<A, E0, EEtageVca::Echelle>(c); break;
    default: ChaineEtages<A, E0, EEtageVca::Additive>(c); break;
    }
}

template <class A> void Chaine(const stChaineVca& c)
{
    switch (c.etages[0].e)
    {
    case EEtageVca::Aucun: ChaineSeconde<A, EEtageVca::Aucun>(c); break;
    case EEtageVca::Echelle: ChaineSeconde<A, EEtageVca::Echelle>(c); break;
    case EEtageVca::Additive: ChaineSeconde<A, EEtageVca::Additive>(c); break;
    case EEtageVca::Produit: ChaineSeconde<A, EEtageVca::Produit>(c); break;
    }
}

// The C channels into the mix, each sample's sum in the channels' order.
template <class A, int C, bool kPremier> void PasseApports(const stApportVca* a, float* o, int n)
{
    constexpr int kC = C > 0 ? C : 1;
    const float* s[kC];
    float w[kC], g[kC];
    for (int k = 0; k < C; ++k)
    {
        s[k] = a[k].s;
        w[k] = a[k].w;
        g[k] = a[k].g;
    }
    auto vecteurs = [&](auto cible, int& i)
    {
        using tF = tFloats<decltype(cible)>;
        constexpr int kLargeur = static_cast<int>(tF::size);
        tF wv[kC], gv[kC];
        for (int k = 0; k < C; ++k)
        {
            wv[k] = tF(w[k]);
            gv[k] = tF(g[k]);
        }
        for (; i + kLargeur <= n; i += kLargeur)
        {
            tF x = kPremier ? tF(0.0f) : tF::load_unaligned(o + i);
            for (int k = 0; k < C; ++k)
                x = x + (tF::load_unaligned(s[k] + i) * wv[k]) * gv[k];
            x.store_unaligned(o + i);
        }
    };
    int i = 0;
    vecteurs(A{}, i);
    if constexpr (tFloats<A>::size > 4) vecteurs(xsimd::sse2{}, i);
    for (; i < n; ++i)
    {
        float x = kPremier ? 0.0f : o[i];
        for (int k = 0; k < C; ++k)
            x += s[k][i] * w[k] * g[k];
        o[i] = x;
    }
}

// The pass for nbr channels (0..kNbrApportsVcaMax), chosen at compile time.
template <class A, bool kPremier, int C = 0> void Apports(const stApportVca* a, int nbr, float* o, int n)
{
    if constexpr (C < kNbrApportsVcaMax)
        if (nbr > C)
        {
            Apports<A, kPremier, C + 1>(a, nbr, o, n);
            return;
        }
    PasseApports<A, C, kPremier>(a, o, n);
}

template <class A> void Mixe(const stApportVca* a, int nbr, float* o, int n, bool premier)
{
    if (premier)
        Apports<A, true>(a, nbr, o, n);
    else
        Apports<A, false>(a, nbr, o, n);
}

template <class A> stNoyauxVca Noyaux(const char* nom)
{
    stNoyauxVca k;
    k.nom = nom;
    k.chaine = &Chaine<A>;
    k.mixe = &Mixe<A>;
    return k;
}
} // namespace
} // namespace vca
