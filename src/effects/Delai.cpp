#include "effects/Delai.h"
#include "effects/DelaiCibles.h"
#include "effects/DelaiNoyau.h"
#include "effects/Silence.h"

#include "modules/Numerique.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTempsGlisseMs = 50.0;
constexpr float kCoupureFeedback = 12000.0f;
constexpr float kRetardMin = 2.0f;
using delai::kSeuilEtat;
using delai::Limite;
constexpr int kBloc = 64; // samples per pass of the block path

float Synchronise(float ms, double facteur, double tempo, bool sync)
{
    if (sync && tempo > 0.0 && std::isfinite(tempo))
    {
        const double noire = 60000.0 / tempo;
        ms = static_cast<float>(facteur < 0.0 ? noire / -facteur : noire * facteur);
    }
    return std::isfinite(ms) ? Borne(ms, 0.0f, CDelai::kTempsMaxMs) : 0.0f;
}
} // namespace

const stNoyauxDelai* NoyauxDelaiCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxDelai, NoyauxDelaiSse2, NoyauxDelaiAvx2>(t);
}

// The DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
const stNoyauxDelai& NoyauxDelaiChoisis()
{
    return NoyauxChoisisDe<stNoyauxDelai, NoyauxDelaiSse2, NoyauxDelaiAvx2>();
}

void CDelai::Init(float fe, int nbrEch)
{
    InitEntrees(nbrEch);
    ChgtFreq(fe);
}

void CDelai::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    echParMs = EchParMs(frequenceEch);
    coefRetard = CoefLissageEchantillon(echParMs, kTempsGlisseMs);
    coefPasseBas = CoefUnPole(kCoupureFeedback, frequenceEch);
    noyaux = &NoyauxDelaiChoisis();
    const int retardMax = static_cast<int>(std::ceil(kTempsMaxMs * echParMs)) + 8;
    gauche.ligne.Init(retardMax);
    droite.ligne.Init(retardMax);
    Restart();
}

void CDelai::Fin()
{
    gauche.ligne.Fin();
    droite.ligne.Fin();
    FinEntrees();
}

void CDelai::Restart()
{
    for (stCote* c : {&gauche, &droite})
    {
        c->ligne.Effacer();
        c->passeBas = 0.0f;
        c->sortie = 0.0f;
        c->silence = 0;
        c->fort = false;
    }
    gauche.retard = RetardCible(tempsGauche, 0);
    droite.retard = RetardCible(tempsDroite + tempsOffset, 1);
}

void CDelai::SetTemps(float gaucheMs, float droiteMs, float offsetMs, double facteurGauche,
                      double facteurDroite, double facteurOffset, double tempo, int sync, int offsetSync)
{
    tempsGauche = Synchronise(gaucheMs, facteurGauche, tempo, sync != 0);
    tempsDroite = Synchronise(droiteMs, facteurDroite, tempo, sync != 0);
    tempsOffset = Synchronise(offsetMs, facteurOffset, tempo, offsetSync != 0);
}

void CDelai::SetLevel(float fbG, float fbD, float crG, float crD)
{
    // Each side's feedback and cross feedback together stay below 0.99 in magnitude, which keeps the
    // two-line loop decaying whatever the signs.
    fbGauche = Borne(ZeroSiNonFini(fbG), -kFeedbackMax, kFeedbackMax);
    fbDroite = Borne(ZeroSiNonFini(fbD), -kFeedbackMax, kFeedbackMax);
    const float resteG = kFeedbackMax - std::fabs(fbGauche);
    const float resteD = kFeedbackMax - std::fabs(fbDroite);
    croiseGauche = Borne(ZeroSiNonFini(crG), -resteG, resteG);
    croiseDroite = Borne(ZeroSiNonFini(crD), -resteD, resteD);
}

void CDelai::SetDryWet(float mix)
{
    wet = Borne(ZeroSiNonFini(mix), 0.0f, 1.0f);
}

float CDelai::RetardCible(float ms, int entree)
{
    float r = ms * echParMs;
    const float m = entrees.SommeControle(entree);
    if (m != 0.0f) r *= std::exp2(Borne(m, -8.0f, 8.0f));
    return Borne(r, kRetardMin, static_cast<float>(gauche.ligne.RetardMax()) - 1.0f);
}

bool CDelai::BlocPossible(const stCote& c, float cible, int len)
{
    // The newest sample a read of the block's last sample touches is int(time) - 1 samples before it.
    return static_cast<int>(std::fmin(c.retard, cible)) >= len + 1;
}

