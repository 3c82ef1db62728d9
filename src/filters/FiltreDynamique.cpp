#include "filters/FiltreDynamique.h"

#include "filters/Saturateur.h"
#include "filters/Tangente.h"
#include "modules/Lissage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

namespace
{
constexpr float kFrequenceMin = 2.0f;    // Hz, lowest cutoff after modulation
constexpr float kRapportNyquist = 0.45f; // highest cutoff, times the sample rate
constexpr double kTempsLissageMs = 5.0;  // cutoff, resonance and drive glide
constexpr double kTempsAmountMs = 10.0;  // connection amounts glide
constexpr float kResonanceMax = 4.0f;
constexpr float kFacteurBoucle = 1.1f;     // ladder feedback = 1.1 k: oscillates from k ~ 3.64
constexpr float kCompensation = 0.5f;      // ladder output x (1 + 0.5 k)
constexpr float kAmortissementBase = 2.0f; // SVF damping 2 - 0.52 k
constexpr float kAmortissementPente = 0.52f;
constexpr float kAmortissementEconomique = 0.05f; // lowest damping of the low-cost variant
constexpr float kGainPasseBandeMin = 0.5f;
constexpr float kSaturationLadder = 2.0f; // saturator scale of the ladder's loop input
constexpr float kSaturationSvf = 1.5f;    // saturator scale of the SVF's band-pass state
constexpr float kDriveMin = 0.1f;
constexpr float kDriveMax = 9.0f;
constexpr float kDriveEchelle = 8.9f;
constexpr float kSeuilGlissement = 1e-4f;
constexpr float kSeuilSortie = 1e-30f; // output samples below it are emitted as 0 (never denormal)

// Sum of an input's live connections into buf (n samples), each weighted by its gliding amount; cadence
// 2 sources contribute element 0 to every sample. Returns false when the input has no live connection.
// The first live connection is written straight into buf (no cleared frame to add it to), plus 0 as
// before: a product -0 becomes +0, so a frame of zeros compares equal bit for bit.
template <typename Table> bool SommeFrame(Table& table, float* buf, int n, float coefAmount)
{
    if (table.Vide()) return false;
    bool premier = true;
    for (stEntree& e : table)
    {
        const float w = GlisseAmount(e, coefAmount);
        const float* src = e.source->donnees;
        if (src == nullptr) continue;
        const bool controle = EstControle(*e.source);
        const float v = src[0] * w + 0.0f;
        if (premier && controle)
            std::fill_n(buf, n, v);
        else if (premier)
            for (int i = 0; i < n; ++i)
                buf[i] = src[i] * w + 0.0f;
        else if (controle)
            for (int i = 0; i < n; ++i)
                buf[i] += v;
        else
            for (int i = 0; i < n; ++i)
                buf[i] += src[i] * w;
        premier = false;
    }
    if (premier) std::fill_n(buf, n, 0.0f);
    return true;
}

// Frame mean of an input's weighted sum (control inputs read element 0, audio-rate inputs their mean).
template <typename Table> float MoyenneFrame(Table& table, int n, float coefAmount)
{
    float somme = 0.0f;
    for (stEntree& e : table)
    {
        const float w = GlisseAmount(e, coefAmount);
        const float* src = e.source->donnees;
        if (src == nullptr) continue;
        if (EstControle(*e.source))
            somme += src[0] * w;
        else
        {
            float m = 0.0f;
            for (int i = 0; i < n; ++i)
                m += src[i];
            somme += w * m / static_cast<float>(n);
        }
    }
    return std::isfinite(somme) ? somme : 0.0f;
}

float Borne(float x, float bas, float haut)
{
    return x < bas ? bas : (x > haut ? haut : x);
}
} // namespace

CCompteurInstances CFiltreDynamique::sCptInstance;

CFiltreDynamique::CFiltreDynamique()
{
    sCptInstance.Incremente();
    entrees.Vider(proto.Nul());
}

CFiltreDynamique::~CFiltreDynamique()
{
    sCptInstance.Decremente();
}

int CFiltreDynamique::Init(float fe, int nbrEch, stTable* arctangente, stTable* pow96)
{
    const int n = proto.Init(nbrEch);
    // The curves are computed (no table read on the audio path); the power table gives the span to
    // which a cutoff modulation is held.
    (void)arctangente;
    plageDemiTons = pow96 != nullptr && pow96->plage > 0.0 ? static_cast<float>(pow96->plage) : 192.0f;
    modulationConnue = false;
    sortie.Init(n, kPolariteBipolaire);
    modulationCutoff.Alloue(n);
    travail.Alloue(3 * n);
    entrees.Vider(proto.Nul());
    type = kTypeAucun;
    qualite = 0;
    forceOn = 1;
    EffaceEtats();
    ChgtFreq(fe);
    cutoffLisse = CutoffCible();
    resonanceLisse = resonance;
    driveLisse = drive;
    return 0;
}

void CFiltreDynamique::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    invFe = 1.0f / frequenceEch;
    frequenceMax = kRapportNyquist * frequenceEch;
    coefLissage = CoefLissageEchantillon(EchParMs(frequenceEch), kTempsLissageMs);
    coefAmount = CoefLissageTrame(EchParMs(frequenceEch), proto.NbrEch(), kTempsAmountMs);
}

void CFiltreDynamique::Fin()
{
    sortie.Fin();
    modulationCutoff.Libere();
    travail.Libere();
    proto.Fin();
}

int CFiltreDynamique::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    return entrees.ConnectionEntree(entree, source, id, mode1, mode2);
}

void CFiltreDynamique::AmountConnectionEntree(int id, int entree, int, float amount)
{
    entrees.AmountConnectionEntree(id, entree, amount);
}

void CFiltreDynamique::DeconnectionEntree(int entree, int id)
{
    entrees.DeconnectionEntree(entree, id);
}

