// SPDX-License-Identifier: MIT
// std::bit_cast where the standard library has it.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace corvalen {

// std::bit_cast where the standard library has it; Emscripten's libc++ does not, but its clang
// has the builtin that the library function is built on.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// Whether two doubles are the same bits: unlike ==, tells -0 from 0 and finds a NaN equal to
// itself.
constexpr bool SameBits(double a, double b) noexcept {
    return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
}

}  // namespace corvalen
