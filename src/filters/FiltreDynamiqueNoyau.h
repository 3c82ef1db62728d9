#pragma once
// The ladders of several voices side by side (CFiltreDynamique::TraitementGroupe) for one SIMD target,
// written once over xsimd batches and built in one translation unit per target (FiltreDynamiqueSse2.cpp,
// FiltreDynamiqueAvx2.cpp, with -ffp-contract=off: no fused product and sum): the moving oversampled ladders
// in doubles, two lanes a vector with SSE2, four with AVX2, up to four vectors side by side so that their
// serial chains overlap; the moving ladders at the rate and the held ladders' loop over a block of voices
// (LadderFixeVoix) in floats, four lanes a vector with SSE2, eight with AVX2 (four voices take SSE2's vector
// there too). Each lane is one
// voice and runs the single voice's step (FiltreDynamiquePas.h), the same products and sums in the same
// order, so that every target and every width gives the bits of the voice alone.
// The same units hold each filter's frame work along its samples, one sample a lane (four float lanes with
// SSE2, eight with AVX2): the cutoffs, the moving ladders' coefficients and the output stage, each lane the
// scalar form's operations in their order.
#include "filters/FiltreDynamiqueCibles.h"
#include "filters/FiltreDynamiquePas.h"

#include <xsimd/xsimd.hpp>

#include <algorithm>
#include <cstdint>
#include <emmintrin.h>
#include <type_traits>

