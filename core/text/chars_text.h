#pragma once

#include <cstddef>
#include <string>

namespace corvalen {

// Texts for the advice and the reports, from std::to_chars and so independent of the C locale:
// the shortest text that reads back as the same double, appended to `text`; and fixed notation
// with exactly `decimals` digits after the point, every digit exact.
void AppendShortest(std::string& text, double value);
std::string ShortestText(double value);
// The shortest text written from `first`, which has room for kShortestRoom bytes; returns its end.
inline constexpr std::size_t kShortestRoom = 32;
char* WriteShortest(char* first, double value);
std::string FixedText(double value, int decimals);
// Fixed notation with `decimals` digits after the point, cut rather than rounded: for a finite
// value, never above it when positive. For upper bounds.
std::string FixedTextDown(double value, int decimals);

}  // namespace corvalen
