#include "filters/Surechantillonneur4.h"

#include "filters/Surechantillonneur4Cibles.h"
#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using CS = CSurechantillonneur4;
using namespace surechantillonneur4;
static_assert(CS::kPrisesLarge == kPrisesLarge && CS::kPrisesDemiBande == kPrisesDemiBande, "one length");
static_assert(kPrisesLarge % 2 == 1 && (kPrisesDemiBande + 1) % 4 == 0, "the branches' shapes");

// History lengths: each branch reads its history and the frame. The low-rate input keeps kRetenue more
// samples, from which the 2x history is rebuilt after Retient.
constexpr int kRetenue = (kDemiBande + 1) / 2;
constexpr int kHistEntreeLongue = kHistEntree + kRetenue;

// The zeroth-order modified Bessel function of the first kind (its series, in double).
double BesselI0(double x)
{
    double somme = 1.0, terme = 1.0;
    for (int k = 1; k < 60; ++k)
    {
        terme *= (x / (2.0 * k)) * (x / (2.0 * k));
        somme += terme;
    }
    return somme;
}

// A Kaiser-windowed sinc of n taps cut at fc (cycles per sample).
std::vector<double> Kaiser(int n, double fc, double beta)
{
    std::vector<double> h(static_cast<std::size_t>(n));
    const double centre = 0.5 * (n - 1);
    const double norme = BesselI0(beta);
    for (int j = 0; j < n; ++j)
    {
        const double t = j - centre;
        const double sinc = t == 0.0 ? 2.0 * fc : std::sin(2.0 * kPi * fc * t) / (kPi * t);
        const double r = t / centre;
        h[static_cast<std::size_t>(j)] =
            sinc * BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norme;
    }
    return h;
}

// Taps j0, j0 + 2, ... (n of them) of h, scaled to sum to somme; a branch is symmetric, so only its first
// (n + 1) / 2 taps are kept.
void Branche(const std::vector<double>& h, int j0, int n, double somme, float* g)
{
    double total = 0.0;
    for (int k = 0; k < n; ++k)
        total += h[static_cast<std::size_t>(j0 + 2 * k)];
    for (int k = 0; k < (n + 1) / 2; ++k)
        g[k] = static_cast<float>(h[static_cast<std::size_t>(j0 + 2 * k)] * somme / total);
}

// The branches of both filters: going up each sums to 1 (the stage's gain of 2 shared by its two
// branches), going down the two branches of a stage sum to 1 together.
struct stNoyaux : stPrises
{
    stNoyaux()
    {
        const double fcLarge = 0.25 * (CS::kBordPassant + 0.5); // mid-transition, at 2x
        const auto large = Kaiser(CS::kPrisesLarge, fcLarge, CS::kBetaLarge);
        double pair = 0.0, total = 0.0;
        for (int j = 0; j < CS::kPrisesLarge; ++j)
        {
            total += large[static_cast<std::size_t>(j)];
            if (j % 2 == 0) pair += large[static_cast<std::size_t>(j)];
        }
        Branche(large, 0, kDemiLarge + 1, 1.0, montePaire);
        Branche(large, 1, kDemiLarge, 1.0, monteImpaire);
        Branche(large, 0, kDemiLarge + 1, pair / total, descendPaire);
        Branche(large, 1, kDemiLarge, 1.0 - pair / total, descendImpaire);
        const auto bande = Kaiser(CS::kPrisesDemiBande, 0.25, CS::kBetaDemiBande);
        Branche(bande, 0, kBrancheBande, 1.0, monteBande);
        Branche(bande, 0, kBrancheBande, 0.5, descendBande);
    }
};

const stNoyaux& Noyaux()
{
    static const stNoyaux noyaux;
    return noyaux;
}

} // namespace

void CSurechantillonneur4::Init(int n)
{
    Noyaux();
    capacite = n < 1 ? 1 : n;
    entree.Alloue(kHistEntreeLongue + capacite);
    entree2.Alloue(kHistEntree2 + 2 * capacite);
    paires.Alloue(kHistPaires + 2 * capacite);
    impaires.Alloue(kHistImpaires + 2 * capacite);
    descentePaire.Alloue(kHistDescentePaire + capacite);
    descenteImpaire.Alloue(kHistDescenteImpaire + capacite);
    travail.Alloue(4 * capacite + 4 * kRetenue);
}