stEchangeAudio* CFiltreDynamique::GetStructureEchangeSortie()
{
    proto.CompteUtilisateur();
    return sortie.Prendre();
}

void CFiltreDynamique::LibereStructureEchangeSortie()
{
    sortie.Rendre();
    proto.DecompteUtilisateur();
}

int CFiltreDynamique::OnOff() const
{
    return forceOn ? proto.sortieUtilisee : 0;
}

void CFiltreDynamique::Front(int ancien, int nouveau)
{
    if (!ancien && nouveau)
    {
        Snap();
        EffaceEtats();
    }
    else if (ancien && !nouveau)
        sortie.Effacer();
}

void CFiltreDynamique::Actif(int on)
{
    const int nouveau = on != 0 ? 1 : 0;
    Front(proto.actif, nouveau);
    proto.actif = nouveau;
}

void CFiltreDynamique::ForceOnOf(int on)
{
    const int nouveau = on != 0 ? 1 : 0;
    Front(forceOn, nouveau);
    forceOn = nouveau;
}

void CFiltreDynamique::Restart()
{
    Snap();
    EffaceEtats();
    sortie.Effacer();
}

void CFiltreDynamique::Snap()
{
    entrees.SnapAmounts();
    cutoffLisse = CutoffCible();
    resonanceLisse = Borne(resonance, 0.0f, kResonanceMax);
    driveLisse = drive;
}

void CFiltreDynamique::EffaceEtats()
{
    std::fill(std::begin(etat), std::end(etat), 0.0f);
}

void CFiltreDynamique::SetTune(float facteur)
{
    if (std::isfinite(facteur) && facteur > 0.0f) tune = facteur;
}

void CFiltreDynamique::SetFiltre(float cutoffHz, float k, float, int t, float niveau, float d, int pre)
{
    if (std::isfinite(cutoffHz)) cutoff = cutoffHz;
    if (std::isfinite(k)) resonance = k;
    type = t;
    if (std::isfinite(niveau)) level = niveau;
    if (std::isfinite(d)) drive = Borne(kDriveMin + kDriveEchelle * d, kDriveMin, kDriveMax);
    drivePre = pre;
}

void CFiltreDynamique::SetQuality(int q)
{
    qualite = q;
}

float CFiltreDynamique::CutoffCible() const
{
    return Borne(cutoff * tune, kFrequenceMin, frequenceMax);
}

