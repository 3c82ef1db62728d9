#include "effects/Diffusion.h"

#include "effects/OutilsEffet.h"
#include "modules/Lissage.h"

#include <cmath>

namespace
{
constexpr float kSeuil = 1e-15f;
// Line lengths in ms for types 1 (room), 2 (hall), 3 (plate): mutually prime at common rates.
constexpr float kLongueursMs[3][CDiffusion::kNbrLignes] = {
    {9.7f, 11.3f, 13.1f, 14.9f, 17.3f, 19.1f, 21.7f, 23.3f},
    {29.7f, 33.1f, 37.9f, 41.3f, 45.7f, 49.9f, 53.3f, 59.1f},
    {7.1f, 8.3f, 10.1f, 11.9f, 13.7f, 15.1f, 16.9f, 18.7f},
};
constexpr float kBalancementMs = 0.3f;
constexpr double kRatesBalancement[2] = {0.41, 0.67};
constexpr float kLongueurMaxMs = 60.0f + 2.0f * kBalancementMs;
constexpr float kNorme = 0.35355339f; // 1 / sqrt(8)

// In-place orthogonal Hadamard transform of eight values.
void Hadamard(float* v)
{
    for (int pas = 1; pas < CDiffusion::kNbrLignes; pas <<= 1)
        for (int i = 0; i < CDiffusion::kNbrLignes; i += 2 * pas)
            for (int j = i; j < i + pas; ++j)
            {
                const float a = v[j], b = v[j + pas];
                v[j] = a + b;
                v[j + pas] = a - b;
            }
    for (int i = 0; i < CDiffusion::kNbrLignes; ++i)
        v[i] *= kNorme;
}
} // namespace

void CDiffusion::Init(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    for (auto& l : lignes)
        l.Init(static_cast<int>(std::ceil(kLongueurMaxMs * 0.001f * frequenceEch)) + 8);
    for (int k = 0; k < 2; ++k)
    {
        balancement[k].Init(frequenceEch);
        balancement[k].SetFrequence(kRatesBalancement[k]);
    }
    profondeurBalancement = kBalancementMs * 0.001f * frequenceEch;
    Calcule();
    Effacer();
}

void CDiffusion::Fin()
{
    for (auto& l : lignes)
        l.Fin();
}

void CDiffusion::Effacer()
{
    for (int k = 0; k < kNbrLignes; ++k)
    {
        lignes[k].Effacer();
        passeBas[k] = 0.0f;
        sorties[k] = 0.0f;
    }
    balancement[0].SetPhase(0.0);
    balancement[1].SetPhase(1.3);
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
    for (int k = 0; k < kNbrLignes; ++k)
    {
        retards[k] = kLongueursMs[type - kTypeMin][k] * 0.001f * frequenceEch;
        const float g = std::pow(10.0f, -3.0f * retards[k] / (temps * frequenceEch));
        gains[k] = g < 0.9999f ? g : 0.9999f;
    }
}

void CDiffusion::Traitement(float x, float* l, float* r)
{
    float v[kNbrLignes];
    const float b0 = profondeurBalancement * balancement[0].Suivant();
    const float b1 = profondeurBalancement * balancement[1].Suivant();
    for (int k = 0; k < kNbrLignes; ++k)
    {
        const float d = k == 2 ? retards[k] + b0 : (k == 5 ? retards[k] + b1 : retards[k]);
        const float y = k == 2 || k == 5 ? lignes[k].LireHermite(d) : lignes[k].Lire(static_cast<int>(d));
        passeBas[k] += coefPasseBas * (y - passeBas[k]);
        v[k] = gains[k] * passeBas[k];
        sorties[k] = y;
    }
    *l = sorties[0] - sorties[2] + sorties[4] - sorties[6];
    *r = sorties[1] - sorties[3] + sorties[5] - sorties[7];
    Hadamard(v);
    for (int k = 0; k < kNbrLignes; ++k)
    {
        float w = v[k] + ((k & 1) ? -x : x);
        if (std::fabs(w) < kSeuil) w = 0.0f;
        lignes[k].Ecrire(w);
    }
}

void CDiffusion::FinTrame()
{
    balancement[0].Normalise();
    balancement[1].Normalise();
    bool fini = true;
    for (int k = 0; k < kNbrLignes; ++k)
    {
        if (std::fabs(passeBas[k]) < kSeuil) passeBas[k] = 0.0f;
        fini = fini && std::isfinite(passeBas[k]) && std::isfinite(sorties[k]);
    }
    if (!fini) Effacer();
}