namespace filtreDynamique
{
// Of internal linkage in each target's translation unit (see FiltreDynamiquePas.h).
namespace
{
template <class A> using tDoubles = xsimd::batch<double, A>;
// The compiler's vector type under a batch (__m128d, __m256d): it takes the arithmetic operators lane by lane
// (addpd, subpd, mulpd), and the arrays of it stay in registers where arrays of batches went through memory.
template <class A> using tRegistre = typename tDoubles<A>::register_type;

// N vectors of voices, voice W p + l in lane l of vector p (W lanes a vector), of doubles (the moving
// oversampled ladders) or floats (the held ladders).
template <class A, int N, typename E = double> struct CPaquet
{
    typename xsimd::batch<E, A>::register_type v[N];
};
template <class A, int N, typename E = double, typename F>
[[gnu::always_inline]] inline CPaquet<A, N, E> ParPaquet(F f)
{
    CPaquet<A, N, E> r;
    for (int p = 0; p < N; ++p)
        r.v[p] = f(p);
    return r;
}
template <class A, int N, typename E>
[[gnu::always_inline]] inline CPaquet<A, N, E> operator+(CPaquet<A, N, E> a, CPaquet<A, N, E> b)
{
    return ParPaquet<A, N, E>([&](int p) { return a.v[p] + b.v[p]; });
}
template <class A, int N, typename E>
[[gnu::always_inline]] inline CPaquet<A, N, E> operator-(CPaquet<A, N, E> a, CPaquet<A, N, E> b)
{
    return ParPaquet<A, N, E>([&](int p) { return a.v[p] - b.v[p]; });
}
template <class A, int N, typename E>
[[gnu::always_inline]] inline CPaquet<A, N, E> operator*(CPaquet<A, N, E> a, CPaquet<A, N, E> b)
{
    return ParPaquet<A, N, E>([&](int p) { return a.v[p] * b.v[p]; });
}

// CSaturateur's Doux in lanes of doubles (the moving oversampled ladders) or floats (the moving ladders at
// the rate): xsimd's max and min are maxpd and minpd (maxps, minps), which return their second operand on a
// NaN, as the comparisons of the single voice's form do.
template <class A, int N, typename E> struct stArith<CPaquet<A, N, E>>
{
    using B = xsimd::batch<E, A>;
    using R = typename B::register_type;
    static CPaquet<A, N, E> De(float c)
    {
        return ParPaquet<A, N, E>([c](int) { return R(B(static_cast<E>(c))); });
    }
    static CPaquet<A, N, E> Doux(CPaquet<A, N, E> z)
    {
        const B genou(static_cast<E>(CSaturateur::kGenou));
        const CPaquet<A, N, E> c =
            ParPaquet<A, N, E>([&](int p) { return R(xsimd::min(genou, xsimd::max(-genou, B(z.v[p])))); });
        const CPaquet<A, N, E> c2 = c * c;
        return c + (c * c2) * (c2 * De(CSaturateur::kC5) - De(CSaturateur::kC3));
    }
};

// The oversampled steps i .. i + 3 of the W voices x[0 .. W - 1], widened: r[m] holds step i + m.
template <class A> void LitQuatre(const float* const* x, int i, tRegistre<A> (&r)[4]);
// Their outputs y[m] of step i + m, narrowed, back into the frames.
template <class A> void EcritQuatre(float* const* x, int i, const tRegistre<A> (&y)[4]);
// Entry j of the W voices' arrays a[0 .. W - 1], widened.
template <class A> tRegistre<A> LitUn(const float* const* a, int j);

// Samples i .. i + 3 of the four frames x[0 .. 3] through a 4 x 4 transpose: r[m] sample i + m of each frame.
[[gnu::always_inline]] inline void LitTransposes(const float* const* x, int i, __m128 (&r)[4])
{
    __m128 r0 = _mm_loadu_ps(x[0] + i), r1 = _mm_loadu_ps(x[1] + i);
    __m128 r2 = _mm_loadu_ps(x[2] + i), r3 = _mm_loadu_ps(x[3] + i);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    r[0] = r0, r[1] = r1, r[2] = r2, r[3] = r3;
}
// The other way: y[m] sample i + m of each frame, written back through the transpose.
[[gnu::always_inline]] inline void EcritTransposes(float* const* x, int i, const __m128 (&y)[4])
{
    __m128 r0 = y[0], r1 = y[1], r2 = y[2], r3 = y[3];
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    _mm_storeu_ps(x[0] + i, r0);
    _mm_storeu_ps(x[1] + i, r1);
    _mm_storeu_ps(x[2] + i, r2);
    _mm_storeu_ps(x[3] + i, r3);
}

template <>
[[gnu::always_inline]] inline void LitQuatre<xsimd::sse2>(const float* const* x, int i,
                                                          tRegistre<xsimd::sse2> (&r)[4])
{
    const __m128 u = _mm_loadu_ps(x[0] + i), v = _mm_loadu_ps(x[1] + i);
    const __m128 bas = _mm_unpacklo_ps(u, v), haut = _mm_unpackhi_ps(u, v);
    r[0] = _mm_cvtps_pd(bas);
    r[1] = _mm_cvtps_pd(_mm_movehl_ps(bas, bas));
    r[2] = _mm_cvtps_pd(haut);
    r[3] = _mm_cvtps_pd(_mm_movehl_ps(haut, haut));
}

template <>
[[gnu::always_inline]] inline void EcritQuatre<xsimd::sse2>(float* const* x, int i,
                                                            const tRegistre<xsimd::sse2> (&y)[4])
{
    const __m128 y01 = _mm_movelh_ps(_mm_cvtpd_ps(y[0]), _mm_cvtpd_ps(y[1]));
    const __m128 y23 = _mm_movelh_ps(_mm_cvtpd_ps(y[2]), _mm_cvtpd_ps(y[3]));
    _mm_storeu_ps(x[0] + i, _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(2, 0, 2, 0)));
    _mm_storeu_ps(x[1] + i, _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(3, 1, 3, 1)));
}

template <>
[[gnu::always_inline]] inline tRegistre<xsimd::sse2> LitUn<xsimd::sse2>(const float* const* a, int j)
{
    return _mm_setr_pd(a[0][j], a[1][j]);
}

#if XSIMD_WITH_AVX2
// Four steps of four voices through a 4 x 4 transpose, each row then widened to four doubles.
template <>
[[gnu::always_inline]] inline void LitQuatre<xsimd::avx2>(const float* const* x, int i,
                                                          tRegistre<xsimd::avx2> (&r)[4])
{
    __m128 v[4];
    LitTransposes(x, i, v);
    for (int m = 0; m < 4; ++m)
        r[m] = _mm256_cvtps_pd(v[m]);
}

