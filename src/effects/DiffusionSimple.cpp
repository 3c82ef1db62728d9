#include "effects/DiffusionSimple.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>

const stNoyauxDiffusionSimple* NoyauxDiffusionSimpleCible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxDiffusionSimple, NoyauxDiffusionSimpleSse2, NoyauxDiffusionSimpleAvx2>(t);
}

// The DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
const stNoyauxDiffusionSimple& NoyauxDiffusionSimpleChoisis()
{
    return NoyauxChoisisDe<stNoyauxDiffusionSimple, NoyauxDiffusionSimpleSse2, NoyauxDiffusionSimpleAvx2>();
}

void CDiffusionSimple::Init(float fe, const float* retardsMs, int nbrEtages)
{
    noyaux = &NoyauxDiffusionSimpleChoisis();
    const int nbr = nbrEtages < 0 ? 0 : (nbrEtages > kNbrEtagesMax ? kNbrEtagesMax : nbrEtages);
    int* retards = etages.retards;
    for (int k = 0; k < nbr; ++k)
    {
        int r = static_cast<int>(retardsMs[k] * 0.001f * fe + 0.5f);
        retards[k] = r < 1 ? 1 : r;
        lignes[k].Alloue(retards[k] + (retards[k] > kReculMin ? retards[k] : kReculMin));
        etages.lignes[k] = lignes[k].Donnees();
        etages.ecritures[k] = retards[k];
    }
    etages.nbr = nbr;
    etages.retardMin = retardMaxEtages = nbr > 0 ? retards[0] : 1;
    for (int k = 1; k < nbr; ++k)
    {
        etages.retardMin = retards[k] < etages.retardMin ? retards[k] : etages.retardMin;
        retardMaxEtages = retards[k] > retardMaxEtages ? retards[k] : retardMaxEtages;
    }
    dernier = 0.0f;
    silence = 0;
}

void CDiffusionSimple::Fin()
{
    for (auto& l : lignes)
        l.Libere();
    etages.nbr = 0;
}

void CDiffusionSimple::Effacer()
{
    for (int k = 0; k < etages.nbr; ++k)
    {
        lignes[k].Effacer();
        etages.ecritures[k] = etages.retards[k];
    }
    dernier = 0.0f;
    silence = 0;
}

void CDiffusionSimple::SetGain(float g)
{
    if (!std::isfinite(g)) g = 0.0f;
    etages.gain = g < -0.95f ? -0.95f : (g > 0.95f ? 0.95f : g);
}

void CDiffusionSimple::Recule(int len)
{
    for (int k = 0; k < etages.nbr; ++k)
    {
        int& e = etages.ecritures[k];
        if (e + len <= lignes[k].Taille()) continue;
        float* t = lignes[k].Donnees();
        std::copy(t + e - etages.retards[k], t + e, t);
        e = etages.retards[k];
    }
}

float CDiffusionSimple::Traitement(float x)
{
    Recule(1);
    const float gain = etages.gain;
    bool fort = false;
    for (int k = 0; k < etages.nbr; ++k)
    {
        float* t = etages.lignes[k] + etages.ecritures[k]++;
        const float retarde = t[-etages.retards[k]];
        float w = x + gain * retarde;
        if (std::fabs(w) < kSeuilEtatEffet) w = 0.0f; // a fading tail never reaches the denormal range
        *t = w;
        x = retarde - gain * w;
        fort |= std::fabs(w) >= kSeuilSilence;
    }
    silence = fort ? 0 : (silence < (1 << 30) ? silence + 1 : silence);
    dernier = x;
    return x;
}

void CDiffusionSimple::TraitementBloc(float* x, int n)
{
    if (n <= 0) return;
    int bits = 0;
    for (int fait = 0; fait < n && etages.nbr > 0;)
    {
        const int len = n - fait < kReculMin ? n - fait : kReculMin;
        Recule(len);
        etages.x = x + fait;
        etages.n = len;
        bits |= noyaux->etages(etages);
        for (int k = 0; k < etages.nbr; ++k)
            etages.ecritures[k] += len;
        fait += len;
    }
    const bool fort = (bits & kEtagesAudible) != 0;
    silence = fort ? 0 : (silence < (1 << 30) - n ? silence + n : silence);
    // A non-finite value anywhere in the block reaches FinTrame, which clears the chain.
    dernier = (bits & kEtagesAberrant) != 0 ? NAN : x[n - 1];
}

void CDiffusionSimple::FinTrame()
{
    if (!std::isfinite(dernier)) Effacer();
}
