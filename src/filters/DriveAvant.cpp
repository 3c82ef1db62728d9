// CDriveAvant: the drive before the filter at four times the rate, band-limited.
#include "filters/DriveAvant.h"

#include "filters/Saturateur.h"

#include <cmath>

namespace
{
// x atan(d x) - ln(1 + d^2 x^2) / (2 d): the antiderivative of atan(d x), null at 0.
double Primitive(double x, double d)
{
    const double dx = d * x;
    return x * std::atan(dx) - std::log1p(dx * dx) / (2.0 * d);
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

void CDriveAvant::Courbe(float* x, int n, float d, float invNorm, stPrecedent& p)
{
    const double dd = d, norme = invNorm;
    double px = p.x, pf = p.primitive;
    for (int i = 0; i < n; ++i)
    {
        const double z = x[i];
        if (!std::isfinite(z))
        {
            x[i] = CSaturateur::Atan(d * x[i]) * invNorm;
            px = pf = 0.0;
            continue;
        }
        const double f = Primitive(z, dd), ecart = z - px;
        const double moyenne =
            std::fabs(ecart) > kEcartMin ? (f - pf) / ecart : std::atan(dd * 0.5 * (z + px));
        x[i] = static_cast<float>(moyenne * norme);
        px = z;
        pf = f;
    }
    p.x = px;
    p.primitive = pf;
}