template <>
[[gnu::always_inline]] inline void EcritQuatre<xsimd::avx2>(float* const* x, int i,
                                                            const tRegistre<xsimd::avx2> (&y)[4])
{
    const __m128 v[4] = {_mm256_cvtpd_ps(y[0]), _mm256_cvtpd_ps(y[1]), _mm256_cvtpd_ps(y[2]),
                         _mm256_cvtpd_ps(y[3])};
    EcritTransposes(x, i, v);
}

template <>
[[gnu::always_inline]] inline tRegistre<xsimd::avx2> LitUn<xsimd::avx2>(const float* const* a, int j)
{
    return _mm256_cvtps_pd(_mm_setr_ps(a[0][j], a[1][j], a[2][j], a[3][j]));
}
#endif

// The stages' states s[k][j] of the W N voices into e[j], voice W p + l in lane l of vector p (W lanes a
// vector), and back.
template <class A, int N, typename E>
[[gnu::always_inline]] inline void ChargeEtats(const E* const* s, CPaquet<A, N, E> (&e)[4])
{
    constexpr int W = static_cast<int>(xsimd::batch<E, A>::size);
    for (int j = 0; j < 4; ++j)
        for (int p = 0; p < N; ++p)
        {
            alignas(32) E v[W];
            for (int l = 0; l < W; ++l)
                v[l] = s[W * p + l][j];
            e[j].v[p] = xsimd::batch<E, A>::load_aligned(v);
        }
}
template <class A, int N, typename E>
[[gnu::always_inline]] inline void RendEtats(const CPaquet<A, N, E> (&e)[4], E* const* s)
{
    constexpr int W = static_cast<int>(xsimd::batch<E, A>::size);
    for (int j = 0; j < 4; ++j)
        for (int p = 0; p < N; ++p)
        {
            alignas(32) E v[W];
            xsimd::batch<E, A>(e[j].v[p]).store_aligned(v);
            for (int l = 0; l < W; ++l)
                s[W * p + l][j] = v[l];
        }
}

// The moving oversampled ladders of W N voices (stNoyauxFiltreDynamique::ladders tells the arguments).
template <class A, int N>
void Ladders(float* const* x, const float* const* gains, const float* const* ks, const float* const* comp,
             int n, double* const* s)
{
    static_assert(kFacteurHaut == 4, "a sample at the rate makes one group of four steps");
    constexpr int W = static_cast<int>(tDoubles<A>::size);
    using T = CPaquet<A, N>;
    T e[4];
    ChargeEtats(s, e);
    for (int i = 0; i + 4 <= n; i += 4)
    {
        const int j = i / 4;
        auto lit1 = [j](const float* const* a)
        { return ParPaquet<A, N>([&](int p) { return LitUn<A>(a + W * p, j); }); };
        const stPasLadder<T> k = PasCoefs(lit1(gains), lit1(ks), lit1(comp));
        T xi[4];
        for (int p = 0; p < N; ++p)
        {
            tRegistre<A> r[4];
            LitQuatre<A>(x + W * p, i, r);
            for (int m = 0; m < 4; ++m)
                xi[m].v[p] = r[m];
        }
        for (int m = 0; m < 4; ++m)
            xi[m] = PasLadderVariable<T>(e, xi[m], k);
        for (int p = 0; p < N; ++p)
        {
            const tRegistre<A> y[4] = {xi[0].v[p], xi[1].v[p], xi[2].v[p], xi[3].v[p]};
            EcritQuatre<A>(x + W * p, i, y);
        }
    }
    RendEtats(e, s);
}

