#include "filters/FiltreDynamique.h"

#include "filters/Saturateur.h"
#include "filters/SommesEntrees.h"
#include "filters/Tangente.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <type_traits>

namespace
{
using namespace SommesEntrees;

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
constexpr float kSeuilHaut = 0.12f; // frame cutoff / fe above which the ladder runs oversampled
constexpr float kSeuilBas = 0.11f;  // ... and below which it goes back to the rate
constexpr double kFonduMs = 20.0;   // the crossfade between the two ladders
constexpr double kChauffeMs = 30.0; // a ladder that starts runs unheard this long first
constexpr int kFacteurHaut = CSurechantillonneur4::kFacteur;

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
    modulationPrecedenteConnue = false;
    sortie.Init(n, kPolariteBipolaire);
    modulationCutoff.Alloue(n);
    travail.Alloue(3 * n);
    surechantillonneur.Init(n);
    travailHaut.Alloue((4 * kFacteurHaut + 1) * n);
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
    longueurFondu = std::max(1, static_cast<int>(EchParMs(frequenceEch) * kFonduMs));
    dureeChauffe = static_cast<int>(EchParMs(frequenceEch) * kChauffeMs);
}

void CFiltreDynamique::Fin()
{
    sortie.Fin();
    modulationCutoff.Libere();
    travail.Libere();
    surechantillonneur.Fin();
    travailHaut.Libere();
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
    modulationPrecedenteConnue = false;
    entrees.SnapAmounts();
    cutoffLisse = CutoffCible();
    resonanceLisse = Borne(resonance, 0.0f, kResonanceMax);
    driveLisse = drive;
}

