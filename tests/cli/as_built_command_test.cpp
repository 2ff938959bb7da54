// SPDX-License-Identifier: MIT
// Tests of as built command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/process.h"

namespace corvalen {
namespace {

using test::RunCli;

// A design as a user types it, and the one piece of advice it must give (or must not give).
struct AdviceCase {
    const char* arguments;
    const char* code;
    const char* severity;  // empty: the advice must be absent
    const char* words;     // part of its message
};

const nlohmann::json* FindAdvice(const nlohmann::json& design, const std::string& code) {
    for (const auto& advice : design["advice"]) {
        if (advice["code"] == code) return &advice;
    }
    return nullptr;
}

class AsBuiltAdvice : public testing::TestWithParam<AdviceCase> {};

TEST_P(AsBuiltAdvice, GivesTheAnswerForTheConverterAsBuilt) {
    const AdviceCase& c = GetParam();
    const auto outcome = RunCli(std::string(c.arguments) + " --json");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto design = nlohmann::json::parse(outcome.out);
    const nlohmann::json* advice = FindAdvice(design, c.code);
    if (std::string(c.severity).empty()) {
        EXPECT_EQ(advice, nullptr) << (advice ? (*advice)["message"].dump() : "");
        return;
    }
    ASSERT_NE(advice, nullptr) << outcome.out;
    EXPECT_EQ((*advice)["severity"], c.severity);
    EXPECT_NE((*advice)["message"].get<std::string>().find(c.words), std::string::npos)
        << (*advice)["message"];
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AsBuiltAdvice,
    testing::Values(
        // The standard CT of 100 pF runs faster than the 110 pF typed.
        AdviceCase{"step-down --vin 19 --vout 5 --vf 0 --vsat 0 --ct 110", "frequency-high",
                   "error", "105.26 kHz with CT 100 pF"},
        // The standard Rsc of 0.22 Ohm, not the computed 0.2333, sets the limit.
        AdviceCase{"step-down --iout 642.85", "current-limit-high", "warning", "1591 mA"},
        // At Vin(max) the step-down's diode conducts longer.
        AdviceCase{"step-down --vin 12 --vin-max 30 --vout 5 --vf 0.4 --vsat 1 --iout 1300",
                   "diode-current", "error", "1061 mA on average at Vin 30.00 V"},
        AdviceCase{"step-down --vin 12 --vin-max 30 --vout 5 --vf 0.4 --vsat 1 --iout 1300",
                   "package-dissipation", "error", "above the SOIC-8's 0.50 W"},
        AdviceCase{"step-up --vin 5 --vout 12 --iout 100 --vin-max 15", "no-duty-cycle", "error",
                   "at Vin(max) 15.00 V"},
        // At a limit is not above it.
        AdviceCase{"step-down --vin 5 --vout 4.2 --vsat 0.2 --vf 0.3", "duty-ratio", "warning",
                   "7.50, above the oscillator's guaranteed ratio"},
        // A step-up whose off-time is long but present has a duty cycle.
        AdviceCase{"step-up --vin 5 --vout 5 --vf 1e-17", "no-duty-cycle", "", ""},
        AdviceCase{"step-up --vin 5 --vout 5 --vf 1e-17", "frequency-low", "warning",
                   "below the 100 Hz"},
        // The window's start-up Vsat is far below the emitter follower's.
        AdviceCase{"step-down", "vsat-optimistic", "warning", "1.0 V typical"},
        // Two significant digits, rounded down: 10 mV / 6000 mA = 0.00166 Ohm.
        AdviceCase{"step-down --vrip 10 --iout 3000", "capacitor-esr", "information",
                   "= 0.0016 Ohm"},
        // An inductor the user has, too small for the on-time of the CT used.
        AdviceCase{"step-up --vin 5 --vout 12 --iout 100 --ct 520 --use-l 120",
                   "inductor-below-minimum", "error",
                   "below the 129.02 uH that the on-time of CT 560 pF"},
        AdviceCase{"step-up --vin 5 --vout 12 --iout 100 --use-ct 1000 --use-co 100",
                   "capacitor-below-minimum", "error", "of CT 1000 pF"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(AsBuiltCommand, TheSuggestedPartsAreThoseOfTheStandardCtsOnTime) {
    // CT 520 pF rounds to 560, whose on-time needs 129.02 uH: 150, not 120.
    const auto design =
        nlohmann::json::parse(RunCli("step-up --vin 5 --vout 12 --iout 100 --ct 520 --json").out);
    EXPECT_EQ(design["preferred"]["CT"]["value"], 560.0);
    EXPECT_EQ(design["preferred"]["L"]["value"], 150.0);
    EXPECT_NEAR(design["as_built"]["at_vin_min"]["Lmin"].get<double>(), 129.02, 0.005);

    // A computed 100 uH that rounding noise puts a hair above 100 stays 100.
    const auto exact = nlohmann::json::parse(
        RunCli("step-down --vin 27.3 --vout 24 --vsat 0.7 --vf 0.4 --ct 560 --iout 182 --json")
            .out);
    EXPECT_EQ(exact["preferred"]["L"]["value"], 100.0);
}

TEST(AsBuiltCommand, BothEndsAndTheRatingsAreReportedWithTheirInput) {
    const auto outcome =
        RunCli("step-down --vin 12 --vin-max 30 --vout 5 --vf 0.4 --vsat 1 --iout 300 --json");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto built = nlohmann::json::parse(outcome.out)["as_built"];
    EXPECT_EQ(built["at_vin_min"]["Vin"], 12.0);
    EXPECT_EQ(built["at_vin_max"]["Vin"], 30.0);
    EXPECT_EQ(built["ratings"]["switch_voltage"]["vin"], 30.0);
    EXPECT_EQ(built["ratings"]["switch_voltage"]["value"], 30.4);
    EXPECT_EQ(built["ratings"]["switch_peak"]["value"], built["at_vin_max"]["switch_peak"]);
    EXPECT_EQ(built["ratings"]["inductor_saturation"], built["current_limit_high"]);
    EXPECT_LT(built["at_vin_max"]["Freq"].get<double>(), built["at_vin_min"]["Freq"].get<double>());

    const auto text = RunCli("step-down --vin 12 --vin-max 30 --vout 5 --vsat 1 --iout 300").out;
    EXPECT_NE(text.find("                              Vin(min)    Vin(max)\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Vin (V)                          12.00       30.00\n"), std::string::npos)
        << text;
}

TEST(AsBuiltCommand, APartThatIsNoPositiveNumberIsRefused) {
    for (const char* arguments :
         {"step-down --use-l 0", "step-down --use-co=-1", "step-down --use-rsc x",
          "step-down --use-ct 50", "step-down --use-r1r2 10,abc"}) {
        const auto outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 1) << arguments;
        EXPECT_NE(outcome.err.find("--use-"), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(RunCli("step-down --use-r1r2 10").exitCode, 2);
}

}  // namespace
}  // namespace corvalen
