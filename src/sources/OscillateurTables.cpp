#include "sources/OscillateurTables.h"

#include "modules/Numerique.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace
{

// Shape of one family. The step is the running sum of a Kaiser-windowed sinc impulse (cut-off fEchelon in
// cycles per sample) centred at c, its zero-ended window starting at index 0 and closing at 2c; the ramp is
// the running sum of a step whose impulse is a Kaiser-windowed sinc centred at c too (half-length demiRampe
// samples, short enough that it has settled long before the first sample that the automaton itself
// carries). Both impulses are centred on the corner, so that the steps and slope changes of a shape keep
// their places against each other.
struct stFormeFamille
{
    int famille, os, longueur, centre, retard;
    double fEchelon;    // cut-off of the step's impulse (sinc), cycles per sample
    double betaEchelon; // window of the step's impulse
    double fRampe;      // cut-off of the ramp's impulse (sinc), cycles per sample
    double betaRampe;
    double demiRampe; // half-length of the ramp's impulse, samples
};

// The impulses' transitions lie below Nyquist, so that what a shape holds above it is stopped instead of
// folding back: the step's impulse is within 0.5 dB up to 0.363 cycles per sample (16 kHz at 44.1 kHz),
// under -86 dB from Nyquist on and under -102 dB from the first frequency that folds back below 10 kHz
// (fs - 10 kHz); at 96 kHz, half as long, under -18 dB from Nyquist and -83 dB from fs - 10 kHz. The
// ramp's impulse has at most 8 samples either side of the corner (9 at 48 kHz: the table's start before
// it, D - 3 after it, where the automaton carries the wave): within 1 dB up to 0.363, under -30 dB from
// Nyquist and -67 dB from fs - 10 kHz, enough for slope changes, whose harmonics fall as 1/k^2.
constexpr stFormeFamille kFormes[kNbrFamillesCorrection] = {
    {44, 512, 22028, 8192, 5644, 0.41, 9.0, 0.42, 5.0, 8.0},
    {48, 1024, 45056, 16384, 12288, 0.41, 9.0, 0.42, 5.0, 9.0},
    {96, 2048, 81920, 16384, 49152, 0.44, 7.0, 0.42, 5.0, 8.0},
};

double BesselI0(double x)
{
    double somme = 1.0, terme = 1.0;
    const double q = 0.25 * x * x;
    for (int k = 1; k < 200; ++k)
    {
        terme *= q / (static_cast<double>(k) * k);
        somme += terme;
        if (terme < 1e-17 * somme) break;
    }
    return somme;
}

// Kaiser window shifted and scaled to reach exactly 0 at its ends (x = -1, +1); 0 outside.
struct CFenetreKaiser
{
    explicit CFenetreKaiser(double b) : beta(b), norme(1.0 / (BesselI0(b) - 1.0)) {}
    double operator()(double x) const
    {
        if (!(x > -1.0 && x < 1.0)) return 0.0;
        return (BesselI0(beta * std::sqrt(1.0 - x * x)) - 1.0) * norme;
    }
    double beta, norme;
};

double Sinc(double x)
{
    if (std::fabs(x) < 1e-12) return 1.0;
    return std::sin(kPi * x) / (kPi * x);
}

// Kaiser-windowed sinc impulse of cut-off f (cycles per sample) and half-length demi (samples), t in samples.
double SincFenetre(const CFenetreKaiser& fenetre, double f, double demi, double t)
{
    const double w = fenetre(t / demi);
    return w != 0.0 ? 2.0 * f * Sinc(2.0 * f * t) * w : 0.0;
}

void GenereEchelon(const stFormeFamille& f, double valeurFinale, float* echelon)
{
    const int n = f.longueur;
    const double os = f.os;
    const double demi = f.centre / os; // the window starts at index 0
    const CFenetreKaiser fenetre(f.betaEchelon);
    std::vector<double> cumul(static_cast<std::size_t>(n));
    double somme = 0.0;
    for (int i = 0; i < n; ++i)
    {
        somme += SincFenetre(fenetre, f.fEchelon, demi, (i - f.centre) / os);
        cumul[static_cast<std::size_t>(i)] = somme;
    }
    // Normalised by its own total, the step ends at exactly 1 once the window has closed.
    for (int i = 0; i < n; ++i)
        echelon[i] = static_cast<float>(cumul[static_cast<std::size_t>(i)] / somme * valeurFinale);
}

// Running sum of the ramp's step with its centre moved by `decalage` ticks; returns the constant by which
// the settled sum exceeds i - c.
double CumulRampe(const stFormeFamille& f, double decalage, std::vector<double>& cumul)
{
    const int n = f.longueur;
    const double os = f.os;
    const double milieu = f.centre + decalage;
    const CFenetreKaiser fenetre(f.betaRampe);
    std::vector<double> impulsion(static_cast<std::size_t>(n));
    double total = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double v = SincFenetre(fenetre, f.fRampe, f.demiRampe, (i - milieu) / os);
        impulsion[static_cast<std::size_t>(i)] = v;
        total += v;
    }
    double marche = 0.0, rampe = 0.0;
    for (int i = 0; i < n; ++i)
    {
        marche += impulsion[static_cast<std::size_t>(i)] / total;
        rampe += marche;
        cumul[static_cast<std::size_t>(i)] = rampe;
    }
    return cumul[static_cast<std::size_t>(n - 1)] - static_cast<double>(n - 1 - f.centre);
}