// The moving ladder's coefficients of one vector of samples (stNoyauxFiltreDynamique::coefs): each lane the
// operations of GainEtage (TanPiFraction's clamp as selects, a NaN giving 0) and of the single sample's form,
// in their order.
template <class A> struct stCoefsLanes
{
    xsimd::batch<float, A> G, ks, comp, echelle;
};
template <class A>
[[gnu::always_inline]] inline stCoefsLanes<A> CoefsLanes(xsimd::batch<float, A> f,
                                                         xsimd::batch<float, A> reso, float echelleF)
{
    using B = xsimd::batch<float, A>;
    using namespace tangente;
    const B zero(0.0f), un(1.0f), haut(kMax);
    B x = f * B(echelleF);
    x = xsimd::select(x > zero, x, zero);
    x = xsimd::select(x > haut, haut, x);
    const B t = x * B(kPiFloat);
    const B t2 = t * t;
    const B num = t * (un + t2 * (B(kN1) + t2 * (B(kN2) - t2 * B(kN3))));
    const B den = un + t2 * (B(kD1) + t2 * (B(kD2) - t2 * B(kD3)));
    stCoefsLanes<A> c;
    c.G = num / (num + den);
    const B G2 = c.G * c.G;
    const B kf = B(kFacteurBoucle) * reso;
    const B invD = un / (un + kf * G2 * G2);
    const B invA(1.0f / kSaturationLadder);
    c.echelle = invD * invA;
    c.ks = kf * invD * invA;
    c.comp = un + B(kCompensation) * reso;
    return c;
}

template <class A>
void Coefs(const float* f, const float* reso, int n, float echelleF, float* gains, float* ks, float* comp,
           float* echelle, float* out)
{
    using B = xsimd::batch<float, A>;
    constexpr int W = static_cast<int>(B::size);
    auto ecrit = [&](int i, const stCoefsLanes<A>& c) __attribute__((always_inline))
    {
        c.G.store_unaligned(gains + i);
        c.ks.store_unaligned(ks + i);
        c.comp.store_unaligned(comp + i);
        c.echelle.store_unaligned(echelle != nullptr ? echelle + i : out + i);
    };
    // The samples i .. i + W - 1, the output's product among them (its input read here).
    auto lit = [&](int i) __attribute__((always_inline))
    {
        stCoefsLanes<A> c = CoefsLanes<A>(B::load_unaligned(f + i), B::load_unaligned(reso + i), echelleF);
        if (echelle == nullptr) c.echelle = B::load_unaligned(out + i) * c.echelle;
        return c;
    };
    if (n >= W)
    {
        // A frame of a vector or more ends with the vector of its last W samples, formed before any is
        // written: where it overlaps the last whole vector it writes the same values again.
        const stCoefsLanes<A> dernier = lit(n - W);
        for (int i = 0; i + W <= n; i += W)
            ecrit(i, lit(i));
        ecrit(n - W, dernier);
        return;
    }
    // A frame shorter than a vector in one vector whose other lanes are zeros, written back from a copy.
    alignas(64) float tf[W] = {}, tr[W] = {}, tg[W], tk[W], tc[W], te[W], to[W] = {};
    std::copy_n(f, n, tf);
    std::copy_n(reso, n, tr);
    if (echelle == nullptr) std::copy_n(out, n, to);
    const stCoefsLanes<A> c = CoefsLanes<A>(B::load_aligned(tf), B::load_aligned(tr), echelleF);
    c.G.store_aligned(tg);
    c.ks.store_aligned(tk);
    c.comp.store_aligned(tc);
    (echelle != nullptr ? c.echelle : B::load_aligned(to) * c.echelle).store_aligned(te);
    std::copy_n(tg, n, gains);
    std::copy_n(tk, n, ks);
    std::copy_n(tc, n, comp);
    std::copy_n(te, n, echelle != nullptr ? echelle : out);
}

