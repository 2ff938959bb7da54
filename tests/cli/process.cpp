// SPDX-License-Identifier: MIT
// Implements process.h: what one run of corvalen-cli printed and returned.
#include "tests/cli/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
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

namespace {

void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

RunningCli::RunningCli(const std::vector<std::string>& arguments, const Options& options) {
    // The test goes on when the program closes a pipe it writes to.
    std::signal(SIGPIPE, SIG_IGN);
    int input[2] = {-1, -1};
    int output[2];
    int error[2];
    if (options.input.empty() && ::pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(error, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.input.empty()) {
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, options.input.c_str(), O_RDONLY,
                                         0);
    }
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&defaults, signal);
    if (!options.ignoresPipeSignal) sigaddset(&defaults, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> words{CORVALEN_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), argv.begin(),
                   [](std::string& word) { return word.data(); });
    const int spawned =
        posix_spawn(&pid_, CORVALEN_CLI_PATH, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    Close(input[0]);
    Close(output[1]);
    Close(error[1]);
    in_ = input[1];
    out_ = output[0];
    err_ = error[0];
    if (spawned != 0) throw std::runtime_error("cannot start " CORVALEN_CLI_PATH);
}

RunningCli::~RunningCli() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (int* fd : {&in_, &out_, &err_}) Close(*fd);
}

bool RunningCli::Pump(int timeoutMs) {
    std::vector<pollfd> waits;
    if (in_ >= 0 && !pending_.empty()) waits.push_back({in_, POLLOUT, 0});
    for (const int fd : {out_, err_}) {
        if (fd >= 0) waits.push_back({fd, POLLIN, 0});
    }
    if (waits.empty() || ::poll(waits.data(), waits.size(), timeoutMs) <= 0) return false;
    for (const pollfd& wait : waits) {
        if (wait.revents == 0) continue;
        if (wait.fd == in_) {
            const ssize_t written = ::write(in_, pending_.data(), pending_.size());
            if (written < 0) {
                pending_.clear();  // the program closed its input
            } else {
                pending_.erase(0, static_cast<std::size_t>(written));
            }
            continue;
        }
        char block[65536];
        const ssize_t read = ::read(wait.fd, block, sizeof block);
        std::string& text = wait.fd == out_ ? outcome_.out : outcome_.err;
        if (read > 0) {
            text.append(block, static_cast<std::size_t>(read));
        } else {
            Close(wait.fd == out_ ? out_ : err_);
        }
    }
    return true;
}

void RunningCli::Write(std::string_view text) {
    pending_ += text;
    while (in_ >= 0 && !pending_.empty()) Pump(-1);
}

void RunningCli::CloseInput() { Close(in_); }

const std::string& RunningCli::ReadLines(std::size_t lines) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (out_ >= 0 &&
           static_cast<std::size_t>(std::count(outcome_.out.begin(), outcome_.out.end(), '\n')) <
               lines &&
           std::chrono::steady_clock::now() < deadline) {
        Pump(100);
    }
    return outcome_.out;
}

void RunningCli::CloseOutput() { Close(out_); }

void RunningCli::Signal(int signal) { ::kill(pid_, signal); }

Outcome RunningCli::Wait() {
    while (out_ >= 0 || err_ >= 0) Pump(-1);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    outcome_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome_;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace corvalen::test
