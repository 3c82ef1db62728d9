#include "effects/Diffusion.h"

#include "effects/DiffusionCibles.h"
#include "effects/LectureHermiteCibles.h"
#include "modules/Numerique.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace
{
// Line lengths in ms for types 1 (room), 2 (hall), 3 (plate): mutually prime at common rates.
constexpr float kLongueursMs[3][CDiffusion::kNbrLignes] = {
    {9.7f, 11.3f, 13.1f, 14.9f, 17.3f, 19.1f, 21.7f, 23.3f},
    {29.7f, 33.1f, 37.9f, 41.3f, 45.7f, 49.9f, 53.3f, 59.1f},
    {7.1f, 8.3f, 10.1f, 11.9f, 13.7f, 15.1f, 16.9f, 18.7f},
};
constexpr float kBalancementMs = 0.3f;
constexpr int kPasBalancement = 16;
constexpr double kRatesBalancement[2] = {0.41, 0.67};
constexpr float kLongueurMaxMs = 60.0f + 2.0f * kBalancementMs;

const __m128 kSigne1 = _mm_setr_ps(1.0f, -1.0f, 1.0f, -1.0f);

// Orthogonal Hadamard transform of eight values held in two registers (lines 0..3 and 4..7).
inline void Hadamard(__m128& a, __m128& b)
{
    const __m128 signe2 = _mm_setr_ps(1.0f, 1.0f, -1.0f, -1.0f);
    const __m128 norme = _mm_set1_ps(kNorme);
    const __m128 s = _mm_add_ps(a, b), d = _mm_sub_ps(a, b);
    auto quatre = [&](__m128 v)
    {
        v = _mm_add_ps(_mm_mul_ps(v, kSigne1), _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
        v = _mm_add_ps(_mm_mul_ps(v, signe2), _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
        return _mm_mul_ps(v, norme);
    };
    a = quatre(s);
    b = quatre(d);
}

// Third-order Hermite read of a line (masque + 1 samples) at a fractional delay (at least 2).
inline float Hermite(const float* ligne, int masque, int position, float retard)
{
    const int i = static_cast<int>(retard);
    const float f = retard - static_cast<float>(i);
    const float xm1 = ligne[(position - i + 1) & masque];
    const float x0 = ligne[(position - i) & masque];
    const float x1 = ligne[(position - i - 1) & masque];
    const float x2 = ligne[(position - i - 2) & masque];
    const float c1 = 0.5f * (x1 - xm1);
    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * f + c2) * f + c1) * f + x0;
}

constexpr int kBlocMax = 64;
} // namespace

const stNoyauxDiffusion* NoyauxDiffusionCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxDiffusion, NoyauxDiffusionSse2, NoyauxDiffusionAvx2>(t);
}

// The DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
const stNoyauxDiffusion& NoyauxDiffusionChoisis()
{
    return NoyauxChoisisDe<stNoyauxDiffusion, NoyauxDiffusionSse2, NoyauxDiffusionAvx2>();
}

void CDiffusion::Init(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    const int besoin = static_cast<int>(std::ceil(kLongueurMaxMs * 0.001f * frequenceEch)) + 12;
    int slots = 8;
    while (slots < besoin && slots < (1 << 24))
        slots <<= 1;
    tampon.Alloue(slots * kNbrLignes);
    masque = slots - 1;
    for (int k = 0; k < 2; ++k)
    {
        balancement[k].Init(frequenceEch);
        balancement[k].SetFrequence(kRatesBalancement[k]);
        balancement[k].SetSaut(kPasBalancement);
    }
    profondeurBalancement = kBalancementMs * 0.001f * frequenceEch;
    Calcule();
    Effacer();
}

void CDiffusion::Fin()
{
    tampon.Libere();
    masque = 0;
}

void CDiffusion::Effacer()
{
    tampon.Effacer();
    position = 0;
    silence = 0;
    for (int k = 0; k < kNbrLignes; ++k)
    {
        passeBas[k] = 0.0f;
        sorties[k] = 0.0f;
    }
    balancement[0].SetPhase(0.0);
    balancement[1].SetPhase(1.3);
    resteBalancement = 0;
    balancementAuRepos = true;
}

void CDiffusion::SetType(int t)
{
    type = t < kTypeMin ? kTypeMin : (t > kTypeMax ? kTypeMax : t);
    Calcule();
}

void CDiffusion::SetTemps(float t60)
{
    temps = std::isfinite(t60) ? (t60 < 0.05f ? 0.05f : (t60 > 60.0f ? 60.0f : t60)) : 2.0f;
    Calcule();
}

