#include "filters/Filtrage12dB.h"

#include "modules/Numerique.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double kFrequenceMin = 10.0;
constexpr double kRapportNyquist = 0.45;
constexpr double kQMin = 0.1;
constexpr double kQMax = 40.0;
constexpr double kGainMaxDb = 40.0;
constexpr double kTempsGlisseMs = 20.0;
constexpr double kSeuilGlisse = 1e-6;
constexpr double kCorrectionMin = 0.25;
constexpr double kCorrectionMax = 4.0;
// A neutral section's states below it are at rest: dropped, the section is skipped (about -200 dB).
constexpr double kSeuilEtatNeutre = 1e-10;
// Corner of the correction shelf: tan(w / 2) at w = 0.8 pi (0.4 x sample rate).
const double kCoinCorrection = std::tan(0.4 * kPi);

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
    auRepos = false;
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
    const double f0 = frequenceCible, g0 = gainCible, q0 = qCible;
    if (std::isfinite(frequence)) frequenceCible = frequence;
    if (std::isfinite(gainDb)) gainCible = Borne(static_cast<double>(gainDb), -kGainMaxDb, kGainMaxDb);
    if (std::isfinite(q)) qCible = Borne(static_cast<double>(q), kQMin, kQMax);
    if (frequenceCible != f0 || gainCible != g0 || qCible != q0) auRepos = false;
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
        auRepos = false;
        frequenceCourante = fCible;
        gainCourant = gainCible;
        qCourant = qCible;
        aRecalculer = true;
        return;
    }
    // Settled at the last call and the targets stand: a step changes nothing.
    if (auRepos) return;
    const double lf = std::log2(Borne(frequenceCourante, kFrequenceMin, kRapportNyquist * frequenceEch));
    const double lc = std::log2(fCible);
    bool bouge = false, pose = false;
    auto pas = [&](double courant, double cible, double seuil)
    {
        if (std::fabs(cible - courant) <= seuil)
        {
            // The last step lands on the target: the coefficients take it (a shelf set to 0 dB becomes
            // neutral there).
            pose = pose || cible != courant;
            return cible;
        }
        bouge = true;
        return courant + coefGlisse * (cible - courant);
    };
    const double l = pas(lf, lc, kSeuilGlisse);
    frequenceCourante = std::exp2(l);
    gainCourant = pas(gainCourant, gainCible, kSeuilGlisse);
    qCourant = pas(qCourant, qCible, kSeuilGlisse);
    if (bouge || pose) aRecalculer = true;
    auRepos = !bouge;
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
    default: break;
    }
    b0 = B0 / A0, b1 = B1 / A0, b2 = B2 / A0, a1 = A1 / A0, a2 = A2 / A0;
    CalculCorrection();
    CalculBloc();
    neutre = b0 == 1.0 && b1 == a1 && b2 == a2 && (!correction || (c0 == 1.0 && c1 == d1));
}

// A neutral section at rest: its states go to 0 and the call passes it by.
bool CFiltrage12dB::Saute()
{
    saute = sautPermis && neutre && std::fabs(z1) < kSeuilEtatNeutre && std::fabs(z2) < kSeuilEtatNeutre;
    if (saute) z1 = z2 = 0.0;
    return saute;
}

// The output of a skipped section: its input, and the correction shelf's memories at its last sample.
void CFiltrage12dB::Passe(const float* in, float* out, int n)
{
    if (in != out) std::copy_n(in, n, out);
    if (!correction) return;
    cx = std::isfinite(in[n - 1]) ? in[n - 1] : 0.0;
    FlushDenormalDouble(&cx);
    cy = cx;
}

