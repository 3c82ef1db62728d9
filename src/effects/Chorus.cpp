#include "effects/Chorus.h"
#include "effects/LectureHermiteCibles.h"
#include "effects/Silence.h"

#include "modules/Numerique.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
constexpr float kBaseMs[3] = {3.0f, 5.0f, 7.0f};
constexpr float kRapportRapide = 6.3f;
constexpr float kPartRapide = 0.2f;
constexpr double kGlisseMs[2] = {100.0, 10.0};
constexpr float kFrequenceMin = 0.0001f;
constexpr float kFrequenceMax = 200.0f;
constexpr float kGainCentre = stBlocChorus::kGainCentre;
constexpr float kNormeTrois = stBlocChorus::kNormeTrois;
static_assert(std::is_trivially_copyable_v<CLfoSin>); // FinTrame compares an LFO's bytes
static_assert(CChorus::kNbrVoix == stBlocChorus::kNbrVoix && CChorus::kBloc <= stBlocChorus::kLongueurMax);

} // namespace

const stNoyauxHermite* NoyauxHermiteCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxHermite, NoyauxHermiteSse2, NoyauxHermiteAvx2>(t);
}

// The DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
const stNoyauxHermite& NoyauxHermiteChoisis()
{
    return NoyauxChoisisDe<stNoyauxHermite, NoyauxHermiteSse2, NoyauxHermiteAvx2>();
}

void CChorus::Init(float fe, int nbrEch)
{
    InitEntrees(nbrEch);
    ChgtFreq(fe);
}

void CChorus::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    echParMs = EchParMs(frequenceEch);
    for (int m = 0; m < 2; ++m)
        coefGlisse[m] = CoefLissageEchantillon(echParMs, kGlisseMs[m]);
    // Longest delay: the largest base plus twice the largest sweep amplitude, with room to spare.
    ligne.Init(static_cast<int>(std::ceil((kBaseMs[2] + kProfondeurMaxMs * 1.3f) * echParMs)) + 8);
    for (int v = 0; v < kNbrVoix; ++v)
    {
        lfo[v].Init(frequenceEch);
        lfoRapide[v].Init(frequenceEch);
    }
    frequenceAppliquee = -1.0;
    SetParamChorus(profondeur, amount, type, mode, level);
    Restart();
}

void CChorus::Fin()
{
    ligne.Fin();
    FinEntrees();
}

void CChorus::Restart()
{
    ligne.Effacer();
    silence = 0;
    const int voix = type == 0 ? 2 : 3;
    for (int v = 0; v < kNbrVoix; ++v)
    {
        lfo[v].SetPhase(2.0 * kPi * v / voix);
        lfoRapide[v].SetPhase(2.0 * kPi * v / voix + 1.0);
    }
    amplitudeLisse = amplitudeCible;
    resteSegment = 0;
    reinit = true;
    rapidesFixes = false;
}

void CChorus::SetParamChorus(float p, float a, int t, int m, float l)
{
    profondeur = Borne(ZeroSiNonFini(p), 0.0f, kProfondeurMaxMs);
    amount = Borne(ZeroSiNonFini(a), 0.0f, 1.0f);
    const int ancien = type;
    type = t < 0 ? 0 : (t > 2 ? 2 : t);
    mode = m == 1 ? 1 : 0;
    level = ZeroSiNonFini(l);
    amplitudeCible = 0.5f * profondeur * amount * echParMs;
    baseRetard = kBaseMs[type] * echParMs;
    if (ancien != type)
    {
        // A new voice count spreads the LFO phases again.
        const int voix = type == 0 ? 2 : 3;
        for (int v = 0; v < kNbrVoix; ++v)
            lfo[v].SetPhase(2.0 * kPi * v / voix);
        resteSegment = 0;
        reinit = true;
    }
}

void CChorus::SetDryWet(float mix)
{
    wet = Borne(ZeroSiNonFini(mix), 0.0f, 1.0f);
}

void CChorus::SetFreqChorus(float f)
{
    frequence = Borne(ZeroSiNonFini(f), kFrequenceMin, kFrequenceMax);
    PrepareTrame();
}

