// SPDX-License-Identifier: MIT
// Tests of estimate command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tests/cli/process.h"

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
        EXPECT_NE(outcome.err.find("--l-dcr"), std::string::npos) << outcome.err;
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

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The report writes the page and the plot to the files named; without one the page goes to
// standard output; a file it cannot write is a usage failure that names it.
TEST(CorvalenCliReport, WritesThePageAndThePlotWhereAsked) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("corvalen-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const auto html = folder / "design.html";
    const auto svg = folder / "waveforms.svg";
    const std::string design = "report inverter --vin 5 --vout -12 --vin-max 8";
    const auto both = RunCli(design + " --html " + html.string() + " --svg " + svg.string());
    EXPECT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(FileText(html), RunCli(design).out);
    EXPECT_NE(FileText(html).find("MC34063 inverter: 5 V to -12 V"), std::string::npos);
    EXPECT_EQ(FileText(svg).rfind("<?xml", 0), 0U);

    const auto refused = RunCli(design + " --html " + (folder / "none" / "x.html").string());
    // An unwritable file is an output that cannot be written.
    EXPECT_EQ(refused.exitCode, 5);
    EXPECT_NE(refused.err.find("x.html"), std::string::npos);
    // A design that fails writes no page.
    const auto failed = RunCli("report inverter --vin 5 --vout 12 --html " + html.string());
    EXPECT_EQ(failed.exitCode, 1);
    std::filesystem::remove_all(folder);
}

// The files are both written or neither: a refused name, or a file that cannot be written,
// leaves the old page as it was, and the one line says why in the system's words.
TEST(CorvalenCliReport, WritesBothFilesOrNeitherAndSaysWhy) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("corvalen-report-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const auto html = folder / "design.html";
    const auto svg = folder / "waveforms.svg";
    const std::string old = "the old page\n";
    const std::string isFolder = std::make_error_code(std::errc::is_a_directory).message();
    struct Case {
        std::string files;  // the arguments that name them
        int code;
        std::string option;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--html ''", 2, "--html", "--html \"\" names no file"},
        {"--html= --svg " + svg.string(), 2, "--html", "--html \"\" names no file"},
        {"--html " + html.string() + " --svg ''", 2, "--svg", "--svg \"\" names no file"},
        {"--html " + html.string() + " --svg " + (folder / "folder").string(), 5, "--svg",
         "cannot write " + (folder / "folder").string() + ": " + isFolder},
        {"--html " + (folder / "folder").string() + " --svg " + svg.string(), 5, "--html",
         "cannot write " + (folder / "folder").string() + ": " + isFolder},
        {"--html " + html.string() + " --svg " + (folder / "fifo").string(), 5, "--svg",
         "cannot write " + (folder / "fifo").string() + ": not a regular file"},
        {"--html " + html.string() + " --svg " + (folder / "none" / "x.svg").string(), 5, "--svg",
         "cannot write " + (folder / "none" / "x.svg").string() + ": " +
             std::make_error_code(std::errc::no_such_file_or_directory).message()},
    };
    for (const Case& c : cases) {
        std::ofstream(html, std::ios::binary) << old;
        std::filesystem::remove(svg);
        for (const bool json : {false, true}) {
            const std::string arguments =
                "report step-up --vin 5 --vout 12 " + c.files + (json ? " --json" : "");
            const auto outcome = RunCli(arguments);
            EXPECT_EQ(outcome.exitCode, c.code) << arguments;
            EXPECT_EQ(outcome.err, "corvalen-cli: " + c.message + "\n") << arguments;
            EXPECT_EQ(FileText(html), old) << arguments;
            EXPECT_FALSE(std::filesystem::exists(svg)) << arguments;
            if (!json) continue;
            EXPECT_EQ(
                nlohmann::json::parse(outcome.out),
                (nlohmann::json{
                    {"error", {{"code", c.code}, {"option", c.option}, {"message", c.message}}}}))
                << arguments;
        }
    }
    // Nothing is left beside them: the folder holds what it held.
    std::vector<std::string> names;
    std::transform(std::filesystem::directory_iterator(folder),
                   std::filesystem::directory_iterator(), std::back_inserter(names),
                   [](const auto& entry) { return entry.path().filename().string(); });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"design.html", "fifo", "folder"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace corvalen
