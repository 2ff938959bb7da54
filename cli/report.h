#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "design_run.h"

namespace corvalen {

// A double as a JSON value: a number that reads back as the same double, or, for the values that
// JSON numbers cannot hold, the text the window would show ("+INF", "-INF", "+NAN", "-NAN").
nlohmann::ordered_json JsonNumber(double value);

// A computed design: "topology", "results" (the shown texts), "values" (the stored doubles and
// Ipk), "preferred" and "advice".
nlohmann::ordered_json JsonReport(Topology topology, const DesignRun& run);

// A failed design: "error" and, where the failure names one, "field".
nlohmann::ordered_json JsonFailure(const DesignRun& run);

// The human-readable report of a computed design: the seven results under the window's
// captions, the standard parts, then the advice, errors first.
std::string TextReport(const DesignRun& run);

}  // namespace corvalen