namespace
{
constexpr float kSeuilGlissementResonance = 1e-5f; // a resonance this close to its target takes it
constexpr float kLog2DemiTon = 0.0833333328f;      // log2(1.059463094)

// 1.059463094^s, s in semitones held to +-plage (a NaN counts as -plage): 2^y with y = s log2(base),
// split as 2^n 2^f, n the nearest integer (1.5 x 2^23 added and taken away rounds to it) and f in
// [-0.5, 0.5]; 2^f from a degree-6 polynomial (relative error below 2e-7), 2^n written into the exponent.
float PuissanceDemiTon(float s, float plage)
{
    if (!(s > -plage))
        s = -plage;
    else if (s > plage)
        s = plage;
    constexpr float kArrondi = 12582912.0f;
    const float y = s * kLog2DemiTon;
    const float n = (y + kArrondi) - kArrondi;
    const float f = y - n;
    const float p = 1.0f + f * (6.931472028550421e-1f +
                                f * (2.402264791363012e-1f +
                                     f * (5.550332471162809e-2f +
                                          f * (9.618437357674640e-3f +
                                               f * (1.339887440266574e-3f + f * 1.535336188319500e-4f)))));
    const uint32_t exposant = static_cast<uint32_t>(static_cast<int32_t>(n) + 127) << 23;
    return p * std::bit_cast<float>(exposant);
}

// One-pole gain G = g / (1 + g) of the prewarped integrator at a normalised cutoff.
float GainEtage(float x)
{
    float num, den;
    TanPiFraction(x, &num, &den);
    return num / (num + den);
}

// Integrator gain g = tan(pi x) of the state-variable filter.
float GainIntegrateur(float x)
{
    float num, den;
    TanPiFraction(x, &num, &den);
    return num / den;
}

// The ladder in the form its loop runs: with the stage gain G = g / (1 + g), H = 1 - G, and the states
// s0..s3 of the four trapezoidal one-poles, each stage output is y_j = G^j u + r_(j-1), where u is the
// loop input and r_(j-1) = H (G^(j-1) s0 + ... + s_(j-1)) is what the previous states give; the new
// states are s_j = 2 y_(j+1) - s_j. The feedback sum is r3, the loop solves u = (x - kf r3) / (1 + kf G^4)
// before the saturator, and everything is kept in the saturator's units (divided by its scale A), so the
// loop input is t = x invD / A - ks r3 with ks = kf invD / A, and u = A Doux(t).
//
// Fixed coefficients: the states move as s' = E s + P Doux(t) (E lower triangular, P_j = 2 A G^(j+1)), so
// the next t is x' invD / A - K.(E s) - K.P Doux(t) with K = ks (the feedback sum's weights). Each
// sample then waits only on the saturator of the previous one; the states, the output and the
// feedback sum are computed beside it.
//
// One step further: L.s_i = (L E).s_(i-1) + (L.P) u_(i-1) = M.s_(i-1) + lp u_(i-1), so the next t
// waits on this sample's saturator and on the previous sample's u through one product, never on the
// states just updated.

stCoefsLadder CoefsLadder(float G, float resonance)
{
    constexpr float A = kSaturationLadder;
    stCoefsLadder c;
    const float H = 1.0f - G, G2 = G * G, G3 = G2 * G, G4 = G2 * G2;
    const float kf = kFacteurBoucle * resonance;
    const float invD = 1.0f / (1.0f + kf * G4);
    const float ks = kf * invD / A;
    const float comp = 1.0f + kCompensation * resonance;
    c.echelle = invD / A;

    const float C0 = H * G3, C1 = H * G2, C2 = H * G, C3 = H; // r3 = C.s
    const float K0 = ks * C0, K1 = ks * C1, K2 = ks * C2, K3 = ks * C3;
    const float h2 = 2.0f * H, d = 2.0f * H - 1.0f;
    const float E10 = h2 * G, E20 = h2 * G2, E21 = h2 * G, E30 = h2 * G3, E31 = h2 * G2, E32 = h2 * G;
    const float P0 = 2.0f * A * G, P1 = 2.0f * A * G2, P2 = 2.0f * A * G3, P3 = 2.0f * A * G4;
    const float L0 = K0 * d + K1 * E10 + K2 * E20 + K3 * E30, L1 = K1 * d + K2 * E21 + K3 * E31,
                L2 = K2 * d + K3 * E32, L3 = K3 * d; // K.(E s) = L.s
    const float kappa = K0 * P0 + K1 * P1 + K2 * P2 + K3 * P3;
    const float M0 = L0 * d + L1 * E10 + L2 * E20 + L3 * E30, M1 = L1 * d + L2 * E21 + L3 * E31,
                M2 = L2 * d + L3 * E32, M3 = L3 * d;
    c.K[0] = K0, c.K[1] = K1, c.K[2] = K2, c.K[3] = K3;
    c.L[0] = L0, c.L[1] = L1, c.L[2] = L2, c.L[3] = L3;
    c.M[0] = M0, c.M[1] = M1, c.M[2] = M2, c.M[3] = M3;
    c.O[0] = comp * C0, c.O[1] = comp * C1, c.O[2] = comp * C2, c.O[3] = comp * C3;
    c.P[0] = P0, c.P[1] = P1, c.P[2] = P2, c.P[3] = P3;
    c.d = d, c.E10 = E10, c.E20 = E20, c.E21 = E21, c.E30 = E30, c.E31 = E31, c.E32 = E32;
    c.lp = (L0 * P0 + L1 * P1) + (L2 * P2 + L3 * P3);
    c.kappa = kappa;
    c.kappa3 = kappa * CSaturateur::kC3;
    c.kappa5 = kappa * CSaturateur::kC5;
    c.oU = comp * A * G4;
    return c;
}

// The sums of one sample, the same for one voice and for voices in lanes (T is float or CVoix):
// w.s as (w0 s0 + w1 s1) + (w2 s2 + w3 s3), and the new states
//   s0 = d s0 + P0 u,  s1 = (E10 s0 + d s1) + P1 u,  s2 = ((E20 s0 + E21 s1) + d s2) + P2 u,
//   s3 = ((E30 s0 + E31 s1) + (E32 s2 + d s3)) + P3 u.
// The single voice forms them with the four states in lanes (E's zero terms add zeros, which changes
// no value), four voices with one state of each voice per vector.

// The values of one quantity for 4 N voices, voice 4 p + k in lane k of vector p. Two vectors side by
// side give the processor two independent chains to overlap.
template <int N> struct CVoix
{
    __m128 v[N];
};
template <int N, typename F> CVoix<N> ParVecteur(F f)
{
    CVoix<N> r;
    for (int p = 0; p < N; ++p)
        r.v[p] = f(p);
    return r;
}
template <int N> CVoix<N> operator+(CVoix<N> a, CVoix<N> b)
{
    return ParVecteur<N>([&](int p) { return _mm_add_ps(a.v[p], b.v[p]); });
}
template <int N> CVoix<N> operator-(CVoix<N> a, CVoix<N> b)
{
    return ParVecteur<N>([&](int p) { return _mm_sub_ps(a.v[p], b.v[p]); });
}
template <int N> CVoix<N> operator*(CVoix<N> a, CVoix<N> b)
{
    return ParVecteur<N>([&](int p) { return _mm_mul_ps(a.v[p], b.v[p]); });
}
template <int N> CVoix<N> Partout(float x)
{
    return ParVecteur<N>([x](int) { return _mm_set1_ps(x); });
}
// CSaturateur::Genou in lanes: maxps and minps return their second operand on a NaN, as the
// comparisons there do.
template <int N> CVoix<N> Genou(CVoix<N> z)
{
    return ParVecteur<N>(
        [&](int p)
        {
            const __m128 v = _mm_max_ps(_mm_set1_ps(-CSaturateur::kGenou), z.v[p]);
            return _mm_min_ps(_mm_set1_ps(CSaturateur::kGenou), v);
        });
}
inline float Genou(float z) { return CSaturateur::Genou(z); }

// The saturator and the next loop input: u = Doux(t), and t' = x' - ls - lp uPrec - kappa Doux(t) with
// kappa Doux(t) taken apart term by term (z^5 as z (z^2)^2, taken away last), so the chain from z is
// three products and an addition deep.
template <typename T> struct stPasLadder
{
    T u, t;
};
template <typename T>
stPasLadder<T> PasLadder(T t, T suivant, T ls, T uPrec, T lp, T kappa, T kappa3, T kappa5, T c3, T c5)
{
    const T z = Genou(t);
    const T z2 = z * z, z3 = z * z2;
    const T u = z + z3 * (z2 * c5 - c3);
    const T z4 = z2 * z2;
    return {u, ((((suivant - ls) - lp * uPrec) - kappa * z) + (kappa3 * z) * z2) - (kappa5 * z) * z4};
}

void LadderFixe(float* x, int n, const stCoefsLadder& c, float s[4])
{
    for (int i = 0; i < n; ++i)
        x[i] *= c.echelle;

    // The states as one SIMD vector: each sample spreads the four states over four lanes once and forms
    // with them both E s + P u (the columns of E) and the output and feedback sums (O.s and M.s in
    // two lanes).
    const __m128 e0 = _mm_setr_ps(c.d, c.E10, c.E20, c.E30), e1 = _mm_setr_ps(0.0f, c.d, c.E21, c.E31),
                 e2 = _mm_setr_ps(0.0f, 0.0f, c.d, c.E32), e3 = _mm_setr_ps(0.0f, 0.0f, 0.0f, c.d);
    const __m128 pv = _mm_loadu_ps(c.P);
    const __m128 r0 = _mm_setr_ps(c.O[0], c.M[0], 0.0f, 0.0f), r1 = _mm_setr_ps(c.O[1], c.M[1], 0.0f, 0.0f),
                 r2 = _mm_setr_ps(c.O[2], c.M[2], 0.0f, 0.0f), r3 = _mm_setr_ps(c.O[3], c.M[3], 0.0f, 0.0f);
    const float s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
    __m128 sv = _mm_loadu_ps(s);
    float t = x[0] - ((c.K[0] * s0 + c.K[1] * s1) + (c.K[2] * s2 + c.K[3] * s3));
    float ls = (c.L[0] * s0 + c.L[1] * s1) + (c.L[2] * s2 + c.L[3] * s3); // M.s_(i-1) + lp u_(i-1)
    float uPrec = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float suivant = i + 1 < n ? x[i + 1] : 0.0f;
        const auto pas = PasLadder(t, suivant, ls, uPrec, c.lp, c.kappa, c.kappa3, c.kappa5, CSaturateur::kC3,
                                   CSaturateur::kC5);
        const float u = pas.u;
        t = pas.t;
        uPrec = u;
        const __m128 b0 = _mm_shuffle_ps(sv, sv, 0x00), b1 = _mm_shuffle_ps(sv, sv, 0x55);
        const __m128 b2 = _mm_shuffle_ps(sv, sv, 0xaa), b3 = _mm_shuffle_ps(sv, sv, 0xff);
        const __m128 w = _mm_add_ps(_mm_add_ps(_mm_mul_ps(r0, b0), _mm_mul_ps(r1, b1)),
                                    _mm_add_ps(_mm_mul_ps(r2, b2), _mm_mul_ps(r3, b3)));
        ls = _mm_cvtss_f32(_mm_shuffle_ps(w, w, 0x55));
        x[i] = c.oU * u + _mm_cvtss_f32(w);
        const __m128 es = _mm_add_ps(_mm_add_ps(_mm_mul_ps(e0, b0), _mm_mul_ps(e1, b1)),
                                     _mm_add_ps(_mm_mul_ps(e2, b2), _mm_mul_ps(e3, b3)));
        sv = _mm_add_ps(es, _mm_mul_ps(pv, _mm_set1_ps(u)));
    }
    _mm_storeu_ps(s, sv);
}

