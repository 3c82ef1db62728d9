#pragma once
// The one-pole DC blocker of the oscillator's saw, e = a e + (1 - a) v, y = v - e, over a frame in place.
//
// BloqueurDcBlocs runs the same linear recursion eight samples per step of its chain: within a group of
// four, the filtered inputs c(j) = sum over i <= j of a^(j-i) (1 - a) v(i) come from a two-step prefix
// sum across SIMD lanes; a group's states are then a^(j+1) e + c(j) from the state e before the group,
// and the second group of eight folds the first group's last c in, so that one product and one sum
// carry the state from one group of eight to the next. The sums are rounded in another order than the
// sample-by-sample recursion (BloqueurDcSerie), well within 1e-5 of the exact filter on the oscillator's
// levels.

// The coefficients the block form reads, made once per value of a (the powers of a rounded once each).
struct stCoefsBloqueurDc
{
    float a = -1.0f; // the coefficient they were made for (none yet)
    float b = 0.0f, a2 = 0.0f;
    float puissances[8] = {}; // a^(j+1), j = 0..7
};
void PrepareBloqueurDc(stCoefsBloqueurDc& c, float a);

void BloqueurDcBlocs(float* x, int n, const stCoefsBloqueurDc& c, float& etat);

// The same on the saw's wave read from n contiguous entries of its ring, v = 2 x onde - 0.5 rounded to
// float (as a conversion pass would give), into y.
void BloqueurDcOnde(const double* onde, float* y, int n, const stCoefsBloqueurDc& c, float& etat);

// The same, setting the n entries from `nettoie` to 0 on the way (a run that does not overlap the one read).
void BloqueurDcOndeNettoie(const double* onde, double* nettoie, float* y, int n, const stCoefsBloqueurDc& c,
                           float& etat);

// The plain sample-by-sample recursion in float, the reference of the block form.
void BloqueurDcSerie(float* x, int n, float a, float& etat);
