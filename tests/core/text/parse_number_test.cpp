// SPDX-License-Identifier: MIT
// Tests of core/text/parse_number.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "core/numeric/bit_cast.h"
#include "core/text/parse_number.h"

namespace corvalen {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ParseCase {
    std::string text;
    double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseNumberSyntax : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberSyntax, ReadsTheLeadingNumber) {
    const double value = ParseNumber(GetParam().text);
    const double expected = GetParam().expected;
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(value)) << value;
    } else {
        // Bit for bit, so that the sign of a zero counts.
        EXPECT_EQ(BitCast<std::uint64_t>(value), BitCast<std::uint64_t>(expected))
            << value << " expected " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberSyntax,
    testing::Values(
        // Plain numbers and the bounds of the range table.
        ParseCase{"10", 10.0}, ParseCase{"0.7", 0.7}, ParseCase{"0.1", 0.1},
        ParseCase{"2.99", 2.99}, ParseCase{"35.01", 35.01}, ParseCase{"1e4", 10000.0},
        ParseCase{"1E5", 100000.0}, ParseCase{"-35", -35.0}, ParseCase{"+3", 3.0},
        // White space is bytes 9 to 13 and 32 only.
        ParseCase{" 10", 10.0}, ParseCase{"\t\n\v\f\r 7", 7.0},
        ParseCase{"\xA0"
                  "7",
                  0.0},
        // Only the number at the start counts.
        ParseCase{"10V", 10.0}, ParseCase{"10 V", 10.0}, ParseCase{"12.5.3", 12.5},
        ParseCase{"1 000", 1.0}, ParseCase{"5,5", 5.0}, ParseCase{"0,7", 0.0},
        ParseCase{"0x10", 0.0}, ParseCase{"0x1A", 0.0},
        // Mantissa forms.
        ParseCase{"5.", 5.0}, ParseCase{".5", 0.5}, ParseCase{".", 0.0}, ParseCase{"-.", -0.0},
        // An exponent without digits counts as 0.
        ParseCase{"1e", 1.0}, ParseCase{"1E+", 1.0}, ParseCase{"1e-", 1.0}, ParseCase{"1ex", 1.0},
        // No number: zero, negative after a "-".
        ParseCase{"", 0.0}, ParseCase{"   ", 0.0}, ParseCase{"abc", 0.0}, ParseCase{"+", 0.0},
        ParseCase{"-", -0.0}, ParseCase{"- 5", -0.0}, ParseCase{"-abc", -0.0},
        // Words only upper case and only after an explicit sign.
        ParseCase{"+INF", kInf}, ParseCase{"-INF", -kInf}, ParseCase{"+INFINITY", kInf},
        ParseCase{"+NAN", kNaN}, ParseCase{"-NAN", kNaN}, ParseCase{"INF", 0.0},
        ParseCase{"nan", 0.0}, ParseCase{"+inf", 0.0}, ParseCase{"NaN", 0.0}, ParseCase{"+IN", 0.0},
        ParseCase{"-NA", -0.0},
        // Range of the value.
        ParseCase{"1e999", kInf}, ParseCase{"-1e999", -kInf}, ParseCase{"1e-400", 0.0},
        ParseCase{"-1e-400", -0.0}, ParseCase{"-1e-300", -1e-300},
        ParseCase{"4.9406564584124654e-324", 0x1p-1074},
        ParseCase{"1.7976931348623157e308", 1.7976931348623157e308},
        // The exponent's own value decides beyond +-4932, and all-zero digits stay zero.
        ParseCase{"0.0001e4933", kInf}, ParseCase{"100000e-4933", 0.0}, ParseCase{"-1e-4932", -0.0},
        ParseCase{"0e99999999999999999999", 0.0}, ParseCase{"-0.000e5000", -0.0},
        ParseCase{"1" + std::string(400, '0'), kInf},
        ParseCase{"0." + std::string(400, '0') + "1", 0.0},
        // Leading zeros are not significant; digits past the 19th still place the point.
        ParseCase{"0.00000000000000000000000001", 1e-26},
        ParseCase{"000000000000000000000000012.5", 12.5},
        ParseCase{"12345678901234567890123", 1.2345678901234568e22},
        // Scaled in the extended format, then rounded to a double: one below the nearest.
        ParseCase{"87.997166", 0x1.5ffd19157abb8p+6}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ParseNumberDoubleRounding, DiffersFromTheCorrectlyRoundedDoubleHere) {
    EXPECT_EQ(std::strtod("87.997166", nullptr), 0x1.5ffd19157abb9p+6);
    EXPECT_EQ(ParseNumber("87.997166"), std::nextafter(87.997166, 0.0));
}

// The double rounding may move a canonical decimal of up to 17 digits by at most one unit in
// the last place from the correctly rounded double.
TEST(ParseNumberAccuracy, CanonicalDecimalsLandWithinOneUlpOfStrtod) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-330, 310);
    std::uniform_int_distribution<int> length(1, 17);
    for (int i = 0; i < 200000; ++i) {
        std::string digits = std::to_string(random() % 9 + 1);
        for (int n = length(random); n > 1; --n) digits += static_cast<char>('0' + random() % 10);
        const std::string text =
            digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent(random));
        const double expected = std::strtod(text.c_str(), nullptr);
        const double value = ParseNumber(text);
        const bool sameOrNeighbour = value == expected || value == std::nextafter(expected, kInf) ||
                                     value == std::nextafter(expected, -kInf);
        ASSERT_TRUE(sameOrNeighbour) << text << " read " << value << " expected " << expected;
    }
}

// How much of a text the reader reads: a front end marks the rest as ignored.
TEST(ReadNumberPrefix, ReadsThroughTheNumbersLastCharacter) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"12", 2},    {" 12 ", 3}, {"12,5", 2}, {"4k7", 1},          {"0.5A", 3}, {"1 000", 1},
        {"100u", 3},  {"1e5x", 3}, {"1e", 2},   {"1E+", 3},          {".5", 2},   {".", 0},
        {"", 0},      {"abc", 0},  {"-", 0},    {"- 5", 0},          {"+INF", 4}, {"+INFINITY", 4},
        {"-NAN!", 4}, {"INF", 0},  {"0x10", 1}, {"-0.000e5000", 11},
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(ReadNumberPrefix(text).length, length) << '"' << text << '"';
    }
}

// The read part alone gives the same value as the whole text, bit for bit.
TEST(ReadNumberPrefix, TheReadPartAloneGivesTheSameValue) {
    std::mt19937_64 random(20261216);
    constexpr std::string_view kAlphabet = "0123456789.eE+-, kuAVN\t";
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        for (int n = static_cast<int>(random() % 12); n > 0; --n) {
            text += kAlphabet[random() % kAlphabet.size()];
        }
        const NumberPrefix prefix = ReadNumberPrefix(text);
        ASSERT_LE(prefix.length, text.size()) << text;
        const double whole = ParseNumber(text);
        const double part = ParseNumber(text.substr(0, prefix.length));
        ASSERT_EQ(BitCast<std::uint64_t>(prefix.value), BitCast<std::uint64_t>(whole))
            << '"' << text << '"';
        if (prefix.length > 0) {
            ASSERT_EQ(BitCast<std::uint64_t>(part), BitCast<std::uint64_t>(whole))
                << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace corvalen