// The cutoffs of one vector of samples (stNoyauxFiltreDynamique::frequences): each lane the operations of
// PuissanceDemiTon (its clamp as selects, a NaN giving -plage) when modulated, then of Borne (a NaN giving
// the lower bound) and the rate's inverse, in their order.
template <class A>
[[gnu::always_inline]] inline xsimd::batch<float, A>
FrequencesLanes(xsimd::batch<float, A> f, const float* mod, float plage, float frequenceMax, float invFe)
{
    using B = xsimd::batch<float, A>;
    using I = xsimd::batch<int32_t, A>;
    if (mod != nullptr)
    {
        const B haut(plage), bas(-plage), arrondi(kArrondiEntier);
        B s = B::load_unaligned(mod);
        s = xsimd::select(s > bas, s, bas);
        s = xsimd::select(s > haut, haut, s);
        const B y = s * B(kLog2DemiTon);
        const B n = (y + arrondi) - arrondi;
        const B r = y - n;
        constexpr const float(&c)[6] = kPuissanceDeux;
        const B p =
            B(1.0f) +
            r * (B(c[0]) + r * (B(c[1]) + r * (B(c[2]) + r * (B(c[3]) + r * (B(c[4]) + r * B(c[5]))))));
        const B deux = xsimd::bitwise_cast<B>((xsimd::to_int(n) + I(127)) << 23);
        f = f * (p * deux);
    }
    const B bas(kFrequenceMin), haut(frequenceMax);
    f = xsimd::select(f >= bas, xsimd::select(f > haut, haut, f), bas);
    return f * B(invFe);
}

// The frame's n cutoffs f (in place) times the modulation's powers (mod null: none), held and divided by the
// rate; their largest.
template <class A>
float Frequences(float* f, const float* mod, int n, float plage, float frequenceMax, float invFe)
{
    using B = xsimd::batch<float, A>;
    constexpr int W = static_cast<int>(B::size);
    auto lit = [&](int i) __attribute__((always_inline))
    {
        return FrequencesLanes<A>(B::load_unaligned(f + i), mod != nullptr ? mod + i : nullptr, plage,
                                  frequenceMax, invFe);
    };
    alignas(64) float t[W] = {}, tm[W] = {};
    if (n >= W)
    {
        // A frame of a vector or more ends with the vector of its last W samples, formed before any is
        // written: where it overlaps the last whole vector it writes the same values again.
        const B dernier = lit(n - W);
        B m = dernier;
        for (int i = 0; i + W <= n; i += W)
        {
            const B v = lit(i);
            v.store_unaligned(f + i);
            m = xsimd::max(m, v);
        }
        dernier.store_unaligned(f + n - W);
        m.store_aligned(t);
        return *std::max_element(t, t + W);
    }
    // A frame shorter than a vector in one vector whose other lanes are zeros, written back from a copy.
    std::copy_n(f, n, t);
    if (mod != nullptr) std::copy_n(mod, n, tm);
    FrequencesLanes<A>(B::load_aligned(t), mod != nullptr ? tm : nullptr, plage, frequenceMax, invFe)
        .store_aligned(t);
    std::copy_n(t, n, f);
    return *std::max_element(t, t + n);
}

// The output stage eight samples a vector (stNoyauxFiltreDynamique::sortie): a vector whose every sample lies
// in the arctangent's first range (or that takes no curve) runs the folded polynomial of the baseline's
// groups of four in its lanes; any other, and the frame's last n % 8 samples, go through the baseline
// (SortieQuatre), whose groups of four they are.
template <class A> bool SortieLanes(float* x, int n, const stEtageSortie& e)
{
    using B = xsimd::batch<float, A>;
    using I = xsimd::batch<int32_t, A>;
    constexpr int W = static_cast<int>(B::size);
    const B seuil(_mm_cvtss_f32(e.seuil)), gain(e.gainSeul), petit(kSeuilSortie), zero(0.0f);
    const B c1(_mm_cvtss_f32(e.c1)), c3(_mm_cvtss_f32(e.c3)), c5(_mm_cvtss_f32(e.c5));
    const B c7(_mm_cvtss_f32(e.c7)), c9(_mm_cvtss_f32(e.c9));
    const I exposant(0x7f800000);
    xsimd::batch_bool<int32_t, A> nonFini(false);
    bool reste = false;
    int i = 0;
    for (; i + W <= n; i += W)
    {
        B y = B::load_unaligned(x + i);
        if (!e.courbe)
            y = y * gain;
        else if (xsimd::all(xsimd::abs(y) <= seuil))
        {
            const B z = y * y;
            B p = c9 * z + c7;
            p = p * z + c5;
            p = p * z + c3;
            p = p * z + c1;
            y = y * p;
        }
        else
        {
            reste |= SortieQuatre(x + i, W, e);
            continue;
        }
        y = xsimd::select(xsimd::abs(y) < petit, zero, y); // a NaN kept
        if (e.verifie) nonFini = nonFini || ((xsimd::bitwise_cast<I>(y) & exposant) == exposant);
        y.store_unaligned(x + i);
    }
    if (i < n) reste |= SortieQuatre(x + i, n - i, e);
    return reste || xsimd::any(nonFini);
}

