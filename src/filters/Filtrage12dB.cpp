#include "filters/Filtrage12dB.h"

#include "modules/Lissage.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kFrequenceMin = 10.0;
constexpr double kRapportNyquist = 0.45;
constexpr double kQMin = 0.1;
constexpr double kQMax = 40.0;
constexpr double kGainMaxDb = 40.0;
constexpr double kTempsGlisseMs = 20.0;
constexpr double kSeuilGlisse = 1e-6;
constexpr double kSeuilSortie = 1e-30; // output samples below it are emitted as 0 (never denormal)
constexpr double kCorrectionMin = 0.25;
constexpr double kCorrectionMax = 4.0;
// Corner of the correction shelf: tan(w / 2) at w = 0.8 pi (0.4 x sample rate).
const double kCoinCorrection = std::tan(0.4 * kPi);

double Borne(double x, double bas, double haut)
{
    return x < bas ? bas : (x > haut ? haut : x);
}

bool TypeConnu(int type)
{
    return (type >= CFiltrage12dB::kTypePasseBas && type <= CFiltrage12dB::kTypeCloche) ||
           type == CFiltrage12dB::kTypePlateauAigu || type == CFiltrage12dB::kTypePlateauGrave;
}
} // namespace

void CFiltrage12dB::Init(float fe, int n)
{
    nbrEch = n > 0 ? n : 1;
    type = kTypeAucun;
    actif = false;
    tableOn = false;
    correction = false;
    frequenceCible = frequenceCourante = 1000.0;
    gainCible = gainCourant = 0.0;
    qCible = qCourant = 0.707;
    ChgtFreq(fe);
    ReStart();
    cx = cy = 0.0;
}

void CFiltrage12dB::ChgtFreq(float fe)
{
    frequenceEch = fe > 1.0f && std::isfinite(fe) ? fe : 44100.0f;
    coefGlisse = CoefLissageTrame(EchParMs(frequenceEch), nbrEch, kTempsGlisseMs);
    const double nyquist = 0.5 * frequenceEch;
    nbrPointsTable = 0;
    for (int i = 0; i < kTailleTable; ++i)
    {
        const double f = kFrequenceTableMin * std::pow(2.0, static_cast<double>(i) / kPointsParOctave);
        const double w = 2.0 * kPi * std::min(f, nyquist) / frequenceEch;
        tableCos[i] = std::cos(w);
        tableSin[i] = std::sin(w);
        nbrPointsTable = i + 1;
        if (f > nyquist) break;
    }
    aRecalculer = true;
}

void CFiltrage12dB::SetTypeFiltre(int t)
{
    if (t != type)
    {
        type = t;
        aRecalculer = true;
    }
}

void CFiltrage12dB::SetParamFiltre(float frequence, float gainDb, float q)
{
    if (std::isfinite(frequence)) frequenceCible = frequence;
    if (std::isfinite(gainDb)) gainCible = Borne(gainDb, -kGainMaxDb, kGainMaxDb);
    if (std::isfinite(q)) qCible = Borne(q, kQMin, kQMax);
    aRecalculer = true;
}

void CFiltrage12dB::SetTableOn(int on)
{
    tableOn = on != 0;
    aRecalculer = true;
}

void CFiltrage12dB::SetCorrection(int on)
{
    correction = on != 0;
    aRecalculer = true;
}

void CFiltrage12dB::ReStart()
{
    z1 = z2 = 0.0;
    if (correction) cx = cy = 0.0;
}

void CFiltrage12dB::CosSin(double frequence, double* c, double* s) const
{
    if (tableOn && nbrPointsTable > 1)
    {
        double position = std::log2(frequence / kFrequenceTableMin) * kPointsParOctave;
        position = Borne(position, 0.0, nbrPointsTable - 1.000001);
        const int i = static_cast<int>(position);
        const double f = position - i;
        *c = tableCos[i] + f * (tableCos[i + 1] - tableCos[i]);
        *s = tableSin[i] + f * (tableSin[i + 1] - tableSin[i]);
        return;
    }
    const double w = 2.0 * kPi * frequence / frequenceEch;
    *c = std::cos(w);
    *s = std::sin(w);
}

