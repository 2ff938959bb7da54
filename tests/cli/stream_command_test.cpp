// SPDX-License-Identifier: MIT
// The batch and the sweep while they run: output before the input ends, a stop on SIGINT or
// SIGTERM at a row's end, and a reader that goes away.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/process.h"

namespace corvalen {
namespace {

using test::RunningCli;

// A sweep of 100 000 points.
std::vector<std::string> LongSweep() {
    return {"sweep", "step-down", "--vin", "12", "--vout", "5", "--over", "vin=4:39.99964:0.00036"};
}

// A file of `rows` rows for standard input, removed with the fixture.
class StreamCommand : public testing::Test {
  protected:
    ~StreamCommand() override { std::filesystem::remove_all(directory_); }

    std::string InputFile(std::size_t rows) {
        std::filesystem::create_directories(directory_);
        const auto path = directory_ / ("rows-" + std::to_string(rows) + ".csv");
        std::ofstream file(path, std::ios::binary);
        file << "topology,vin,vout,iout\n";
        for (std::size_t i = 0; i < rows; ++i) file << "step-up,5," << 12 + i % 20 << ",200\n";
        return path.string();
    }

  private:
    std::filesystem::path directory_ = std::filesystem::temp_directory_path() /
                                       ("corvalen-stream-test-" + std::to_string(::getpid()));
};

// Each line whole and numbered from 1 under `key`, and how many there are.
std::size_t CountWholeRows(const std::string& out, const char* key) {
    EXPECT_TRUE(out.empty() || out.back() == '\n')
        << "a cut line: " << out.substr(out.size() - std::min<std::size_t>(out.size(), 80));
    std::size_t number = 0;
    for (const std::string& line : test::Lines(out)) {
        const auto row = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(row.is_discarded()) << line.substr(0, 80);
        if (row.is_discarded()) break;
        EXPECT_EQ(row.value(key, std::size_t{0}), ++number);
    }
    return number;
}

// Sends `signal` once the program wrote `lines` lines, and checks how it ends: with 128 plus
// the signal's number, whole rows numbered from 1, and standard error naming them. The rows
// written.
std::size_t StopAfter(RunningCli& cli, std::size_t lines, int signal, const char* command,
                      const char* row) {
    cli.ReadLines(lines);
    cli.Signal(signal);
    const auto outcome = cli.Wait();
    EXPECT_EQ(outcome.exitCode, 128 + signal) << command;
    const std::size_t rows = CountWholeRows(outcome.out, row);
    EXPECT_GE(rows, lines) << command;
    EXPECT_EQ(outcome.err, "corvalen-cli: " + std::string(command) + " stopped by " +
                               (signal == SIGINT ? "SIGINT" : "SIGTERM") + ": " + row + "s 1 to " +
                               std::to_string(rows) + " written\n");
    return rows;
}

// The rows come out as they are designed: the writer of the input waits for the first row's
// result before it writes the next row, which a batch that read its whole input first would
// never give.
TEST_F(StreamCommand, TheBatchWritesEachRowBeforeItsInputEnds) {
    RunningCli batch({"batch", "--csv"}, {});
    batch.Write("topology,vin,vout\nstep-up,5,12\n");
    ASSERT_EQ(test::Lines(batch.ReadLines(2)).size(), 2U) << "no row before the input ended";
    batch.Write("step-down,12,5\n");
    ASSERT_EQ(test::Lines(batch.ReadLines(3)).size(), 3U);
    batch.CloseInput();
    const auto outcome = batch.Wait();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const auto lines = test::Lines(outcome.out);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_TRUE(lines[1].starts_with("step-up,5,12,1,step-up,49.28,")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("step-down,12,5,2,step-down,36.48,")) << lines[2];
}

// A stop signal while the program writes to a reader that has fallen behind, or while the batch
// waits for input: what was written ends with a whole row, standard error says which rows, and
// the exit status is 128 plus the signal's number.
TEST_F(StreamCommand, AStopSignalEndsTheOutputWithAWholeRowAndSaysWhichRows) {
    const std::string input = InputFile(3000);
    for (const int signal : {SIGTERM, SIGINT}) {
        // Blocked while writing: the first line read, the rest of the pipe left full.
        RunningCli batch({"batch"}, {.input = input});
        EXPECT_LT(StopAfter(batch, 1, signal, "batch", "row"), 3000U);
        RunningCli sweep(LongSweep(), {});
        EXPECT_LT(StopAfter(sweep, 1, signal, "sweep", "point"), 100000U);
        // Waiting for the input's next row.
        RunningCli waiting({"batch"}, {});
        waiting.Write("topology,vin,vout\nstep-up,5,12\nstep-down,12,5\n");
        EXPECT_EQ(StopAfter(waiting, 2, signal, "batch", "row"), 2U);
    }
}

// With SIGPIPE ignored, as some shells and Python's subprocess leave it, a reader that goes
// away is a failed output all the same: quiet, as a closed pipe is, but not a success.
TEST_F(StreamCommand, AReaderThatGoesAwayIsAFailureWhateverSigpipesDisposition) {
    const std::string input = InputFile(20000);
    std::vector<std::vector<std::string>> commands{{"batch", "--csv"}, {"batch"}, LongSweep()};
    for (const auto& arguments : commands) {
        RunningCli cli(arguments, {.input = input, .ignoresPipeSignal = true});
        ASSERT_GE(test::Lines(cli.ReadLines(2)).size(), 2U) << arguments[0];
        cli.CloseOutput();
        const auto outcome = cli.Wait();
        EXPECT_EQ(outcome.exitCode, 5) << arguments[0];
        EXPECT_EQ(outcome.err, "") << arguments[0];
    }
}

}  // namespace
}  // namespace corvalen
