// Every width of the oscillator against the band-limited additive series of its own shape: one stable
// fundamental, no component at half the note's frequency, a steady pitch with the drift off, and the
// harmonics of the ideal series.

#include "OscillateurBanc.h"

#include <gtest/gtest.h>

#include <complex>
#include <cstdio>

using namespace banc;

namespace
{
constexpr double kFs = 44100.0;
constexpr double kOs = 512.0; // sub-steps per sample at 44.1 kHz
constexpr int kNotes[] = {36, 60, 84, 100};
constexpr int kPasLargeur = 20; // widths 0, 0.05, ... 1
constexpr int kTailleSpectre = 65536;
constexpr int kFenetrePhase = 4096;

double FrequenceNote(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// The period in ticks that the oscillator takes for a frequency, and the frequency it therefore plays.
double PeriodeTicks(double hz)
{
    return std::floor(kFs * kOs / static_cast<float>(hz) + 0.5);
}

// One straight piece of the naive wave over a period of 1: from t0 to t1, level v0 to v1.
struct stSegment
{
    double t0, t1, v0, v1;
};

// The naive shape of a width, with its corners on whole ticks of a period of P ticks as the automaton
// places them.
std::vector<stSegment> FormeIdeale(double w, double P)
{
    const auto T = [P](double ticks) { return std::floor(ticks + 0.5) / P; };
    const double m = T(0.5 * P);
    if (w <= 0.25)
    {
        const double r = T((0.25 - w) * 2.0 * P);
        const double h0 = std::max(0.0, 0.5 - 0.5 * r / (1.0 - r));
        return {{0.0, r, h0, 0.5}, {r, 1.0, 0.5, 0.0}};
    }
    if (w <= 0.5)
    {
        const double h2 = w < 0.375 ? 0.5 * (2.0 - 4.0 * w) : 0.5 * (4.0 * w - 1.0);
        return {{0.0, m, h2, h2 - 0.5 * m}, {m, 1.0, 0.5 * (1.0 - m), 0.0}};
    }
    if (w <= 0.625) return {{0.0, m, 0.5, 0.25}, {m, 1.0, 0.25 + 0.25 * (4.0 - 8.0 * w), 0.0}};
    if (w <= 0.75)
    {
        const double d = static_cast<float>(w - 0.625);
        return {{0.0, m, 0.5, 0.25 + d}, {m, 1.0, 0.0, d}};
    }
    const double chute = std::min(T((2.0 * w - 1.0) * P), 1.0 - kOs / P); // the rise lasts a sample or more
    return {{0.0, chute, 0.5, 0.375}, {chute, 1.0, 0.0, 0.125}};
}

// Amplitude of harmonic k of a piecewise-linear wave, after the output mapping 2v - 0.5.
double AmplitudeHarmonique(const std::vector<stSegment>& forme, int k)
{
    using C = std::complex<double>;
    const C jw(0.0, -2.0 * M_PI * k);
    C c = 0.0;
    for (const auto& s : forme)
    {
        const double dt = s.t1 - s.t0;
        if (dt <= 0.0) continue;
        const double a = 2.0 * s.v0 - 0.5, b = 2.0 * (s.v1 - s.v0) / dt;
        const C e0 = std::exp(jw * s.t0), e1 = std::exp(jw * s.t1);
        // Integrals over the piece of e^(jw t) and of (t - t0) e^(jw t).
        const C i0 = (e1 - e0) / jw;
        const C i1 = dt * e1 / jw - (e1 - e0) / (jw * jw);
        c += a * i0 + b * i1;
    }
    return 2.0 * std::abs(c);
}

enum class Derive
{
    active,
    profondeur0 // drift off as a voice sets it: depth 0, the switch of its fast part left on
};

struct stSpectre
{
    double sousHarmonique;   // dB, stronger of f0/2 and 3 f0/2, relative to the strongest harmonic
    double bandesLaterales;  // dB, strongest line 6 to 100 Hz either side of f0, relative to f0's peak
    double ecartHarmoniques; // dB, worst distance of a harmonic (below fMax) from the ideal series
    double premierEcart;     // Hz, lowest harmonic more than 1 dB from the ideal (0: none)
};

// An oscillator at a width and a note with the drift on, or off as a voice switches it off.
struct COscDerive : COsc
{
    COscDerive(double w, int note, Derive derive)
        : COsc(static_cast<float>(kFs), static_cast<float>(FrequenceNote(note)), static_cast<float>(w), true)
    {
        if (derive == Derive::profondeur0) osc.DeTuneFreq(0.0f, 0.0f);
    }
};

stSpectre MesureSpectre(double w, int note, Derive derive, double fMax,
                        const stFamilleCorrection* tables = nullptr)
{
    COscDerive o(w, note, derive);
    if (tables != nullptr) o.osc.ForceFamilleCorrection(tables);
    const double P = PeriodeTicks(FrequenceNote(note));
    const double f0 = kFs * kOs / P;
    const auto p = Spectre(o.Rendu(kTailleSpectre, 8800));
    const auto forme = FormeIdeale(w, P);
    const int nbr = static_cast<int>(0.5 * kFs / f0);
    std::vector<double> ideal(static_cast<std::size_t>(nbr + 1)), mesure(ideal.size());
    double idealMax = 0.0, mesureMax = 0.0;
    for (int k = 1; k <= nbr; ++k)
    {
        ideal[k] = AmplitudeHarmonique(forme, k);
        mesure[k] = PuissanceAutour(p, k * f0, kFs);
        idealMax = std::max(idealMax, ideal[k]);
        mesureMax = std::max(mesureMax, mesure[k]);
    }
    stSpectre m{};
    for (int k = 1; k <= nbr; ++k)
    {
        const double dbIdeal = DbAmplitude(ideal[k] / idealMax);
        if (dbIdeal < -40.0) continue; // a harmonic that the shape (nearly) lacks
        const double ecart = DbPuissance(mesure[k] / mesureMax) - dbIdeal;
        if (std::fabs(ecart) > 1.0 && m.premierEcart == 0.0) m.premierEcart = k * f0;
        if (k * f0 <= fMax && std::fabs(ecart) > std::fabs(m.ecartHarmoniques)) m.ecartHarmoniques = ecart;
    }
    const double n = 2.0 * static_cast<double>(p.size() - 1);
    m.sousHarmonique = DbPuissance(
        std::max(PuissanceAutour(p, 0.5 * f0, kFs), PuissanceAutour(p, 1.5 * f0, kFs)) / mesureMax);
    double laterale = 0.0;
    for (double df = 6.0; df <= std::min(100.0, 0.4 * f0); df += kFs / n)
        for (double signe : {-1.0, 1.0})
            laterale =
                std::max(laterale, p[static_cast<std::size_t>(std::lround((f0 + signe * df) / kFs * n))]);
    m.bandesLaterales = DbPuissance(laterale / PuissanceAutour(p, f0, kFs, 0));
    return m;
}

// Largest change of the fundamental's phase from one window of 4096 samples to the next (half
// overlapping), measured at the frequency the period gives: a drifting pitch turns it slowly, a jump of
// the wave by part of a period turns it at once.
double SautPhaseMax(double w, int note, int nbrEch)
{
    COscDerive o(w, note, Derive::active);
    const double f0 = kFs * kOs / PeriodeTicks(FrequenceNote(note));
    const auto s = o.Rendu(nbrEch);
    std::vector<double> fenetre(kFenetrePhase);
    for (int i = 0; i < kFenetrePhase; ++i)
        fenetre[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / kFenetrePhase);
    double pire = 0.0, precedente = 0.0;
    for (std::size_t debut = 0; debut + kFenetrePhase <= s.size(); debut += kFenetrePhase / 2)
    {
        std::complex<double> z = 0.0;
        for (int i = 0; i < kFenetrePhase; ++i)
        {
            const double ph =
                2.0 * M_PI * f0 * static_cast<double>(debut + static_cast<std::size_t>(i)) / kFs;
            z += fenetre[static_cast<std::size_t>(i)] * s[debut + static_cast<std::size_t>(i)] *
                 std::polar(1.0, -ph);
        }
        const double phase = std::arg(z);
        if (debut > 0) pire = std::max(pire, std::fabs(std::remainder(phase - precedente, 2.0 * M_PI)));
        precedente = phase;
    }
    return pire;
}

constexpr double kSousHarmoniqueMax = -100.0;
// With the drift on, its own phase noise lies at -87 to -99 dB there at notes 36 and 60, for every width
// (the sawtooth's included); the fault stood at -48 dB.
constexpr double kSousHarmoniqueDeriveMax = -80.0;
constexpr double kBandesLateralesMax = -90.0; // drift off: the window's floor, no line from a wobble
constexpr double kSautPhaseMax = 0.5;         // rad; the drift turns the phase by up to 0.2 per window
constexpr double kEcartMax = 1.0;             // dB
constexpr double kBandeMesure = 2000.0;       // Hz, harmonics measured beside the sub-harmonic
constexpr double kFinSerie = 16000.0;         // Hz, the series holds up to there
} // namespace

// A component at half the note's frequency is one that repeats every other period: no shape of the table
// has one. With the drift moving the period, width 0.75 had one at -48 dB: its rise ended on the phase
// and its fall on a level, and the fixed jump between them handed each period's error on, sign turned,
// to the next.
TEST(OscillateurLargeur, NoWidthHasASubHarmonic)
{
    for (int note : kNotes)
        for (int i = 0; i <= kPasLargeur; ++i)
        {
            const double w = static_cast<double>(i) / kPasLargeur;
            const stSpectre sansDerive = MesureSpectre(w, note, Derive::profondeur0, kBandeMesure);
            EXPECT_LT(sansDerive.sousHarmonique, kSousHarmoniqueMax) << "note " << note << " width " << w;
            const stSpectre m = MesureSpectre(w, note, Derive::active, kBandeMesure);
            EXPECT_LT(m.sousHarmonique, kSousHarmoniqueDeriveMax) << "note " << note << " width " << w;
        }
}

// With the drift off as a voice switches it (depth 0) the pitch is steady: no lines beside the
// fundamental. The fast part of the drift used to go on turning it by +-5e-5.
TEST(OscillateurLargeur, DriftOffKeepsThePitchSteady)
{
    for (int note : kNotes)
        for (double w : {0.0, 0.25, 0.5, 0.75, 1.0})
        {
            const stSpectre m = MesureSpectre(w, note, Derive::profondeur0, kBandeMesure);
            EXPECT_LT(m.bandesLaterales, kBandesLateralesMax) << "note " << note << " width " << w;
            EXPECT_LT(m.sousHarmonique, kSousHarmoniqueMax) << "note " << note << " width " << w;
        }
}

// Width 1 rises for one sample. When the drift re-placed the wave on that sample with its level on the
// threshold, the guard moved the threshold half a sample on; the jump to the top, of a fixed height, then
// started from a level half the rise too high, and the fall that followed lasted half its length longer:
// the fundamental's phase jumped by half a turn every few seconds.
TEST(OscillateurLargeur, NarrowWidthsKeepOneStableFundamental)
{
    constexpr int kDuree = 20 * 44100;
    for (int note : {84, 100})
        for (double w : {0.9, 0.95, 1.0})
            EXPECT_LT(SautPhaseMax(w, note, kDuree), kSautPhaseMax) << "note " << note << " width " << w;
}

// Up to 16 kHz (at 44.1 kHz), every width's harmonics follow the ideal series of its shape within 1 dB: the
// step and the ramp pass that band, and both sit on the corner, so that the steps of a shape keep their
// places against its slope changes (a step crossing 0.5 0.7 sample late left widths 1 and 0.05 1 to 2 dB off
// from 2 kHz; a step rolling off from 1.2 kHz left the sawtooth 8 dB low at 19 kHz).
TEST(OscillateurLargeur, HarmonicsFollowTheIdealSeriesUpTo16kHz)
{
    double pire = 0.0;
    for (int note : kNotes)
        for (int i = 0; i <= kPasLargeur; ++i)
        {
            const double w = static_cast<double>(i) / kPasLargeur;
            const stSpectre m = MesureSpectre(w, note, Derive::profondeur0, kFinSerie);
            EXPECT_LT(std::fabs(m.ecartHarmoniques), kEcartMax) << "note " << note << " width " << w;
            pire = std::max(pire, std::fabs(m.ecartHarmoniques));
        }
    std::printf("[ largeur ] every width, notes 36-100: harmonics within %.2f dB of the ideal up to 16 kHz\n",
                pire);
}
