// SPDX-License-Identifier: MIT
// Implements software_extended.h.
#include "core/numeric/software_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "core/numeric/bit_cast.h"

namespace corvalen {
namespace {

constexpr std::int32_t kMinExponent = -16382;
constexpr std::int32_t kMaxExponent = 16383;
constexpr std::int32_t kBias = 16383;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kLow32 = 0xFFFFFFFF;

// An unsigned 128-bit integer from two halves: not every compiler has one (32-bit targets).
struct Wide {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

bool IsZero(Wide v) { return v.hi == 0 && v.lo == 0; }

int LeadingZeros(Wide v) {
    return v.hi != 0 ? std::countl_zero(v.hi) : 64 + std::countl_zero(v.lo);
}

Wide ShiftLeft(Wide v, int n) {
    if (n == 0) return v;
    if (n >= 128) return {};
    if (n >= 64) return {v.lo << (n - 64), 0};
    return {(v.hi << n) | (v.lo >> (64 - n)), v.lo << n};
}

// Shifted right with every bit shifted out gathered into the lowest bit, which then stands for
// "something below": enough for rounding, as long as the rounding point lies two bits above.
Wide ShiftRightSticky(Wide v, std::int64_t n) {
    if (n == 0) return v;
    if (n >= 128) return {0, IsZero(v) ? 0U : 1U};
    Wide shifted;
    std::uint64_t lost = 0;
    if (n >= 64) {
        const auto k = static_cast<int>(n - 64);
        shifted = {0, k == 0 ? v.hi : v.hi >> k};
        lost = v.lo | (k == 0 ? 0 : v.hi << (64 - k));
    } else {
        const auto k = static_cast<int>(n);
        shifted = {v.hi >> k, (v.lo >> k) | (v.hi << (64 - k))};
        lost = v.lo << (64 - k);
    }
    shifted.lo |= lost != 0 ? 1U : 0U;
    return shifted;
}

Wide Add(Wide a, Wide b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1U : 0U), lo};
}

Wide Subtract(Wide a, Wide b) { return {a.hi - b.hi - (a.lo < b.lo ? 1U : 0U), a.lo - b.lo}; }

bool Less(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

Wide Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a1 = a >> 32, a0 = a & kLow32, b1 = b >> 32, b0 = b & kLow32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// (u1 * 2^64 + u0) / v for a divisor with its leading bit set and u1 < v, so that the quotient
// fits: long division by 32-bit digits (Knuth's algorithm D, as Warren's "Hacker's Delight",
// section 9-4, writes it for two digits).
std::uint64_t DivideWide(std::uint64_t u1, std::uint64_t u0, std::uint64_t v,
                         std::uint64_t& remainder) {
    constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = v >> 32, vn0 = v & kLow32;
    const std::uint64_t un1 = u0 >> 32, un0 = u0 & kLow32;
    const auto digit = [vn1, vn0](std::uint64_t high, std::uint64_t next) {
        std::uint64_t q = high / vn1;
        std::uint64_t rest = high - q * vn1;
        while (q >= kDigit || q * vn0 > ((rest << 32) | next)) {
            --q;
            rest += vn1;
            if (rest >= kDigit) break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(u1, un1);
    const std::uint64_t un21 = (u1 << 32) + un1 - q1 * v;
    const std::uint64_t q0 = digit(un21, un0);
    remainder = (un21 << 32) + un0 - q0 * v;
    return (q1 << 32) | q0;
}

// A finite nonzero value with its significand's leading bit set and its exponent unbounded
// below: value = significand * 2^(exponent - 63).
struct Unpacked {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

}  // namespace

// The operations, with access to the representation.
struct SoftwareExtendedArithmetic {
    using Kind = SoftwareExtended::Kind;

    static SoftwareExtended Make(bool negative, Kind kind, std::int32_t exponent = 0,
                                 std::uint64_t significand = 0) {
        SoftwareExtended value;
        value.negative_ = negative;
        value.kind_ = kind;
        value.exponent_ = exponent;
        value.significand_ = significand;
        return value;
    }

    static Unpacked Unpack(const SoftwareExtended& a) {
        const int shift = std::countl_zero(a.significand_);
        return {a.negative_, a.exponent_ - shift, a.significand_ << shift};
    }

    // The nonzero value v * 2^(exponent - 127), rounded to the format.
    static SoftwareExtended Round(bool negative, Wide v, std::int64_t exponent) {
        const int shift = LeadingZeros(v);
        v = ShiftLeft(v, shift);
        exponent -= shift;
        if (exponent < kMinExponent) {
            // Gradual underflow: the significand is rounded where the least exponent puts it.
            v = ShiftRightSticky(v, kMinExponent - exponent);
            exponent = kMinExponent;
        }
        std::uint64_t significand = v.hi;
        const bool half = (v.lo & kTopBit) != 0;
        const bool beyondHalf = (v.lo << 1) != 0;
        if (half && (beyondHalf || (significand & 1) != 0)) {
            ++significand;
            if (significand == 0) {
                significand = kTopBit;
                ++exponent;
            }
        }
        if (significand == 0) return Make(negative, Kind::Zero);
        if (exponent > kMaxExponent) return Make(negative, Kind::Infinite);
        return Make(negative, Kind::Finite, static_cast<std::int32_t>(exponent), significand);
    }

    static SoftwareExtended AddMagnitudes(Unpacked a, Unpacked b, bool subtract) {
        if (a.exponent < b.exponent ||
            (a.exponent == b.exponent && a.significand < b.significand)) {
            std::swap(a, b);
        }
        // Both significands one bit below the top, so that a sum cannot carry out.
        const Wide big = ShiftRightSticky({a.significand, 0}, 1);
        const Wide small =
            ShiftRightSticky({b.significand, 0}, std::int64_t{1} + a.exponent - b.exponent);
        const Wide sum = subtract ? Subtract(big, small) : Add(big, small);
        if (IsZero(sum)) return Make(false, Kind::Zero);
        return Round(a.negative, sum, std::int64_t{a.exponent} + 1);
    }

    static SoftwareExtended Sum(const SoftwareExtended& a, const SoftwareExtended& b,
                                bool negateB) {
        const bool bNegative = b.negative_ != negateB;
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return SoftwareExtended::NaN();
        if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
            if (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite &&
                a.negative_ != bNegative) {
                return SoftwareExtended::NaN();
            }
            return a.kind_ == Kind::Infinite ? a : Make(bNegative, Kind::Infinite);
        }
        if (b.kind_ == Kind::Zero) {
            if (a.kind_ != Kind::Zero) return a;
            return Make(a.negative_ && bNegative, Kind::Zero);
        }
        if (a.kind_ == Kind::Zero) {
            SoftwareExtended result = b;
            result.negative_ = bNegative;
            return result;
        }
        Unpacked x = Unpack(a);
        Unpacked y = Unpack(b);
        y.negative = bNegative;
        return AddMagnitudes(x, y, x.negative != y.negative);
    }

    static SoftwareExtended Product(const SoftwareExtended& a, const SoftwareExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return SoftwareExtended::NaN();
        if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
            if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return SoftwareExtended::NaN();
            return Make(negative, Kind::Infinite);
        }
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return Make(negative, Kind::Zero);
        const Unpacked x = Unpack(a), y = Unpack(b);
        return Round(negative, Multiply(x.significand, y.significand),
                     std::int64_t{x.exponent} + y.exponent + 1);
    }

    static SoftwareExtended Quotient(const SoftwareExtended& a, const SoftwareExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return SoftwareExtended::NaN();
        if (a.kind_ == Kind::Infinite) {
            return b.kind_ == Kind::Infinite ? SoftwareExtended::NaN()
                                             : Make(negative, Kind::Infinite);
        }
        if (b.kind_ == Kind::Infinite) return Make(negative, Kind::Zero);
        if (b.kind_ == Kind::Zero) {
            return a.kind_ == Kind::Zero ? SoftwareExtended::NaN() : Make(negative, Kind::Infinite);
        }
        if (a.kind_ == Kind::Zero) return Make(negative, Kind::Zero);
        const Unpacked x = Unpack(a), y = Unpack(b);
        // A quotient of 65 bits, its last bit found from the remainder where the first division
        // gives only 64, and whatever remains as the sticky bit.
        std::uint64_t remainder = 0;
        Wide quotient;
        std::int64_t exponent = std::int64_t{x.exponent} - y.exponent;
        if (x.significand >= y.significand) {
            quotient = {1, DivideWide(x.significand - y.significand, 0, y.significand, remainder)};
        } else {
            const std::uint64_t q = DivideWide(x.significand, 0, y.significand, remainder);
            // Twice the remainder, compared without overflow.
            const bool bit = remainder >= y.significand - remainder;
            remainder = bit ? remainder - (y.significand - remainder) : remainder * 2;
            quotient = {q >> 63, (q << 1) | (bit ? 1U : 0U)};
            --exponent;
        }
        Wide v = ShiftLeft(quotient, 63);
        v.lo |= remainder != 0 ? 1U : 0U;
        return Round(negative, v, exponent);
    }

    static SoftwareExtended SquareRoot(const SoftwareExtended& a) {
        if (a.kind_ == Kind::NaN) return SoftwareExtended::NaN();
        if (a.kind_ == Kind::Zero) return a;
        if (a.negative_) return SoftwareExtended::NaN();
        if (a.kind_ == Kind::Infinite) return a;
        const Unpacked x = Unpack(a);
        // value = n * 2^(2k) with n of 127 or 128 bits, so that the root of n has 64.
        const std::int64_t scale = std::int64_t{x.exponent} - 63;
        const int extra = (scale % 2 == 0) ? 64 : 63;
        const Wide n = ShiftLeft({0, x.significand}, extra);
        const std::int64_t half = (scale - extra) / 2;
        const std::uint64_t root = IntegerSquareRoot(n);
        const Wide square = Multiply(root, root);
        const Wide rest = Subtract(n, square);
        // No root lies halfway between two significands: round up when n exceeds
        // (root + 1/2)^2, that is when the rest exceeds the root.
        Wide v{root, 0};
        if (Less({0, root}, rest)) {
            v.lo = kTopBit | 1U;
        } else if (!IsZero(rest)) {
            v.lo = 1;
        }
        return Round(false, v, half + 63);
    }

    // The largest r with r * r <= n, for 2^126 <= n < 2^128: a double's estimate, one Newton
    // step, then exact steps of one.
    static std::uint64_t IntegerSquareRoot(Wide n) {
        const double estimate = std::sqrt(std::ldexp(static_cast<double>(n.hi), 64));
        std::uint64_t r = estimate >= 18446744073709551615.0 ? ~std::uint64_t{0}
                                                             : static_cast<std::uint64_t>(estimate);
        r = std::max(r, kTopBit);
        if (n.hi < r) {
            std::uint64_t unused = 0;
            const std::uint64_t q = DivideWide(n.hi, n.lo, r, unused);
            r = (r >> 1) + (q >> 1) + (r & q & 1);
            r = std::max(r, kTopBit);
        }
        while (Less(n, Multiply(r, r))) --r;
        while (r != ~std::uint64_t{0} && !Less(n, Multiply(r + 1, r + 1))) ++r;
        return r;
    }

    static SoftwareExtended Scale(const SoftwareExtended& a, int n) {
        if (a.kind_ != Kind::Finite) return a;
        const Unpacked x = Unpack(a);
        return Round(x.negative, {x.significand, 0}, std::int64_t{x.exponent} + n);
    }
};

SoftwareExtended SoftwareExtended::FromInteger(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return SoftwareExtendedArithmetic::Make(negative, Kind::Zero);
    const int shift = std::countl_zero(magnitude);
    return SoftwareExtendedArithmetic::Make(negative, Kind::Finite, 63 - shift, magnitude << shift);
}

SoftwareExtended SoftwareExtended::FromDouble(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        return fraction == 0 ? Infinity(negative) : NaN();
    }
    if (biased == 0) {
        if (fraction == 0) return SoftwareExtendedArithmetic::Make(negative, Kind::Zero);
        const int shift = std::countl_zero(fraction);
        return SoftwareExtendedArithmetic::Make(negative, Kind::Finite, -1011 - shift,
                                                fraction << shift);
    }
    return SoftwareExtendedArithmetic::Make(negative, Kind::Finite, biased - 1023,
                                            ((std::uint64_t{1} << 52) | fraction) << 11);
}

SoftwareExtended SoftwareExtended::Decode(Encoding encoding) {
    const bool negative = encoding.negative;
    if (encoding.exponent == 0x7FFF) {
        return (encoding.significand << 1) == 0 ? Infinity(negative) : NaN();
    }
    if (encoding.significand == 0) return SoftwareExtendedArithmetic::Make(negative, Kind::Zero);
    const std::int32_t exponent =
        encoding.exponent == 0 ? kMinExponent : std::int32_t{encoding.exponent} - kBias;
    return SoftwareExtendedArithmetic::Make(negative, Kind::Finite, exponent, encoding.significand);
}

SoftwareExtended::Encoding SoftwareExtended::Encode() const {
    switch (kind_) {
        case Kind::Zero:
            return {negative_, 0, 0};
        case Kind::Infinite:
            return {negative_, 0x7FFF, kTopBit};
        case Kind::NaN:
            return {negative_, 0x7FFF, kTopBit | (kTopBit >> 1)};
        case Kind::Finite:
            break;
    }
    const bool subnormal = (significand_ & kTopBit) == 0;
    return {negative_, static_cast<std::uint16_t>(subnormal ? 0 : exponent_ + kBias), significand_};
}

SoftwareExtended SoftwareExtended::Infinity(bool negative) {
    return SoftwareExtendedArithmetic::Make(negative, Kind::Infinite);
}

SoftwareExtended SoftwareExtended::NaN() {
    return SoftwareExtendedArithmetic::Make(false, Kind::NaN);
}

double SoftwareExtended::ToDouble() const {
    const std::uint64_t sign = negative_ ? kTopBit : 0;
    switch (kind_) {
        case Kind::Zero:
            return BitCast<double>(sign);
        case Kind::Infinite:
            return BitCast<double>(sign | 0x7FF0000000000000);
        case Kind::NaN:
            return std::numeric_limits<double>::quiet_NaN();
        case Kind::Finite:
            break;
    }
    const Unpacked x = SoftwareExtendedArithmetic::Unpack(*this);
    if (x.exponent > 1023) return BitCast<double>(sign | 0x7FF0000000000000);
    // The 53 bits kept: 11 fewer than the significand's, more below the normal range.
    const std::int64_t drop = 11 + (x.exponent < -1022 ? std::int64_t{-1022} - x.exponent : 0);
    if (drop > 64) return BitCast<double>(sign);
    const std::uint64_t kept = drop == 64 ? 0 : x.significand >> drop;
    const std::uint64_t rest = drop == 64 ? x.significand : x.significand << (64 - drop);
    const bool roundUp = (rest & kTopBit) != 0 && ((rest << 1) != 0 || (kept & 1) != 0);
    const std::uint64_t mantissa = kept + (roundUp ? 1U : 0U);
    // The exponent field plus a mantissa that holds its leading bit: a carry of the rounding
    // moves into the exponent, up to the infinity's pattern.
    const std::uint64_t field =
        x.exponent < -1022 ? 0 : static_cast<std::uint64_t>(x.exponent + 1022);
    return BitCast<double>(sign | ((field << 52) + mantissa));
}

SoftwareExtended::Order SoftwareExtended::Compare(const SoftwareExtended& a,
                                                  const SoftwareExtended& b) {
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return Order::Unordered;
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) return Order::Equal;
    // Magnitudes by kind, exponent and significand (a subnormal's exponent is the least, and its
    // significand smaller than any normal one's); then the signs.
    const auto rank = [](const SoftwareExtended& v) { return static_cast<int>(v.kind_); };
    const auto sign = [](const SoftwareExtended& v) {
        return v.kind_ == Kind::Zero ? false : v.negative_;
    };
    if (sign(a) != sign(b)) return sign(a) ? Order::Less : Order::Greater;
    int magnitude = 0;
    if (rank(a) != rank(b)) {
        magnitude = rank(a) < rank(b) ? -1 : 1;
    } else if (a.kind_ == Kind::Finite) {
        if (a.exponent_ != b.exponent_) {
            magnitude = a.exponent_ < b.exponent_ ? -1 : 1;
        } else if (a.significand_ != b.significand_) {
            magnitude = a.significand_ < b.significand_ ? -1 : 1;
        }
    }
    if (magnitude == 0) return Order::Equal;
    return (magnitude < 0) != sign(a) ? Order::Less : Order::Greater;
}

SoftwareExtended operator+(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtendedArithmetic::Sum(a, b, false);
}
SoftwareExtended operator-(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtendedArithmetic::Sum(a, b, true);
}
SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtendedArithmetic::Product(a, b);
}
SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b) {
    return SoftwareExtendedArithmetic::Quotient(a, b);
}
SoftwareExtended sqrt(const SoftwareExtended& a) {
    return SoftwareExtendedArithmetic::SquareRoot(a);
}
SoftwareExtended ldexp(const SoftwareExtended& a, int n) {
    return SoftwareExtendedArithmetic::Scale(a, n);
}

}  // namespace corvalen
