#include "pages.h"

#include "html_report.h"
#include "waveform_plots.h"

namespace corvalen {

std::string HtmlPage(Topology topology, const DesignRun& run) {
    const DesignWaveforms waveforms = IdealWaveforms(topology, run.design.params, run.asBuilt);
    return HtmlReport({topology, run.design.params, run.design.results, run.preferred, run.asBuilt,
                       run.advice, run.losses, run.inputCapacitor, waveforms});
}

std::string WaveformPage(Topology topology, const DesignRun& run) {
    return WaveformSvg(IdealWaveforms(topology, run.design.params, run.asBuilt));
}

}  // namespace corvalen
