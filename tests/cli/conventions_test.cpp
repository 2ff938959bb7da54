// What a user of any command-line tool expects: exit codes, --version, help, errors in the
// user's words, and output that is not lost silently.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "process.h"

namespace corvalen {
namespace {

using test::RunCli;

struct ExitCase {
    const char* arguments;
    const char* output;  // where standard output goes; empty: a file
    int code;
};

TEST(CorvalenCliConventions, EachExitCodeIsReachedAndDocumentedInTheHelp) {
    const std::vector<ExitCase> cases{
        {"step-up --vin 5 --vout 12", "", 0},          {"step-up --vin 5 --vout 40", "", 1},
        {"step-up --vin 5 --vot 12", "", 2},           {"step-up --vin 5 --vout 5 --vf 0", "", 3},
        {"step-up --vin 5 --vout 12 --strict", "", 4}, {"step-down", "/dev/full", 5},
        {"step-down --json", "/dev/full", 5},          {"step-down --strict", "", 0},
    };
    for (const ExitCase& c : cases) {
        EXPECT_EQ(RunCli(c.arguments, "", c.output).exitCode, c.code) << c.arguments;
    }
    const std::string help = RunCli("--help").out;
    for (const char* line :
         {"  0  computed", "  1  a value refused", "  2  a usage error",
          "  3  a floating-point fault", "  4  with --strict",
          "  5  the output could not be written", "  130  batch, sweep: stopped by SIGINT",
          "  143  the same for SIGTERM"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;
    }
}

TEST(CorvalenCliConventions, OutputThatCannotBeWrittenIsSaidAndAClosedPipeEndsQuietly) {
    for (const char* arguments : {"step-down", "step-down --json", "batch", "batch --csv"}) {
        const auto outcome = RunCli(arguments, "topology,vin,vout\nstep-up,5,12\n", "/dev/full");
        EXPECT_EQ(outcome.exitCode, 5) << arguments;
        EXPECT_EQ(outcome.err, "corvalen-cli: cannot write the output: No space left on device\n")
            << arguments;
    }
    // Some 8 MB of rows into a reader that stops after the first line: the program ends, by
    // SIGPIPE as other tools do or, where SIGPIPE is ignored, by itself with 5, and says nothing.
    const auto directory = std::filesystem::temp_directory_path() /
                           ("corvalen-cli-pipe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    const auto err = directory / "err", status = directory / "status";
    const std::string command = "(echo topology,vin,vout; yes step-up,5,12 | head -n 1000) | (" +
                                std::string(CORVALEN_CLI_PATH) + " batch 2>" + err.string() +
                                "; echo $? >" + status.string() + ") | head -n 1 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream statusFile(status);
    int code = -1;
    statusFile >> code;
    EXPECT_TRUE(code == 128 + SIGPIPE || code == 5) << code;
    EXPECT_EQ(std::filesystem::file_size(err), 0U);
    std::filesystem::remove_all(directory);
}

TEST(CorvalenCliConventions, VersionIsTheBuildsOne) {
    const auto outcome = RunCli("--version");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, std::string("corvalen-cli ") + CORVALEN_VERSION + "\n");
}

TEST(CorvalenCliConventions, HelpNamesTheCommandsTheBatchColumnsAndTheRanges) {
    const auto help = RunCli("help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, RunCli("--help").out);
    const auto batch = RunCli("help batch");
    EXPECT_EQ(batch.exitCode, 0);
    EXPECT_EQ(batch.out, RunCli("batch --help").out);
    for (const char* line : {"  topology   step-down (buck), step-up (boost) or inverter",
                             "  iout       mA    50 to 3000; start-up 500",
                             "  vout       V     3 to Vin (step-down), Vin to 35 (step-up), -35 to "
                             "-3 (inverter); start-up 5",
                             "  vin_max    V", "or CR alone",
                             "is written after a single quote, in quotes: \"'=1+1\""}) {
        EXPECT_NE(batch.out.find(line), std::string::npos) << line << " in\n" << batch.out;
    }
    EXPECT_NE(RunCli("help step-up").out.find("--iout TEXT"), std::string::npos);
}

TEST(CorvalenCliConventions, AnUnknownCommandIsNamedWithTheOneMeant) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"stepdown", "unknown command \"stepdown\"; did you mean step-down?"},
        {"Step-Up", "unknown command \"Step-Up\"; did you mean step-up?"},
        {"buck", "unknown command \"buck\"; did you mean step-down?"},
        {"inverting", "unknown command \"inverting\"; did you mean inverter?"},
        {"bach", "unknown command \"bach\"; did you mean batch?"},
        {"design", "unknown command \"design\""},
        {"help stepup", "unknown command \"stepup\"; did you mean step-up?"},
        {"",
         "a command is required: step-down, step-up, inverter, report, sweep, batch or help (see "
         "corvalen-cli --help)"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments;
        EXPECT_EQ(outcome.out, "") << arguments;
        EXPECT_EQ(outcome.err, "corvalen-cli: " + std::string(message) + "\n") << arguments;
    }
}

TEST(CorvalenCliConventions, WithJsonAnErrorIsAlsoAnObjectOnStandardOutput) {
    struct JsonErrorCase {
        const char* arguments;
        int code;
        const char* option;  // null: none
    };
    for (const JsonErrorCase& c : std::vector<JsonErrorCase>{
             {"step-down --json --iout 12,5", 1, "--iout"},
             {"step-up --json --vin 5 --vout 40", 1, "--vout"},
             {"step-up --json --vin 5 --vout 5 --vf 0", 3, nullptr},
             {"step-up --json --vot 5", 2, nullptr},
         }) {
        const auto outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.code) << c.arguments;
        const auto error = nlohmann::json::parse(outcome.out).at("error");
        EXPECT_EQ(error.at("code"), c.code) << c.arguments;
        if (c.option) {
            EXPECT_EQ(error.at("option"), c.option) << c.arguments;
        } else {
            EXPECT_TRUE(error.at("option").is_null()) << c.arguments;
        }
        EXPECT_NE(outcome.err.find(error.at("message").get<std::string>()), std::string::npos)
            << outcome.err;
    }
}

}  // namespace
}  // namespace corvalen
