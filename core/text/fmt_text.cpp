// SPDX-License-Identifier: MIT
// Implements fmt_text.h.
#include "core/text/fmt_text.h"
#include "core/text/chars_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#define FMT_HEADER_ONLY
#include <fmt/compile.h>
#include <fmt/format.h>

namespace corvalen::fmt_text {
namespace {

// The value in fixed notation with `decimals` digits, through {fmt}'s own buffer: appending to a
// string one character at a time costs more than the digits. Every fixed text goes this one way,
// so that {fmt}'s code for it is in the program once.
fmt::memory_buffer Formatted(double magnitude, int decimals) {
    fmt::memory_buffer buffer;
    fmt::format_to(fmt::appender(buffer), FMT_COMPILE("{:.{}f}"), magnitude, decimals);
    return buffer;
}

char* WriteText(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// std::to_chars without a format writes whichever of fixed and scientific notation is shorter,
// fixed when both are as long; scientific has at least two exponent digits. A whole number in
// fixed notation is written with its exact digits, which are as many as the shortest ones padded
// with zeros and nearer to the value. {fmt}'s own layout differs (it writes 100000 where to_chars
// writes 1e+05), so only the shortest digits and their scale are taken from it: straight from its
// Dragonbox, which finds them.
char* WriteLaidOut(char* at, double magnitude) {
    const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
    const fmt::format_int significand(decimal.significand);
    std::string_view digits(significand.data(), significand.size());
    const std::size_t lastNonzero = digits.find_last_not_of('0');
    const int trailingZeros = static_cast<int>(digits.size() - 1 - lastNonzero);
    digits = digits.substr(0, lastNonzero + 1);
    const int count = static_cast<int>(digits.size());
    const int exponent = decimal.exponent + trailingZeros + count - 1;
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    int fixedLength = 0;
    if (exponent < 0) {
        fixedLength = count + 1 - exponent;
    } else if (exponent >= count - 1) {
        fixedLength = exponent + 1;
    } else {
        fixedLength = count + 1;
    }
    if (fixedLength <= scientificLength) {
        if (exponent < 0) {
            at = WriteText(at, "0.");
            at = std::fill_n(at, -exponent - 1, '0');
            return WriteText(at, digits);
        }
        if (exponent >= count - 1) {
            const fmt::memory_buffer whole = Formatted(magnitude, 0);
            return std::copy(whole.begin(), whole.end(), at);
        }
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        at = WriteText(at, digits.substr(0, integerDigits));
        *at++ = '.';
        return WriteText(at, digits.substr(integerDigits));
    }
    *at++ = digits[0];
    if (count > 1) {
        *at++ = '.';
        at = WriteText(at, digits.substr(1));
    }
    at = WriteText(at, exponent < 0 ? "e-" : "e+");
    const int magnitudeOfExponent = std::abs(exponent);
    if (exponentDigits == 3) *at++ = static_cast<char>('0' + magnitudeOfExponent / 100);
    *at++ = static_cast<char>('0' + magnitudeOfExponent / 10 % 10);
    *at++ = static_cast<char>('0' + magnitudeOfExponent % 10);
    return at;
}

}  // namespace

char* WriteShortestText(char* at, double value) {
    if (std::signbit(value)) *at++ = '-';
    const double magnitude = std::fabs(value);
    if (std::isnan(magnitude)) return WriteText(at, "nan");
    if (std::isinf(magnitude)) return WriteText(at, "inf");
    if (magnitude == 0) return WriteText(at, "0");
    return WriteLaidOut(at, magnitude);
}

std::string FixedTextNearest(double value, int decimals) {
    // {fmt} rounds the exact binary value with ties to even, as std::to_chars does; only a NaN's
    // sign is its own choice, so the sign is written here for every value.
    std::string text = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::isnan(magnitude)) return text + "nan";
    const fmt::memory_buffer formatted = Formatted(magnitude, decimals);
    text.append(formatted.data(), formatted.size());
    return text;
}

}  // namespace corvalen::fmt_text
