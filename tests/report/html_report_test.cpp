// SPDX-License-Identifier: MIT
// Tests of report/html_report.h.
#include "report/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/text/chars_text.h"
#include "core/text/percent_text.h"
#include "report/markup.h"
#include "service/design_run.h"
#include "service/pages.h"
#include "service/report_json.h"
#include "tests/support/xml_check.h"

namespace corvalen {
namespace {

// The fixture: a step-up over 5 to 9 V with a Vsat below the typical one, so that every
// section has its most to show, including the estimate at the typical Vsat.
struct Fixture {
    Topology topology = Topology::StepUp;
    DesignRun run;
    std::string html;
    nlohmann::json json;

    Fixture() {
        DesignRequest request = StartupRequest(topology);
        request.texts[static_cast<std::size_t>(ParamField::Vin)] = "5";
        request.texts[static_cast<std::size_t>(ParamField::Vout)] = "12";
        request.texts[static_cast<std::size_t>(ParamField::Io)] = "200";
        request.vinMax = "9";
        request.inductorResistance = "0.2";
        run = RunDesign(request);
        html = HtmlPage(topology, run);
        json = nlohmann::json::parse(JsonReport(topology, run));
    }
};

const Fixture& TheFixture() {
    static const Fixture fixture;
    return fixture;
}

// The text of the element whose id is given, up to its next tag.
std::string TextOf(const std::string& html, const std::string& id) {
    const auto at = html.find("id=\"" + id + "\"");
    if (at == std::string::npos) return "(no " + id + ")";
    std::size_t from = html.find('>', at) + 1;
    while (html[from] == '<') from = html.find('>', from) + 1;  // inside <b> and the like
    return html.substr(from, html.find('<', from) - from);
}

TEST(HtmlReport, HoldsEverySectionInOrder) {
    const std::string& html = TheFixture().html;
    ASSERT_EQ(html.rfind("<!DOCTYPE html>", 0), 0U);
    std::size_t last = 0;
    for (const char* id : {"schematic", "parameters", "results", "parts", "as-built", "losses",
                           "waveforms", "advice"}) {
        const auto at = html.find(std::string("id=\"") + id + "\"");
        ASSERT_NE(at, std::string::npos) << id;
        EXPECT_GT(at, last) << id;
        last = at;
    }
    // The schematic is the step-up's own drawing, and each end of the range has its three
    // plots.
    EXPECT_NE(html.find("<title>MC34063 step-up converter</title>"), std::string::npos);
    std::size_t plots = 0;
    for (auto at = html.find("class=\"plot\""); at != std::string::npos;
         at = html.find("class=\"plot\"", at + 1)) {
        ++plots;
    }
    EXPECT_EQ(plots, 6U);
    // The estimate at the typical Vsat is given and said to be.
    EXPECT_NE(html.find("below the data sheet's typical 0.45 V"), std::string::npos);
}

// Nothing is fetched: no script, no link, no source or reference to a file, no font; the only
// addresses are the SVG namespace names.
TEST(HtmlReport, IsSelfContained) {
    const std::string& html = TheFixture().html;
    for (const char* outside : {"<script", "<link", "<img", "<iframe", "<object", "<embed",
                                "src=", "href=", "url(", "@import", "@font-face", "javascript:"}) {
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
    const std::string ns = "xmlns=\"http://www.w3.org/2000/svg\"";
    for (auto at = html.find("http"); at != std::string::npos; at = html.find("http", at + 1)) {
        EXPECT_EQ(html.compare(at - 7, ns.size(), ns), 0) << html.substr(at - 20, 60);
    }
}

// Every SVG in the page, and the waveform file, is well-formed XML.
TEST(HtmlReport, ItsDrawingsAndTheWaveformFileAreWellFormedXml) {
    const std::string& html = TheFixture().html;
    std::size_t drawings = 0;
    for (auto at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
        const auto end = html.find("</svg>", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(test::XmlProblem(std::string_view(html).substr(at, end + 6 - at)), "");
        ++drawings;
    }
    EXPECT_EQ(drawings, 7U);  // the schematic and six plots
    const std::string svg = WaveformPage(TheFixture().topology, TheFixture().run);
    EXPECT_EQ(test::XmlProblem(svg), "");
    EXPECT_NE(svg.find("width=\"1200\" height=\"900\""), std::string::npos);
    // One svg element holding six plots: SVG Tiny renderers, Qt SVG among them, draw no nested
    // svg element.
    EXPECT_EQ(svg.find("<svg", svg.find("<svg") + 1), std::string::npos);
    std::size_t plots = 0;
    for (auto at = svg.find("class=\"plot\""); at != std::string::npos;
         at = svg.find("class=\"plot\"", at + 1)) {
        ++plots;
    }
    EXPECT_EQ(plots, 6U);
}

// The page shows the figures the JSON holds for the same design.
TEST(HtmlReport, ShowsTheNumbersOfTheJson) {
    const Fixture& f = TheFixture();
    for (const auto& [name, text] : f.json["results"].items()) {
        EXPECT_EQ(TextOf(f.html, "result-" + name), text.get<std::string>()) << name;
    }
    const auto& losses = f.json["losses"];
    for (const auto& [id, value] :
         {std::pair<std::string, double>{"efficiency-vin-min", losses["at_vin_min"]["efficiency"]},
          {"efficiency-vin-max", losses["at_vin_max"]["efficiency"]},
          {"efficiency-typical-vin-min", losses["typical_vsat"]["at_vin_min"]["efficiency"]},
          {"efficiency-typical-vin-max", losses["typical_vsat"]["at_vin_max"]["efficiency"]}}) {
        EXPECT_EQ(TextOf(f.html, id), PercentText(value, 1)) << id;
    }
    // The parts built with, the totals and the input capacitor, as the tables print them.
    constexpr std::array kParts{"CT", "L", "CO", "Rsc"};
    std::vector<std::string> shown;
    std::transform(kParts.begin(), kParts.end(), std::back_inserter(shown), [&f](const char* part) {
        return "<td>" + ShortestText(f.json["as_built"]["parts"][part]) + "</td>";
    });
    for (const char* end : {"at_vin_min", "at_vin_max"}) {
        shown.push_back("<td>" + FixedTextNearest(losses[end]["total"], 3) + "</td>");
        shown.push_back("<td>" + FixedTextNearest(losses[end]["inductor"], 3) + "</td>");
        shown.push_back(FixedTextNearest(f.json["input_capacitor"][end]["capacitance"], 2));
    }
    shown.push_back(FixedTextNearest(f.json["as_built"]["ratings"]["switch_voltage"]["value"], 2) +
                    " V");
    for (const std::string& text : shown) {
        EXPECT_NE(f.html.find(text), std::string::npos) << text;
    }
    for (const auto& advice : f.json["advice"]) {
        const std::string line = "<b>" + advice["severity"].get<std::string>() + "</b> <code>" +
                                 advice["code"].get<std::string>() +
                                 "</code>: " + Escaped(advice["message"].get<std::string>());
        EXPECT_NE(f.html.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace corvalen