void CFiltreDynamique::EffaceEtats()
{
    std::fill(std::begin(etat), std::end(etat), 0.0f);
    std::fill(std::begin(etatHaut), std::end(etatHaut), 0.0);
    departFranc = true;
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

// The output stage of one voice's frame, its values in registers: with the drive after the filter
// (courbe), each sample through level atan(d x) / atan(d), four samples at a time, each group whose every
// x lies in the arctangent's first range by the folded polynomial alone (a NaN does not: it takes the
// full arctangent, which gives 0), a last sample or three by the arctangent; with the drive before it,
// times level. Values below kSeuilSortie are emitted as 0, and the outputs are checked for a sample that
// is not finite unless none can be (the curve's gain is finite).
struct stEtageSortie
{
    __m128 seuil, c1, c3, c5, c7, c9, d, gain;
    float dSeul, gainSeul;
    bool courbe, verifie;
};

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

// The output stage over a frame; true when a sample is not finite.
bool Sortie(float* x, int n, const stEtageSortie& e)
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

// The values of one quantity for 4 N voices, voice 4 p + k in lane k of vector p (float); or, Double, for 2 N
// voices in double precision, voice 2 p + k in lane k of vector p. Several vectors side by side give the
// processor independent chains to overlap.
template <bool Double> struct stVecteur
{
    using V = __m128;
};
template <> struct stVecteur<true>
{
    using V = __m128d;
};
template <int N, bool Double = false> struct CVoix
{
    typename stVecteur<Double>::V v[N];
};
template <int N, bool Double = false, typename F> CVoix<N, Double> ParVecteur(F f)
{
    CVoix<N, Double> r;
    for (int p = 0; p < N; ++p)
        r.v[p] = f(p);
    return r;
}
// The compiler's vector types take the arithmetic operators lane by lane (addps, addpd, ...).
template <int N, bool Double> CVoix<N, Double> operator+(CVoix<N, Double> a, CVoix<N, Double> b)
{
    return ParVecteur<N, Double>([&](int p) { return a.v[p] + b.v[p]; });
}
template <int N, bool Double> CVoix<N, Double> operator-(CVoix<N, Double> a, CVoix<N, Double> b)
{
    return ParVecteur<N, Double>([&](int p) { return a.v[p] - b.v[p]; });
}
template <int N, bool Double> CVoix<N, Double> operator*(CVoix<N, Double> a, CVoix<N, Double> b)
{
    return ParVecteur<N, Double>([&](int p) { return a.v[p] * b.v[p]; });
}
template <int N, bool Double = false> CVoix<N, Double> Partout(float x)
{
    if constexpr (Double)
        return ParVecteur<N, Double>([x](int) { return _mm_set1_pd(x); });
    else
        return ParVecteur<N, Double>([x](int) { return _mm_set1_ps(x); });
}
// CSaturateur::Genou in lanes: maxps and minps (maxpd, minpd) return their second operand on a NaN, as the
// comparisons there do.
template <int N, bool Double> CVoix<N, Double> Genou(CVoix<N, Double> z)
{
    return ParVecteur<N, Double>(
        [&](int p)
        {
            if constexpr (Double)
            {
                const __m128d v = _mm_max_pd(_mm_set1_pd(-CSaturateur::kGenou), z.v[p]);
                return _mm_min_pd(_mm_set1_pd(CSaturateur::kGenou), v);
            }
            else
            {
                const __m128 v = _mm_max_ps(_mm_set1_ps(-CSaturateur::kGenou), z.v[p]);
                return _mm_min_ps(_mm_set1_ps(CSaturateur::kGenou), v);
            }
        });
}
inline float Genou(float z)
{
    return CSaturateur::Genou(z);
}

// The held ladder's coefficients of the loop as T values (float for one voice, CVoix for voices in lanes).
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

// One sample of the held ladder, the same operations for one voice and for voices in lanes: from the
// loop input t and the states q, the output; t becomes the next sample's loop input (from the next
// scaled input suivant), q the next states.
template <typename T> T PasLadderTenu(T& t, T suivant, T q[4], const stLadderTenu<T>& k, T c3, T c5)
{
    const T z = Genou(t);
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

// The same ladder for 4 N voices at once, voice k in lane k % 4 of vector k / 4: x[k] its frame (n samples,
// scaled and filtered in place), c[k] its coefficients, s[k] its states. Each lane computes what LadderFixe
// computes for its voice. The frames are read and written through a block of samples laid out voice by
// voice (4 x 4 transposes), with one sample more ahead for the next loop input; each voice's output stage
// e[k] runs as its frame is written back (Sortie's groups of four: the blocks' lengths are multiples of
// four), and nonFini[k] tells whether an output sample of the voice is not finite.
template <int N>
void LadderFixeVoix(float* const* x, const float* const* entree, const float* poids, int n,
                    const stCoefsLadder* const* c, float* const* s, const stEtageSortie* e, bool* nonFini)
{
    constexpr int V = 4 * N;
    using T = CVoix<N>;
    const stLadderTenu<T> k = LadderTenu<T>(
        [c](auto membre)
        {
            return ParVecteur<N>(
                [&](int p)
                {
                    const stCoefsLadder* const* l = c + 4 * p;
                    return _mm_setr_ps(membre(*l[0]), membre(*l[1]), membre(*l[2]), membre(*l[3]));
                });
        });
    const T c3 = Partout<N>(CSaturateur::kC3), c5 = Partout<N>(CSaturateur::kC5);
    alignas(16) float qv[4][V]; // qv[j][v]: state j of voice v in observer form
    for (int v = 0; v < V; ++v)
    {
        float q[4];
        VersObservateur(*c[v], s[v], q);
        for (int j = 0; j < 4; ++j)
            qv[j][v] = q[j];
    }
    T q[4];
    for (int j = 0; j < 4; ++j)
        q[j] = ParVecteur<N>([&](int p) { return _mm_load_ps(&qv[j][4 * p]); });

    constexpr int kBloc = 64;
    alignas(16) float bloc[V * (kBloc + 1)]; // bloc[V i + v]: sample i of voice v
    // A lane reads its source straight (entree[v] is not x[v]) as x[v] = source times poids[v] plus 0, else
    // its frame times 1 plus -0 (which changes no value), then scales it.
    T w, z;
    for (int p = 0; p < N; ++p)
    {
        w.v[p] = _mm_loadu_ps(poids + 4 * p);
        const float* const* ep = entree + 4 * p;
        float* const* xp = x + 4 * p;
        auto zero = [&](int l) { return ep[l] != xp[l] ? 0.0f : -0.0f; };
        z.v[p] = _mm_setr_ps(zero(0), zero(1), zero(2), zero(3));
    }
    auto charge = [&](int debut, int m) // samples debut .. debut + m - 1 of the frames, scaled
    {
        for (int p = 0; p < N; ++p)
        {
            const float* const* xp = entree + 4 * p;
            const __m128 e = k.echelle.v[p];
            auto entreeLane = [&](__m128 r)
            { return _mm_mul_ps(_mm_add_ps(_mm_mul_ps(r, w.v[p]), z.v[p]), e); };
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
    };
    __m128i ecarts[V]; // lanes of non-finite outputs, per voice
    bool reste[V];
    for (int v = 0; v < V; ++v)
    {
        ecarts[v] = _mm_setzero_si128();
        reste[v] = false;
    }
    auto rend = [&](int debut, int m)
    {
        for (int p = 0; p < N; ++p)
        {
            float* const* xp = x + 4 * p;
            const stEtageSortie* ep = e + 4 * p;
            __m128i* ecp = ecarts + 4 * p;
            int i = 0;
            for (; i + 4 <= m; i += 4)
            {
                const float* b = bloc + V * i + 4 * p;
                __m128 r0 = _mm_load_ps(b), r1 = _mm_load_ps(b + V);
                __m128 r2 = _mm_load_ps(b + 2 * V), r3 = _mm_load_ps(b + 3 * V);
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
                _mm_storeu_ps(xp[0] + debut + i, EtageSortie4(ep[0], r0, ecp[0]));
                _mm_storeu_ps(xp[1] + debut + i, EtageSortie4(ep[1], r1, ecp[1]));
                _mm_storeu_ps(xp[2] + debut + i, EtageSortie4(ep[2], r2, ecp[2]));
                _mm_storeu_ps(xp[3] + debut + i, EtageSortie4(ep[3], r3, ecp[3]));
            }
            for (; i < m; ++i)
                for (int l = 0; l < 4; ++l)
                    xp[l][debut + i] = EtageSortie1(ep[l], bloc[V * i + 4 * p + l], reste[4 * p + l]);
        }
    };
    auto lit = [&](int i) { return ParVecteur<N>([&](int p) { return _mm_load_ps(bloc + V * i + 4 * p); }); };

    T t{};
    for (int debut = 0; debut < n; debut += kBloc)
    {
        const int m = std::min(kBloc, n - debut);
        // Sample debut + m is read ahead (0 past the end), as the single ladder's next input.
        charge(debut, debut + m < n ? m + 1 : m);
        if (debut + m >= n) std::fill_n(bloc + V * m, V, 0.0f);
        if (debut == 0) t = lit(0) - k.ks * q[3];
        for (int i = 0; i < m; ++i)
        {
            const T y = PasLadderTenu(t, lit(i + 1), q, k, c3, c5);
            for (int p = 0; p < N; ++p)
                _mm_store_ps(bloc + V * i + 4 * p, y.v[p]);
        }
        rend(debut, m);
    }
    for (int j = 0; j < 4; ++j)
        for (int p = 0; p < N; ++p)
            _mm_store_ps(&qv[j][4 * p], q[j].v[p]);
    for (int v = 0; v < V; ++v)
    {
        const float qs[4] = {qv[0][v], qv[1][v], qv[2][v], qv[3][v]};
        Triangle(c[v]->Ti, qs, s[v]);
        nonFini[v] = reste[v] || _mm_movemask_epi8(ecarts[v]) != 0;
    }
}

// The moving ladder's arithmetic in T: float or double for one voice, CVoix for voices in lanes.
template <typename T> struct stArith
{
    static T De(float c) { return static_cast<T>(c); }
    static T Doux(T z) { return CSaturateur::Doux(z); }
};
template <int N, bool Double> struct stArith<CVoix<N, Double>>
{
    static CVoix<N, Double> De(float c) { return Partout<N, Double>(c); }
    static CVoix<N, Double> Doux(CVoix<N, Double> z)
    {
        const CVoix<N, Double> c = Genou(z), c2 = c * c;
        return c + (c * c2) * (c2 * De(CSaturateur::kC5) - De(CSaturateur::kC3));
    }
};

// One sample of the moving ladder, the same operations for one voice and for voices in lanes: x the
// input (already times invD / A), G the stage gain, ks as above, comp the output gain; s the stages'
// states, moved on; the output. The feedback sum is formed from the states each sample.
// Always inlined: called out of line for vectors of voices, it passed its operands through memory.
template <typename T> [[gnu::always_inline]] inline T PasLadderVariable(T s[4], T x, T G, T ks, T comp)
{
    using M = stArith<T>;
    const T un = M::De(1.0f), deux = M::De(2.0f), A = M::De(kSaturationLadder);
    const T deuxA = M::De(2.0f * kSaturationLadder);
    const T H = un - G, G2 = G * G, G3 = G2 * G, G4 = G2 * G2;
    const T C0 = H * G3, C1 = H * G2, C2 = H * G;
    const T somme = (C0 * s[0] + C1 * s[1]) + (C2 * s[2] + H * s[3]);
    const T t = x - ((ks * C0 * s[0] + ks * C1 * s[1]) + (ks * C2 * s[2] + ks * H * s[3]));
    const T u = M::Doux(t);
    const T r0 = H * s[0], r1 = H * (G * s[0] + s[1]), r2 = H * (G2 * s[0] + G * s[1] + s[2]);
    const T y = (A * G4 * u + somme) * comp;
    s[0] = deuxA * G * u + (deux * r0 - s[0]);
    s[1] = deuxA * G2 * u + (deux * r1 - s[1]);
    s[2] = deuxA * G3 * u + (deux * r2 - s[2]);
    s[3] = deuxA * G4 * u + (deux * somme - s[3]);
    return y;
}

// Per-sample coefficients: G[i] the stage gain, ks[i] as above, comp[i] the output gain; x already holds
// x invD / A.
// T is the precision of the states and the loop (float at the rate, double oversampled: at four times
// the rate the stage gains are four times smaller and float rounding, raised by the resonance, reached
// -107 dBFS above 4 kHz in a sweep).
template <typename T>
void LadderVariable(float* x, int n, const float* gains, const float* ksa, const float* compa, T s[4])
{
    T e[4] = {s[0], s[1], s[2], s[3]};
    for (int i = 0; i < n; ++i)
        x[i] = static_cast<float>(PasLadderVariable<T>(e, x[i], gains[i], ksa[i], compa[i]));
    s[0] = e[0], s[1] = e[1], s[2] = e[2], s[3] = e[3];
}

// Four samples i .. i + 3 of the moving ladder in lanes (states e): lit4(a, i, r) reads four samples of
// the frames a into lanes; y the outputs.
template <typename T, typename L>
[[gnu::always_inline]] inline void QuatrePas(T e[4], L lit4, const float* const* x, const float* const* gains,
                                             const float* const* ks, const float* const* comp, int i, T y[4])
{
    T g[4], k[4], c[4];
    lit4(x, i, y);
    lit4(gains, i, g);
    lit4(ks, i, k);
    lit4(comp, i, c);
    for (int m = 0; m < 4; ++m)
        y[m] = PasLadderVariable<T>(e, y[m], g[m], k[m], c[m]);
}

// The same moving ladder at the rate for 4 N voices at once, voice k in lane k % 4 of vector k / 4: x[k]
// its frame (n samples, filtered in place), gains[k], ks[k], comp[k] its per-sample coefficients, s[k] its
// states. Each lane computes what LadderVariable computes for its voice. Four samples of four voices are
// read and written at a time through 4 x 4 transposes; the last n % 4 samples one at a time.
template <int N>
void LadderVariableVoix(float* const* x, const float* const* gains, const float* const* ks,
                        const float* const* comp, int n, float* const* s)
{
    using T = CVoix<N>;
    T e[4];
    for (int j = 0; j < 4; ++j)
        e[j] = ParVecteur<N>(
            [&](int p)
            { return _mm_setr_ps(s[4 * p][j], s[4 * p + 1][j], s[4 * p + 2][j], s[4 * p + 3][j]); });
    // r[m].v[p]: sample i + m of voices 4 p .. 4 p + 3 of the frames a.
    auto lit4 = [&](const float* const* a, int i, T r[4])
    {
        for (int p = 0; p < N; ++p)
        {
            const float* const* l = a + 4 * p;
            __m128 r0 = _mm_loadu_ps(l[0] + i), r1 = _mm_loadu_ps(l[1] + i);
            __m128 r2 = _mm_loadu_ps(l[2] + i), r3 = _mm_loadu_ps(l[3] + i);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            r[0].v[p] = r0, r[1].v[p] = r1, r[2].v[p] = r2, r[3].v[p] = r3;
        }
    };
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        T xi[4];
        QuatrePas(e, lit4, x, gains, ks, comp, i, xi);
        for (int p = 0; p < N; ++p)
        {
            __m128 r0 = xi[0].v[p], r1 = xi[1].v[p], r2 = xi[2].v[p], r3 = xi[3].v[p];
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            float* const* l = x + 4 * p;
            _mm_storeu_ps(l[0] + i, r0);
            _mm_storeu_ps(l[1] + i, r1);
            _mm_storeu_ps(l[2] + i, r2);
            _mm_storeu_ps(l[3] + i, r3);
        }
    }
    for (; i < n; ++i)
    {
        auto lit1 = [i](const float* const* a)
        {
            return ParVecteur<N>(
                [&](int p)
                { return _mm_setr_ps(a[4 * p][i], a[4 * p + 1][i], a[4 * p + 2][i], a[4 * p + 3][i]); });
        };
        const T y = PasLadderVariable<T>(e, lit1(x), lit1(gains), lit1(ks), lit1(comp));
        for (int p = 0; p < N; ++p)
        {
            alignas(16) float v[4];
            _mm_store_ps(v, y.v[p]);
            for (int l = 0; l < 4; ++l)
                x[4 * p + l][i] = v[l];
        }
    }
    for (int j = 0; j < 4; ++j)
        for (int p = 0; p < N; ++p)
        {
            alignas(16) float v[4];
            _mm_store_ps(v, e[j].v[p]);
            for (int l = 0; l < 4; ++l)
                s[4 * p + l][j] = v[l];
        }
}

// The moving oversampled ladder in double precision for 2 N voices at once, voice k in lane k % 2 of
// vector k / 2: as LadderVariableVoix (each lane computes what LadderVariable<double> computes for its
// voice), n a multiple of four: four samples of a pair of voices are read (as floats, widened) and
// written (narrowed) at a time.
template <int N>
void LadderVariableVoixDouble(float* const* x, const float* const* gains, const float* const* ks,
                              const float* const* comp, int n, double* const* s)
{
    using T = CVoix<N, true>;
    T e[4];
    for (int j = 0; j < 4; ++j)
        e[j] = ParVecteur<N, true>([&](int p) { return _mm_setr_pd(s[2 * p][j], s[2 * p + 1][j]); });
    // r[m].v[p]: sample i + m of voices 2 p and 2 p + 1 of the frames a.
    auto lit4 = [](const float* const* a, int i, T r[4])
    {
        for (int p = 0; p < N; ++p)
        {
            const __m128 u = _mm_loadu_ps(a[2 * p] + i), v = _mm_loadu_ps(a[2 * p + 1] + i);
            const __m128 bas = _mm_unpacklo_ps(u, v), haut = _mm_unpackhi_ps(u, v);
            r[0].v[p] = _mm_cvtps_pd(bas);
            r[1].v[p] = _mm_cvtps_pd(_mm_movehl_ps(bas, bas));
            r[2].v[p] = _mm_cvtps_pd(haut);
            r[3].v[p] = _mm_cvtps_pd(_mm_movehl_ps(haut, haut));
        }
    };
    for (int i = 0; i + 4 <= n; i += 4)
    {
        T xi[4];
        QuatrePas(e, lit4, x, gains, ks, comp, i, xi);
        for (int p = 0; p < N; ++p)
        {
            const __m128 y01 = _mm_movelh_ps(_mm_cvtpd_ps(xi[0].v[p]), _mm_cvtpd_ps(xi[1].v[p]));
            const __m128 y23 = _mm_movelh_ps(_mm_cvtpd_ps(xi[2].v[p]), _mm_cvtpd_ps(xi[3].v[p]));
            _mm_storeu_ps(x[2 * p] + i, _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(2, 0, 2, 0)));
            _mm_storeu_ps(x[2 * p + 1] + i, _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(3, 1, 3, 1)));
        }
    }
    for (int j = 0; j < 4; ++j)
        for (int p = 0; p < N; ++p)
        {
            alignas(16) double v[2];
            _mm_store_pd(v, e[j].v[p]);
            s[2 * p][j] = v[0];
            s[2 * p + 1][j] = v[1];
        }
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

// The largest of x[0 .. n - 1] (n >= 1), four lanes at a time; the cutoffs it reads are finite and
// positive, so the order of the comparisons does not change the result.
float Maximum(const float* x, int n)
{
    int i = 0;
    __m128 m = _mm_set1_ps(x[0]);
    for (; i + 4 <= n; i += 4)
        m = _mm_max_ps(m, _mm_loadu_ps(x + i));
    m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
    float r = _mm_cvtss_f32(m);
    for (; i < n; ++i)
        r = std::max(r, x[i]);
    return r;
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
    // The audio input: a single per-sample connection of a held ladder with the drive after it is read by
    // the ladder straight from its source (EntreeLadder); any other input is summed into the output frame.
    CTableEntrees<16>& audio = entrees[0];
    float poids[CTableEntrees<16>::kNbrSlots];
    Poids(audio, coefAmount, poids);
    const bool audioDirect = type == kTypePasseBas && !drivePre && audio.Nombre() == 1 &&
                             audio[0].source->donnees != nullptr && !EstControle(*audio[0].source);
    auto sommeAudio = [&]
    {
        if (audio.Vide())
            std::fill_n(out, n, 0.0f);
        else
            SommePonderee(audio, poids, out, n);
    };
    if (!audioDirect) sommeAudio();
    entreeDirecte = nullptr;
    bool modulationFixe = true;
    float modulation = 0.0f;
    const bool filtre = type == kTypePasseBas || type == kTypePasseHaut || type == kTypePasseBande;
    const bool module = filtre && SommeModulation(entrees[1], modulationCutoff.Donnees(), n, coefAmount,
                                                  &modulationFixe, &modulation);
    // A modulation that holds over the frame but moved since the last frame (a control-rate source, or
    // per-sample sources that step at frame boundaries) would step the cutoff at the frame's start, a
    // zipper at the frame rate (up to -94 dBFS above a resonant sweep); the step is spread over the frame
    // as a ramp from the last frame's value, on the moving path.
    if (module && modulationFixe && modulationPrecedenteConnue && modulation != modulationPrecedente &&
        std::isfinite(modulation) && std::isfinite(modulationPrecedente))
    {
        float* rampe = modulationCutoff.Donnees();
        const float pas = (modulation - modulationPrecedente) / static_cast<float>(n);
        for (int i = 0; i < n - 1; ++i)
            rampe[i] = modulationPrecedente + pas * static_cast<float>(i + 1);
        rampe[n - 1] = modulation;
        modulationFixe = false;
    }
    const float* mod = modulationCutoff.Donnees();
    modulationPrecedenteConnue = module;
    modulationPrecedente = !module ? 0.0f : modulationFixe ? modulation : mod[n - 1];
    const float resonanceCible =
        Borne(resonance + MoyenneFrame(entrees[2], n, coefAmount), 0.0f, kResonanceMax);
    const float driveCible =
        Borne(drive + kDriveEchelle * MoyenneFrame(entrees[3], n, coefAmount), kDriveMin, kDriveMax);
    const float cutoffCible = CutoffCible();

    if (!filtre)
    {
        // No filtering: the input at the output level; the glides still follow their targets (the
        // cutoff modulation's amounts too, though nothing reads its sum).
        for (int i = 0; i < n; ++i)
            out[i] *= level;
        float w[CTableEntrees<16>::kNbrSlots];
        Poids(entrees[1], coefAmount, w);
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
    const bool fixe = !glisse && !resonanceGlisse && modulationFixe;

    // The power of the semitone of a modulation that holds still.
    const float facteur = module && modulationFixe ? FacteurModulation(modulation) : 1.0f;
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
        Chemin(fixe ? frequenceFixe : Maximum(f, n));
        if (ladderHaut)
        {
            if (audioDirect) sommeAudio();
            // A moving oversampled ladder is left to run (alone or in lanes), with the ladder at the rate
            // during a handover.
            if (LadderHaut(out, n, fixe, f, comp, frequenceFixe, rl) && !ladderBase)
                return EEtape::HautMobile;
        }
        else
            surechantillonneur.Retient(audioDirect ? audio[0].source->donnees : out, n,
                                       audioDirect ? poids[0] : 1.0f);
        if (ladderBase && fixe)
        {
            // The coefficients of the last held cutoff and resonance serve again while they hold.
            if (frequenceFixe != frequenceCoefs || rl != resonanceCoefs)
            {
                coefsLadder = CoefsLadder(GainEtage(frequenceFixe), rl);
                frequenceCoefs = frequenceFixe;
                resonanceCoefs = rl;
            }
            if (ladderHaut)
                LadderFixe(out, n, coefsLadder, etat);
            else
            {
                if (audioDirect)
                {
                    entreeDirecte = audio[0].source->donnees;
                    poidsDirect = poids[0];
                }
                return EEtape::LadderFixe;
            }
        }
        else if (ladderBase)
        {
            if (audioDirect && !ladderHaut) sommeAudio();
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
            return ladderHaut ? EEtape::Relais : EEtape::LadderMobile;
        }
        if (ladderHaut)
        {
            Fondu(out, n);
            sortieFaite = !drivePre;
        }
    }
    else
    {
        // Another filter type takes the ladder's latest states, as it did at the rate; a later ladder
        // starts its path afresh.
        if (!ladderBase) std::copy(std::begin(etatHaut), std::end(etatHaut), etat);
        ladderBase = true;
        departFranc = true;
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

const stCourbeSortie* CFiltreDynamique::CourbeTrame()
{
    return drivePre ? nullptr : &CourbeSortie(driveTrame);
}

// The drive after the filter and the output level in one pass, then the checks of the output and states.
void CFiltreDynamique::Termine()
{
    // With the oversampled ladder the drive after the filter and the level have been applied already.
    const bool fait = sortieFaite;
    sortieFaite = false;
    FinTrame(Sortie(sortie.Donnees(), proto.NbrEch(),
                    fait ? EtageSortie(nullptr, 1.0f) : EtageSortie(CourbeTrame(), level)));
}

void CFiltreDynamique::FinTrame(bool nonFini)
{
    if (nonFini || !std::isfinite(etat[0] + etat[1] + etat[2] + etat[3]) ||
        !std::isfinite(etatHaut[0] + etatHaut[1] + etatHaut[2] + etatHaut[3]))
    {
        // A state that went non-finite (a NaN at the input) restarts the filter from silence.
        EffaceEtats();
        std::fill_n(sortie.Donnees(), proto.NbrEch(), 0.0f);
    }
    // FlushDenormalFloat of the four states at once, without a branch on their signs.
    const __m128 v = _mm_loadu_ps(etat);
    const __m128 petit = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), v),
                                      _mm_set1_ps(static_cast<float>(kSeuilDenormalFloat)));
    _mm_storeu_ps(etat, _mm_andnot_ps(petit, v));
    // The oversampled ladder's states go into float frames and the resampler's products: flushed far
    // enough above the float denormals that neither reaches them.
    for (double& e : etatHaut)
        if (std::fabs(e) < kSeuilEtatFiltre) e = 0.0;
    FlushDenormalFloat(&resonanceLisse);
}

