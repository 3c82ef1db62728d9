#include "effects/Reverbe.h"
#include "effects/Silence.h"

#include "modules/Numerique.h"

#include <emmintrin.h>

#include <cmath>

namespace
{
constexpr float kDiffuseurMs[4] = {4.77f, 3.59f, 12.73f, 9.31f};
constexpr float kT60Min = 0.2f;
constexpr float kT60Rapport = 100.0f;
constexpr float kAmortissementHaut = 16000.0f;
constexpr float kAmortissementOctaves = 4.5f;
constexpr float kGainSortie = 0.5f;
constexpr double kGlissePreDelaiMs = 30.0;
constexpr int kBloc = 64; // samples per pass through the stages

} // namespace

void CReverbe::Init(float fe, int nbrEch)
{
    InitEntrees(nbrEch);
    modeDryWet = 0;
    ChgtFreq(fe);
}

void CReverbe::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    echParMs = EchParMs(frequenceEch);
    coefRetard = CoefLissageEchantillon(echParMs, kGlissePreDelaiMs);
    preDelai.Init(static_cast<int>(std::ceil(kPreDelaiMaxMs * echParMs)) + 8);
    diffuseur.Init(frequenceEch, kDiffuseurMs, 4);
    diffusion.Init(frequenceEch);
    SetLevel(temps, amortissement, a, b, passeHaut);
    AppliqueDiffusion();
    Restart();
}

void CReverbe::Fin()
{
    preDelai.Fin();
    diffuseur.Fin();
    diffusion.Fin();
    FinEntrees();
}

void CReverbe::Restart()
{
    preDelai.Effacer();
    diffuseur.Effacer();
    diffusion.Effacer();
    etatPasseHaut = 0.0f;
    silencePreDelai = 0;
    retardLisse = RetardCible();
}

// Pre-delay in samples with the modulation of input 0, within the line.
float CReverbe::RetardCible()
{
    const float somme = entrees.SommeControle(0);
    const float m = Borne(somme, -8.0f, 8.0f);
    // 2^0 is 1 exactly: without modulation the pre-delay stands as set, without the power.
    const float facteur = m == 0.0f ? 1.0f : std::exp2(m);
    const float max = std::fmin(static_cast<float>(preDelai.RetardMax()), kPreDelaiMaxMs * echParMs + 2.0f);
    return Borne(preDelaiMs * echParMs * facteur, 2.0f, std::fmax(max, 2.0f));
}

void CReverbe::SetTemps(float ms)
{
    preDelaiMs = Borne(ZeroSiNonFini(ms), 0.0f, kPreDelaiMaxMs);
}

void CReverbe::SetLevel(float t, float amorti, float coefA, float coefB, float hp)
{
    temps = Borne(ZeroSiNonFini(t), 0.0f, 1.0f);
    amortissement = Borne(ZeroSiNonFini(amorti), 0.0f, 1.0f);
    a = Borne(ZeroSiNonFini(coefA), 0.0f, 1.0f);
    b = Borne(ZeroSiNonFini(coefB), 0.0f, 0.95f);
    passeHaut = Borne(ZeroSiNonFini(hp), 0.0f, 0.45f * frequenceEch);
    coefPasseHaut = CoefUnPole(passeHaut, frequenceEch);
    AppliqueDiffusion();
}

void CReverbe::SetDryWet(float m)
{
    mix = Borne(ZeroSiNonFini(m), 0.0f, 1.0f);
}

void CReverbe::SetTypeDiffusion(float t)
{
    type = std::isfinite(t) ? static_cast<int>(Borne(t, -1.0f, 100.0f)) : 2;
    AppliqueDiffusion();
}

void CReverbe::AppliqueDiffusion()
{
    diffusion.SetType(type);
    diffusion.SetTemps(kT60Min * std::pow(kT60Rapport, temps));
    diffusion.SetAmortissement(kAmortissementHaut * std::exp2(-kAmortissementOctaves * amortissement));
    diffuseur.SetGain(b);
}

// True when the input of this frame, the high-pass state and everything the lines hold are silent.
bool CReverbe::Eteint(const float* inL, const float* inR, int n) const
{
    return EtatsEteints() && Silencieux(inL, n) && Silencieux(inR, n);
}

// The high-pass state and everything the lines hold are silent.
bool CReverbe::EtatsEteints() const
{
    return std::fabs(etatPasseHaut) < kSeuilSilence && silencePreDelai > preDelai.RetardMax() + 4 &&
           diffuseur.Eteint() && diffusion.Eteint();
}

