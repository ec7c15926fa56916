// The two integer conversions every pixel coordinate goes through.
#pragma once

#include <cmath>

namespace zandrik {

// Nearest integer, an exact half going to the even neighbour: 142.5 gives 142,
// 145.5 gives 146. Written out rather than left to the floating-point
// environment's rounding mode, which another library could have changed.
inline int RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    const auto low = static_cast<long long>(lower);
    if (fraction < 0.5) return static_cast<int>(low);
    if (fraction > 0.5) return static_cast<int>(low + 1);
    return static_cast<int>(low % 2 == 0 ? low : low + 1);
}

// Halving that truncates toward zero: -13 gives -6, not -7.
constexpr int HalveTowardZero(int value) {
    return value / 2;
}

}  // namespace zandrik