void CFiltreDynamique::Chemin(float frequenceTrame)
{
    if (departFranc)
    {
        // From cleared states (or another filter type) the path is taken at once, with no handover.
        cibleHaut = frequenceTrame > kSeuilHaut;
        ladderHaut = cibleHaut;
        ladderBase = !cibleHaut;
        positionFondu = cibleHaut ? longueurFondu : 0;
        chauffe = 0;
        std::copy(std::begin(etat), std::end(etat), etatHaut);
        surechantillonneur.Efface();
        departFranc = false;
        return;
    }
    if (frequenceTrame > kSeuilHaut)
        cibleHaut = true;
    else if (frequenceTrame < kSeuilBas)
        cibleHaut = false;
    if (cibleHaut && !ladderHaut)
    {
        std::copy(std::begin(etat), std::end(etat), etatHaut);
        surechantillonneur.EffaceSortie();
        ladderHaut = true;
        chauffe = dureeChauffe;
    }
    else if (!cibleHaut && !ladderBase)
    {
        std::copy(std::begin(etatHaut), std::end(etatHaut), etat);
        ladderBase = true;
        chauffe = dureeChauffe;
    }
}

// The ladder at four times the rate over the frame's input x (left unchanged): held coefficients of the
// cutoff frequence, run at once and decimated into the last n samples of travailHaut, or per-sample
// cutoffs f and resonances reso, each serving its four oversampled steps, whose ladder is left to run.
bool CFiltreDynamique::LadderHaut(const float* x, int n, bool fixe, const float* f, const float* reso,
                                  float frequence, float rl)
{
    constexpr int F = kFacteurHaut;
    const int n4 = F * n;
    float* x4 = travailHaut.Donnees();
    float* gains = x4 + n4;
    float* ks = gains + n4;
    float* comp = ks + n4;
    surechantillonneur.Monte(x, n, x4);
    if (fixe)
    {
        const float fh = frequence / F;
        if (fh != frequenceCoefsHaut || rl != resonanceCoefsHaut)
        {
            coefsLadderHaut = CoefsLadder(GainEtage(fh), rl);
            frequenceCoefsHaut = fh;
            resonanceCoefsHaut = rl;
        }
        float e[4];
        std::copy(std::begin(etatHaut), std::end(etatHaut), e);
        LadderFixe(x4, n4, coefsLadderHaut, e);
        std::copy(std::begin(e), std::end(e), etatHaut);
    }
    else
    {
        // The coefficients of each sample at the rate first (a loop that vectorises) into the first n
        // entries, then each spread over its four oversampled steps, from the last down so that no entry
        // is overwritten before it is read.
        constexpr float invA = 1.0f / kSaturationLadder;
        float* echelle = comp + n4; // the output's place, free until the decimation
        for (int i = 0; i < n; ++i)
        {
            const float G = GainEtage(f[i] / F);
            const float G2 = G * G;
            const float kf = kFacteurBoucle * reso[i];
            const float invD = 1.0f / (1.0f + kf * G2 * G2);
            gains[i] = G;
            echelle[i] = invD * invA;
            ks[i] = kf * invD * invA;
            comp[i] = 1.0f + kCompensation * reso[i];
        }
        for (int i = n - 1; i >= 0; --i)
        {
            const float G = gains[i], e = echelle[i], k = ks[i], c = comp[i];
            for (int p = F * i; p < F * i + F; ++p)
            {
                gains[p] = G;
                x4[p] *= e;
                ks[p] = k;
                comp[p] = c;
            }
        }
        return true;
    }
    DescendHaut();
    return false;
}

