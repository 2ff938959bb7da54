// SPDX-License-Identifier: MIT
// Implements plot.h: tick values for an axis over [low, high].
#include "report/plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/numeric/checked.h"
#include "core/numeric/power_of_ten.h"
#include "core/numeric/stored_double.h"
#include "core/text/chars_text.h"
#include "report/markup.h"

namespace corvalen {
namespace {

// The Okabe-Ito colours, which stay apart for colour-blind readers, each with a dash pattern
// of its own for a print in black and white. The first curve is drawn widest, so that the ones
// drawn over it (the switch and the diode carry the inductor's current in turn) stay visible.
struct Pen {
    std::string_view colour, dashes, width;
};
constexpr std::array<Pen, 5> kPens{{
    {"#0072B2", "", "3.5"},
    {"#D55E00", "7 4", "2"},
    {"#009E73", "2 3", "2"},
    {"#CC79A7", "10 3 2 3", "2"},
    {"#E69F00", "1 2", "2"},
}};

// Room for the title and legend above, the tick labels left and below.
constexpr double kLeft = 58, kRight = 14, kTop = 48, kBottom = 38;

std::string Number(double value) { return FixedTextNearest(value, 1); }

std::string TickText(double value, int decimals) {
    // No "-0" where a tick lands on zero from below.
    return FixedTextNearest(value == 0 ? 0.0 : value, decimals);
}

class Canvas {
  public:
    Canvas(const PlotFrame& frame, const AxisTicks& x, const AxisTicks& y)
        : frame_(frame),
          x_(x),
          y_(y),
          right_(frame.width - kRight),
          bottom_(frame.height - kBottom),
          xScale_(Scale(x)),
          yScale_(Scale(y)) {}

    [[nodiscard]] double X(double t) const {
        return kLeft + (t * xScale_ - x_.low * xScale_) / (x_.high * xScale_ - x_.low * xScale_) *
                           (right_ - kLeft);
    }
    [[nodiscard]] double Y(double v) const {
        return bottom_ - (v * yScale_ - y_.low * yScale_) / (y_.high * yScale_ - y_.low * yScale_) *
                             (bottom_ - kTop);
    }

    void Axes(std::string& svg) const {
        svg += "<g stroke=\"#d0d0d0\" stroke-width=\"1\">";
        for (const double t : x_.values) Line(svg, X(t), kTop, X(t), bottom_);
        for (const double v : y_.values) Line(svg, kLeft, Y(v), right_, Y(v));
        svg += "</g><g stroke=\"#000\" stroke-width=\"1\">";
        Line(svg, kLeft, kTop, kLeft, bottom_);
        Line(svg, kLeft, bottom_, right_, bottom_);
        svg += "</g><g text-anchor=\"middle\">";
        for (const double t : x_.values) {
            Text(svg, X(t), bottom_ + 14, TickText(t, x_.decimals));
        }
        svg += "</g><g text-anchor=\"end\">";
        for (const double v : y_.values) Text(svg, kLeft - 5, Y(v) + 4, TickText(v, y_.decimals));
        svg += "</g>";
        Text(svg, (kLeft + right_) / 2, bottom_ + 30,
             std::string(frame_.xCaption) + " (" + std::string(frame_.xUnit) + ")",
             " text-anchor=\"middle\"");
        Text(svg, 6, kTop - 8,
             std::string(frame_.yCaption) + " (" + std::string(frame_.yUnit) + ")");
    }

    void Curve(std::string& svg, const corvalen::Curve& points, const Pen& pen) const {
        svg += "<polyline fill=\"none\" stroke-linejoin=\"round\" stroke=\"";
        svg += pen.colour;
        svg += "\" stroke-width=\"";
        svg += pen.width;
        svg += "\"";
        if (!pen.dashes.empty()) {
            svg += " stroke-dasharray=\"";
            svg += pen.dashes;
            svg += "\"";
        }
        svg += " points=\"";
        for (const Sample& s : points) {
            svg += Number(X(s.t)) + "," + Number(Y(s.value)) + " ";
        }
        svg.back() = '"';
        svg += "/>";
    }

    static void Line(std::string& svg, double x1, double y1, double x2, double y2) {
        svg += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
               "\" y2=\"" + Number(y2) + "\"/>";
    }

    static void Text(std::string& svg, double x, double y, const std::string& text,
                     std::string_view attributes = {}) {
        svg += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\"";
        svg += attributes;
        svg += ">" + Escaped(text) + "</text>";
    }

  private:
    // What an axis's values are multiplied by before they are placed: 1, or 1/2 (exactly) for
    // an axis that spans more than the largest double.
    static double Scale(const AxisTicks& axis) {
        return std::isinf(StoredDouble(axis.high - axis.low)) ? 0.5 : 1.0;
    }

