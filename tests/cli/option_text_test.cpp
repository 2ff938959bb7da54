// SPDX-License-Identifier: MIT
// The texts an option takes: a number, an SI prefix, the unit, a resistor code; what each
// reads as, or why it is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "service/quantity_options.h"
#include "tests/cli/process.h"

namespace corvalen {
namespace {

using test::RunCli;

struct AcceptedText {
    const char* option;
    const char* text;
    const char* plain;  // the text in the option's own unit that gives the same bits
};

TEST(CorvalenCliOptionTexts, PrefixesUnitsAndResistorCodesReadAsTheirPlainNumberBitForBit) {
    const std::vector<AcceptedText> cases{
        {"--iout", "500mA", "500"}, {"--iout", "0.5A", "500"},   {"--iout", "0.25 A", "250"},
        {"--ct", "470p", "470"},    {"--ct", "0.47nF", "470"},   {"--ct", "1n", "1000"},
        {"--vrip", "100mV", "100"}, {"--vrip", "0.1V", "100"},   {"--vrip", "50", "50"},
        {"--r1", "4.7k", "4.7"},    {"--r1", "4k7", "4.7"},      {"--r1", "4700 Ohm", "4.7"},
        {"--r1", "1M", "1000"},     {"--vin", "12 V", "12"},     {"--vin", "12000mV", "12"},
        {"--vf", "400m", "0.4"},    {"--vsat", " 0.3V ", "0.3"}, {"--vout", "5.0", "5"},
        {"--vin-max", "16V", "16"}, {"--vin", "1.2e1", "12"},
    };
    for (const AcceptedText& c : cases) {
        const std::string prefix = std::string("step-down --json ") + c.option + "=";
        const auto typed = RunCli(prefix + "'" + c.text + "'");
        const auto plain = RunCli(prefix + c.plain);
        ASSERT_EQ(typed.exitCode, 0) << c.option << " " << c.text << ": " << typed.err;
        ASSERT_EQ(plain.exitCode, 0) << c.option << " " << c.plain << ": " << plain.err;
        const auto typedJson = nlohmann::json::parse(typed.out);
        const auto plainJson = nlohmann::json::parse(plain.out);
        EXPECT_EQ(typedJson["values"], plainJson["values"]) << c.option << " " << c.text;
        EXPECT_EQ(typedJson["advice"], plainJson["advice"]) << c.option << " " << c.text;
    }
}

struct RefusedText {
    const char* option;
    const char* text;
    const char* message;  // after "corvalen-cli: "
};

TEST(CorvalenCliOptionTexts, AnythingElseIsRefusedNamingTheOptionItsUnitAndTheFault) {
    const std::vector<RefusedText> cases{
        {"--iout", "12,5", "--iout \"12,5\": not a number in mA (a decimal comma? write 12.5)"},
        {"--r1", "4,7", "--r1 \"4,7\": not a number in kOhm (a decimal comma? write 4.7)"},
        {"--vf", "0,4", "--vf \"0,4\": not a number in V (a decimal comma? write 0.4)"},
        {"--iout", "12x",
         "--iout \"12x\": not a number in mA (\"x\" is neither an SI prefix (p n u \xC2\xB5 m k "
         "M) nor A)"},
        {"--vin", "12 V DC",
         "--vin \"12 V DC\": not a number in V (\"V DC\" is neither an SI prefix (p n u \xC2\xB5 m "
         "k M) nor V)"},
        {"--ct", "100uH",
         "--ct \"100uH\": not a number in pF (\"uH\" is neither an SI prefix (p n u \xC2\xB5 m k "
         "M) "
         "nor F)"},
        {"--vin", "", "--vin \"\": not a number in V (empty)"},
        {"--vout", "five", "--vout \"five\": not a number in V"},
        // Read, but out of range: a prefix is not a unit to guess.
        {"--ct", "100u",
         "--ct 100u (1e+08 pF) is outside 100 to 10000 pF for the step-down (Invalid Paramater !)"},
        {"--r1", "4.7n",
         "--r1 4.7n (4.7e-12 kOhm) is outside 0.1 to 1000 kOhm for the step-down (Invalid "
         "Paramater !)"},
    };
    for (const RefusedText& c : cases) {
        const auto outcome = RunCli(std::string("step-down ") + c.option + " '" + c.text + "'");
        EXPECT_EQ(outcome.exitCode, 1) << c.option << " " << c.text;
        EXPECT_EQ(outcome.out, "") << c.option << " " << c.text;
        EXPECT_EQ(outcome.err, "corvalen-cli: " + std::string(c.message) + "\n");
    }
}

}  // namespace
}  // namespace corvalen
