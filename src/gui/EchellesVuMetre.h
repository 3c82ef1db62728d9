// The decibel scales the level meters share: the 14-segment scale, the rule for a count without a scale
// of its own (tens from -100 dB for the first six segments, then steps of 1 dB from -16 dB), and the
// conversions of a threshold to an amplitude.
#pragma once

#include <cmath>

namespace EchellesVuMetre
{
inline constexpr int kNbr14 = 14;
inline constexpr float kEchelle14[kNbr14] = {-100, -80, -60, -50, -40, -30, -20, -15, -12, -9, -6, -3, -1, 0};

inline constexpr int kNbrDizaines = 6;
inline constexpr float kPlancher = -100.0f;
inline constexpr float kPasDizaine = 10.0f;
inline constexpr int kDebutPasUnitaire = 7;
inline constexpr float kSeuilPasUnitaire = -15.0f;

// Threshold i of a count without a scale of its own.
inline float SeuilParDefaut(int i)
{
    return i < kNbrDizaines ? kPlancher + kPasDizaine * static_cast<float>(i)
                            : kSeuilPasUnitaire + static_cast<float>(i - kDebutPasUnitaire);
}

// Threshold i of a count: the 14-segment scale for 14, the default rule otherwise.
inline float Seuil(int nbr, int i)
{
    return nbr == kNbr14 ? kEchelle14[i] : SeuilParDefaut(i);
}

inline constexpr double kDbVersExposant = 0.05;

// 10^(dB / 20), computed in double.
inline float Amplitude(float db)
{
    return static_cast<float>(std::pow(10.0, kDbVersExposant * static_cast<double>(db)));
}
// The same with the exponent formed in single precision, as the needle meter's tables are.
inline float AmplitudeSimple(float db)
{
    return static_cast<float>(std::pow(10.0, static_cast<double>(static_cast<float>(kDbVersExposant) * db)));
}
} // namespace EchellesVuMetre
