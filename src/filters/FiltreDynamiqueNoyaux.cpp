// The kernels of CFiltreDynamique: the held ladder's coefficients, the output stage, the ladders for one
// voice and for voices in lanes, the drive before the filter, and the choice of the SIMD target whose kernels
// run the moving oversampled ladders in lanes (FiltreDynamiqueNoyau.h). A sample's step is one template for
// one voice and for lanes, so every lane computes what the single voice's kernel computes, bit for bit.
#include "filters/FiltreDynamiqueInterne.h"

#include "filters/FiltreDynamiqueCibles.h"
#include "filters/FiltreDynamiquePas.h"

#include "filters/Saturateur.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

namespace filtreDynamique
{
namespace
{
// Four consecutive samples of the frame (a group starting at a multiple of four); a sample that is not
// finite sets its lane of nonFini.
inline __m128 EtageSortie4(const stEtageSortie& e, __m128 y, __m128i& nonFini)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    if (!e.courbe)
        y = _mm_mul_ps(y, e.gain);
    else if (_mm_movemask_ps(_mm_cmple_ps(_mm_and_ps(y, absolu), e.seuil)) == 0xf)
    {
        const __m128 z = _mm_mul_ps(y, y);
        __m128 p = _mm_add_ps(_mm_mul_ps(e.c9, z), e.c7);
        p = _mm_add_ps(_mm_mul_ps(p, z), e.c5);
        p = _mm_add_ps(_mm_mul_ps(p, z), e.c3);
        p = _mm_add_ps(_mm_mul_ps(p, z), e.c1);
        y = _mm_mul_ps(y, p);
    }
    else
        y = _mm_mul_ps(CSaturateur::Atan4(_mm_mul_ps(e.d, y)), e.gain);
    y = _mm_and_ps(y, _mm_cmpnlt_ps(_mm_and_ps(y, absolu), _mm_set1_ps(kSeuilSortie)));
    if (e.verifie)
    {
        const __m128i exposant = _mm_set1_epi32(0x7f800000);
        nonFini =
            _mm_or_si128(nonFini, _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(y), exposant), exposant));
    }
    return y;
}

// One of the frame's last n % 4 samples.
inline float EtageSortie1(const stEtageSortie& e, float x, bool& nonFini)
{
    float y = e.courbe ? CSaturateur::Atan(e.dSeul * x) * e.gainSeul : x * e.gainSeul;
    if (std::fabs(y) < kSeuilSortie) y = 0.0f;
    nonFini |= (std::bit_cast<uint32_t>(y) & 0x7f800000u) == 0x7f800000u;
    return y;
}

// The values of one quantity for 4 N voices, voice 4 p + k in lane k of vector p. Several vectors side by
// side give the processor independent chains to overlap.
template <int N> struct CVoix
{
    __m128 v[N];
};
// The product of a lower triangle (by rows) and four states: the stages' states s of one voice into
// observer form (q = T s, with c.T) and back (s = T^-1 q, with c.Ti).
void Triangle(const float* T, const float e[4], float r[4])
{
    r[0] = T[0] * e[0];
    r[1] = T[1] * e[0] + T[2] * e[1];
    r[2] = (T[3] * e[0] + T[4] * e[1]) + T[5] * e[2];
    r[3] = (T[6] * e[0] + T[7] * e[1]) + (T[8] * e[2] + T[9] * e[3]);
}

// The states into observer form. At a low cutoff the first states are the stages' states times powers of
// 2 G, so a state that fades out would reach the denormal range there long before the stages' own states
// are flushed; a state in observer form below kSeuilEtatFiltre (a stage state far below -300 dB) starts
// the frame at 0 instead.
void VersObservateur(const stCoefsLadder& c, const float s[4], float q[4])
{
    Triangle(c.T, s, q);
    const __m128 v = _mm_loadu_ps(q);
    const __m128 petit = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), v), _mm_set1_ps(kSeuilEtatFiltre));
    _mm_storeu_ps(q, _mm_andnot_ps(petit, v));
}

// True when every d x[i] lies in the arctangent's first range (a NaN fails), so the drive stage can take
// the polynomial alone.
bool DrivePetit(const float* x, int n, float d)
{
    uint32_t hors = 0;
    for (int i = 0; i < n; ++i)
        hors |= std::fabs(d * x[i]) <= CSaturateur::kAtanPetit ? 0u : 1u;
    return hors == 0;
}

