#include "effects/DiffusionSimple.h"

#include "modules/Numerique.h"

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
        lignes[k].Init(retards[k]);
        etages.lignes[k] = lignes[k].Donnees();
        etages.masques[k] = lignes[k].Masque();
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
        l.Fin();
    etages.nbr = 0;
}

void CDiffusionSimple::Effacer()
{
    for (int k = 0; k < etages.nbr; ++k)
        lignes[k].Effacer();
    dernier = 0.0f;
    silence = 0;
}

void CDiffusionSimple::SetGain(float g)
{
    if (!std::isfinite(g)) g = 0.0f;
    etages.gain = g < -0.95f ? -0.95f : (g > 0.95f ? 0.95f : g);
}

float CDiffusionSimple::Traitement(float x)
{
    const float gain = etages.gain;
    bool fort = false;
    for (int k = 0; k < etages.nbr; ++k)
    {
        const float retarde = lignes[k].Lire(etages.retards[k]);
        float w = x + gain * retarde;
        if (std::fabs(w) < kSeuilEtatEffet) w = 0.0f; // a fading tail never reaches the denormal range
        lignes[k].Ecrire(w);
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
    const int nbr = etages.nbr;
    for (int k = 0; k < nbr; ++k)
        etages.ecritures[k] = lignes[k].Position();
    etages.x = x;
    etages.n = n;
    const int bits = nbr > 0 ? noyaux->etages(etages) : 0;
    for (int k = 0; k < nbr; ++k)
        lignes[k].Avance(n);
    const bool fort = (bits & kEtagesAudible) != 0;
    silence = fort ? 0 : (silence < (1 << 30) - n ? silence + n : silence);
    // A non-finite value anywhere in the block reaches FinTrame, which clears the chain.
    dernier = (bits & kEtagesAberrant) != 0 ? NAN : x[n - 1];
}

void CDiffusionSimple::FinTrame()
{
    if (!std::isfinite(dernier)) Effacer();
}
