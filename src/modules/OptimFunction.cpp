#include "modules/OptimFunction.h"

#include "modules/TablesStatiques.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

double COptimFunction::PowDouziemeDeux(double x) const
{
    return std::pow(kDemiTonTables, x);
}

double COptimFunction::PowDouziemeDeuxPure(double x) const
{
    return std::pow(kDemiTonTables, x);
}

double COptimFunction::fast_exp2(double x) const
{
    constexpr double kMin = -1022.0;
    const double kMax = std::nextafter(1024.0, 0.0);
    if (!(x >= kMin))
        x = kMin;
    else if (x > kMax)
        x = kMax;

    int64_t e;
    double d;
    if (x >= 0.0)
    {
        const int64_t k = static_cast<int64_t>(x);
        d = x - static_cast<double>(k - 1);
        e = k + 1023;
    }
    else
    {
        e = static_cast<int64_t>(1023.0 + x);
        d = x - static_cast<double>(e - 1024);
    }
    // d lies in [1, 2): keep its sign and mantissa, put e in the exponent field.
    constexpr uint64_t kMasqueExposant = 0x7FF0000000000000ull;
    const uint64_t bits = (std::bit_cast<uint64_t>(d) & ~kMasqueExposant) | (static_cast<uint64_t>(e) << 52);
    return std::bit_cast<double>(bits);
}

int COptimFunction::testNanRapide(double x) const
{
    // Index that x would have in the arctangent table (8192 / 14 per unit), rounded to single precision and
    // truncated; a value that does not fit an int, NaN included, counts as the most negative int.
    const float v = static_cast<float>(585.1428571428571 * x + 8192.0);
    int32_t index;
    if (v > -2147483648.0f && v < 2147483648.0f)
        index = static_cast<int32_t>(v);
    else
        index = std::numeric_limits<int32_t>::min();
    return (index < 0 || index > 16384) ? 1 : 0;
}

double COptimFunction::Atan(double x) const
{
    return std::atan(x);
}