void CDelai::LitBloc(stCote& c, float cible, float* d, int len)
{
    float r = c.retard;
    if (r + coefRetard * (cible - r) == r && r >= kRetardMin && r <= static_cast<float>(c.ligne.RetardMax()))
    {
        // The glide has settled (its step rounds to nothing): one time for the whole block.
        c.ligne.LireHermiteBloc(r, d, len);
    }
    else
        for (int j = 0; j < len; ++j)
        {
            r += coefRetard * (cible - r);
            d[j] = c.ligne.LireHermite(r, j);
        }
    for (int j = 0; j < len; ++j)
        d[j] = std::fabs(d[j]) < kSeuilEtat
                   ? 0.0f
                   : d[j]; // interpolating a fading tail can cancel down to denormals
    c.retard = r;
    c.sortie = d[len - 1];
}

// The block's input plus its low-passed feedback through the limiter into the side's line, four samples
// at a time (the low-pass through stUnPoleQuatre), the rest one by one.
void CDelai::EcritBloc(stCote& c, const float* x, const float* retour, int len)
{
    const stUnPoleQuatre passeBas(coefPasseBas);
    const __m128 absolu = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 seuilEtat = _mm_set1_ps(kSeuilEtat), seuilSilence = _mm_set1_ps(kSeuilSilence);
    float w[kBloc];
    __m128 pb = _mm_set1_ps(c.passeBas);
    __m128 forts = _mm_setzero_ps();
    int j = 0;
    for (; j + 4 <= len; j += 4)
    {
        const __m128 v = delai::LimiteLanes<xsimd::sse2>(
            _mm_add_ps(_mm_loadu_ps(x + j), passeBas(_mm_loadu_ps(retour + j), pb)));
        const __m128 a = _mm_and_ps(v, absolu);
        forts = _mm_or_ps(forts, _mm_cmpge_ps(a, seuilSilence));
        _mm_storeu_ps(w + j, _mm_and_ps(v, _mm_cmpnlt_ps(a, seuilEtat))); // a NaN is kept
    }
    float etat = _mm_cvtss_f32(pb);
    bool fort = _mm_movemask_ps(forts) != 0;
    for (; j < len; ++j)
    {
        const float v = Limite(x[j] + passeBas(retour[j], etat));
        const float a = std::fabs(v);
        w[j] = a < kSeuilEtat ? 0.0f : v;
        fort |= a >= kSeuilSilence;
    }
    c.passeBas = etat;
    c.fort |= fort;
    c.ligne.EcrireBloc(w, len);
}

bool CDelai::Pose(stCote& c, float cible, int len, stPose& p) const
{
    const float r = c.retard;
    if (!(r + coefRetard * (cible - r) == r && r >= kRetardMin &&
          r <= static_cast<float>(c.ligne.RetardMax())))
        return false;
    const int k = static_cast<int>(r);
    const int masque = c.ligne.Masque();
    const int q = (c.ligne.Position() - k) & masque;
    if (!BlocPossible(c, cible, len) || q < 2 || q + len > masque || c.ligne.Position() + len > masque + 1)
        return false;
    // The weights of CGestionFifo::LireHermiteBloc.
    const float f = r - static_cast<float>(k);
    p.poids[0] = f * (-0.5f + f * (1.0f - 0.5f * f));
    p.poids[1] = 1.0f + f * f * (-2.5f + 1.5f * f);
    p.poids[2] = f * (0.5f + f * (2.0f - 1.5f * f));
    p.poids[3] = f * f * (-0.5f + 0.5f * f);
    p.lecture = c.ligne.Donnees() + q;
    p.ecriture = c.ligne.Donnees() + c.ligne.Position();
    return true;
}

bool CDelai::BlocStereoFondu(const float* inL, const float* inR, float* outL, float* outR, float cibleG,
                             float cibleD, int len)
{
    stPose poses[2];
    if (!Pose(gauche, cibleG, len, poses[0]) || !Pose(droite, cibleD, len, poses[1])) return false;
    stBlocDelai& b = bloc; // every field the kernel reads is set below
    stCote* cotes[2] = {&gauche, &droite};
    const float* entrees[2] = {inL, inR};
    float* sorties[2] = {outL, outR};
    const float feedbacks[2] = {fbGauche, fbDroite}, croises[2] = {croiseGauche, croiseDroite};
    for (int k = 0; k < 2; ++k)
    {
        stBlocDelai::stCote& c = b.cotes[k];
        c.lecture = poses[k].lecture;
        c.ecriture = poses[k].ecriture;
        for (int t = 0; t < 4; ++t)
            c.poids[t] = poses[k].poids[t];
        c.feedback = feedbacks[k];
        c.croise = croises[k];
        c.entree = entrees[k];
        c.sortie = sorties[k];
        c.passeBas = cotes[k]->passeBas;
    }
    b.coefPasseBas = coefPasseBas;
    b.wet = wet;
    b.len = len;
    noyaux->bloc(b);
    for (int k = 0; k < 2; ++k)
    {
        cotes[k]->passeBas = b.cotes[k].passeBas;
        cotes[k]->fort |= b.cotes[k].fort;
        cotes[k]->sortie = b.cotes[k].derniere;
        cotes[k]->ligne.Avance(len);
    }
    return true;
}

