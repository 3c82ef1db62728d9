#pragma once
// The delay's one-pass block (CDelai, Delai.h) for one SIMD target, written once over xsimd batches and built
// in one translation unit per target (DelaiSse2.cpp, DelaiAvx2.cpp, with -ffp-contract=off: no fused
// product and sum). Each lane is one sample of one side: four samples a vector with SSE2, eight with AVX2,
// the same products and sums in the same order in every lane, and the feedback low-pass four samples at a
// time in every target (two steps a vector with AVX2), so that every target gives the same bits. A block's
// samples that fill no whole vector run four at a time, its last ones one by one.
#include "effects/DelaiCibles.h"
#include "modules/Numerique.h"

#include <xsimd/xsimd.hpp>

#include <emmintrin.h>

#include <cmath>

namespace delai
{
// Of internal linkage in each target's translation unit: what DelaiAvx2.cpp builds with -mavx2 must never
// stand in, at link time, for the baseline's.
namespace
{
constexpr float kLimiteLineaire = 2.0f;
constexpr float kSeuilEtat = 1e-30f; // below it a state or a write is flushed to 0

// Linear up to 2, then bending smoothly toward 4.
inline float Limite(float x)
{
    const float a = std::fabs(x);
    if (a <= kLimiteLineaire) return x;
    const float e = a - kLimiteLineaire;
    const float y = kLimiteLineaire + e / (1.0f + e / kLimiteLineaire);
    return x < 0.0f ? -y : y;
}

// Limite in every lane (the same values); the divisions only when a lane passes the linear range.
template <class A> inline xsimd::batch<float, A> LimiteLanes(xsimd::batch<float, A> x)
{
    using tF = xsimd::batch<float, A>;
    const tF lineaire(kLimiteLineaire);
    const tF a = xsimd::abs(x);
    const auto auDela = a > lineaire;
    if (!xsimd::any(auDela)) return x;
    const tF e = a - lineaire;
    const tF y = lineaire + e / (tF(1.0f) + e / lineaire);
    return xsimd::select(auDela, y | (x & tF(-0.0f)), x);
}

// x in the lanes where a is not below s (a NaN included), 0 elsewhere: one comparison and one mask.
inline xsimd::batch<float, xsimd::sse2> Garde(xsimd::batch<float, xsimd::sse2> x,
                                              xsimd::batch<float, xsimd::sse2> a,
                                              xsimd::batch<float, xsimd::sse2> s)
{
    return _mm_and_ps(x, _mm_cmpnlt_ps(a, s));
}

// x in the lanes where a is below s, 0 elsewhere (a NaN included).
inline xsimd::batch<float, xsimd::sse2> GardeSous(xsimd::batch<float, xsimd::sse2> x,
                                                  xsimd::batch<float, xsimd::sse2> a,
                                                  xsimd::batch<float, xsimd::sse2> s)
{
    return _mm_and_ps(x, _mm_cmplt_ps(a, s));
}

#if XSIMD_WITH_AVX2
inline xsimd::batch<float, xsimd::avx2> Garde(xsimd::batch<float, xsimd::avx2> x,
                                              xsimd::batch<float, xsimd::avx2> a,
                                              xsimd::batch<float, xsimd::avx2> s)
{
    return _mm256_and_ps(x, _mm256_cmp_ps(a, s, _CMP_NLT_UQ));
}

inline xsimd::batch<float, xsimd::avx2> GardeSous(xsimd::batch<float, xsimd::avx2> x,
                                                  xsimd::batch<float, xsimd::avx2> a,
                                                  xsimd::batch<float, xsimd::avx2> s)
{
    return _mm256_and_ps(x, _mm256_cmp_ps(a, s, _CMP_LT_OQ));
}
#endif

// The low-pass over a vector of the target, four lanes at a time.
inline xsimd::batch<float, xsimd::sse2> PasseBasLanes(const stUnPoleQuatre& p,
                                                      xsimd::batch<float, xsimd::sse2> x, __m128& etat)
{
    return p(__m128(x), etat);
}

#if XSIMD_WITH_AVX2
inline xsimd::batch<float, xsimd::avx2> PasseBasLanes(const stUnPoleQuatre& p,
                                                      xsimd::batch<float, xsimd::avx2> x, __m128& etat)
{
    const __m256 v = x;
    const __m128 bas = p(_mm256_castps256_ps128(v), etat);
    return _mm256_set_m128(p(_mm256_extractf128_ps(v, 1), etat), bas);
}
#endif

// The block's description in registers of the target, read field by field (a copy of the whole record
// would read it in wider pieces than it was written, which the processor cannot forward, and the writes
// through its pointers could otherwise alias it).
template <class A> struct stLanes
{
    using tF = xsimd::batch<float, A>;
    explicit stLanes(const stBlocDelai& b) : mouille(b.wet), sec(1.0f - b.wet)
    {
        for (int k = 0; k < 2; ++k)
        {
            const stBlocDelai::stCote& c = b.cotes[k];
            lecture[k] = c.lecture;
            ecriture[k] = c.ecriture;
            entree[k] = c.entree;
            sortie[k] = c.sortie;
            for (int t = 0; t < 4; ++t)
                poids[k][t] = tF(c.poids[t]);
            feedback[k] = tF(c.feedback);
            croise[k] = tF(c.croise);
        }
    }
    const float* lecture[2];
    float* ecriture[2];
    const float* entree[2];
    float* sortie[2];
    tF poids[2][4], feedback[2], croise[2];
    tF mouille, sec;
};

// The samples i .. i + width - 1 of the block, both sides; lus gets the reads, forts the lanes of the writes
// at or above the silence level.
template <class A>
[[gnu::always_inline]] inline void Groupe(const stLanes<A>& l, const stUnPoleQuatre& passeBas,
                                          __m128 (&etats)[2], xsimd::batch_bool<float, A> (&forts)[2],
                                          xsimd::batch<float, A> (&lus)[2], int i)
{
    using tF = xsimd::batch<float, A>;
    const tF seuilEtat(kSeuilEtat), seuilSilence(kSeuilSilence);
    tF x[2];
    for (int k = 0; k < 2; ++k)
    {
        const float* t = l.lecture[k] + i;
        const tF v = l.poids[k][0] * tF::load_unaligned(t + 1) + l.poids[k][1] * tF::load_unaligned(t) +
                     l.poids[k][2] * tF::load_unaligned(t - 1) + l.poids[k][3] * tF::load_unaligned(t - 2);
        // Interpolating a fading tail can cancel down to denormals.
        lus[k] = Garde(v, xsimd::abs(v), seuilEtat);
        const tF e = tF::load_unaligned(l.entree[k] + i);
        x[k] = GardeSous(e, xsimd::abs(e), tF(INFINITY));
    }
    for (int k = 0; k < 2; ++k)
    {
        const tF retour = l.feedback[k] * lus[k] + l.croise[k] * lus[1 - k];
        const tF v = LimiteLanes<A>(x[k] + PasseBasLanes(passeBas, retour, etats[k]));
        const tF a = xsimd::abs(v);
        forts[k] = forts[k] | (a >= seuilSilence);
        Garde(v, a, seuilEtat).store_unaligned(l.ecriture[k] + i); // a NaN is kept
    }
    for (int k = 0; k < 2; ++k)
        (l.mouille * lus[k] + l.sec * x[k]).store_unaligned(l.sortie[k] + i);
}

// The whole block: vectors of the target, a group of four, then the last samples one by one.
template <class A> void Bloc(stBlocDelai& b)
{
    const stUnPoleQuatre passeBas(b.coefPasseBas);
    __m128 etats[2] = {_mm_set1_ps(b.cotes[0].passeBas), _mm_set1_ps(b.cotes[1].passeBas)};
    bool fort[2] = {false, false};
    float derniere[2] = {0.0f, 0.0f};
    const int len = b.len;
    int i = 0;
    auto vecteurs = [&](auto cible, int largeur)
    {
        using tA = decltype(cible);
        const stLanes<tA> l(b);
        xsimd::batch_bool<float, tA> forts[2] = {xsimd::batch_bool<float, tA>(false),
                                                 xsimd::batch_bool<float, tA>(false)};
        xsimd::batch<float, tA> lus[2];
        bool lu = false;
        for (; i + largeur <= len; i += largeur, lu = true)
            Groupe<tA>(l, passeBas, etats, forts, lus, i);
        for (int k = 0; lu && k < 2; ++k)
        {
            alignas(32) float dernieres[8];
            lus[k].store_aligned(dernieres);
            derniere[k] = dernieres[largeur - 1];
            fort[k] = fort[k] || xsimd::any(forts[k]);
        }
    };
    vecteurs(A{}, static_cast<int>(xsimd::batch<float, A>::size));
    if constexpr (xsimd::batch<float, A>::size > 4)
        if (i + 4 <= len) vecteurs(xsimd::sse2{}, 4);
    float etat[2] = {_mm_cvtss_f32(etats[0]), _mm_cvtss_f32(etats[1])};
    for (; i < len; ++i)
    {
        float x[2];
        for (int k = 0; k < 2; ++k)
        {
            const stBlocDelai::stCote& c = b.cotes[k];
            const float* t = c.lecture + i;
            const float v = c.poids[0] * t[1] + c.poids[1] * t[0] + c.poids[2] * t[-1] + c.poids[3] * t[-2];
            derniere[k] = std::fabs(v) < kSeuilEtat ? 0.0f : v;
            x[k] = std::isfinite(c.entree[i]) ? c.entree[i] : 0.0f;
        }
        for (int k = 0; k < 2; ++k)
        {
            const stBlocDelai::stCote& c = b.cotes[k];
            const float v =
                Limite(x[k] + passeBas(c.feedback * derniere[k] + c.croise * derniere[1 - k], etat[k]));
            const float a = std::fabs(v);
            c.ecriture[i] = a < kSeuilEtat ? 0.0f : v;
            fort[k] |= a >= kSeuilSilence;
        }
        for (int k = 0; k < 2; ++k)
            b.cotes[k].sortie[i] = b.wet * derniere[k] + (1.0f - b.wet) * x[k];
    }
    for (int k = 0; k < 2; ++k)
    {
        b.cotes[k].passeBas = etat[k];
        b.cotes[k].fort = fort[k];
        b.cotes[k].derniere = derniere[k];
    }
}

template <class A> stNoyauxDelai Noyaux(const char* nom)
{
    stNoyauxDelai k;
    k.nom = nom;
    k.bloc = &Bloc<A>;
    return k;
}
} // namespace
} // namespace delai
