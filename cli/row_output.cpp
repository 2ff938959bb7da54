// SPDX-License-Identifier: MIT
// Writing rows to a row's end on a stop or a failed output, and saying which rows were written.
#include "cli/row_output.h"

#include <cerrno>
#include <ostream>
#include <string>

#include "cli/failure.h"
#include "cli/run_status.h"
#include "cli/stop_signals.h"

namespace corvalen {

bool RowOutput::Open() const { return StopRequest() == 0 && out_.good(); }

bool RowOutput::Write(std::string_view text, std::size_t rows) {
    if (!Open()) return false;
    errno = 0;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out_) {
        error_ = errno;
        return false;
    }
    written_ += rows;
    return true;
}

bool RowOutput::Flush() {
    if (!out_) return false;
    errno = 0;
    if (out_.flush()) return true;
    error_ = errno;
    return false;
}

RunStatus RowOutput::Finish(RunStatus status, std::ostream& err, std::string_view what,
                            std::string_view row) {
    if (!Flush()) {
        // The reason stays for the message, or for the silence of a closed pipe.
        if (error_ != 0) errno = error_;
        return RunStatus::OutputFailure;
    }
    const int signal = StopRequest();
    if (signal == 0) return status;
    std::string message =
        std::string(what) + " stopped by " + std::string(SignalName(signal)) + ": ";
    if (written_ == 0) {
        message += "no " + std::string(row);
    } else if (written_ == 1) {
        message += std::string(row) + " 1";
    } else {
        message += std::string(row) + "s 1 to " + std::to_string(written_);
    }
    ReportFailure({StoppedStatus(signal), {}, message + " written"}, out_, err, false);
    return StoppedStatus(signal);
}

}  // namespace corvalen