// x[i] = Atan(d x[i]) invNorm over a frame, four at a time.
void AtanTrame(float* x, int n, float d, float invNorm)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 v = CSaturateur::Atan4(_mm_mul_ps(_mm_set1_ps(d), _mm_loadu_ps(x + i)));
        _mm_storeu_ps(x + i, _mm_mul_ps(v, _mm_set1_ps(invNorm)));
    }
    for (; i < n; ++i)
        x[i] = CSaturateur::Atan(d * x[i]) * invNorm;
}
} // namespace

// The ladder: with the stage gain G = g / (1 + g), H = 1 - G, and the states s0..s3 of the four
// trapezoidal one-poles, each stage output is y_j = G^(j+1) uA + r_(j-1) (uA the loop input, r_(j-1) what
// the states give), and the feedback sum is r3 = C.s, C = H (G^3, G^2, G, 1). The loop solves
// uA = (x - kf r3) / (1 + kf G^4) before the saturator, in the saturator's units (divided by its scale
// A): t = x invD / A - ks r3 with ks = kf invD / A, uA = A Doux(t). Over one sample the states move as
// s' = E s + P u (u = Doux(t), E lower triangular with its diagonal d = 1 - 2 G, P_j = 2 A G^(j+1)).
//
// Held coefficients: the loop runs on the states in observer form, q_j = C N^(3-j) s with N = E - d I
// (strictly lower triangular, so N^4 = 0):
//   q0' = d q0 + b0 u,  q_j' = (d q_j + q_(j-1)) + b_j u,  b_j = C N^(3-j) P,
// with q3 = r3 the feedback sum itself. Each sample then costs eight products and seven additions for the
// states instead of a full triangular product and the two sums, and the next loop input
// t' = (x' invD / A - ks (d q3 + q2)) - ks b3 u waits on this sample's saturator through one product
// and one subtraction. The states are kept times comp, so the output is q3 + oU u. The frame starts by
// taking the states into this form (q = T s) and ends by taking them back (s = T^-1 q), both lower
// triangular, so the states between frames stay the stages' own (the moving ladder and the restarts
// read them as before).

stCoefsLadder CoefsLadder(float gain, float resonance)
{
    constexpr double A = kSaturationLadder;
    const double G = gain, H = 1.0 - G, d = 1.0 - 2.0 * G;
    const double kf = kFacteurBoucle * static_cast<double>(resonance);
    const double G2 = G * G, G4 = G2 * G2;
    const double invD = 1.0 / (1.0 + kf * G4);
    const double ks = kf * invD / A;
    const double comp = 1.0 + kCompensation * static_cast<double>(resonance);

    // Rows of T from q3 = C.s down, each the previous times N; b_j = row_j . P.
    const double P[4] = {2.0 * A * G, 2.0 * A * G2, 2.0 * A * G2 * G, 2.0 * A * G4};
    double N[4][4] = {};
    for (int j = 1; j < 4; ++j)
        for (int k = 0; k < j; ++k)
            N[j][k] = 2.0 * H * std::pow(G, j - k);
    double T[4][4] = {};
    double ligne[4] = {H * G2 * G, H * G2, H * G, H};
    double b[4];
    for (int j = 3; j >= 0; --j)
    {
        b[j] = 0.0;
        for (int k = 0; k < 4; ++k)
        {
            T[j][k] = ligne[k];
            b[j] += ligne[k] * P[k];
        }
        double suivante[4] = {};
        for (int m = 0; m < 4; ++m)
            for (int k = 0; k < 4; ++k)
                suivante[k] += ligne[m] * N[m][k];
        std::copy(std::begin(suivante), std::end(suivante), ligne);
    }
    // T^-1 by forward substitution (T is lower triangular: q_j reads s_0 .. s_j).
    double Ti[4][4] = {};
    for (int c = 0; c < 4; ++c)
        for (int j = c; j < 4; ++j)
        {
            double v = j == c ? 1.0 : 0.0;
            for (int k = c; k < j; ++k)
                v -= T[j][k] * Ti[k][c];
            Ti[j][c] = v / T[j][j];
        }

    // The states are kept times comp, so that q3 is the output's state part.
    stCoefsLadder c;
    c.echelle = static_cast<float>(invD / A);
    c.d = static_cast<float>(d);
    for (int j = 0; j < 4; ++j)
        c.b[j] = static_cast<float>(comp * b[j]);
    c.ks = static_cast<float>(ks / comp);
    c.kappa = static_cast<float>(ks * b[3]);
    c.oU = static_cast<float>(comp * A * G4);
    int e = 0;
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k <= j; ++k, ++e)
        {
            c.T[e] = static_cast<float>(comp * T[j][k]);
            c.Ti[e] = static_cast<float>(Ti[j][k] / comp);
        }
    return c;
}

