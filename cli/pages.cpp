#include "pages.h"

#include "html_report.h"
#include "waveform_plots.h"

namespace corvalen {

std::string HtmlPage(Topology topology, const DesignRun& run) {
    return HtmlReport(ReportDesign{topology, run.design.params, run.design.results, run.preferred,
                                   run.asBuilt, run.advice, run.losses, run.inputCapacitor});
}

std::string WaveformPage(Topology topology, const DesignRun& run) {
    return WaveformSvg(topology, run.design.params, run.asBuilt);
}

}  // namespace corvalen
