#include "effects/Phaser.h"
#include "effects/PhaserCibles.h"
#include "effects/Silence.h"

#include "filters/Tangente.h"
#include "modules/Numerique.h"

#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr float kFrequenceMin = 20.0f; // lowest sweep setting
constexpr float kRateMax = 200.0f;
// How near, in units in the last place of a double, a sweep point's frequency may lie to the middle between
// two floats before it is formed again through std::exp2: far above the kernels' error (a few units).
constexpr std::uint64_t kMargeMilieu = 4096;

// x - floor(x), the LFO's phase wrapped to [0, 1): one comparison for the phases it meets (in [0, 2)), where
// floor(x) is 0 or 1, instead of the baseline's floor without a rounding instruction; the same bits.
inline double PartieFractionnaire(double x)
{
    if (x >= 0.0 && x < 2.0) return x >= 1.0 ? x - 1.0 : x;
    return x - std::floor(x);
}

} // namespace

const stNoyauxPhaser* NoyauxPhaserCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxPhaser, NoyauxPhaserSse2, NoyauxPhaserAvx2>(t);
}

// The DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
const stNoyauxPhaser& NoyauxPhaserChoisis()
{
    return NoyauxChoisisDe<stNoyauxPhaser, NoyauxPhaserSse2, NoyauxPhaserAvx2>();
}

bool PresDuMilieuFlottant(double q)
{
    if (!(q >= static_cast<double>(FLT_MIN) && q <= static_cast<double>(FLT_MAX))) return true;
    std::uint64_t bits;
    std::memcpy(&bits, &q, sizeof bits);
    // The 29 bits a float drops: the middle between two floats is where they read 1 followed by zeros.
    constexpr std::uint64_t kMilieu = std::uint64_t{1} << 28;
    const std::uint64_t bas = bits & ((kMilieu << 1) - 1);
    return bas + kMargeMilieu > kMilieu && bas < kMilieu + kMargeMilieu;
}

void CPhaser::Init(float fe, stTable* sinus, int nbrEch, int)
{
    InitEntrees(nbrEch);
    tableSinus = sinus;
    ChgtFreq(fe);
    Restart();
}

void CPhaser::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
}

void CPhaser::Fin()
{
    FinEntrees();
}

void CPhaser::Restart()
{
    gauche = stCanal{};
    droite = stCanal{};
    phase = 0.0;
}

void CPhaser::setParametre(float s, float a, float r, float f, float d)
{
    sweep = Borne(ZeroSiNonFini(s), kFrequenceMin, 24000.0f);
    amount = Borne(ZeroSiNonFini(a), 0.0f, 1.0f);
    feedback = kFeedbackMax * Borne(ZeroSiNonFini(r), 0.0f, 1.0f);
    rate = Borne(ZeroSiNonFini(f), 0.0f, kRateMax);
    dephasage = Borne(ZeroSiNonFini(d), 0.0f, 1.0f);
}

void CPhaser::SetDryWet(float mix)
{
    wet = Borne(ZeroSiNonFini(mix), 0.0f, 1.0f);
}

double CPhaser::Sinus(double p) const
{
    if (tableSinus != nullptr && tableSinus->valeurs != nullptr && tableSinus->nbrPoints > 0 &&
        std::isfinite(p))
    {
        // LectureTablePeriodique, inline.
        const double position = PartieFractionnaire(p) * tableSinus->nbrPoints;
        int i = static_cast<int>(position);
        const double frac = position - i;
        if (i < 0) i = 0;
        i &= tableSinus->indexMax;
        return tableSinus->valeurs[i] + frac * (tableSinus->valeurs[i + 1] - tableSinus->valeurs[i]);
    }
    if (tableSinus != nullptr && tableSinus->valeurs != nullptr)
        return LectureTablePeriodique(*tableSinus, p);
    return std::sin(2.0 * kPi * p);
}

