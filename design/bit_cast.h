#pragma once

#include <bit>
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

}  // namespace corvalen