template <class A> using tFloats = xsimd::batch<float, A>;
template <class A> using tRegistreF = typename tFloats<A>::register_type;

// P vectors of voices in floats.
template <class A, int P> using CTenu = CPaquet<A, P, float>;
template <class A, int P, typename F> [[gnu::always_inline]] inline CTenu<A, P> ParTenu(F f)
{
    return ParPaquet<A, P, float>(f);
}

// CSaturateur::Genou on the loop: xsimd's max and min are maxps and minps, which return their second operand
// on a NaN, as the comparisons there do. One vector, whose loop waits on its sample-to-sample chain, tests
// its lanes against the knee and passes them unchanged when none lies beyond (a NaN fails both comparisons
// and passes, as through the clamp), so the predicted branch keeps the clamp off the chain; two vectors and
// more keep the clamp, where the instructions' throughput binds rather than the chain.
template <class A, int P> [[gnu::always_inline]] inline CTenu<A, P> GenouBoucle(CTenu<A, P> z)
{
    const tFloats<A> genou(CSaturateur::kGenou);
    if constexpr (P == 1)
    {
        const tFloats<A> v(z.v[0]);
        if (!xsimd::any((v < -genou) | (v > genou))) [[likely]]
            return z;
    }
    return ParTenu<A, P>(
        [&](int p) { return tRegistreF<A>(xsimd::min(genou, xsimd::max(-genou, tFloats<A>(z.v[p])))); });
}

// The arch whose vectors carry a block of L lanes: A's own, or SSE2's when L is narrower than A's vector.
template <class A, int L>
using tArchLanes = std::conditional_t<(L < static_cast<int>(tFloats<A>::size)), xsimd::sse2, A>;

// One block's loop of L lanes (stBoucleTenue): the coefficients and the states in registers.
template <class A, int L> struct CBoucleTenue
{
    static constexpr int W = static_cast<int>(tFloats<A>::size), P = L / W;
    static_assert(P * W == L, "a block fills its vectors");
    using T = CTenu<A, P>;

    explicit CBoucleTenue(const stBoucleTenue& b) : bloc(b.bloc)
    {
        auto ligne = [](const float* a)
        { return ParTenu<A, P>([&](int p) { return tRegistreF<A>(tFloats<A>::load_aligned(a + W * p)); }); };
        const float* c = b.coefs;
        k = {ligne(c),         ligne(c + L),     ligne(c + 2 * L), ligne(c + 3 * L), ligne(c + 4 * L),
             ligne(c + 5 * L), ligne(c + 6 * L), ligne(c + 7 * L), ligne(c + 8 * L)};
        for (int j = 0; j < 4; ++j)
            q[j] = ligne(b.q + j * L);
        t = ligne(b.t);
        c3 = ParTenu<A, P>([](int) { return tRegistreF<A>(tFloats<A>(CSaturateur::kC3)); });
        c5 = ParTenu<A, P>([](int) { return tRegistreF<A>(tFloats<A>(CSaturateur::kC5)); });
    }
    [[gnu::always_inline]] inline void Pas(int i)
    {
        const T suivant = ParTenu<A, P>(
            [&](int p) { return tRegistreF<A>(tFloats<A>::load_aligned(bloc + L * (i + 1) + W * p)); });
        const T y = PasLadderTenu(t, suivant, q, k, c3, c5);
        for (int p = 0; p < P; ++p)
            tFloats<A>(y.v[p]).store_aligned(bloc + L * i + W * p);
    }
    void Fin(const stBoucleTenue& b) const
    {
        auto range = [](const T& v, float* a)
        {
            for (int p = 0; p < P; ++p)
                tFloats<A>(v.v[p]).store_aligned(a + W * p);
        };
        for (int j = 0; j < 4; ++j)
            range(q[j], b.q + j * L);
        range(t, b.t);
    }

    float* bloc;
    stLadderTenu<T> k;
    T q[4], t, c3, c5;
};