// A sleeping frame: the glides and LFOs keep going.
void CReverbe::Dort(float retardCible, int n)
{
    etatPasseHaut = 0.0f;
    GlisseEchantillons(retardLisse, retardCible, coefRetard, n);
    diffusion.Saute(n);
    diffusion.FinTrame();
}

bool CReverbe::TrameSilencieuse(int n)
{
    if (n <= 0 || !preDelai.Alloue()) return false;
    const float sec = modeDryWet == 1 ? 0.0f : 1.0f - Borne(mix + entrees.SommeControle(1), 0.0f, 1.0f);
    if (!GardeLesZeros(sec) || !EtatsEteints()) return false;
    Dort(RetardCible(), n);
    return true;
}

// The high-pass of the mean of both inputs into hp: the input minus its one-pole low-pass
// e = retenue e + coef x, four samples at a time through the powers of retenue (one product and one
// addition of serial chain per four samples), the rest one by one. Returns the peak of |hp|.
float CReverbe::PasseHaut(const float* inL, const float* inR, float* hp, int len)
{
    const stUnPoleQuatre passeBas(coefPasseHaut);
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 demi = _mm_set1_ps(0.5f);
    __m128 e = _mm_set1_ps(etatPasseHaut);
    __m128 crete = _mm_setzero_ps();
    int j = 0;
    for (; j + 4 <= len; j += 4)
    {
        const __m128 l = ZeroSiNonFiniQuatre(_mm_loadu_ps(inL + j));
        const __m128 x = _mm_mul_ps(demi, _mm_add_ps(l, ZeroSiNonFiniQuatre(_mm_loadu_ps(inR + j))));
        const __m128 h = _mm_sub_ps(x, passeBas(x, e));
        _mm_storeu_ps(hp + j, h);
        crete = _mm_max_ps(crete, _mm_and_ps(h, absolu));
    }
    float etat = _mm_cvtss_f32(e);
    crete = _mm_max_ps(crete, _mm_movehl_ps(crete, crete));
    crete = _mm_max_ps(crete, _mm_shuffle_ps(crete, crete, _MM_SHUFFLE(1, 1, 1, 1)));
    float pic = _mm_cvtss_f32(crete);
    for (; j < len; ++j)
    {
        const float x = 0.5f * (ZeroSiNonFini(inL[j]) + ZeroSiNonFini(inR[j]));
        hp[j] = x - passeBas(x, etat);
        const float a = std::fabs(hp[j]);
        pic = a > pic ? a : pic;
    }
    etatPasseHaut = etat;
    return pic;
}

