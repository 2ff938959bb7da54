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

// The text of `value` in fixed notation with `decimals` digits after the point (six when
// decimals is below 1, at most 19), rounded from the exact binary value with ties to even. A
// negative sign is kept, also for negative zero and for negative values that round to zero. At
// most 19 significant digits are produced; any further digit prints as "0". Never longer than 31
// characters: a value whose fixed text would be longer (with two decimals, a magnitude of 10^27
// or more) shows in exponent form with `decimals` digits after the point, as "1.23e+27".
// Infinities show as "+INF" and "-INF", a not-a-number as "+NAN" or "-NAN".
std::string FormatFixed(double value, int decimals);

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
