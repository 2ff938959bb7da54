// SPDX-License-Identifier: MIT
// Tests of command.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "service/report_json.h"
#include "tests/cli/process.h"
#include "tests/support/bits.h"

namespace corvalen {
namespace {

using test::Lines;
using test::RunCli;

using test::Bits;

// The window's tables: the shown texts and the stored doubles of the three designs.
struct WindowTable {
    const char* name;
    const char* arguments;
    const char* topology;
    std::vector<std::string> shown;  // Freq, Ton, Toff, L, CO, Rsc, R2
    std::vector<double> stored;      // the same and Ipk
};

const std::vector<WindowTable>& Tables() {
    static const std::vector<WindowTable> tables{
        {"StepDownAtStartUp",
         "step-down",
         "step-down",
         {"43.43", "12.50", "10.53", "60.00", "287.83", "0.30", "30.00"},
         {43.42857142857143, 12.499999999999998, 10.526315789473683, 59.99999999999999,
          287.82894736842104, 0.3, 30.0, 1000.0}},
        {"StepUpFiveToTwelve",
         "step-up --vin 5 --vout 12",
         "step-up",
         {"49.28", "12.50", "7.79", "23.04", "562.50", "0.12", "86.00"},
         {49.28000000000001, 12.499999999999998, 7.792207792207791, 23.04, 562.4999999999999,
          0.11520000000000001, 86.0, 2604.1666666666665}},
        {"InverterFiveToMinusTwelve",
         "inverter --vin 5 --vout -12",
         "inverter",
         {"58.06", "12.50", "4.72", "16.46", "562.50", "0.08", "86.00"},
         {58.057142857142864, 12.499999999999998, 4.724409448818897, 16.457142857142856,
          562.4999999999999, 0.0822857142857143, 86.0, 3645.833333333333}},
    };
    return tables;
}

constexpr std::array<std::string_view, 7> kCaptions{"Freq.(KHz)", "Ton(us)", "Toff(us)", "L(uH)",
                                                    "CO(uF)",     "Rsc(om)", "R2(Kom)"};

TEST(CorvalenCli, TextShowsTheWindowsResultsUnderItsCaptionsThenPartsThenAdvice) {
    for (const WindowTable& table : Tables()) {
        const auto outcome = RunCli(table.arguments);
        EXPECT_EQ(outcome.exitCode, 0) << table.name;
        EXPECT_EQ(outcome.err, "") << table.name;
        const auto lines = Lines(outcome.out);
        ASSERT_GT(lines.size(), 18U) << outcome.out;
        for (std::size_t i = 0; i < kCaptions.size(); ++i) {
            EXPECT_EQ(lines[i], std::string(kCaptions[i]) + " " + table.shown[i]) << table.name;
        }
        EXPECT_EQ(lines[7], "");
        EXPECT_EQ(lines[8], "Standard values");
        const auto advice = std::find(lines.begin(), lines.end(), "Advice");
        ASSERT_NE(advice, lines.end()) << outcome.out;
        // Errors, then warnings, then information.
        std::vector<int> ranks;
        // The advice ends where the analysis as built begins, after an empty line.
        const auto adviceEnd = std::find(advice, lines.end(), "");
        ASSERT_NE(adviceEnd, lines.end()) << outcome.out;
        EXPECT_TRUE(adviceEnd[1].starts_with("As built with CT 470 L ")) << outcome.out;
        for (auto line = advice + 1; line != adviceEnd; ++line) {
            ranks.push_back(line->starts_with("error ")         ? 0
                            : line->starts_with("warning ")     ? 1
                            : line->starts_with("information ") ? 2
                                                                : 3);
        }
        EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << outcome.out;
        EXPECT_EQ(std::count(ranks.begin(), ranks.end(), 3), 0) << outcome.out;
    }
}

TEST(CorvalenCli, TextOfTheStepUpNamesItsPartsAndTheSwitchRating) {
    const auto lines = Lines(RunCli("step-up --vin 5 --vout 12").out);
    const std::vector<std::string> parts(lines.begin() + 9, lines.begin() + 15);
    EXPECT_EQ(parts, (std::vector<std::string>{
                         // Chosen for the on-time of the standard CT, 470 pF.
                         "L(uH) 22 (E12 up, +1.6 %)",
                         "CO(uF) 680 (E6 up, +28.6 %)",
                         "Rsc(om) 0.11 (E24 down, -4.5 %)",
                         "R2(Kom) 86.6 (E96 nearest, +0.7 %)",
                         "CT (pF) 470 (E12 nearest, -6.0 %)",
                         "R1/R2(Kom) 15 / 130 (E24 pair): Vout 12.08 V (+0.7 %)",
                     }));
    EXPECT_TRUE(lines[17].starts_with("error switch-current: The switch peak current of 2604 mA"))
        << lines[17];
    EXPECT_NE(lines[17].find("1.5 A"), std::string::npos);
}

TEST(CorvalenCli, JsonHoldsTheShownTextsAndTheStoredValuesBitForBit) {
    for (const WindowTable& table : Tables()) {
        const auto outcome = RunCli(std::string(table.arguments) + " --json");
        ASSERT_EQ(outcome.exitCode, 0) << table.name;
        const auto json = nlohmann::json::parse(outcome.out);
        EXPECT_EQ(json.at("topology"), table.topology);
        const std::vector<std::string> keys{"Freq", "Ton", "Toff", "L", "CO", "Rsc", "R2", "Ipk"};
        ASSERT_EQ(json.at("results").size(), 7U);
        ASSERT_EQ(json.at("values").size(), 8U);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i < 7) {
                EXPECT_EQ(json["results"].at(keys[i]), table.shown[i]) << keys[i];
            }
            EXPECT_EQ(Bits(json["values"].at(keys[i]).get<double>()), Bits(table.stored[i]))
                << table.name << " " << keys[i];
        }
        for (const char* part : {"L", "CO", "Rsc", "R2", "CT", "R1R2"}) {
            EXPECT_TRUE(json.at("preferred").contains(part)) << part;
        }
        for (const auto& advice : json.at("advice")) {
            EXPECT_TRUE(advice.at("severity") == "error" || advice.at("severity") == "warning" ||
                        advice.at("severity") == "information");
            EXPECT_FALSE(advice.at("code").get<std::string>().empty());
            EXPECT_FALSE(advice.at("message").get<std::string>().empty());
        }
    }
    const auto stepUp = nlohmann::json::parse(RunCli("step-up --vin 5 --vout 12 --json").out);
    EXPECT_EQ(stepUp["advice"][0]["severity"], "error");
    EXPECT_EQ(stepUp["advice"][0]["code"], "switch-current");
    EXPECT_EQ(stepUp["preferred"]["Rsc"]["value"], 0.11);
    EXPECT_EQ(stepUp["preferred"]["Rsc"]["rounding"], "down");
}