// State-space form of the transposed biquad: s' = M s + G x, y = s1 + b0 x, with M = [[-a1, 1], [-a2, 0]]
// and G = (b1 - a1 b0, b2 - a2 b0). Output j of a block of four reads the states through the first row
// of M^j and the inputs through the impulse response h (h0 = b0, h(m) = first row of M^(m-1) times G).
void CFiltrage12dB::CalculBloc()
{
    const double g[2] = {b1 - a1 * b0, b2 - a2 * b0};
    double ligne[4][2] = {{1.0, 0.0}};
    for (int j = 1; j < 4; ++j)
    {
        ligne[j][0] = -a1 * ligne[j - 1][0] - a2 * ligne[j - 1][1];
        ligne[j][1] = ligne[j - 1][0];
    }
    double h[4] = {b0};
    for (int m = 1; m < 4; ++m)
        h[m] = ligne[m - 1][0] * g[0] + ligne[m - 1][1] * g[1];
    for (int k = 0; k < 2; ++k)
    {
        bloc.etat01[k][0] = ligne[0][k], bloc.etat01[k][1] = ligne[1][k];
        bloc.etat23[k][0] = ligne[2][k], bloc.etat23[k][1] = ligne[3][k];
    }
    bloc.entree01[0][0] = h[0], bloc.entree01[0][1] = h[1];
    bloc.entree01[1][0] = 0.0, bloc.entree01[1][1] = h[0];
    for (int i = 0; i < 4; ++i)
    {
        bloc.entree23[i][0] = i <= 2 ? h[2 - i] : 0.0;
        bloc.entree23[i][1] = h[3 - i];
    }
    // M^p as its columns, then M^4 and M^(3-i) G.
    double puissance[2][2] = {{1.0, 0.0}, {0.0, 1.0}}; // puissance[column][row]
    auto fois = [&](const double v[2], double r[2])
    {
        r[0] = -a1 * v[0] + v[1];
        r[1] = -a2 * v[0];
    };
    double colonnes[4][2]; // M^p G for p = 0..3
    colonnes[0][0] = g[0], colonnes[0][1] = g[1];
    for (int p = 1; p < 4; ++p)
        fois(colonnes[p - 1], colonnes[p]);
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < 2; ++c)
        {
            double r[2];
            fois(puissance[c], r);
            puissance[c][0] = r[0], puissance[c][1] = r[1];
        }
    for (int c = 0; c < 2; ++c)
        bloc.suivant[c][0] = puissance[c][0], bloc.suivant[c][1] = puissance[c][1];
    for (int i = 0; i < 4; ++i)
        bloc.entreeSuivant[i][0] = colonnes[3 - i][0], bloc.entreeSuivant[i][1] = colonnes[3 - i][1];
    const double e = -d1;
    bloc.poidsRetour[0] = e, bloc.poidsRetour[1] = e * e;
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
    case kTypePasseBas: h = 1.0 / den; break;
    case kTypePasseHaut: h = s * s / den; break;
    case kTypePasseBande: h = (s / q) / den; break;
    case kTypeCoupeBande: h = (s * s + 1.0) / den; break;
    case kTypeCloche: h = (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0); break;
    case kTypePlateauGrave: h = A * (s * s + s * (rA / q) + A) / (A * s * s + s * (rA / q) + 1.0); break;
    case kTypePlateauAigu: h = A * (A * s * s + s * (rA / q) + 1.0) / (s * s + s * (rA / q) + A); break;
    default: break;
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

