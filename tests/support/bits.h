// SPDX-License-Identifier: MIT
// Test helpers for the bits of doubles.
#pragma once

#include <array>
#include <cstdint>

#include "core/numeric/bit_cast.h"

namespace corvalen::test {

// The bit pattern of a double: equal patterns tell -0 from 0 and one not-a-number from another.
inline std::uint64_t Bits(double value) { return BitCast<std::uint64_t>(value); }

// The bytes of a whole record of doubles, such as DesignResults.
template <typename Record>
std::array<unsigned char, sizeof(Record)> Bits(const Record& record) {
    return BitCast<std::array<unsigned char, sizeof(Record)>>(record);
}

}  // namespace corvalen::test
