#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "design_run.h"
#include "sweep.h"

namespace corvalen {

// A sweep as the command line gives it: "vin=7:30:0.5" (V) or "iout=50:500:50" (mA), each value
// read strictly with its unit ("iout=50mA:0.5A:50mA"). Nothing, with the reason in `error`, for
// a text that cannot be read.
std::optional<SweepRange> ReadSweepRange(std::string_view text, std::string& error);

// One converter, built with the parts of a computed design (standard or given), at each value
// of the range: one row per point, as JSON lines or as CSV with a header row, each with the
// figures of the converter as built at that point (the points of RunSweep).
void WriteSweep(std::ostream& out, const DesignRun& run, const SweepRange& range,
                const std::vector<double>& values, const std::vector<OperatingPoint>& points,
                bool csv);

}  // namespace corvalen
