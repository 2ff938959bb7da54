// SPDX-License-Identifier: MIT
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
#include <string_view>
#include <vector>

#include "tests/cli/process.h"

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
                             // One line of the help, wrapped here.
                             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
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

// Every refusal, CLI11's among them, is one line in this program's words; with --json it is also
// one object on standard output, the same message in it, whatever the kind of error and wherever
// --json stands. The shapes are those the random argument vectors found.
TEST(CorvalenCliConventions, EveryErrorIsOneLineAndWithJsonOneObject) {
    struct ErrorCase {
        const char* arguments;  // shell words
        int code;
        const char* message;
    };
    const std::vector<ErrorCase> cases{
        {"step-down --vinn 5", 2, "The following arguments were not expected: 5 --vinn"},
        {"step-down --vin", 2, "--vin: 1 required TEXT missing"},
        {"step-down --vin= --vout 12", 1, "--vin \"\": not a number in V (empty)"},
        {"step-down --vout 12 --vin=", 1, "--vin \"\": not a number in V (empty)"},
        {"step-down --json=1", 2, "--json takes no value"},
        {"step-down --lenient=", 2, "--lenient takes no value"},
        {"step-down --help=1", 2, "--help takes no value"},
        {"step-down --vin 5 --vin 6", 2, "--vin: At Most 1 required but received 2"},
        {"step-down step-up", 2, "The following argument was not expected: step-up"},
        {"step-down 5", 2, "The following argument was not expected: 5"},
        {"step-down -- --vin 5", 2, "The following arguments were not expected: 5 --vin"},
        {"--vin 5 step-down", 2, "The following arguments were not expected: 5 --vin"},
        {"step-down --over vin=3:5:1", 2,
         "The following arguments were not expected: vin=3:5:1 --over"},
        {"step-dow --vin 5", 2, "unknown command \"step-dow\"; did you mean step-down?"},
        {"sweep", 2, "sweep needs a circuit: step-down, step-up or inverter"},
        {"sweep step-up --vin 5 --vout 12", 2, "--over is required"},
        {"sweep step-up --vin 5 --vout 12 --over=", 2,
         "--over \"\": give vin=FIRST:LAST:STEP or iout=..."},
        {"report flyback", 2, "The following argument was not expected: flyback"},
        {"help step-down step-up", 2, "help takes at most one command"},
        {"batch --delimiter=", 2, "--delimiter:  not in {,,;,tab}"},
        {"step-down --use-r1r2 5", 2,
         "--use-r1r2 takes two values, R1 and R2 in kOhm, as \"R1,R2\""},
        {"step-up --vin 5 --vout 40", 1,
         "--vout 40 is outside 5 to 35 V for the step-up (Invalid Paramater !)"},
        {"step-up --vin 5 --vout 5 --vf 0", 3, "Floating point division by zero."},
        // A control character that a value brings is written as its escape.
        {"step-down --vin \"$(printf '5\\001')\"", 1,
         "--vin \"5\\x01\": not a number in V (\"\\x01\" is neither an SI prefix (p n u \xC2\xB5 m "
         "k "
         "M) nor V)"},
        {"step-down \"$(printf -- '--v\\nin')\" 5", 2,
         "The following arguments were not expected: 5 --v\\nin"},
    };
    for (const ErrorCase& c : cases) {
        const auto outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.code) << c.arguments;
        EXPECT_EQ(outcome.err, "corvalen-cli: " + std::string(c.message) + "\n") << c.arguments;
        if (std::string_view(c.arguments).find("--json") == std::string_view::npos) {
            EXPECT_EQ(outcome.out, "") << c.arguments;
        }
        // --json first, last, and where an option takes it for its value (--vin --json).
        for (const std::string& json :
             {"--json " + std::string(c.arguments), std::string(c.arguments) + " --json"}) {
            const auto asObject = RunCli(json);
            EXPECT_NE(asObject.exitCode, 0) << json;
            const std::vector<std::string> lines = test::Lines(asObject.err);
            ASSERT_EQ(lines.size(), 1U) << json << "\n" << asObject.err;
            ASSERT_EQ(lines[0].rfind("corvalen-cli: ", 0), 0U) << json;
            const auto object = nlohmann::json::parse(asObject.out, nullptr, false);
            ASSERT_TRUE(object.is_object()) << json << "\n" << asObject.out;
            EXPECT_EQ(object.at("error").at("code"), asObject.exitCode) << json;
            if (lines[0].find('\\') == std::string::npos) {
                EXPECT_EQ("corvalen-cli: " + object.at("error").at("message").get<std::string>(),
                          lines[0])
                    << json;
            }
        }
    }
}

}  // namespace
}  // namespace corvalen
