// SPDX-License-Identifier: MIT
// Implements chars_text.h.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/text/chars_text.h"

#ifdef CORVALEN_TEXT_FROM_FMT
#include "core/text/fmt_text.h"
#else
#include <charconv>
#endif

namespace corvalen {

#ifdef CORVALEN_TEXT_FROM_FMT

char* WriteShortestText(char* first, double value) {
    return fmt_text::WriteShortestText(first, value);
}

std::string FixedTextNearest(double value, int decimals) {
    return fmt_text::FixedTextNearest(value, decimals);
}

#else

char* WriteShortestText(char* first, double value) {
    return std::to_chars(first, first + kShortestRoom, value).ptr;
}

std::string FixedTextNearest(double value, int decimals) {
    // Room for the largest double's 309 digits, a sign, a point and as many decimals as any
    // double has (1074); left uninitialised, as to_chars writes all that is read of it.
    std::array<char, 310 + 2 + 1074> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

#endif

std::string ShortestText(double value) {
    std::array<char, kShortestRoom> buffer;
    return {buffer.data(), WriteShortestText(buffer.data(), value)};
}

std::string FixedTextTruncated(double value, int decimals) {
    const auto cut = [decimals](std::string text) {
        const std::size_t point = text.find('.');
        if (point == std::string::npos) return text;
        text.resize(decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
        return text;
    };
    // Rounded at some more decimals, the text cuts to the exact value's cut unless the rounding
    // carried into the kept digits, which leaves every extra digit a zero: then (or where they
    // are zeros anyway, as after 0.1's first digit) more are tried, and at last all of them,
    // every double having at most 1074 digits after the point. Three extra digits keep most
    // texts within a double's 17 significant ones, which {fmt} writes without long arithmetic.
    constexpr int kExactDecimals = 1074;
    const int kept = std::max(decimals, 0);
    for (const int extra : {3, 20}) {
        if (kept + extra > kExactDecimals) break;
        const std::string rounded = FixedTextNearest(value, kept + extra);
        const std::size_t point = rounded.find('.');
        if (point != std::string::npos &&
            rounded.find_first_not_of('0', point + 1 + static_cast<std::size_t>(kept)) !=
                std::string::npos) {
            return cut(rounded);
        }
    }
    return cut(FixedTextNearest(value, kExactDecimals));
}

}  // namespace corvalen