void CReverbe::TraitementStereo(float* modPreDelai, float* modMix, float* inL, float* inR, float* outL,
                                float* outR, int n, int)
{
    if (inL == nullptr || inR == nullptr || outL == nullptr || outR == nullptr || n <= 0 ||
        !preDelai.Alloue())
        return;
    const float retardCible = RetardCible();
    const float mixTrame = mix + entrees.SommeControle(1);
    auto melange = [&](int i, float wetL, float wetR, float xL, float xR)
    {
        float m = mixTrame;
        if (modMix != nullptr) m += ZeroSiNonFini(modMix[i]);
        m = Borne(m, 0.0f, 1.0f);
        if (modeDryWet == 1)
        {
            outL[i] = m * wetL;
            outR[i] = m * wetR;
        }
        else
        {
            outL[i] = m * wetL + (1.0f - m) * xL;
            outR[i] = m * wetR + (1.0f - m) * xR;
        }
    };

    if (Eteint(inL, inR, n))
    {
        // Nothing rings and nothing comes in: only the dry part.
        if (modMix == nullptr)
        {
            const float sec = modeDryWet == 1 ? 0.0f : 1.0f - Borne(mixTrame, 0.0f, 1.0f);
            for (int i = 0; i < n; ++i)
            {
                outL[i] = sec * ZeroSiNonFini(inL[i]);
                outR[i] = sec * ZeroSiNonFini(inR[i]);
            }
        }
        else
            for (int i = 0; i < n; ++i)
                melange(i, 0.0f, 0.0f, ZeroSiNonFini(inL[i]), ZeroSiNonFini(inR[i]));
        Dort(retardCible, n);
        return;
    }

    float early[kBloc], wetL[kBloc], wetR[kBloc];
    for (int debut = 0; debut < n; debut += kBloc)
    {
        const int len = n - debut < kBloc ? n - debut : kBloc;
        float hp[kBloc];
        float crete;
        if (modPreDelai == nullptr && static_cast<int>(std::fmin(retardLisse, retardCible)) >= len + 1)
        {
            // Every read of the block reaches only samples written before it: reads first, then writes.
            if (retardLisse + coefRetard * (retardCible - retardLisse) == retardLisse)
                preDelai.LireHermiteBloc(retardLisse, early, len); // the glide has settled
            else
                for (int j = 0; j < len; ++j)
                {
                    retardLisse += coefRetard * (retardCible - retardLisse);
                    early[j] = preDelai.LireHermite(retardLisse, j);
                }
            diffuseur.TraitementBloc(early, len);
            // The high-pass after the diffuser, which does not wait on it: its serial chain then runs beside
            // the late field's block.
            crete = PasseHaut(inL + debut, inR + debut, hp, len);
            preDelai.EcrireBloc(hp, len);
        }
        else
        {
            crete = PasseHaut(inL + debut, inR + debut, hp, len);
            for (int j = 0; j < len; ++j)
            {
                retardLisse += coefRetard * (retardCible - retardLisse);
                float r = retardLisse;
                if (modPreDelai != nullptr)
                    r *= std::exp2(Borne(ZeroSiNonFini(modPreDelai[debut + j]), -8.0f, 8.0f));
                early[j] = preDelai.LireHermite(r);
                preDelai.Ecrire(hp[j]);
            }
            diffuseur.TraitementBloc(early, len);
        }
        if (crete < kSeuilSilence)
            silencePreDelai = silencePreDelai < (1 << 30) - len ? silencePreDelai + len : silencePreDelai;
        else
            silencePreDelai = 0;

        diffusion.TraitementBloc(early, wetL, wetR, len);
        if (modMix == nullptr)
        {
            // One mix for the frame: the same law as melange, four samples at a time (each sample's input
            // read before its output is written: in place allowed).
            const float m = Borne(mixTrame, 0.0f, 1.0f);
            const float sec = modeDryWet == 1 ? 0.0f : 1.0f - m;
            float* oL = outL + debut;
            float* oR = outR + debut;
            const float* iL = inL + debut;
            const float* iR = inR + debut;
            const __m128 m4 = _mm_set1_ps(m), sec4 = _mm_set1_ps(sec), a4 = _mm_set1_ps(a),
                         gain4 = _mm_set1_ps(kGainSortie);
            int j = 0;
            for (; j + 4 <= len; j += 4)
            {
                const __m128 xL = ZeroSiNonFiniQuatre(_mm_loadu_ps(iL + j));
                const __m128 xR = ZeroSiNonFiniQuatre(_mm_loadu_ps(iR + j));
                const __m128 ae = _mm_mul_ps(a4, _mm_loadu_ps(early + j));
                const __m128 wL = _mm_mul_ps(gain4, _mm_add_ps(_mm_loadu_ps(wetL + j), ae));
                const __m128 wR = _mm_mul_ps(gain4, _mm_add_ps(_mm_loadu_ps(wetR + j), ae));
                _mm_storeu_ps(oL + j, _mm_add_ps(_mm_mul_ps(m4, wL), _mm_mul_ps(sec4, xL)));
                _mm_storeu_ps(oR + j, _mm_add_ps(_mm_mul_ps(m4, wR), _mm_mul_ps(sec4, xR)));
            }
            for (; j < len; ++j)
            {
                const float xL = std::fabs(iL[j]) < INFINITY ? iL[j] : 0.0f; // ZeroSiNonFini
                const float xR = std::fabs(iR[j]) < INFINITY ? iR[j] : 0.0f;
                const float wL = kGainSortie * (wetL[j] + a * early[j]);
                const float wR = kGainSortie * (wetR[j] + a * early[j]);
                oL[j] = m * wL + sec * xL;
                oR[j] = m * wR + sec * xR;
            }
            continue;
        }
        for (int j = 0; j < len; ++j)
        {
            const int i = debut + j;
            melange(i, kGainSortie * (wetL[j] + a * early[j]), kGainSortie * (wetR[j] + a * early[j]),
                    ZeroSiNonFini(inL[i]), ZeroSiNonFini(inR[i]));
        }
    }
    diffuseur.FinTrame();
    diffusion.FinTrame();
    if (!std::isfinite(etatPasseHaut) || std::fabs(etatPasseHaut) < kSeuilEtatFiltre) etatPasseHaut = 0.0f;
}
