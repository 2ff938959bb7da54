// SPDX-License-Identifier: MIT
// The advice on a design: its severities and the checks that give it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/converter/calculate.h"
#include "core/converter/design.h"

namespace corvalen {

// Error: a rating of a part is broken or the design cannot work. Warning: it may work, with less
// margin than it should have. Information: what the results mean and what to check.
enum class Severity { Error, Warning, Information };
std::string_view SeverityName(Severity severity);  // "error", "warning", "information"

struct Advice {
    Severity severity;
    std::string_view code;  // stable, short, kebab-case: scripts may rely on it
    std::string message;    // one plain sentence with its numbers
    // The shown results it concerns; empty when it concerns the design as a whole.
    std::vector<ResultField> fields;
};

// Checks a converter built with the given parts against the MC34063's ratings, those of its
// 1N5819 diode and its packages, and the usual design rules, each at the end of the input range
// where it is hardest to meet. Errors come first, then warnings, then information, each group
// in a fixed order. Reads the values only; changes nothing.
std::vector<Advice> Advise(Topology topology, const DesignParams& params, const AsBuilt& built);

}  // namespace corvalen
