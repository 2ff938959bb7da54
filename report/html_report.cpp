// SPDX-License-Identifier: MIT
// Implements html_report.h: everything the page shows of one computed design.
#include "report/html_report.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "core/analysis/as_built_figures.h"
#include "core/converter/calculate.h"
#include "core/fields/field_texts.h"
#include "core/text/chars_text.h"
#include "core/text/fixed_text_nearest19.h"
#include "core/text/percent_text.h"
#include "report/markup.h"
#include "report/schematics.h"
#include "report/waveform_plots.h"

namespace corvalen {
namespace {

constexpr std::string_view kStyle = R"css(
@page { size: A4; margin: 11mm 12mm; }
body { font-family: sans-serif; font-size: 9pt; line-height: 1.25; color: #000; margin: 0 auto;
       max-width: 186mm; }
h1 { font-size: 14pt; margin: 0 0 1mm; }
h2 { font-size: 10.5pt; margin: 3mm 0 1mm; border-bottom: 0.3mm solid #777; }
p { margin: 0.5mm 0; }
table { border-collapse: collapse; }
th, td { padding: 0.1mm 1.6mm; text-align: right; vertical-align: top; white-space: nowrap; }
th:first-child, td:first-child { text-align: left; }
thead th { border-bottom: 0.2mm solid #999; }
.top { display: flex; gap: 5mm; align-items: flex-start; }
.schematic svg { width: 58mm; height: auto; }
.pair { display: flex; gap: 6mm; align-items: flex-start; }
.plots { display: grid; grid-template-columns: 1fr 1fr; gap: 0 3mm; }
.plots svg { width: 100%; height: auto; }
section { break-inside: avoid; }
ul.advice { margin: 0; padding-left: 4mm; }
ul.advice li { margin: 0.3mm 0; }
.error { color: #a00000; } .warning { color: #7a4b00; }
.note { color: #333; }
)css";

std::string Cell(double value, int decimals) {
    return std::isfinite(value) ? FixedTextNearest(value, decimals) : "&#8211;";
}

std::string Row(std::initializer_list<std::string> cells, std::string_view tag = "td") {
    std::string row = "<tr>";
    for (const std::string& cell : cells) {
        row += "<" + std::string(tag) + ">" + cell + "</" + std::string(tag) + ">";
    }
    return row + "</tr>\n";
}

std::string_view TopologyCaption(Topology topology) {
    switch (topology) {
        case Topology::StepDown:
            return "step-down converter";
        case Topology::StepUp:
            return "step-up converter";
        case Topology::Inverter:
            break;
    }
    return "inverter";
}

class Page {
  public:
    explicit Page(const ReportDesign& d) : d_(d) {}

    std::string Write() {
        constexpr std::size_t kPageSize = std::size_t{96} * 1024;  // a typical page's bytes
        html_.reserve(kPageSize);
        const DesignParams& p = d_.params;
        const std::string title = "MC34063 " + std::string(TopologyCaption(d_.topology)) + ": " +
                                  ShortestText(p.Vin) + " V to " + ShortestText(p.Vout) + " V, " +
                                  ShortestText(p.Io) + " mA";
        html_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                 Escaped(title) + "</title>\n<style>" + std::string(kStyle) +
                 "</style>\n</head>\n<body>\n<h1>" + Escaped(title) +
                 "</h1>\n<p class=\"note\">Corvalen design report</p>\n";
        html_ += "<div class=\"top\">\n<figure class=\"schematic\" id=\"schematic\">";
        html_ += SchematicSvg(d_.topology);
        html_ += "</figure>\n";
        Parameters();
        Results();
        html_ += "</div>\n";
        Parts();
        html_ += "<div class=\"pair\">\n";
        AsBuiltFigures();
        LossSection();
        html_ += "</div>\n";
        WaveformSection();
        AdviceList();
        html_ += "</body>\n</html>\n";
        return std::move(html_);
    }

  private:
    void Open(std::string_view id, std::string_view heading) {
        html_ +=
            "<section id=\"" + std::string(id) + "\">\n<h2>" + std::string(heading) + "</h2>\n";
    }

    void Parameters() {
        Open("parameters", "Parameters");
        constexpr std::array<std::string_view, 8> kUnits{"V", "V",  "mV", "V",
                                                         "V", "pF", "mA", "k&#937;"};
        const DesignParams& p = d_.params;
        const std::array<double, 8> values{p.Vin, p.Vout, p.Vrip, p.VF, p.Vsat, p.CT, p.Io, p.R1};
        html_ += "<table>\n";
        for (const ParamField field : kParamFields) {
            const auto i = static_cast<std::size_t>(field);
            html_ += Row(
                {std::string(ParamName(field)), ShortestText(values[i]), std::string(kUnits[i])});
        }
        html_ += Row({"Vin(max)", ShortestText(d_.asBuilt.range.vinMax), "V"});
        if (d_.losses.inductorResistance) {
            html_ += Row({"L resistance", ShortestText(*d_.losses.inductorResistance), "&#937;"});
        }
        html_ += "</table>\n</section>\n";
    }

    void Results() {
        Open("results", "Results");
        constexpr std::array<double DesignResults::*, 7> kMembers{
            &DesignResults::Freq, &DesignResults::Ton, &DesignResults::Toff, &DesignResults::L,
            &DesignResults::CO,   &DesignResults::Rsc, &DesignResults::R2};
        html_ += "<table>\n";
        for (const ResultField field : kResultFields) {
            const auto i = static_cast<std::size_t>(field);
            html_ += "<tr><td>" + Escaped(ResultCaption(field)) + "</td><td id=\"result-" +
                     std::string(ResultName(field)) + "\">" +
                     FixedTextNearest19(d_.results.*kMembers[i], kResultDecimals) + "</td></tr>\n";
        }
        html_ += "</table>\n</section>\n";
    }

    // The larger of the two ends, where one may have no value.
    [[nodiscard]] double Larger(double Losses::*member) const {
        return std::fmax(d_.losses.given.atVinMin.*member, d_.losses.given.atVinMax.*member);
    }
    [[nodiscard]] double LargerCurrent(double CycleCurrents::*member) const {
        return std::fmax(d_.losses.given.atVinMin.currents.*member,
                         d_.losses.given.atVinMax.currents.*member);
    }
    [[nodiscard]] double Rating(double OperatingPoint::*member) const {
        return HighestEnd(d_.asBuilt, member).*member;
    }

    // One part: its computed and built value, the standard choice, and its ratings.
    struct PartLine {
        std::string name, computed, built, choice, deviation;
        std::string voltage, rms, peak, power;
    };

    static std::string ChoiceCell(const std::optional<PreferredChoice>& c, double built) {
        if (!c) return "none";
        if (c->value != built) return "given";
        return std::string(SeriesName(c->series)) + " " + std::string(RoundingName(c->rounding));
    }
    static std::string DeviationCell(const std::optional<PreferredChoice>& c, double built) {
        if (!c || c->value != built) return "&#8211;";
        return SignedPercentText(c->deviation, 1);
    }

    void Parts() {
        Open("parts", "Parts and what they must be rated for");
        const AsBuilt& b = d_.asBuilt;
        const PreferredParts& pref = d_.preferred;
        const std::string dash = "&#8211;";
        std::vector<PartLine> lines;
        const auto choice = [&](std::string name, const std::optional<PreferredChoice>& c,
                                double computed, double built) {
            return PartLine{std::move(name),
                            Cell(computed, 2),
                            ShortestText(built),
                            ChoiceCell(c, built),
                            DeviationCell(c, built),
                            dash,
                            dash,
                            dash,
                            dash};
        };
        lines.push_back(choice("CT (pF)", pref.CT, d_.params.CT, b.parts.CT));
        PartLine inductor =
            choice("L (&#181;H)", pref.L, pref.L ? pref.L->computed : d_.results.L, b.parts.L);
        inductor.rms = Cell(LargerCurrent(&CycleCurrents::inductorRms), 0) + " mA";
        inductor.peak = Cell(b.limitHigh, 0) + " mA (350/Rsc)";
        if (d_.losses.inductorResistance) {
            inductor.power = Cell(std::fmax(d_.losses.given.atVinMin.inductor.value_or(NAN),
                                            d_.losses.given.atVinMax.inductor.value_or(NAN)),
                                  3) +
                             " W";
        }
        lines.push_back(inductor);
        PartLine output = choice("CO (&#181;F)", pref.CO,
                                 pref.CO ? pref.CO->computed : d_.results.CO, b.parts.CO);
        output.voltage = Cell(std::fabs(b.Vout), 2) + " V";
        output.rms = Cell(LargerCurrent(&CycleCurrents::outputRippleRms), 0) + " mA";
        lines.push_back(output);
        PartLine sense = choice("Rsc (&#937;)", pref.Rsc, d_.results.Rsc, b.parts.Rsc);
        sense.rms = Cell(LargerCurrent(&CycleCurrents::switchRms), 0) + " mA";
        sense.peak = Cell(Rating(&OperatingPoint::switchPeak), 0) + " mA";
        sense.power = Cell(Rating(&OperatingPoint::rscPower), 3) + " W";
        lines.push_back(sense);
        PartLine divider{
            "R1 / R2 (k&#937;)",
            ShortestText(d_.params.R1) + " / " + Cell(d_.results.R2, 2),
            ShortestText(b.parts.R1) + " / " + ShortestText(b.parts.R2),
            pref.feedback ? std::string(SeriesName(pref.feedback->series)) + " pair" : "none",
            "Vout " + SignedPercentText(b.VoutDeviation, 1),
            dash,
            dash,
            dash,
            dash};
        lines.push_back(divider);
        lines.push_back({"Diode 1N5819", dash, dash, dash, dash,
                         Cell(Rating(&OperatingPoint::diodeVoltage), 2) + " V",
                         Cell(LargerCurrent(&CycleCurrents::diodeRms), 0) + " mA",
                         Cell(Rating(&OperatingPoint::switchPeak), 0) + " mA",
                         Cell(Larger(&Losses::diode), 3) + " W"});
        lines.push_back({"Switch, MC34063", dash, dash, dash, dash,
                         Cell(Rating(&OperatingPoint::switchVoltage), 2) + " V",
                         Cell(LargerCurrent(&CycleCurrents::switchRms), 0) + " mA",
                         Cell(Rating(&OperatingPoint::switchPeak), 0) + " mA",
                         Cell(Rating(&OperatingPoint::chipPower), 3) + " W (chip)"});
        const InputCapacitor& in = d_.inputCapacitor;
        lines.push_back(
            {"CIN (&#181;F)", Cell(std::fmax(in.atVinMin.capacitance, in.atVinMax.capacitance), 2),
             dash, dash, dash, Cell(b.range.vinMax, 2) + " V",
             Cell(std::fmax(in.atVinMin.rippleRms, in.atVinMax.rippleRms), 0) + " mA", dash, dash});
        html_ += "<table>\n<thead>" +
                 Row({"Part", "Computed", "Built with", "Choice", "Deviation", "Voltage",
                      "RMS current", "Peak current", "Power"},
                     "th") +
                 "</thead>\n";
        for (const PartLine& l : lines) {
            html_ += Row({l.name, l.computed, l.built, l.choice, l.deviation, l.voltage, l.rms,
                          l.peak, l.power});
        }
        html_ +=
            "</table>\n<p class=\"note\">Ratings at the harder end of the input range. CIN "
            "holds the input ripple to " +
            PercentText(in.rippleFraction, 0) +
            " of Vin (ESR aside); the diode's and switch's peak is the inductor's.</p>\n"
            "</section>\n";
    }

    void AsBuiltFigures() {
        Open("as-built", "As built");
        const AsBuilt& b = d_.asBuilt;
        html_ += "<table>\n<thead>" + Row({"", "Vin(min)", "Vin(max)"}, "th") + "</thead>\n";
        for (const PointFigure& f : kPointFigures) {
            std::array<std::string, 2> cells;
            std::size_t i = 0;
            for (const OperatingPoint* point : {&b.atVinMin, &b.atVinMax}) {
                cells[i++] = point->regulates ? Cell(point->*f.member, f.decimals) : "none";
            }
            html_ += Row({Escaped(f.caption), cells[0], cells[1]});
        }
        html_ += Row({"Current limit (mA)", Cell(b.limitLow, 0) + " to", Cell(b.limitHigh, 0)});
        html_ += "</table>\n</section>\n";
    }

    void LossSection() {
        Open("losses", "Losses and efficiency (estimate)");
        const LossReport& l = d_.losses;
        std::vector<const corvalen::Losses*> columns{&l.given.atVinMin, &l.given.atVinMax};
        if (l.atTypicalVsat) {
            columns.push_back(&l.atTypicalVsat->atVinMin);
            columns.push_back(&l.atTypicalVsat->atVinMax);
        }
        std::string head = "<tr><th>W</th>";
        for (const corvalen::Losses* c : columns) {
            head += "<th>Vin " + Cell(c->Vin, 2) + "<br>Vsat " + Cell(c->Vsat, 2) + "</th>";
        }
        html_ += "<table>\n<thead>" + head + "</tr></thead>\n";
        for (const LossFigure& row : kLossFigures) {
            html_ += "<tr><td>" + std::string(row.caption) + "</td>";
            for (const corvalen::Losses* c : columns) {
                html_ += "<td>" + (c->regulates ? Cell(c->*row.member, 3) : "none") + "</td>";
            }
            html_ += "</tr>\n";
        }
        if (l.inductorResistance) {
            html_ += "<tr><td>Inductor</td>";
            for (const corvalen::Losses* c : columns) {
                html_ += "<td>" + Cell(c->inductor.value_or(NAN), 3) + "</td>";
            }
            html_ += "</tr>\n";
        }
        const std::array<std::string_view, 4> ids{"efficiency-vin-min", "efficiency-vin-max",
                                                  "efficiency-typical-vin-min",
                                                  "efficiency-typical-vin-max"};
        html_ += "<tr><td><b>Efficiency</b></td>";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            html_ += "<td id=\"" + std::string(ids[i]) + "\"><b>" +
                     (columns[i]->regulates ? PercentText(columns[i]->efficiency, 1) : "none") +
                     "</b></td>";
        }
        html_ += "</tr>\n<tr><td>Upper bound</td>";
        for (const corvalen::Losses* c : columns) {
            html_ +=
                "<td>" + (c->regulates ? PercentText(c->efficiencyBound, 1) : "none") + "</td>";
        }
        html_ += "</tr>\n</table>\n";
        if (l.typicalVsat) {
            html_ += "<p class=\"note\">The Vsat of " + FixedTextNearest(d_.params.Vsat, 2) +
                     " V is below the data sheet's typical " + FixedTextNearest(*l.typicalVsat, 2) +
                     " V for this circuit's switch: the last two columns estimate the converter "
                     "at the typical figure.</p>\n";
        }
        const InputCapacitor& in = d_.inputCapacitor;
        html_ += "<p>Input capacitor: " + Cell(in.atVinMin.rippleRms, 0) + " and " +
                 Cell(in.atVinMax.rippleRms, 0) + " mA RMS; at least " +
                 Cell(in.atVinMin.capacitance, 2) + " and " + Cell(in.atVinMax.capacitance, 2) +
                 " &#181;F for " + PercentText(in.rippleFraction, 0) +
                 " ripple, at Vin(min) and Vin(max).</p>\n";
        html_ +=
            "<p class=\"note\">Conduction and supply losses of the ideal waveforms; "
            "switching losses and the capacitors' ESR are left out.</p>\n</section>\n";
    }

    void WaveformSection() {
        std::vector<std::array<std::string, 3>> ends;
        for (const auto* end : {&d_.waveforms.atVinMin, &d_.waveforms.atVinMax}) {
            if (end->has_value()) ends.push_back(WaveformPlots(**end));
        }
        if (ends.empty()) return;
        Open("waveforms", "Ideal waveforms");
        // Two columns even for one end, so that each plot keeps its half-page size.
        html_ += "<div class=\"plots\">\n";
        for (std::size_t row = 0; row < 3; ++row) {
            for (const auto& plots : ends) html_ += plots[row] + "\n";
        }
        html_ += "</div>\n</section>\n";
    }

    void AdviceList() {
        Open("advice", "Advice");
        html_ += "<ul class=\"advice\">\n";
        for (const Advice& a : d_.advice) {
            const std::string_view severity = SeverityName(a.severity);
            for (const std::string_view piece :
                 {std::string_view("<li class=\""), severity, std::string_view("\"><b>"), severity,
                  std::string_view("</b> <code>"), a.code, std::string_view("</code>: ")}) {
                html_ += piece;
            }
            html_ += Escaped(a.message);
            html_ += "</li>\n";
        }
        html_ += "</ul>\n</section>\n";
    }

    const ReportDesign& d_;
    std::string html_;
};

}  // namespace

std::string HtmlReport(const ReportDesign& design) { return Page(design).Write(); }

std::string HtmlReport(const ReviewedDesign& design) {
    const PartsReview& review = design.partsReview;
    const DesignWaveforms waveforms =
        IdealWaveforms(design.topology, design.design.params, review.asBuilt);
    return HtmlReport(ReportDesign{design.topology, design.design.params, design.design.results,
                                   review.preferred, review.asBuilt, review.advice, design.losses,
                                   design.inputCapacitor, waveforms});
}

}  // namespace corvalen
