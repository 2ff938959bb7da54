// SPDX-License-Identifier: MIT
// Implements tolerance.h: how far apart two doubles may lie and still count as the same value.
#include "core/numeric/tolerance.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/numeric/bit_cast.h"

namespace corvalen {
namespace {

// The bit pattern mapped so that the order of the integers is the order of the doubles, with
// both zeros next to each other.
std::uint64_t OrderedBits(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) != 0 ? kSign - (bits & ~kSign) : kSign + bits;
}

}  // namespace

std::uint64_t UlpDistance(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t x = OrderedBits(a);
    const std::uint64_t y = OrderedBits(b);
    return x > y ? x - y : y - x;
}

bool SameValue(double a, double b) { return UlpDistance(a, b) <= kToleranceUlps; }

bool Exceeds(double value, double limit) { return value > limit && !SameValue(value, limit); }

bool FallsBelow(double value, double limit) { return value < limit && !SameValue(value, limit); }

}  // namespace corvalen
