// SPDX-License-Identifier: MIT
// What a sweep varies.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/converter/calculate.h"
#include "core/converter/design.h"

namespace corvalen {

// What a sweep varies: the input voltage or the output current, from `first` to `last` in steps
// of `step` (V or mA), both ends included.
struct SweepRange {
    enum class Over { Vin, Io } over;
    double first, last, step;
};

// A sweep has at most this many points, so that a mistyped step cannot fill a disk.
inline constexpr std::size_t kMostSweepPoints = 100000;

// The range a swept value may take: the chip's supply (3 to 40 V) for Vin, the Iout field's range
// for Io.
ParamRange SweepLimits(SweepRange::Over over);

// The number of values of a sweep: first, first + step, ... up to last (a last value within
// rounding noise of the range's end counts), or nothing when the range is empty, runs backwards,
// leaves its limits or has more than kMostSweepPoints points.
std::optional<std::size_t> SweepCount(const SweepRange& range);

// The value `i` of a sweep, from 0: first + i * step. Worked out when needed, so that a long
// sweep does not hold its values.
double SweepValue(const SweepRange& range, std::size_t i);

// One converter, built with `parts`, at each value: the design's other parameters stay as they
// are. Faults as the designs raise them.
std::vector<OperatingPoint> SweepPoints(Topology topology, const DesignParams& params,
                                        const BuildParts& parts, const SweepRange& range,
                                        std::span<const double> values);

}  // namespace corvalen
