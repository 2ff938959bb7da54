// SPDX-License-Identifier: MIT
// Tests of report/plot.h.
#include "report/plot.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "tests/support/plot_check.h"
#include "tests/support/xml_check.h"

namespace corvalen {
namespace {

// Round steps of 1, 2 or 5 times a power of ten, a range widened to whole steps, and the
// decimals that tell the ticks apart.
TEST(RoundTicks, StepsOfOneTwoOrFiveCoverTheRange) {
    struct Case {
        double low, high;
        int most;
        double step, first, last;
        int decimals;
    };
    for (const Case& c : {Case{0, 1500, 5, 500, 0, 1500, 0}, Case{0, 1042.7, 5, 500, 0, 1500, 0},
                          Case{-0.4, 12.7, 5, 5, -5, 15, 0}, Case{0, 38.1, 8, 5, 0, 40, 0},
                          Case{-5.6, 5.6, 5, 5, -10, 10, 0}, Case{0.012, 0.087, 4, 0.02, 0, 0.1, 2},
                          Case{3, 3, 5, 0.2, 2.4, 3.6, 1}}) {
        const AxisTicks t = RoundTicks(c.low, c.high, c.most);
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.high));
        EXPECT_DOUBLE_EQ(t.step, c.step);
        EXPECT_DOUBLE_EQ(t.low, c.first);
        EXPECT_DOUBLE_EQ(t.high, c.last);
        EXPECT_EQ(t.decimals, c.decimals);
        ASSERT_FALSE(t.values.empty());
        EXPECT_DOUBLE_EQ(t.values.front(), c.first);
        EXPECT_NEAR(t.values.back(), c.last, c.step * 1e-9);
        EXPECT_LE(static_cast<int>(t.values.size()) - 1, c.most + 1);
    }
}

// A range of any finite values, up to the largest double and down to the least subnormal, flat
// or not, gets a few finite round ticks around it.
TEST(RoundTicks, AnyFiniteRangeGetsAFewFiniteTicksAroundIt) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (const auto& [low, high] : {std::pair{0.0, 1e20},
                                    {0.0, 3e300},
                                    {-1e308, 1e308},
                                    {-DBL_MAX, DBL_MAX},
                                    {0.0, DBL_MAX},
                                    {1e300, 1e300},
                                    {DBL_MAX, DBL_MAX},
                                    {-DBL_MAX, -DBL_MAX},
                                    {0.0, 1e-300},
                                    {tiny, tiny},
                                    {1e17, 1e17 + 4096}}) {
        for (const int most : {5, 8}) {
            const AxisTicks t = RoundTicks(low, high, most);
            SCOPED_TRACE(std::to_string(low) + " " + std::to_string(high));
            EXPECT_TRUE(std::isfinite(t.step) && t.step > 0) << t.step;
            EXPECT_TRUE(std::isfinite(t.low) && std::isfinite(t.high));
            EXPECT_LE(t.low, low);
            EXPECT_GE(t.high, high);
            ASSERT_FALSE(t.values.empty());
            EXPECT_LE(t.values.size(), static_cast<std::size_t>(most) + 2);
            for (const double v : t.values) {
                EXPECT_TRUE(v >= t.low && v <= t.high) << v;
            }
        }
    }
}

