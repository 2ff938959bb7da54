// SPDX-License-Identifier: MIT
// The JSON of the losses, the input capacitor and the waveforms.
#pragma once

#include "service/design_run.h"
#include "service/json_writer.h"

namespace corvalen {

// "losses" (each loss, the currents and the efficiency at both ends of the input range, and at
// the typical Vsat where the given one is below it) and "input_capacitor".
void WriteEstimateMembers(JsonWriter& json, const DesignRun& run);

// "waveforms": the sample points of each ideal curve at both ends, null where a point does not
// regulate; from a run that drew them (the topology is the run's own).
void WriteWaveformsMember(JsonWriter& json, Topology topology, const DesignRun& run);

}  // namespace corvalen