// Moves frequency (in octaves), gain and Q one step toward their targets, or onto them.
void CFiltrage12dB::Glisse(bool complet)
{
    const double fCible = Borne(frequenceCible, kFrequenceMin, kRapportNyquist * frequenceEch);
    if (complet)
    {
        frequenceCourante = fCible;
        gainCourant = gainCible;
        qCourant = qCible;
        aRecalculer = true;
        return;
    }
    const double lf = std::log2(Borne(frequenceCourante, kFrequenceMin, kRapportNyquist * frequenceEch));
    const double lc = std::log2(fCible);
    bool bouge = false;
    auto pas = [&](double courant, double cible, double seuil)
    {
        if (std::fabs(cible - courant) <= seuil) return cible;
        bouge = true;
        return courant + coefGlisse * (cible - courant);
    };
    const double l = pas(lf, lc, kSeuilGlisse);
    frequenceCourante = std::exp2(l);
    gainCourant = pas(gainCourant, gainCible, kSeuilGlisse);
    qCourant = pas(qCourant, qCible, kSeuilGlisse);
    if (bouge) aRecalculer = true;
}

void CFiltrage12dB::CalculCoefficients()
{
    aRecalculer = false;
    double c, s;
    CosSin(frequenceCourante, &c, &s);
    const double alpha = s / (2.0 * qCourant);
    const double A = std::pow(10.0, gainCourant / 40.0);
    const double rA = std::sqrt(A);
    double B0 = 1.0, B1 = 0.0, B2 = 0.0, A0 = 1.0, A1 = 0.0, A2 = 0.0;
    switch (type)
    {
    case kTypePasseBas:
        B0 = B2 = 0.5 * (1.0 - c);
        B1 = 1.0 - c;
        A0 = 1.0 + alpha, A1 = -2.0 * c, A2 = 1.0 - alpha;
        break;
    case kTypePasseHaut:
        B0 = B2 = 0.5 * (1.0 + c);
        B1 = -(1.0 + c);
        A0 = 1.0 + alpha, A1 = -2.0 * c, A2 = 1.0 - alpha;
        break;
    case kTypePasseBande:
        B0 = alpha, B1 = 0.0, B2 = -alpha;
        A0 = 1.0 + alpha, A1 = -2.0 * c, A2 = 1.0 - alpha;
        break;
    case kTypeCoupeBande:
        B0 = 1.0, B1 = -2.0 * c, B2 = 1.0;
        A0 = 1.0 + alpha, A1 = -2.0 * c, A2 = 1.0 - alpha;
        break;
    case kTypePasseTout:
        B0 = 1.0 - alpha, B1 = -2.0 * c, B2 = 1.0 + alpha;
        A0 = 1.0 + alpha, A1 = -2.0 * c, A2 = 1.0 - alpha;
        break;
    case kTypeCloche:
        B0 = 1.0 + alpha * A, B1 = -2.0 * c, B2 = 1.0 - alpha * A;
        A0 = 1.0 + alpha / A, A1 = -2.0 * c, A2 = 1.0 - alpha / A;
        break;
    case kTypePlateauGrave:
        B0 = A * ((A + 1.0) - (A - 1.0) * c + 2.0 * rA * alpha);
        B1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
        B2 = A * ((A + 1.0) - (A - 1.0) * c - 2.0 * rA * alpha);
        A0 = (A + 1.0) + (A - 1.0) * c + 2.0 * rA * alpha;
        A1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
        A2 = (A + 1.0) + (A - 1.0) * c - 2.0 * rA * alpha;
        break;
    case kTypePlateauAigu:
        B0 = A * ((A + 1.0) + (A - 1.0) * c + 2.0 * rA * alpha);
        B1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
        B2 = A * ((A + 1.0) + (A - 1.0) * c - 2.0 * rA * alpha);
        A0 = (A + 1.0) - (A - 1.0) * c + 2.0 * rA * alpha;
        A1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
        A2 = (A + 1.0) - (A - 1.0) * c - 2.0 * rA * alpha;
        break;
    default:
        break;
    }
    b0 = B0 / A0, b1 = B1 / A0, b2 = B2 / A0, a1 = A1 / A0, a2 = A2 / A0;
    CalculCorrection();
}

