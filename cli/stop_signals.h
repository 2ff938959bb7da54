// SPDX-License-Identifier: MIT
// SIGINT and SIGTERM as a request to stop at the end of a row, for the commands that write many.
#pragma once

#include <string_view>

#include "cli/run_status.h"
#include "service/design_run.h"

namespace corvalen {

// While one lives, SIGINT and SIGTERM note a request to stop in place of ending the program, so
// that the batch and the sweep finish the row they are writing and stop. A second one ends the
// program as usual, and a signal the program was started with ignored stays ignored.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The signal that asked to stop, or 0.
int StopRequest();

// A descriptor that becomes readable once a stop is asked, to wait for it and for input at once;
// -1 when there is none.
int StopDescriptor();

// How a command that a signal stopped ends: 128 plus the signal's number, as a shell reports a
// program the signal ended (130 for SIGINT, 143 for SIGTERM).
RunStatus StoppedStatus(int signal);

// "SIGINT" or "SIGTERM".
std::string_view SignalName(int signal);

}  // namespace corvalen
