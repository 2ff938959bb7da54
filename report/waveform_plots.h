// SPDX-License-Identifier: MIT
// The plots of one end of the input range, each an SVG element.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/analysis/waveforms.h"

namespace corvalen {

// The plots of one end of the input range, each an SVG element: the inductor's, the switch's
// and the diode's currents; the switch node; the output ripple's charge part. With a column,
// each is a group placed in that column of a drawing, one plot under the other.
std::array<std::string, 3> WaveformPlots(const Waveforms& waveforms,
                                         std::optional<int> column = std::nullopt);

// One SVG document with the plots of both ends side by side (one column where an end does not
// regulate); empty when neither does.
std::string WaveformSvg(const DesignWaveforms& waveforms);

}  // namespace corvalen