// The same ladder for 4 N voices at once, voice k in lane k % 4 of vector k / 4: x[k] its frame (n samples,
// scaled and filtered in place), c[k] its coefficients, s[k] its states. Each lane computes what LadderFixe
// computes for its voice. The frames are read and written through a block of samples laid out voice by
// voice (4 x 4 transposes), with one sample more ahead for the next loop input.
template <int N> void LadderFixeVoix(float* const* x, int n, const stCoefsLadder* const* c, float* const* s)
{
    constexpr int V = 4 * N;
    using T = CVoix<N>;
    auto lanes = [c](auto membre)
    {
        return ParVecteur<N>(
            [&](int p)
            {
                const stCoefsLadder* const* q = c + 4 * p;
                return _mm_setr_ps(membre(*q[0]), membre(*q[1]), membre(*q[2]), membre(*q[3]));
            });
    };
    const T echelle = lanes([](const stCoefsLadder& k) { return k.echelle; });
    T K[4], L[4], M[4], O[4], P[4], S[4];
    for (int j = 0; j < 4; ++j)
    {
        K[j] = lanes([j](const stCoefsLadder& k) { return k.K[j]; });
        L[j] = lanes([j](const stCoefsLadder& k) { return k.L[j]; });
        M[j] = lanes([j](const stCoefsLadder& k) { return k.M[j]; });
        O[j] = lanes([j](const stCoefsLadder& k) { return k.O[j]; });
        P[j] = lanes([j](const stCoefsLadder& k) { return k.P[j]; });
        S[j] = ParVecteur<N>([&](int p) { return _mm_setr_ps(s[4 * p][j], s[4 * p + 1][j], s[4 * p + 2][j], s[4 * p + 3][j]); });
    }
    const T d = lanes([](const stCoefsLadder& k) { return k.d; });
    const T E10 = lanes([](const stCoefsLadder& k) { return k.E10; });
    const T E20 = lanes([](const stCoefsLadder& k) { return k.E20; });
    const T E21 = lanes([](const stCoefsLadder& k) { return k.E21; });
    const T E30 = lanes([](const stCoefsLadder& k) { return k.E30; });
    const T E31 = lanes([](const stCoefsLadder& k) { return k.E31; });
    const T E32 = lanes([](const stCoefsLadder& k) { return k.E32; });
    const T lp = lanes([](const stCoefsLadder& k) { return k.lp; });
    const T kappa = lanes([](const stCoefsLadder& k) { return k.kappa; });
    const T kappa3 = lanes([](const stCoefsLadder& k) { return k.kappa3; });
    const T kappa5 = lanes([](const stCoefsLadder& k) { return k.kappa5; });
    const T oU = lanes([](const stCoefsLadder& k) { return k.oU; });
    const T c3 = Partout<N>(CSaturateur::kC3), c5 = Partout<N>(CSaturateur::kC5);

    constexpr int kBloc = 64;
    alignas(16) float bloc[V * (kBloc + 1)]; // bloc[V i + k]: sample i of voice k
    auto charge = [&](int debut, int m) // samples debut .. debut + m - 1 of the frames, scaled
    {
        for (int p = 0; p < N; ++p)
        {
            float* const* xp = x + 4 * p;
            const __m128 e = echelle.v[p];
            int i = 0;
            for (; i + 4 <= m; i += 4)
            {
                __m128 r0 = _mm_loadu_ps(xp[0] + debut + i), r1 = _mm_loadu_ps(xp[1] + debut + i);
                __m128 r2 = _mm_loadu_ps(xp[2] + debut + i), r3 = _mm_loadu_ps(xp[3] + debut + i);
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
                float* b = bloc + V * i + 4 * p;
                _mm_store_ps(b, _mm_mul_ps(r0, e));
                _mm_store_ps(b + V, _mm_mul_ps(r1, e));
                _mm_store_ps(b + 2 * V, _mm_mul_ps(r2, e));
                _mm_store_ps(b + 3 * V, _mm_mul_ps(r3, e));
            }
            for (; i < m; ++i)
            {
                const int j = debut + i;
                _mm_store_ps(bloc + V * i + 4 * p, _mm_mul_ps(_mm_setr_ps(xp[0][j], xp[1][j], xp[2][j], xp[3][j]), e));
            }
        }
    };
    auto rend = [&](int debut, int m)
    {
        for (int p = 0; p < N; ++p)
        {
            float* const* xp = x + 4 * p;
            int i = 0;
            for (; i + 4 <= m; i += 4)
            {
                const float* b = bloc + V * i + 4 * p;
                __m128 r0 = _mm_load_ps(b), r1 = _mm_load_ps(b + V);
                __m128 r2 = _mm_load_ps(b + 2 * V), r3 = _mm_load_ps(b + 3 * V);
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
                _mm_storeu_ps(xp[0] + debut + i, r0);
                _mm_storeu_ps(xp[1] + debut + i, r1);
                _mm_storeu_ps(xp[2] + debut + i, r2);
                _mm_storeu_ps(xp[3] + debut + i, r3);
            }
            for (; i < m; ++i)
                for (int k = 0; k < 4; ++k)
                    xp[k][debut + i] = bloc[V * i + 4 * p + k];
        }
    };
    auto lit = [&](int i) { return ParVecteur<N>([&](int p) { return _mm_load_ps(bloc + V * i + 4 * p); }); };

    T t{}, ls{}, uPrec = Partout<N>(0.0f);
    for (int debut = 0; debut < n; debut += kBloc)
    {
        const int m = std::min(kBloc, n - debut);
        // Sample debut + m is read ahead (0 past the end), as the single ladder's next input.
        charge(debut, debut + m < n ? m + 1 : m);
        if (debut + m >= n) std::fill_n(bloc + V * m, V, 0.0f);
        if (debut == 0)
        {
            t = lit(0) - ((K[0] * S[0] + K[1] * S[1]) + (K[2] * S[2] + K[3] * S[3]));
            ls = (L[0] * S[0] + L[1] * S[1]) + (L[2] * S[2] + L[3] * S[3]);
        }
        for (int i = 0; i < m; ++i)
        {
            const auto pas = PasLadder(t, lit(i + 1), ls, uPrec, lp, kappa, kappa3, kappa5, c3, c5);
            const T u = pas.u;
            t = pas.t;
            uPrec = u;
            const T s0 = S[0], s1 = S[1], s2 = S[2], s3 = S[3];
            const T w = (O[0] * s0 + O[1] * s1) + (O[2] * s2 + O[3] * s3);
            ls = (M[0] * s0 + M[1] * s1) + (M[2] * s2 + M[3] * s3);
            const T y = oU * u + w;
            for (int p = 0; p < N; ++p)
                _mm_store_ps(bloc + V * i + 4 * p, y.v[p]);
            S[0] = d * s0 + P[0] * u;
            S[1] = (E10 * s0 + d * s1) + P[1] * u;
            S[2] = ((E20 * s0 + E21 * s1) + d * s2) + P[2] * u;
            S[3] = ((E30 * s0 + E31 * s1) + (E32 * s2 + d * s3)) + P[3] * u;
        }
        rend(debut, m);
    }
    for (int p = 0; p < N; ++p)
    {
        alignas(16) float v[4][4]; // v[j][k]: state j of voice 4 p + k
        for (int j = 0; j < 4; ++j)
            _mm_store_ps(v[j], S[j].v[p]);
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 4; ++j)
                s[4 * p + k][j] = v[j][k];
    }
}

