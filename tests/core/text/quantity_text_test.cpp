// SPDX-License-Identifier: MIT
// Tests of core/text/quantity_text.h.
#include "core/text/quantity_text.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/parse_number.h"
#include "tests/support/bits.h"

namespace corvalen {
namespace {

struct QuantityCase {
    const char* text;
    QuantityUnit unit;
    // The field text it reads as, or the problem and where the unreadable part starts.
    const char* fieldText;
    QuantityProblem problem = QuantityProblem::None;
    std::size_t position = 0;
};

TEST(ReadQuantity, ReadsNumbersPrefixesUnitsAndResistorCodesAndRefusesTheRest) {
    using enum QuantityProblem;
    const std::vector<QuantityCase> cases{
        // Plain numbers in the window's syntax, in the field's unit.
        {"500", kMilliAmp, "500"},
        {" 12.5 ", kVolt, "12.5"},
        {"-12", kVolt, "-12"},
        {"1e3", kMilliAmp, "1e3"},
        {".5", kVolt, "0.5"},
        {"+INF", kVolt, "+INF"},
        {"-NAN", kVolt, "-NAN"},
        // Prefixes and units, with or without a space.
        {"500mA", kMilliAmp, "500"},
        {"0.5A", kMilliAmp, "500"},
        {"0.50 A", kMilliAmp, "500"},
        {"2.5e-1A", kMilliAmp, "2500e-1"},
        {"470p", kPicoFarad, "470"},
        {"0.47nF", kPicoFarad, "470"},
        {"1uF", kPicoFarad, "1000000"},
        {"1\xC2\xB5"
         "F",
         kPicoFarad, "1000000"},
        {"1\xCE\xBC"
         "F",
         kPicoFarad, "1000000"},
        {"100mV", kMilliVolt, "100"},
        {"0.1V", kMilliVolt, "100"},
        {"0.1 V", kMilliVolt, "100"},
        {"12V", kVolt, "12"},
        {"5000 mV", kVolt, "5"},
        {"4.7k", kKiloOhm, "4.7"},
        {"4700", kKiloOhm, "4700"},
        {"4700Ohm", kKiloOhm, "4.7"},
        {"4.7 kohm", kKiloOhm, "4.7"},
        {"1M\xCE\xA9", kKiloOhm, "1000"},
        {"100u", kMicroHenry, "100"},
        {"100uH", kMicroHenry, "100"},
        {"1mH", kMicroHenry, "1000"},
        {"m", kVolt, "", NoNumber, 0},
        // The resistor code: the prefix stands for the point.
        {"4k7", kKiloOhm, "4.7"},
        {"4k7Ohm", kKiloOhm, "4.7"},
        {"1M5", kKiloOhm, "1500"},
        {"4n7", kPicoFarad, "4700"},
        {"-4k7", kKiloOhm, "-4.7"},
        {"4.7k1", kKiloOhm, "", UnknownSuffix, 3},
        {"4k7k", kKiloOhm, "", UnknownSuffix, 1},
        // Refusals.
        {"", kVolt, "", Empty},
        {"  ", kVolt, "", Empty},
        {"V", kVolt, "", NoNumber, 0},
        {"  abc", kVolt, "", NoNumber, 2},
        {"12,5", kMilliAmp, "", DecimalComma, 2},
        {"0,4", kVolt, "", DecimalComma, 1},
        {"12,", kVolt, "", UnknownSuffix, 2},
        {"12x", kVolt, "", UnknownSuffix, 2},
        {"12 V x", kVolt, "", UnknownSuffix, 3},
        {"100u", kVolt, "0.0001"},
        {"100uF", kVolt, "", UnknownSuffix, 3},
        {"0.5mAh", kMilliAmp, "", UnknownSuffix, 3},
        {"4.7n", kKiloOhm, "0.0000000000047"},
        {"12 K", kKiloOhm, "", UnknownSuffix, 3},
        {"1e3e3", kVolt, "", UnknownSuffix, 3},
    };
    for (const QuantityCase& c : cases) {
        const QuantityReading reading = ReadQuantity(c.text, c.unit);
        EXPECT_EQ(reading.problem, c.problem) << '"' << c.text << '"';
        if (c.problem == QuantityProblem::None) {
            EXPECT_EQ(reading.fieldText, c.fieldText) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(reading.position, c.position) << '"' << c.text << '"';
        }
    }
}

// A number with its point placed `point` digits into `digits`, zeros added where it falls
// outside them; independent of MoveDecimalPoint, which it checks.
std::string WithPoint(const std::string& digits, int point) {
    constexpr std::ptrdiff_t kPadding = 40;
    std::string padded(kPadding, '0');
    padded += digits;
    padded.append(kPadding, '0');
    const auto split = static_cast<std::size_t>(kPadding + point);
    return padded.substr(0, split) + "." + padded.substr(split);
}

TEST(ReadQuantity, APrefixedTextReadsBitForBitAsTheFieldTextAPersonWrites) {
    constexpr std::array<std::pair<const char*, int>, 9> kPrefixes{{{"p", -12},
                                                                    {"n", -9},
                                                                    {"u", -6},
                                                                    {"\xC2\xB5", -6},
                                                                    {"m", -3},
                                                                    {"", 0},
                                                                    {"k", 3},
                                                                    {"M", 6},
                                                                    {"", 0}}};
    constexpr std::array<QuantityUnit, 5> kUnits{kVolt, kMilliVolt, kMilliAmp, kPicoFarad,
                                                 kKiloOhm};
    std::mt19937_64 random(20261215);
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int i = 0; i < 20000; ++i) {
        // The field text: digits without a leading or trailing zero, a point somewhere in or
        // beside them, sometimes a sign and an exponent.
        std::string digits;
        const int length = uniform(1, 24);
        for (int d = 0; d < length; ++d) {
            const bool edge = d == 0 || d == length - 1;
            digits += static_cast<char>('0' + uniform(edge ? 1 : 0, 9));
        }
        const int point = uniform(0, length);
        std::string field = point == 0 ? "0" : digits.substr(0, static_cast<std::size_t>(point));
        if (point < length) field += "." + digits.substr(static_cast<std::size_t>(point));
        const std::string sign = uniform(0, 3) == 0 ? "-" : "";
        const std::string exponent =
            uniform(0, 2) == 0 ? "e" + std::to_string(uniform(-4940, 4940)) : "";
        const auto& [prefix, power] = kPrefixes[static_cast<std::size_t>(uniform(0, 8))];
        const QuantityUnit& unit = kUnits[static_cast<std::size_t>(uniform(0, 4))];
        const std::string unitText = uniform(0, 1) == 0 ? std::string(unit.symbol) : "";

        // A bare number is in the field's unit already.
        const bool bare = std::string_view(prefix).empty() && unitText.empty();
        const int places = bare ? 0 : power - unit.fieldPower;
        std::string typed = sign;
        typed += WithPoint(digits, point - places);
        typed += exponent;
        typed += prefix;
        typed += unitText;
        const QuantityReading reading = ReadQuantity(typed, unit);
        ASSERT_EQ(reading.problem, QuantityProblem::None) << typed;
        field.insert(0, sign);
        field += exponent;
        ASSERT_EQ(test::Bits(ParseNumber(reading.fieldText)), test::Bits(ParseNumber(field)))
            << typed << " read as " << reading.fieldText << ", field text " << field;
    }
}

}  // namespace
}  // namespace corvalen
