#pragma once

#include <string>

#include "cli/design_run.h"
#include "cli/json_writer.h"

namespace corvalen {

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

// The human-readable report of a computed design: the seven results under the window's
// captions, the standard parts, then the advice, errors first.
std::string TextReport(const DesignRun& run);

// The converter as built, at both ends of its input range, in aligned columns.
std::string AsBuiltText(const AsBuilt& built);

}  // namespace corvalen