void GenereRampe(const stFormeFamille& f, float* rampe)
{
    const int n = f.longueur;
    const double l = static_cast<double>(n - f.centre);
    std::vector<double> cumul(static_cast<std::size_t>(n));
    // The settled sum is i - c + K; moving the centre by K ticks brings K to 0 (the sum is linear in the
    // shift); a second pass takes out what the discrete sum leaves.
    double decalage = 0.0;
    for (int passe = 0; passe < 3; ++passe)
        decalage += CumulRampe(f, decalage, cumul);
    CumulRampe(f, decalage, cumul);
    for (int i = 0; i < n; ++i)
        rampe[i] = static_cast<float>(cumul[static_cast<std::size_t>(i)] / l);
    rampe[0] = 0.0f;
    rampe[n - 1] = 1.0f;
}

int IndexValide(int index)
{
    return index >= 0 && index < kNbrFamillesCorrection ? index : 0;
}

// Floats on a cache line, the unit of a row's length in the layout by phase.
constexpr int kFloatsParLigne = stTablesParPhase::kAlignement / static_cast<int>(sizeof(float));

// A table laid out by phase: its storage, with room to start on a line, and that start.
struct stRangement
{
    std::vector<float> stockage;
    float* debut = nullptr;
};

struct stTablesCorrection
{
    std::vector<float> echelon;
    std::vector<float> rampe;
    stFamilleCorrection famille;
    stRangement echelonParPhase;
    stRangement rampeParPhase;
    stTablesParPhase parPhase;
};

void RangeParPhase(const std::vector<float>& table, int os, int ecart, stRangement& parPhase)
{
    const int n = static_cast<int>(table.size());
    const std::size_t taille = static_cast<std::size_t>(os) * static_cast<std::size_t>(ecart);
    parPhase.stockage.assign(taille + kFloatsParLigne, 0.0f);
    void* debut = parPhase.stockage.data();
    std::size_t place = parPhase.stockage.size() * sizeof(float);
    parPhase.debut =
        static_cast<float*>(std::align(stTablesParPhase::kAlignement, taille * sizeof(float), debut, place));
    for (int r = 0; r < os; ++r)
        for (int q = 0; q < ecart; ++q)
            parPhase.debut[static_cast<std::size_t>(r * ecart + q)] =
                table[static_cast<std::size_t>(std::min(q * os + r, n - 1))];
}

// Each family is generated on its first use only: an instrument at one sample rate never pays for the
// other two (the 96 kHz family alone is almost four times the 44.1 kHz one).
const stTablesCorrection& Tables(int k)
{
    static stTablesCorrection tables[kNbrFamillesCorrection];
    static std::once_flag faits[kNbrFamillesCorrection];
    std::call_once(faits[k],
                   [k]
                   {
                       const stFormeFamille& f = kFormes[k];
                       stTablesCorrection& t = tables[k];
                       t.echelon.assign(static_cast<std::size_t>(f.longueur), 0.0f);
                       t.rampe.assign(static_cast<std::size_t>(f.longueur), 0.0f);
                       GenereEchelon(f, 1.0, t.echelon.data());
                       GenereRampe(f, t.rampe.data());
                       stFamilleCorrection& d = t.famille;
                       d.famille = f.famille;
                       d.os = f.os;
                       d.longueur = f.longueur;
                       d.centre = f.centre;
                       d.retard = f.retard;
                       d.echelon = t.echelon.data();
                       d.impulsion = d.echelon;
                       d.rampe = t.rampe.data();
                       const int prises = (f.longueur + f.os - 1) / f.os;
                       const int ecart = (prises + kFloatsParLigne - 1) / kFloatsParLigne * kFloatsParLigne;
                       RangeParPhase(t.echelon, f.os, ecart, t.echelonParPhase);
                       RangeParPhase(t.rampe, f.os, ecart, t.rampeParPhase);
                       t.parPhase.prises = prises;
                       t.parPhase.ecart = ecart;
                       t.parPhase.echelon = t.echelonParPhase.debut;
                       t.parPhase.rampe = t.rampeParPhase.debut;
                   });
    return tables[k];
}

int IndexPourFrequence(float frequenceEch)
{
    if (frequenceEch > 48000.0f) return 2;
    if (frequenceEch > 44100.0f) return 1;
    return 0;
}
} // namespace

const stFamilleCorrection& FamilleCorrection(int index)
{
    return Tables(IndexValide(index)).famille;
}

const stFamilleCorrection& FamilleCorrectionPourFrequence(float frequenceEch)
{
    return Tables(IndexPourFrequence(frequenceEch)).famille;
}

const stTablesParPhase& TablesParPhasePourFrequence(float frequenceEch)
{
    return Tables(IndexPourFrequence(frequenceEch)).parPhase;
}

void GenereTablesCorrection(int index, double valeurFinaleEchelon, float* echelon, float* rampe)
{
    const stFormeFamille& f = kFormes[IndexValide(index)];
    if (echelon != nullptr) GenereEchelon(f, valeurFinaleEchelon, echelon);
    if (rampe != nullptr) GenereRampe(f, rampe);
}
