// SPDX-License-Identifier: MIT
// The number texts written with {fmt}, where the library has no std::to_chars.
#pragma once

#include <string>

// The number texts of chars_text.h built on {fmt}, for standard libraries without std::to_chars
// for doubles (Emscripten's libc++). The texts are the ones std::to_chars writes, character for
// character, since the golden record compares them across platforms.
namespace corvalen::fmt_text {

// Writes from `at`, with room for 32 bytes; returns the text's end.
char* WriteShortestText(char* at, double value);
std::string FixedTextNearest(double value, int decimals);

}  // namespace corvalen::fmt_text