// Magnitude of the analogue prototype at the normalised frequency omega (1 = the section's frequency).
double CFiltrage12dB::GainAnalogique(double omega) const
{
    const std::complex<double> s(0.0, omega);
    const double q = qCourant;
    const double A = std::pow(10.0, gainCourant / 40.0);
    const double rA = std::sqrt(A);
    const std::complex<double> den = s * s + s / q + 1.0;
    std::complex<double> h(1.0, 0.0);
    switch (type)
    {
    case kTypePasseBas:
        h = 1.0 / den;
        break;
    case kTypePasseHaut:
        h = s * s / den;
        break;
    case kTypePasseBande:
        h = (s / q) / den;
        break;
    case kTypeCoupeBande:
        h = (s * s + 1.0) / den;
        break;
    case kTypeCloche:
        h = (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0);
        break;
    case kTypePlateauGrave:
        h = A * (s * s + s * (rA / q) + A) / (A * s * s + s * (rA / q) + 1.0);
        break;
    case kTypePlateauAigu:
        h = A * (A * s * s + s * (rA / q) + 1.0) / (s * s + s * (rA / q) + A);
        break;
    default:
        break;
    }
    return std::abs(h);
}

void CFiltrage12dB::CalculCorrection()
{
    double g = 1.0;
    if (correction)
    {
        const double numerique = std::fabs((b0 - b1 + b2) / (1.0 - a1 + a2));
        const double analogique = GainAnalogique(0.5 * frequenceEch / frequenceCourante);
        if (numerique > 1e-6 && std::isfinite(numerique) && std::isfinite(analogique) && analogique > 1e-6)
            g = Borne(analogique / numerique, kCorrectionMin, kCorrectionMax);
    }
    const double K = kCoinCorrection;
    c0 = (g + K) / (1.0 + K);
    c1 = (K - g) / (1.0 + K);
    d1 = (K - 1.0) / (1.0 + K);
}

// The biquad and, with Correction, the shelf after it in one loop, so their two recurrences overlap. The
// biquad's state update adds the older state before taking a1 y away, so one sample waits on the next
// through a product and two additions only; the shelf reads the biquad's output as it would be stored.
template <bool Correction> void CFiltrage12dB::Boucle(const float* in, float* out, int n, double& s1, double& s2)
{
    double px = cx, py = cy;
    for (int i = 0; i < n; ++i)
    {
        const double x = in[i];
        const double y = b0 * x + s1;
        s1 = (b1 * x + s2) - a1 * y;
        s2 = b2 * x - a2 * y;
        float o = std::fabs(y) < kSeuilSortie ? 0.0f : static_cast<float>(y);
        if (Correction)
        {
            const double xc = o;
            const double yc = c0 * xc + c1 * px - d1 * py;
            px = xc;
            py = yc;
            o = std::fabs(yc) < kSeuilSortie ? 0.0f : static_cast<float>(yc);
        }
        out[i] = o;
    }
    if (Correction)
    {
        cx = px, cy = py;
        if (!std::isfinite(cx + cy)) cx = cy = 0.0;
        FlushDenormalDouble(&cx);
        FlushDenormalDouble(&cy);
    }
}

void CFiltrage12dB::Filtrage12dB(float* in, float* out, int n)
{
    if (in == nullptr || out == nullptr || n <= 0) return;
    if (!actif || !TypeConnu(type))
    {
        if (in != out) std::copy_n(in, n, out);
        return;
    }
    Glisse(false);
    if (aRecalculer) CalculCoefficients();
    double s1 = z1, s2 = z2;
    if (correction)
        Boucle<true>(in, out, n, s1, s2);
    else
        Boucle<false>(in, out, n, s1, s2);
    if (!std::isfinite(s1 + s2))
    {
        // A NaN reached the section: restart it from silence rather than ring with it forever.
        s1 = s2 = 0.0;
        cx = cy = 0.0;
        std::fill_n(out, n, 0.0f);
    }
    FlushDenormalDouble(&s1);
    FlushDenormalDouble(&s2);
    z1 = s1, z2 = s2;
}

double CFiltrage12dB::Reponse(double frequence)
{
    Glisse(true);
    CalculCoefficients();
    if (!TypeConnu(type)) return 1.0;
    const double w = 2.0 * kPi * frequence / frequenceEch;
    const std::complex<double> z1c = std::polar(1.0, -w);
    const std::complex<double> z2c = z1c * z1c;
    double h = std::abs((b0 + b1 * z1c + b2 * z2c) / (1.0 + a1 * z1c + a2 * z2c));
    if (correction) h *= std::abs((c0 + c1 * z1c) / (1.0 + d1 * z1c));
    return h;
}