void CDiffusion::SetAmortissement(float f)
{
    amortissement = std::isfinite(f) ? (f < 50.0f ? 50.0f : f) : 8000.0f;
    Calcule();
}

void CDiffusion::Calcule()
{
    coefPasseBas = CoefUnPole(amortissement, frequenceEch);
    retenuePasseBas = 1.0f - coefPasseBas;
    for (int k = 0; k < kNbrLignes; ++k)
    {
        retards[k] = kLongueursMs[type - kTypeMin][k] * 0.001f * frequenceEch;
        const float g = std::pow(10.0f, -3.0f * retards[k] / (temps * frequenceEch));
        gains[k] = g < 0.9999f ? g : 0.9999f;
        // Integer reads of the still lines, within the buffer.
        const int r = static_cast<int>(retards[k]);
        retardsEntiers[k] = r < 1 ? 1 : (r > masque - 3 ? (masque > 4 ? masque - 3 : 1) : r);
    }
    float plusLong = 0.0f;
    for (float r : retards)
        plusLong = r > plusLong ? r : plusLong;
    retardLecture = static_cast<int>(plusLong + profondeurBalancement) + 4;
    // A block's reads must reach behind it: an integer delay r reads r samples back, a swaying one at
    // least its delay less the sway, and its newest tap one sample nearer.
    int portee = kBlocMax + 2;
    for (int k = 0; k < kNbrLignes; ++k)
    {
        const int r =
            k == 2 || k == 5 ? static_cast<int>(retards[k] - profondeurBalancement) - 2 : retardsEntiers[k];
        portee = r < portee ? r : portee;
    }
    blocMax = portee - 1 >= 4 && masque > 8 ? (portee - 1 < kBlocMax ? portee - 1 : kBlocMax) : 0;
}

void CDiffusion::Traitement(float x, float* l, float* r)
{
    if (tampon.Donnees() != nullptr) Echantillons(&x, l, r, 1);
}

void CDiffusion::TraitementBloc(const float* x, float* l, float* r, int n)
{
    if (tampon.Donnees() == nullptr || n <= 0) return;
    if (blocMax == 0)
    {
        Echantillons(x, l, r, n);
        return;
    }
    for (int debut = 0; debut < n; debut += blocMax)
        Bloc(x + debut, l + debut, r + debut, n - debut < blocMax ? n - debut : blocMax);
    Precharge(n);
}

// Asks the cache for what the next n samples will read and write: the lines' reads lie thousands of
// samples behind the writes, and the rest of a frame's work pushes them out of the cache in between.
void CDiffusion::Precharge(int n) const
{
    const float* t = tampon.Donnees();
    const int m = masque;
    const int taille = m + 1;
    constexpr int kParLigne = 16; // floats per 64-byte cache line
    const int balance = static_cast<int>(profondeurBalancement) + 3;
    n = n < kBlocMax ? n : kBlocMax;
    for (int k = 0; k < kNbrLignes; ++k)
    {
        const float* ligne = t + k * taille;
        const bool balancee = k == 2 || k == 5;
        const int debut = position - retardsEntiers[k] - (balancee ? balance : 2);
        const int fin = n + (balancee ? 2 * balance : 3) + kParLigne;
        for (int i = 0; i < fin; i += kParLigne)
            _mm_prefetch(reinterpret_cast<const char*>(ligne + ((debut + i) & m)), _MM_HINT_T0);
        for (int i = 0; i < n + kParLigne; i += kParLigne)
            _mm_prefetch(reinterpret_cast<const char*>(ligne + ((position + i) & m)), _MM_HINT_T0);
    }
}

// The silence count after a run of len samples whose last one at or above the silence level was
// dernierFort (-1: none).
void CDiffusion::FinBloc(int len, int dernierFort)
{
    if (dernierFort >= 0)
        silence = len - 1 - dernierFort;
    else if (silence < (1 << 30) - len)
        silence += len;
}

