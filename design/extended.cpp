/*
 * Converts a double exactly into the software extended type by setting its significand, exponent
 * and sign directly.
 */
#include <bit>
#include <cstdint>

#include "extended.h"

namespace corvalen {

template <>
SoftwareExtended FromDouble<SoftwareExtended>(double value) {
    constexpr int kFractionBits = 52;
    constexpr int kBias = 1023;
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << kFractionBits) - 1;
    constexpr int kSpecial = 0x7FF;
    const auto bits = BitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> kFractionBits) & 0x7FF);
    std::uint64_t significand = bits & kFraction;
    // Infinities, NaNs and zeros keep Boost's constructor.
    if (biased == kSpecial || (biased == 0 && significand == 0)) return SoftwareExtended(value);
    // The value is significand x 2^(exponent - 63) once the leading one is at bit 63.
    int exponent = 0;
    if (biased == 0) {  // a subnormal double: fraction x 2^-1074
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        // The smallest subnormal has significand 1 and shift 63, giving exponent -1074: 2^63 x
        // 2^(-1074-63) = 2^-1074.
        exponent = 63 - (kBias + kFractionBits - 1) - shift;
    } else {
        // Adds the hidden leading one and moves it to bit 63; 1.0 gives 2^63 x 2^(0-63) = 1.
        significand = (significand | (kFraction + 1)) << (63 - kFractionBits);
        exponent = biased - kBias;
    }
    SoftwareExtended result;
    auto& backend = result.backend();
    backend.bits() = significand;
    backend.exponent() = static_cast<std::int16_t>(exponent);
    backend.sign() = (bits >> 63) != 0;
    return result;
}

}  // namespace corvalen
