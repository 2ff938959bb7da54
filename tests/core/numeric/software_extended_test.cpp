// SPDX-License-Identifier: MIT
// The software extended type against the x87 unit itself, operation by operation, over operands
// from the whole format: subnormals, the edges of the range, significands whose rounding ties.
#include <gtest/gtest.h>

#include "core/numeric/extended.h"

#ifdef CORVALEN_HAS_HARDWARE_EXTENDED

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "core/numeric/bit_cast.h"
#include "core/numeric/software_extended.h"
#include "tests/support/x87_encoding.h"

namespace corvalen {
namespace {

using test::EncodingOf;
using test::HardwareOf;

// The same value in both types, drawn from every part of the format.
struct Operand {
    long double hardware;
    SoftwareExtended software;
};

class Operands {
  public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    Operand Next() {
        SoftwareExtended::Encoding e;
        e.negative = random_() % 2 != 0;
        switch (random_() % 12) {
            case 0:  // subnormal, or zero
                e.exponent = 0;
                e.significand = random_() % 8 == 0 ? 0 : random_() >> (1 + random_() % 63);
                break;
            case 1:  // near the least normal exponent
                e.exponent = static_cast<std::uint16_t>(1 + random_() % 80);
                e.significand = Significand();
                break;
            case 2:  // near the greatest
                e.exponent = static_cast<std::uint16_t>(0x7FFE - random_() % 80);
                e.significand = Significand();
                break;
            case 3:  // anywhere
                e.exponent = static_cast<std::uint16_t>(1 + random_() % 0x7FFE);
                e.significand = Significand();
                break;
            case 4:  // a double, as the designs take them
                return Of(static_cast<long double>(BitCast<double>(random_())));
            case 5:
                return Of(std::numeric_limits<long double>::infinity() * (e.negative ? -1 : 1));
            default:  // the designs' magnitudes
                e.exponent = static_cast<std::uint16_t>(16383 - 40 + random_() % 80);
                e.significand = Significand();
        }
        return Of(HardwareOf(e));
    }

  private:
    std::uint64_t Significand() {
        const std::uint64_t top = std::uint64_t{1} << 63;
        switch (random_() % 4) {
            case 0:  // few bits: sums and products that tie
                return top | (std::uint64_t{1} << (random_() % 63)) | (random_() % 4);
            case 1:
                return ~std::uint64_t{0} << (random_() % 40);
            default:
                return top | random_();
        }
    }
    static Operand Of(long double value) {
        return {value, SoftwareExtended::Decode(EncodingOf(value))};
    }

    std::mt19937_64 random_;
};

void ExpectSameBits(long double hardware, const SoftwareExtended& software, const char* what,
                    long double a, long double b) {
    const SoftwareExtended::Encoding h = EncodingOf(hardware);
    const SoftwareExtended::Encoding s = software.Encode();
    if (std::isnan(hardware)) {
        ASSERT_TRUE(software.IsNaN()) << what << std::hexfloat << " " << a << " " << b;
        return;
    }
    ASSERT_TRUE(h.negative == s.negative && h.exponent == s.exponent &&
                h.significand == s.significand)
        << what << std::hexfloat << " of " << a << " and " << b << ": " << hardware << " vs "
        << HardwareOf(s);
}

TEST(SoftwareExtended, ArithmeticGivesTheX87Bits) {
    Operands operands(20261215);
    for (int i = 0; i < 2000000; ++i) {
        const Operand a = operands.Next(), b = operands.Next();
        volatile long double x = a.hardware, y = b.hardware;
        ExpectSameBits(x + y, a.software + b.software, "sum", x, y);
        ExpectSameBits(x - y, a.software - b.software, "difference", x, y);
        ExpectSameBits(x * y, a.software * b.software, "product", x, y);
        ExpectSameBits(x / y, a.software / b.software, "quotient", x, y);
        ExpectSameBits(std::sqrt(x), sqrt(a.software), "root", x, 0);
        ASSERT_EQ(x < y, a.software < b.software) << std::hexfloat << x << " " << y;
        ASSERT_EQ(x == y, a.software == b.software) << std::hexfloat << x << " " << y;
        ASSERT_EQ(x <= y, a.software <= b.software) << std::hexfloat << x << " " << y;
    }
}

TEST(SoftwareExtended, ConversionsGiveTheX87Bits) {
    Operands operands(63);
    std::mt19937_64 random(64);
    for (int i = 0; i < 1000000; ++i) {
        const Operand a = operands.Next();
        volatile long double x = a.hardware;
        const double stored = static_cast<double>(x);
        const double soft = a.software.ToDouble();
        ASSERT_TRUE((std::isnan(stored) && std::isnan(soft)) ||
                    BitCast<std::uint64_t>(stored) == BitCast<std::uint64_t>(soft))
            << std::hexfloat << x << ": " << stored << " vs " << soft;

        const int n = static_cast<int>(random() % 70000) - 35000;
        ExpectSameBits(std::ldexp(x, n), ldexp(a.software, n), "scaled", x, n);

        const double d = BitCast<double>(random());
        ExpectSameBits(static_cast<long double>(d), SoftwareExtended(d), "from double", d, 0);
        const auto integer = static_cast<std::int64_t>(random());
        ExpectSameBits(static_cast<long double>(integer), SoftwareExtended(integer), "from integer",
                       static_cast<long double>(integer), 0);
        const std::uint64_t natural = random() >> (random() % 64);
        ExpectSameBits(static_cast<long double>(natural), SoftwareExtended(natural),
                       "from unsigned", static_cast<long double>(natural), 0);
    }
}

}  // namespace
}  // namespace corvalen

#endif
