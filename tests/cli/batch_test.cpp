// SPDX-License-Identifier: MIT
// Tests of cli/batch.h.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "tests/cli/process.h"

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
        "flyback,10,5,100,0.7,0.2,500,500,10\n"                // unknown topology
        "step-down,10,5\n"                                     // too few cells
        "step-down,\"10,5\",\"5\",100,0.7,0.2,500,500,10\r\n"  // quoted, CR LF
        "step-down,10,5,100,0.7,0.2,500,500,10\n";
    // Read as the window reads its fields: "10,5" is 10.
    const auto outcome = RunCli("batch --lenient", input);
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
    EXPECT_EQ(rows[5]["error"], "unknown topology \"flyback\"");
    EXPECT_EQ(rows[5]["field"], "topology");
    EXPECT_EQ(rows[6]["error"], "expected 9 cells, found 3");
    EXPECT_EQ(rows[7]["values"], rows[0]["values"]);
    EXPECT_EQ(rows[8]["values"], rows[0]["values"]);
}

// A row whose waveforms overflow is that row's fault where its waveforms are written, and the
// rows after it go on; without them, or in CSV, which has none, it is computed.
TEST(CorvalenCliBatch, ARowWhoseWaveformsFaultGivesItsErrorAndTheNextGoesOn) {
    const std::string input =
        "topology,vin,vout,use_co\nbuck,12,5,1\nbuck,12,5,1e-308\nbuck,12,5,1\n";
    const auto drawn = RunCli("batch --waveforms", input);
    EXPECT_EQ(drawn.exitCode, 3);
    const auto rows = JsonLines(drawn.out);
    ASSERT_EQ(rows.size(), 3U) << drawn.out;
    EXPECT_EQ(rows[1]["error"], "Floating point overflow.");
    EXPECT_FALSE(rows[1].contains("results"));
    for (const std::size_t good : {0U, 2U}) {
        EXPECT_FALSE(rows[good].contains("error"));
        EXPECT_EQ(rows[good]["waveforms"]["at_vin_min"]["conduction"], "continuous");
    }
    for (const char* leftOut : {"batch", "batch --csv --waveforms"}) {
        const auto outcome = RunCli(leftOut, input);
        EXPECT_EQ(outcome.exitCode, 0) << leftOut;
        EXPECT_EQ(outcome.out.find("overflow"), std::string::npos) << leftOut;
    }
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

TEST(CorvalenCliBatch, CsvOutputRepeatsTheInputQuotesWhatItMustAndKeepsEveryRow) {
    const auto outcome = RunCli("batch --csv",
                                "id,topology,vin,vout\n"
                                "\"a, \"\"b\"\"\",step-up,5,12\n"
                                "c,step-up,10,5\n"
                                "d,flyback,5,12\n");
    EXPECT_EQ(outcome.exitCode, 2);
    const auto lines = test::Lines(outcome.out);
    ASSERT_EQ(lines.size(), 4U) << outcome.out;
    EXPECT_EQ(lines[0],
              "id,input_topology,vin,vout,row,topology,Freq,Ton,Toff,L,CO,Rsc,R2,L_std,CO_std,"
              "Rsc_std,"
              "R2_std,CT_std,R1_pair,R2_pair,Vout_pair,errors,warnings,worst,switch_peak,"
              "switch_peak_vin,efficiency_vin_min,efficiency_vin_max,error,field,message");
    EXPECT_EQ(lines[1],
              "\"a, \"\"b\"\"\",step-up,5,12,1,step-up,49.28,12.50,7.79,23.04,562.50,0.12,86.00,22,"
              "680,0.11,86.6,470,15,130,12.083333333333334,switch-current,"
              "current-limit-high current-limit-low,error,2604.1666666666665,5,"
              "0.8978797117285334,0.8978797117285334,,,");
    EXPECT_EQ(lines[2],
              "c,step-up,10,5,2,step-up,,,,,,,,,,,,,,,,,,,,,,,Invalid Paramater !,Vout,vout 5 is "
              "outside 10 to 35 V for the step-up (Invalid Paramater !)");
    EXPECT_EQ(
        lines[3],
        "d,flyback,5,12,3,,,,,,,,,,,,,,,,,,,,,,,,\"unknown topology \"\"flyback\"\"\",topology,");
    // The efficiency is the JSON's estimate, in a text that reads back as the same double.
    const auto design = nlohmann::json::parse(RunCli("step-up --vin 5 --vout 12 --json").out);
    EXPECT_EQ(design["losses"]["at_vin_min"]["efficiency"], 0.8978797117285334);
}

// The fields of each CSV record of the output, read as any CSV reader reads them.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    CsvRecords records;
    std::string record;
    std::vector<std::string_view> fields;
    std::string_view rest = text;
    while (records.Take(rest, record) || records.Finish(record)) {
        ReadFields(record, ',', fields);
        rows.emplace_back(fields.begin(), fields.end());
    }
    return rows;
}