// Curves of huge and tiny values and times are drawn inside the frame, with round ticks.
TEST(SvgPlot, CurvesOfAnySizeStayInTheFrame) {
    const Curve huge{{0, -DBL_MAX}, {1e300, DBL_MAX}, {DBL_MAX, 0}};
    const Curve flat{{0, 1e300}, {1e-300, 1e300}};
    const Curve small{{0, 0}, {1e-300, 1e-300}};
    for (const Curve* curve : {&huge, &flat, &small}) {
        const std::string svg = SvgPlot(PlotFrame{}, {{"Curve", curve}});
        EXPECT_EQ(test::XmlProblem(svg), "");
        EXPECT_EQ(test::PlotProblem(svg), "");
        EXPECT_EQ(svg.find("NAN"), std::string::npos);
        EXPECT_EQ(svg.find("INF"), std::string::npos);
    }
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each curve gets its own colour and dash pattern, a polyline and a legend entry; the frame's
// texts are escaped and the whole is well-formed XML.
TEST(SvgPlot, DrawsEachCurveApartWithItsLegendAndUnits) {
    const Curve rising{{0, 0}, {10, 1000}, {20, 0}};
    const Curve falling{{0, 1000}, {10, 0}, {10, 0}, {20, 1000}};
    const Curve flat{{0, 500}, {20, 500}};
    PlotFrame frame;
    frame.title = "Currents <at> Vin & more";
    frame.yCaption = "Current";
    frame.yUnit = "mA";
    const std::string svg =
        SvgPlot(frame, {{"Rising", &rising}, {"Falling", &falling}, {"Flat", &flat}});
    EXPECT_EQ(test::XmlProblem(svg), "");
    EXPECT_EQ(Count(svg, "<polyline"), 3U);
    EXPECT_NE(svg.find("viewBox=\"0 0 600 300\""), std::string::npos);
    EXPECT_NE(svg.find("Currents &lt;at&gt; Vin &amp; more"), std::string::npos);
    EXPECT_NE(svg.find("Current (mA)"), std::string::npos);
    EXPECT_NE(svg.find("t (\u00b5s)"), std::string::npos);
    for (const char* name : {">Rising<", ">Falling<", ">Flat<"}) {
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    }
    // Round tick labels on both axes.
    for (const char* tick : {">0<", ">200<", ">1000<", ">5<", ">20<"}) {
        EXPECT_NE(svg.find(tick), std::string::npos) << tick;
    }
    // Every curve's stroke differs from the others in colour and in dashes.
    std::set<std::string> strokes, dashes;
    for (auto at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1)) {
        const std::string element = svg.substr(at, svg.find("/>", at) - at);
        const auto value = [&element](const std::string& attribute) {
            const auto from = element.find(attribute + "=\"");
            if (from == std::string::npos) return std::string("none");
            const auto start = from + attribute.size() + 2;
            return element.substr(start, element.find('"', start) - start);
        };
        strokes.insert(value("stroke"));
        dashes.insert(value("stroke-dasharray"));
    }
    EXPECT_EQ(strokes.size(), 3U);
    EXPECT_EQ(dashes.size(), 3U);
}

// The checkers themselves find the faults they are for.
TEST(PlotProblem, FindsCoordinatesOutsideTheFrameAndTooManyTexts) {
    struct Case {
        std::string svg;
        bool drawn;
    };
    std::string labels = "<svg class=\"plot\">";
    for (int i = 0; i < 40; ++i) labels += "<text x=\"1\" y=\"1\">0</text>";
    for (const Case& c :
         {Case{"<svg class=\"plot\"><line x1=\"0\" y1=\"0\" x2=\"600\" y2=\"300\"/></svg>", true},
          Case{"<svg class=\"plot\"><text x=\"601\" y=\"1\">a</text></svg>", false},
          Case{"<svg class=\"plot\"><text x=\"+NAN\" y=\"1\">a</text></svg>", false},
          Case{"<svg class=\"plot\"><polyline points=\"1,2 3,-4\"/></svg>", false},
          Case{"<svg class=\"plot\"><polyline points=\"1,2 3,4\"/></svg>", true},
          Case{labels + "</svg>", false}}) {
        EXPECT_EQ(test::PlotProblem(c.svg).empty(), c.drawn) << c.svg;
    }
}

TEST(XmlProblem, FindsCrossedAndUnclosedElementsAndStrayMarkup) {
    struct Case {
        const char* xml;
        bool wellFormed;
    };
    for (const Case& c :
         {Case{"<a><b/></a>", true}, Case{"<?xml version=\"1.0\"?>\n<a x=\"1\">t</a>", true},
          Case{"<a><b></a></b>", false}, Case{"<a>", false}, Case{"<a x=1/>", false},
          Case{"<a>1 < 2</a>", false}, Case{"<a>R&D</a>", false}, Case{"<a>&amp;&#181;</a>", true},
          Case{"<a/><b/>", false}}) {
        EXPECT_EQ(test::XmlProblem(c.xml).empty(), c.wellFormed) << c.xml;
    }
}

}  // namespace
}  // namespace corvalen
