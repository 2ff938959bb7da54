// SPDX-License-Identifier: MIT
// Tests of sweep command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/process.h"

namespace corvalen {
namespace {

using test::RunCli;

std::vector<nlohmann::json> JsonRows(const std::string& text) {
    std::vector<nlohmann::json> rows;
    for (const std::string& line : test::Lines(text)) rows.push_back(nlohmann::json::parse(line));
    return rows;
}

// One converter over its input range: each point is what the design's analysis gives at that
// highest input, with the same standard parts.
TEST(CorvalenCliSweep, EachPointIsTheConverterAsBuiltAtThatInput) {
    const std::string design = "step-down --vin 12 --vout 5 --vsat 1 --vf 0.4 --iout 300";
    const auto sweep = RunCli("sweep " + design + " --over vin=12:20:4");
    ASSERT_EQ(sweep.exitCode, 0) << sweep.err;
    const auto rows = JsonRows(sweep.out);
    ASSERT_EQ(rows.size(), 3U);
    for (const auto& row : rows) {
        const double vin = row["Vin"];
        const auto single = nlohmann::json::parse(
            RunCli(design + " --json --vin-max " + std::to_string(static_cast<int>(vin))).out);
        for (const char* key : {"Freq", "Toff", "switch_peak", "diode_average", "chip_power"}) {
            EXPECT_EQ(row[key], single["as_built"]["at_vin_max"][key]) << key << " at " << vin;
        }
        EXPECT_EQ(row["Iout"], 300.0);
    }

    const auto csv =
        test::Lines(RunCli("sweep " + design + " --over iout=100mA:0.3A:100mA --csv").out);
    ASSERT_EQ(csv.size(), 4U);
    EXPECT_TRUE(csv[0].starts_with("point,Iout,regulates,Vin,Freq,")) << csv[0];
    EXPECT_TRUE(csv[3].starts_with("3,300,true,12,")) << csv[3];
}

TEST(CorvalenCliSweep, ARangeThatCannotBeSweptIsAUsageError) {
    for (const char* over :
         {"vin=20:12:1", "vin=12:20:0", "vin=2:20:1", "volts=1:2:1", "vin=12:20", "iout=50:x:10"}) {
        const auto outcome = RunCli(std::string("sweep step-up --vout 12 --over ") + over);
        EXPECT_EQ(outcome.exitCode, 2) << over;
        EXPECT_NE(outcome.err.find("--over"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "") << over;
    }
}

}  // namespace
}  // namespace corvalen
