// SPDX-License-Identifier: MIT
// The standard parts in the report's order, with the caption of the field each belongs to.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "service/design_run.h"
#include "service/json_writer.h"

namespace corvalen {

// The standard parts in the report's order, with the caption of the field each belongs to.
struct ChoiceLine {
    std::string_view caption;
    std::string_view key;
    const std::optional<PreferredChoice>& choice;
};
std::array<ChoiceLine, 5> ChoiceLines(const PreferredParts& parts);

// A double as a JSON value: a number that reads back as the same double, or, for the values that
// JSON numbers cannot hold, the text the window would show ("+INF", "-INF", "+NAN", "-NAN").
void WriteJsonValue(JsonWriter& json, double value);

// A double as text: the shortest that reads back as the same double, or the window's text for an
// infinity or a not-a-number.
std::string ValueText(double value);

// The members of one end of the input range's object: "regulates" and the figures of the
// converter as built there.
void WritePointMembers(JsonWriter& json, const OperatingPoint& point);

// The members of a computed design's object: "topology", "results" (the shown texts), "values"
// (the stored doubles and Ipk), "preferred", "advice", "as_built", "losses" and
// "input_capacitor".
void WriteReportMembers(JsonWriter& json, Topology topology, const DesignRun& run);

// The members of a failed design's object: "error" and, where the failure names one, "field".
void WriteFailureMembers(JsonWriter& json, const DesignRun& run);

// A computed design as one compact JSON object, with its "waveforms".
std::string JsonReport(Topology topology, const DesignRun& run);

}  // namespace corvalen