void CPhaser::Coefficients(const double* p, double* coefs, int nbr) const
{
    // lfo = (1 + sine) / 2 in 0..1, f = sweep x 2^(-amount x octaves x (1 - lfo)), g = tan(pi f / fe) held
    // below 0.45 x the sample rate, G = g / (1 + g). The kernel forms f / fe of all the points in vectors;
    // the tangent reads it as a float, so only a point whose f / fe lies near the middle between two floats
    // could read another float than through std::exp2, and that one is formed again so.
    alignas(32) double sinus[kPointsMax + kVecteurPhaser], exposants[kPointsMax + kVecteurPhaser],
        rapports[kPointsMax + kVecteurPhaser];
    nbr = std::min(nbr, kPointsMax);
    for (int i = 0; i < nbr; ++i)
        sinus[i] = Sinus(p[i]);
    for (int i = nbr; i < nbr + kVecteurPhaser; ++i)
        sinus[i] = 0.0;
    stPointsPhaser c;
    c.sinus = sinus;
    c.exposants = exposants;
    c.rapports = rapports;
    c.nbr = nbr;
    c.octaves = -amount * kOctaves;
    c.sweep = sweep;
    c.frequenceEch = frequenceEch;
    NoyauxPhaserChoisis().points(c);
    for (int i = 0; i < nbr; ++i)
    {
        const double q =
            PresDuMilieuFlottant(rapports[i]) || !(exposants[i] >= -kOctaves && exposants[i] <= 0.0)
                ? sweep * std::exp2(exposants[i]) / frequenceEch
                : rapports[i];
        const double g = TanPi(static_cast<float>(q));
        coefs[i] = g / (1.0 + g);
    }
}

// True when every state of both chains has died away below the silence level.
bool CPhaser::Eteint() const
{
    for (const stCanal* c : {&gauche, &droite})
    {
        if (!(std::fabs(c->retour) < kSeuilSilence)) return false;
        for (double s : c->etat)
            if (!(std::fabs(s) < kSeuilSilence)) return false;
    }
    return true;
}

// The LFO's step for this frame, from the rate and its modulation.
void CPhaser::PasPhaseTrame()
{
    const double m = entrees.SommeControle(0);
    // 2^(0/12) is 1 exactly: without modulation the rate stands as it is.
    const double f = m == 0.0 ? static_cast<double>(rate)
                              : rate * optim.PowDouziemeDeux(m < -96.0 ? -96.0 : (m > 96.0 ? 96.0 : m));
    pasPhase = (f < kRateMax ? f : kRateMax) / frequenceEch;
}

// Nothing rings: the states are cleared and the LFO keeps its pace.
void CPhaser::Dort(int n)
{
    gauche = stCanal{};
    droite = stCanal{};
    phase = PartieFractionnaire(phase + static_cast<double>(n) * pasPhase);
}

bool CPhaser::TrameSilencieuse(int n)
{
    if (n <= 0 || !GardeLesZeros(1.0f - wet) || !Eteint()) return false;
    PasPhaseTrame();
    Dort(n);
    return true;
}

