// SPDX-License-Identifier: MIT
// Implements text_report.h: the human-readable report of a computed design.
#include "cli/text_report.h"

#include "core/analysis/as_built_figures.h"
#include "core/fields/field_texts.h"
#include "core/text/chars_text.h"
#include "core/text/percent_text.h"
#include "service/report_json.h"

namespace corvalen {

std::string TextReport(const DesignRun& run) {
    std::string text;
    for (const ResultField field : kResultFields) {
        text += std::string(ResultCaption(field)) + " " +
                run.shown[static_cast<std::size_t>(field)] + "\n";
    }
    text += "\nStandard values\n";
    for (const ChoiceLine& line : ChoiceLines(run.preferred)) {
        text += std::string(line.caption) + " ";
        if (line.choice) {
            text += ChoiceText(*line.choice) + "\n";
        } else {
            text += "none: the design gives no positive value\n";
        }
    }
    if (const auto& pair = run.preferred.feedback) {
        text += "R1/R2(Kom) " + PairText(*pair) + "\n";
    }
    text += "\nAdvice\n";
    for (const Advice& a : run.advice) {
        text += std::string(SeverityName(a.severity)) + " " + std::string(a.code) + ": " +
                a.message + "\n";
    }
    return text + AsBuiltText(run.asBuilt);
}

std::string AsBuiltText(const AsBuilt& built) {
    std::string text = "\nAs built with";
    for (const auto& [name, member] : kBuildParts) {
        text += " " + std::string(name) + " " + ShortestText(built.parts.*member);
    }
    text += "\n";
    constexpr std::size_t kCaptionWidth = 26;
    constexpr std::size_t kColumnWidth = 12;
    const auto pad = [](const std::string& cell, std::size_t width) {
        return std::string(width > cell.size() ? width - cell.size() : 0, ' ') + cell;
    };
    text += std::string(kCaptionWidth, ' ') + pad("Vin(min)", kColumnWidth) +
            pad("Vin(max)", kColumnWidth) + "\n";
    for (const PointFigure& figure : kPointFigures) {
        std::string line(figure.caption);
        line.resize(kCaptionWidth, ' ');
        for (const OperatingPoint* point : {&built.atVinMin, &built.atVinMax}) {
            const double value = point->*figure.member;
            line += pad(point->regulates ? FixedTextNearest(value, figure.decimals) : "none",
                        kColumnWidth);
        }
        text += line + "\n";
    }
    text += "Current limit (mA)        " + FixedTextNearest(built.limitLow, 0) + " to " +
            FixedTextNearest(built.limitHigh, 0) + "\n";
    text += "Vout from R1/R2 (V)       " + FixedTextNearest(built.Vout, 2) + " (" +
            SignedPercentText(built.VoutDeviation, 1) + ")\n";
    return text;
}

}  // namespace corvalen
