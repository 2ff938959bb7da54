// SPDX-License-Identifier: MIT
// Implements power_of_ten.h.
#include "core/numeric/power_of_ten.h"

#include <array>
#include <bit>
#include <vector>

namespace corvalen {
namespace {

// 5^n needs no more than 64 bits up to n = 27, so those powers are exact and known at compile time.
constexpr int kExactPowers = 28;

constexpr std::array<BinaryPowerOfTen, kExactPowers> ExactPowers() {
    std::array<BinaryPowerOfTen, kExactPowers> powers{};
    std::uint64_t fivePower = 1;
    for (int n = 0; n < kExactPowers; ++n) {
        const int shift = std::countl_zero(fivePower);
        powers[n] = {fivePower << shift, n - shift};
        fivePower *= 5;
    }
    return powers;
}

// Rounds the odd part 5^n (little-endian 32-bit limbs) to 64 bits, ties to even, and puts back
// the factor 2^n.
BinaryPowerOfTen RoundToExtended(const std::vector<std::uint32_t>& limbs, int n) {
    const int topBits = 32 - std::countl_zero(limbs.back());
    const int bitLength = static_cast<int>(limbs.size() - 1) * 32 + topBits;
    const int dropped = bitLength - 64;
    auto bit = [&](int index) { return (limbs[index / 32] >> (index % 32)) & 1U; };

    std::uint64_t significand = 0;
    for (int index = bitLength - 1; index >= dropped; --index) {
        significand = (significand << 1) | bit(index);
    }
    bool belowHalfIsZero = true;
    for (int index = 0; index < dropped - 1; ++index)
        belowHalfIsZero = belowHalfIsZero && !bit(index);
    const bool roundUp = bit(dropped - 1) && (!belowHalfIsZero || (significand & 1U));
    int exponent = n + dropped;
    if (roundUp && ++significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++exponent;
    }
    return {significand, exponent};
}

std::vector<BinaryPowerOfTen> InexactPowers() {
    std::vector<BinaryPowerOfTen> powers;
    powers.reserve(kMaxExtendedPowerOfTen + 1 - kExactPowers);
    std::vector<std::uint32_t> fivePower{1};
    for (int n = 1; n <= kMaxExtendedPowerOfTen; ++n) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : fivePower) {
            carry += std::uint64_t{limb} * 5;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) fivePower.push_back(static_cast<std::uint32_t>(carry));
        if (n >= kExactPowers) powers.push_back(RoundToExtended(fivePower, n));
    }
    return powers;
}

}  // namespace

BinaryPowerOfTen NearestPowerOfTen(int n) {
    static constexpr std::array<BinaryPowerOfTen, kExactPowers> kExact = ExactPowers();
    if (n < kExactPowers) return kExact[n];
    // Built on the first large exponent only: typical field texts never need it.
    static const std::vector<BinaryPowerOfTen> kInexact = InexactPowers();
    return kInexact[n - kExactPowers];
}

}  // namespace corvalen
