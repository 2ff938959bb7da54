// SPDX-License-Identifier: MIT
// The largest power of ten below the extended format's maximum of about 1.19e4932.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/numeric/extended.h"

namespace corvalen {

// The largest power of ten below the extended format's maximum of about 1.19e4932.
inline constexpr int kMaxExtendedPowerOfTen = 4932;

// The extended value nearest to 10^n, as significand * 2^exponent with the significand's top bit
// set, for 0 <= n <= kMaxExtendedPowerOfTen.
struct BinaryPowerOfTen {
    std::uint64_t significand;
    int exponent;
};
BinaryPowerOfTen NearestPowerOfTen(int n);

// The extended value nearest to 10^n for n >= 0; infinity beyond the extended range.
template <typename F>
F ExtendedPowerOfTen(std::int64_t n) {
    if (n > kMaxExtendedPowerOfTen) return std::numeric_limits<F>::infinity();
    const BinaryPowerOfTen power = NearestPowerOfTen(static_cast<int>(n));
    using std::ldexp;
    return ldexp(F(power.significand), power.exponent);
}

}  // namespace corvalen
