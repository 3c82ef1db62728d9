#pragma once
// What the files of COscillateur share and nothing else uses: the constants more than one of them
// reads, and two small steps.

#include "modules/Numerique.h"

namespace oscillateur
{
inline constexpr int kTailleAnneauMin = 256;
inline constexpr float kSeuilGlissementNiveau = 0.01f;
inline constexpr float kSeuilGlissementWidth = 0.0001f;
inline constexpr double kNiveauHaut = 0.5; // top of the naive wave, where the narrow shapes start a period

// Steps a logistic map x = 4 r x (1 - x) and keeps it inside (0, 1).
inline double PasLogistique(double x, double r, double bas, double haut)
{
    return Borne(4.0 * r * x * (1.0 - x), bas, haut);
}
} // namespace oscillateur