// The biquad and, with Correction, the shelf after it, four samples at a time through their state-space
// forms (see CalculBloc), the rest one by one; the shelf reads the biquad's output in double precision.
template <bool Correction>
void CFiltrage12dB::Boucle(const float* in, float* out, int n, double& s1, double& s2)
{
    const __m128d absolu = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const __m128d seuil = _mm_set1_pd(kSeuilSortieDouble);
    // Outputs below the threshold are emitted as 0 (a NaN is kept).
    auto sortie = [&](__m128d y01, __m128d y23)
    {
        y01 = _mm_and_pd(y01, _mm_cmpnlt_pd(_mm_and_pd(y01, absolu), seuil));
        y23 = _mm_and_pd(y23, _mm_cmpnlt_pd(_mm_and_pd(y23, absolu), seuil));
        return _mm_movelh_ps(_mm_cvtpd_ps(y01), _mm_cvtpd_ps(y23));
    };
    const __m128d e01_0 = _mm_load_pd(bloc.etat01[0]), e01_1 = _mm_load_pd(bloc.etat01[1]);
    const __m128d e23_0 = _mm_load_pd(bloc.etat23[0]), e23_1 = _mm_load_pd(bloc.etat23[1]);
    const __m128d h01_0 = _mm_load_pd(bloc.entree01[0]), h01_1 = _mm_load_pd(bloc.entree01[1]);
    const __m128d h23_0 = _mm_load_pd(bloc.entree23[0]), h23_1 = _mm_load_pd(bloc.entree23[1]);
    const __m128d h23_2 = _mm_load_pd(bloc.entree23[2]), h23_3 = _mm_load_pd(bloc.entree23[3]);
    const __m128d m_0 = _mm_load_pd(bloc.suivant[0]), m_1 = _mm_load_pd(bloc.suivant[1]);
    const __m128d g_0 = _mm_load_pd(bloc.entreeSuivant[0]), g_1 = _mm_load_pd(bloc.entreeSuivant[1]);
    const __m128d g_2 = _mm_load_pd(bloc.entreeSuivant[2]), g_3 = _mm_load_pd(bloc.entreeSuivant[3]);
    const __m128d vc0 = _mm_set1_pd(c0), vc1 = _mm_set1_pd(c1), ve = _mm_set1_pd(-d1);
    const __m128d retour = _mm_load_pd(bloc.poidsRetour);
    __m128d etat = _mm_set_pd(s2, s1);
    // The shelf's last input and output, in the high lanes.
    __m128d xcPrec = _mm_set1_pd(cx), ycPrec = _mm_set1_pd(cy);
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 x = _mm_loadu_ps(in + i);
        const __m128d x01 = _mm_cvtps_pd(x), x23 = _mm_cvtps_pd(_mm_movehl_ps(x, x));
        const __m128d x0 = _mm_unpacklo_pd(x01, x01), x1 = _mm_unpackhi_pd(x01, x01);
        const __m128d x2 = _mm_unpacklo_pd(x23, x23), x3 = _mm_unpackhi_pd(x23, x23);
        const __m128d t1 = _mm_unpacklo_pd(etat, etat), t2 = _mm_unpackhi_pd(etat, etat);
        const __m128d y01 = _mm_add_pd(_mm_add_pd(_mm_mul_pd(t1, e01_0), _mm_mul_pd(t2, e01_1)),
                                       _mm_add_pd(_mm_mul_pd(x0, h01_0), _mm_mul_pd(x1, h01_1)));
        const __m128d y23 = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(t1, e23_0), _mm_mul_pd(t2, e23_1)),
                                                  _mm_add_pd(_mm_mul_pd(x0, h23_0), _mm_mul_pd(x1, h23_1))),
                                       _mm_add_pd(_mm_mul_pd(x2, h23_2), _mm_mul_pd(x3, h23_3)));
        etat = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(t1, m_0), _mm_mul_pd(t2, m_1)),
                                     _mm_add_pd(_mm_mul_pd(x0, g_0), _mm_mul_pd(x1, g_1))),
                          _mm_add_pd(_mm_mul_pd(x2, g_2), _mm_mul_pd(x3, g_3)));
        __m128 o;
        if (Correction)
        {
            // v = c0 x + c1 x[-1], then y = v + e y[-1] unrolled: (v0, v1 + e v0) + y[-1] (e, e^2), and
            // the same for samples 2 and 3 from sample 1.
            const __m128d xc01 = y01, xc23 = y23;
            const __m128d v01 =
                _mm_add_pd(_mm_mul_pd(vc0, xc01), _mm_mul_pd(vc1, _mm_shuffle_pd(xcPrec, xc01, 1)));
            const __m128d v23 =
                _mm_add_pd(_mm_mul_pd(vc0, xc23), _mm_mul_pd(vc1, _mm_shuffle_pd(xc01, xc23, 1)));
            const __m128d zero = _mm_setzero_pd();
            const __m128d w01 = _mm_add_pd(v01, _mm_mul_pd(ve, _mm_unpacklo_pd(zero, v01)));
            const __m128d w23 = _mm_add_pd(v23, _mm_mul_pd(ve, _mm_unpacklo_pd(zero, v23)));
            const __m128d yc01 = _mm_add_pd(w01, _mm_mul_pd(_mm_unpackhi_pd(ycPrec, ycPrec), retour));
            const __m128d yc23 = _mm_add_pd(w23, _mm_mul_pd(_mm_unpackhi_pd(yc01, yc01), retour));
            xcPrec = xc23;
            ycPrec = yc23;
            o = sortie(yc01, yc23);
        }
        else
            o = sortie(y01, y23);
        _mm_storeu_ps(out + i, o);
    }
    _mm_storel_pd(&s1, etat);
    _mm_storeh_pd(&s2, etat);
    double px, py;
    _mm_storeh_pd(&px, xcPrec);
    _mm_storeh_pd(&py, ycPrec);
    for (; i < n; ++i)
    {
        const double x = in[i];
        const double y = b0 * x + s1;
        s1 = (b1 * x + s2) - a1 * y;
        s2 = b2 * x - a2 * y;
        float o = std::fabs(y) < kSeuilSortieDouble ? 0.0f : static_cast<float>(y);
        if (Correction)
        {
            const double xc = y;
            const double yc = c0 * xc + c1 * px - d1 * py;
            px = xc;
            py = yc;
            o = std::fabs(yc) < kSeuilSortieDouble ? 0.0f : static_cast<float>(yc);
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
    if (Saute())
    {
        Passe(in, out, n);
        return;
    }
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

void CFiltrage12dB::FiltrageStereo(CFiltrage12dB* const* gauche, CFiltrage12dB* const* droite, int nbr,
                                   float* l, float* r, int n)
{
    if (gauche == nullptr || droite == nullptr || nbr <= 0) return;
    bool ensemble = l != nullptr && r != nullptr && n > 0 && nbr <= 2;
    for (int k = 0; k < nbr && ensemble; ++k)
        for (const CFiltrage12dB* f : {gauche[k], droite[k]})
            ensemble = ensemble && f != nullptr && f->actif && TypeConnu(f->type) && f->correction;
    if (!ensemble)
    {
        for (int k = 0; k < nbr; ++k)
        {
            if (gauche[k] != nullptr) gauche[k]->Filtrage12dB(l, l, n);
            if (droite[k] != nullptr) droite[k]->Filtrage12dB(r, r, n);
        }
        return;
    }
    for (int k = 0; k < nbr; ++k)
        for (CFiltrage12dB* f : {gauche[k], droite[k]})
        {
            f->Glisse(false);
            if (f->aRecalculer) f->CalculCoefficients();
        }
    // A band whose two sections are neutral is passed by in its place in the cascade.
    bool passe[2] = {};
    for (int k = 0; k < nbr; ++k)
    {
        const bool g = gauche[k]->Saute(), d = droite[k]->Saute();
        passe[k] = gauche[k]->saute = droite[k]->saute = g && d;
    }
    if (!passe[0] && !passe[1])
    {
        if (nbr == 1)
            Cascade<1>(gauche, droite, l, r, n);
        else
            Cascade<2>(gauche, droite, l, r, n);
        return;
    }
    for (int k = 0; k < nbr; ++k)
        if (passe[k])
        {
            gauche[k]->Passe(l, l, n);
            droite[k]->Passe(r, r, n);
        }
        else
            Cascade<1>(gauche + k, droite + k, l, r, n);
}

// Lane 0 the left channel, lane 1 the right one; each section as the one-by-one path of Boucle<true>.
template <int N>
void CFiltrage12dB::Cascade(CFiltrage12dB* const* gauche, CFiltrage12dB* const* droite, float* l, float* r,
                            int n)
{
    __m128d b0v[N], b1v[N], b2v[N], a1v[N], a2v[N], c0v[N], c1v[N], d1v[N], s1[N], s2[N], px[N], py[N];
    for (int k = 0; k < N; ++k)
    {
        const CFiltrage12dB& g = *gauche[k];
        const CFiltrage12dB& d = *droite[k];
        b0v[k] = _mm_set_pd(d.b0, g.b0), b1v[k] = _mm_set_pd(d.b1, g.b1), b2v[k] = _mm_set_pd(d.b2, g.b2);
        a1v[k] = _mm_set_pd(d.a1, g.a1), a2v[k] = _mm_set_pd(d.a2, g.a2);
        c0v[k] = _mm_set_pd(d.c0, g.c0), c1v[k] = _mm_set_pd(d.c1, g.c1), d1v[k] = _mm_set_pd(d.d1, g.d1);
        s1[k] = _mm_set_pd(d.z1, g.z1), s2[k] = _mm_set_pd(d.z2, g.z2);
        px[k] = _mm_set_pd(d.cx, g.cx), py[k] = _mm_set_pd(d.cy, g.cy);
    }
    const __m128d absolu = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const __m128d seuil = _mm_set1_pd(kSeuilSortieDouble);
    for (int i = 0; i < n; ++i)
    {
        __m128d x = _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(l + i), _mm_load_ss(r + i)));
        for (int k = 0; k < N; ++k)
        {
            const __m128d y = _mm_add_pd(_mm_mul_pd(b0v[k], x), s1[k]);
            s1[k] = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(b1v[k], x), s2[k]), _mm_mul_pd(a1v[k], y));
            s2[k] = _mm_sub_pd(_mm_mul_pd(b2v[k], x), _mm_mul_pd(a2v[k], y));
            x = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(c0v[k], y), _mm_mul_pd(c1v[k], px[k])),
                           _mm_mul_pd(d1v[k], py[k]));
            px[k] = y;
            py[k] = x;
        }
        // Outputs below the threshold are emitted as 0 (a NaN is kept).
        const __m128 o = _mm_cvtpd_ps(_mm_and_pd(x, _mm_cmpnlt_pd(_mm_and_pd(x, absolu), seuil)));
        _mm_store_ss(l + i, o);
        _mm_store_ss(r + i, _mm_shuffle_ps(o, o, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    for (int cote = 0; cote < 2; ++cote)
    {
        CFiltrage12dB* const* sections = cote == 0 ? gauche : droite;
        double etats[N][4];
        bool fini = true;
        for (int k = 0; k < N; ++k)
        {
            const __m128d v[4] = {s1[k], s2[k], px[k], py[k]};
            for (int e = 0; e < 4; ++e)
            {
                etats[k][e] = cote == 0 ? _mm_cvtsd_f64(v[e]) : _mm_cvtsd_f64(_mm_unpackhi_pd(v[e], v[e]));
                fini = fini && std::isfinite(etats[k][e]);
            }
        }
        if (!fini)
        {
            // A NaN reached the channel: its sections restart from silence rather than ring with it forever.
            for (int k = 0; k < N; ++k)
                for (double& e : etats[k])
                    e = 0.0;
            std::fill_n(cote == 0 ? l : r, n, 0.0f);
        }
        for (int k = 0; k < N; ++k)
        {
            CFiltrage12dB& f = *sections[k];
            for (double& e : etats[k])
                FlushDenormalDouble(&e);
            f.z1 = etats[k][0], f.z2 = etats[k][1], f.cx = etats[k][2], f.cy = etats[k][3];
        }
    }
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