stEtageSortie EtageSortie(const stCourbeSortie* c, float level)
{
    stEtageSortie e;
    e.courbe = c != nullptr;
    e.verifie = c == nullptr || !c->borne;
    e.dSeul = e.courbe ? c->d : 0.0f;
    e.gainSeul = e.courbe ? c->gain : level;
    e.d = _mm_set1_ps(e.dSeul);
    e.gain = _mm_set1_ps(e.gainSeul);
    e.seuil = _mm_set1_ps(e.courbe ? c->seuilPetit : 0.0f);
    e.c1 = _mm_set1_ps(e.courbe ? c->c1 : 0.0f);
    e.c3 = _mm_set1_ps(e.courbe ? c->c3 : 0.0f);
    e.c5 = _mm_set1_ps(e.courbe ? c->c5 : 0.0f);
    e.c7 = _mm_set1_ps(e.courbe ? c->c7 : 0.0f);
    e.c9 = _mm_set1_ps(e.courbe ? c->c9 : 0.0f);
    return e;
}

// The output stage over a frame, four samples at a time; true when a sample is not finite.
bool SortieQuatre(float* x, int n, const stEtageSortie& e)
{
    __m128i nonFini = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(x + i, EtageSortie4(e, _mm_loadu_ps(x + i), nonFini));
    bool reste = false;
    for (; i < n; ++i)
        x[i] = EtageSortie1(e, x[i], reste);
    return reste || _mm_movemask_epi8(nonFini) != 0;
}

bool SortieHuit(float* x4, int m, const stEtageSortie& e, float* hist, float* travail)
{
    constexpr int K = kDemiBandeHuit, H = kHistHuit, D = kRetardEtageHuit;
    constexpr int centre = H - D; // ext's index of x4's first output
    const float* b = kBrancheHuit;
    if ((!e.courbe || e.dSeul <= kDriveHuit) && m >= H)
    {
        // The curve at 4x alone: the frame is only delayed by D, in place, the history's last D samples in
        // front, its last H inputs kept.
        float tete[D];
        std::copy_n(hist + H - D, D, tete);
        std::copy_n(x4 + m - H, H, hist);
        std::copy_backward(x4, x4 + m - D, x4 + m);
        std::copy_n(tete, D, x4);
        return Sortie(x4, m, e);
    }
    float* ext = travail; // the history, then the frame
    float* mid = travail + H + m;
    std::copy_n(hist, H, ext);
    std::copy_n(x4, m, ext + H);
    std::copy_n(ext + m, H, hist);
    std::copy_n(ext + centre, m, x4);
    const bool centres = Sortie(x4, m, e);
    if (!e.courbe || e.dSeul <= kDriveHuit) return centres;
    // mid[t]: the curve at the midpoint between ext[t + c0] and ext[t + c0 + 1], for the outputs' pairs.
    constexpr int c0 = centre - K;
    const int nMid = m + 2 * K - 1;
    for (int t = 0; t < nMid; ++t)
    {
        const float* a = ext + c0 + t;
        float v = 0.0f;
        for (int k = 1; k <= K; ++k)
            v += b[k - 1] * (a[1 - k] + a[k]);
        mid[t] = v;
    }
    const bool milieux = Sortie(mid, nMid, e);
    // Output j pairs the midpoints on either side of its centre: mid[j + K - k] and mid[j + K + k - 1].
    for (int j = 0; j < m; ++j)
    {
        float r = 0.0f;
        for (int k = 1; k <= K; ++k)
            r += b[k - 1] * (mid[j + K - k] + mid[j + K + k - 1]);
        x4[j] = 0.5f * (x4[j] + r);
    }
    return centres || milieux;
}

void LadderFixe(float* x, int n, const stCoefsLadder& c, float s[4])
{
    const stLadderTenu<float> k = LadderTenu<float>([&c](auto membre) { return membre(c); });
    for (int i = 0; i < n; ++i)
        x[i] *= k.echelle;
    float q[4];
    VersObservateur(c, s, q);
    float t = x[0] - k.ks * q[3];
    for (int i = 0; i < n; ++i)
    {
        const float suivant = i + 1 < n ? x[i + 1] : 0.0f;
        x[i] = PasLadderTenu(t, suivant, q, k, CSaturateur::kC3, CSaturateur::kC5);
    }
    Triangle(c.Ti, q, s);
}

