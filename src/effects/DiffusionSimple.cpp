#include "effects/DiffusionSimple.h"

#include <cmath>

namespace
{
constexpr float kSeuil = 1e-15f;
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
    dernier = 0.0f;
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
}

void CDiffusionSimple::SetGain(float g)
{
    if (!std::isfinite(g)) g = 0.0f;
    gain = g < -0.95f ? -0.95f : (g > 0.95f ? 0.95f : g);
}

float CDiffusionSimple::Traitement(float x)
{
    for (int k = 0; k < nbr; ++k)
    {
        const float retarde = lignes[k].Lire(retards[k]);
        float w = x + gain * retarde;
        if (std::fabs(w) < kSeuil) w = 0.0f; // a fading tail never reaches the denormal range
        lignes[k].Ecrire(w);
        x = retarde - gain * w;
    }
    dernier = x;
    return x;
}

void CDiffusionSimple::FinTrame()
{
    if (!std::isfinite(dernier)) Effacer();
}
