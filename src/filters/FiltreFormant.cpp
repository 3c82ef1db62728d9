#include "filters/FiltreFormant.h"

#include <cmath>

namespace
{
constexpr int kNbrVoyelles = 5;
// F1, F2, F3 in Hz for a, e, i, o, u.
constexpr float kTableVoyelles[kNbrVoyelles][CFiltreFormant::kNbrFormants] = {
    {730.0f, 1090.0f, 2440.0f}, {530.0f, 1840.0f, 2480.0f}, {270.0f, 2290.0f, 3010.0f},
    {570.0f, 840.0f, 2410.0f},  {300.0f, 870.0f, 2240.0f},
};
constexpr float kEchelleMin = 0.8f;
constexpr float kEchelleMax = 1.25f;

float Unite(float x)
{
    return std::isfinite(x) ? (x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x)) : 0.0f;
}
} // namespace

CCompteurInstances CFiltreFormant::sCptInstance;

CFiltreFormant::CFiltreFormant()
{
    sCptInstance.Incremente();
    entrees.Vider(sortie.Nul());
    CalculFormants();
}

CFiltreFormant::~CFiltreFormant()
{
    sCptInstance.Decremente();
}

void CFiltreFormant::SetFormant(float v, float a)
{
    voyelle = v;
    articulation = a;
    CalculFormants();
}

void CFiltreFormant::CalculFormants()
{
    const float position = Unite(voyelle) * (kNbrVoyelles - 1);
    int i = static_cast<int>(position);
    if (i >= kNbrVoyelles - 1) i = kNbrVoyelles - 2;
    const float f = position - static_cast<float>(i);
    // Geometric scale between the two ends: 0.5 leaves the table's formants almost unchanged.
    const float echelle = kEchelleMin * std::pow(kEchelleMax / kEchelleMin, Unite(articulation));
    for (int k = 0; k < kNbrFormants; ++k)
        formants[k] = echelle * ((1.0f - f) * kTableVoyelles[i][k] + f * kTableVoyelles[i + 1][k]);
}

int CFiltreFormant::ConnectionEntree(int entree, stEchangeAudio* source, int id, int mode1, int mode2)
{
    return entrees.ConnectionEntree(entree, source, id, mode1, mode2);
}

void CFiltreFormant::AmountConnectionEntree(int id, int entree, int, float amount)
{
    entrees.AmountConnectionEntree(id, entree, amount);
}

void CFiltreFormant::DeconnectionEntree(int entree, int id)
{
    entrees.DeconnectionEntree(entree, id);
}