void CChorus::PrepareTrame()
{
    const float m = Borne(static_cast<float>(entrees.SommeControle(0)), -96.0f, 96.0f);
    // 2^(0/12) is 1 exactly: without modulation the rate stands as set, without the power.
    const double puissance = m == 0.0f ? 1.0 : optim.PowDouziemeDeux(m);
    const double f = Borne(static_cast<float>(frequence * puissance), kFrequenceMin, kFrequenceMax);
    if (f == frequenceAppliquee) return; // the rate of the previous frame: the steps stand
    frequenceAppliquee = f;
    // At least 128 control points per cycle of the fastest LFO, at most every 16 samples.
    const double points = frequenceEch / (128.0 * f * kRapportRapide);
    pasControle = points >= 16.0 ? 16 : (points < 1.0 ? 1 : static_cast<int>(points));
    for (int m = 0; m < 2; ++m)
        declinPas[m] = static_cast<float>(std::pow(1.0 - static_cast<double>(coefGlisse[m]), pasControle));
    for (int v = 0; v < kNbrVoix; ++v)
    {
        lfo[v].SetFrequence(f);
        lfoRapide[v].SetFrequence(f * kRapportRapide);
        lfo[v].SetSaut(pasControle);
        lfoRapide[v].SetSaut(pasControle);
    }
}

void CChorus::NouveauSegment()
{
    const float avant = amplitudeLisse;
    amplitudeLisse = amplitudeCible + (amplitudeLisse - amplitudeCible) * declinPas[mode];
    const float a = amplitudeLisse;
    const float inverse = 1.0f / static_cast<float>(pasControle);
    const int voix = type == 0 ? 2 : 3;
    auto balayage = [&](float lent, int v)
    { return type == 2 ? (1.0f - kPartRapide) * lent + kPartRapide * lfoRapide[v].Precedent() : lent; };
    for (int v = 0; v < voix; ++v)
    {
        // Where the last segment ended, by the same expression as its last sample; from rest, the delay
        // of the sample before this segment.
        if (reinit)
            debutVoix[v] = baseRetard + avant + avant * balayage(lfo[v].Precedent(), v);
        else
            debutVoix[v] += static_cast<float>(longueurSegment) * pasVoix[v];
        const float lent = lfo[v].Saut();
        if (type == 2) lfoRapide[v].Saut();
        const float cible = baseRetard + a + a * balayage(lent, v);
        pasVoix[v] = (cible - debutVoix[v]) * inverse;
    }
    reinit = false;
    longueurSegment = resteSegment = pasControle;
}

void CChorus::Voix(float x, float* l, float* r)
{
    if (resteSegment == 0) NouveauSegment();
    const float j = static_cast<float>(longueurSegment - --resteSegment);
    alignas(16) float sortie[kNbrVoix + 1];
    {
        // The Hermite reads of the line (as CGestionFifo::LireHermite) for all voices at once.
        __m128 d = _mm_add_ps(_mm_load_ps(debutVoix), _mm_mul_ps(_mm_set1_ps(j), _mm_load_ps(pasVoix)));
        d = _mm_min_ps(_mm_max_ps(d, _mm_set1_ps(2.0f)), _mm_set1_ps(static_cast<float>(ligne.RetardMax())));
        const __m128i entier = _mm_cvttps_epi32(d);
        const __m128 f = _mm_sub_ps(d, _mm_cvtepi32_ps(entier));
        const __m128i masque = _mm_set1_epi32(ligne.Masque());
        const __m128i base = _mm_sub_epi32(_mm_set1_epi32(ligne.Position()), entier);
        alignas(16) int index[4][4];
        for (int k = 0; k < 4; ++k)
            _mm_store_si128(reinterpret_cast<__m128i*>(index[k]),
                            _mm_and_si128(_mm_add_epi32(base, _mm_set1_epi32(1 - k)), masque));
        const float* t = ligne.Donnees();
        auto taps = [&](int k)
        { return _mm_setr_ps(t[index[k][0]], t[index[k][1]], t[index[k][2]], t[index[k][3]]); };
        _mm_store_ps(sortie, HermiteSimd(taps(0), taps(1), taps(2), taps(3), f));
    }
    ligne.Ecrire(x);
    if (type == 0)
    {
        *l = sortie[0];
        *r = sortie[1];
    }
    else
    {
        *l = (sortie[0] + kGainCentre * sortie[1]) * kNormeTrois;
        *r = (sortie[2] + kGainCentre * sortie[1]) * kNormeTrois;
    }
}

