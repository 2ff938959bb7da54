// SPDX-License-Identifier: MIT
// A long double in the x87's 80-bit format and the software type's view of the same bits.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/numeric/software_extended.h"

namespace corvalen::test {

// A long double in the x87's 80-bit format and the software type's view of the same bits: the
// significand's eight bytes, then the sign and the exponent.
inline SoftwareExtended::Encoding EncodingOf(long double value) {
    static_assert(sizeof(long double) >= 10);
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &value, sizeof value);
    SoftwareExtended::Encoding encoding;
    std::memcpy(&encoding.significand, bytes, 8);
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + 8, 2);
    encoding.negative = (top & 0x8000) != 0;
    encoding.exponent = top & 0x7FFF;
    return encoding;
}

inline long double HardwareOf(const SoftwareExtended::Encoding& encoding) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &encoding.significand, 8);
    const auto top =
        static_cast<std::uint16_t>((encoding.negative ? 0x8000 : 0) | encoding.exponent);
    std::memcpy(bytes + 8, &top, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline long double HardwareOf(const SoftwareExtended& value) { return HardwareOf(value.Encode()); }

}  // namespace corvalen::test