// Samples debut .. debut + m - 1 of the 4 N frames of LadderFixeVoix into its block, voice by voice, each
// read as source times w plus z (see there) and scaled by echelle.
template <int N>
[[gnu::always_inline]] inline void ChargeBloc(const float* const* entree, const CVoix<N>& echelle,
                                              const CVoix<N>& w, const CVoix<N>& z, float* bloc, int debut,
                                              int m)
{
    constexpr int V = 4 * N;
    for (int p = 0; p < N; ++p)
    {
        const float* const* xp = entree + 4 * p;
        const __m128 e = echelle.v[p];
        auto entreeLane = [&](__m128 r) { return _mm_mul_ps(_mm_add_ps(_mm_mul_ps(r, w.v[p]), z.v[p]), e); };
        int i = 0;
        for (; i + 4 <= m; i += 4)
        {
            __m128 r0 = _mm_loadu_ps(xp[0] + debut + i), r1 = _mm_loadu_ps(xp[1] + debut + i);
            __m128 r2 = _mm_loadu_ps(xp[2] + debut + i), r3 = _mm_loadu_ps(xp[3] + debut + i);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            float* b = bloc + V * i + 4 * p;
            _mm_store_ps(b, entreeLane(r0));
            _mm_store_ps(b + V, entreeLane(r1));
            _mm_store_ps(b + 2 * V, entreeLane(r2));
            _mm_store_ps(b + 3 * V, entreeLane(r3));
        }
        for (; i < m; ++i)
        {
            const int j = debut + i;
            _mm_store_ps(bloc + V * i + 4 * p,
                         entreeLane(_mm_setr_ps(xp[0][j], xp[1][j], xp[2][j], xp[3][j])));
        }
    }
}

// Samples debut .. debut + m - 1 of LadderFixeVoix's block back into the 4 N frames x through each voice's
// output stage e[v] (with e null, as they are); ecarts[v] (groups of four) and reste[v] (the last samples)
// gather its non-finite outputs.
template <int N>
[[gnu::always_inline]] inline void RendBloc(float* const* x, const stEtageSortie* e, __m128i* ecarts,
                                            bool* reste, const float* bloc, int debut, int m)
{
    constexpr int V = 4 * N;
    for (int p = 0; p < N; ++p)
    {
        float* const* xp = x + 4 * p;
        const stEtageSortie* ep = e != nullptr ? e + 4 * p : nullptr;
        __m128i* ecp = ecarts + 4 * p;
        int i = 0;
        for (; i + 4 <= m; i += 4)
        {
            const float* b = bloc + V * i + 4 * p;
            __m128 r0 = _mm_load_ps(b), r1 = _mm_load_ps(b + V);
            __m128 r2 = _mm_load_ps(b + 2 * V), r3 = _mm_load_ps(b + 3 * V);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            if (e != nullptr)
            {
                r0 = EtageSortie4(ep[0], r0, ecp[0]);
                r1 = EtageSortie4(ep[1], r1, ecp[1]);
                r2 = EtageSortie4(ep[2], r2, ecp[2]);
                r3 = EtageSortie4(ep[3], r3, ecp[3]);
            }
            _mm_storeu_ps(xp[0] + debut + i, r0);
            _mm_storeu_ps(xp[1] + debut + i, r1);
            _mm_storeu_ps(xp[2] + debut + i, r2);
            _mm_storeu_ps(xp[3] + debut + i, r3);
        }
        for (; i < m; ++i)
            for (int l = 0; l < 4; ++l)
            {
                const float y = bloc[V * i + 4 * p + l];
                xp[l][debut + i] = e != nullptr ? EtageSortie1(ep[l], y, reste[4 * p + l]) : y;
            }
    }
}

