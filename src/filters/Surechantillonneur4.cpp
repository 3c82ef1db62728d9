#include "filters/Surechantillonneur4.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace
{
constexpr int F = CSurechantillonneur4::kFacteur;
constexpr int M = CSurechantillonneur4::kTapsPhase;
constexpr int N = CSurechantillonneur4::kTaps;
static_assert(M % 4 == 0 && N % 4 == 0, "the products run four taps at a time");

// The zeroth-order modified Bessel function of the first kind (its series, in double).
double BesselI0(double x)
{
    double somme = 1.0, terme = 1.0;
    for (int k = 1; k < 40; ++k)
    {
        terme *= (x / (2.0 * k)) * (x / (2.0 * k));
        somme += terme;
    }
    return somme;
}

// The low-pass taps, reversed so that each output is a product over ascending memory: descente[j] weighs
// the j-th oldest of the kTaps high-rate samples; montee[p][k] the k-th oldest of the kTapsPhase low-rate
// samples for output phase p (each phase summing to 1, so a constant passes unchanged).
struct stNoyau
{
    stNoyau()
    {
        double h[N];
        const double centre = 0.5 * (N - 1);
        const double norme = BesselI0(CSurechantillonneur4::kBeta);
        double total = 0.0;
        for (int j = 0; j < N; ++j)
        {
            const double t = (j - centre) / F; // in low-rate samples
            const double sinc = t == 0.0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
            const double r = (j - centre) / centre;
            h[j] =
                sinc * BesselI0(CSurechantillonneur4::kBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norme;
            total += h[j];
        }
        for (int j = 0; j < N; ++j)
            descente[N - 1 - j] = static_cast<float>(h[j] / total);
        for (int p = 0; p < F; ++p)
        {
            double somme = 0.0;
            for (int k = 0; k < M; ++k)
                somme += h[F * k + p];
            for (int k = 0; k < M; ++k)
                montee[p][M - 1 - k] = static_cast<float>(h[F * k + p] / somme);
        }
    }
    alignas(16) float descente[N];
    alignas(16) float montee[F][M];
};

const stNoyau& Noyau()
{
    static const stNoyau noyau;
    return noyau;
}

// The sum of a[k] b[k] over n values (n a multiple of 4; b aligned to 16 bytes).
float Produit(const float* a, const float* b, int n)
{
    __m128 s0 = _mm_setzero_ps(), s1 = _mm_setzero_ps();
    int k = 0;
    for (; k + 8 <= n; k += 8)
    {
        s0 = _mm_add_ps(s0, _mm_mul_ps(_mm_loadu_ps(a + k), _mm_load_ps(b + k)));
        s1 = _mm_add_ps(s1, _mm_mul_ps(_mm_loadu_ps(a + k + 4), _mm_load_ps(b + k + 4)));
    }
    for (; k < n; k += 4)
        s0 = _mm_add_ps(s0, _mm_mul_ps(_mm_loadu_ps(a + k), _mm_load_ps(b + k)));
    alignas(16) float v[4];
    _mm_store_ps(v, _mm_add_ps(s0, s1));
    return (v[0] + v[1]) + (v[2] + v[3]);
}
} // namespace

void CSurechantillonneur4::Init(int n)
{
    Noyau();
    capacite = n < 1 ? 1 : n;
    entree.Alloue(M - 1 + capacite);
    sortie.Alloue(N - 1 + F * capacite);
}

void CSurechantillonneur4::Fin()
{
    entree.Libere();
    sortie.Libere();
    capacite = 0;
}

void CSurechantillonneur4::Efface()
{
    entree.Effacer();
    sortie.Effacer();
}

void CSurechantillonneur4::EffaceSortie()
{
    sortie.Effacer();
}

void CSurechantillonneur4::Monte(const float* x, int n, float* x4)
{
    n = std::min(n, capacite);
    float* b = entree.Donnees();
    std::copy_n(x, n, b + M - 1);
    const stNoyau& h = Noyau();
    for (int i = 0; i < n; ++i)
        for (int p = 0; p < F; ++p)
            x4[F * i + p] = Produit(b + i, h.montee[p], M);
    std::copy_n(b + n, M - 1, b);
}

void CSurechantillonneur4::Retient(const float* x, int n, float poids)
{
    float* b = entree.Donnees();
    const int garde = std::max(0, M - 1 - n); // history samples still kept
    std::copy_n(b + (M - 1 - garde), garde, b);
    const int debut = std::max(0, n - (M - 1));
    for (int i = debut; i < n; ++i)
        b[garde + i - debut] = x[i] * poids + 0.0f;
}

void CSurechantillonneur4::Descend(const float* x4, int n, float* y)
{
    n = std::min(n, capacite);
    float* b = sortie.Donnees();
    std::copy_n(x4, F * n, b + N - 1);
    const float* h = Noyau().descente;
    for (int i = 0; i < n; ++i)
        y[i] = Produit(b + F * i + F - 1, h, N);
    std::copy_n(b + F * n, N - 1, b);
}
