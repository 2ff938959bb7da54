#include "plot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "xml_check.h"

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

// The checker itself finds the faults it is for.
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
