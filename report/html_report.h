// SPDX-License-Identifier: MIT
// Everything the page shows of one computed design.
#pragma once

#include <string>
#include <vector>

#include "core/analysis/as_built.h"
#include "core/analysis/losses.h"
#include "core/analysis/waveforms.h"
#include "core/parts/preferred_values.h"
#include "core/review/advice.h"
#include "core/review/reviewed_design.h"

namespace corvalen {

// Everything the page shows of one computed design.
struct ReportDesign {
    Topology topology;
    const DesignParams& params;
    const DesignResults& results;
    const PreferredParts& preferred;
    const AsBuilt& asBuilt;
    const std::vector<Advice>& advice;
    const LossReport& losses;
    const InputCapacitor& inputCapacitor;
    const DesignWaveforms& waveforms;
};

// One self-contained HTML page: the schematic, the parameters, the seven results, the parts
// with what each must be rated for, the converter as built at both ends of the input range,
// the losses, the input capacitor, the ideal waveforms and the advice. No script and nothing
// loaded from elsewhere; laid out for one or two A4 pages in print.
std::string HtmlReport(const ReportDesign& design);
// The same, with the design's waveforms drawn here: faults as drawing them raises them.
std::string HtmlReport(const ReviewedDesign& design);

}  // namespace corvalen
