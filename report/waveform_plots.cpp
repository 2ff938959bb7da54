// SPDX-License-Identifier: MIT
// Implements waveform_plots.h: the plots of one end of the input range, each an SVG element.
#include "report/waveform_plots.h"

#include <vector>

#include "core/text/chars_text.h"
#include "report/plot.h"

namespace corvalen {
namespace {

constexpr int kPlotWidth = 600;
constexpr int kPlotHeight = 300;

// The plot of the curves kCurveFields[first] to kCurveFields[last], which share a unit.
std::string PlotOf(const Waveforms& w, std::size_t first, std::size_t last,
                   std::string_view subject, std::string_view caption,
                   const std::optional<std::array<int, 2>>& placedAt) {
    PlotFrame frame;
    frame.placedAt = placedAt;
    frame.title = std::string(subject) + " at Vin " + FixedTextNearest(w.Vin, 2) + " V";
    if (first == 0) {
        frame.title += " (" + std::string(ConductionName(w.cycle.conduction)) + " conduction)";
    }
    frame.yCaption = caption;
    frame.yUnit = kCurveFields[first].unit;
    std::vector<PlotCurve> curves;
    for (std::size_t i = first; i <= last; ++i) {
        curves.push_back({kCurveFields[i].caption, &(w.*kCurveFields[i].member)});
    }
    return SvgPlot(frame, curves);
}

}  // namespace

std::array<std::string, 3> WaveformPlots(const Waveforms& waveforms, std::optional<int> column) {
    // Where each row stands in a drawing's column.
    const auto at = [column](int row) -> std::optional<std::array<int, 2>> {
        if (!column) return std::nullopt;
        return std::array<int, 2>{*column * kPlotWidth, row * kPlotHeight};
    };
    return {PlotOf(waveforms, 0, 2, "Currents", "Current", at(0)),
            PlotOf(waveforms, 3, 3, "Switch node", "Voltage", at(1)),
            PlotOf(waveforms, 4, 4, "Output ripple, charge part", "Ripple", at(2))};
}

std::string WaveformSvg(const DesignWaveforms& waveforms) {
    std::vector<const Waveforms*> ends;
    for (const auto* end : {&waveforms.atVinMin, &waveforms.atVinMax}) {
        if (end->has_value()) ends.push_back(&**end);
    }
    if (ends.empty()) return {};
    const std::string w = std::to_string(kPlotWidth * static_cast<int>(ends.size()));
    const std::string h = std::to_string(kPlotHeight * 3);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    for (std::size_t column = 0; column < ends.size(); ++column) {
        for (const std::string& plot : WaveformPlots(*ends[column], static_cast<int>(column))) {
            svg += plot + "\n";
        }
    }
    return svg + "</svg>\n";
}

}  // namespace corvalen