// Per-sample coefficients: G[i] the stage gain, ks[i] as above, comp[i] the output gain; x already holds
// x invD / A. The feedback sum is formed from the states each sample.
void LadderVariable(float* x, int n, const float* gains, const float* ksa, const float* compa, float s[4])
{
    constexpr float A = kSaturationLadder;
    float s0 = s[0], s1 = s[1], s2 = s[2], s3 = s[3];
    for (int i = 0; i < n; ++i)
    {
        const float G = gains[i], H = 1.0f - G, G2 = G * G, G3 = G2 * G, G4 = G2 * G2;
        const float C0 = H * G3, C1 = H * G2, C2 = H * G;
        const float ks = ksa[i];
        const float somme = (C0 * s0 + C1 * s1) + (C2 * s2 + H * s3);
        const float t = x[i] - ((ks * C0 * s0 + ks * C1 * s1) + (ks * C2 * s2 + ks * H * s3));
        const float u = CSaturateur::Doux(t);
        const float r0 = H * s0, r1 = H * (G * s0 + s1), r2 = H * (G2 * s0 + G * s1 + s2);
        x[i] = (A * G4 * u + somme) * compa[i];
        s0 = 2.0f * A * G * u + (2.0f * r0 - s0);
        s1 = 2.0f * A * G2 * u + (2.0f * r1 - s1);
        s2 = 2.0f * A * G3 * u + (2.0f * r2 - s2);
        s3 = 2.0f * A * G4 * u + (2.0f * somme - s3);
    }
    s[0] = s0, s[1] = s1, s[2] = s2, s[3] = s3;
}

