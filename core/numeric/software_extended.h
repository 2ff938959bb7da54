// SPDX-License-Identifier: MIT
// The 80-bit extended format in software, as the x87 unit computes it with 64-bit precision.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace corvalen {

// The 80-bit extended format in software, as the x87 unit computes it with 64-bit precision: a
// 64-bit significand with its leading bit explicit, exponents from -16382 to 16383 with gradual
// underflow below, and rounding to nearest with ties to even after every operation. It carries
// the design arithmetic where long double is another format (ARM, WebAssembly, MSVC). Integer
// arithmetic only, so that it gives the same bits on every platform.
class SoftwareExtended {
  public:
    // The x87's own encoding: the sign, the biased exponent (0 for zeros and subnormals, 32767
    // for infinities and not-a-numbers) and the significand with its leading bit.
    struct Encoding {
        bool negative = false;
        std::uint16_t exponent = 0;
        std::uint64_t significand = 0;
    };

    constexpr SoftwareExtended() = default;
    // Exact from every integer and from float and double, as the built-in types convert.
    template <typename T>
    requires std::is_integral_v<T> || std::is_same_v<T, double> || std::is_same_v<T, float>
    SoftwareExtended(T value)  // NOLINT(google-explicit-constructor)
        : SoftwareExtended(From(value)) {}

    [[nodiscard]] static SoftwareExtended Decode(Encoding encoding);
    [[nodiscard]] Encoding Encode() const;
    [[nodiscard]] static SoftwareExtended Infinity(bool negative = false);
    [[nodiscard]] static SoftwareExtended NaN();

    // Rounded once to the nearest double, ties to even; beyond the double range, an infinity.
    [[nodiscard]] double ToDouble() const;
    [[nodiscard]] bool IsNaN() const { return kind_ == Kind::NaN; }
    [[nodiscard]] bool IsInf() const { return kind_ == Kind::Infinite; }
    [[nodiscard]] bool SignBit() const { return negative_; }

    friend SoftwareExtended operator+(const SoftwareExtended& a, const SoftwareExtended& b);
    friend SoftwareExtended operator-(const SoftwareExtended& a, const SoftwareExtended& b);
    friend SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b);
    friend SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b);
    friend SoftwareExtended operator-(SoftwareExtended a) {
        a.negative_ = !a.negative_;
        return a;
    }
    // The standard library's names, so that the design templates call them as they call those of
    // long double.
    // NOLINTBEGIN(readability-identifier-naming)
    friend SoftwareExtended sqrt(const SoftwareExtended& a);
    // a * 2^n, rounded where it leaves the range.
    friend SoftwareExtended ldexp(const SoftwareExtended& a, int n);
    // NOLINTEND(readability-identifier-naming)

    friend bool operator==(const SoftwareExtended& a, const SoftwareExtended& b) {
        return Compare(a, b) == Order::Equal;
    }
    friend bool operator<(const SoftwareExtended& a, const SoftwareExtended& b) {
        return Compare(a, b) == Order::Less;
    }
    friend bool operator>(const SoftwareExtended& a, const SoftwareExtended& b) { return b < a; }
    friend bool operator<=(const SoftwareExtended& a, const SoftwareExtended& b) {
        const Order order = Compare(a, b);
        return order == Order::Less || order == Order::Equal;
    }
    friend bool operator>=(const SoftwareExtended& a, const SoftwareExtended& b) { return b <= a; }

  private:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };
    enum class Order : std::uint8_t { Less, Equal, Greater, Unordered };

    template <typename T>
    static SoftwareExtended From(T value) {
        if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_signed_v<T>) {
                // The magnitude of the most negative value too, without overflow.
                const auto magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                                 : static_cast<std::uint64_t>(value);
                return FromInteger(value < 0, magnitude);
            } else {
                return FromInteger(false, value);
            }
        } else {
            return FromDouble(static_cast<double>(value));
        }
    }
    static SoftwareExtended FromDouble(double value);
    static SoftwareExtended FromInteger(bool negative, std::uint64_t magnitude);
    static Order Compare(const SoftwareExtended& a, const SoftwareExtended& b);

    friend struct SoftwareExtendedArithmetic;

    bool negative_ = false;
    Kind kind_ = Kind::Zero;
    // For a finite value: value = significand_ * 2^(exponent_ - 63), the significand's leading
    // bit set except for subnormals, which have the least exponent.
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;
};

}  // namespace corvalen

// The standard's names for the standard's template.
// NOLINTBEGIN(readability-identifier-naming)
template <>
class std::numeric_limits<corvalen::SoftwareExtended> {
  public:
    static constexpr bool is_specialized = true;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr int digits = 64;
    static corvalen::SoftwareExtended infinity() { return corvalen::SoftwareExtended::Infinity(); }
    static corvalen::SoftwareExtended quiet_NaN() { return corvalen::SoftwareExtended::NaN(); }
};
// NOLINTEND(readability-identifier-naming)
