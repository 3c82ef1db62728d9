#include "sources/OscFMOperateur.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <iterator>

const float sTableAmountFM[kNbrPointsAmount] = {0.0f, 0.14f, 0.56f, 1.25f, 1.64f, 3.47f,
                                                5.0f, 6.6f,  8.56f, 10.0f, 14.0f};
const float sTableAmountSelfFM[kNbrPointsAmount] = {0.0f,  0.098f, 0.34f, 0.59f, 0.92f, 1.75f,
                                                    2.19f, 2.69f,  3.8f,  4.75f, 10.0f};
const float sTableAmountRate[kNbrPointsAmount] = {0.0625f, 0.109f, 0.1897f, 0.331f, 0.575f, 1.0f,
                                                  1.74f,   3.02f,  5.27f,   9.17f,  16.0f};

namespace
{

constexpr float kAttaqueMin = 0.1f;
constexpr float kTempsMin = 1.0f;
constexpr float kTempsMinEchelle = 0.2f;
constexpr double kCibleAttaque = 1.3;
constexpr double kCibleRelachement = -0.2;
constexpr double kFacteurCascade = 0.75;

} // namespace

float CoefEnveloppe(float echParMs, double tMs)
{
    return CoefLissageEchantillon(echParMs, tMs);
}

void EnvDelay(stContextOp& c, float echParMs, float ms)
{
    c.tempsDelai = ZeroSiNonFini(ms);
    c.delaiEch = EntierBorne(static_cast<double>(echParMs) * c.tempsDelai, 0, 1 << 30);
}

void EnvAttack(stContextOp& c, float echParMs, float ms)
{
    c.tempsAttaque = AuMoins(ms, kAttaqueMin);
    c.coefAttaque = CoefEnveloppe(echParMs, c.tempsAttaque);
}

void EnvDecay(stContextOp& c, float echParMs, float ms)
{
    c.tempsDecroissance = AuMoins(ms, kTempsMin);
    c.coefDecroissance = CoefEnveloppe(echParMs, c.tempsDecroissance);
}

void EnvSustain(stContextOp& c, float level)
{
    c.maintien = ZeroSiNonFini(level);
}

void EnvRelease(stContextOp& c, float echParMs, float ms)
{
    c.tempsRelachement = AuMoins(ms, kTempsMin);
    c.coefRelachement = CoefEnveloppe(echParMs, c.tempsRelachement);
}

void EnvRecalcule(stContextOp& c, float echParMs)
{
    EnvDelay(c, echParMs, c.tempsDelai);
    EnvAttack(c, echParMs, c.tempsAttaque);
    EnvDecay(c, echParMs, c.tempsDecroissance);
    EnvRelease(c, echParMs, c.tempsRelachement);
}

void EnvReset(stContextOp& c, float echParMs)
{
    EnvDelay(c, echParMs, 0.0f);
    EnvAttack(c, echParMs, 1.0f);
    EnvDecay(c, echParMs, 5.0f);
    EnvRelease(c, echParMs, 10.0f);
    c.maintien = 1.0f;
    c.s1 = c.s2 = 0.0;
    c.etat = kEnvRepos;
    c.compteurDelai = 0;
}

