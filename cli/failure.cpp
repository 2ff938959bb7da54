// SPDX-License-Identifier: MIT
// Implements failure.h: why a command ended without its results.
#include "cli/failure.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <system_error>

#include "cli/run_status.h"
#include "service/json_writer.h"

namespace corvalen {
namespace {

// The message on one line: a control character that a user's text brought in is written as its
// escape (\n, \t, \x01), as a C string would hold it.
std::string OneLine(std::string_view message) {
    std::string line;
    line.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            constexpr std::string_view kDigits = "0123456789abcdef";
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0xF];
        }
    }
    return line;
}

}  // namespace

void ReportFailure(const Failure& failure, std::ostream& out, std::ostream& err, bool json) {
    err << "corvalen-cli: " << OneLine(failure.message) << "\n";
    if (!json) return;
    std::string line;
    JsonWriter writer(line);
    writer.BeginObject();
    writer.Key("error");
    writer.BeginObject();
    writer.Key("code");
    writer.Count(static_cast<std::size_t>(failure.status));
    writer.Key("option");
    if (failure.option.empty()) {
        writer.Null();
    } else {
        writer.String(failure.option);
    }
    writer.Key("message");
    writer.String(failure.message);
    writer.EndObject();
    writer.EndObject();
    out << line << "\n";
}

RunStatus FinishOutput(RunStatus status) {
    // A write that failed before, while a buffer filled, left its reason behind; the flush may
    // give a newer one.
    const int earlier = errno;
    errno = 0;
    std::cout.flush();
    const bool written = std::cout.good() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    const int error = errno != 0 ? errno : earlier;
    if (written) return status;
    // A reader that has gone ends the program quietly, but what it did not read was lost.
    if (error == EPIPE) return RunStatus::OutputFailure;
    std::cerr << "corvalen-cli: cannot write the output"
              << (error != 0 ? ": " + std::generic_category().message(error) : std::string())
              << "\n";
    return RunStatus::OutputFailure;
}

}  // namespace corvalen