TEST(CorvalenCli, ValuesThatJsonNumbersCannotHoldAreTheWindowsTexts) {
    const auto written = [](double value) {
        std::string text;
        JsonWriter json(text);
        WriteJsonValue(json, value);
        return text;
    };
    EXPECT_EQ(written(std::numeric_limits<double>::infinity()), "\"+INF\"");
    EXPECT_EQ(written(-std::numeric_limits<double>::infinity()), "\"-INF\"");
    EXPECT_EQ(written(std::numeric_limits<double>::quiet_NaN()), "\"+NAN\"");
    EXPECT_EQ(written(-0.0), "-0.0");
}

struct RangeCase {
    const char* arguments;
    const char* message;  // without the window's words, which follow it
};

TEST(CorvalenCli, TheFirstFieldOutOfRangeInReadingOrderIsNamedWithItsRangeAndExitCodeOne) {
    // Each case breaks its field and a later one too; the earlier one is reported.
    const std::vector<RangeCase> cases{
        {"step-down --vin 2 --r1 0", "--vin 2 is outside 3 to 35 V for the step-down"},
        {"step-down --vout 11 --ct 1", "--vout 11 is outside 3 to 10 V for the step-down"},
        {"step-down --vrip 5 --vf 2", "--vrip 5 is outside 10 to 500 mV for the step-down"},
        {"step-down --vf 1.5 --vsat 2", "--vf 1.5 is outside 0 to 1 V for the step-down"},
        {"step-down --vsat=-1e-300 --ct 1e5",
         "--vsat -1e-300 is outside 0 to 1 V for the step-down"},
        {"step-down --ct 1e5 --iout 5000",
         "--ct 1e5 (1e+05 pF) is outside 100 to 10000 pF for the step-down"},
        {"step-down --iout 49 --r1 0", "--iout 49 is outside 50 to 3000 mA for the step-down"},
        {"step-down --r1 1001", "--r1 1001 is outside 0.1 to 1000 kOhm for the step-down"},
        {"step-up", "--vout 5 is outside 10 to 35 V for the step-up"},
        {"step-up --vin 3 --vout 40", "--vout 40 is outside 3 to 35 V for the step-up"},
        {"inverter --vout=-36", "--vout -36 is outside -35 to -3 V for the inverter"},
        // No off-time: the window refuses this step-down on Vout after reading every field.
        {"step-down --vout 10",
         "--vout 10 leaves the step-down no off-time: it must stay below Vin - Vsat"},
        // The highest input lies from Vin to the chip's 40 V.
        {"step-down --vin-max 9", "--vin-max 9 is outside 10 to 40 V"},
        {"step-down --vin-max=+INF", "--vin-max +INF is outside 10 to 40 V"},
        {"step-down --vin-max 41", "--vin-max 41 is outside 10 to 40 V"},
    };
    for (const RangeCase& c : cases) {
        const auto outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
        EXPECT_EQ(outcome.err,
                  "corvalen-cli: " + std::string(c.message) + " (Invalid Paramater !)\n")
            << c.arguments;
    }
}

