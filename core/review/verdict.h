// SPDX-License-Identifier: MIT
// A design's verdict in one line.
#pragma once

#include <string>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/review/advice.h"

namespace corvalen {

// A design's verdict in one line: "Within every rating from 5.0 V to 12.0 V" when the advice
// holds no error and no warning, otherwise their count, "2 errors, 1 warning".
struct Verdict {
    Severity worst;  // Information when nothing is broken
    std::string text;
};

Verdict DesignVerdict(const AsBuilt& built, const std::vector<Advice>& advice);

}  // namespace corvalen
