#pragma once

#include <string>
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

// The text's lines, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

}  // namespace corvalen::test
