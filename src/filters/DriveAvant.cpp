// CDriveAvant: the drive before the filter at four times the rate, band-limited.
#include "filters/DriveAvant.h"

#include "filters/Saturateur.h"

#include <cmath>

namespace
{
// atan(a) / a, without a division in the arctangent's first range.
float AtanSurArgument(float a)
{
    if (std::fabs(a) <= CSaturateur::kAtanPetit)
    {
        const float z = a * a;
        return 1.0f +
               ((((CSaturateur::kA9 * z + CSaturateur::kA7) * z + CSaturateur::kA5) * z + CSaturateur::kA3) *
                z);
    }
    return CSaturateur::Atan(a) / a;
}

// ln(1 + b) / b (b > -1), its series for small b.
float LogSurArgument(float b)
{
    if (std::fabs(b) < 1e-3f) return 1.0f + b * (-0.5f + b * (1.0f / 3.0f - 0.25f * b));
    return std::log1p(b) / b;
}

// u atan(u) - ln(1 + u^2) / 2: d times the antiderivative of atan(d x) at u = d x.
float Primitive(float u)
{
    return u * CSaturateur::Atan(u) - 0.5f * std::log1p(u * u);
}
} // namespace

void CDriveAvant::Init(int n)
{
    const int m = n < 1 ? 1 : n;
    surechantillonneur.Init(m);
    travail.Alloue(kFacteur * m);
    Efface();
}

void CDriveAvant::Fin()
{
    surechantillonneur.Fin();
    travail.Libere();
}

void CDriveAvant::Efface()
{
    surechantillonneur.Efface();
    precedent = stPrecedent{};
}

void CDriveAvant::Traite(float* x, int n, float d, float invNorm)
{
    float* x4 = travail.Donnees();
    surechantillonneur.Monte(x, n, x4);
    Courbe(x4, kFacteur * n, d, invNorm, precedent);
    surechantillonneur.Descend(x4, n, x);
}

// With u = d x and v = d p, the mean is (G(u) - G(v)) / (u - v), G the antiderivative of atan. Written as
// atan(u) + v (atan(u) - atan(v)) / h - ln((1 + u^2) / (1 + v^2)) / (2 h), h = u - v, with
// atan(u) - atan(v) = atan(h / (1 + u v)) and the logarithm's argument 1 + h (u + v) / (1 + v^2), each
// quotient by h becomes a ratio atan(a) / a or ln(1 + b) / b that holds its bits however small h is:
// no branch for close arguments, single precision throughout. Where 1 + u v <= 0 (a jump across 0 of
// more than 2 / d) the arctangents' difference passes a branch of atan(h / (1 + u v)), and the divided
// difference is taken as it stands (h is then at least 2).
void CDriveAvant::Courbe(float* x, int n, float d, float invNorm, stPrecedent& p)
{
    float precedent = p.x;
    for (int i = 0; i < n; ++i)
    {
        const float u = d * x[i], v = d * precedent;
        if (!std::isfinite(u))
        {
            x[i] = CSaturateur::Atan(u) * invNorm;
            precedent = 0.0f;
            continue;
        }
        precedent = x[i];
        const float h = u - v, q = 1.0f + u * v;
        float moyenne;
        if (q > 0.0f)
        {
            const float w = 1.0f + v * v, s = u + v;
            moyenne = CSaturateur::Atan(u) + v * AtanSurArgument(h / q) / q -
                      0.5f * s * LogSurArgument(h * s / w) / w;
        }
        else
            moyenne = (Primitive(u) - Primitive(v)) / h;
        x[i] = moyenne * invNorm;
    }
    p.x = precedent;
}