float CDelai::Lit(stCote& c, float cible, const float* mod, int i)
{
    c.retard += coefRetard * (cible - c.retard);
    float r = c.retard;
    if (mod != nullptr) r *= std::exp2(Borne(ZeroSiNonFini(mod[i]), -8.0f, 8.0f));
    c.sortie = c.ligne.LireHermite(r);
    if (std::fabs(c.sortie) < kSeuilEtat)
        c.sortie = 0.0f; // interpolating a fading tail can cancel down to denormals
    return c.sortie;
}

void CDelai::Ecrit(stCote& c, float x, float retour)
{
    // Only the fed-back part passes the low-pass: the first echo is the input itself.
    c.passeBas = (1.0f - coefPasseBas) * c.passeBas + coefPasseBas * retour; // as stUnPoleQuatre
    float w = Limite(x + c.passeBas);
    if (std::fabs(w) < kSeuilEtat) w = 0.0f; // a fading loop never reaches the denormal range
    c.fort |= std::fabs(w) >= kSeuilSilence;
    c.ligne.Ecrire(w);
}

// True when all a read of this frame can reach (the gliding time moves toward its target, so the larger
// of the two bounds it; a modulation frame may stretch it to the whole line) and the side's small states
// are below the silence level.
bool CDelai::Eteint(const stCote& c, float cible, const float* mod) const
{
    const float portee =
        mod != nullptr ? static_cast<float>(c.ligne.RetardMax()) : std::fmax(c.retard, cible);
    return static_cast<float>(c.silence) > portee + 3.0f && std::fabs(c.passeBas) < kSeuilSilence &&
           std::fabs(c.sortie) < kSeuilSilence;
}

// A silent frame: zeros into the line while the time glides on.
void CDelai::Saute(stCote& c, float cible, int n)
{
    GlisseEchantillons(c.retard, cible, coefRetard, n);
    c.ligne.EcrireZeros(n);
    c.passeBas = 0.0f;
    c.sortie = 0.0f;
    c.silence = c.silence < (1 << 30) - n ? c.silence + n : c.silence;
    FlushDenormalFloat(&c.retard);
}

// Flushes the small states and restarts a side whose loop went non-finite (a NaN at the input).
void CDelai::Securise(stCote& c, int n)
{
    if (!std::isfinite(c.passeBas) || !std::isfinite(c.sortie))
    {
        c.ligne.Effacer();
        c.passeBas = 0.0f;
        c.sortie = 0.0f;
    }
    if (std::fabs(c.passeBas) < kSeuilEtat) c.passeBas = 0.0f;
    c.silence = c.fort ? 0 : (c.silence < (1 << 30) - n ? c.silence + n : c.silence);
    c.fort = false;
    FlushDenormalFloat(&c.sortie);
    FlushDenormalFloat(&c.retard);
    // The next frame's writes and reads, far apart in a long line.
    c.ligne.Precharge(0, n);
    c.ligne.Precharge(static_cast<int>(c.retard) + 2, n + 3);
}

bool CDelai::TrameSilencieuse(int n)
{
    if (n <= 0 || !gauche.ligne.Alloue() || !GardeLesZeros(1.0f - wet)) return false;
    const float cibleG = RetardCible(tempsGauche, 0);
    const float cibleD = RetardCible(tempsDroite + tempsOffset, 1);
    if (!Eteint(gauche, cibleG, nullptr) || !Eteint(droite, cibleD, nullptr)) return false;
    Saute(gauche, cibleG, n);
    Saute(droite, cibleD, n);
    return true;
}

