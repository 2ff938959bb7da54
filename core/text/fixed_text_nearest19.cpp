// SPDX-License-Identifier: MIT
// Implements fixed_text_nearest19.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/numeric/bit_cast.h"
#include "core/text/fixed_text_nearest19.h"

namespace corvalen {
namespace {

constexpr int kSignificantDigits = 19;
constexpr int kDefaultDecimals = 6;
constexpr std::size_t kMaxTextLength = 31;

// A finite non-negative double as significand * 2^exponent.
struct BinaryValue {
    std::uint64_t significand;
    int exponent;
};

BinaryValue Decompose(double magnitude) {
    const auto bits = BitCast<std::uint64_t>(magnitude);
    const auto fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const auto biased = static_cast<int>(bits >> 52);
    if (biased == 0) return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// The exact decimal expansion: the value is 0.d1d2d3... * 10^pointPosition.
struct Decimal {
    std::string digits;
    int pointPosition = 0;
};

// A natural number in base 10^9, least significant limb first.
class BigNatural {
  public:
    explicit BigNatural(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry % kBase);
            carry /= kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
    }
    void MultiplyByPower(std::uint32_t base, int count, std::uint32_t chunkFactor, int chunk) {
        for (; count >= chunk; count -= chunk) MultiplyBy(chunkFactor);
        for (; count > 0; --count) MultiplyBy(base);
    }
    [[nodiscard]] std::string ToString() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0').append(part);
        }
        return text;
    }

  private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

Decimal ExactDecimal(BinaryValue value) {
    BigNatural number(value.significand);
    int fractionDigits = 0;
    if (value.exponent >= 0) {
        number.MultiplyByPower(2, value.exponent, std::uint32_t{1} << 30, 30);
    } else {
        // m / 2^k = m * 5^k / 10^k
        fractionDigits = -value.exponent;
        number.MultiplyByPower(5, fractionDigits, 1220703125U, 13);
    }
    Decimal decimal{number.ToString(), 0};
    decimal.pointPosition = static_cast<int>(decimal.digits.size()) - fractionDigits;
    return decimal;
}

// Keeps the first `keep` digits, rounding the rest to nearest with ties to even. A negative
// `keep` leaves nothing: the value lies below half a unit of the kept place.
Decimal RoundToDigits(Decimal decimal, int keep) {
    if (keep < 0) return {"", decimal.pointPosition};
    if (static_cast<std::size_t>(keep) >= decimal.digits.size()) return decimal;
    const char first = decimal.digits[keep];
    const bool restIsZero = decimal.digits.find_first_not_of('0', keep + 1) == std::string::npos;
    const bool lastIsOdd = keep > 0 && (decimal.digits[keep - 1] - '0') % 2 == 1;
    const bool roundUp = first > '5' || (first == '5' && (!restIsZero || lastIsOdd));
    decimal.digits.resize(keep);
    if (!roundUp) return decimal;
    int index = keep - 1;
    for (; index >= 0 && decimal.digits[index] == '9'; --index) decimal.digits[index] = '0';
    if (index >= 0) {
        ++decimal.digits[index];
    } else {
        decimal.digits.insert(decimal.digits.begin(), '1');
        ++decimal.pointPosition;
    }
    return decimal;
}

char DigitAt(const Decimal& decimal, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < decimal.digits.size()
               ? decimal.digits[index]
               : '0';
}

std::string DecimalText(bool negative, const Decimal& decimal, int decimals) {
    std::string text = negative ? "-" : "";
    if (decimal.pointPosition <= 0) {
        text += '0';
    } else {
        for (int index = 0; index < decimal.pointPosition; ++index) text += DigitAt(decimal, index);
    }
    text += '.';
    for (int place = 0; place < decimals; ++place) {
        text += DigitAt(decimal, decimal.pointPosition + place);
    }
    return text;
}

std::string ExponentText(bool negative, const Decimal& exact, int decimals) {
    const Decimal rounded = RoundToDigits(exact, std::min(decimals + 1, kSignificantDigits));
    std::string text = negative ? "-" : "";
    text += DigitAt(rounded, 0);
    text += '.';
    for (int place = 1; place <= decimals; ++place) text += DigitAt(rounded, place);
    const int exponent = rounded.pointPosition - 1;
    text += exponent < 0 ? "e-" : "e+";
    if (std::abs(exponent) < 10) text += '0';
    text += std::to_string(std::abs(exponent));
    return text;
}

// Two or three decimals of a magnitude below 2^53: the scaled significand fits 64 bits, so the
// rounding is one shift with ties to even.
std::string SmallFixedText(bool negative, BinaryValue value, int decimals) {
    static constexpr std::array<std::uint64_t, 4> kScale{1, 10, 100, 1000};
    const std::uint64_t scaled = value.significand * kScale[decimals];
    const int shift = -value.exponent;
    std::uint64_t units = scaled;
    if (shift >= 64) {
        const bool aboveHalf = shift == 64 && scaled > (std::uint64_t{1} << 63);
        units = aboveHalf ? 1 : 0;
    } else if (shift > 0) {
        units = scaled >> shift;
        const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (remainder > half || (remainder == half && (units & 1U))) ++units;
    }
    std::string fraction = std::to_string(units % kScale[decimals]);
    fraction.insert(0, decimals - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(units / kScale[decimals]) + '.' + fraction;
}

}  // namespace

std::string FixedTextNearest19(double value, int decimals) {
    decimals = decimals >= 1 ? std::min(decimals, kSignificantDigits) : kDefaultDecimals;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return negative ? "-NAN" : "+NAN";
    if (std::isinf(value)) return negative ? "-INF" : "+INF";

    const double magnitude = std::fabs(value);
    const BinaryValue binary = Decompose(magnitude);
    if (decimals <= 3 && magnitude < 0x1p53) return SmallFixedText(negative, binary, decimals);
    // Far below half a unit of the 19th decimal place: spares the long exact expansion.
    if (magnitude < 1e-25) return DecimalText(negative, {}, decimals);

    const Decimal exact = ExactDecimal(binary);
    const int keep = std::min(exact.pointPosition + decimals, kSignificantDigits);
    const Decimal rounded = RoundToDigits(exact, keep);
    std::string text = DecimalText(negative, rounded, decimals);
    if (text.size() > kMaxTextLength) text = ExponentText(negative, exact, decimals);
    return text;
}

}  // namespace corvalen