void CSurechantillonneur4::Fin()
{
    entree.Libere();
    entree2.Libere();
    paires.Libere();
    impaires.Libere();
    descentePaire.Libere();
    descenteImpaire.Libere();
    travail.Libere();
    capacite = 0;
}

void CSurechantillonneur4::Efface()
{
    entree.Effacer();
    entree2.Effacer();
    retenu = false;
    EffaceSortie();
}

void CSurechantillonneur4::EffaceSortie()
{
    paires.Effacer();
    impaires.Effacer();
    descentePaire.Effacer();
    descenteImpaire.Effacer();
}

void CSurechantillonneur4::Reprend(const float* x, int n, const stNoyauxSurechantillonneur4& k)
{
    float* a = entree.Donnees();
    if (retenu)
    {
        // The 2x history of the last samples Retient kept, as Monte would have left it.
        float* x2 = travail.Donnees() + 2 * kRetenue; // after the large stage's own scratch
        k.monteLarge(Noyaux(), a, kRetenue, x2, travail.Donnees());
        std::copy_n(x2 + 2 * kRetenue - kHistEntree2, kHistEntree2, entree2.Donnees());
        retenu = false;
    }
    std::copy_n(x, n, a + kHistEntreeLongue);
}

void CSurechantillonneur4::Monte(const float* x, int n, float* x4)
{
    Monte(x, n, x4, NoyauxSurechantillonneur4Choisis());
}

void CSurechantillonneur4::Monte(const float* x, int n, float* x4, const stNoyauxSurechantillonneur4& k)
{
    n = std::min(n, capacite);
    Reprend(x, n, k);
    float* a = entree.Donnees();
    float* b = entree2.Donnees();
    k.monteLarge(Noyaux(), a + kRetenue, n, b + kHistEntree2, travail.Donnees());
    k.monteBande(Noyaux(), b, 2 * n, x4, travail.Donnees());
    std::copy_n(a + n, kHistEntreeLongue, a);
    std::copy_n(b + 2 * n, kHistEntree2, b);
}

void CSurechantillonneur4::Retient(const float* x, int n, float poids)
{
    const int m = std::min(n, capacite);
    x += n - m;
    float* a = entree.Donnees();
    // The last kHistEntreeLongue samples of the history followed by the frame: the history's last garde ones
    // moved to its front, then the frame's last pris ones written after them.
    const int garde = std::max(kHistEntreeLongue - m, 0), pris = kHistEntreeLongue - garde;
    std::copy_n(a + m, garde, a);
    x += m - pris;
    for (int i = 0; i < pris; ++i)
        a[garde + i] = x[i] * poids + 0.0f;
    // The 2x history is rebuilt from these by the next Monte only, so a stage at the rate pays a copy.
    retenu = true;
}

void CSurechantillonneur4::Descend(const float* x4, int n, float* y)
{
    Descend(x4, n, y, NoyauxSurechantillonneur4Choisis());
}

void CSurechantillonneur4::Descend(const float* x4, int n, float* y, const stNoyauxSurechantillonneur4& k)
{
    n = std::min(n, capacite);
    float* p = paires.Donnees();
    float* q = impaires.Donnees();
    for (int j = 0; j < 2 * n; ++j)
    {
        p[kHistPaires + j] = x4[2 * j];
        q[kHistImpaires + j] = x4[2 * j + 1];
    }
    // 4x to 2x: the half-band's branch over the even samples, its centre over the odd ones.
    float* dp = descentePaire.Donnees();
    float* di = descenteImpaire.Donnees();
    k.descendBande(Noyaux(), p, q, n, dp + kHistDescentePaire, di + kHistDescenteImpaire, travail.Donnees());
    // 2x to the rate, keeping the second of each pair.
    k.descendLarge(Noyaux(), dp, di, n, y);
    std::copy_n(p + 2 * n, kHistPaires, p);
    std::copy_n(q + 2 * n, kHistImpaires, q);
    std::copy_n(dp + n, kHistDescentePaire, dp);
    std::copy_n(di + n, kHistDescenteImpaire, di);
}