namespace
{
// A lot of 4 N lanes of LadderFixeVoix: its loop's coefficients and states laid out for the target's kernel
// (stBoucleTenue), its frames read into a block and written back from it.
template <int N> struct CLanesTenues
{
    static constexpr int V = 4 * N;

    explicit CLanesTenues(const stLanesTenues& lanes) : l(lanes)
    {
        for (int v = 0; v < V; ++v)
        {
            const stCoefsLadder& c = *l.c[v];
            const float membres[kMembres] = {c.echelle, c.d,  c.b[0],  c.b[1], c.b[2],
                                             c.b[3],    c.ks, c.kappa, c.oU};
            for (int j = 0; j < kMembres; ++j)
                coefs[j][v] = membres[j];
            float qs[4];
            VersObservateur(c, l.s[v], qs);
            for (int j = 0; j < 4; ++j)
                q[j][v] = qs[j];
            ecarts[v] = _mm_setzero_si128();
            reste[v] = false;
        }
        // A lane reads its source straight (entree[v] is not x[v]) as x[v] = source times poids[v] plus 0,
        // else its frame times 1 plus -0 (which changes no value), then scales it.
        for (int p = 0; p < N; ++p)
        {
            echelle.v[p] = _mm_load_ps(&coefs[0][4 * p]);
            w.v[p] = _mm_loadu_ps(l.poids + 4 * p);
            const float* const* ep = l.entree + 4 * p;
            float* const* xp = l.x + 4 * p;
            auto zero = [&](int k) { return ep[k] != xp[k] ? 0.0f : -0.0f; };
            z.v[p] = _mm_setr_ps(zero(0), zero(1), zero(2), zero(3));
        }
    }

    // Samples debut .. debut + m - 1 into bloc, and the next one read ahead (0 past the end), as the single
    // ladder's next input; the first block also gives the first loop input.
    void Charge(float* bloc, int debut, int m)
    {
        ChargeBloc<N>(l.entree, echelle, w, z, bloc, debut, debut + m < l.n ? m + 1 : m);
        if (debut + m >= l.n) std::fill_n(bloc + V * m, V, 0.0f);
        if (debut == 0)
            for (int v = 0; v < V; ++v)
                t[v] = bloc[v] - coefs[kKs][v] * q[3][v];
    }
    stBoucleTenue Boucle(float* bloc, int m) { return {bloc, &coefs[0][0], &q[0][0], t, m}; }
    void Rend(const float* bloc, int debut, int m) { RendBloc<N>(l.x, l.e, ecarts, reste, bloc, debut, m); }
    // The states back to the stages' own, the lanes' checks.
    void Fin()
    {
        for (int v = 0; v < V; ++v)
        {
            const float qs[4] = {q[0][v], q[1][v], q[2][v], q[3][v]};
            Triangle(l.c[v]->Ti, qs, l.s[v]);
            if (l.nonFini != nullptr) l.nonFini[v] = reste[v] || _mm_movemask_epi8(ecarts[v]) != 0;
        }
    }

    static constexpr int kMembres = 9, kKs = 6; // stLadderTenu's members, ks among them
    const stLanesTenues& l;
    alignas(32) float coefs[kMembres][V];
    alignas(32) float q[4][V]; // q[j][v]: state j of lane v in observer form
    alignas(32) float t[V];
    CVoix<N> echelle, w, z;
    __m128i ecarts[V]; // lanes of non-finite outputs, per voice
    bool reste[V];
};
} // namespace

// The same ladder for 4 N voices at once, voice k in lane k % 4 of vector k / 4: x[k] its frame (n samples,
// scaled and filtered in place), c[k] its coefficients, s[k] its states. Each lane computes what LadderFixe
// computes for its voice, through the chosen target's loop. The frames are read and written through a block
// of samples laid out voice by voice (4 x 4 transposes), with one sample more ahead for the next loop input;
// each voice's output stage e[k] runs as its frame is written back (Sortie's groups of four: the blocks'
// lengths are multiples of four), and nonFini[k] tells whether an output sample of the voice is not finite.
// With e null the frames take the ladders' outputs as they are (the oversampled ladders, whose stage runs
// after them at 8x). A lot haut of four held oversampled lanes (its frames 4 n samples) runs in the same
// loop, its four steps beside each step of these lanes.
template <int N> void LadderFixeVoix(const stLanesTenues& a, const stLanesTenues* haut)
{
    constexpr int V = 4 * N, kBloc = 64, kNoyau = N == 1 ? 0 : N == 2 ? 1 : 2;
    const stNoyauxFiltreDynamique& noyaux = NoyauxFiltreDynamiqueChoisis();
    CLanesTenues<N> l(a);
    alignas(32) float bloc[V * (kBloc + 1)]; // bloc[V i + v]: sample i of voice v
    if (haut == nullptr)
    {
        for (int debut = 0; debut < a.n; debut += kBloc)
        {
            const int m = std::min(kBloc, a.n - debut);
            l.Charge(bloc, debut, m);
            noyaux.tenus[kNoyau](l.Boucle(bloc, m));
            l.Rend(bloc, debut, m);
        }
        l.Fin();
        return;
    }
    CLanesTenues<1> h(*haut);
    alignas(32) float blocHaut[4 * (kFacteurHaut * kBloc + 1)];
    for (int debut = 0; debut < a.n; debut += kBloc)
    {
        const int m = std::min(kBloc, a.n - debut);
        l.Charge(bloc, debut, m);
        h.Charge(blocHaut, kFacteurHaut * debut, kFacteurHaut * m);
        noyaux.tenusHaut[kNoyau](l.Boucle(bloc, m), h.Boucle(blocHaut, kFacteurHaut * m));
        l.Rend(bloc, debut, m);
        h.Rend(blocHaut, kFacteurHaut * debut, kFacteurHaut * m);
    }
    l.Fin();
    h.Fin();
}

