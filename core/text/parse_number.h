// SPDX-License-Identifier: MIT
// Reads the number at the start of a parameter field's text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvalen {

// Reads the number at the start of a parameter field's text; whatever follows it is ignored and a
// text in which no number begins reads as zero (negative zero after a "-"). Accepted: white space
// (bytes 9 to 13 and 32), one optional sign, then either "INF" or "NAN" (only directly after an
// explicit sign, upper case) or decimal digits with at most one "." and an optional exponent
// "e"/"E" [sign] digits (no digit: exponent 0). The first 19 significant digits, taken as an
// integer, are scaled by the extended value nearest to the power of ten in the 80-bit extended
// format and the result is rounded to a double, so the value may differ from the correctly
// rounded double in the last bit. An exponent above 4932 gives an infinity, one below -4932 a
// zero, each of the number's sign. Never raises a fault, for any text.
double ParseNumber(std::string_view text);

// What ParseNumber reads of a text: the value, and the length of the text it reads, from the
// start through the number's last character (0 when no number begins). The rest of the text is
// ignored; a front end may say so.
struct NumberPrefix {
    double value;
    std::size_t length;
};
NumberPrefix ReadNumberPrefix(std::string_view text);

// The value of a text that is one number and nothing else, apart from spaces and tabs after it
// (the reader skips those before it); nothing for any other text. A not-a-number is returned
// as read: each front end decides what it means.
std::optional<double> WholeNumber(std::string_view text);

// The white space that the reader skips before a number: bytes 9 to 13 and 32.
constexpr bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace corvalen
