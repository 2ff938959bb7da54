#include "failure.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "json_writer.h"

namespace corvalen {

void ReportFailure(const Failure& failure, std::ostream& out, std::ostream& err, bool json) {
    err << "corvalen-cli: " << failure.message << "\n";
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