// Coefficients of each sample at the rate: G[j] the stage gain, ks[j] as above, comp[j] the output gain,
// each serving the F steps of x (n samples, a multiple of F) that sample j makes; x already holds x invD / A.
// T is the precision of the states and the loop (float at the rate, double oversampled: at four times
// the rate the stage gains are four times smaller and float rounding, raised by the resonance, reached
// -107 dBFS above 4 kHz in a sweep).
template <typename T, int F>
void LadderVariable(float* x, int n, const float* gains, const float* ksa, const float* compa, T s[4])
{
    T e[4] = {s[0], s[1], s[2], s[3]};
    for (int j = 0; j < n / F; ++j)
    {
        const stPasLadder<T> k =
            PasCoefs(static_cast<T>(gains[j]), static_cast<T>(ksa[j]), static_cast<T>(compa[j]));
        for (int i = F * j; i < F * j + F; ++i)
            x[i] = static_cast<float>(PasLadderVariable<T>(e, x[i], k));
    }
    s[0] = e[0], s[1] = e[1], s[2] = e[2], s[3] = e[3];
}

// The same moving ladder at the rate for 4 N voices at once, through the chosen target's kernel
// (stNoyauxFiltreDynamique::mobiles): each lane computes what LadderVariable computes for its voice.
template <int N>
void LadderVariableVoix(float* const* x, const float* const* gains, const float* const* ks,
                        const float* const* comp, int n, float* const* s)
{
    constexpr int kNoyau = N == 1 ? 0 : N == 2 ? 1 : 2;
    NoyauxFiltreDynamiqueChoisis().mobiles[kNoyau](x, gains, ks, comp, n, s);
}

// atan(d x) / atan(d) over a frame (the drive before the filter; invNorm = 1 / atan(d)). A frame whose every
// d x is small takes the division-free polynomial, which gives the same values.
void Drive(float* x, int n, float d, float invNorm)
{
    if (DrivePetit(x, n, d))
        for (int i = 0; i < n; ++i)
            x[i] = CSaturateur::AtanPetit(d * x[i]) * invNorm;
    else
        AtanTrame(x, n, d, invNorm);
}

bool Sortie(float* x, int n, const stEtageSortie& e)
{
    return NoyauxFiltreDynamiqueChoisis().sortie(x, n, e);
}

template void LadderFixeVoix<1>(const stLanesTenues&, const stLanesTenues*);
template void LadderFixeVoix<2>(const stLanesTenues&, const stLanesTenues*);
template void LadderFixeVoix<4>(const stLanesTenues&, const stLanesTenues*);
template void LadderVariable<float, 1>(float*, int, const float*, const float*, const float*, float[4]);
template void LadderVariable<double, kFacteurHaut>(float*, int, const float*, const float*, const float*,
                                                   double[4]);
template void LadderVariableVoix<1>(float* const*, const float* const*, const float* const*,
                                    const float* const*, int, float* const*);
template void LadderVariableVoix<2>(float* const*, const float* const*, const float* const*,
                                    const float* const*, int, float* const*);
template void LadderVariableVoix<4>(float* const*, const float* const*, const float* const*,
                                    const float* const*, int, float* const*);
} // namespace filtreDynamique

const stNoyauxFiltreDynamique* NoyauxFiltreDynamiqueCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxFiltreDynamique, NoyauxFiltreDynamiqueSse2, NoyauxFiltreDynamiqueAvx2>(t);
}

// The DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
const stNoyauxFiltreDynamique& NoyauxFiltreDynamiqueChoisis()
{
    return NoyauxChoisisDe<stNoyauxFiltreDynamique, NoyauxFiltreDynamiqueSse2, NoyauxFiltreDynamiqueAvx2>();
}