void CFiltreDynamique::DescendHaut()
{
    const int n = proto.NbrEch(), n4 = kFacteurHaut * n;
    float* x4 = travailHaut.Donnees();
    // The drive after the filter is a saturator too: it runs oversampled with the ladder.
    if (!drivePre) Sortie(x4, n4, EtageSortie(CourbeTrame(), level));
    surechantillonneur.Descend(x4, n, x4 + 4 * n4);
}

void CFiltreDynamique::LadderHautMobileSeul()
{
    const int n4 = kFacteurHaut * proto.NbrEch();
    float* x4 = travailHaut.Donnees();
    LadderVariable(x4, n4, x4 + n4, x4 + 2 * n4, x4 + 3 * n4, etatHaut);
}

void CFiltreDynamique::FinHaut()
{
    DescendHaut();
    Fondu(sortie.Donnees(), proto.NbrEch());
    sortieFaite = !drivePre;
}

// The frame's output from the two ladders: the oversampled one's alone once the handover is done, else
// the crossfade between them (out holds the ladder at the rate), which waits while a ladder that just
// started settles. A finished handover stops the ladder left behind.
void CFiltreDynamique::Fondu(float* out, int n)
{
    const float* y = travailHaut.Donnees() + 4 * kFacteurHaut * n;
    if (!ladderBase)
    {
        std::copy_n(y, n, out);
        return;
    }
    if (!drivePre) Sortie(out, n, EtageSortie(CourbeTrame(), level));
    const float pas = static_cast<float>(kPi) / static_cast<float>(longueurFondu);
    for (int i = 0; i < n; ++i)
    {
        if (chauffe > 0)
            --chauffe;
        else if (cibleHaut && positionFondu < longueurFondu)
            ++positionFondu;
        else if (!cibleHaut && positionFondu > 0)
            --positionFondu;
        const float w = 0.5f - 0.5f * std::cos(pas * static_cast<float>(positionFondu));
        out[i] += w * (y[i] - out[i]);
    }
    if (chauffe == 0 && cibleHaut && positionFondu == longueurFondu) ladderBase = false;
    if (chauffe == 0 && !cibleHaut && positionFondu == 0) ladderHaut = false;
}