TEST(CorvalenCli, AFaultPrintsTheErrorBoxTextWithExitCodeThree) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"step-up --vin 5 --vout 5 --vf 0", "Floating point division by zero."},
        {"step-up --vin 5 --vout 5 --vf 1e-19", "Floating point division by zero."},
        {"step-down --vrip=+NAN", "Invalid floating point operation."},
        {"step-down --vin-max=-NAN", "Invalid floating point operation."},
    };
    for (const auto& [arguments, message] : cases) {
        const auto outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 3) << arguments;
        EXPECT_EQ(outcome.out, "") << arguments;
        EXPECT_EQ(outcome.err, "corvalen-cli: " + std::string(message) + "\n") << arguments;
    }
}

// A part whose waveforms or sweep overflow: every output that shows them faults, with the fault's
// message and, for JSON, its error object; the text, which shows neither, is computed. A sweep
// writes its points as it goes: those before the point that faults, then the fault.
TEST(CorvalenCli, AFaultInWhatAnOutputShowsIsThatOutputsFault) {
    constexpr const char* kTinyCo = "step-up --vin 5 --vout 12 --use-co 1e-308";
    // At 5 V the on-time just stays within the double range; at 40 V it does not.
    constexpr const char* kTinyL = "sweep step-down --vin 12 --vout 5 --use-l 1e-303";
    struct Case {
        std::string arguments;
        bool json;          // the fault's object ends standard output
        std::size_t lines;  // of standard output before it
    };
    const std::vector<Case> cases{
        {std::string(kTinyCo) + " --json", true, 0},
        {std::string("report ") + kTinyCo, false, 0},
        {std::string(kTinyL) + " --over vin=7:40:1", true, 0},
        {std::string(kTinyL) + " --over vin=7:40:1 --csv", false, 1},
        {std::string(kTinyL) + " --over vin=7:40:1 --csv --json", true, 1},
    };
    for (const Case& c : cases) {
        const auto outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, 3) << c.arguments;
        EXPECT_EQ(outcome.err, "corvalen-cli: Floating point overflow.\n") << c.arguments;
        std::vector<std::string> lines;
        std::istringstream read(outcome.out);
        for (std::string line; std::getline(read, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), c.lines + (c.json ? 1 : 0)) << c.arguments;
        if (c.json) {
            EXPECT_EQ(nlohmann::json::parse(lines.back())["error"]["message"],
                      "Floating point overflow.")
                << c.arguments;
        }
    }
    EXPECT_EQ(RunCli(kTinyCo).exitCode, 0);
    EXPECT_EQ(RunCli("step-down --vin 12 --vout 5 --use-l 1e-303").exitCode, 0);
}

TEST(CorvalenCli, UsageErrorsExitWithTwo) {
    for (const char* arguments :
         {"", "buck", "step-down --vinn 5", "step-down --vin", "batch --jsn", "step-down extra"}) {
        const auto outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments;
        EXPECT_EQ(outcome.out, "") << arguments;
        EXPECT_NE(outcome.err, "") << arguments;
    }
    const auto help = RunCli("step-up --help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--vin-max"), std::string::npos);
}

TEST(CorvalenCli, LenientOptionTextsAreReadLikeTheWindowsFields) {
    // With --lenient: trailing text ignored, leading blanks skipped, an empty VF reads as zero.
    const auto typed =
        RunCli("step-down --lenient --vin '10 Volts' --vout ' 5' --iout '500 mA' --vf '' --json");
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    const auto plain = RunCli("step-down --vf 0 --json");
    EXPECT_EQ(nlohmann::json::parse(typed.out)["values"],
              nlohmann::json::parse(plain.out)["values"]);
}

}  // namespace
}  // namespace corvalen
