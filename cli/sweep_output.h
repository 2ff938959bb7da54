// SPDX-License-Identifier: MIT
// A sweep as the command line gives it.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/run_status.h"
#include "core/analysis/sweep.h"
#include "service/design_run.h"

namespace corvalen {

// A sweep as the command line gives it: "vin=7:30:0.5" (V) or "iout=50:500:50" (mA), each value
// read strictly with its unit ("iout=50mA:0.5A:50mA"). Nothing, with the reason in `error`, for
// a text that cannot be read.
std::optional<SweepRange> ReadSweepRange(std::string_view text, std::string& error);

// One converter, built with the parts of a computed design (standard or given), at each of the
// range's `points` values (SweepCount): one row per point, as JSON lines or as CSV with a header
// row, each with the figures of the converter as built at that point, written as they are worked
// out. Stops at a point's end on a stop signal or a failed output, and returns how it ended
// (row_output.h). A point that faults ends the sweep after the points before it, with the fault
// on `err` and, for JSON lines or with `jsonErrors`, as an error object on `out`.
RunStatus WriteSweep(std::ostream& out, std::ostream& err, Topology topology, const DesignRun& run,
                     const SweepRange& range, std::size_t points, bool csv,
                     bool jsonErrors = false);

}  // namespace corvalen
