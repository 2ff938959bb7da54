// SPDX-License-Identifier: MIT
// Any byte string reads without a crash, and a canonical decimal of up to 17 significant digits
// built from the same bytes reads within one unit in the last place of the correctly rounded
// double (the extended scaling rounds twice).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "core/text/parse_number.h"

namespace {

std::string CanonicalDecimal(const std::uint8_t* data, std::size_t size) {
    std::string text = size > 0 && data[0] % 2 ? "-" : "";
    const std::size_t digits = size > 1 ? data[1] % 17 + 1 : 1;
    for (std::size_t i = 0; i < digits; ++i) {
        const std::uint8_t byte = 2 + i < size ? data[2 + i] : 0;
        text += static_cast<char>('0' + (i == 0 ? byte % 9 + 1 : byte % 10));
        if (i == 0) text += '.';
    }
    const int exponent = size > 19 ? (data[19] | (data[size - 1] << 8)) % 660 - 340 : 0;
    return text + "e" + std::to_string(exponent);
}

bool WithinOneUlp(double value, double expected) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    return value == expected || value == std::nextafter(expected, kInf) ||
           value == std::nextafter(expected, -kInf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static_cast<void>(
        corvalen::ParseNumber(std::string_view(reinterpret_cast<const char*>(data), size)));

    const std::string canonical = CanonicalDecimal(data, size);
    const double expected = std::strtod(canonical.c_str(), nullptr);
    if (!WithinOneUlp(corvalen::ParseNumber(canonical), expected)) std::abort();
    return 0;
}
