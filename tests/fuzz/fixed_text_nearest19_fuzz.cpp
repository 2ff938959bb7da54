// SPDX-License-Identifier: MIT
// Any double formats within 31 characters, and below 1e15 the two-decimal text reads back within
// half a hundredth plus the reader's rounding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text/fixed_text_nearest19.h"
#include "core/text/parse_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const int decimals = size > sizeof(double) ? static_cast<std::int8_t>(data[8]) : 2;

    if (corvalen::FixedTextNearest19(value, decimals).size() > 31) std::abort();
    const std::string text = corvalen::FixedTextNearest19(value, 2);
    if (text.size() > 31) std::abort();
    if (std::isfinite(value) && std::fabs(value) < 1e15) {
        const double ulp = std::fabs(std::nextafter(value, INFINITY) - value);
        if (std::fabs(corvalen::ParseNumber(text) - value) > 0.005 + 2 * ulp) std::abort();
    }
    return 0;
}
