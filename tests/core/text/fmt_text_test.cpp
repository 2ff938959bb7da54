// SPDX-License-Identifier: MIT
// The {fmt} texts that stand in for std::to_chars on the web must be its texts exactly: the
// golden record compares them across platforms.
#include "core/text/fmt_text.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/numeric/bit_cast.h"
#include "core/text/chars_text.h"

namespace corvalen {
namespace {

std::string ToCharsShortest(double value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string ToCharsFixed(double value, int decimals) {
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

std::string FmtShortest(double value) {
    // Just the room promised: a sanitizer or the check below sees a write beyond it.
    std::array<char, 33> buffer;
    buffer.back() = '#';
    char* const end = fmt_text::WriteShortestText(buffer.data(), value);
    EXPECT_EQ(buffer.back(), '#');
    return {buffer.data(), end};
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Where fixed and scientific notation are equally long or differ by one, the exponent's width,
// the extremes of the range, zeros and the values that are no numbers.
constexpr double kEdges[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             100000.0,
                             10000.0,
                             123456.0,
                             1234567.0,
                             1e15,
                             1e16,
                             1e21,
                             1e22,
                             1e-4,
                             1e-5,
                             0.001,
                             0.00012,
                             1.5e-5,
                             12345.678,
                             123456789012345680.0,
                             1e100,
                             1e-100,
                             1.5e300,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             86.0,
                             0.5,
                             kInf,
                             -kInf};

// The standard libraries disagree on a NaN's text (libc++ writes "-nan(ind)" where libstdc++
// writes "-nan"), and no text of the core shows one: these are the texts of libstdc++.
TEST(FmtText, NotANumberIsNanWithItsSign) {
    for (const double nan : {kNaN, BitCast<double>(std::uint64_t{0x7FF0000000000001}),
                             BitCast<double>(std::uint64_t{0xFFFC00000000ABCD}), -kNaN}) {
        const std::string sign = std::signbit(nan) ? "-" : "";
        EXPECT_EQ(FmtShortest(nan), sign + "nan") << std::hexfloat << nan;
        EXPECT_EQ(fmt_text::FixedTextNearest(nan, 2), sign + "nan") << std::hexfloat << nan;
    }
}

TEST(FmtText, ShortestIsToCharsTextForEdgeValues) {
    for (const double value : kEdges) {
        EXPECT_EQ(FmtShortest(value), ToCharsShortest(value)) << std::hexfloat << value;
        EXPECT_EQ(FmtShortest(-value), ToCharsShortest(-value)) << std::hexfloat << -value;
    }
}

TEST(FmtText, ShortestIsToCharsTextForRandomDoubles) {
    std::mt19937_64 random(17);
    // Every bit pattern, and values of the magnitudes that designs have, with few digits.
    std::uniform_int_distribution<int> digits(0, 999999);
    std::uniform_int_distribution<int> power(-12, 12);
    for (int i = 0; i < 300000; ++i) {
        const double anyBits = BitCast<double>(random());
        if (std::isnan(anyBits)) continue;
        ASSERT_EQ(FmtShortest(anyBits), ToCharsShortest(anyBits)) << std::hexfloat << anyBits;
        const double designLike = digits(random) * std::pow(10.0, power(random));
        ASSERT_EQ(FmtShortest(designLike), ToCharsShortest(designLike)) << designLike;
    }
}

TEST(FmtText, FixedIsToCharsTextForEdgeValues) {
    for (const double value : kEdges) {
        for (const int decimals : {0, 1, 2, 3, 6}) {
            EXPECT_EQ(fmt_text::FixedTextNearest(value, decimals), ToCharsFixed(value, decimals))
                << std::hexfloat << value << " with " << decimals;
        }
    }
    // Ties go to the even digit, on the exact binary value; small negatives keep their sign.
    for (const double value : {0.125, 0.375, 2.5, 3.5, -0.125, 2.675, -0.001, 0.5, 1.5}) {
        for (const int decimals : {0, 1, 2}) {
            EXPECT_EQ(fmt_text::FixedTextNearest(value, decimals), ToCharsFixed(value, decimals))
                << value << " with " << decimals;
        }
    }
}

TEST(FmtText, FixedIsToCharsTextForRandomDoubles) {
    std::mt19937_64 random(1715);
    std::uniform_int_distribution<int> decimals(0, 3);
    for (int i = 0; i < 100000; ++i) {
        const double value = BitCast<double>(random());
        if (std::isnan(value)) continue;
        const int shown = decimals(random);
        ASSERT_EQ(fmt_text::FixedTextNearest(value, shown), ToCharsFixed(value, shown))
            << std::hexfloat << value << " with " << shown;
    }
}

}  // namespace
}  // namespace corvalen