void CDelai::TraitementStereo(float* modL, float* modR, float* inL, float* inR, float* outL, float* outR,
                              int n, int)
{
    if (inL == nullptr || inR == nullptr || outL == nullptr || outR == nullptr || n <= 0 ||
        !gauche.ligne.Alloue())
        return;
    const float cibleG = RetardCible(tempsGauche, 0);
    const float cibleD = RetardCible(tempsDroite + tempsOffset, 1);
    const float sec = 1.0f - wet;
    if (Eteint(gauche, cibleG, modL) && Eteint(droite, cibleD, modR) && Silencieux(inL, n) &&
        Silencieux(inR, n))
    {
        Saute(gauche, cibleG, n);
        Saute(droite, cibleD, n);
        for (int i = 0; i < n; ++i)
        {
            outL[i] = sec * ZeroSiNonFini(inL[i]);
            outR[i] = sec * ZeroSiNonFini(inR[i]);
        }
        return;
    }
    for (int debut = 0; debut < n; debut += kBloc)
    {
        const int len = n - debut < kBloc ? n - debut : kBloc;
        if (sBlocFondu && modL == nullptr && modR == nullptr &&
            BlocStereoFondu(inL + debut, inR + debut, outL + debut, outR + debut, cibleG, cibleD, len))
            continue;
        if (modL == nullptr && modR == nullptr && BlocPossible(gauche, cibleG, len) &&
            BlocPossible(droite, cibleD, len))
        {
            float xG[kBloc], xD[kBloc], dG[kBloc], dD[kBloc], rG[kBloc], rD[kBloc];
            for (int j = 0; j < len; ++j)
            {
                xG[j] = ZeroSiNonFini(inL[debut + j]);
                xD[j] = ZeroSiNonFini(inR[debut + j]);
            }
            LitBloc(gauche, cibleG, dG, len);
            LitBloc(droite, cibleD, dD, len);
            for (int j = 0; j < len; ++j)
            {
                rG[j] = fbGauche * dG[j] + croiseGauche * dD[j];
                rD[j] = fbDroite * dD[j] + croiseDroite * dG[j];
            }
            EcritBloc(gauche, xG, rG, len);
            EcritBloc(droite, xD, rD, len);
            for (int j = 0; j < len; ++j)
            {
                outL[debut + j] = wet * dG[j] + sec * xG[j];
                outR[debut + j] = wet * dD[j] + sec * xD[j];
            }
            continue;
        }
        for (int i = debut; i < debut + len; ++i)
        {
            const float xG = ZeroSiNonFini(inL[i]), xD = ZeroSiNonFini(inR[i]);
            const float dG = Lit(gauche, cibleG, modL, i);
            const float dD = Lit(droite, cibleD, modR, i);
            Ecrit(gauche, xG, fbGauche * dG + croiseGauche * dD);
            Ecrit(droite, xD, fbDroite * dD + croiseDroite * dG);
            outL[i] = wet * dG + sec * xG;
            outR[i] = wet * dD + sec * xD;
        }
    }
    Securise(gauche, n);
    Securise(droite, n);
}

void CDelai::TraitementMono(float* mod, float* in, float* out, long n, int)
{
    if (in == nullptr || out == nullptr || n <= 0 || !gauche.ligne.Alloue()) return;
    const float cible = RetardCible(tempsGauche, 0);
    const float sec = 1.0f - wet;
    if (n <= (1 << 30) && Eteint(gauche, cible, mod) && Silencieux(in, static_cast<int>(n)))
    {
        Saute(gauche, cible, static_cast<int>(n));
        for (long i = 0; i < n; ++i)
            out[i] = sec * ZeroSiNonFini(in[i]);
        return;
    }
    for (long debut = 0; debut < n; debut += kBloc)
    {
        const int len = n - debut < kBloc ? static_cast<int>(n - debut) : kBloc;
        if (mod == nullptr && BlocPossible(gauche, cible, len))
        {
            float x[kBloc], d[kBloc], retour[kBloc];
            for (int j = 0; j < len; ++j)
                x[j] = ZeroSiNonFini(in[debut + j]);
            LitBloc(gauche, cible, d, len);
            for (int j = 0; j < len; ++j)
                retour[j] = fbGauche * d[j];
            EcritBloc(gauche, x, retour, len);
            for (int j = 0; j < len; ++j)
                out[debut + j] = wet * d[j] + sec * x[j];
            continue;
        }
        for (long i = debut; i < debut + len; ++i)
        {
            const float x = ZeroSiNonFini(in[i]);
            const float d = Lit(gauche, cible, mod, static_cast<int>(i));
            Ecrit(gauche, x, fbGauche * d);
            out[i] = wet * d + sec * x;
        }
    }
    Securise(gauche, static_cast<int>(n));
}
