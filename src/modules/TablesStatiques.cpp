#include "modules/TablesStatiques.h"

#include "modules/Numerique.h"

#include <cmath>
#include <memory>
#include <mutex>

namespace
{

constexpr int kPointsSinus = 8192;
constexpr int kPointsBornes = 16385;
constexpr int kPointsSinusLarge = 65536;
constexpr int kMilieu = 8192; // index of the argument 0 in a clamped table

struct stTableStatique
{
    stTable descripteur;
    std::unique_ptr<double[]> tableau;
};

// The process-wide tables, the instance count and the mutex that guards both.
std::mutex sVerrou;
int sCptInstance = 0;
stTableStatique sTables[kNbrTables];

double* Alloue(stTableStatique& t, int nbrPoints)
{
    t.tableau.reset(new double[static_cast<std::size_t>(nbrPoints) + 1]());
    t.descripteur.nbrPoints = nbrPoints;
    t.descripteur.indexMax = nbrPoints - 1;
    t.descripteur.valeurs = t.tableau.get();
    return t.tableau.get();
}

void ConstruitSinus(stTableStatique& t, int nbrPoints)
{
    double* v = Alloue(t, nbrPoints);
    for (int i = 0; i < nbrPoints; ++i)
        v[i] = std::sin(kDeuxPi * i / nbrPoints);
    v[nbrPoints] = v[0];
    t.descripteur.plage = 0.0;
    t.descripteur.invDeuxPlage = 0.0;
    t.descripteur.valeurMin = 0.0;
    t.descripteur.valeurMax = 0.0;
    t.descripteur.decalage = 0.0;
}

// A clamped table over [-plage, plage] of f(x); the guard entry repeats the last point.
template <typename F>
void ConstruitBornee(stTableStatique& t, double plage, double valeurMin, double valeurMax, double decalage,
                     F f)
{
    double* v = Alloue(t, kPointsBornes);
    for (int i = 0; i < kPointsBornes; ++i)
        v[i] = f(plage * (i - kMilieu) / kMilieu);
    v[kPointsBornes] = v[kPointsBornes - 1];
    t.descripteur.plage = plage;
    t.descripteur.invDeuxPlage = 1.0 / (2.0 * plage);
    t.descripteur.valeurMin = valeurMin;
    t.descripteur.valeurMax = valeurMax;
    t.descripteur.decalage = decalage;
}

void ConstruitPuissance(stTableStatique& t, double demiTons)
{
    ConstruitBornee(t, demiTons, std::pow(kDemiTonTables, -demiTons), std::pow(kDemiTonTables, demiTons), 0.0,
                    [](double x) { return std::pow(kDemiTonTables, x); });
}

void ConstruitTout()
{
    ConstruitSinus(sTables[kTableSinus], kPointsSinus);
    ConstruitSinus(sTables[kTableSinusLarge], kPointsSinusLarge);
    ConstruitBornee(sTables[kTableAtan], 14.0, -1.0, 1.0, 0.0, [](double x) { return std::atan(x); });
    ConstruitBornee(sTables[kTableAtanFaible], 0.5, std::atan(-0.3), std::atan(0.7), 0.2,
                    [](double x) { return std::atan(0.2 + x); });
    ConstruitPuissance(sTables[kTablePow48], 96.0);
    ConstruitPuissance(sTables[kTablePow96], 192.0);
    ConstruitPuissance(sTables[kTablePow4], 8.0);
}

// The arrays go; the descriptors keep their sizes but lose their pointer, so a stale reader finds null
// instead of freed memory.
void LibereTout()
{
    for (auto& t : sTables)
    {
        t.tableau.reset();
        t.descripteur.valeurs = nullptr;
    }
}

} // namespace

CTablesStatiques::CTablesStatiques()
{
    std::lock_guard<std::mutex> verrou(sVerrou);
    if (sCptInstance < 1) ConstruitTout();
    ++sCptInstance;
}

CTablesStatiques::~CTablesStatiques()
{
    std::lock_guard<std::mutex> verrou(sVerrou);
    --sCptInstance;
    if (sCptInstance < 1)
    {
        sCptInstance = 0;
        LibereTout();
    }
}

stTable* CTablesStatiques::GetPtrTable(int n)
{
    if (n < 0 || n >= kNbrTables) return nullptr;
    return &sTables[n].descripteur;
}

int CTablesStatiques::NombreInstances()
{
    std::lock_guard<std::mutex> verrou(sVerrou);
    return sCptInstance;
}

double LectureTablePeriodique(const stTable& table, double phase)
{
    if (table.valeurs == nullptr || table.nbrPoints <= 0) return 0.0;
    if (!std::isfinite(phase)) return table.valeurs[0];
    double p = phase - std::floor(phase);
    double position = p * table.nbrPoints;
    int i = static_cast<int>(position);
    const double frac = position - i;
    if (i < 0) i = 0;
    i &= table.indexMax;
    return table.valeurs[i] + frac * (table.valeurs[i + 1] - table.valeurs[i]);
}

double LectureTableBornee(const stTable& table, double x)
{
    if (table.valeurs == nullptr || table.nbrPoints <= 1) return 0.0;
    if (!(x >= -table.plage)) return table.valeurMin;
    if (x > table.plage) return table.valeurMax;
    const double position = (x + table.plage) * table.invDeuxPlage * table.indexMax;
    int i = static_cast<int>(position);
    if (i > table.indexMax) i = table.indexMax;
    if (i < 0) i = 0;
    const double frac = position - i;
    return table.valeurs[i] + frac * (table.valeurs[i + 1] - table.valeurs[i]);
}
