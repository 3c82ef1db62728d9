#pragma once
// Band-limited correction tables of the oscillator, one family per range of sample rates.
//
// Each family holds, over N ticks (a tick is 1/os of a sample), a band-limited unit step (the saw table)
// and a band-limited unit ramp. Index i stands for i - c ticks after a corner: index 0 lies c ticks before
// it. The oscillator adds h times the step around every jump of height h and the slope change times the
// ramp around every change of slope, sampled at the corner's position to within one tick.
//
// Each family is generated once per process, on its first use, under std::call_once, and shared read-only
// by every oscillator of every plug-in instance.
//
//   family  rate          os    N      c      delay  D
//   44      <= 44100 Hz   512   22028  8192   5644   11
//   48      <= 48000 Hz   1024  45056  16384  12288  12
//   96      above         2048  81920  16384  49152  24
//
// Both tables sum a Kaiser-windowed sinc impulse centred at index c, whose transition lies below Nyquist:
// a shape's harmonics keep their level within 1 dB up to 0.363 x the rate (16 kHz at 44.1 kHz) and what
// lies above Nyquist is stopped rather than folded back, and the steps and slope changes of a shape keep
// their places against each other.
//
// Step: 0 at the start (its window opens at index 0 and closes at 2c), crosses 0.5 at the centre, rings
// by about 9 % either side as a band-limited jump does, and settles at exactly 1.0, where it stays up to
// the last entry: a step that settled elsewhere would leave a naive residual jump at the table's end, at
// every corner. Ramp: exactly 0 at index 0; from its settling point on it is exactly (i - c) / L
// (L = N - c), so that it joins the automaton's naive slope without a residual kink; its last entry is
// pinned to 1.0 (the corrections never read past c + (D + 3) os).

#include <cstdint>

struct stFamilleCorrection
{
    int famille = 0;                  // 44, 48 or 96
    int os = 0;                       // ticks per sample
    int longueur = 0;                 // N, in ticks
    int centre = 0;                   // c, in ticks
    int retard = 0;                   // correction delay, in ticks (D = retard / os samples)
    const float* impulsion = nullptr; // identical to the step table; kept with the family, never read
    const float* echelon = nullptr;   // band-limited unit step, N entries
    const float* rampe = nullptr;     // band-limited unit ramp scaled to reach 1 at the end, N entries
};

inline constexpr int kNbrFamillesCorrection = 3;

// A family's step and ramp laid out by sub-tick phase: entry r x ecart + q holds index q os + r (entries
// past the table's end repeat its last value). A correction reads every os-th entry of a table; in this
// layout those entries are contiguous. Each phase's row starts on a cache line and spans whole lines, so
// that a corner's correction touches as few lines as its entries need (a step's row, read up to where the
// step settles at 1, fits two lines at 44.1 kHz instead of straddling three).
struct stTablesParPhase
{
    static constexpr int kAlignement = 64; // bytes: a row's start, and the tables' own
    int prises = 0;                        // entries per phase, ceil(N / os)
    int ecart = 0;                         // distance between two phases' rows: prises up to whole lines
    const float* echelon = nullptr;
    const float* rampe = nullptr;
};

// Family for a sample rate: 44 up to 44100 Hz, 48 up to 48000 Hz, 96 above (a NaN rate takes 44).
const stFamilleCorrection& FamilleCorrectionPourFrequence(float frequenceEch);

// Family by index 0 (44), 1 (48), 2 (96); any other index gives family 44.
const stFamilleCorrection& FamilleCorrection(int index);

// The shared tables of the family for a sample rate, laid out by phase.
const stTablesParPhase& TablesParPhasePourFrequence(float frequenceEch);

// Generates the step and ramp of family `index` into caller buffers of FamilleCorrection(index).longueur
// floats. `valeurFinaleEchelon` scales the step so that it settles at that value (1.0 for the tables the
// oscillator uses); other values serve to measure what a step that does not settle at 1 does.
void GenereTablesCorrection(int index, double valeurFinaleEchelon, float* echelon, float* rampe);