// The trapezoidal state-variable filter, one sample at a time; coefs(i) gives (g, damping) of sample i.
// With Sature, the band-pass state is kept divided by the saturator's scale A and passes Doux each
// sample. The updates are written from the previous states directly (2 v - s expanded) to keep the
// sample-to-sample dependency short.
template <bool Sature, typename Coefs>
void EtatVariable(float* x, int n, bool passeBande, Coefs coefs, float s[2])
{
    constexpr float A = Sature ? kSaturationSvf : 1.0f;
    float w = s[0] / A, s1 = s[1];
    for (int i = 0; i < n; ++i)
    {
        const auto [g, kk] = coefs(i);
        const float a1 = 1.0f / (1.0f + g * (g + kk));
        const float a2 = g * a1, a3 = g * a2;
        const float e = x[i];
        const float v3 = e - s1;
        const float v1 = A * a1 * w + a2 * v3;
        const float v2 = s1 + A * a2 * w + a3 * v3;
        const float arg = (2.0f * a1 - 1.0f) * w + (2.0f / A) * a2 * v3;
        s1 = (1.0f - 2.0f * a3) * s1 + (2.0f * A * a2 * w + 2.0f * a3 * e);
        w = Sature ? CSaturateur::Doux(arg) : arg;
        x[i] = passeBande ? v1 * std::max(kk, kGainPasseBandeMin) : e - kk * v1 - v2;
    }
    s[0] = A * w, s[1] = s1;
}

struct stCoefsSvf
{
    float g, kk;
};

float AmortissementSvf(float resonance, bool sature)
{
    const float kk = kAmortissementBase - kAmortissementPente * resonance;
    return !sature && kk < kAmortissementEconomique ? kAmortissementEconomique : kk;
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

// The output stage without a curve: times level, values below kSeuilSortie emitted as 0. Returns true when
// a sample is not finite.
bool SortieNiveau(float* x, int n, float level)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128i exposant = _mm_set1_epi32(0x7f800000);
    __m128i nonFini = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        __m128 y = _mm_mul_ps(_mm_loadu_ps(x + i), _mm_set1_ps(level));
        y = _mm_and_ps(y, _mm_cmpnlt_ps(_mm_and_ps(y, absolu), _mm_set1_ps(kSeuilSortie)));
        const __m128i e = _mm_and_si128(_mm_castps_si128(y), exposant);
        nonFini = _mm_or_si128(nonFini, _mm_cmpeq_epi32(e, exposant));
        _mm_storeu_ps(x + i, y);
    }
    bool reste = false;
    for (; i < n; ++i)
    {
        float y = x[i] * level;
        if (std::fabs(y) < kSeuilSortie) y = 0.0f;
        x[i] = y;
        reste |= (std::bit_cast<uint32_t>(y) & 0x7f800000u) == 0x7f800000u;
    }
    return reste || _mm_movemask_epi8(nonFini) != 0;
}

// The output stage with the drive after the filter (c): each sample through level atan(d x) / atan(d),
// values below kSeuilSortie emitted as 0. Four samples at a time, each group whose every x lies in the
// arctangent's first range by the folded polynomial alone (a NaN does not: it takes the full arctangent,
// which gives 0). Returns true when a sample is not finite; with c.borne no output can be, so the check
// is left out.
template <bool Borne> bool SortieCourbe(float* x, int n, const stCourbeSortie& c)
{
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128i exposant = _mm_set1_epi32(0x7f800000);
    __m128i nonFini = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        __m128 y = _mm_loadu_ps(x + i);
        const __m128 petit = _mm_cmple_ps(_mm_and_ps(y, absolu), _mm_set1_ps(c.seuilPetit));
        if (_mm_movemask_ps(petit) == 0xf)
        {
            const __m128 z = _mm_mul_ps(y, y);
            __m128 p = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c.c9), z), _mm_set1_ps(c.c7));
            p = _mm_add_ps(_mm_mul_ps(p, z), _mm_set1_ps(c.c5));
            p = _mm_add_ps(_mm_mul_ps(p, z), _mm_set1_ps(c.c3));
            p = _mm_add_ps(_mm_mul_ps(p, z), _mm_set1_ps(c.c1));
            y = _mm_mul_ps(y, p);
        }
        else
            y = _mm_mul_ps(CSaturateur::Atan4(_mm_mul_ps(_mm_set1_ps(c.d), y)), _mm_set1_ps(c.gain));
        y = _mm_and_ps(y, _mm_cmpnlt_ps(_mm_and_ps(y, absolu), _mm_set1_ps(kSeuilSortie)));
        if constexpr (!Borne)
        {
            const __m128i e = _mm_and_si128(_mm_castps_si128(y), exposant);
            nonFini = _mm_or_si128(nonFini, _mm_cmpeq_epi32(e, exposant));
        }
        _mm_storeu_ps(x + i, y);
    }
    bool reste = false;
    for (; i < n; ++i)
    {
        float y = CSaturateur::Atan(c.d * x[i]) * c.gain;
        if (std::fabs(y) < kSeuilSortie) y = 0.0f;
        x[i] = y;
        reste |= (std::bit_cast<uint32_t>(y) & 0x7f800000u) == 0x7f800000u;
    }
    return reste || _mm_movemask_epi8(nonFini) != 0;
}

// atan(d x) / atan(d) over a frame (the drive before the filter; invNorm = 1 / atan(d)). A frame whose every d x is small
// takes the division-free polynomial, which gives the same values.
void Drive(float* x, int n, float d, float invNorm)
{
    if (DrivePetit(x, n, d))
        for (int i = 0; i < n; ++i)
            x[i] = CSaturateur::AtanPetit(d * x[i]) * invNorm;
    else
        AtanTrame(x, n, d, invNorm);
}
} // namespace

