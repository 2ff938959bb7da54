// SPDX-License-Identifier: MIT
// Texts for the advice and the reports, from std::to_chars and so independent of the C locale.
#pragma once

#include <cstddef>
#include <string>

namespace corvalen {

// Texts for the advice and the reports, from std::to_chars and so independent of the C locale.
// Each writer's name says how it rounds: Shortest (the fewest digits that read back as the same
// double), Nearest (to the nearest, ties to even, every digit exact), Truncated (cut).

// The shortest text that reads back as the same double.
std::string ShortestText(double value);
// The same, written from `first`, which has room for kShortestRoom bytes; returns its end.
inline constexpr std::size_t kShortestRoom = 32;
char* WriteShortestText(char* first, double value);

// Fixed notation with exactly `decimals` digits after the point, rounded to the nearest.
std::string FixedTextNearest(double value, int decimals);
// Fixed notation with `decimals` digits after the point, cut rather than rounded: for a finite
// value, never above it when positive. For upper bounds.
std::string FixedTextTruncated(double value, int decimals);

}  // namespace corvalen