void CDiffusion::Echantillons(const float* x, float* l, float* r, int n)
{
    float* t = tampon.Donnees();
    const int m = masque;
    const int taille = m + 1;
    const float max = static_cast<float>(m > 4 ? m - 3 : 2);
    auto borne = [max](float d) { return d >= 2.0f ? (d > max ? max : d) : 2.0f; };
    const __m128 coef = _mm_set1_ps(coefPasseBas), retenue = _mm_set1_ps(retenuePasseBas);
    const __m128 gain0 = _mm_loadu_ps(gains), gain1 = _mm_loadu_ps(gains + 4);
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 seuil = _mm_set1_ps(kSeuilEtatEffet), seuilSilence = _mm_set1_ps(kSeuilSilence);
    __m128 pb0 = _mm_loadu_ps(passeBas), pb1 = _mm_loadu_ps(passeBas + 4);
    __m128 y0 = _mm_loadu_ps(sorties), y1 = _mm_loadu_ps(sorties + 4);
    int p = position;
    int dernierFort = -1;
    for (int i = 0; i < n; ++i)
    {
        if (resteBalancement == 0) SegmentBalancement();
        const float j = static_cast<float>(kPasBalancement - --resteBalancement);
        const float b0 = debutBalancement[0] + j * pasBalancement[0];
        const float b1 = debutBalancement[1] + j * pasBalancement[1];
        auto lit = [&](int k) { return t[k * taille + ((p - retardsEntiers[k]) & m)]; };
        const float s2 = Hermite(t + 2 * taille, m, p, borne(retards[2] + b0));
        const float s5 = Hermite(t + 5 * taille, m, p, borne(retards[5] + b1));
        y0 = _mm_setr_ps(lit(0), lit(1), s2, lit(3));
        y1 = _mm_setr_ps(lit(4), s5, lit(6), lit(7));
        // Outputs: l = y0 - y2 + y4 - y6, r = y1 - y3 + y5 - y7.
        const __m128 somme = _mm_add_ps(_mm_mul_ps(y0, _mm_setr_ps(1.0f, 1.0f, -1.0f, -1.0f)),
                                        _mm_mul_ps(y1, _mm_setr_ps(1.0f, 1.0f, -1.0f, -1.0f)));
        const __m128 moitie = _mm_add_ps(somme, _mm_movehl_ps(somme, somme));
        l[i] = _mm_cvtss_f32(moitie);
        r[i] = _mm_cvtss_f32(_mm_shuffle_ps(moitie, moitie, _MM_SHUFFLE(1, 1, 1, 1)));

        pb0 = _mm_add_ps(_mm_mul_ps(retenue, pb0), _mm_mul_ps(coef, y0));
        pb1 = _mm_add_ps(_mm_mul_ps(retenue, pb1), _mm_mul_ps(coef, y1));
        __m128 v0 = _mm_mul_ps(gain0, pb0), v1 = _mm_mul_ps(gain1, pb1);
        Hadamard(v0, v1);
        const __m128 entree = _mm_mul_ps(_mm_set1_ps(x[i]), kSigne1);
        v0 = _mm_add_ps(v0, entree);
        v1 = _mm_add_ps(v1, entree);
        const __m128 a0 = _mm_and_ps(v0, absolu), a1 = _mm_and_ps(v1, absolu);
        v0 = _mm_and_ps(v0, _mm_cmpnlt_ps(a0, seuil)); // flushed below 1e-15
        v1 = _mm_and_ps(v1, _mm_cmpnlt_ps(a1, seuil));
        alignas(16) float v[kNbrLignes];
        _mm_store_ps(v, v0);
        _mm_store_ps(v + 4, v1);
        for (int k = 0; k < kNbrLignes; ++k)
            t[k * taille + p] = v[k];
        // Not below the silence level (a NaN counts as audible).
        const __m128 fort = _mm_or_ps(_mm_cmpnlt_ps(a0, seuilSilence), _mm_cmpnlt_ps(a1, seuilSilence));
        if (_mm_movemask_ps(fort) != 0) dernierFort = i;
        p = (p + 1) & m;
    }
    position = p;
    _mm_storeu_ps(passeBas, pb0);
    _mm_storeu_ps(passeBas + 4, pb1);
    _mm_storeu_ps(sorties, y0);
    _mm_storeu_ps(sorties + 4, y1);
    FinBloc(n, dernierFort);
}