bool CChorus::LitAvant(int j0, int len, int portee) const
{
    const int voix = type == 0 ? 2 : 3;
    const float limite = static_cast<float>(portee + 2);
    for (int v = 0; v < voix; ++v)
    {
        // The delays move linearly over the segment: its first and last samples bound them.
        const float premier = debutVoix[v] + static_cast<float>(j0 + 1) * pasVoix[v];
        const float dernier = debutVoix[v] + static_cast<float>(j0 + len) * pasVoix[v];
        if (!(premier >= limite && dernier >= limite)) return false;
    }
    return true;
}

void CChorus::VoixBloc(const float* x, int n, float* l, float* r)
{
    // Segments in a row whose reads all reach behind the first one's samples are read together, in the
    // widest vectors this CPU runs, before their inputs are written.
    stBlocChorus b;
    b.ligne = ligne.Donnees();
    b.masque = ligne.Masque();
    b.retardMax = static_cast<float>(ligne.RetardMax());
    b.voix = type == 0 ? 2 : 3;
    int debut = 0; // the first sample of the segments gathered in b
    auto lit = [&](int fin)
    {
        if (b.nbrSegments > 0)
        {
            b.position = ligne.Position();
            b.len = fin - debut;
            b.l = l + debut;
            b.r = r + debut;
            noyaux->chorus(b);
            ligne.EcrireBloc(x + debut, fin - debut);
            b.nbrSegments = 0;
        }
        debut = fin;
    };
    for (int i = 0; i < n;)
    {
        if (resteSegment == 0) NouveauSegment();
        const int len = std::min(resteSegment, n - i);
        const int j0 = longueurSegment - resteSegment;
        if (!LitAvant(j0, len, i + len - debut))
        {
            lit(i);
            if (!LitAvant(j0, len, len))
            {
                // Reads of the segment's own samples: sample by sample.
                for (int k = i; k < i + len; ++k)
                    Voix(x[k], l + k, r + k);
                i += len;
                debut = i;
                continue;
            }
        }
        stBlocChorus::stSegment& g = b.segments[b.nbrSegments++];
        for (int v = 0; v < kNbrVoix; ++v)
        {
            g.debut[v] = debutVoix[v];
            g.pas[v] = pasVoix[v];
        }
        g.j0 = j0;
        g.len = len;
        resteSegment -= len;
        i += len;
    }
    lit(n);
}

// With every sample the voices can reach silent and a silent input, the frame writes zeros to the line and
// moves the LFOs and the depth glide on as the voices would, and returns true.
bool CChorus::Saute(const float* inL, const float* inR, int n)
{
    const bool calme = Silencieux(inL, n) && (inR == nullptr || Silencieux(inR, n));
    const bool eteint = calme && silence > ligne.RetardMax() + 3;
    silence = !calme ? 0 : (silence < (1 << 30) - n ? silence + n : silence);
    if (!eteint) return false;
    Dort(n);
    return true;
}

// A sleeping frame of n samples: zeros into the line, the LFOs and the depth glide moved on.
void CChorus::Dort(int n)
{
    ligne.EcrireZeros(n);
    // The delays and LFOs move on exactly as the voices would have moved them over n samples.
    const int voix = type == 0 ? 2 : 3;
    AvanceSegments(
        n, pasControle, resteSegment,
        [&](int saut)
        {
            if (amplitudeLisse != amplitudeCible)
                amplitudeLisse =
                    amplitudeCible + (amplitudeLisse - amplitudeCible) *
                                         static_cast<float>(std::pow(declinPas[mode], saut / pasControle));
            for (int v = 0; v < voix; ++v)
            {
                lfo[v].Avance(saut);
                if (type == 2) lfoRapide[v].Avance(saut);
            }
            reinit = true;
        },
        [&] { NouveauSegment(); });
    FinTrame();
}