double TraitementEnveloppeOperateur(stContextOp& c, float g2)
{
    double y = 0.0, k = 0.0, k2 = 0.0;
    const double s2 = c.s2;
    const double maintien = c.maintien;
    auto attaque = [&]
    {
        y = kCibleAttaque;
        k = c.coefAttaque;
        k2 = kFacteurCascade * k;
    };
    auto decroissance = [&]
    {
        y = 0.9 * maintien;
        k = c.coefDecroissance;
        k2 = kFacteurCascade * k;
    };
    auto enMaintien = [&]
    {
        c.etat = kEnvMaintien;
        y = maintien;
        k = g2;
        k2 = kFacteurCascade * g2;
    };

    switch (c.etat)
    {
    case kEnvDelai:
        y = s2;
        k = k2 = 1.0;
        if (--c.compteurDelai < 1)
        {
            c.compteurDelai = 0;
            c.etat = kEnvAttaque;
            attaque();
        }
        break;
    case kEnvAttaque:
        attaque();
        if (s2 >= 1.0)
        {
            if (maintien > 0.99)
                enMaintien();
            else
            {
                c.etat = kEnvDecroissance;
                decroissance();
            }
        }
        break;
    case kEnvDecroissance:
        decroissance();
        if (maintien >= s2) enMaintien();
        break;
    case kEnvMaintien: enMaintien(); break;
    case kEnvRelachement:
        y = kCibleRelachement;
        k = c.coefRelachement;
        k2 = kFacteurCascade * k;
        if (s2 <= 0.0)
        {
            c.etat = kEnvRepos;
            y = k = k2 = 0.0;
        }
        break;
    case kEnvRepos:
        if (s2 < kSeuilRepos) c.s1 = c.s2 = 0.0;
        break;
    default: // frozen
        break;
    }

    PasGlisseLibre(c.s1, y, k);
    PasGlisseLibre(c.s2, c.s1, k2);
    if (c.s2 < kSeuilDenormalDouble) c.s2 = 0.0;
    if (c.s1 < kSeuilDenormalDouble) c.s1 = 0.0;
    return c.s2;
}

void EnvKeyOn(stContextOp& c, float echParMs, float clavier)
{
    const float produit = c.amountsLisses[kAmountKeyb] * clavier;
    const float r = AmountVersAmountRate(static_cast<float>((1.0 + produit) * 0.5));
    const float decroissance = static_cast<float>(static_cast<double>(c.tempsDecroissance) * r);
    const float relachement = static_cast<float>(static_cast<double>(c.tempsRelachement) * r);
    c.coefDecroissance = CoefEnveloppe(echParMs, AuMoins(decroissance, kTempsMinEchelle));
    c.coefRelachement = CoefEnveloppe(echParMs, AuMoins(relachement, kTempsMinEchelle));
    c.compteurDelai = c.delaiEch;
    c.etat = kEnvDelai;
}

void EnvKeyOff(stContextOp& c)
{
    c.etat = kEnvRelachement;
}

void EnvStop(stContextOp& c)
{
    c.s1 = c.s2 = 0.0;
    c.etat = kEnvRepos;
    c.compteurDelai = 0;
}

void EchelleClavier(stContextOp& c, int n, const float* valeurs, int on)
{
    if (!on)
    {
        std::fill(std::begin(c.echelleClavier), std::end(c.echelleClavier), 1.0f);
        return;
    }
    if (valeurs == nullptr) return;
    n = std::clamp(n, 0, kNbrValeursEchelle);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < 3; ++j)
            c.echelleClavier[3 * k + j] = valeurs[k];
}

