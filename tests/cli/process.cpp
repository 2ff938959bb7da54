#include "process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvalen::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

Outcome RunCli(const std::string& arguments, const std::string& input, const std::string& output) {
    const auto directory = std::filesystem::temp_directory_path() /
                           ("corvalen-cli-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    const auto in = directory / "in", out = directory / "out", err = directory / "err";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = std::string(CORVALEN_CLI_PATH) + " " + arguments + " <" +
                                in.string() + " >" + (output.empty() ? out.string() : output) +
                                " 2>" + err.string();
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status)) throw std::runtime_error("cannot run " + command);
    Outcome outcome{WEXITSTATUS(status), ReadFile(out), ReadFile(err)};
    std::filesystem::remove_all(directory);
    return outcome;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace corvalen::test
