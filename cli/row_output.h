// SPDX-License-Identifier: MIT
// The rows of a long command written as they are made, to a row's end and no further.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "cli/run_status.h"
#include "service/design_run.h"

namespace corvalen {

// Writes the rows of the batch or the sweep to `out` one by one, and stops taking rows once a
// stop is asked (stop_signals.h) or the output fails, so that what was written ends with a
// whole row.
class RowOutput {
  public:
    explicit RowOutput(std::ostream& out) : out_(out) {}

    // Writes the text of `rows` whole rows, unless a stop was asked or the output failed:
    // whether it did.
    bool Write(std::string_view text, std::size_t rows = 1);
    // Hands what was written on to the reader: whether the output still works.
    bool Flush();
    // Whether rows are still taken.
    [[nodiscard]] bool Open() const;

    // How the command ends, after the last row: `status` when the output took every row; when
    // a signal stopped it, that said on `err` with the rows written ("batch stopped by SIGTERM:
    // rows 1 to 12 written", `what` being "batch" and `row` "row") and the signal's status;
    // OutputFailure when the output failed, errno then the failure's reason.
    RunStatus Finish(RunStatus status, std::ostream& err, std::string_view what,
                     std::string_view row);

  private:
    std::ostream& out_;
    std::size_t written_ = 0;
    int error_ = 0;  // errno where the output failed
};

}  // namespace corvalen