// The loop over a block of L lanes (stNoyauxFiltreDynamique::tenus).
template <class A, int L> void Tenus(const stBoucleTenue& b)
{
    CBoucleTenue<tArchLanes<A, L>, L> a(b);
    for (int i = 0; i < b.m; ++i)
        a.Pas(i);
    a.Fin(b);
}

// The block of L lanes at the rate and, beside it, a block of four oversampled lanes (h, four steps a sample
// at the rate): the oversampled vector's chain, four times as long, has the room for the rate's steps.
template <class A, int L> void TenusHaut(const stBoucleTenue& b, const stBoucleTenue& h)
{
    static_assert(kFacteurHaut == 4, "a sample at the rate makes four oversampled steps");
    CBoucleTenue<tArchLanes<A, L>, L> a(b);
    CBoucleTenue<xsimd::sse2, 4> c(h);
    for (int i = 0; i < b.m; ++i)
    {
        a.Pas(i);
        for (int r = 0; r < 4; ++r)
            c.Pas(4 * i + r);
    }
    a.Fin(b);
    c.Fin(h);
}
// The moving ladders at the rate: four samples i .. i + 3 of the W voices x[0 .. W - 1], r[m] holding sample
// i + m of each voice in its lane (a 4 x 4 transpose; with AVX2 voices k and k + 4 share a register's two
// halves, which the same transpose within each half puts in their lanes); their outputs back into the frames
// the same way; entry j of the W voices' arrays a[0 .. W - 1].
template <class A> void LitQuatreRangs(const float* const* x, int i, tRegistreF<A> (&r)[4]);
template <class A> void EcritQuatreRangs(float* const* x, int i, const tRegistreF<A> (&y)[4]);
template <class A> tRegistreF<A> LitUnRang(const float* const* a, int j);

template <>
[[gnu::always_inline]] inline void LitQuatreRangs<xsimd::sse2>(const float* const* x, int i,
                                                               tRegistreF<xsimd::sse2> (&r)[4])
{
    LitTransposes(x, i, r);
}

template <>
[[gnu::always_inline]] inline void EcritQuatreRangs<xsimd::sse2>(float* const* x, int i,
                                                                 const tRegistreF<xsimd::sse2> (&y)[4])
{
    EcritTransposes(x, i, y);
}

template <>
[[gnu::always_inline]] inline tRegistreF<xsimd::sse2> LitUnRang<xsimd::sse2>(const float* const* a, int j)
{
    return _mm_setr_ps(a[0][j], a[1][j], a[2][j], a[3][j]);
}

#if XSIMD_WITH_AVX2
// The 4 x 4 transpose of r0 .. r3 within each 128-bit half.
[[gnu::always_inline]] inline void TransposeMoities(__m256& r0, __m256& r1, __m256& r2, __m256& r3)
{
    const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpackhi_ps(r0, r1);
    const __m256 t2 = _mm256_unpacklo_ps(r2, r3), t3 = _mm256_unpackhi_ps(r2, r3);
    r0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    r1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    r2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    r3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

template <>
[[gnu::always_inline]] inline void LitQuatreRangs<xsimd::avx2>(const float* const* x, int i,
                                                               tRegistreF<xsimd::avx2> (&r)[4])
{
    __m256 v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(x[k] + i)),
                                    _mm_loadu_ps(x[k + 4] + i), 1);
    TransposeMoities(v[0], v[1], v[2], v[3]);
    r[0] = v[0], r[1] = v[1], r[2] = v[2], r[3] = v[3];
}

template <>
[[gnu::always_inline]] inline void EcritQuatreRangs<xsimd::avx2>(float* const* x, int i,
                                                                 const tRegistreF<xsimd::avx2> (&y)[4])
{
    __m256 v[4] = {y[0], y[1], y[2], y[3]};
    TransposeMoities(v[0], v[1], v[2], v[3]);
    for (int k = 0; k < 4; ++k)
    {
        _mm_storeu_ps(x[k] + i, _mm256_castps256_ps128(v[k]));
        _mm_storeu_ps(x[k + 4] + i, _mm256_extractf128_ps(v[k], 1));
    }
}

