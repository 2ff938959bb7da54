// SPDX-License-Identifier: MIT
// Random params: declarations.
#pragma once

#include <array>
#include <cstddef>
#include <random>

#include "core/converter/calculate.h"

namespace corvalen::test {

// Random values of the eight fields, in reading order, each inside the range the calculation
// accepts for the topology (a step-down without an off-time is still refused).
template <class Random>
std::array<double, 8> RandomValidValues(Topology topology, Random& random) {
    std::array<double, 8> values{};
    for (const ParamField field : kParamFields) {
        const ParamRange range = RangeOf(topology, field, values[0]);
        values[static_cast<std::size_t>(field)] =
            std::uniform_real_distribution<double>(*range.lower, *range.upper)(random);
    }
    return values;
}

}  // namespace corvalen::test
