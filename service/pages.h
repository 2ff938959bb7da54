// SPDX-License-Identifier: MIT
// A computed design's HTML report and waveform page.
#pragma once

#include <string>

#include "service/design_run.h"

namespace corvalen {

// A computed design's HTML report, and the SVG plot of its ideal waveforms, from a run that drew
// them (the topology is the run's own).
std::string HtmlPage(Topology topology, const DesignRun& run);
std::string WaveformPage(Topology topology, const DesignRun& run);

}  // namespace corvalen