// Voices by lots of the kernels' width, a last lot's lanes filled by copies of its first voice (read the
// same, written again with the same values); a lot of fewer voices than the kernels' minimum one by one.
template <typename S, typename F>
void CSurechantillonneur4::ParLots(CSurechantillonneur4* const* s, int nombre, int n,
                                   const stNoyauxSurechantillonneur4& k, S seul, F lance)
{
    constexpr int kLanesMax = 8;
    const int largeur = k.largeur;
    for (int p = 0; p < nombre; p += largeur)
    {
        const int q = std::min(largeur, nombre - p);
        if (q < k.minimum || n > kTrameLanesMax || largeur > kLanesMax)
        {
            for (int k = p; k < p + q; ++k)
                seul(k);
            continue;
        }
        stVoie v[kLanesMax];
        int voix[kLanesMax];
        for (int l = 0; l < largeur; ++l)
        {
            voix[l] = p + (l < q ? l : 0);
            CSurechantillonneur4& r = *s[voix[l]];
            v[l] = {r.entree.Donnees() + kRetenue, r.entree2.Donnees(),       r.paires.Donnees(),
                    r.impaires.Donnees(),          r.descentePaire.Donnees(), r.descenteImpaire.Donnees()};
        }
        lance(v, voix, p, q);
    }
}

void CSurechantillonneur4::MonteGroupe(CSurechantillonneur4* const* s, const float* const* x, int n,
                                       float* const* x4, int nombre, const stNoyauxSurechantillonneur4& k)
{
    n = std::min(n, s[0]->capacite);
    ParLots(
        s, nombre, n, k, [&](int v) { s[v]->Monte(x[v], n, x4[v], k); },
        [&](const stVoie* v, const int* voix, int p, int q)
        {
            for (int j = p; j < p + q; ++j)
                s[j]->Reprend(x[j], n, k);
            float* sorties[8];
            for (int l = 0; l < k.largeur; ++l)
                sorties[l] = x4[voix[l]];
            k.monte(Noyaux(), v, n, sorties);
            for (int j = p; j < p + q; ++j)
            {
                float* a = s[j]->entree.Donnees();
                std::copy_n(a + n, kHistEntreeLongue, a);
            }
        });
}

void CSurechantillonneur4::MonteGroupe(CSurechantillonneur4* const* s, const float* const* x, int n,
                                       float* const* x4, int nombre)
{
    MonteGroupe(s, x, n, x4, nombre, NoyauxSurechantillonneur4Choisis());
}

void CSurechantillonneur4::DescendGroupe(CSurechantillonneur4* const* s, const float* const* x4, int n,
                                         float* const* y, int nombre, const stNoyauxSurechantillonneur4& k)
{
    n = std::min(n, s[0]->capacite);
    ParLots(
        s, nombre, n, k, [&](int v) { s[v]->Descend(x4[v], n, y[v], k); },
        [&](const stVoie* v, const int* voix, int, int)
        {
            const float* entrees[8];
            float* sorties[8];
            for (int l = 0; l < k.largeur; ++l)
            {
                entrees[l] = x4[voix[l]];
                sorties[l] = y[voix[l]];
            }
            k.descend(Noyaux(), v, entrees, n, sorties);
        });
}

void CSurechantillonneur4::DescendGroupe(CSurechantillonneur4* const* s, const float* const* x4, int n,
                                         float* const* y, int nombre)
{
    DescendGroupe(s, x4, n, y, nombre, NoyauxSurechantillonneur4Choisis());
}

const stNoyauxSurechantillonneur4* NoyauxSurechantillonneur4Cible(eCibleSimd t)
{
    return NoyauxCibleDe<stNoyauxSurechantillonneur4, NoyauxSurechantillonneur4Sse2,
                         NoyauxSurechantillonneur4Avx2>(t);
}

// The DC blocker's target (the best this CPU runs, or the baseline under MORVEX_SIMD=sse2).
const stNoyauxSurechantillonneur4& NoyauxSurechantillonneur4Choisis()
{
    return NoyauxChoisisDe<stNoyauxSurechantillonneur4, NoyauxSurechantillonneur4Sse2,
                           NoyauxSurechantillonneur4Avx2>();
}
