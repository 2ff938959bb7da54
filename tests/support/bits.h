#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace corvalen::test {

// The bit pattern of a double: equal patterns tell -0 from 0 and one not-a-number from another.
inline std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The bytes of a whole record of doubles, such as DesignResults.
template <typename Record>
std::array<unsigned char, sizeof(Record)> Bits(const Record& record) {
    return std::bit_cast<std::array<unsigned char, sizeof(Record)>>(record);
}

}  // namespace corvalen::test
