// SPDX-License-Identifier: MIT
// Implements pages.h: A computed design's HTML report and waveform page.
#include "service/pages.h"

#include "report/html_report.h"
#include "report/waveform_plots.h"

namespace corvalen {

std::string HtmlPage(Topology topology, const DesignRun& run) {
    return HtmlReport(ReportDesign{topology, run.design.params, run.design.results, run.preferred,
                                   run.asBuilt, run.advice, run.losses, run.inputCapacitor,
                                   run.waveforms.value()});
}

std::string WaveformPage(Topology /*topology*/, const DesignRun& run) {
    return WaveformSvg(run.waveforms.value());
}

}  // namespace corvalen
