// The artwork's colours, shared by the shapes and the captions.
#pragma once

#include <cairo.h>

struct Couleur
{
    double r, g, b;
};
inline constexpr Couleur kFondSombre{0.13, 0.15, 0.18};
inline constexpr Couleur kFondClair{0.22, 0.25, 0.30};
inline constexpr Couleur kBord{0.40, 0.46, 0.54};
inline constexpr Couleur kAccent{1.00, 0.60, 0.10};
inline constexpr Couleur kAccentProfond{0.85, 0.40, 0.05};
inline constexpr Couleur kEteint{0.28, 0.30, 0.33};
inline constexpr Couleur kBlanc{0.93, 0.93, 0.90};
inline constexpr Couleur kNoir{0.08, 0.08, 0.09};
inline constexpr Couleur kLegende{0.80, 0.83, 0.88};

inline void Couleur_(cairo_t* c, Couleur k)
{
    cairo_set_source_rgb(c, k.r, k.g, k.b);
}