// Every line end the spreadsheets write reads the same rows; what cannot be read is refused with
// its line, never dropped.
TEST(CorvalenCliBatch, EveryLineEndReadsTheSameRowsAndAnOpenQuoteIsRefusedWithItsLine) {
    const std::string lines[] = {"topology,vin,vout", "step-up,5,12", "buck,12,5"};
    const auto joined = [&lines](std::string_view end) {
        std::string text;
        for (const std::string& line : lines) text += line + std::string(end);
        return text;
    };
    const auto lf = RunCli("batch", joined("\n"));
    ASSERT_EQ(lf.exitCode, 0) << lf.err;
    ASSERT_EQ(JsonLines(lf.out).size(), 2U);
    for (const char* end : {"\r\n", "\r", "\r\r\n"}) {
        const auto outcome = RunCli("batch", joined(end));
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out, lf.out) << "line end " << testing::PrintToString(end);
    }

    const struct {
        const char* arguments;
        std::string input;
        const char* err;
    } headers[] = {
        {"batch", "topology,\"vin,vout\nstep-up,5,12\n",
         "corvalen-cli: batch: the quote opened on line 1 is never closed\n"},
        {"batch --csv", "\r\ntopology,vin,\"vout\rstep-up,5,12\r",
         "corvalen-cli: batch: the quote opened on line 2 is never closed\n"},
    };
    for (const auto& c : headers) {
        const auto outcome = RunCli(c.arguments, c.input);
        EXPECT_EQ(outcome.exitCode, 2) << c.input;
        EXPECT_EQ(outcome.err, c.err);
    }

    // In a row: the rows before it are designed, and the row that runs to the end says why.
    const auto row = RunCli("batch", "id,vin,vout\na,12,5\n\nb,\"12,\n5\nc,12,5\n");
    EXPECT_EQ(row.exitCode, 2);
    const auto rows = JsonLines(row.out);
    ASSERT_EQ(rows.size(), 2U) << row.out;
    EXPECT_TRUE(rows[0].contains("results"));
    EXPECT_EQ(rows[1]["row"], 2);
    EXPECT_EQ(rows[1]["error"], "the quote opened on line 4 is never closed");
    EXPECT_EQ(rows[1]["input"]["vin"], "12,\n5\nc,12,5\n");
}

// Whatever a row holds, the CSV output has the header's columns, one topology column, valid
// UTF-8, and no echoed cell that a spreadsheet would run as a formula; numbers stay numbers.
TEST(CorvalenCliBatch, CsvOutputIsRectangularValidAndSafeForSpreadsheets) {
    const auto outcome = RunCli("batch --csv",
                                "id,TOPOLOGY,vin,vout,=note\n"
                                "=1+1,step-down,12,5,@SUM(A1)\n"
                                "-5,step-down,+12,-5e0,x\n"
                                "short,step-down\n"
                                "long,step-down,12,5,x,extra,cells\n"
                                "bad\xFF,buck\xC3,12,5,\"\tx\"\n");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.err;
    const auto rows = CsvRows(outcome.out);
    ASSERT_EQ(rows.size(), 6U) << outcome.out;
    for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size()) << row[0];
    const auto& header = rows[0];
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 7),
              (std::vector<std::string>{"id", "input_TOPOLOGY", "vin", "vout", "'=note", "row",
                                        "topology"}));
    EXPECT_EQ(std::count(header.begin(), header.end(), "topology"), 1);
    const auto column = [&header](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    EXPECT_EQ(rows[1][0], "'=1+1");
    EXPECT_EQ(rows[1][4], "'@SUM(A1)");
    EXPECT_EQ(rows[1][column("Freq")], "36.48");
    // Signed numbers as they stand; the last is read as a vout of -5 V, out of range.
    EXPECT_EQ(std::vector<std::string>(rows[2].begin(), rows[2].begin() + 4),
              (std::vector<std::string>{"-5", "step-down", "+12", "-5e0"}));
    EXPECT_EQ(rows[2][column("field")], "Vout");
    EXPECT_EQ(rows[3][0], "short");
    EXPECT_EQ(rows[3][2], "");
    EXPECT_EQ(rows[3][column("row")], "3");
    EXPECT_EQ(rows[3][column("error")], "expected 5 cells, found 2");
    EXPECT_EQ(rows[4][4], "x");
    EXPECT_EQ(rows[4][column("row")], "4");
    EXPECT_EQ(rows[4][column("error")], "expected 5 cells, found 7");
    // Bytes that are not UTF-8 as the JSON output writes them.
    EXPECT_EQ(rows[5][0], "bad\xEF\xBF\xBD");
    EXPECT_EQ(rows[5][1], "buck\xEF\xBF\xBD");
    EXPECT_EQ(rows[5][4], "'\tx");
    EXPECT_EQ(rows[5][column("error")], "unknown topology \"buck\xEF\xBF\xBD\"");
    const auto json = JsonLines(RunCli("batch", "id,topology\nbad\xFF,buck\xC3\n").out);
    ASSERT_EQ(json.size(), 1U);
    EXPECT_EQ(json[0]["input"]["id"], rows[5][0]);
    EXPECT_EQ(json[0]["error"], rows[5][column("error")]);
}

