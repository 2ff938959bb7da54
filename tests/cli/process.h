// SPDX-License-Identifier: MIT
// What one run of corvalen-cli printed and returned.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::test {

// What one run of corvalen-cli printed and returned.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the built corvalen-cli with the given arguments (one shell word each) and standard input;
// standard output goes to `output` when one is named (such as /dev/full), else into the outcome.
Outcome RunCli(const std::string& arguments, const std::string& input = "",
               const std::string& output = "");

// A corvalen-cli that runs while the test talks to it: its standard output and error are pipes,
// its standard input a pipe or a file. Whatever happens, it has ended when this is destroyed.
class RunningCli {
  public:
    struct Options {
        std::string input;               // a file for standard input; none: a pipe
        bool ignoresPipeSignal = false;  // started with SIGPIPE ignored, as some shells leave it
    };
    RunningCli(const std::vector<std::string>& arguments, const Options& options);
    ~RunningCli();
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    // Writes to its standard input, reading its output meanwhile.
    void Write(std::string_view text);
    void CloseInput();
    // Reads its standard output until it holds `lines` line ends, it ends, or a minute passed
    // (a guard against a program that hangs, not a measure): what came so far.
    const std::string& ReadLines(std::size_t lines);
    // Closes the reading end of its standard output, as `head` does when it has read enough.
    void CloseOutput();
    void Signal(int signal);
    // Reads the rest of its output and waits for it to end.
    Outcome Wait();

  private:
    // Moves what can be moved without waiting longer than `timeoutMs`; false when nothing was.
    bool Pump(int timeoutMs);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string pending_;  // for standard input
    Outcome outcome_{-1, {}, {}};
};

// The text's lines, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

}  // namespace corvalen::test