// The normalised cutoff of every sample of the frame into f: the gliding cutoff (advanced in
// cutoffLisse) times facteur and, when module, times the power of the semitone of each modulation sample,
// clamped to 2 Hz .. 0.45 fs, divided by the sample rate.
void CFiltreDynamique::Frequences(const float* mod, bool module, float facteur, bool glisse, float cible,
                                  float* f, int n)
{
    float cl = cutoffLisse;
    if (glisse)
        for (int i = 0; i < n; ++i)
        {
            cl += coefLissage * (cible - cl);
            f[i] = cl * facteur;
        }
    else
        std::fill_n(f, n, cl * facteur);
    cutoffLisse = cl;
    if (module)
        for (int i = 0; i < n; ++i)
            f[i] *= PuissanceDemiTon(mod[i], plageDemiTons);
    for (int i = 0; i < n; ++i)
        f[i] = Borne(f[i], kFrequenceMin, frequenceMax) * invFe;
}

float CFiltreDynamique::NormeDrive(float d)
{
    if (d != cleNormeDrive)
    {
        normeDrive = 1.0f / CSaturateur::Atan(d);
        cleNormeDrive = d;
    }
    return normeDrive;
}

const stCourbeSortie& CFiltreDynamique::CourbeSortie(float d)
{
    stCourbeSortie& c = courbeSortie;
    if (d != c.d || level != c.level)
    {
        c.d = d;
        c.level = level;
        c.gain = NormeDrive(d) * level;
        c.seuilPetit = CSaturateur::kAtanPetit / d;
        const float d2 = d * d;
        c.c1 = c.gain * d;
        c.c3 = c.c1 * d2 * CSaturateur::kA3;
        c.c5 = c.c1 * (d2 * d2) * CSaturateur::kA5;
        c.c7 = c.c1 * (d2 * d2 * d2) * CSaturateur::kA7;
        c.c9 = c.c1 * ((d2 * d2) * (d2 * d2)) * CSaturateur::kA9;
        // At a level so high that a folded coefficient overflows, every sample takes the full arctangent.
        if (!std::isfinite(c.c1 + c.c3 + c.c5 + c.c7 + c.c9)) c.seuilPetit = -1.0f;
        c.borne = std::isfinite(2.0f * c.gain);
    }
    return c;
}

float CFiltreDynamique::FacteurModulation(float s)
{
    const uint32_t cle = std::bit_cast<uint32_t>(s);
    if (!modulationConnue || cle != cleModulation)
    {
        facteurModulation = PuissanceDemiTon(s, plageDemiTons);
        cleModulation = cle;
        modulationConnue = true;
    }
    return facteurModulation;
}

// Everything of the frame before the held ladder: the input sums, the glides, the drive before the
// filter and the coefficients; every other filter runs here too.
CFiltreDynamique::EEtape CFiltreDynamique::Prepare()
{
    if (!(proto.DoitTraiter() && forceOn))
    {
        if (proto.ConsommeEffacer())
        {
            sortie.Effacer();
            EffaceEtats();
        }
        return EEtape::Rien;
    }
    const int n = proto.NbrEch();
    float* out = sortie.Donnees();
    if (!SommeFrame(entrees[0], out, n, coefAmount)) std::fill_n(out, n, 0.0f);
    const bool module = SommeFrame(entrees[1], modulationCutoff.Donnees(), n, coefAmount);
    const float* mod = modulationCutoff.Donnees();
    const float resonanceCible =
        Borne(resonance + MoyenneFrame(entrees[2], n, coefAmount), 0.0f, kResonanceMax);
    const float driveCible =
        Borne(drive + kDriveEchelle * MoyenneFrame(entrees[3], n, coefAmount), kDriveMin, kDriveMax);
    const float cutoffCible = CutoffCible();

    if (type != kTypePasseBas && type != kTypePasseHaut && type != kTypePasseBande)
    {
        // No filtering: the input at the output level; the glides still follow their targets.
        for (int i = 0; i < n; ++i)
            out[i] *= level;
        cutoffLisse = cutoffCible;
        resonanceLisse = resonanceCible;
        driveLisse = driveCible;
        return EEtape::Rien;
    }

    // Drive for this frame (glides once per frame).
    driveLisse += (driveCible - driveLisse) * std::min(1.0f, coefLissage * static_cast<float>(n));
    const float d = driveLisse;
    driveTrame = d;
    if (drivePre) Drive(out, n, d, NormeDrive(d));

    // Glides that have settled take their targets; a modulation that holds one value over the frame (a
    // control-rate source, a settled envelope) counts as a fixed cutoff.
    const bool glisse = std::fabs(cutoffLisse - cutoffCible) > kSeuilGlissement * cutoffCible;
    if (!glisse) cutoffLisse = cutoffCible;
    const bool resonanceGlisse = std::fabs(resonanceLisse - resonanceCible) > kSeuilGlissementResonance;
    if (!resonanceGlisse) resonanceLisse = resonanceCible;
    uint32_t ecarts = 0; // compared bit for bit, which vectorises
    if (module)
        for (int i = 1; i < n; ++i)
            ecarts |= std::bit_cast<uint32_t>(mod[i]) ^ std::bit_cast<uint32_t>(mod[0]);
    const bool modulationFixe = ecarts == 0;
    const bool fixe = !glisse && !resonanceGlisse && modulationFixe;

    // The power of the semitone of a modulation that holds still.
    const float facteur = module && modulationFixe ? FacteurModulation(mod[0]) : 1.0f;
    float* f = travail.Donnees();
    float* ks = f + n;
    float* comp = ks + n;
    if (!fixe)
    {
        Frequences(mod, module && !modulationFixe, facteur, glisse, cutoffCible, f, n);
        float rl = resonanceLisse;
        if (resonanceGlisse)
            for (int i = 0; i < n; ++i)
                comp[i] = rl += coefLissage * (resonanceCible - rl);
        else
            std::fill_n(comp, n, rl);
        resonanceLisse = rl;
    }
    const float frequenceFixe = Borne(cutoffLisse * facteur, kFrequenceMin, frequenceMax) * invFe;
    const float rl = resonanceLisse;

    if (type == kTypePasseBas)
    {
        if (fixe)
        {
            // The coefficients of the last held cutoff and resonance serve again while they hold.
            if (frequenceFixe != frequenceCoefs || rl != resonanceCoefs)
            {
                coefsLadder = CoefsLadder(GainEtage(frequenceFixe), rl);
                frequenceCoefs = frequenceFixe;
                resonanceCoefs = rl;
            }
            return EEtape::LadderFixe;
        }
        else
        {
            constexpr float invA = 1.0f / kSaturationLadder;
            for (int i = 0; i < n; ++i)
            {
                const float G = GainEtage(f[i]);
                const float G2 = G * G;
                const float kf = kFacteurBoucle * comp[i];
                const float invD = 1.0f / (1.0f + kf * G2 * G2);
                f[i] = G;
                out[i] *= invD * invA;
                ks[i] = kf * invD * invA;
                comp[i] = 1.0f + kCompensation * comp[i];
            }
            LadderVariable(out, n, f, ks, comp, etat);
        }
    }
    else
    {
        const bool sature = qualite == 0;
        const bool passeBande = type == kTypePasseBande;
        float svf[2] = {etat[0], etat[1]};
        if (fixe)
        {
            const stCoefsSvf c{GainIntegrateur(frequenceFixe), AmortissementSvf(rl, sature)};
            auto coefs = [c](int) { return c; };
            if (sature)
                EtatVariable<true>(out, n, passeBande, coefs, svf);
            else
                EtatVariable<false>(out, n, passeBande, coefs, svf);
        }
        else
        {
            for (int i = 0; i < n; ++i)
            {
                f[i] = GainIntegrateur(f[i]);
                comp[i] = AmortissementSvf(comp[i], sature);
            }
            auto coefs = [f, comp](int i) { return stCoefsSvf{f[i], comp[i]}; };
            if (sature)
                EtatVariable<true>(out, n, passeBande, coefs, svf);
            else
                EtatVariable<false>(out, n, passeBande, coefs, svf);
        }
        etat[0] = svf[0];
        etat[1] = svf[1];
    }
    return EEtape::Finir;
}

