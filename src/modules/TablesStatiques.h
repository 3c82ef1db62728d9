#pragma once
// CTablesStatiques: seven process-wide lookup tables of doubles (two sines, two arctangent curves, three
// semitone power curves), built by the first instance and freed by the last, so every plug-in instance in
// a process shares one copy. The count, the build and the free happen under one mutex: hosts may construct
// and destroy instances on several threads. Once built the tables are only read, from any thread.
//
// Index  descriptor     points  entry i                                  clamped range
//   0    stSinus          8192  sin(2 pi i / 8192)                       periodic
//   1    stAtan          16385  atan(14 (i - 8192) / 8192)               [-14, 14], ends -1 / +1
//   2    stAtanFaible    16385  atan(0.2 + 0.5 (i - 8192) / 8192)        [-0.5, 0.5]
//   3    stPow48         16385  1.059463094^(96 (i - 8192) / 8192)       [-96, 96] semitones
//   4    stPow96         16385  1.059463094^(192 (i - 8192) / 8192)      [-192, 192]
//   5    stPow4          16385  1.059463094^(8 (i - 8192) / 8192)        [-8, 8]
//   6    stSinusLarge    65536  sin(2 pi i / 65536)                      periodic
//
// Every array has nbrPoints + 1 entries; the extra one repeats entry 0 in a periodic table and the last
// point in a clamped one, so interpolation at the last index never reads past the curve.

#include "modules/Numerique.h"

#include <cstdint>

// Descriptor of one shared table.
struct stTable
{
    int32_t nbrPoints = 0;     // 8192, 16385 or 65536
    int32_t indexMax = 0;      // nbrPoints - 1; the wrap mask in a periodic table
    double* valeurs = nullptr; // nbrPoints + 1 entries
    double plage = 0.0;        // half-span R of a clamped table: entry i stands for (i - 8192) R / 8192
    double invDeuxPlage = 0.0; // 1 / (2R)
    double valeurMin = 0.0;    // value below -R
    double valeurMax = 0.0;    // value above +R
    double decalage = 0.0; // offset already applied to the argument inside the curve (0.2 in stAtanFaible)
};

// Table numbers for GetPtrTable.
inline constexpr int kTableSinus = 0;
inline constexpr int kTableAtan = 1;
inline constexpr int kTableAtanFaible = 2;
inline constexpr int kTablePow48 = 3;
inline constexpr int kTablePow96 = 4;
inline constexpr int kTablePow4 = 5;
inline constexpr int kTableSinusLarge = 6;
inline constexpr int kNbrTables = 7;

// Base of the semitone power curves (slightly off the exact twelfth root of two).

class CTablesStatiques
{
public:
    CTablesStatiques();
    ~CTablesStatiques();
    CTablesStatiques(const CTablesStatiques&) = delete;
    CTablesStatiques& operator=(const CTablesStatiques&) = delete;

    // Descriptor n (0..6), or null for any other n. Valid while at least one instance lives.
    stTable* GetPtrTable(int n);

    // Number of live instances (for tests).
    static int NombreInstances();
};

// Linear interpolation in a periodic table at a phase in turns (any real value; wraps to [0, 1), a
// non-finite phase reads entry 0).
double LectureTablePeriodique(const stTable& table, double phase);

// Linear interpolation in a clamped table at argument x: valeurMin below -R, valeurMax above +R (and for
// a NaN argument, valeurMin); the index is clamped to the table.
double LectureTableBornee(const stTable& table, double x);
