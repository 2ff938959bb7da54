// SPDX-License-Identifier: MIT
// A calculated design as text to paste elsewhere.
#pragma once

#include <string>

#include "core/converter/calculate.h"

namespace corvalen {

// A calculated design as text to paste elsewhere: the circuit, the eight parameters as they were
// read and the seven results as the window shows them, each with its quantity and its unit.
// Plain text, one line a value:
std::string DesignPlainText(Topology topology, const CalculatedDesign& design);
// The same as a Markdown table, for a forum post or a wiki.
std::string DesignMarkdown(Topology topology, const CalculatedDesign& design);

}  // namespace corvalen