bool CChorus::TrameSilencieuse(int n)
{
    if (n <= 0 || !ligne.Alloue() || !(silence > ligne.RetardMax() + 3) || !GardeLesZeros(1.0f - wet))
        return false;
    PrepareTrame();
    silence = silence < (1 << 30) - n ? silence + n : silence;
    Dort(n);
    return true;
}

void CChorus::Traitement(float* inL, float* inR, float* outL, float* outR, int n)
{
    if (inL == nullptr || inR == nullptr || outL == nullptr || outR == nullptr || n <= 0 || !ligne.Alloue())
        return;
    PrepareTrame();
    const float sec = 1.0f - wet;
    if (Saute(inL, inR, n))
    {
        for (int i = 0; i < n; ++i)
        {
            outL[i] = sec * ZeroSiNonFini(inL[i]);
            outR[i] = sec * ZeroSiNonFini(inR[i]);
        }
        return;
    }
    const float mouille = wet * level;
    for (int debut = 0; debut < n; debut += kBloc)
    {
        const int len = std::min(kBloc, n - debut);
        float xL[kBloc], xR[kBloc], x[kBloc], l[kBloc], r[kBloc];
        for (int j = 0; j < len; ++j)
        {
            xL[j] = ZeroSiNonFini(inL[debut + j]);
            xR[j] = ZeroSiNonFini(inR[debut + j]);
            x[j] = 0.5f * (xL[j] + xR[j]);
        }
        VoixBloc(x, len, l, r);
        for (int j = 0; j < len; ++j)
        {
            outL[debut + j] = mouille * l[j] + sec * xL[j];
            outR[debut + j] = mouille * r[j] + sec * xR[j];
        }
    }
    FinTrame();
}

void CChorus::TraitementMono(float* in, float* out, int n)
{
    if (in == nullptr || out == nullptr || n <= 0 || !ligne.Alloue()) return;
    PrepareTrame();
    const float sec = 1.0f - wet;
    if (Saute(in, nullptr, n))
    {
        for (int i = 0; i < n; ++i)
            out[i] = sec * ZeroSiNonFini(in[i]);
        return;
    }
    const float mouille = wet * level;
    for (int debut = 0; debut < n; debut += kBloc)
    {
        const int len = std::min(kBloc, n - debut);
        float x[kBloc], l[kBloc], r[kBloc];
        for (int j = 0; j < len; ++j)
            x[j] = ZeroSiNonFini(in[debut + j]);
        VoixBloc(x, len, l, r);
        for (int j = 0; j < len; ++j)
            out[debut + j] = mouille * 0.5f * (l[j] + r[j]) + sec * x[j];
    }
    FinTrame();
}

void CChorus::FinTrame()
{
    // The slow LFOs beyond the voice count are never read before a type change sets their phase.
    const int voix = type == 0 ? 2 : 3;
    for (int v = 0; v < voix; ++v)
        lfo[v].Normalise();
    if (type == 2)
    {
        for (int v = 0; v < kNbrVoix; ++v)
            lfoRapide[v].Normalise();
        rapidesFixes = false;
    }
    else if (!rapidesFixes)
    {
        // The unused fast LFOs stand still but keep their phase through a type change: they are normalised
        // as before until one leaves them as they were: every later one would leave them so too.
        bool fixes = true;
        for (CLfoSin& l : lfoRapide)
        {
            unsigned char avant[sizeof(CLfoSin)];
            std::memcpy(avant, &l, sizeof(CLfoSin));
            l.Normalise();
            fixes = fixes && std::memcmp(avant, &l, sizeof(CLfoSin)) == 0;
        }
        rapidesFixes = fixes;
    }
    FlushDenormalFloat(&amplitudeLisse);
}