// The held ladder's audio input read straight from its source, summed into the output frame as any other
// (its one connection, at the amount Prepare glided).
void CFiltreDynamique::EntreeLadder()
{
    if (entreeDirecte != nullptr) SommePonderee(entrees[0], &poidsDirect, sortie.Donnees(), proto.NbrEch());
}

void CFiltreDynamique::LadderSeul()
{
    EntreeLadder();
    LadderFixe(sortie.Donnees(), proto.NbrEch(), coefsLadder, etat);
}

void CFiltreDynamique::LadderMobileSeul()
{
    const int n = proto.NbrEch();
    const float* f = travail.Donnees();
    LadderVariable(sortie.Donnees(), n, f, f + n, f + 2 * n, etat);
}

void CFiltreDynamique::Traitement()
{
    const EEtape etape = Prepare();
    if (etape == EEtape::Rien) return;
    if (etape == EEtape::LadderFixe) LadderSeul();
    if (etape == EEtape::LadderMobile) LadderMobileSeul();
    if (etape == EEtape::Relais) LadderMobileSeul();
    if (etape == EEtape::HautMobile || etape == EEtape::Relais)
    {
        LadderHautMobileSeul();
        FinHaut();
    }
    Termine();
}

namespace
{
// The members of a lot in lanes: sixteen at a time (four vectors of four lanes), a last nine to fifteen
// sixteen at a time with their lanes filled by copies of the first one (its states copied, its frame
// written again with the same values), a last five to eight eight at a time and a last two to four four
// at a time likewise, a last single one alone (seul(k), k its index in lot). lance(vecteurs, debut, q)
// runs members debut .. debut + q - 1 in 4 x vecteurs lanes (vecteurs a std::integral_constant).
template <typename S, typename F> void ParLanes(const int* lot, int nombre, S seul, F lance)
{
    for (int p = 0; p < nombre;)
    {
        const int reste = nombre - p;
        const int q = std::min(reste, 16);
        if (reste == 1)
            seul(lot[p]);
        else if (reste > 8)
            lance(std::integral_constant<int, 4>{}, p, q);
        else if (reste > 4)
            lance(std::integral_constant<int, 2>{}, p, q);
        else
            lance(std::integral_constant<int, 1>{}, p, q);
        p += q;
    }
}
} // namespace

