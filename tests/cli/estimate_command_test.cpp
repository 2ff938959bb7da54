#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "process.h"

namespace corvalen {
namespace {

using test::RunCli;

nlohmann::json Design(const std::string& arguments) {
    const auto outcome = RunCli(arguments + " --json");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return nlohmann::json::parse(outcome.out);
}

// The inductor's resistance adds its loss and lowers the efficiency; without it the loss is
// null, not zero.
TEST(CorvalenCliEstimate, TheInductorsResistanceAddsItsLoss) {
    const auto without = Design("step-down --vin 12 --vout 5 --vin-max 16");
    const auto with = Design("step-down --vin 12 --vout 5 --vin-max 16 --l-dcr 0.25");
    for (const char* end : {"at_vin_min", "at_vin_max"}) {
        const auto& a = without["losses"][end];
        const auto& b = with["losses"][end];
        EXPECT_TRUE(a["inductor"].is_null());
        const double rms = b["currents"]["inductor_rms"].get<double>() / 1000;
        EXPECT_NEAR(b["inductor"].get<double>(), rms * rms * 0.25, 1e-12);
        EXPECT_NEAR(b["total"].get<double>(),
                    a["total"].get<double>() + b["inductor"].get<double>(), 1e-12);
        EXPECT_LT(b["efficiency"].get<double>(), a["efficiency"].get<double>());
    }
    EXPECT_EQ(with["losses"]["inductor_resistance"], 0.25);
}

TEST(CorvalenCliEstimate, RefusesAnInductorResistanceThatIsNotAPositiveNumber) {
    for (const char* text : {"0", "-1", "abc", "1x"}) {
        const auto outcome = RunCli(std::string("step-up --vin 5 --vout 12 --l-dcr ") + text);
        EXPECT_EQ(outcome.exitCode, 1) << text;
        EXPECT_NE(outcome.err.find("l_dcr"), std::string::npos) << outcome.err;
    }
}

// A step-up whose Vin(max) reaches its output: that end has no losses, waveforms or input
// capacitor, and says so instead of writing not-a-number texts.
TEST(CorvalenCliEstimate, AnEndThatDoesNotRegulateHasNoEstimate) {
    const auto design = Design("step-up --vin 5 --vout 12 --vin-max 13");
    EXPECT_EQ(design["losses"]["at_vin_max"]["regulates"], false);
    EXPECT_FALSE(design["losses"]["at_vin_max"].contains("efficiency"));
    EXPECT_EQ(design["input_capacitor"]["at_vin_max"]["regulates"], false);
    EXPECT_TRUE(design["waveforms"]["at_vin_max"].is_null());
    EXPECT_EQ(design["losses"]["at_vin_min"]["regulates"], true);
    EXPECT_EQ(design["waveforms"]["at_vin_min"]["curves"].size(), 5U);
    // The typed 0.2 V Vsat is below the forced-beta switch's typical 0.45 V.
    EXPECT_EQ(design["losses"]["typical_vsat"]["Vsat"], 0.45);
}

// Batch rows carry the losses and take the inductor's resistance as a column; the waveforms
// only on request.
TEST(CorvalenCliEstimate, BatchRowsLeaveTheWaveformsOutUnlessAsked) {
    const std::string input = "topology,vin,vout,l_dcr\nstep-up,5,12,0.1\nstep-up,5,12,\n";
    for (const bool asked : {false, true}) {
        const auto outcome = RunCli(asked ? "batch --waveforms" : "batch", input);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        const auto lines = test::Lines(outcome.out);
        ASSERT_EQ(lines.size(), 2U);
        const auto first = nlohmann::json::parse(lines[0]);
        const auto second = nlohmann::json::parse(lines[1]);
        EXPECT_EQ(first["losses"]["inductor_resistance"], 0.1);
        EXPECT_TRUE(second["losses"]["inductor_resistance"].is_null());
        EXPECT_EQ(first.contains("waveforms"), asked);
        EXPECT_TRUE(first.contains("input_capacitor"));
    }
}

}  // namespace
}  // namespace corvalen
