// SPDX-License-Identifier: MIT
// Why a command ended without its results.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/run_status.h"
#include "service/design_run.h"

namespace corvalen {

// Why a command ended without its results: the exit status, the option or column concerned (empty
// when none) and the message.
struct Failure {
    RunStatus status;
    std::string option;
    std::string message;
};

// Writes "corvalen-cli: MESSAGE" to `err`, on one line whatever the message holds (a control
// character as its escape), and for JSON output also
// {"error": {"code": ..., "option": ..., "message": ...}} as a line of `out`, so that a script
// that reads only standard output still learns what went wrong.
void ReportFailure(const Failure& failure, std::ostream& out, std::ostream& err, bool json);

// Flushes standard output and tells whether all that was written reached it: `status` when it
// did, else OutputFailure, with a message on standard error unless the reader has gone (a closed
// pipe ends quietly, whether or not SIGPIPE is ignored).
RunStatus FinishOutput(RunStatus status);

}  // namespace corvalen
