// SPDX-License-Identifier: MIT
// How far apart two doubles may lie and still count as the same value.
#pragma once

#include <cstdint>

namespace corvalen {

// How far apart two doubles may lie and still count as the same value: the rounding noise of a
// few stored quantities (each stored result is within half an ulp of its exact value, and a
// ratio or a product of stored results adds a few more). Counted in units in the last place,
// from the bit patterns, so that no comparison depends on an intermediate held in a register
// with more precision (x87) than a double.
inline constexpr std::uint64_t kToleranceUlps = 16;

// The number of doubles between a and b; the largest count when either is not a number.
std::uint64_t UlpDistance(double a, double b);

// a and b are the same value apart from rounding noise.
bool SameValue(double a, double b);
// a lies above (below) the limit by more than rounding noise: a value at a limit is at it.
bool Exceeds(double value, double limit);
bool FallsBelow(double value, double limit);

}  // namespace corvalen
