#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace corvalen {
namespace {

using test::RunCli;

std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> objects;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        objects.push_back(nlohmann::json::parse(line));
    return objects;
}

TEST(CorvalenCliBatch, EveryRowGivesOneObjectInOrderAndFailuresGoOn) {
    const std::string input =
        "topology,vin,vout,vrip,vf,vsat,ct,iout,r1\n"
        "step-down,10,5,100,0.7,0.2,500,500,10\n"
        "step-up,5,12,100,0.7,0.2,500,500,10\n"
        "step-up,10,5,100,0.7,0.2,500,500,10\n"  // Vout below Vin
        "inverter,5,-12,100,0.7,0.2,500,500,10\n"
        "step-up,5,5,100,0,0.2,500,500,10\n"                   // division by zero
        "buck,10,5,100,0.7,0.2,500,500,10\n"                   // unknown topology
        "step-down,10,5\n"                                     // too few cells
        "step-down,\"10,5\",\"5\",100,0.7,0.2,500,500,10\r\n"  // quoted, CR LF
        "step-down,10,5,100,0.7,0.2,500,500,10\n";
    const auto outcome = RunCli("batch", input);
    EXPECT_EQ(outcome.exitCode, 3);  // the worst row: a fault
    EXPECT_EQ(outcome.err, "");
    const auto rows = JsonLines(outcome.out);
    ASSERT_EQ(rows.size(), 9U) << outcome.out;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].at("row"), i + 1);

    EXPECT_EQ(rows[0]["results"]["Freq"], "43.43");
    EXPECT_EQ(rows[1]["topology"], "step-up");
    EXPECT_EQ(rows[1]["results"]["Rsc"], "0.12");
    EXPECT_EQ(rows[1]["advice"][0]["code"], "switch-current");
    EXPECT_EQ(rows[2]["error"], "Invalid Paramater !");
    EXPECT_EQ(rows[2]["field"], "Vout");
    EXPECT_EQ(rows[2]["topology"], "step-up");
    EXPECT_FALSE(rows[2].contains("results"));
    EXPECT_EQ(rows[3]["results"]["Toff"], "4.72");
    EXPECT_EQ(rows[4]["error"], "Floating point division by zero.");
    EXPECT_FALSE(rows[4].contains("field"));
    EXPECT_EQ(rows[5]["error"], "unknown topology \"buck\"");
    EXPECT_EQ(rows[5]["field"], "topology");
    EXPECT_EQ(rows[6]["error"], "expected 9 cells, found 3");
    // "10,5" reads as 10, as the window reads it.
    EXPECT_EQ(rows[7]["values"], rows[0]["values"]);
    EXPECT_EQ(rows[8]["values"], rows[0]["values"]);
}

TEST(CorvalenCliBatch, TextsThatAreNotUtf8AreEchoedReplacedAndTheBatchGoesOn) {
    const auto outcome = RunCli("batch", "topology,vout\nbuck\xFF,5\nstep-up,12\n");
    EXPECT_EQ(outcome.exitCode, 2);
    const auto rows = JsonLines(outcome.out);
    ASSERT_EQ(rows.size(), 2U) << outcome.out;
    EXPECT_EQ(rows[0]["error"], "unknown topology \"buck\xEF\xBF\xBD\"");
    EXPECT_EQ(rows[1]["results"]["R2"], "86.00");
}

TEST(CorvalenCliBatch, MissingColumnsTakeTheStartUpTextsInAnyOrder) {
    const auto batch = RunCli("batch",
                              "vout , topology,vin_max,use_l\n12,step-up,,\n12,step-up,"
                              "13,\n12,step-up,,20\n12,step-up,45,\n");
    ASSERT_EQ(batch.exitCode, 1) << batch.err;
    const auto rows = JsonLines(batch.out);
    ASSERT_EQ(rows.size(), 4U);
    const auto single = nlohmann::json::parse(RunCli("step-up --vout 12 --json").out);
    EXPECT_EQ(rows[0]["values"], single["values"]);
    EXPECT_EQ(rows[0]["advice"], single["advice"]);
    EXPECT_EQ(rows[0]["as_built"], single["as_built"]);
    // The highest input voltage and the parts used reach the analysis and the advice only:
    // at 13 V the input passes Vout + VF.
    const auto codes = [](const nlohmann::json& row) {
        std::vector<std::string> found;
        for (const auto& advice : row["advice"]) found.push_back(advice["code"]);
        return found;
    };
    const auto has = [&codes](const nlohmann::json& row, const std::string& code) {
        const auto found = codes(row);
        return std::find(found.begin(), found.end(), code) != found.end();
    };
    EXPECT_EQ(rows[1]["values"], single["values"]);
    EXPECT_EQ(rows[1]["as_built"]["at_vin_max"]["Vin"], 13.0);
    EXPECT_TRUE(has(rows[1], "no-duty-cycle"));
    EXPECT_FALSE(has(rows[0], "no-duty-cycle"));
    EXPECT_EQ(rows[2]["as_built"]["parts"]["L"], 20.0);
    EXPECT_TRUE(has(rows[2], "inductor-below-minimum"));
    EXPECT_FALSE(has(rows[0], "inductor-below-minimum"));
    EXPECT_EQ(rows[3]["field"], "VinMax");

    const auto noTopology = JsonLines(RunCli("batch", "vin\n12\n").out);
    ASSERT_EQ(noTopology.size(), 1U);
    EXPECT_EQ(noTopology[0]["topology"], "step-down");
}

TEST(CorvalenCliBatch, CsvOutputQuotesWhatItMustAndKeepsEveryRow) {
    const auto outcome =
        RunCli("batch --csv", "topology,vin,vout\nstep-up,5,12\nstep-up,10,5\nboost,5,12\n");
    EXPECT_EQ(outcome.exitCode, 2);
    const auto lines = test::Lines(outcome.out);
    ASSERT_EQ(lines.size(), 4U) << outcome.out;
    EXPECT_EQ(lines[0],
              "row,topology,Freq,Ton,Toff,L,CO,Rsc,R2,errors,warnings,worst,switch_peak,"
              "switch_peak_vin,efficiency_vin_min,efficiency_vin_max,error,field");
    EXPECT_EQ(lines[1],
              "1,step-up,49.28,12.50,7.79,23.04,562.50,0.12,86.00,switch-current,"
              "current-limit-high current-limit-low,error,2604.1666666666665,5,"
              "0.8978797117285334,0.8978797117285334,,");
    EXPECT_EQ(lines[2], "2,step-up,,,,,,,,,,,,,,,Invalid Paramater !,Vout");
    EXPECT_EQ(lines[3], "3,,,,,,,,,,,,,,,,\"unknown topology \"\"boost\"\"\",topology");
    // The efficiency is the JSON's estimate, in a text that reads back as the same double.
    const auto design = nlohmann::json::parse(RunCli("step-up --vin 5 --vout 12 --json").out);
    EXPECT_EQ(design["losses"]["at_vin_min"]["efficiency"], 0.8978797117285334);
}

TEST(CorvalenCliBatch, ABadHeaderEndsTheBatchBeforeAnyRow) {
    for (const char* input : {"topology,vin,vcc\nstep-up,5,12\n", "vin,vin\n5,5\n", ""}) {
        const auto outcome = RunCli("batch", input);
        EXPECT_EQ(outcome.exitCode, 2) << input;
        EXPECT_EQ(outcome.out, "") << input;
        EXPECT_NE(outcome.err, "") << input;
    }
    EXPECT_NE(RunCli("batch", "topology,vin,vcc\n").err.find("\"vcc\""), std::string::npos);
}

}  // namespace
}  // namespace corvalen
