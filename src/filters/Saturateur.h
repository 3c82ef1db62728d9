#pragma once
// CSaturateur: the arctangent curve of the shared table as a soft saturator, read by linear interpolation.
// The curve is unit-slope at 0 and flattens toward +-atan(R) at the table's ends; arguments beyond the
// table's range are held at its end points (the table's own out-of-range values would jump to +-1).
// Without a table the C library's atan serves.

#include "modules/TablesStatiques.h"

#include <cmath>

class CSaturateur
{
public:
    void Init(const stTable* table)
    {
        valeurs = nullptr;
        if (table != nullptr && table->valeurs != nullptr && table->nbrPoints > 2 && table->plage > 0.0)
        {
            valeurs = table->valeurs;
            plage = table->plage;
            echelle = table->invDeuxPlage * table->indexMax;
            indexMax = table->indexMax;
        }
    }

    // atan(x), x held to the table's range. A NaN argument gives 0.
    float Atan(float x) const
    {
        if (!(x == x)) return 0.0f;
        if (valeurs == nullptr) return std::atan(x);
        double v = x;
        if (v > plage)
            v = plage;
        else if (v < -plage)
            v = -plage;
        const double position = (v + plage) * echelle;
        int i = static_cast<int>(position);
        if (i >= indexMax) i = indexMax - 1;
        const double f = position - i;
        return static_cast<float>(valeurs[i] + f * (valeurs[i + 1] - valeurs[i]));
    }

    // A saturator of unit slope whose output stays below about 1.5 a: a atan(x / a).
    float Sature(float x, float a, float invA) const { return a * Atan(x * invA); }

private:
    const double* valeurs = nullptr;
    double plage = 14.0;
    double echelle = 0.0;
    int indexMax = 0;
};
