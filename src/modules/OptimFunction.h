#pragma once
// COptimFunction: stateless maths helpers held as a member by the modules that use them.

class COptimFunction
{
public:
    void Init() {}

    // 1.059463094^x: a sum of semitones to a frequency ratio.
    double PowDouziemeDeux(double x) const;
    // The same value; two filter models choose one name or the other by a threshold of their own.
    double PowDouziemeDeuxPure(double x) const;

    // Piecewise-linear 2^x, exact at integers: 2^floor(x) (1 + x - floor(x)). Meant for -1022 <= x < 1024;
    // outside it the argument is clamped to that range (a NaN counts as -1022).
    double fast_exp2(double x) const;

    // 1 when x lies outside the arctangent table's range (about |x| >= 14.0017) or is not a number, else 0.
    int testNanRapide(double x) const;

    double Atan(double x) const;
};