void CFiltreDynamique::TraitementGroupe(CFiltreDynamique* const* filtres, int nombre)
{
    constexpr int kGroupe = 32;  // filters prepared before their ladders run
    constexpr int kVoixHaut = 4; // moving oversampled ladders a call runs side by side
    for (int debut = 0; debut < nombre; debut += kGroupe)
    {
        const int m = std::min(kGroupe, nombre - debut);
        CFiltreDynamique* const* g = filtres + debut;
        EEtape etapes[kGroupe];
        int lot[kGroupe], lotMobile[kGroupe], lotHaut[kGroupe];
        bool sortieFaite[kGroupe] = {}; // the output stage ran with the ladder, nonFini its check
        bool nonFini[kGroupe];
        int nbrLot = 0, nbrMobile = 0, nbrHaut = 0;
        int n = 0, nMobile = 0, nHaut = 0;
        // The source records the inputs' sums read lie elsewhere in memory: asking for all of them first
        // lets their loads overlap instead of waiting on each filter's in turn.
        for (int k = 0; k < m; ++k)
            for (int t = 0; t < decltype(entrees)::kNbrEntrees; ++t)
                for (const stEntree& e : g[k]->entrees[t])
                    _mm_prefetch(reinterpret_cast<const char*>(e.source), _MM_HINT_T0);
        // A ladder of another frame length than the first of its kind runs alone; a handover's two
        // ladders go into their lots together or both run alone.
        auto accepte = [](const CFiltreDynamique& f, int nbr, int longueur)
        { return nbr == 0 || f.proto.NbrEch() == longueur; };
        auto ajoute = [accepte](const CFiltreDynamique& f, int k, int* l, int& nbr, int& longueur)
        {
            if (!accepte(f, nbr, longueur)) return false;
            longueur = f.proto.NbrEch();
            l[nbr++] = k;
            return true;
        };
        for (int k = 0; k < m; ++k)
        {
            CFiltreDynamique& f = *g[k];
            etapes[k] = f.Prepare();
            if (etapes[k] == EEtape::LadderFixe && !ajoute(f, k, lot, nbrLot, n))
                f.LadderSeul();
            else if (etapes[k] == EEtape::LadderMobile && !ajoute(f, k, lotMobile, nbrMobile, nMobile))
                f.LadderMobileSeul();
            else if (etapes[k] == EEtape::HautMobile && !ajoute(f, k, lotHaut, nbrHaut, nHaut))
            {
                f.LadderHautMobileSeul();
                f.FinHaut();
            }
            else if (etapes[k] == EEtape::Relais)
            {
                if (accepte(f, nbrMobile, nMobile) && accepte(f, nbrHaut, nHaut))
                {
                    ajoute(f, k, lotMobile, nbrMobile, nMobile);
                    ajoute(f, k, lotHaut, nbrHaut, nHaut);
                }
                else
                {
                    f.LadderMobileSeul();
                    f.LadderHautMobileSeul();
                    f.FinHaut();
                }
            }
        }

        ParLanes(
            lot, nbrLot, [g](int k) { g[k]->LadderSeul(); },
            [&](auto vecteurs, int p, int q)
            {
                constexpr int N = decltype(vecteurs)::value, lanes = 4 * N;
                float* x[lanes];
                const float* entree[lanes];
                float poids[lanes];
                const stCoefsLadder* c[lanes];
                float* s[lanes];
                float copie[lanes][4];
                stEtageSortie e[lanes];
                bool nf[lanes];
                for (int k = 0; k < lanes; ++k)
                {
                    CFiltreDynamique& f = *g[lot[p + (k < q ? k : 0)]];
                    x[k] = f.sortie.Donnees();
                    entree[k] = f.entreeDirecte != nullptr ? f.entreeDirecte : x[k];
                    poids[k] = f.entreeDirecte != nullptr ? f.poidsDirect : 1.0f;
                    c[k] = &f.coefsLadder;
                    std::copy(std::begin(f.etat), std::end(f.etat), copie[k]);
                    s[k] = k < q ? f.etat : copie[k];
                    e[k] = k < q ? EtageSortie(f.CourbeTrame(), f.level) : e[0];
                }
                LadderFixeVoix<N>(x, entree, poids, n, c, s, e, nf);
                for (int k = 0; k < q; ++k)
                {
                    sortieFaite[lot[p + k]] = true;
                    nonFini[lot[p + k]] = nf[k];
                }
            });

        // The moving ladders likewise (those of handovers too); their output stage runs in Termine.
        ParLanes(
            lotMobile, nbrMobile, [g](int k) { g[k]->LadderMobileSeul(); },
            [&](auto vecteurs, int p, int q)
            {
                constexpr int N = decltype(vecteurs)::value, lanes = 4 * N;
                float* x[lanes];
                const float* coefs[3][lanes]; // per-sample gains, ks and comp
                float* s[lanes];
                float copie[lanes][4];
                for (int k = 0; k < lanes; ++k)
                {
                    CFiltreDynamique& f = *g[lotMobile[p + (k < q ? k : 0)]];
                    x[k] = f.sortie.Donnees();
                    for (int j = 0; j < 3; ++j)
                        coefs[j][k] = f.travail.Donnees() + j * nMobile;
                    std::copy(std::begin(f.etat), std::end(f.etat), copie[k]);
                    s[k] = k < q ? f.etat : copie[k];
                }
                LadderVariableVoix<N>(x, coefs[0], coefs[1], coefs[2], nMobile, s);
            });

        // The moving oversampled ladders in double precision (two lanes a vector), four at a time (more
        // vectors spill the states out of the registers), a last two or three with their lanes filled by
        // copies of the first one, a last single one alone; then each one's decimation and output stage
        // (a handover's crossfade with its ladder at the rate, which has run).
        for (int p = 0; p < nbrHaut; p += kVoixHaut)
        {
            const int q = std::min(kVoixHaut, nbrHaut - p);
            if (q == 1)
            {
                g[lotHaut[p]]->LadderHautMobileSeul();
                break;
            }
            const int n4 = kFacteurHaut * nHaut;
            float* x[kVoixHaut];
            const float* coefs[3][kVoixHaut];
            double* s[kVoixHaut];
            double copie[kVoixHaut][4];
            for (int k = 0; k < kVoixHaut; ++k)
            {
                CFiltreDynamique& f = *g[lotHaut[p + (k < q ? k : 0)]];
                x[k] = f.travailHaut.Donnees();
                for (int j = 0; j < 3; ++j)
                    coefs[j][k] = x[k] + (j + 1) * n4;
                std::copy(std::begin(f.etatHaut), std::end(f.etatHaut), copie[k]);
                s[k] = k < q ? f.etatHaut : copie[k];
            }
            LadderVariableVoixDouble<kVoixHaut / 2>(x, coefs[0], coefs[1], coefs[2], n4, s);
        }
        for (int k = 0; k < nbrHaut; ++k)
            g[lotHaut[k]]->FinHaut();

        for (int k = 0; k < m; ++k)
        {
            if (etapes[k] == EEtape::Rien) continue;
            if (sortieFaite[k])
                g[k]->FinTrame(nonFini[k]);
            else
                g[k]->Termine();
        }
    }
}
