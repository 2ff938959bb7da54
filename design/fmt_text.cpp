#include "fmt_text.h"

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
// string one character at a time costs more than the digits.
void AppendFormatted(std::string& text, double magnitude, int decimals) {
    fmt::memory_buffer buffer;
    fmt::format_to(fmt::appender(buffer), FMT_COMPILE("{:.{}f}"), magnitude, decimals);
    text.append(buffer.data(), buffer.size());
}

// The shortest decimal digits that read back as a finite, nonzero double, without leading or
// trailing zeros, and the power of ten of the first digit.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

// {fmt}'s own layout of the shortest digits differs from std::to_chars' (it writes 100000 where
// to_chars writes 1e+05), so only the digits and their scale are taken from it: straight from its
// Dragonbox, which finds them, rather than from a text it would lay out to be read back.
ShortestDigits ReadShortest(double magnitude) {
    const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
    ShortestDigits shortest;
    shortest.digits = std::to_string(decimal.significand);
    const std::size_t lastNonzero = shortest.digits.find_last_not_of('0');
    const int trailingZeros = static_cast<int>(shortest.digits.size() - 1 - lastNonzero);
    shortest.digits.erase(lastNonzero + 1);
    shortest.exponent =
        decimal.exponent + trailingZeros + static_cast<int>(shortest.digits.size()) - 1;
    return shortest;
}

// std::to_chars without a format writes whichever of fixed and scientific notation is shorter,
// fixed when both are as long; scientific has at least two exponent digits. A whole number in
// fixed notation is written with its exact digits, which are as many as the shortest ones padded
// with zeros and nearer to the value.
void AppendLaidOut(std::string& text, double magnitude, const ShortestDigits& shortest) {
    const std::string& digits = shortest.digits;
    const int count = static_cast<int>(digits.size());
    const int exponent = shortest.exponent;
    std::string exponentDigits = std::to_string(std::abs(exponent));
    if (exponentDigits.size() < 2) exponentDigits.insert(0, 1, '0');
    const int scientificLength =
        count + (count > 1 ? 1 : 0) + 2 + static_cast<int>(exponentDigits.size());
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
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent) - 1, '0');
            text += digits;
        } else if (exponent >= count - 1) {
            AppendFormatted(text, magnitude, 0);
        } else {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            text.append(digits, 0, integerDigits);
            text += '.';
            text.append(digits, integerDigits);
        }
        return;
    }
    text += digits[0];
    if (count > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    text += exponentDigits;
}

}  // namespace

void AppendShortest(std::string& text, double value) {
    if (std::signbit(value)) text += '-';
    const double magnitude = std::fabs(value);
    if (std::isnan(magnitude)) {
        text += "nan";
    } else if (std::isinf(magnitude)) {
        text += "inf";
    } else if (magnitude == 0) {
        text += '0';
    } else {
        AppendLaidOut(text, magnitude, ReadShortest(magnitude));
    }
}

std::string FixedText(double value, int decimals) {
    // {fmt} rounds the exact binary value with ties to even, as std::to_chars does; only a NaN's
    // sign is its own choice, so the sign is written here for every value.
    std::string text = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::isnan(magnitude)) return text + "nan";
    AppendFormatted(text, magnitude, decimals);
    return text;
}

}  // namespace corvalen::fmt_text