// The drive after the filter and the output level in one pass, then the checks of the output and states.
void CFiltreDynamique::Termine()
{
    const int n = proto.NbrEch();
    float* out = sortie.Donnees();
    const float d = driveTrame;
    bool nonFini;
    if (drivePre)
        nonFini = SortieNiveau(out, n, level);
    else
    {
        const stCourbeSortie& c = CourbeSortie(d);
        nonFini = c.borne ? SortieCourbe<true>(out, n, c) : SortieCourbe<false>(out, n, c);
    }
    if (nonFini || !std::isfinite(etat[0] + etat[1] + etat[2] + etat[3]))
    {
        // A state that went non-finite (a NaN at the input) restarts the filter from silence.
        EffaceEtats();
        std::fill_n(out, n, 0.0f);
    }
    for (float& e : etat)
        FlushDenormalFloat(&e);
    FlushDenormalFloat(&resonanceLisse);
}

void CFiltreDynamique::Traitement()
{
    const EEtape etape = Prepare();
    if (etape == EEtape::Rien) return;
    if (etape == EEtape::LadderFixe)
        LadderFixe(sortie.Donnees(), proto.NbrEch(), coefsLadder, etat);
    Termine();
}

void CFiltreDynamique::TraitementGroupe(CFiltreDynamique* const* filtres, int nombre)
{
    constexpr int kLot = 4;
    constexpr int kGroupe = 32; // filters prepared before their ladders run
    for (int debut = 0; debut < nombre; debut += kGroupe)
    {
        const int m = std::min(kGroupe, nombre - debut);
        CFiltreDynamique* const* g = filtres + debut;
        EEtape etapes[kGroupe];
        int lot[kGroupe];
        int nbrLot = 0;
        int n = 0;
        for (int k = 0; k < m; ++k)
        {
            CFiltreDynamique& f = *g[k];
            etapes[k] = f.Prepare();
            if (etapes[k] != EEtape::LadderFixe) continue;
            // A filter of another frame length than the first held ladder runs alone.
            if (nbrLot == 0) n = f.proto.NbrEch();
            if (f.proto.NbrEch() == n)
                lot[nbrLot++] = k;
            else
                LadderFixe(f.sortie.Donnees(), f.proto.NbrEch(), f.coefsLadder, f.etat);
        }

        // Eight ladders at a time (two vectors of four lanes), a last five to seven eight at a time with
        // their lanes filled by copies of the first one (its states copied, its frame written again with
        // the same values), a last two to four four at a time likewise, a last single one alone.
        for (int p = 0; p < nbrLot;)
        {
            const int reste = nbrLot - p;
            if (reste == 1)
            {
                CFiltreDynamique& f = *g[lot[p]];
                LadderFixe(f.sortie.Donnees(), n, f.coefsLadder, f.etat);
                break;
            }
            const int lanes = reste > 4 ? 2 * kLot : kLot;
            const int q = std::min(lanes, reste);
            float* x[2 * kLot];
            const stCoefsLadder* c[2 * kLot];
            float* s[2 * kLot];
            float copie[2 * kLot][4];
            for (int k = 0; k < lanes; ++k)
            {
                CFiltreDynamique& f = *g[lot[p + (k < q ? k : 0)]];
                x[k] = f.sortie.Donnees();
                c[k] = &f.coefsLadder;
                std::copy(std::begin(f.etat), std::end(f.etat), copie[k]);
                s[k] = k < q ? f.etat : copie[k];
            }
            if (lanes == kLot)
                LadderFixeVoix<1>(x, n, c, s);
            else
                LadderFixeVoix<2>(x, n, c, s);
            p += q;
        }

        for (int k = 0; k < m; ++k)
            if (etapes[k] != EEtape::Rien) g[k]->Termine();
    }
}