    const PlotFrame& frame_;
    const AxisTicks& x_;
    const AxisTicks& y_;
    double right_, bottom_;
    double xScale_, yScale_;
};

}  // namespace

namespace {

// Powers of ten as the compiler reads them, each the double nearest to its decimal: std::pow and
// std::log10 differ between C libraries in their last bits, and the ticks must not.
constexpr int kLowestPower = -15;
constexpr std::array<double, 31> kPowersOfTen{1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
                                              1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1, 1e0,
                                              1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,  1e8,
                                              1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15};
constexpr int kHighestPower = kLowestPower + static_cast<int>(kPowersOfTen.size()) - 1;
// 10^308 is the largest power of ten below the largest double.
constexpr int kLargestDoublePower = 308;

// 10^n above the table (a curve of huge parts): the extended value nearest to it, stored once,
// which is the same on every platform.
double LargePowerOfTen(int n) { return Checked<Extended>(ExtendedPowerOfTen<Extended>(n)).Store(); }

// The largest power of ten at or below `value` and its exponent; the table's first below it.
std::pair<double, int> PowerAtOrBelow(double value) {
    const auto* const above = std::upper_bound(kPowersOfTen.begin(), kPowersOfTen.end(), value);
    if (above != kPowersOfTen.end()) {
        const std::size_t index = above == kPowersOfTen.begin()
                                      ? 0
                                      : static_cast<std::size_t>(above - kPowersOfTen.begin()) - 1;
        return {kPowersOfTen[index], static_cast<int>(index) + kLowestPower};
    }
    int n = kHighestPower;
    while (n < kLargestDoublePower && LargePowerOfTen(n + 1) <= value) ++n;
    return {n == kHighestPower ? kPowersOfTen.back() : LargePowerOfTen(n), n};
}

}  // namespace

AxisTicks RoundTicks(double low, double high, int most) {
    if (!(high > low)) {
        // A flat curve: a range of one unit around it, or of about a thousandth of its value
        // where that is too large for half a unit to move it (not beyond the largest double).
        low -= 0.5;
        high += 0.5;
        if (!(high > low)) {
            const double margin = std::fabs(low) / 1024;
            const auto widened = [](double end, double by) {
                const double to = StoredDouble(end + by);
                return std::isinf(to) ? end : to;
            };
            low = widened(low, -margin);
            high = widened(high, margin);
        }
    }
    // Every quantity that a comparison or a text reads is stored as a double first. A range
    // wider than the largest double is measured in the extended format, as the x87 does anyway.
    double raw = StoredDouble((high - low) / most);
    if (std::isinf(raw)) {
        using E = Checked<Extended>;
        raw = ((E(high) - E(low)) / E(static_cast<double>(most))).Store();
    }
    const std::pair<double, int> below = PowerAtOrBelow(raw);
    const double power = below.first;
    // The least round multiple that the raw step fits in.
    constexpr std::array kMultiples{1.0, 2.0, 5.0, 10.0};
    const auto* const fits = std::find_if(kMultiples.begin(), kMultiples.end() - 1,
                                          [&](double m) { return StoredDouble(m * power) >= raw; });
    const double step = StoredDouble(*fits * power);
    AxisTicks ticks{};
    ticks.step = step;
    const double first = std::floor(StoredDouble(low / step));
    const double last = std::ceil(StoredDouble(high / step));
    // An end whose whole step lies beyond the largest double is the curve's own end.
    const auto end = [step](double whole, double own) {
        const double tick = StoredDouble(whole * step);
        return std::isinf(tick) ? own : tick;
    };
    ticks.low = end(first, low);
    ticks.high = end(last, high);
    // A step of ten times the power is one decade up.
    const int stepPower = below.second + (*fits == 10.0 ? 1 : 0);
    ticks.decimals = std::max(0, -stepPower);
    const auto count = static_cast<int>(last - first);
    for (int k = 0; k <= count; ++k) {
        const double value = StoredDouble((first + k) * step);
        if (!std::isinf(value)) ticks.values.push_back(value);
    }
    return ticks;
}

std::string SvgPlot(const PlotFrame& frame, const std::vector<PlotCurve>& curves) {
    double tLow = std::numeric_limits<double>::infinity(), tHigh = -tLow;
    double vLow = tLow, vHigh = -tLow;
    for (const PlotCurve& curve : curves) {
        for (const Sample& s : *curve.points) {
            tLow = std::min(tLow, s.t);
            tHigh = std::max(tHigh, s.t);
            vLow = std::min(vLow, s.value);
            vHigh = std::max(vHigh, s.value);
        }
    }
    constexpr int kMostTicks = 8;
    constexpr int kMostValueTicks = 5;
    const AxisTicks x = RoundTicks(tLow, tHigh, kMostTicks);
    const AxisTicks y = RoundTicks(vLow, vHigh, kMostValueTicks);
    const Canvas canvas(frame, x, y);

    const std::string w = std::to_string(frame.width), h = std::to_string(frame.height);
    constexpr std::string_view kFont = " font-family=\"sans-serif\" font-size=\"12\">";
    std::string svg;
    if (frame.placedAt) {
        svg = "<g class=\"plot\" transform=\"translate(" + std::to_string((*frame.placedAt)[0]) +
              " " + std::to_string((*frame.placedAt)[1]) + ")\"";
    } else {
        svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" width=\"" + w +
              "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\"";
    }
    svg += kFont;
    svg += "<title>" + Escaped(frame.title) + "</title>";
    svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#fff\"/>";
    Canvas::Text(svg, 6, 16, frame.title, " font-weight=\"bold\" font-size=\"13\"");
    canvas.Axes(svg);
    // Each curve's pen; the legend in one row under the title.
    double legendX = kLeft;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const Pen& pen = kPens[i % kPens.size()];
        canvas.Curve(svg, *curves[i].points, pen);
        svg += "<line x1=\"" + Number(legendX) + "\" y1=\"28\" x2=\"" + Number(legendX + 26) +
               "\" y2=\"28\" stroke=\"" + std::string(pen.colour) + "\" stroke-width=\"" +
               std::string(pen.width) + "\"";
        if (!pen.dashes.empty()) svg += " stroke-dasharray=\"" + std::string(pen.dashes) + "\"";
        svg += "/>";
        Canvas::Text(svg, legendX + 31, 32, std::string(curves[i].name));
        constexpr double kCharWidth = 6.6;  // a 12 px sans-serif letter, on average
        legendX += 31 + kCharWidth * static_cast<double>(curves[i].name.size()) + 16;
    }
    svg += frame.placedAt ? "</g>" : "</svg>";
    return svg;
}

}  // namespace corvalen
