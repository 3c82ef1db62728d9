#include "effects/DiffusionSimple.h"

#include "modules/Numerique.h"

#include <cmath>

namespace
{
constexpr float kAberrant = 1e30f; // beyond any audio level: a value this large or not finite
}

void CDiffusionSimple::Init(float fe, const float* retardsMs, int nbrEtages)
{
    nbr = nbrEtages < 0 ? 0 : (nbrEtages > kNbrEtagesMax ? kNbrEtagesMax : nbrEtages);
    for (int k = 0; k < nbr; ++k)
    {
        int r = static_cast<int>(retardsMs[k] * 0.001f * fe + 0.5f);
        retards[k] = r < 1 ? 1 : r;
        lignes[k].Init(retards[k]);
    }
    retardMinEtages = retardMaxEtages = nbr > 0 ? retards[0] : 1;
    for (int k = 1; k < nbr; ++k)
    {
        retardMinEtages = retards[k] < retardMinEtages ? retards[k] : retardMinEtages;
        retardMaxEtages = retards[k] > retardMaxEtages ? retards[k] : retardMaxEtages;
    }
    dernier = 0.0f;
    silence = 0;
}

void CDiffusionSimple::Fin()
{
    for (auto& l : lignes)
        l.Fin();
    nbr = 0;
}

void CDiffusionSimple::Effacer()
{
    for (int k = 0; k < nbr; ++k)
        lignes[k].Effacer();
    dernier = 0.0f;
    silence = 0;
}

void CDiffusionSimple::SetGain(float g)
{
    if (!std::isfinite(g)) g = 0.0f;
    gain = g < -0.95f ? -0.95f : (g > 0.95f ? 0.95f : g);
}

float CDiffusionSimple::Traitement(float x)
{
    bool fort = false;
    for (int k = 0; k < nbr; ++k)
    {
        const float retarde = lignes[k].Lire(retards[k]);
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
    const float g = gain;
    bool fort = false, nonFini = false;
    for (int debut = 0; debut < n; debut += retardMinEtages)
    {
        const int len = n - debut < retardMinEtages ? n - debut : retardMinEtages;
        float* bloc = x + debut;
        for (int k = 0; k < nbr; ++k)
        {
            CGestionFifo& l = lignes[k];
            float* t = l.Donnees();
            const int masque = l.Masque();
            int ecriture = l.Position();
            int lecture = (ecriture - retards[k]) & masque;
            // Runs in which neither index wraps, each a plain loop over arrays.
            for (int fait = 0; fait < len;)
            {
                int run = len - fait;
                run = run < masque + 1 - ecriture ? run : masque + 1 - ecriture;
                run = run < masque + 1 - lecture ? run : masque + 1 - lecture;
                float* e = t + ecriture;
                const float* r = t + lecture;
                float* v = bloc + fait;
                int audible = 0, aberrant = 0;
                for (int i = 0; i < run; ++i)
                {
                    const float retarde = r[i];
                    float w = v[i] + g * retarde;
                    const float a = std::fabs(w);
                    w = a < kSeuilEtatEffet ? 0.0f : w; // a fading tail never reaches the denormal range
                    audible |= !(a < kSeuilSilence);
                    aberrant |= !(a < kAberrant);
                    e[i] = w;
                    v[i] = retarde - g * w;
                }
                fort |= audible != 0;
                nonFini |= aberrant != 0;
                fait += run;
                ecriture = (ecriture + run) & masque;
                lecture = (lecture + run) & masque;
            }
            l.Avance(len);
        }
    }
    silence = fort ? 0 : (silence < (1 << 30) - n ? silence + n : silence);
    // A non-finite value anywhere in the block reaches FinTrame, which clears the chain.
    dernier = nonFini ? NAN : x[n - 1];
}

void CDiffusionSimple::FinTrame()
{
    if (!std::isfinite(dernier)) Effacer();
}
