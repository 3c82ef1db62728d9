#pragma once
// The block form of the DC blocker (BloqueurDc.h) for one SIMD target, written once over xsimd batches and
// built in one translation unit per target (BloqueurDcSse2.cpp, BloqueurDcAvx2.cpp, with
// -ffp-contract=off: no fused product and sum). Four lanes run a group of eight samples in two vectors,
// eight lanes in one, with the same products and sums in the same order in every lane, so that every
// target gives the same bits. The helpers are always inlined: GCC kept the AVX2 build's prefix sum as a
// call inside the loop, spilling every vector the loop holds around it at each group.
#include "modules/ConversionsSimd.h"
#include "sources/BloqueurDc.h"
#include "sources/BloqueurDcCibles.h"

#include <xsimd/xsimd.hpp>

#include <cstdint>

namespace bloqueur_dc
{
template <class A> using tFloats = xsimd::batch<float, A>;
template <class A> using tDoubles = xsimd::batch<double, A>;

// Lane l takes lane l - k of its group of four (k = 1 or 2), and 0 where there is none: the shift of
// SSE2's _mm_slli_si128 within each 128-bit half.
template <class A, int k> [[gnu::always_inline]] inline tFloats<A> DecaleDansQuatre(tFloats<A> x)
{
    if constexpr (tFloats<A>::size == 4)
    {
        using tIndices =
            xsimd::batch_constant<xsimd::batch<uint32_t, A>, 0, 0, k == 1 ? 1 : 0, k == 1 ? 2 : 1>;
        using tGarde = xsimd::batch_bool_constant<tFloats<A>, false, k == 1, true, true>;
        return xsimd::select(tGarde{}, xsimd::swizzle(x, tIndices{}), tFloats<A>(0.0f));
    }
    else
    {
        using tIndices = xsimd::batch_constant<xsimd::batch<uint32_t, A>, 0, 0, k == 1 ? 1 : 0,
                                               k == 1 ? 2 : 1, 4, 4, k == 1 ? 5 : 4, k == 1 ? 6 : 5>;
        using tGarde =
            xsimd::batch_bool_constant<tFloats<A>, false, k == 1, true, true, false, k == 1, true, true>;
        return xsimd::select(tGarde{}, xsimd::swizzle(x, tIndices{}), tFloats<A>(0.0f));
    }
}

// Every lane takes lane l.
template <class A, uint32_t l> [[gnu::always_inline]] inline tFloats<A> Partout(tFloats<A> x)
{
    if constexpr (tFloats<A>::size == 4)
        return xsimd::swizzle(x, xsimd::batch_constant<xsimd::batch<uint32_t, A>, l, l, l, l>{});
    else
        return xsimd::swizzle(x, xsimd::batch_constant<xsimd::batch<uint32_t, A>, l, l, l, l, l, l, l, l>{});
}

// c(j) = sum over i <= j of a^(j-i) b v(i) in each group of four lanes: b v, then c += a x (c one lane
// up), then c += a^2 x (c two lanes up).
template <class A>
[[gnu::always_inline]] inline tFloats<A> SommePrefixe(tFloats<A> v, tFloats<A> b, tFloats<A> a, tFloats<A> a2)
{
    tFloats<A> c = b * v;
    c = c + a * DecaleDansQuatre<A, 1>(c);
    return c + a2 * DecaleDansQuatre<A, 2>(c);
}

// The filter's inputs: floats as they stand, or the saw's wave v = 2 x onde - 0.5 rounded to float.
struct stEntreeFloat
{
    const float* x;
    template <class A> tFloats<A> Vecteur(int i) const { return tFloats<A>::load_unaligned(x + i); }
    float Un(int i) const { return x[i]; }
};

struct stEntreeOnde
{
    const double* onde;
    template <class A> tFloats<A> Vecteur(int i) const
    {
        constexpr int m = static_cast<int>(tDoubles<A>::size);
        const tDoubles<A> demi(0.5);
        tDoubles<A> x0 = tDoubles<A>::load_unaligned(onde + i),
                    x1 = tDoubles<A>::load_unaligned(onde + i + m);
        x0 = (x0 + x0) - demi;
        x1 = (x1 + x1) - demi;
        return simd::Arrondit(x0, x1);
    }
    float Un(int i) const { return static_cast<float>(2.0 * onde[i] - 0.5); }
};

// The saw's wave as above, each entry read setting another one of the ring, `nettoie` entries further, to 0.
struct stEntreeOndeNettoie
{
    const double* onde;
    double* nettoie;
    template <class A> tFloats<A> Vecteur(int i) const
    {
        constexpr int m = static_cast<int>(tDoubles<A>::size);
        tDoubles<A>(0.0).store_unaligned(nettoie + i);
        tDoubles<A>(0.0).store_unaligned(nettoie + i + m);
        return stEntreeOnde{onde}.Vecteur<A>(i);
    }
    float Un(int i) const
    {
        nettoie[i] = 0.0;
        return stEntreeOnde{onde}.Un(i);
    }
};

template <class A, typename Entree>
void Blocs(Entree entree, float* y, int n, const stCoefsBloqueurDc& c, float& etat)
{
    using tF = tFloats<A>;
    using tF4 = tFloats<xsimd::sse2>;
    const float a = c.a, b = c.b;
    const tF4 va4(a), va24(c.a2), vb4(b);
    const tF4 puissances4 = tF4::load_unaligned(c.puissances); // a^(j+1), j = 0..3
    tF4 e4(etat);
    int i = 0;
    if constexpr (tF::size == 4)
    {
        const tF4 puissances8 = tF4::load_unaligned(c.puissances + 4); // a^(j+1), j = 4..7
        for (; i + 8 <= n; i += 8)
        {
            const tF4 v0 = entree.template Vecteur<A>(i), v1 = entree.template Vecteur<A>(i + 4);
            const tF4 c0 = SommePrefixe<A>(v0, vb4, va4, va24);
            const tF4 c1 = SommePrefixe<A>(v1, vb4, va4, va24) + puissances4 * Partout<A, 3>(c0);
            const tF4 e0 = puissances4 * e4 + c0;
            const tF4 e1 = puissances8 * e4 + c1;
            (v0 - e0).store_unaligned(y + i);
            (v1 - e1).store_unaligned(y + i + 4);
            e4 = Partout<A, 3>(e1);
        }
    }
    else
    {
        // One vector holds the group of eight: its upper four lanes add the lower group's last c, then
        // every lane a^(j+1) times the state before the group.
        using tHaut = xsimd::batch_bool_constant<tF, false, false, false, false, true, true, true, true>;
        const tF va(a), va2(c.a2), vb(b);
        const tF puissances = tF::load_unaligned(c.puissances); // a^(j+1), j = 0..7
        const tF puissancesDeuxFois = xsimd::swizzle(
            puissances, xsimd::batch_constant<xsimd::batch<uint32_t, A>, 0, 1, 2, 3, 0, 1, 2, 3>{});
        tF e(etat);
        for (; i + 8 <= n; i += 8)
        {
            const tF v = entree.template Vecteur<A>(i);
            tF s = SommePrefixe<A>(v, vb, va, va2);
            s = xsimd::select(tHaut{}, s + puissancesDeuxFois * Partout<A, 3>(s), s);
            const tF en = puissances * e + s;
            (v - en).store_unaligned(y + i);
            e = Partout<A, 7>(en);
        }
        e4 = tF4(e.get(0));
    }
    if (i + 4 <= n)
    {
        const tF4 v0 = entree.template Vecteur<xsimd::sse2>(i);
        const tF4 e0 = puissances4 * e4 + SommePrefixe<xsimd::sse2>(v0, vb4, va4, va24);
        (v0 - e0).store_unaligned(y + i);
        e4 = Partout<xsimd::sse2, 3>(e0);
        i += 4;
    }
    float s = e4.get(0);
    for (; i < n; ++i)
    {
        const float v = entree.Un(i);
        s = a * s + b * v;
        y[i] = v - s;
    }
    etat = s;
}

template <class A> stNoyauxBloqueurDc Noyaux(const char* nom)
{
    stNoyauxBloqueurDc k;
    k.nom = nom;
    k.blocs = [](float* x, int n, const stCoefsBloqueurDc& c, float& etat)
    { Blocs<A>(stEntreeFloat{x}, x, n, c, etat); };
    k.onde = [](const double* onde, float* y, int n, const stCoefsBloqueurDc& c, float& etat)
    { Blocs<A>(stEntreeOnde{onde}, y, n, c, etat); };
    k.ondeNettoie = [](const double* onde, double* nettoie, float* y, int n, const stCoefsBloqueurDc& c,
                       float& etat) {
        Blocs<A>(stEntreeOndeNettoie{onde, nettoie}, y, n, c, etat);
    };
    return k;
}
} // namespace bloqueur_dc
