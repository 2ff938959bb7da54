// SPDX-License-Identifier: MIT
// Tick values for an axis over [low, high].
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/waveforms.h"

namespace corvalen {

// Tick values for an axis over [low, high]: a step of 1, 2 or 5 times a power of ten that gives
// at most `most` intervals, and the range widened to whole steps.
struct AxisTicks {
    double low, high, step;
    int decimals;  // enough to tell the ticks apart, and no more
    std::vector<double> values;
};
AxisTicks RoundTicks(double low, double high, int most);

struct PlotCurve {
    std::string_view name;
    const Curve* points;
};

// A line plot's frame: its title, the caption and unit of each axis, and its size in px.
struct PlotFrame {
    std::string title;
    std::string_view xCaption = "t", xUnit = "\u00b5s";
    std::string_view yCaption, yUnit;
    int width = 600, height = 300;
    // Where a drawing of several plots puts this one, in px. The plot is then a group of that
    // drawing rather than an svg element of its own: nested svg elements lie beyond SVG Tiny,
    // which Qt SVG draws.
    std::optional<std::array<int, 2>> placedAt;
};

// One SVG element: axes with round ticks and their units, a light grid, each curve in its own
// colour and dash pattern (told apart in black and white too), and a legend. Sized by its
// viewBox, so it scales without losing its proportions.
std::string SvgPlot(const PlotFrame& frame, const std::vector<PlotCurve>& curves);

}  // namespace corvalen