TEST(CorvalenCliBatch, ABadHeaderEndsTheBatchBeforeAnyRow) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"batch --strict-columns", "topology,vin,vcc\nstep-up,5,12\n"},
        {"batch", "vin,VIN\n5,5\n"},
        {"batch", ""},
        {"batch --csv", "vin, vin\n5,5\n"},
    };
    for (const auto& [arguments, input] : cases) {
        const auto outcome = RunCli(arguments, input);
        EXPECT_EQ(outcome.exitCode, 2) << input;
        EXPECT_TRUE(outcome.err.starts_with("corvalen-cli: batch: ")) << outcome.err;
        if (std::string_view(arguments).ends_with("--csv")) {
            EXPECT_EQ(outcome.out, "") << input;
        } else {
            // JSON output says it on standard output too.
            const auto error = nlohmann::json::parse(outcome.out).at("error");
            EXPECT_EQ(error.at("code"), 2) << input;
            EXPECT_EQ("corvalen-cli: " + error.at("message").get<std::string>() + "\n",
                      outcome.err);
        }
    }
    EXPECT_NE(RunCli("batch --strict-columns", "topology,vin,vcc\n").err.find("\"vcc\""),
              std::string::npos);
}

// The values of a single design, for comparing a batch row with it.
nlohmann::json SingleValues(const std::string& arguments) {
    return nlohmann::json::parse(RunCli(arguments + " --json").out).at("values");
}

TEST(CorvalenCliBatch, ASpreadsheetsFileReadsAsItIsWritten) {
    // A byte-order mark, semicolons, CR LF, names in any case with blanks around them, the
    // circuits' other names, units in cells, empty cells and columns of the user's own.
    const std::string input =
        "\xEF\xBB\xBFLabel; TOPOLOGY ;Vin;VOUT;Iout;notes\r\n"
        "a;Boost;5;12;200mA;first\r\n"
        "b; buck ;12 V;;;\r\n"
        "c;INVERTING;5;-12;0.2A;\"x; y\"\r\n";
    const auto outcome = RunCli("batch", input);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto rows = JsonLines(outcome.out);
    ASSERT_EQ(rows.size(), 3U) << outcome.out;
    EXPECT_EQ(rows[0]["values"], SingleValues("step-up --vin 5 --vout 12 --iout 200"));
    EXPECT_EQ(rows[1]["values"], SingleValues("step-down --vin 12"));
    EXPECT_EQ(rows[2]["values"], SingleValues("inverter --vin 5 --vout -12 --iout 200"));
    EXPECT_EQ(rows[1]["topology"], "step-down");
    // The input as given, every column in its order, right after the row's number.
    EXPECT_TRUE(test::Lines(outcome.out)[1].starts_with(
        R"({"row":2,"input":{"Label":"b","TOPOLOGY":" buck ","Vin":"12 V","VOUT":"","Iout":"",)"
        R"("notes":""},"topology":"step-down",)"))
        << outcome.out;
    EXPECT_EQ(rows[2]["input"]["notes"], "x; y");

    // A delimiter given overrides the one found: here the header has as many semicolons.
    const auto tabs = JsonLines(RunCli("batch --delimiter tab", "vin\tnote;x\n12\ta;b\n").out);
    ASSERT_EQ(tabs.size(), 1U);
    EXPECT_EQ(tabs[0]["input"]["note;x"], "a;b");
    EXPECT_EQ(tabs[0]["values"], SingleValues("step-down --vin 12"));
}

TEST(CorvalenCliBatch, ACellIsReadStrictlyUnlessLenientAndStrictFailsOnAdviceErrors) {
    const std::string input = "topology;vin;vout;iout\nstep-up;5;12;12,5\nstep-up;5;12;\n";
    const auto strict = RunCli("batch", input);
    EXPECT_EQ(strict.exitCode, 1);
    const auto rows = JsonLines(strict.out);
    ASSERT_EQ(rows.size(), 2U) << strict.out;
    EXPECT_EQ(rows[0]["error"], "iout \"12,5\": not a number in mA (a decimal comma? write 12.5)");
    EXPECT_EQ(rows[0]["field"], "iout");
    EXPECT_FALSE(rows[0].contains("topology"));
    EXPECT_EQ(rows[1]["advice"][0]["severity"], "error");

    const auto lenient = JsonLines(RunCli("batch --lenient", input).out);
    ASSERT_EQ(lenient.size(), 2U);
    EXPECT_EQ(lenient[0]["error"], "Invalid Paramater !");  // 12 mA is below 50 mA
    EXPECT_EQ(lenient[0]["message"],
              "iout 12,5 (12 mA) is outside 50 to 3000 mA for the step-up (Invalid Paramater !)");

    EXPECT_EQ(RunCli("batch --strict", "topology,vin,vout\nstep-up,5,12\n").exitCode, 4);
    EXPECT_EQ(RunCli("batch --strict", "topology,vin,vout\nstep-down,10,5\n").exitCode, 0);
}

}  // namespace
}  // namespace corvalen
