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

// Runs the built corvalen-cli with the given arguments (one shell word each) and standard input.
Outcome RunCli(const std::string& arguments, const std::string& input = "");

// The text's lines, without their line breaks.
std::vector<std::string> Lines(const std::string& text);

}  // namespace corvalen::test