template <>
[[gnu::always_inline]] inline tRegistreF<xsimd::avx2> LitUnRang<xsimd::avx2>(const float* const* a, int j)
{
    return _mm256_setr_ps(a[0][j], a[1][j], a[2][j], a[3][j], a[4][j], a[5][j], a[6][j], a[7][j]);
}
#endif

// The moving ladders at the rate of L voices (stNoyauxFiltreDynamique::mobiles tells the arguments), in
// vectors of A's width or of SSE2's when L is narrower; four samples at a time, the last n % 4 one at a time.
template <class A, int L>
void Mobiles(float* const* x, const float* const* gains, const float* const* ks, const float* const* comp,
             int n, float* const* s)
{
    using B = tArchLanes<A, L>;
    constexpr int W = static_cast<int>(tFloats<B>::size), P = L / W;
    static_assert(P * W == L, "the voices fill their vectors");
    using T = CTenu<B, P>;
    T e[4];
    ChargeEtats(s, e);
    auto lit4 = [](const float* const* a, int i, T(&r)[4])
    {
        for (int p = 0; p < P; ++p)
        {
            tRegistreF<B> q[4];
            LitQuatreRangs<B>(a + W * p, i, q);
            for (int m = 0; m < 4; ++m)
                r[m].v[p] = q[m];
        }
    };
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        T y[4], g[4], k[4], c[4];
        lit4(x, i, y);
        lit4(gains, i, g);
        lit4(ks, i, k);
        lit4(comp, i, c);
        for (int m = 0; m < 4; ++m)
            y[m] = PasLadderVariable<T>(e, y[m], PasCoefs(g[m], k[m], c[m]));
        for (int p = 0; p < P; ++p)
        {
            const tRegistreF<B> r[4] = {y[0].v[p], y[1].v[p], y[2].v[p], y[3].v[p]};
            EcritQuatreRangs<B>(x + W * p, i, r);
        }
    }
    for (; i < n; ++i)
    {
        auto lit1 = [i](const float* const* a)
        { return ParTenu<B, P>([&](int p) { return LitUnRang<B>(a + W * p, i); }); };
        const T y = PasLadderVariable<T>(e, lit1(x), PasCoefs(lit1(gains), lit1(ks), lit1(comp)));
        for (int p = 0; p < P; ++p)
        {
            alignas(32) float v[W];
            tFloats<B>(y.v[p]).store_aligned(v);
            for (int l = 0; l < W; ++l)
                x[W * p + l][i] = v[l];
        }
    }
    RendEtats(e, s);
}

template <class A> stNoyauxFiltreDynamique Noyaux(const char* nom)
{
    stNoyauxFiltreDynamique k;
    k.nom = nom;
    k.largeur = static_cast<int>(tDoubles<A>::size);
    k.ladders[0] = &Ladders<A, 1>;
    k.ladders[1] = &Ladders<A, 2>;
    k.ladders[2] = &Ladders<A, 3>;
    k.ladders[3] = &Ladders<A, 4>;
    k.mobiles[0] = &Mobiles<A, 4>;
    k.mobiles[1] = &Mobiles<A, 8>;
    k.mobiles[2] = &Mobiles<A, 16>;
    k.coefs = &Coefs<A>;
    k.frequences = &Frequences<A>;
    // With SSE2 the baseline's groups of four are the vectors already.
    if constexpr (sizeof(tDoubles<A>) == 16)
        k.sortie = &SortieQuatre;
    else
        k.sortie = &SortieLanes<A>;
    k.tenus[0] = &Tenus<A, 4>;
    k.tenus[1] = &Tenus<A, 8>;
    k.tenus[2] = &Tenus<A, 16>;
    k.tenusHaut[0] = &TenusHaut<A, 4>;
    k.tenusHaut[1] = &TenusHaut<A, 8>;
    k.tenusHaut[2] = &TenusHaut<A, 16>;
    return k;
}
} // namespace
} // namespace filtreDynamique