void CPhaser::TraitementStereo(float* inL, float* inR, float* outL, float* outR, int n)
{
    if (inL == nullptr || inR == nullptr || outL == nullptr || outR == nullptr || n <= 0) return;
    PasPhaseTrame();
    const double decalage = 0.5 * dephasage;
    const float sec = 1.0f - wet;

    if (Eteint() && Silencieux(inL, n) && Silencieux(inR, n))
    {
        // The output is the dry part.
        for (int i = 0; i < n; ++i)
        {
            outL[i] = sec * ZeroSiNonFini(inL[i]);
            outR[i] = sec * ZeroSiNonFini(inR[i]);
        }
        Dort(n);
        return;
    }

    // Control points: at least 128 per LFO cycle, at most every 16 samples.
    const double pointsParCycle = pasPhase > 0.0 ? 1.0 / (128.0 * pasPhase) : 16.0;
    const int pas =
        pointsParCycle >= 16.0 ? 16 : (pointsParCycle < 1.0 ? 1 : static_cast<int>(pointsParCycle));

    // Lane 0 the left channel, lane 1 the right one. Each section, a trapezoidal one-pole low-pass with
    // all-pass = 2 low-pass - input, reduces to y' = a y + b s and s' = y' + (y - s), with a = 2G - 1 and
    // b = 1 - a; a moves linearly along each segment as G does.
    __m128d etat[kNbrEtages];
    for (int k = 0; k < kNbrEtages; ++k)
        etat[k] = _mm_set_pd(droite.etat[k], gauche.etat[k]);
    __m128d retour = _mm_set_pd(droite.retour, gauche.retour);
    const __m128d fb = _mm_set1_pd(feedback);
    const __m128d un = _mm_set1_pd(1.0), deux = _mm_set1_pd(2.0);
    const bool suite = phase == phaseFin && decalage == decalageFin && sweep == sweepFin &&
                       amount == amountFin && frequenceEch == frequenceFin;
    __m128d coef; // a = 2G - 1
    if (suite)
        coef = _mm_loadu_pd(coefFin);
    else
    {
        alignas(16) double p[2] = {phase, phase + decalage}, g[2];
        Coefficients(p, g, 2);
        coef = _mm_sub_pd(_mm_mul_pd(deux, _mm_load_pd(g)), un);
    }
    // Each run of the frame: its inputs side by side in double precision (non-finite ones as 0) before
    // the sections, the phased outputs kept beside them, then mixed and written four samples at a time.
    constexpr int kRun = 64;
    alignas(16) double entrees[2 * kRun], phases[2 * kRun];
    int debutRun = 0, finRun = 0;
    const stNoyauxPhaser& noyaux = NoyauxPhaserChoisis();
    auto ecrit = [&]
    {
        // Outputs of [debutRun, finRun): o = wet y + (1 - wet) x in double precision, as one by one.
        noyaux.melange(phases, entrees, wet, sec, outL + debutRun, outR + debutRun, finRun - debutRun);
    };
    auto lit = [&](int debut, int fin)
    {
        // Inputs of [debut, fin) into entrees (the outputs before them written first: in place allowed).
        debutRun = debut;
        finRun = fin;
        noyaux.entrelace(inL + debut, inR + debut, entrees, fin - debut);
    };
    // The coefficients at the ends of up to kPoints segments, computed before the sections run through
    // them: they do not depend on the sections, so each point's computation overlaps the next one's
    // instead of waiting at a segment's end for the sections' chain.
    constexpr int kPoints = kPointsMax / 2;
    alignas(16) double fins[2 * kPoints];
    int nbrPoints = 0, point = 0;
    for (int debut = 0; debut < n; debut += pas)
    {
        const int len = n - debut < pas ? n - debut : pas;
        if (debut + len > finRun)
        {
            ecrit();
            lit(debut, std::min(n, debut + std::max(len, kRun - kRun % pas)));
        }
        if (point == nbrPoints)
        {
            point = 0;
            nbrPoints = 0;
            alignas(16) double p[2 * kPoints];
            for (int d = debut; d < n && nbrPoints < kPoints; d += pas, ++nbrPoints)
            {
                phase =
                    PartieFractionnaire(phase + static_cast<double>(n - d < pas ? n - d : pas) * pasPhase);
                p[2 * nbrPoints] = phase;
                p[2 * nbrPoints + 1] = phase + decalage;
            }
            Coefficients(p, fins, 2 * nbrPoints);
        }
        const __m128d fin = _mm_sub_pd(_mm_mul_pd(deux, _mm_load_pd(fins + 2 * point++)), un);
        const __m128d pasCoef = _mm_div_pd(_mm_sub_pd(fin, coef), _mm_set1_pd(static_cast<double>(len)));
        for (int i = debut; i < debut + len; ++i)
        {
            // Three sections at once: y3 = a^3 y0 + (a^2 b s0 + a b s1 + b s2), and y6 from y3 likewise, so
            // the feedback waits on two products and two sums a sample. The sections between come from y0
            // and y3, y1 and y4 through a, y2 and y5 through a^2 (with a b s0 + b s1 and a b s3 + b s4),
            // so that no state waits on two sections in a row and each state's update starts with (y - s):
            // the loop through the feedback and the states is about a sixth shorter than section by
            // section.
            const __m128d a = coef;
            const __m128d b = _mm_sub_pd(un, a);
            const __m128d a2 = _mm_mul_pd(a, a), ab = _mm_mul_pd(a, b);
            const __m128d a3 = _mm_mul_pd(a2, a), a2b = _mm_mul_pd(a2, b);
            const __m128d a3f = _mm_mul_pd(a3, fb);
            const __m128d x = _mm_load_pd(entrees + 2 * (i - debutRun));
            const __m128d bs1 = _mm_mul_pd(b, etat[1]), bs4 = _mm_mul_pd(b, etat[4]);
            const __m128d e2 = _mm_add_pd(_mm_mul_pd(ab, etat[0]), bs1);
            const __m128d e5 = _mm_add_pd(_mm_mul_pd(ab, etat[3]), bs4);
            const __m128d c3 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(a2b, etat[0]), _mm_mul_pd(ab, etat[1])),
                                          _mm_mul_pd(b, etat[2]));
            const __m128d c6 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(a2b, etat[3]), _mm_mul_pd(ab, etat[4])),
                                          _mm_mul_pd(b, etat[5]));
            const __m128d y0 = _mm_add_pd(x, _mm_mul_pd(fb, retour));
            const __m128d y3 = _mm_add_pd(_mm_mul_pd(a3f, retour), _mm_add_pd(_mm_mul_pd(a3, x), c3));
            const __m128d y6 = _mm_add_pd(_mm_mul_pd(a3, y3), c6);
            const __m128d y1 = _mm_add_pd(_mm_mul_pd(a, y0), _mm_mul_pd(b, etat[0]));
            const __m128d y2 = _mm_add_pd(_mm_mul_pd(a2, y0), e2);
            const __m128d y4 = _mm_add_pd(_mm_mul_pd(a, y3), _mm_mul_pd(b, etat[3]));
            const __m128d y5 = _mm_add_pd(_mm_mul_pd(a2, y3), e5);
            etat[0] = _mm_add_pd(y1, _mm_sub_pd(y0, etat[0]));
            etat[1] = _mm_add_pd(y2, _mm_sub_pd(y1, etat[1]));
            etat[2] = _mm_add_pd(y3, _mm_sub_pd(y2, etat[2]));
            etat[3] = _mm_add_pd(y4, _mm_sub_pd(y3, etat[3]));
            etat[4] = _mm_add_pd(y5, _mm_sub_pd(y4, etat[4]));
            etat[5] = _mm_add_pd(y6, _mm_sub_pd(y5, etat[5]));
            retour = y6;
            _mm_store_pd(phases + 2 * (i - debutRun), y6);
            coef = _mm_add_pd(coef, pasCoef);
        }
        coef = fin;
    }
    ecrit();
    _mm_storeu_pd(coefFin, coef);
    phaseFin = phase, decalageFin = decalage, sweepFin = sweep, amountFin = amount,
    frequenceFin = frequenceEch;
    // A channel whose feedback is no longer finite starts again from rest; the states below kSeuilRepos
    // are flushed to 0, both lanes at once (FlushDenormalDouble's test).
    const __m128d absolu = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d repos = _mm_set1_pd(kSeuilRepos), moinsRepos = _mm_set1_pd(-kSeuilRepos);
    const __m128d efface = _mm_cmpnle_pd(_mm_and_pd(retour, absolu), _mm_set1_pd(DBL_MAX));
    auto stocke = [&](__m128d s, double* l, double* r)
    {
        const __m128d petit = _mm_and_pd(_mm_cmpgt_pd(s, moinsRepos), _mm_cmplt_pd(s, repos));
        s = _mm_andnot_pd(_mm_or_pd(efface, petit), s);
        _mm_storel_pd(l, s);
        _mm_storeh_pd(r, s);
    };
    for (int k = 0; k < kNbrEtages; ++k)
        stocke(etat[k], &gauche.etat[k], &droite.etat[k]);
    stocke(retour, &gauche.retour, &droite.retour);
}