void CDiffusion::Bloc(const float* x, float* l, float* r, int len)
{
    float* t = tampon.Donnees();
    const int m = masque;
    const int taille = m + 1;
    const int p = position;
    const float max = static_cast<float>(m > 4 ? m - 3 : 2);
    auto borne = [max](float d) { return d >= 2.0f ? (d > max ? max : d) : 2.0f; };
    // The swaying lines' reads, and copies of the still lines' reads that wrap (groups of four past len read
    // further samples, unused).
    alignas(16) float y[kNbrLignes][kBlocMax + 4];
    alignas(16) float retard[2][kBlocMax + 4];
    for (int i = 0; i < len;)
    {
        // The rest of the sways' linear segment, in a loop the compiler vectorises.
        if (resteBalancement == 0) SegmentBalancement();
        const int run = resteBalancement < len - i ? resteBalancement : len - i;
        const int j0 = kPasBalancement - resteBalancement + 1;
        const float d0 = debutBalancement[0], p0 = pasBalancement[0], r0 = retards[2];
        const float d1 = debutBalancement[1], p1 = pasBalancement[1], r1 = retards[5];
        for (int u = 0; u < run; ++u)
        {
            const float j = static_cast<float>(j0 + u);
            retard[0][i + u] = borne(r0 + (d0 + j * p0));
            retard[1][i + u] = borne(r1 + (d1 + j * p1));
        }
        resteBalancement -= run;
        i += run;
    }
    const int groupes = (len + 3) & ~3;
    for (int i = len; i < groupes; ++i)
        retard[0][i] = retard[0][len - 1], retard[1][i] = retard[1][len - 1];
    stMelangeDiffusion melange{.l = l,
                               .r = r,
                               .etatsPasseBas = passeBas,
                               .coef = coefPasseBas,
                               .retenue = retenuePasseBas,
                               .gains = gains,
                               .entrees = nullptr,
                               .lignes = t,
                               .masque = m,
                               .position = p,
                               .len = len};
    for (int k = 0; k < kNbrLignes; ++k)
    {
        const float* ligne = t + k * taille;
        if (k == 2 || k == 5)
        {
            NoyauxHermiteChoisis().lectures(ligne, m, p, retard[k == 2 ? 0 : 1], y[k], len);
            melange.lectures[k] = y[k];
            continue;
        }
        // A still line's reads are consecutive samples of the line, read in place unless they wrap.
        const int q = (p - retardsEntiers[k]) & m;
        if (q + groupes <= taille)
            melange.lectures[k] = ligne + q;
        else
        {
            for (int i = 0; i < groupes; ++i)
                y[k][i] = ligne[(q + i) & m];
            melange.lectures[k] = y[k];
        }
    }
    for (int k = 0; k < kNbrLignes; ++k)
        sorties[k] = melange.lectures[k][len - 1];
    // The outputs, the damping low-passes, gains, the Hadamard mixing, the input and the writes, in one pass
    // in the widest vectors this CPU runs.
    // The kernel reads the input in groups of four: the copy's last group is completed with zeros, the
    // rest of the array is never read.
    constexpr int kQueue = 4;
    alignas(16) float entrees[kBlocMax + kQueue];
    std::copy_n(x, len, entrees);
    std::fill_n(entrees + len, kQueue, 0.0f);
    melange.entrees = entrees;
    const int dernierFort = NoyauxDiffusionChoisis().melange(melange);
    position = (p + len) & m;
    FinBloc(len, dernierFort);
}

void CDiffusion::SegmentBalancement()
{
    for (int k = 0; k < 2; ++k)
    {
        // From where the last segment ended, by the same expression as its last sample.
        debutBalancement[k] = balancementAuRepos ? profondeurBalancement * balancement[k].Precedent()
                                                 : debutBalancement[k] + static_cast<float>(kPasBalancement) *
                                                                             pasBalancement[k];
        const float cible = profondeurBalancement * balancement[k].Saut();
        pasBalancement[k] = (cible - debutBalancement[k]) * (1.0f / static_cast<float>(kPasBalancement));
    }
    balancementAuRepos = false;
    resteBalancement = kPasBalancement;
}

void CDiffusion::Saute(int n)
{
    AvanceSegments(
        n, kPasBalancement, resteBalancement,
        [&](int saut)
        {
            balancement[0].Avance(saut);
            balancement[1].Avance(saut);
            balancementAuRepos = true;
        },
        [&] { SegmentBalancement(); });
}

bool CDiffusion::Eteint() const
{
    if (silence <= retardLecture) return false;
    for (int k = 0; k < kNbrLignes; ++k)
        if (!(std::fabs(passeBas[k]) < kSeuilSilence) || !(std::fabs(sorties[k]) < kSeuilSilence))
            return false;
    return true;
}

void CDiffusion::FinTrame()
{
    balancement[0].Normalise();
    balancement[1].Normalise();
    bool fini = true;
    for (int k = 0; k < kNbrLignes; ++k)
    {
        if (std::fabs(passeBas[k]) < kSeuilEtatEffet) passeBas[k] = 0.0f;
        fini = fini && std::isfinite(passeBas[k]) && std::isfinite(sorties[k]);
    }
    if (!fini) Effacer();
}
