// SPDX-License-Identifier: MIT
// Tests of core/text/fixed_text_nearest19.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

#include "core/numeric/bit_cast.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"

namespace corvalen {
namespace {

struct FormatCase {
    double value;
    int decimals;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " with " << c.decimals; }

class FormatFixedTexts : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTexts, ShowTheExactValueRounded) {
    EXPECT_EQ(FixedTextNearest19(GetParam().value, GetParam().decimals), GetParam().expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixedTexts,
    testing::Values(
        FormatCase{12.499999999999998, 2, "12.50"}, FormatCase{43.42857142857143, 2, "43.43"},
        // Ties go to the even digit, on the exact binary value.
        FormatCase{0.125, 2, "0.12"}, FormatCase{0.375, 2, "0.38"}, FormatCase{2.625, 2, "2.62"},
        FormatCase{0.005, 2, "0.01"}, FormatCase{2.675, 2, "2.67"},
        FormatCase{999.999, 2, "1000.00"}, FormatCase{0.0, 2, "0.00"},
        // The sign of negative values is kept, also when they round to zero.
        FormatCase{-0.001, 2, "-0.00"}, FormatCase{-0.0, 2, "-0.00"},
        FormatCase{-0.2336448598130841, 2, "-0.23"}, FormatCase{0x1p-1074, 2, "0.00"},
        // At most 19 significant digits; further digits print as 0.
        FormatCase{0x1p70, 2, "1180591620717411303000.00"},
        FormatCase{9223372036854775807.0, 2, "9223372036854775808.00"},
        FormatCase{18446744073709551615.0, 2, "18446744073709551620.00"},
        FormatCase{-1e26, 2, "-100000000000000004800000000.00"},
        // Longer than 31 characters in fixed notation: exponent form.
        FormatCase{-1e27, 2, "-1.00e+27"}, FormatCase{1e28, 2, "9999999999999999583000000000.00"},
        FormatCase{1e29, 2, "1.00e+29"}, FormatCase{-1.7976931348623157e308, 2, "-1.80e+308"},
        // Other decimals: below 1 means six.
        FormatCase{1.5, 0, "1.500000"}, FormatCase{2.675, -3, "2.675000"},
        FormatCase{2.675, 1, "2.7"}, FormatCase{0.0625, 3, "0.062"},
        FormatCase{0.1, 19, "0.1000000000000000056"}, FormatCase{0.1, 40, "0.1000000000000000056"},
        FormatCase{1e-300, 6, "0.000000"}, FormatCase{-1e-300, 6, "-0.000000"},
        FormatCase{1234567890123.4567, 8, "1234567890123.45678700"},
        // Values no design gives.
        FormatCase{kInf, 2, "+INF"}, FormatCase{-kInf, 2, "-INF"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), 2, "+NAN"}));

// Below 10^19 the text is what an exact C library prints, including ties to even.
TEST(FormatFixedAgainstPrintf, MatchesExactPrintingBelowTenToTheNineteen) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> exponent(-80, 62);
    std::uniform_int_distribution<int> decimalsOf(1, 8);
    char expected[512];
    for (int i = 0; i < 300000; ++i) {
        // Random significands over a wide range of magnitudes, and exact ties on the hundredths.
        double value = std::ldexp(static_cast<double>(random() >> 11), exponent(random) - 53);
        if (i % 4 == 0) value = static_cast<double>(random() % 100000) / 8.0;
        if (i % 2 == 0) value = -value;
        if (std::fabs(value) >= 1e19) continue;
        const int decimals = i % 3 == 0 ? decimalsOf(random) : 2;
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        const std::string text = FixedTextNearest19(value, decimals);
        if (std::string(expected).size() - (value < 0 ? 1 : 0) > 20) continue;  // beyond 19 digits
        ASSERT_EQ(text, expected) << std::hexfloat << value << " decimals " << decimals;
    }
}

TEST(FormatFixedLength, NeverExceedsThirtyOneCharactersForAnyDouble) {
    std::mt19937_64 random(31);
    for (int i = 0; i < 200000; ++i) {
        const double value = BitCast<double>(random());
        for (const int decimals : {2, 6, 19}) {
            ASSERT_LE(FixedTextNearest19(value, decimals).size(), 31U) << value;
        }
    }
}

// The advice's and reports' texts have every digit, at any magnitude, unlike FixedTextNearest19.
TEST(FixedTextNearest, WritesEveryDigitOfTheExactBinaryValue) {
    char expected[400];
    for (const auto& [value, decimals] : std::initializer_list<std::pair<double, int>>{
             {0.125, 2}, {-1.5, 0}, {2604.1666666666665, 0}, {1e63, 2}, {-1.7e308, 1}}) {
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        EXPECT_EQ(FixedTextNearest(value, decimals), expected) << value;
    }
}

}  // namespace
}  // namespace corvalen