namespace
{

struct stDroite
{
    double pente = 0.0;
    double ordonnee = 0.0;
    double operator()(double x) const { return pente * x + ordonnee; }
};

// Crossing of two lines, or the fallback when they are parallel.
double Croisement(const stDroite& a, const stDroite& b, double repli)
{
    if (a.pente == b.pente) return repli;
    return (b.ordonnee - a.ordonnee) / (a.pente - b.pente);
}

// One half of the curve, from (x0, y0) to (x2, y2), as seven lines and their end positions.
// gauche: the left half (its chord midpoint and cross diagonal take the left forms).
void DemiArc(double x0, double y0, double x2, double y2, float courbure, bool gauche, stDroite* droites,
             float* fins)
{
    const float w = static_cast<float>((x2 - x0) / 5.0);
    if (y0 == y2)
    {
        for (int k = 0; k < 7; ++k)
            droites[k] = {0.0, y0};
        const double positions[7] = {x0 + w,       x0 + w, x0 + 2.0 * w, x0 + 3.0 * w, x0 + 4.0 * w,
                                     x0 + 5.0 * w, x2};
        for (int k = 0; k < 7; ++k)
            fins[k] = static_cast<float>(positions[k]);
        return;
    }
    // Chord midpoint and the cross diagonal through it, whose slope is the chord's negated.
    const double B = gauche ? x2 : x0;
    const double M = gauche ? y2 : y0;
    const double xm = gauche ? static_cast<double>(static_cast<float>(B - 1.0)) / 2.0
                             : static_cast<double>(static_cast<float>(1.0 + B)) / 2.0;
    const double ym = static_cast<double>(static_cast<float>(y0 + y2)) / 2.0;
    double a, ordonnee;
    if (gauche)
    {
        a = (ym - M) / (1.0 + xm);
        ordonnee = M + a;
    }
    else
    {
        a = (ym - M) / (xm - 1.0);
        ordonnee = M - a;
    }
    const double haut = std::max(y0, y2);
    const double bas = std::min(y0, y2);
    const double c = courbure;
    const double yc = c >= 0.0 ? ym + c * (haut - ym) : ym + c * (ym - bas);
    const double xc = (yc - ordonnee) / a;

    stDroite t0;
    t0.pente = (yc - y0) / (xc - x0);
    t0.ordonnee = y0 - t0.pente * x0;
    stDroite t1;
    t1.pente = (y2 - yc) / (x2 - xc);
    t1.ordonnee = y2 - t1.pente * x2;

    stDroite internes[5];
    const double du = (xc - x0) / 6.0;
    const double dw = (x2 - xc) / 6.0;
    for (int k = 0; k < 5; ++k)
    {
        const double u = x0 + du + du * k;
        const double v = xc + dw + dw * k;
        internes[k].pente = (t0(u) - t1(v)) / (u - v);
        internes[k].ordonnee = t0(u) - internes[k].pente * u;
    }
    droites[0] = t0;
    for (int k = 0; k < 5; ++k)
        droites[k + 1] = internes[k];
    droites[6] = t1;
    for (int j = 0; j < 6; ++j)
    {
        const double repli = j < 5 ? x0 + (j + 1) * static_cast<double>(w) : x2;
        fins[j] = static_cast<float>(Croisement(droites[j], droites[j + 1], repli));
    }
    fins[6] = static_cast<float>(x2);
}

} // namespace

void CalculDroitesArc(float L, float R, float B, float M, float c1, float c2, float* table)
{
    stDroite droites[14];
    float fins[14];
    DemiArc(-1.0, L, B, M, c1, true, droites, fins);
    DemiArc(B, M, 1.0, R, c2, false, droites + 7, fins + 7);
    int touchesFin[14];
    for (int k = 0; k < 14; ++k)
        touchesFin[k] = EntierBorne((1.0 + fins[k]) * 0.5 * 107.0 + 0.5, -1, kNbrTouches + 1);
    for (int k = 0; k < kNbrTouches; ++k)
    {
        int j = -1;
        for (int n = 0; n < 14; ++n)
            if (touchesFin[n] < k) j = n;
        const int ligne = j < 0 ? 0 : std::min(j + 1, 13);
        const double xk = -1.0 + static_cast<double>(static_cast<float>(k) * (1.0f / 54.0f));
        const float v = static_cast<float>(droites[ligne](xk));
        table[k] = std::isfinite(v) ? v : 0.0f;
    }
}

float ParamVersTable(float x, const float* table, int n)
{
    if (table == nullptr || n < 1) return 0.0f;
    if (x >= 1.0f) return table[n - 1];
    if (!(x > 0.0f) || n < 2) // NaN reads the first entry
        return table[0];
    const double p = static_cast<double>(x) * (n - 1);
    const int j = std::min(static_cast<int>(p), n - 2);
    const double f = p - j;
    return static_cast<float>((1.0 - f) * table[j] + f * table[j + 1]);
}

float TableVersParam(float v, const float* table, int n)
{
    if (table == nullptr || n < 2) return 0.0f;
    if (v >= table[n - 1]) return 1.0f;
    if (!(v >= table[0])) // below the table, or NaN
        return 0.0f;
    int j1 = 1;
    while (j1 < n - 1 && !(table[j1] > v))
        ++j1;
    const int j = j1 - 1;
    const double delta = static_cast<double>(table[j1]) - table[j];
    if (!(delta > 0.0)) return static_cast<float>(static_cast<double>(j) / (n - 1));
    const double den = (n - 1) * delta;
    const float pj = static_cast<float>(j) * table[j1];
    const float pj1 = static_cast<float>(j + 1) * table[j];
    return static_cast<float>(v / den + (static_cast<double>(pj) - pj1) / den);
}

float AmountVersAmountRate(float x)
{
    return ParamVersTable(x, sTableAmountRate, kNbrPointsAmount);
}
